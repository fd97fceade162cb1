/*
 * Handles keys, focus changes, steppers and the slider for the date, time and length fields. Each
 * key handler either consumes the key, possibly stepping the field's value, or returns the
 * character the field should receive, sometimes a substitute separator. Consumed changes then
 * re-derive the dependent field through BisBerechnen, DauerBerechnen and DauerAnwenden. Entering a
 * field clears JetztModus, and leaving one applies it. The flags DauerEingabe, DauerGetippt and
 * LeisteSetzen carry state between calls, so handlers that apply a length save and restore
 * DauerEingabe around the call.
 */
#include "bedienung/Eingabetasten.h"

#include "bedienung/Eingaben.h"
#include "bedienung/Zeitgeber.h"
#include "tarif/Zeittext.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string_view>

namespace zarn {
namespace {

using namespace std::chrono;

// A consumed key changes the field only through the handler; Getippt passes a character, possibly
// a substitute, on to the field.
constexpr Tastenwirkung kVerbraucht{true, 0};

Tastenwirkung Getippt(char32_t zeichen) {
    return {false, zeichen};
}

bool IstZiffer(char32_t c) {
    return c >= U'0' && c <= U'9';
}

std::string_view OhneRandleerzeichen(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Seconds since midnight of a time text as UhrzeitSchritt accepts it.
std::optional<long long> UhrzeitLesen(std::string_view text) {
    text = OhneRandleerzeichen(text);
    constexpr int kGrenzen[3] = {23, 59, 59};
    constexpr long long kGewichte[3] = {3600, 60, 1};
    long long sekunden = 0;
    for (int feld = 0; feld < 3; ++feld) {
        std::size_t laenge = 0;
        int wert = 0;
        // Each field is one or two digits, with hours up to 23 and minutes and seconds up to 59:
        // "7:5" gives 25500 and "12" gives 43200.
        while (laenge < text.size() && IstZiffer(static_cast<unsigned char>(text[laenge]))) {
            wert = wert * 10 + (text[laenge] - '0');
            ++laenge;
        }
        if (laenge == 0 || laenge > 2 || wert > kGrenzen[feld]) {
            return std::nullopt;
        }
        sekunden += wert * kGewichte[feld];
        text.remove_prefix(laenge);
        if (text.empty()) {
            return sekunden;
        }
        // A trailing colon fails on the next pass, because the empty field has no digit.
        if (text.front() != ':') {
            return std::nullopt;
        }
        text.remove_prefix(1);
    }
    return std::nullopt; // a fourth field
}

// The length field's change event as the program itself causes it (after
// end − start was rewritten): applied unless the field is being edited.
void DauerAusZeitenAnwenden(Anwendung& anwendung) {
    DauerBerechnen(anwendung);
    DauerAnwenden(anwendung);
}

// Applies the length even while the field has the focus; afterwards the
// field counts as being edited again.
void DauerSofortAnwenden(Anwendung& anwendung) {
    anwendung.fenster.DauerEingabe = false;
    DauerAnwenden(anwendung);
    anwendung.fenster.DauerEingabe = true;
}

} // namespace

void DatumSchritt(std::string& feld, const Uhr& uhr, int jahre, int monate, int tage) {
    const auto datum = DatumAusText(feld);
    if (!datum) {
        feld = DatumAlsText(uhr.Heute());
        return;
    }
    // Month and year roll first, then the day counts on from the first of
    // that month, so a day beyond the month's end runs into the next one.
    const long long monatszahl = static_cast<long long>(static_cast<int>(datum->year())) * 12 +
                                 (static_cast<unsigned>(datum->month()) - 1) + 12LL * jahre + monate;
    long long jahr = monatszahl / 12;
    long long monat = monatszahl % 12;
    // Division truncates toward zero, so a negative month remainder is brought into range by
    // borrowing a year.
    if (monat < 0) {
        monat += 12;
        --jahr;
    }
    // A result outside the years 1 to 9999 leaves the field unchanged.
    if (jahr < 1 || jahr > 9999) {
        return;
    }
    const sys_days erster{year{static_cast<int>(jahr)} / month{static_cast<unsigned>(monat + 1)} / 1};
    const long long tagesversatz = static_cast<long long>(static_cast<unsigned>(datum->day())) - 1 + tage;
    const Datum neu{erster + days{tagesversatz}};
    const int neuesJahr = static_cast<int>(neu.year());
    if (neuesJahr < 1 || neuesJahr > 9999) {
        return;
    }
    feld = DatumAlsText(neu);
}

void UhrzeitSchritt(std::string& feld, int sekunden) {
    const auto zeit = UhrzeitLesen(feld);
    if (!zeit) {
        // An unreadable time is replaced by "0" rather than stepped.
        feld = "0";
        return;
    }
    // Adding a day keeps the argument positive for steps back of up to a day: 00:00:30 minus 60
    // passes 86370, not -30.
    feld = SekundenInUhrzeit(*zeit + 86400 + sekunden);
}

// Letters step the date by day, month or year, lower case forward and upper case back, and h sets
// today. ':', ',' and ';' type a '.'; digits, '.' and backspace pass through; anything else is
// swallowed.
Tastenwirkung DatumTaste(std::string& feld, const Uhr& uhr, char32_t taste) {
    switch (taste) {
    case U'd':
    case U't':
    case U'+':
        DatumSchritt(feld, uhr, 0, 0, 1);
        return kVerbraucht;
    case U'D':
    case U'T':
    case U'-':
        DatumSchritt(feld, uhr, 0, 0, -1);
        return kVerbraucht;
    case U'h':
    case U'H':
        feld = DatumAlsText(uhr.Heute());
        return kVerbraucht;
    case U'm':
        DatumSchritt(feld, uhr, 0, 1, 0);
        return kVerbraucht;
    case U'M':
        DatumSchritt(feld, uhr, 0, -1, 0);
        return kVerbraucht;
    case U'y':
    case U'j':
        DatumSchritt(feld, uhr, 1, 0, 0);
        return kVerbraucht;
    case U'Y':
    case U'J':
        DatumSchritt(feld, uhr, -1, 0, 0);
        return kVerbraucht;
    case U':':
    case U',':
    case U';':
        return Getippt(U'.');
    case U'.':
    case kRuecktaste:
        return Getippt(taste);
    default:
        return IstZiffer(taste) ? Getippt(taste) : kVerbraucht;
    }
}

Tastenwirkung UhrzeitTaste(std::string& feld, char32_t taste, bool startzeit) {
    int schritt = 0;
    switch (taste) {
    case U'h':
        schritt = 3600;
        break;
    case U'H':
        schritt = -3600;
        break;
    case U'm':
        schritt = 60;
        break;
    case U'M':
        schritt = -60;
        break;
    case U's':
        schritt = 1;
        break;
    case U'S':
        schritt = -1;
        break;
    case U'+':
        // On the start field '+' and '-' step an hour; on the end field they step a minute.
        schritt = startzeit ? 3600 : 60;
        break;
    case U'-':
        schritt = startzeit ? -3600 : -60;
        break;
    case U'.':
    case U',':
    case U';':
        return Getippt(U':');
    case U':':
    case kRuecktaste:
        return Getippt(taste);
    default:
        return IstZiffer(taste) ? Getippt(taste) : kVerbraucht;
    }
    UhrzeitSchritt(feld, schritt);
    return kVerbraucht;
}

Tastenwirkung ZarnDatumTaste(Anwendung& anwendung, char32_t taste) {
    auto& f = anwendung.fenster;
    if (taste == kEingabetaste) {
        if (f.Zeit[0].aktiv) {
            f.fokus = Fokus::Zeit0;
        }
        return kVerbraucht;
    }
    const Tastenwirkung wirkung = DatumTaste(f.ZarnDatum.text, anwendung.uhr, taste);
    // Swallowed keys count as consumed too, so every key except a typed one recomputes the end.
    if (wirkung.verbraucht) {
        BisBerechnen(anwendung);
    }
    return wirkung;
}

Tastenwirkung ZeitTaste(Anwendung& anwendung, int index, char32_t taste) {
    auto& f = anwendung.fenster;
    // An index other than 0 or 1 swallows the key.
    if (index != 0 && index != 1) {
        return kVerbraucht;
    }
    if (taste == kEingabetaste) {
        if (f.Dauer.aktiv) {
            f.fokus = Fokus::Dauer;
        }
        return kVerbraucht;
    }
    const Tastenwirkung wirkung =
        UhrzeitTaste(f.Zeit[static_cast<std::size_t>(index)].text, taste, index == 0);
    if (wirkung.verbraucht) {
        // A changed end derives the length from start and end; a changed start keeps the length
        // and moves the end.
        if (index == 1) {
            DauerAusZeitenAnwenden(anwendung);
        } else {
            BisBerechnen(anwendung);
        }
    }
    return wirkung;
}

Tastenwirkung DauerTaste(Anwendung& anwendung, char32_t taste) {
    auto& f = anwendung.fenster;
    if (taste == U',') {
        taste = U':';
    }
    if (taste == kEingabetaste) {
        // Enter applies a typed length at once. Without typing, it moves to LogPartner when
        // AnbieterAuto is set and that field is enabled, and otherwise enables and focuses
        // AnbieterWahl.
        if (f.DauerGetippt) {
            DauerSofortAnwenden(anwendung);
        } else if (f.AnbieterAuto != 0) {
            if (f.LogPartner.aktiv) {
                f.fokus = Fokus::LogPartner;
            }
        } else {
            f.AnbieterWahl.aktiv = true;
            f.fokus = Fokus::AnbieterWahl;
        }
        f.DauerGetippt = false;
        return kVerbraucht;
    }

    int schritt = 0;
    switch (taste) {
    case U'm':
    case U'+':
        schritt = 60;
        break;
    case U'M':
    case U'-':
        schritt = -60;
        break;
    case U's':
        schritt = 1;
        break;
    case U'S':
        schritt = -1;
        break;
    default:
        // Every key that is not a step, letters included, marks the length as typed.
        f.DauerGetippt = true;
        break;
    }
    // Steps move the end time, not the length text. A step back is limited to the current length,
    // so a length of 30 seconds turns -60 into -30.
    if (schritt < 0) {
        const double dauer = ZeitTextInSekunden(f.Dauer.text, 60);
        schritt = static_cast<int>(std::max<double>(schritt, -std::max(dauer, 0.0)));
    }
    if (schritt != 0) {
        UhrzeitSchritt(f.Zeit[1].text, schritt);
    }

    // Digits, ':' and backspace reach the field and are applied later. Every other key re-derives
    // the length from start and end and applies it despite the focus.
    if (IstZiffer(taste) || taste == U':' || taste == kRuecktaste) {
        return Getippt(taste);
    }
    DauerBerechnen(anwendung);
    DauerSofortAnwenden(anwendung);
    return kVerbraucht;
}

void ZarnDatumBetreten(Anwendung& anwendung) {
    anwendung.fenster.JetztModus = false;
}

void ZeitBetreten(Anwendung& anwendung, int /*index*/) {
    anwendung.fenster.JetztModus = false;
}

// Entering the length field marks it as being edited, so DauerAnwenden waits until the field is
// left or Enter is pressed.
void DauerBetreten(Anwendung& anwendung) {
    anwendung.fenster.DauerEingabe = true;
    anwendung.fenster.JetztModus = false;
}

void LeisteBetreten(Anwendung& anwendung) {
    anwendung.fenster.JetztModus = false;
}

void ZarnDatumVerlassen(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    // An invalid date is reported, replaced by today and given the focus back if the field is
    // enabled. A valid date recomputes and applies the length.
    if (!DatumAusText(f.ZarnDatum.text)) {
        anwendung.plattform.Meldung("Ungültiges Datum", Symbol::Fehler);
        f.ZarnDatum.text = DatumAlsText(anwendung.uhr.Heute());
        if (f.ZarnDatum.aktiv) {
            f.fokus = Fokus::ZarnDatum;
        }
        return;
    }
    DauerAusZeitenAnwenden(anwendung);
    EingabenSperren(anwendung);
}

void ZeitVerlassen(Anwendung& anwendung, int index) {
    if (index == 0) {
        BisBerechnen(anwendung);
    } else if (index == 1) {
        DauerAusZeitenAnwenden(anwendung);
    }
}

void DauerVerlassen(Anwendung& anwendung) {
    // DauerEingabe is cleared first, since DauerAnwenden does nothing while it is set.
    anwendung.fenster.DauerEingabe = false;
    DauerAnwenden(anwendung);
}

void DauerLeisteGeaendert(Anwendung& anwendung, int position) {
    auto& f = anwendung.fenster;
    // Positions written by DauerAnwenden itself are ignored.
    if (f.LeisteSetzen) {
        return;
    }
    position = std::clamp(position, 0, 708);
    f.DauerLeiste = position;
    const bool eingabe = f.DauerEingabe;
    // DauerEingabe is cleared for the call so the slider's length is applied even while the field
    // is being edited, then restored.
    f.DauerEingabe = false;
    DauerSetzen(anwendung, SekundenInDauerText(LeisteZuDauer(position)));
    f.DauerEingabe = eingabe;
    // While a call is timed, moving the slider calls UhrUmschalten.
    if (f.UhrLaeuft) {
        UhrUmschalten(anwendung);
    }
}

void PlusMinusClick(Anwendung& anwendung, int index, bool plus) {
    auto& f = anwendung.fenster;
    f.JetztModus = false;
    // The steppers take no focus: a length field that is being edited stays
    // so, and one that is not is not turned into one by the step.
    const bool eingabe = f.DauerEingabe;
    const char32_t taste = plus ? U'+' : U'-';
    // Index 0 steps the date, 1 the start, 2 the end and 3 the length; any other index does
    // nothing.
    switch (index) {
    case 0:
        ZarnDatumTaste(anwendung, taste);
        break;
    case 1:
        ZeitTaste(anwendung, 0, taste);
        break;
    case 2:
        ZeitTaste(anwendung, 1, taste);
        break;
    case 3:
        DauerTaste(anwendung, taste);
        break;
    default:
        break;
    }
    // DauerTaste leaves DauerEingabe true through DauerSofortAnwenden, hence the restore.
    f.DauerEingabe = eingabe;
}

} // namespace zarn
