#include "ui/finestre.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>
#include <QWindow>

#include "ui/stile.h"

namespace lampo {

namespace {

const QString kSegnaposto = QStringLiteral("[*]");
const QString kSegnapostoDoppio = QStringLiteral("[*][*]");

// What the window system is given for an empty caption: a title of one
// blank shows nothing, where an empty one would show "Lampo 5".
const QString kTitoloVuoto = QStringLiteral(" ");

void TitoloVuotoAllaPiattaforma(QWidget& finestra) {
  if (QWindow* nativa = finestra.windowHandle(); nativa && finestra.windowTitle().isEmpty())
    nativa->setTitle(kTitoloVuoto);
}

// The native window of a widget is made when it is first shown, after its
// caption was set: it is given its empty title then.
class TitoloVuoto final : public QObject {
 public:
  static TitoloVuoto& istanza() {
    static TitoloVuoto filtro;
    return filtro;
  }

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (evento->type() == QEvent::Show && oggetto->isWidgetType())
      TitoloVuotoAllaPiattaforma(*static_cast<QWidget*>(oggetto));
    return QObject::eventFilter(oggetto, evento);
  }
};

}  // namespace

void ImpostaTitolo(QWidget& finestra, const QString& titolo) {
  // Qt turns each "[*][*]" back into one literal "[*]".
  QString perQt = titolo;
  perQt.replace(kSegnaposto, kSegnapostoDoppio);
  finestra.setWindowTitle(perQt);
  if (titolo.isEmpty()) {
    finestra.installEventFilter(&TitoloVuoto::istanza());
    TitoloVuotoAllaPiattaforma(finestra);
  }
}

QString TitoloDi(const QWidget& finestra) {
  QString titolo = finestra.windowTitle();
  titolo.replace(kSegnapostoDoppio, kSegnaposto);
  return titolo;
}

void PreparaFinestra(QWidget& finestra, const ImpostazioniFinestra& impostazioni) {
  finestra.setObjectName(QString::fromLatin1(impostazioni.nome));
  finestra.setAttribute(Qt::WA_QuitOnClose, false);
  ImpostaTitolo(finestra, impostazioni.titolo);
  finestra.setWindowIcon(impostazioni.icona);
  finestra.setFixedSize(impostazioni.cliente);
  finestra.move(impostazioni.posizione);
}

QLabel* Etichetta(QWidget* genitore, const char* nome) {
  auto* etichetta = new QLabel(genitore);
  etichetta->setObjectName(QString::fromLatin1(nome));
  etichetta->setTextFormat(Qt::PlainText);
  etichetta->setFont(FontComic(15, true));
  etichetta->setAutoFillBackground(false);
  etichetta->setAttribute(Qt::WA_TranslucentBackground);
  etichetta->setWordWrap(false);
  return etichetta;
}

}  // namespace lampo
