#pragma once
// The main window's way into the tables and the info page: the table run
// with the dialog, the partner window and the wait box (shown only when a
// run takes long enough to be seen), and info.htm.

#include "bedienung/Anwendung.h"

#include <QWidget>

namespace zarn {

class Gespraechspartner;

void TabelleErstellenZeigen(Anwendung& anwendung, QWidget* hauptfenster, Gespraechspartner* partner);
void AnbieterInfoZeigen(Anwendung& anwendung);

} // namespace zarn
