// Draws the pictures the program shows at start once, when the program is
// built, and writes them as C++ arrays of pixels in the form a pixmap keeps
// them, so the program shows them straight from its read-only data, without
// drawing or copying: the title (0xffRRGGBB), one for screens of density 1
// and one, from twice the pixels, for those of density 2; the main window's
// icon (premultiplied 0xAARRGGBB) at 32 and 64 pixels, its sizes on them.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <fstream>

#include "ui/immagini.h"

namespace {

void Scrivi(std::ofstream& out, const char* suffisso, qreal dpr) {
  const QImage titolo = lampo::immagini::DisegnaTitolo(dpr).convertToFormat(QImage::Format_RGB32);
  out << "extern const int kTitoloLarghezza" << suffisso << " = " << titolo.width()
      << ";\nextern const int kTitoloAltezza" << suffisso << " = " << titolo.height()
      << ";\nalignas(16) extern const std::uint32_t kTitoloPixel" << suffisso << "[] = {\n";
  out << std::hex;
  for (int y = 0; y < titolo.height(); ++y) {
    const QRgb* riga = reinterpret_cast<const QRgb*>(titolo.constScanLine(y));
    for (int x = 0; x < titolo.width(); ++x) out << "0x" << riga[x] << (x % 12 == 11 ? ",\n" : ",");
    out << "\n";
  }
  out << std::dec << "};\n";
}

void ScriviIcona(std::ofstream& out, int lato) {
  const QImage icona = lampo::immagini::DisegnaIconaCinque(lato).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  out << "alignas(16) extern const std::uint32_t kIconaPixel" << lato << "[] = {\n" << std::hex;
  for (int y = 0; y < icona.height(); ++y) {
    const QRgb* riga = reinterpret_cast<const QRgb*>(icona.constScanLine(y));
    for (int x = 0; x < icona.width(); ++x) out << "0x" << riga[x] << (x % 12 == 11 ? ",\n" : ",");
    out << "\n";
  }
  out << std::dec << "};\n";
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  QGuiApplication app(argc, argv);
  std::ofstream out(argv[1], std::ios::trunc);
  out << "// Generated when the program is built; do not edit.\n"
         "#include <cstdint>\n"
         "namespace lampo::immagini {\n";
  Scrivi(out, "", 1);
  Scrivi(out, "2", 2);
  ScriviIcona(out, 32);
  ScriviIcona(out, 64);
  out << "}  // namespace lampo::immagini\n";
  out.close();
  return out ? 0 : 1;
}
