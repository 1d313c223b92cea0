#include "ui/stile.h"

#include <QDir>
#include <QFontDatabase>
#include <QStringList>

namespace lampo {

namespace {

// The first of the families that is installed, looked up once in one list
// of the installed families: asking the font system for a missing family
// (hasFamily) costs a search through its aliases, and loading a font of a
// missing family a search for fallbacks every time a new size is loaded. A
// family the font system only stands in for ("Comic Sans MS" for Comic
// Neue) is not taken: the stand-in, later in the list, is named itself.
QString PrimaDisponibile(const QStringList& famiglie) {
  // Fonts built into the program (the Windows build carries Comic Neue):
  // known to the font system before the first look-up.
  static const bool incorporati = [] {
    const QDir cartella(QStringLiteral(":/lampo/font"));
    for (const QString& nome : cartella.entryList(QDir::Files)) {
      QFontDatabase::addApplicationFont(cartella.filePath(nome));
    }
    return true;
  }();
  (void)incorporati;
  static const QStringList installate = QFontDatabase::families();
  for (const QString& famiglia : famiglie) {
    if (installate.contains(famiglia, Qt::CaseInsensitive)) return famiglia;
  }
  return {};
}

QFont Font(const QString& famiglia, QFont::StyleHint stile, int altezzaPixel) {
  QFont font;
  if (!famiglia.isEmpty()) font.setFamily(famiglia);
  font.setStyleHint(stile);
  font.setPixelSize(altezzaPixel);
  return font;
}

}  // namespace

QFont FontComic(int altezzaPixel, bool grassetto, bool sottolineato) {
  static const QString famiglia =
      PrimaDisponibile({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")});
  QFont font = Font(famiglia, QFont::Fantasy, altezzaPixel);
  font.setBold(grassetto);
  font.setUnderline(sottolineato);
  return font;
}

QFont FontSansSerif(int altezzaPixel) {
  static const QString famiglia = PrimaDisponibile(
      {QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
  return Font(famiglia, QFont::SansSerif, altezzaPixel);
}

}  // namespace lampo
