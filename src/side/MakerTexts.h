#pragma once
// The fixed texts of the maker's information screen and of the donation appeal.
// The maker, its people and its contacts are fictional: the web and mail
// addresses lie in the reserved example domain and the numbers reach no one.

#include <array>
#include <string_view>

namespace griv::side {

struct MakerBlock {
    std::string_view colour;  // one slot; without "/" the background is black
    int firstRow;
    std::array<std::string_view, 6> lines;  // from firstRow down; empty entries end the block
};

// Five blocks, each line written from column 2 in the block's colour.
inline constexpr std::array<MakerBlock, 5> kMakerBlocks{{
    {"W +", 1,
     {"Tessilvarno S.r.l., societa' a responsabilita' limitata, fondata il 12 marzo",
      "1991 da Tessilio Varno, che ne e' tuttora il titolare.",
      "Opera nello sviluppo di programmi gestionali per associazioni e circoli,",
      "nella progettazione di archivi su misura, nell'assistenza tecnica, nella",
      "formazione all'uso del personal computer e nella consulenza per chi",
      "organizza tornei e manifestazioni sportive."}},
    {"R +", 8,
     {"Prodotti e servizi: programmi per la gestione di tornei di scacchi, di soci",
      "e di tesseramenti; installazione e manutenzione di reti locali; corsi di",
      "informatica di base e avanzati; assistenza telefonica e a domicilio."}},
    {"GB +", 12,
     {"Punti di forza: programmi semplici da usare con la sola tastiera, veloci",
      "anche sui computer meno recenti, e un'assistenza diretta e sempre presente."}},
    {"G +", 15,
     {"Il nostro lavoro e' al servizio di circoli scacchistici, arbitri e direttori",
      "di torneo, associazioni sportive e culturali, scuole, piccole imprese e di",
      "chiunque abbia bisogno di uno strumento affidabile per organizzare il",
      "proprio lavoro."}},
    {"RG +", 20,
     {"Tessilvarno - Software su misura - Titolare: Tessilio Varno",
      "Via dei Telai 1 - 00000 Borgo Immaginario (XX) - Italia",
      "Tel. +39 000 0000000 - Fax +39 000 0000001 - www.tessilvarno.example",
      "E-mail: info@tessilvarno.example - P. IVA 00000000000"}},
}};

// Receives the PayPal donations; up to 30 characters fit inside the inner frame.
inline constexpr std::string_view kDonationAddress = "donazioni@tessilvarno.example";
// Signs the appeal from row 20, column 55; up to 24 characters stay inside the outer frame.
inline constexpr std::string_view kAppealSignature = "Lo staff Tessilvarno";

}  // namespace griv::side
