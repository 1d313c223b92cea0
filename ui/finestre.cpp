#include "ui/finestre.h"

#include <QLabel>
#include <QWidget>

#include "ui/stile.h"

namespace lampo {

namespace {

const QString kSegnaposto = QStringLiteral("[*]");
const QString kSegnapostoDoppio = QStringLiteral("[*][*]");

}  // namespace

void ImpostaTitolo(QWidget& finestra, const QString& titolo) {
  // Qt turns each "[*][*]" back into one literal "[*]".
  QString perQt = titolo;
  perQt.replace(kSegnaposto, kSegnapostoDoppio);
  finestra.setWindowTitle(perQt);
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
