#pragma once
// Keys, focus changes, the slider and the "+"/"-" buttons of the call
// inputs. The window hands each event here: before a key handler it writes
// the field's current text into the state, afterwards it copies the state
// back, inserts the key's character unless the handler consumed it, and
// moves the focus to `fokus`.
//
// The length field is applied (DauerAnwenden) when its text changes, but
// not while it has the focus (DauerEingabe): typing "9", "0" does nothing
// until Enter or leaving the field reads the whole text. The window may
// call DauerAnwenden on every text change; while the field is edited that
// is a no-op, and otherwise the state is already applied, so calling it
// again changes nothing.
//
// The filters and steppers (DatumTaste, UhrzeitTaste, DatumSchritt,
// UhrzeitSchritt) work on a plain text so that the evaluation window and
// the table window can use them for their own date and time fields.

#include "basis/Uhr.h"
#include "bedienung/Anwendung.h"

#include <string>

namespace zarn {

inline constexpr char32_t kRuecktaste = 8;
inline constexpr char32_t kEingabetaste = 13;

// What became of a key: consumed (a step, or swallowed), or the character
// to insert, possibly a replacement of the key (0 when consumed).
struct Tastenwirkung {
    bool verbraucht = false;
    char32_t zeichen = 0;

    bool operator==(const Tastenwirkung&) const = default;
};

// The date (day.month.year) moved by years, months and days at once; an
// overflowing day or month rolls on into the next month or year (31.01. +
// 1 month = 03.03., 29.02.2004 - 1 year = 01.03.2003, day 0 = the last day
// of the month before). A field that holds no date gets today's date. A
// result outside the years 1 to 9999, which the field cannot show, leaves
// the field as it was.
void DatumSchritt(std::string& feld, const Uhr& uhr, int jahre, int monate, int tage);

// The time of day moved by seconds, wrapping across midnight both ways;
// written as h:mm:ss. The field counts as a time when it holds one to three
// fields of one or two digits separated by ":", the hours 0-23 and minutes
// and seconds 0-59 (9, 9:5, 9:05:00), blanks around it allowed; anything
// else (empty, 25:00, 9:75, 1:2:3:4, letters) sets the field to "0". The
// reading of times elsewhere never fails, so stepping is where a wrong
// text is put right.
void UhrzeitSchritt(std::string& feld, int sekunden);

// Key filter of a date field: d t + / D T - step a day, m / M a month,
// y j / Y J a year, h H set today; ":", ",", ";" become "."; digits, "."
// and Backspace are typed; everything else is swallowed.
Tastenwirkung DatumTaste(std::string& feld, const Uhr& uhr, char32_t taste);

// Key filter of a time field: h / H an hour, m / M a minute, s / S a
// second; "+" / "-" an hour in a start time, a minute in an end time; ".",
// ",", ";" become ":"; digits, ":" and Backspace are typed; everything else
// is swallowed.
Tastenwirkung UhrzeitTaste(std::string& feld, char32_t taste, bool startzeit);

// Key handlers of the main window's fields. Enter is consumed and moves
// the focus on (date → start, times → length, length → see DauerTaste).
Tastenwirkung ZarnDatumTaste(Anwendung& anwendung, char32_t taste);
Tastenwirkung ZeitTaste(Anwendung& anwendung, int index, char32_t taste);
// "," is typed as ":"; m + / M - step a minute, s / S a second, moving the
// end time (never below a length of zero) and rewriting the length from
// end − start; digits, ":" and Backspace are typed and remembered
// (DauerGetippt); any other key is swallowed and the length reverts to
// end − start. Enter applies a typed length and keeps the focus; with
// nothing typed it moves the focus on to the partner box (overview) or to
// the provider choice (detail).
Tastenwirkung DauerTaste(Anwendung& anwendung, char32_t taste);

// The fields get the focus: the start no longer follows the clock.
void ZarnDatumBetreten(Anwendung& anwendung);
void ZeitBetreten(Anwendung& anwendung, int index);
void DauerBetreten(Anwendung& anwendung);
void LeisteBetreten(Anwendung& anwendung);

// The fields lose the focus. An unreadable date is refused with a message
// and replaced by today's date.
void ZarnDatumVerlassen(Anwendung& anwendung);
void ZeitVerlassen(Anwendung& anwendung, int index);
void DauerVerlassen(Anwendung& anwendung);

// The slider was moved to `position` (0..708). Stops a timed call.
void DauerLeisteGeaendert(Anwendung& anwendung, int position);

// "+" / "-" beside date (0), start (1), end (2) and length (3).
void PlusMinusClick(Anwendung& anwendung, int index, bool plus);

} // namespace zarn
