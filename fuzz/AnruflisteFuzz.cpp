// The router's call list from any bytes: the reader must end, and what it
// gives must hold together (calls with a valid date and a length above
// zero, counts that agree, numbers that sort into a kind).
#include "protokolle/Anrufliste.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Pruefen(bool bedingung) {
    if (!bedingung) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    using namespace zarn;
    const std::string_view bytes(reinterpret_cast<const char*>(daten), groesse);
    const auto liste = AnruflisteLesen(bytes);
    if (!liste) {
        Pruefen(!liste.error().empty());
        return 0;
    }
    Pruefen(liste->benannt.size() <= kBeschaedigteBenannt);
    Pruefen(static_cast<long long>(liste->benannt.size()) <= liste->beschaedigt);
    Pruefen(liste->format == Anruflistenformat::Einfach || liste->abgehendTyp == 3 ||
            liste->abgehendTyp == 4);
    for (const Anruf& a : liste->anrufe) {
        Pruefen(a.datum.ok());
        Pruefen(a.dauer > 0);
        Pruefen(a.beginn >= 0 && a.beginn < 86400);
        Pruefen(a.zeile >= 2);
        const Nummerneinordnung e = NummerEinordnen(a.rufnummer, "089");
        Pruefen((e.art == Nummernart::Waehlbar) != e.nummer.empty());
        Pruefen(e.nummer.find_first_not_of("0123456789") == std::string::npos);
    }
    (void)AnruflistenZusammenfassung(*liste);
    return 0;
}
