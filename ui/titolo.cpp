// The title picture as drawn when the program was built: shown straight from
// the program's read-only data, with nothing to draw or decode at start-up.
// There is a copy for screens of density 1 and one for density 2; a screen
// of any other density has the title drawn for it when it is first shown.
#include <QImage>
#include <cstdint>

#include "ui/immagini.h"

namespace lampo::immagini {

extern const int kTitoloLarghezza;
extern const int kTitoloAltezza;
extern const std::uint32_t kTitoloPixel[];
extern const int kTitoloLarghezza2;
extern const int kTitoloAltezza2;
extern const std::uint32_t kTitoloPixel2[];

namespace {

// The pixels are in the pixmap's own format, so the pixmap keeps them where
// they are, in the program's read-only data: no copy is made.
QPixmap Incorporato(const std::uint32_t* pixel, int larghezza, int altezza, qreal dpr) {
  QImage titolo(reinterpret_cast<const uchar*>(pixel), larghezza, altezza,
                larghezza * static_cast<int>(sizeof(std::uint32_t)), QImage::Format_RGB32);
  titolo.setDevicePixelRatio(dpr);
  return QPixmap::fromImage(titolo);
}

}  // namespace

QPixmap Titolo() {
  const qreal dpr = Densita();
  if (dpr == 1.0) return Incorporato(kTitoloPixel, kTitoloLarghezza, kTitoloAltezza, 1.0);
  if (dpr == 2.0) return Incorporato(kTitoloPixel2, kTitoloLarghezza2, kTitoloAltezza2, 2.0);
  // Shown once, by the one main window: nothing to keep.
  return QPixmap::fromImage(DisegnaTitolo(dpr));
}

}  // namespace lampo::immagini
