// Writes the program's icon as lampo5-<size>.png files for the desktop's icon
// theme, drawn by the same code that draws it in the title bars.
// Usage: lampo5_icone <output folder> <size>...
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <cstdio>

#include "ui/immagini.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <output folder> <size>...\n", argv[0]);
    return 2;
  }
  const QDir cartella(QString::fromLocal8Bit(argv[1]));
  if (!cartella.exists() && !QDir().mkpath(cartella.path())) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  const QIcon icona = lampo::immagini::IconaProgramma();
  for (int i = 2; i < argc; ++i) {
    bool ok = false;
    const int lato = QString::fromLocal8Bit(argv[i]).toInt(&ok);
    if (!ok || lato <= 0) {
      std::fprintf(stderr, "not a size: %s\n", argv[i]);
      return 2;
    }
    // A theme icon must be exactly its folder's size, whatever the engine offers.
    QImage immagine = icona.pixmap(QSize(lato, lato)).toImage();
    if (immagine.size() != QSize(lato, lato)) {
      immagine = immagine.scaled(lato, lato, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const QString nome = cartella.filePath(QStringLiteral("lampo5-%1.png").arg(lato));
    if (!immagine.save(nome, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(nome));
      return 1;
    }
  }
  return 0;
}
