// The pictures are drawn once for each density, on first use, and kept as
// images: a QImage can outlive the application object, a QPixmap cannot. The
// title, which the program shows at once, is drawn when the program is built
// (see incorporate.cpp); the icons are in icone.cpp, the drawing in
// quadri.cpp.
#include "ui/immagini.h"

#include <QGuiApplication>
#include <map>

#include "ui/quadri.h"

namespace lampo::immagini {

namespace {

// Each picture once for each density it was asked at.
QPixmap DaCache(QImage (*disegna)(qreal), std::map<qreal, QImage>& disegnate) {
  const qreal dpr = Densita();
  auto trovata = disegnate.find(dpr);
  if (trovata == disegnate.end()) trovata = disegnate.emplace(dpr, disegna(dpr)).first;
  return QPixmap::fromImage(trovata->second);
}

std::map<qreal, QImage> sfondi;
std::map<qreal, QImage> vittorie;
std::map<qreal, QImage> contatti;
std::map<qreal, QImage> informazioni;

}  // namespace

qreal Densita() { return qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0; }

QPixmap Sfondo() { return DaCache(DisegnaSfondo, sfondi); }
QPixmap Vittoria() { return DaCache(DisegnaVittoria, vittorie); }
QPixmap Contatti() { return DaCache(DisegnaContatti, contatti); }
QPixmap Informazioni() { return DaCache(DisegnaInformazioni, informazioni); }

}  // namespace lampo::immagini
