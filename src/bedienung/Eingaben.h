#pragma once
// The call inputs: date, start, end and length stay consistent (end = start
// + length, modulo one day); whichever the user edits decides the others.
// Nothing here prices a call: every change only sets NeuBerechnen.

#include "bedienung/Anwendung.h"

namespace zarn {

// The duration slider's non-linear scale, 0..708.
double LeisteZuDauer(int position);
int DauerZuLeiste(double sekunden);

// Sets the start to now when empty, computes the end from start and length.
void BisBerechnen(Anwendung& anwendung);
// Normalises the date, computes the length from start and end.
void DauerBerechnen(Anwendung& anwendung);
// Date, start, end and length are editable exactly while no call is timed.
void EingabenSperren(Anwendung& anwendung);
// The length field's change: reads m:s, plain minutes or h:m:s, rewrites
// the field, moves the end and the slider. Does nothing while the field is
// being edited (DauerEingabe).
void DauerAnwenden(Anwendung& anwendung);
// Puts a text into the length field as the program does, which applies it.
void DauerSetzen(Anwendung& anwendung, const std::string& text);

} // namespace zarn
