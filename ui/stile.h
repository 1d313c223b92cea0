// Fonts and colours shared by the windows.
#pragma once

#include <QColor>
#include <QFont>

namespace lampo {

inline const QColor kClTeal{0, 128, 128};
inline const QColor kClSilver{192, 192, 192};

// "Comic Sans MS", then Comic Neue, then whatever is nearest.
QFont FontComic(int altezzaPixel, bool grassetto = false, bool sottolineato = false);
// "MS Sans Serif" and a close sans serif after it.
QFont FontSansSerif(int altezzaPixel);

}  // namespace lampo
