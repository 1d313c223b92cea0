// The strokes the pictures and the icons share.
#include "ui/pennelli.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <cmath>

namespace lampo::immagini {

namespace {

// A lightning bolt filling the box, pointing down.
QPainterPath Fulmine(const QRectF& box) {
  // Corners as fractions of the box, in drawing order. For a box at (62, 180) of 92 by 160 the
  // first one falls at (119.04, 180). The height is filled from 0 to 1, the width only from 0.12
  // to 0.90.
  static const std::array<QPointF, 7> punti = {QPointF(0.62, 0.00), QPointF(0.12, 0.56),
                                               QPointF(0.44, 0.56), QPointF(0.28, 1.00),
                                               QPointF(0.90, 0.38), QPointF(0.56, 0.38),
                                               QPointF(0.80, 0.00)};
  QPolygonF poligono;
  for (const QPointF& q : punti)
    poligono << QPointF(box.left() + q.x() * box.width(), box.top() + q.y() * box.height());
  QPainterPath percorso;
  percorso.addPolygon(poligono);
  // Joins the last corner to the first, so the outline has a stroke and a rounded join there too.
  percorso.closeSubpath();
  return percorso;
}

}  // namespace

void Antialias(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
}

void DisegnaFulmine(QPainter& p, const QRectF& box, qreal bordo) {
  const QPainterPath f = Fulmine(box);
  QLinearGradient luce(box.topLeft(), box.bottomRight());
  luce.setColorAt(0, QColor(255, 255, 190));
  luce.setColorAt(0.5, QColor(255, 220, 0));
  luce.setColorAt(1, QColor(255, 150, 0));
  // The pen is centred on the outline, so half of bordo falls outside the box at the tips.
  p.setPen(QPen(QColor(60, 30, 0), bordo, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(luce);
  p.drawPath(f);
}

void DisegnaStella(QPainter& p, QPointF centro, qreal raggioEsterno, qreal raggioInterno, const QColor& colore,
                   const QPen& bordo) {
  QPolygonF stella;
  for (int k = 0; k < 10; ++k) {
    // Ten corners 36 degrees apart, starting at -90, which is up because y grows downwards. Even k
    // takes the outer radius, odd k the inner: k = 0 is the top point, k = 1 the notch beside it.
    const qreal a = -M_PI / 2 + k * M_PI / 5;
    const qreal r = k % 2 ? raggioInterno : raggioEsterno;
    stella << centro + QPointF(r * std::cos(a), r * std::sin(a));
  }
  p.setPen(bordo);
  p.setBrush(colore);
  p.drawPolygon(stella);
}

}  // namespace lampo::immagini
