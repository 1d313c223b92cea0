#include "ui/finestre.h"

#include <QLabel>
#include <QWidget>

#include "ui/stile.h"

namespace lampo {

void PreparaFinestra(QWidget& finestra, const ImpostazioniFinestra& impostazioni) {
  finestra.setObjectName(QString::fromLatin1(impostazioni.nome));
  finestra.setAttribute(Qt::WA_QuitOnClose, false);
  finestra.setWindowTitle(impostazioni.titolo);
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
