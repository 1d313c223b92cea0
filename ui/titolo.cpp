// The title picture as drawn when the program was built: shown straight from
// the program's read-only data, with nothing to draw or decode at start-up.
#include <QImage>

#include "ui/immagini.h"

namespace lampo::immagini {

extern const int kTitoloLarghezza;
extern const int kTitoloAltezza;
extern const int kTitoloRiga;
extern const unsigned char kTitoloPixel[];

QPixmap Titolo() {
  const QImage titolo(kTitoloPixel, kTitoloLarghezza, kTitoloAltezza, kTitoloRiga, QImage::Format_RGB888);
  return QPixmap::fromImage(titolo);
}

}  // namespace lampo::immagini
