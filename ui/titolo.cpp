// The title picture as drawn when the program was built: shown straight from
// the program's read-only data, with nothing to draw or decode at start-up.
// The built copy has one pixel to each of the window's; a denser screen has
// the title drawn for it instead.
#include <QGuiApplication>
#include <QImage>
#include <map>

#include "ui/immagini.h"

namespace lampo::immagini {

extern const int kTitoloLarghezza;
extern const int kTitoloAltezza;
extern const int kTitoloRiga;
extern const unsigned char kTitoloPixel[];

QPixmap Titolo() {
  const qreal dpr = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
  if (dpr == 1.0) {
    const QImage titolo(kTitoloPixel, kTitoloLarghezza, kTitoloAltezza, kTitoloRiga, QImage::Format_RGB888);
    return QPixmap::fromImage(titolo);
  }
  // A denser screen: drawn once, when first shown, for its density.
  static std::map<qreal, QImage> disegnati;
  auto trovato = disegnati.find(dpr);
  if (trovato == disegnati.end()) trovato = disegnati.emplace(dpr, DisegnaTitolo(dpr)).first;
  return QPixmap::fromImage(trovato->second);
}

}  // namespace lampo::immagini
