/*
 * Draws the rows of the pairing search screen: the loading progress line, the heading and quality
 * block of an improvement, the notice under it, the generation counters and the green rule. Every
 * number goes through a picture and is then trimmed, so the padding of the picture never reaches
 * the row. showImprovement clears the whole screen, so rows drawn by the other calls must be drawn
 * again after it.
 */
#include "pairing/PairingScreen.h"

#include <string>

#include "platform/runtime/Text.h"

namespace griv::pairing {
namespace {
constexpr std::string_view kQualityPicture = "999,999,999,999.99";
constexpr std::string_view kCountPicture = "999,999,999,999,999";

// Lays the value out by the picture and then trims the result, so a small count shows as its
// digits alone and not at the picture's full width.
std::string pictured(double value, std::string_view picture) {
    return runtime::trimmed(runtime::pictureText(value, picture));
}
}  // namespace

void showLoadingProgress(screen::Screen& screen, int player, int players) {
    screen.write(11, 5, "Controllo partite eventualmente disputate. Giocatore " + std::to_string(player) + "/" +
                            std::to_string(players));
}

void showImprovement(screen::Screen& screen, std::string_view startTime, const runtime::Number& quality,
                     bool repeat, std::uint64_t generation, std::string_view timeOfDay) {
    screen.clear();
    screen.colours.set("");
    screen.writeColoured(1, 5, "RICERCA ACCOPPIAMENTI", "gb+/n");
    screen.write(1, 42, "Inizio ricerca alle " + std::string(startTime));
    // The colour is set after row 1 is written, so only the rows below the heading take it; the
    // reset at the end means later rows start from the plain colours.
    if (repeat) screen.colours.set("r +/ n");
    const std::string dashes(65, '-');
    screen.write(2, 5, dashes);
    screen.write(3, 5, "Qualita' del turno: " + pictured(quality.value, kQualityPicture) +
                           " (piu' bassa e' meglio e')");
    // The count goes through a double for the picture, which is exact up to 2^53 generations.
    screen.write(4, 5, "Generazione n. " + pictured(static_cast<double>(generation), kCountPicture) +
                           " delle ore " + std::string(timeOfDay));
    screen.write(5, 5, dashes);
    screen.colours.set("");
}

void showSearchNotice(screen::Screen& screen) {
    screen.writeColoured(6, 5, "Generazione in corso... Attendere un po' e poi premere <ESC>.", "rg+/n");
    screen.writeColoured(7, 5, "La lista dei tentativi di ricerca e' memorizzata nel file LOG.TXT", "w+/n");
}

void showProgress(screen::Screen& screen, std::uint64_t generation, double seconds) {
    const double count = static_cast<double>(generation);
    screen.write(8, 5, "Generazioni effettuate: " + pictured(count, kCountPicture));
    // A rate over no elapsed time is 0, as every division by zero.
    const runtime::Number rate = runtime::Number::whole(count) / runtime::Number::withDecimals(seconds, 2);
    screen.write(9, 5, "Numero generazioni al secondo: " + pictured(rate.value, kCountPicture));
}

void showSearchRule(screen::Screen& screen) { screen.writeColoured(10, 0, std::string(80, '='), "g/n"); }

}  // namespace griv::pairing
