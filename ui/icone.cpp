// The windows' icons: a rounded tile, the bolt and each window's sign, drawn
// by an icon engine at whatever size is asked of it.
#include <QColor>
#include <QFontMetricsF>
#include <QIconEngine>
#include <QImage>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <utility>

#include "ui/immagini.h"
#include "ui/pennelli.h"
#include "ui/stile.h"

namespace lampo::immagini {

namespace {

// Cinque has its own layout, with a larger bolt and glyph. Cinque, Info and Domanda are drawn as
// text, Stella and Busta as shapes.
enum class Segno { Cinque, Info, Stella, Domanda, Busta };

struct Stile {
  // The middle tone of the tile: the gradient runs from a lighter shade of it at the top left to a
  // darker one at the bottom right.
  QColor fondo;
  Segno segno;
};

// A rounded tile, the bolt, and the sign of the window it belongs to.
void DisegnaIcona(QPainter& p, const QRectF& r, const Stile& stile) {
  Antialias(p);
  // Every measure below is a fraction of the width, so one drawing serves all sizes. At 32 pixels
  // the tile is inset by 0.96 and its corners have a radius of 5.76.
  const qreal s = r.width();
  const QRectF piastra = r.adjusted(s * 0.03, s * 0.03, -s * 0.03, -s * 0.03);
  QLinearGradient fondo(piastra.topLeft(), piastra.bottomRight());
  fondo.setColorAt(0, stile.fondo.lighter(150));
  fondo.setColorAt(1, stile.fondo.darker(160));
  // Outlines grow with the icon but never go below one unit: 1 at 16 and 32 pixels, 2 at 64, 8 at
  // 256.
  p.setPen(QPen(QColor(10, 10, 10), std::max<qreal>(1.0, s / 32)));
  p.setBrush(fondo);
  p.drawRoundedRect(piastra, s * 0.18, s * 0.18);

  const bool cinque = stile.segno == Segno::Cinque;
  // Beside the 5 the bolt gets half the width and most of the height; otherwise it is smaller and
  // kept to the top left, leaving the lower right to the sign.
  const QRectF box = cinque ? QRectF(r.left() + s * 0.08, r.top() + s * 0.08, s * 0.5, s * 0.84)
                            : QRectF(r.left() + s * 0.06, r.top() + s * 0.06, s * 0.42, s * 0.66);
  DisegnaFulmine(p, box, std::max<qreal>(1.0, s / 28));

  // The cast drops the fraction: at 32 pixels the 5 asks for 23 (from 23.04) and the other signs
  // for 19 (from 19.84).
  QFont font = FontComic(static_cast<int>(s * (cinque ? 0.72 : 0.62)), true);
  QString testo;
  QColor colore = Qt::white;
  // The star and the envelope are finished inside their cases and return, so the code after the
  // switch always has a text to draw.
  switch (stile.segno) {
    case Segno::Cinque: testo = QStringLiteral("5"); break;
    case Segno::Info: testo = QStringLiteral("i"); break;
    case Segno::Domanda: testo = QStringLiteral("?"); colore = QColor(30, 30, 140); break;
    case Segno::Stella:
      DisegnaStella(p, r.topLeft() + QPointF(s * 0.68, s * 0.64), 0.3 * s, 0.12 * s, QColor(255, 225, 40),
                    QPen(QColor(110, 70, 0), std::max<qreal>(1.0, s / 32)));
      return;
    case Segno::Busta: {
      const QRectF busta(r.left() + s * 0.36, r.top() + s * 0.46, s * 0.56, s * 0.38);
      p.setPen(QPen(QColor(60, 20, 0), std::max<qreal>(1.0, s / 32)));
      p.setBrush(QColor(255, 250, 235));
      p.drawRect(busta);
      // The flap is an open line over the paper, dipping just below its centre: at 32 pixels its
      // tip is at 22.08, between the edges at 14.72 and 26.88.
      p.drawPolyline(QPolygonF() << busta.topLeft() << QPointF(busta.center().x(), busta.center().y() + s * 0.04)
                                 << busta.topRight());
      return;
    }
  }
  const QFontMetricsF metriche(font);
  // x is where the glyph starts, not its centre, and y is its baseline. Half the capital height
  // below the middle centres the 5 vertically; the other signs sit 0.12 of the width lower.
  const qreal x = cinque ? r.left() + s * 0.5 : r.left() + s * 0.6;
  const qreal y = r.top() + s * 0.5 + (metriche.capHeight()) / 2 + (cinque ? 0 : s * 0.12);
  // As a path, the glyph gets its fill and its dark outline in one call; the round joins keep the
  // thick outline from growing spikes at sharp corners.
  QPainterPath glifo;
  glifo.addText(x, y, font, testo);
  p.setPen(QPen(QColor(10, 10, 10), std::max<qreal>(1.0, s / 20), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(colore);
  p.drawPath(glifo);
}

// Draws the icon at the size asked for, and keeps each size it drew.
// The sizes drawn when the program was built are shown as they are, from
// the program's read-only data.
class MotoreIcona final : public QIconEngine {
 public:
  // The span is kept, not its contents: the array and the pixels it points to must outlive this
  // engine and its clones.
  MotoreIcona(Stile stile, QList<QSize> misure, std::span<const Incorporata> incorporate = {})
      : stile_(std::move(stile)), misure_(std::move(misure)), incorporate_(incorporate) {}

  // Always draws afresh, using neither the ready pixels nor the kept images. Only Disabled looks
  // different, through a half-transparent grey laid on top; the state is ignored.
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    painter->save();
    DisegnaIcona(*painter, QRectF(rect), stile_);
    if (mode == QIcon::Disabled) painter->fillRect(rect, QColor(128, 128, 128, 140));
    painter->restore();
  }

  // The icon is square, on the shorter side: a request for 48 x 32 gives 32 x 32, and an empty
  // size gives a null pixmap. Ready pixels are tried first, then the images already drawn, and
  // only then is a new one drawn.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const int lato = std::min(size.width(), size.height());
    if (lato <= 0) return QPixmap();
    // The ready pixels hold the plain look, so every other mode has to be drawn.
    if (mode == QIcon::Normal) {
      for (const Incorporata& pronta : incorporate_) {
        if (pronta.lato == lato)
          return QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(pronta.pixel), lato, lato,
                                           lato * static_cast<int>(sizeof(std::uint32_t)),
                                           QImage::Format_ARGB32_Premultiplied));
      }
    }
    // The state is left out of the key because paint ignores it; the mode is in because Disabled
    // differs.
    const auto chiave = std::make_pair(lato, static_cast<int>(mode));
    auto trovata = disegnate_.find(chiave);
    if (trovata == disegnate_.end()) trovata = disegnate_.emplace(chiave, disegna(lato, mode, state)).first;
    return QPixmap::fromImage(trovata->second);
  }

  // Works without the ready pixels and the kept images, so it can also produce the pixels to be
  // embedded. The fill is needed because a new QImage starts with undefined contents, which would
  // show around the rounded corners.
  QImage disegna(int lato, QIcon::Mode mode, QIcon::State state) {
    QImage tela(lato, lato, QImage::Format_ARGB32_Premultiplied);
    tela.fill(Qt::transparent);
    QPainter p(&tela);
    paint(&p, QRect(0, 0, lato, lato), mode, state);
    return tela;
  }

  // Not limited to the sizes on offer, since any size can be drawn.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int lato = std::min(size.width(), size.height());
    return QSize(lato, lato);
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return misure_; }
  // The copy takes the images drawn so far and points to the same ready pixels; the caller owns
  // it.
  QIconEngine* clone() const override { return new MotoreIcona(*this); }
  QString key() const override { return QStringLiteral("lampo5"); }

 private:
  Stile stile_;
  QList<QSize> misure_;
  std::span<const Incorporata> incorporate_;
  // Keyed by side and mode; entries stay as long as the engine does.
  std::map<std::pair<int, int>, QImage> disegnate_;
};

// The QIcon takes ownership of the engine. No ready pixels are passed, so these icons are drawn on
// request.
QIcon Icona(const Stile& stile, QList<QSize> misure = {QSize(32, 32)}) {
  return QIcon(new MotoreIcona(stile, std::move(misure)));
}

// Shared by the icon and by DisegnaIconaCinque, so that embedded and freshly drawn sizes look
// alike.
const Stile kCinque{QColor(0, 128, 128), Segno::Cinque};

}  // namespace

QIcon IconaCinque(QList<QSize> misure, std::span<const Incorporata> incorporate) {
  return QIcon(new MotoreIcona(kCinque, std::move(misure), incorporate));
}

QImage DisegnaIconaCinque(int lato) {
  return MotoreIcona(kCinque, {}).disegna(lato, QIcon::Normal, QIcon::Off);
}

// Each call makes a new engine with nothing drawn yet; copies of the returned QIcon share it.
QIcon IconaInformazioni() { return Icona({QColor(0, 170, 200), Segno::Info}); }
QIcon IconaVittoria() { return Icona({QColor(30, 150, 40), Segno::Stella}); }
QIcon IconaGuida() { return Icona({QColor(230, 200, 0), Segno::Domanda}); }
QIcon IconaContatti() { return Icona({QColor(210, 60, 20), Segno::Busta}); }
}  // namespace lampo::immagini
