#include "ui/stile.h"

#include <QStringList>

namespace lampo {

QFont FontComic(int altezzaPixel, bool grassetto, bool sottolineato) {
  QFont font;
  font.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")});
  font.setStyleHint(QFont::Fantasy);
  font.setPixelSize(altezzaPixel);
  font.setBold(grassetto);
  font.setUnderline(sottolineato);
  return font;
}

QFont FontSansSerif(int altezzaPixel) {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"),
                    QStringLiteral("Liberation Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(altezzaPixel);
  return font;
}

}  // namespace lampo
