#pragma once
// The main window's way into the tables and the info page: the table run
// with the dialog, the partner window and the wait box (shown only when a
// run takes long enough to be seen), and info.htm.

#include <QWidget>

#include "bedienung/Kern.h"

namespace zarn {

class Gespraechspartner;

void TabelleErstellenZeigen(Kern& kern, QWidget* hauptfenster, Gespraechspartner* partner);
void AnbieterInfoZeigen(Kern& kern);

} // namespace zarn
