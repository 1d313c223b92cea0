// The floors' texts as the windows show them: the program's sentence looked
// up in the catalogue and then filled, a text from outside as it is.
#pragma once

#include <QString>
#include <QStringList>

#include "comandi/testi.h"

namespace lampo {

QString Traduci(const Testo& testo);

// Fills %1 to %9 of `formato` in one pass, as QString::arg with several
// strings does, for a list: an argument's own "%1" is never read as a place.
QString Riempi(const QString& formato, const QStringList& argomenti);

}  // namespace lampo
