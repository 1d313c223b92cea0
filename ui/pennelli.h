// Strokes that the pictures and the icons share: the bolt, the star and the
// painter's set-up for smooth shapes.
#pragma once

#include <QColor>
#include <QPen>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace lampo::immagini {

// Smooth edges, text and scaled pictures.
void Antialias(QPainter& p);

// A lightning bolt filling the box, pointing down, lit from the top left.
void DisegnaFulmine(QPainter& p, const QRectF& box, qreal bordo);

// A five-pointed star with its top point up, its points on the outer circle
// and its inner corners on the inner one.
void DisegnaStella(QPainter& p, QPointF centro, qreal raggioEsterno, qreal raggioInterno, const QColor& colore,
                   const QPen& bordo);

}  // namespace lampo::immagini
