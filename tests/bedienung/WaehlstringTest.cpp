/*
 * Tests WaehlstringBilden, which assembles a dial string from WaehleVor, the selected provider's
 * code, the number typed in OrtNach and WaehleNach, in a form for dialling and a form for display.
 * A single application with one provider is reused; each case rewrites the settings and the
 * selection before checking both forms.
 */
#include "bedienung/Waehlstring.h"

#include "PlattformAttrappe.h"
#include "bedienung/Anwendung.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

using namespace std::chrono;

TEST(WaehlstringBilden, WaehlformUndAnzeigeform) {
    struct Fall {
        const char* name;
        const char* waehleVor;
        const char* null;
        const char* waehleNach;
        const char* ortNach;
        int anbieter; // selected in AnbieterWahl, -1 for none
        const char* waehlform;
        const char* anzeigeform;
    };
    // Only Null set to exactly 1 puts a 0 and a comma in front. The dial form drops hyphens from
    // the number but keeps blanks and slashes, while the display form keeps the number as typed
    // and joins the parts with hyphens. No selection, or one outside the list, gives ? in place of
    // a code.
    const Fall faelle[] = {
        {"Telefonanlage mit 0", "", "1", "", "0201-123456", 0, "0,010130201123456", "0,01013-0201-123456"},
        {"Vor- und Nachsatz um alles", "*31#", "1", "#", "0201-123456", 0, "*31#0,010130201123456#",
         "*31#0,01013-0201-123456#"},
        {"ohne Telefonanlage", "", "0", "", "0201-123456", 0, "010130201123456", "01013-0201-123456"},
        {"nur 1 schaltet die 0 ein", "", "-1", "", "030123", 0, "01013030123", "01013-030123"},
        {"Blanks und andere Zeichen bleiben", "", "", "", "0201 12-34/5", 0, "010130201 1234/5",
         "01013-0201 12-34/5"},
        {"leere Nummer", "", "", "", "", 0, "01013", "01013-"},
        {"kein Anbieter gewaehlt", "", "1", "", "0201-123456", -1, "0,?0201123456", "0,?-0201-123456"},
        {"Anbieter ausserhalb des Verzeichnisses", "", "", "", "0201", 1, "?0201", "?-0201"},
    };
    test::PlattformAttrappe plattform;
    Stelluhr uhr{2003y / June / 4, 0};
    Anwendung anwendung{"/nirgends", plattform, uhr};
    // One provider at index 0, so selection 1 lies outside the list.
    anwendung.verzeichnis.anbieter.resize(1);
    anwendung.verzeichnis.anbieter[0].Name = "Tele2";
    anwendung.verzeichnis.anbieter[0].AktuellerTarif.Kennzahl = "01013";
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        anwendung.einstellungen[Einstellung::WaehleVor] = f.waehleVor;
        anwendung.einstellungen[Einstellung::Null] = f.null;
        anwendung.einstellungen[Einstellung::WaehleNach] = f.waehleNach;
        anwendung.fenster.OrtNach.text = f.ortNach;
        anwendung.fenster.AnbieterWahl.gewaehlt = f.anbieter;
        EXPECT_EQ(WaehlstringBilden(anwendung, kWaehlform), f.waehlform);
        EXPECT_EQ(WaehlstringBilden(anwendung, kAnzeigeform), f.anzeigeform);
    }
}

} // namespace
} // namespace zarn
