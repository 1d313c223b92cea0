// Scaling and the translations, set around the application object.
#include "ui/avvio_qt.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace lampo {

void PreparaScala() {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

bool CaricaTraduzioniDellaPiattaforma(QCoreApplication& app, const QLocale& lingua) {
  bool caricata = false;
  auto* qt = new QTranslator(&app);
  if (qt->load(lingua, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt);
    caricata = true;
  } else {
    delete qt;
  }
  // Built into the program, and asked before Qt's: the platform's texts that
  // Qt's catalogue lacks, in the desktop's language where there is one.
  auto* nostro = new QTranslator(&app);
  if (nostro->load(lingua, QStringLiteral("lampo5"), QStringLiteral("_"), QStringLiteral(":/traduzioni"))) {
    QCoreApplication::installTranslator(nostro);
    caricata = true;
  } else {
    delete nostro;
  }
  return caricata;
}

}  // namespace lampo
