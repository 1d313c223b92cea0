// The pictures drawn when the program was built, shown straight from the
// program's read-only data, with nothing to draw or decode at start-up: the
// title, for screens of density 1 and 2 (a screen of any other density has it
// drawn when it is first shown), and the main window's icon at the sizes it
// is asked at start on those screens, 32 and 64 pixels.
#include <QImage>
#include <array>
#include <cstdint>

#include "ui/immagini.h"

namespace lampo::immagini {

extern const int kTitoloLarghezza;
extern const int kTitoloAltezza;
extern const std::uint32_t kTitoloPixel[];
extern const int kTitoloLarghezza2;
extern const int kTitoloAltezza2;
extern const std::uint32_t kTitoloPixel2[];
extern const std::uint32_t kIconaPixel32[];
extern const std::uint32_t kIconaPixel64[];

namespace {

// The pixels are in the pixmap's own format, so the pixmap keeps them where
// they are, in the program's read-only data: no copy is made.
QPixmap Incorporato(const std::uint32_t* pixel, int larghezza, int altezza, qreal dpr) {
  QImage titolo(reinterpret_cast<const uchar*>(pixel), larghezza, altezza,
                larghezza * static_cast<int>(sizeof(std::uint32_t)), QImage::Format_RGB32);
  titolo.setDevicePixelRatio(dpr);
  return QPixmap::fromImage(titolo);
}

const std::array<Incorporata, 2> kIcone = {{{32, kIconaPixel32}, {64, kIconaPixel64}}};

}  // namespace

QPixmap Titolo() {
  const qreal dpr = Densita();
  if (dpr == 1.0) return Incorporato(kTitoloPixel, kTitoloLarghezza, kTitoloAltezza, 1.0);
  if (dpr == 2.0) return Incorporato(kTitoloPixel2, kTitoloLarghezza2, kTitoloAltezza2, 2.0);
  // Shown once, by the one main window: nothing to keep.
  return QPixmap::fromImage(DisegnaTitolo(dpr));
}

QIcon IconaPrincipale() { return IconaCinque({QSize(32, 32)}, kIcone); }

QIcon IconaProgramma() {
  return IconaCinque({QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128),
                      QSize(256, 256)},
                     kIcone);
}

}  // namespace lampo::immagini
