#pragma once
// Call partners: named entries that remember a number, a zone and, abroad,
// the country.
//
//   ZARN.DAT (DatenPfad + "ZARN.DAT", Windows-1252, one partner a line:
//   name[, Vorwahl number][, Zone z[ country]]) ──PartnerLaden──> LogPartner
//   (sorted, item data = slot) + partner.PartnerDaten[slot] (the text after
//   the name, Partnerliste)
//   choosing a partner ──LogPartnerClick──> OrtNach, zone, country
//   the inputs change ──PartnerDatenAbgleichen──> stored into the partner
//   (when a change was asked for) or the partner deselected
//   shutdown ──PartnerSpeichern──> ZARN.DAT, only when PartnerGeaendert
//
// LogPartner is sorted without regard to case, umlauts with their base
// letter (see VorInSortierung); equal names keep their order of arrival.

#include "bedienung/Anwendung.h"
#include "partner/Partnerliste.h"
#include "zonen/EintragErgaenzen.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace zarn {

// Where ZARN.DAT lies: the DatenPfad prefix + "ZARN.DAT", taken relative to
// the program folder when it is not absolute.
std::filesystem::path PartnerDatei(const Anwendung& anwendung);

// Reads ZARN.DAT into LogPartner; a missing file gives no partners and no
// message, a read error "Fehler beim Lesen von ZARN.DAT" (warning) and
// keeps the lines read before it. Empty lines are no partners.
void PartnerLaden(Anwendung& anwendung);

// Writes every listed partner, in list order, through a temporary file and
// a rename; on failure "Fehler beim Speichern der Gesprächspartner"
// (warning) and false, the old file intact.
bool PartnerSpeichern(Anwendung& anwendung);

// The selected partner's data; empty values and zone -1 when none.
Partnerdaten PartnerDatenLesen(const Anwendung& anwendung);

// Stores the current number, zone and country in the selected partner when
// a change was asked for (PartnerAendern); otherwise deselects the partner
// when they no longer describe it.
void PartnerDatenAbgleichen(Anwendung& anwendung);

// Handles the name in LogPartner. Modes: 0 = change request (menu
// "Gesprächspartner &ändern"), 1 = the box was left, 2 = a call is being
// logged. Gives the mode for the caller: 1 becomes 2 for an existing
// partner.
int PartnerPruefen(Anwendung& anwendung, int modus);

// Inserts a name at its sorted place with the slot as item data; gives its
// index. The selection stays on its entry.
int PartnerEinfuegen(Hauptzustand& fenster, std::string name, int slot);

// Selects a LogPartner entry (-1: none) and runs the Click reaction.
void LogPartnerWaehlen(Anwendung& anwendung, int index);

// The reaction to a selected partner: its number, zone and country.
void LogPartnerClick(Anwendung& anwendung);

// A key in LogPartner: Enter to the duration (when enabled), everything
// else to the type-ahead completion; a proposed entry is selected (and its
// data loaded). The window puts the returned text, caret and selection back.
Ergaenzung LogPartnerTaste(Anwendung& anwendung, const Eingabestand& stand, char32_t taste);

// The text of LogPartner was edited in any way (typed inside the name,
// Delete, paste, cut): a text that is no longer the selected entry's
// deselects it, so that leaving the box asks about the new name and a call
// is never logged for the old one.
void LogPartnerTextGeaendert(Anwendung& anwendung, const std::string& text);

// Leaving LogPartner: a new name is offered as a new partner, an existing
// one takes the current inputs (unless a change is pending).
void LogPartnerVerlassen(Anwendung& anwendung);

// Menu "Gesprächspartner l&öschen": asks, then removes the selected entry.
void PartnerLoeschen(Anwendung& anwendung);

// Start-up: selects the first partner named like the setting `Partner`
// without regard to case; false when there is none.
bool StartpartnerWaehlen(Anwendung& anwendung);

} // namespace zarn
