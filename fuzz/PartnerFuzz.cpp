// ZARN.DAT from any bytes: the partners load, survive a save and a reload
// unchanged, and choosing, checking, completing and deleting them (every
// question answered Yes/OK) never crashes or hangs. A small vorwahl.dat and
// ausland.dat lie beside it so that choosing a partner derives zones.

#include "bedienung/Partner.h"

#include "Bytebild.h"
#include "Zonenattrappe.h"
#include "bedienung/Vorwahlen.h"
#include "zonen/EintragErgaenzen.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Codes 201 (Nah list: 201, 208) and 208 (no record).
void BeifileSchreiben() {
    // The static initialiser writes both side files only once per process, not once per input.
    static const bool geschrieben = [] {
        zarn::test::Bytebild v;
        v.i16(2).u8(0);
        for (int w : {16, 0, 0, 0}) {
            v.i16(w);
        }
        v.i16(201 - 32768).i16(208 - 32768);
        for (int w : {2, 201 - 32768, 208 - 32768, 0, 0}) {
            v.i16(w);
        }
        zarn::fuzz::DateiSchreiben("vorwahl.dat", v.d.data(), v.d.size());
        zarn::test::Bytebild a;
        for (int w : {2, 1, 3, 4}) {
            a.i16(w);
        }
        a.text("Kanada").text("1").text("Österreich").text("43:431");
        zarn::fuzz::DateiSchreiben("ausland.dat", a.d.data(), a.d.size());
        return true;
    }();
    (void)geschrieben;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    // The side files must exist before the application is built and loads.
    BeifileSchreiben();
    zarn::fuzz::DateiSchreiben("ZARN.DAT", daten, groesse);
    zarn::fuzz::Fuzzanwendung fk;
    zarn::Anwendung& anwendung = fk.anwendung;
    auto& f = anwendung.fenster;
    // Area codes are loaded before the partners so that choosing a partner can derive zones.
    zarn::VorwahlenLaden(anwendung);
    zarn::PartnerLaden(anwendung);

    // Copies are taken before saving, because PartnerLaden refills these lists.
    const std::vector<std::string> namen = f.LogPartner.eintraege;
    std::vector<std::string> datentexte;
    for (int slot : f.LogPartner.daten) {
        datentexte.push_back(anwendung.partner.PartnerDaten[static_cast<std::size_t>(slot)]);
    }
    // A save followed by a reload must give the same names and the same data text for each entry,
    // compared in list order through each entry's slot.
    if (!zarn::PartnerSpeichern(anwendung)) {
        __builtin_trap();
    }
    zarn::PartnerLaden(anwendung);
    std::vector<std::string> danach;
    for (int slot : f.LogPartner.daten) {
        danach.push_back(anwendung.partner.PartnerDaten[static_cast<std::size_t>(slot)]);
    }
    if (f.LogPartner.eintraege != namen || danach != datentexte) {
        __builtin_trap();
    }

    const int anzahl = f.LogPartner.anzahl();
    // At most four partners are chosen, to keep each run short; each derived zone must be -1 or a
    // valid zone index.
    for (int i = 0; i < anzahl && i < 4; ++i) {
        zarn::LogPartnerWaehlen(anwendung, i);
        const zarn::Partnerdaten d = zarn::PartnerDatenLesen(anwendung);
        if (d.zone < -1 || d.zone >= zarn::kZonenzahl) {
            __builtin_trap();
        }
        zarn::PartnerDatenAbgleichen(anwendung);
        (void)zarn::PartnerPruefen(anwendung, i % 3);
    }
    zarn::Eingabestand stand;
    // Up to the first three input bytes are fed as keystrokes, each starting from the input state
    // the previous key left.
    for (std::size_t i = 0; i < groesse && i < 3; ++i) {
        stand = zarn::LogPartnerTaste(anwendung, stand, daten[i]).stand;
    }
    // The partner list is left before the current partner is deleted.
    zarn::LogPartnerVerlassen(anwendung);
    zarn::PartnerLoeschen(anwendung);
    return 0;
}
