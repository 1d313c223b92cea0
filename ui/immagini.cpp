// Placeholder pictures of the right sizes until the artwork lands.
#include "ui/immagini.h"

#include <QColor>

namespace lampo::immagini {

namespace {
QPixmap Piena(int w, int h, QColor colore) {
  QPixmap p(w, h);
  p.fill(colore);
  return p;
}
QIcon Icona(QColor colore) { return QIcon(Piena(32, 32, colore)); }
}  // namespace

QPixmap Titolo() { return Piena(450, 400, QColor(0, 128, 128)); }
QPixmap Sfondo() { return Piena(526, 481, QColor(0, 200, 200)); }
QPixmap Vittoria() { return Piena(412, 302, QColor(0, 160, 0)); }
QPixmap Contatti() { return Piena(275, 214, QColor(220, 120, 0)); }
QPixmap Informazioni() { return Piena(441, 273, QColor(0, 180, 180)); }

QIcon IconaPrincipale() { return Icona(Qt::cyan); }
QIcon IconaInformazioni() { return Icona(Qt::darkCyan); }
QIcon IconaVittoria() { return Icona(Qt::green); }
QIcon IconaGuida() { return Icona(Qt::yellow); }
QIcon IconaContatti() { return Icona(Qt::red); }
QIcon IconaProgramma() { return Icona(Qt::blue); }

}  // namespace lampo::immagini
