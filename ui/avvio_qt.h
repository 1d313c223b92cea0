// What the program sets around its application object: the platform's words
// in the desktop's language.
#pragma once

#include <QLocale>

class QCoreApplication;

namespace lampo {

// Loads Qt's own translations for `lingua` (the desktop's, unless a test
// says otherwise) into the application, so that the buttons of the message
// boxes, the input box and the file dialog speak it, with the message
// boxes' captions where the platform has them. The program's own texts are
// none of Qt's and stay as they are. True when a translation was loaded;
// with none (an English or C desktop, or no translations installed)
// nothing changes.
bool CaricaTraduzioniDellaPiattaforma(QCoreApplication& app, const QLocale& lingua = QLocale::system());

}  // namespace lampo
