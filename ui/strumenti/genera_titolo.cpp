// Draws the title picture once, when the program is built, and writes it as a
// C++ array of RGB888 scanlines, so the program shows it without drawing.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <fstream>

#include "ui/immagini.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  QGuiApplication app(argc, argv);
  const QImage titolo = lampo::immagini::DisegnaTitolo().convertToFormat(QImage::Format_RGB888);

  std::ofstream out(argv[1], std::ios::trunc);
  out << "// Generated when the program is built; do not edit.\n"
         "namespace lampo::immagini {\n"
         "extern const int kTitoloLarghezza = "
      << titolo.width() << ";\nextern const int kTitoloAltezza = " << titolo.height()
      << ";\nextern const int kTitoloRiga = " << titolo.bytesPerLine()
      << ";\nalignas(16) extern const unsigned char kTitoloPixel[] = {\n";
  const uchar* byte = titolo.constBits();
  for (qsizetype i = 0; i < titolo.sizeInBytes(); ++i) {
    out << static_cast<unsigned>(byte[i]) << (i % 32 == 31 ? ",\n" : ",");
  }
  out << "};\n}  // namespace lampo::immagini\n";
  out.close();
  return out ? 0 : 1;
}
