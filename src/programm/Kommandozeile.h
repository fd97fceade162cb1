#pragma once
// The command line: options "/" + name (+ value) taken out one by one, the
// rest is the folder of a Crosspoint log. The program reads the options as
// one text; on Linux the shell has already split and unquoted the arguments,
// so the text is rebuilt from them first.

#include <string>
#include <string_view>
#include <vector>

namespace zarn {

// Joins the arguments with blanks; an argument containing a blank is put
// between double quotes, so that "/A:Tele2 Privat" stays one option.
std::string KommandozeileAusArgumenten(const std::vector<std::string>& argumente);

// Finds "/" + name (letter case ignored) in the text, removes the option
// from the text and gives its value (the text after the name; a flag gives
// "1" when present). Empty when the option is absent. `gefunden` tells a
// flag or an empty value apart from absence.
std::string KommandoOption(std::string& text, std::string_view name, bool* gefunden = nullptr);

struct Startoptionen {
    std::string I;
    std::string TAB;
    bool MIN = false;
    bool START = false;
    bool WAHL = false;
    bool ERGEBNIS = false;
    bool NURNUMMER = false;
    bool NOPASTE = false;
    bool LISTE = false; // the whole overview as a list (not an option of the classic program)
    std::string FORMAT; // of that list: "CSV" (also when empty) or "JSON"
    bool hatFORMAT = false;
    // The provider ranking of the logged calls of a period "TT.MM.JJJJ-TT.MM.JJJJ"
    // (not an option of the classic program either).
    std::string RANGLISTE;
    bool hatRANGLISTE = false;
    // With it, the calls of a router's call list (this file) are ranked
    // instead of the logged ones.
    std::string ANRUFLISTE;
    bool hatANRUFLISTE = false;
    std::string D;
    std::string T;
    bool hatT = false; // also for an empty "/T:"
    std::string U;
    std::string V;
    std::string DATEI;
    std::string P;
    std::string N;
    std::string A;
    bool hatTAB = false;
    bool hatV = false;
    std::string rest; // the Crosspoint folder, blanks removed at both ends
};

// Whether a text begins with "/" and the name of an option the program
// knows ("/MIN", "/N:0201"), not with a folder such as /home/min/.
bool BeginntMitOption(std::string_view argument);

// Takes out every option in the program's order: I: first, then TAB: to N:
// in the order of the table, then A:, and leaves the rest.
Startoptionen StartoptionenLesen(std::string kommandozeile);

// The same from the arguments as the shell split them. Linux paths contain
// "/", which would end an option in the text form, so the options whose
// values are file or folder names (I:, TAB:, DATEI:, V:, ANRUFLISTE:) are taken from
// their own argument, the whole rest of it being the value; the other
// arguments are read as the text form.
Startoptionen StartoptionenAusArgumenten(const std::vector<std::string>& argumente);

} // namespace zarn
