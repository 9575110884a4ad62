// The donation appeal: a framed screen of centred lines, the address in a frame of
// its own, the signature, then a key. It changes no current colour.

#include <algorithm>

#include "platform/Context.h"
#include "side/MakerTexts.h"
#include "side/SideOperations.h"

namespace griv {
namespace {

constexpr int kInnerWidth = 78;  // columns 1 to 78, inside the outer frame

struct AppealLine {
    int row;
    std::string_view text;
    std::string_view colour;
};

void writeCentred(screen::Screen& screen, const AppealLine& line) {
    screen.writeColoured(line.row, 1, screen::centred(line.text, kInnerWidth), line.colour);
}

}  // namespace

void FDONAZIONE(Context& context) {
    GRIV_FRAME(context, "FDONAZIONE");
    screen::Screen& screen = context.screen();
    screen.clear();
    const screen::Attribute standard = screen.colours.standard();
    screen.box(0, 0, 24, 79, screen::kPlainFrame, screen::firstSlotOr("rg+/n", standard));

    const AppealLine lines[] = {
        {2, "Perche' DONARE?", "g+/n"},
        {4, "Ogni piccola donazione permette lo sviluppo e la ricerca.", "rg+/n"},
        {6, "Con le Vostre donazioni assicurate la continuita'", "w+/n"},
        {7, "l'aggiornamento e il miglioramento di questo Software.", "w+/n"},
        {9, "Potete effettuare una donazione tramite PayPal.", "gb+/n"},
        {10, "L'email di appoggio e':", "gb+/n"},
        {13, side::kDonationAddress, "rg+/n"},
    };
    for (const AppealLine& line : lines) writeCentred(screen, line);
    // Drawn after the address line, so its sides stand over that line's blanks.
    screen.box(12, 24, 14, 55, screen::kPlainFrame, screen::firstSlotOr("r+/n", standard));
    writeCentred(screen, {18, "GRAZIE di Cuore!", "g+/n"});
    // Not centred; the right edge cuts it rather than letting it go on on row 21.
    const std::string_view signature = side::kAppealSignature;
    screen.writeColoured(20, 55, signature.substr(0, std::min<size_t>(signature.size(), screen::kColumns - 55)), "w/n");

    GRIV_AT(context);
    context.console.readKey();
}

}  // namespace griv
