// What the program sets around its application object: how Qt scales on
// dense screens, and the translations.
#pragma once

#include <QLocale>

class QCoreApplication;

namespace lampo {

// Before the application object is made. The windows are laid out in pixels
// of a 96 dots-per-inch screen; on a denser one Qt scales them by a whole
// factor, a fractional one rounded (1.25 to 1, 1.5 and 1.75 to 2), so that
// the layout's lines fall on whole screen pixels and stay sharp.
void PreparaScala();

// Loads Qt's own translations for `lingua` (the desktop's, unless a test
// says otherwise) into the application, so that the buttons of the message
// boxes, the input box and the file dialog speak it, and the program's
// catalogue (ui/traduzioni/), built into it, for the platform's texts that
// Qt's lacks: the message boxes' captions and the file dialog's own
// questions. The program's own Italian texts are the catalogue's source
// texts and stay as they are. True when a translation was loaded; with none
// (an English or C desktop, or no translations installed) nothing changes.
bool CaricaTraduzioniDellaPiattaforma(QCoreApplication& app, const QLocale& lingua = QLocale::system());

}  // namespace lampo
