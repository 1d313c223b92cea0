// Scaling and the platform's translations, set around the application object.
#include "ui/avvio_qt.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstring>
#include <utility>

namespace lampo {

namespace {

// The captions of the platform's message boxes (see Caption in dialoghi_qt.cpp),
// which Qt's own catalogue does not carry, in the one other language the
// platform of the game speaks.
class DidascalieItaliane final : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* contesto, const char* testo, const char*, int) const override {
    if (contesto == nullptr || testo == nullptr || std::strcmp(contesto, "MessageDlg") != 0) return {};
    static constexpr std::pair<const char*, const char*> kDidascalie[] = {
        {"Warning", "Avvertimento"}, {"Error", "Errore"}, {"Information", "Informazione"},
        {"Confirm", "Conferma"}};
    for (const auto& [inglese, italiano] : kDidascalie) {
      if (std::strcmp(testo, inglese) == 0) return QString::fromUtf8(italiano);
    }
    return {};
  }
  bool isEmpty() const override { return false; }
};

}  // namespace

void PreparaScala() {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

bool CaricaTraduzioniDellaPiattaforma(QCoreApplication& app, const QLocale& lingua) {
  auto* qt = new QTranslator(&app);
  if (!qt->load(lingua, QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete qt;
    return false;
  }
  QCoreApplication::installTranslator(qt);
  if (qt->language().startsWith(QLatin1String("it"))) {
    QCoreApplication::installTranslator(new DidascalieItaliane(&app));
  }
  return true;
}

}  // namespace lampo
