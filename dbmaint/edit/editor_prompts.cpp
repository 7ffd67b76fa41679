/*
 * Console helpers shared by the editors: folding a letter, asking for a number and listing the
 * race codes.
 */
#include "editor_prompts.h"

#include <cctype>

namespace dbmaint {

char upper(char c) {
    // std::toupper is undefined for negative values other than EOF, hence the unsigned cast.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::int32_t askValue(Console& console, const std::string& prompt) {
    return console.askNumber([&] { console.line(prompt); });
}

void showRaceCodes(Console& console) {
    console.line("0=Aur,1=Dre,2=Set,3=Mau,4=Pel,5=Vas,6=OKR,7=Bre");
    console.line("8=Zep,9=Hol,10=Van,11=Qui,12=Mur,13=Lat,14=Sto,15=Rho");
}

}  // namespace dbmaint
