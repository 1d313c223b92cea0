// The pictures themselves: the title, the background, the victory, the
// credits and the information, each on its canvas at a given density.
#include "ui/quadri.h"

#include <QColor>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>
#include <array>
#include <cmath>
#include <functional>

#include "ui/immagini.h"
#include "ui/pennelli.h"
#include "ui/stile.h"

namespace lampo::immagini {

namespace {

// Used by the background and the credits. The title and the information picture spell their own
// text, so a change here does not reach them.
const QString kNome = QStringLiteral("Lampo 5");

// Red to violet; one colour a letter.
const std::array<QColor, 7> kArcobaleno = {
    QColor(235, 35, 35),  QColor(255, 140, 0),  QColor(255, 225, 0), QColor(45, 200, 70),
    QColor(30, 130, 255), QColor(100, 70, 230), QColor(205, 70, 225)};

// A canvas of misura in the windows' pixels, with dpr of its own pixels to
// each of them: a painter on it draws in the windows' pixels, as sharp as the
// screen can show.
QImage Tela(QSize misura, qreal dpr) {
  // The image has misura times dpr real pixels: 100 by 50 at 1.5 gives 150 by 75. Setting the
  // ratio afterwards lets painters keep using the 100 by 50 coordinates.
  QImage tela(misura * dpr, QImage::Format_RGB32);
  tela.setDevicePixelRatio(dpr);
  // A new QImage holds undefined pixels until it is filled.
  tela.fill(Qt::black);
  return tela;
}

// Text with a drop shadow, a dark outline and each glyph in its own colour
// (colori cycles); returns the width drawn.
qreal ScriviColorato(QPainter& p, const QString& testo, const QFont& font, QPointF base,
                     const std::function<QColor(int)>& colore, qreal bordo, qreal ombra) {
  const QFontMetricsF metriche(font);
  qreal x = base.x();
  int indice = 0;
  // Works one QChar at a time and places each glyph by its own advance, so kerning between
  // neighbours is not applied and a character outside the basic plane would be split in two.
  for (const QChar c : testo) {
    // A space moves x on but draws nothing and uses up no colour, so the colour index counts
    // visible glyphs only.
    if (c != QLatin1Char(' ')) {
      QPainterPath glifo;
      glifo.addText(x, base.y(), font, QString(c));
      const QRectF r = glifo.boundingRect();
      // The shadow is painted before its glyph so that it lies beneath; an ombra of 0 leaves it
      // out.
      if (ombra > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 150));
        p.drawPath(glifo.translated(ombra, ombra));
      }
      const QColor base_colore = colore(indice++);
      // The gradient spans this glyph's own bounds, so a low letter runs from light to dark just
      // as fully as a tall one.
      QLinearGradient lucido(r.topLeft(), r.bottomLeft());
      lucido.setColorAt(0, base_colore.lighter(160));
      lucido.setColorAt(0.45, base_colore);
      lucido.setColorAt(1, base_colore.darker(140));
      // The stroke is laid over the fill and centred on the contour, so half of bordo covers the
      // glyph's edge and half widens it.
      p.setPen(QPen(QColor(20, 20, 20), bordo, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(lucido);
      p.drawPath(glifo);
    }
    x += metriche.horizontalAdvance(c);
  }
  return x - base.x();
}

// A round-headed figure: body from the shoulders down, arms and legs as
// thick strokes. The points are relative to the centre of the head.
struct Figura {
  // The centre of the head is the anchor and raggio the unit: the drawing functions express body
  // positions as multiples of it, so a figure scales by this one number. The skin has a default,
  // and callers give just the first three values.
  QPointF testa;
  qreal raggio;
  QColor maglia;
  QColor pelle = QColor(255, 214, 170);
};

// A limb is two straight segments, from da through the joint a to the end b. The same path is
// stroked twice, first dark and 2 wider, then in colour, which leaves a dark rim of 1 on each
// side: a 6.3 thick leg sits on an 8.3 thick dark one.
void Arto(QPainter& p, QPointF da, QPointF a, QPointF b, qreal spessore, const QColor& colore) {
  QPainterPath percorso(da);
  percorso.lineTo(a);
  percorso.lineTo(b);
  // An open path is still filled when a brush is set, and a bent limb would show as a triangle.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(40, 25, 15), spessore + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(percorso);
  p.setPen(QPen(colore, spessore, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(percorso);
}

void Testa(QPainter& p, const Figura& f) {
  p.setPen(QPen(QColor(40, 25, 15), 1.5));
  p.setBrush(f.pelle);
  p.drawEllipse(f.testa, f.raggio, f.raggio);
}

// The neck starts at the bottom of the head and the hem lies 2.6 radii lower, just past the hips
// at 3.5 radii from the head's centre, so it covers the tops of the legs drawn before it. inclina
// moves the neck by 0.3 of itself and the hem by all of it besides: with -4.2 the neck shifts
// -1.26 and the hem -5.46, a lean to the left.
void Busto(QPainter& p, const Figura& f, qreal inclina) {
  const qreal r = f.raggio;
  const QPointF collo = f.testa + QPointF(inclina * 0.3, r);
  QPainterPath busto(collo + QPointF(-r * 0.8, r * 0.15));
  busto.cubicTo(collo + QPointF(-r * 1.2, r * 1.2), collo + QPointF(-r * 1.0, r * 2.2),
                collo + QPointF(-r * 0.9 + inclina, r * 2.6));
  busto.lineTo(collo + QPointF(r * 0.9 + inclina, r * 2.6));
  busto.cubicTo(collo + QPointF(r * 1.0, r * 2.2), collo + QPointF(r * 1.2, r * 1.2),
                collo + QPointF(r * 0.8, r * 0.15));
  busto.closeSubpath();
  QLinearGradient stoffa(busto.boundingRect().topLeft(), busto.boundingRect().bottomRight());
  stoffa.setColorAt(0, f.maglia.lighter(130));
  stoffa.setColorAt(1, f.maglia.darker(130));
  p.setPen(QPen(QColor(40, 25, 15), 1.5));
  p.setBrush(stoffa);
  p.drawPath(busto);
}

// Arms up, legs apart, a wide smile.
void Esultante(QPainter& p, const Figura& f) {
  // Painted from back to front: legs, torso, arms, hands, head, then the face. A part moved
  // earlier would be covered by those that follow.
  const qreal r = f.raggio;
  const QPointF t = f.testa;
  const QPointF anca = t + QPointF(0, r * 3.5);
  Arto(p, anca + QPointF(-r * 0.4, 0), anca + QPointF(-r * 1.0, r * 1.6), anca + QPointF(-r * 1.7, r * 3.0), r * 0.45, QColor(40, 60, 150));
  Arto(p, anca + QPointF(r * 0.4, 0), anca + QPointF(r * 1.0, r * 1.6), anca + QPointF(r * 1.6, r * 3.0), r * 0.45, QColor(40, 60, 150));
  Busto(p, f, 0);
  const QPointF spalla = t + QPointF(0, r * 1.4);
  Arto(p, spalla + QPointF(-r * 0.8, 0), spalla + QPointF(-r * 1.8, -r * 1.0), spalla + QPointF(-r * 2.2, -r * 2.6), r * 0.4, f.maglia);
  Arto(p, spalla + QPointF(r * 0.8, 0), spalla + QPointF(r * 1.8, -r * 1.0), spalla + QPointF(r * 2.2, -r * 2.6), r * 0.4, f.maglia);
  p.setPen(QPen(QColor(40, 25, 15), 1.5));
  p.setBrush(f.pelle);
  // The hands sit slightly beyond the arms' ends and are wider than the arms, so they hide the
  // rounded stroke ends.
  p.drawEllipse(spalla + QPointF(-r * 2.25, -r * 2.8), r * 0.35, r * 0.35);
  p.drawEllipse(spalla + QPointF(r * 2.25, -r * 2.8), r * 0.35, r * 0.35);
  Testa(p, f);
  // Eyes shut with joy and an open mouth.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(40, 25, 15), 1.6, Qt::SolidLine, Qt::RoundCap));
  // QPainter counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. From 0
  // over 180 degrees is the upper half of the ellipse, an eye closed in an arch.
  p.drawArc(QRectF(t.x() - r * 0.6, t.y() - r * 0.4, r * 0.4, r * 0.35), 0, 180 * 16);
  p.drawArc(QRectF(t.x() + r * 0.2, t.y() - r * 0.4, r * 0.4, r * 0.35), 0, 180 * 16);
  // The curve sags between two points at the same height, and closing it adds the straight upper
  // lip.
  QPainterPath bocca(t + QPointF(-r * 0.5, r * 0.15));
  bocca.cubicTo(t + QPointF(-r * 0.4, r * 0.85), t + QPointF(r * 0.4, r * 0.85), t + QPointF(r * 0.5, r * 0.15));
  bocca.closeSubpath();
  p.setBrush(QColor(170, 30, 40));
  p.drawPath(bocca);
}

// Shoulders down, head bowed, arms hanging, a tear.
void Abbattuto(QPainter& p, const Figura& f) {
  const qreal r = f.raggio;
  const QPointF t = f.testa;
  // The hips move left by 0.3 radii, the same amount as the lean given to Busto, so the legs stay
  // under the slanted torso.
  const QPointF anca = t + QPointF(-r * 0.3, r * 3.5);
  Arto(p, anca + QPointF(-r * 0.4, 0), anca + QPointF(-r * 0.5, r * 1.6), anca + QPointF(-r * 0.6, r * 3.0), r * 0.45, QColor(90, 90, 100));
  Arto(p, anca + QPointF(r * 0.4, 0), anca + QPointF(r * 0.5, r * 1.6), anca + QPointF(r * 0.6, r * 3.0), r * 0.45, QColor(90, 90, 100));
  Busto(p, f, -r * 0.3);
  const QPointF spalla = t + QPointF(0, r * 1.5);
  Arto(p, spalla + QPointF(-r * 0.8, 0), spalla + QPointF(-r * 1.1, r * 1.3), spalla + QPointF(-r * 1.0, r * 2.4), r * 0.4, f.maglia);
  Arto(p, spalla + QPointF(r * 0.8, 0), spalla + QPointF(r * 1.0, r * 1.3), spalla + QPointF(r * 0.8, r * 2.4), r * 0.4, f.maglia);
  Testa(p, f);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(40, 25, 15), 1.6, Qt::SolidLine, Qt::RoundCap));
  // Each eye is a short stroke that sinks by 0.1 radii towards the nose.
  p.drawLine(t + QPointF(-r * 0.55, r * 0.0), t + QPointF(-r * 0.2, r * 0.1));
  p.drawLine(t + QPointF(r * 0.55, r * 0.0), t + QPointF(r * 0.2, r * 0.1));
  // Runs from 20 to 160 degrees over the top of the ellipse, so the ends hang down and the mouth
  // turns into a frown.
  p.drawArc(QRectF(t.x() - r * 0.35, t.y() + r * 0.4, r * 0.7, r * 0.5), 20 * 16, 140 * 16);
  // The curve starts and ends at the same point with its control points to either side, which
  // gives the drop a pointed top and a round bottom.
  QPainterPath lacrima(t + QPointF(r * 0.35, r * 0.15));
  lacrima.cubicTo(t + QPointF(r * 0.15, r * 0.5), t + QPointF(r * 0.55, r * 0.5), t + QPointF(r * 0.35, r * 0.15));
  p.setPen(QPen(QColor(30, 80, 200), 1));
  p.setBrush(QColor(120, 190, 255));
  p.drawPath(lacrima);
}

// The scale s is the half width of the middle puff; the side puffs carry the cloud out to 1.9 s on
// each side.
void Nuvola(QPainter& p, QPointF centro, qreal s) {
  QPainterPath nuvola;
  nuvola.addEllipse(centro + QPointF(-s * 1.1, 0), s * 0.8, s * 0.6);
  nuvola.addEllipse(centro + QPointF(0, -s * 0.35), s, s * 0.8);
  nuvola.addEllipse(centro + QPointF(s * 1.1, 0), s * 0.8, s * 0.6);
  // With the default odd-even rule the overlaps of the three ellipses would be holes. The winding
  // fill makes them solid, and simplified() then merges the shapes so that no inner outlines are
  // stroked.
  nuvola.setFillRule(Qt::WindingFill);
  p.setPen(QPen(QColor(70, 70, 80), 1.5));
  p.setBrush(QColor(150, 150, 165));
  p.drawPath(nuvola.simplified());
  p.setPen(QPen(QColor(120, 170, 255), 1.6, Qt::SolidLine, Qt::RoundCap));
  // Three streaks at -0.8, 0 and 0.8 s, each leaning left by 0.2 s on its way down.
  for (int i = -1; i <= 1; ++i)
    p.drawLine(centro + QPointF(i * s * 0.8, s * 0.75), centro + QPointF(i * s * 0.8 - s * 0.2, s * 1.3));
}

// base is the centre of the note's head. The stem and its flag are drawn before the painter is
// turned, so only the oval head is tilted, and restore() keeps the turn from reaching later
// drawing.
void Nota(QPainter& p, QPointF base, qreal s, const QColor& colore) {
  p.setPen(QPen(colore, s * 0.18, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(base + QPointF(s * 0.45, 0), base + QPointF(s * 0.45, -s * 1.6));
  p.drawLine(base + QPointF(s * 0.45, -s * 1.6), base + QPointF(s * 1.0, -s * 1.2));
  p.setPen(Qt::NoPen);
  p.setBrush(colore);
  p.save();
  p.translate(base);
  p.rotate(-25);
  p.drawEllipse(QPointF(0, 0), s * 0.5, s * 0.34);
  p.restore();
}

// One small player of the band; strumento picks the instrument.
void Suonatore(QPainter& p, QPointF testa, int strumento, const QColor& divisa) {
  // All sizes follow from this radius. With the head at y 24 the feet end at 24 + 6.5 * 6 = 63 and
  // the plume tops out at 4.2, so the player fits the strip above the line at y 66.
  const qreal r = 6;
  const Figura f{testa, r, divisa};
  const QPointF anca = testa + QPointF(0, r * 3.5);
  // Even and odd instruments get different strides, so the band does not march in one identical
  // pose.
  const bool passo = strumento % 2 == 0;
  Arto(p, anca, anca + QPointF(passo ? r : -r, r * 1.5), anca + QPointF(passo ? r * 1.4 : -r * 0.4, r * 3.0), 3, QColor(245, 245, 245));
  Arto(p, anca, anca + QPointF(passo ? -r * 0.6 : r * 0.6, r * 1.6), anca + QPointF(passo ? -r * 0.4 : r * 1.2, r * 3.0), 3, QColor(245, 245, 245));
  Busto(p, f, 0);
  Testa(p, f);
  // A tall hat with a plume.
  p.setPen(QPen(QColor(30, 20, 10), 1));
  p.setBrush(divisa.darker(150));
  p.drawRect(QRectF(testa.x() - r * 0.8, testa.y() - r * 2.4, r * 1.6, r * 1.6));
  p.setBrush(QColor(255, 240, 80));
  p.drawEllipse(testa + QPointF(0, -r * 2.7), r * 0.4, r * 0.6);
  const QPointF mano = testa + QPointF(r * 1.4, r * 2.0);
  const QColor ottone(240, 190, 40);
  // The instrument comes last and lies over the body. Each case sets its own brush where it fills
  // a shape, because the hat's plume has left the painter yellow.
  switch (strumento) {
    case 0:  // drum
      p.setBrush(QColor(220, 40, 40));
      p.drawRect(QRectF(testa.x() - r * 1.2, testa.y() + r * 2.0, r * 2.4, r * 1.6));
      p.setBrush(QColor(250, 250, 250));
      // The drum's skin is an ellipse centred on the top edge of the body drawn just before, and
      // it hides that straight edge.
      p.drawEllipse(QRectF(testa.x() - r * 1.2, testa.y() + r * 1.6, r * 2.4, r * 0.8));
      p.setPen(QPen(QColor(120, 70, 20), 1.5));
      p.drawLine(mano, mano + QPointF(r * 0.6, -r * 1.4));
      break;
    case 1:  // trumpet
      p.setPen(QPen(ottone.darker(130), 2));
      p.drawLine(testa + QPointF(r * 0.6, r * 0.3), testa + QPointF(r * 2.6, r * 0.3));
      p.setBrush(ottone);
      p.drawPolygon(QPolygonF() << testa + QPointF(r * 2.5, r * 0.3) << testa + QPointF(r * 3.4, -r * 0.5)
                                << testa + QPointF(r * 3.4, r * 1.1));
      break;
    case 2:  // flag
      p.setPen(QPen(QColor(90, 60, 30), 1.5));
      p.drawLine(mano, mano + QPointF(0, -r * 5.0));
      // No outline, so the three bands, each one radius wide, meet without dark lines between
      // them. They start at the pole, which is drawn first.
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0, 146, 70));
      p.drawRect(QRectF(mano.x(), mano.y() - r * 5.0, r * 1.0, r * 1.8));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(mano.x() + r, mano.y() - r * 5.0, r * 1.0, r * 1.8));
      p.setBrush(QColor(206, 43, 55));
      p.drawRect(QRectF(mano.x() + r * 2, mano.y() - r * 5.0, r * 1.0, r * 1.8));
      break;
    case 3:  // cymbals
      p.setPen(QPen(ottone.darker(140), 1));
      p.setBrush(ottone);
      p.drawEllipse(testa + QPointF(-r * 1.8, r * 1.6), r * 0.4, r * 1.1);
      p.drawEllipse(testa + QPointF(r * 1.8, r * 1.6), r * 0.4, r * 1.1);
      break;
    // Takes 4 and also any number outside 0 to 4.
    default:  // tuba
      p.setPen(QPen(ottone.darker(140), 1));
      p.setBrush(ottone);
      p.drawEllipse(testa + QPointF(r * 1.2, r * 1.8), r * 1.1, r * 1.1);
      p.drawEllipse(testa + QPointF(r * 1.6, -r * 0.6), r * 1.0, r * 0.5);
      break;
  }
}

}  // namespace

QImage DisegnaTitolo(qreal dpr) {
  QImage tela = Tela(kMisuraTitolo, dpr);
  QPainter p(&tela);
  Antialias(p);
  // Past the radius of 300 the gradient keeps its last colour, so the far corners stay black.
  QRadialGradient fondo(QPointF(kMisuraTitolo.width() / 2, 190), 300);
  fondo.setColorAt(0, QColor(0, 128, 128));
  fondo.setColorAt(0.55, QColor(0, 70, 70));
  fondo.setColorAt(1, Qt::black);
  p.fillRect(QRect(QPoint(), kMisuraTitolo), fondo);

  // The index wraps at seven, so a longer word would begin again at red. The five letters of the
  // title use entries 0 to 4, red to blue.
  const auto arcobaleno = [](int i) { return kArcobaleno[static_cast<std::size_t>(i) % kArcobaleno.size()]; };
  QFont grande = FontComic(118, true);
  const QString parola = QStringLiteral("Lampo");
  // The width is needed before drawing, because ScriviColorato starts at the left end of the
  // baseline and reports its width only afterwards.
  const qreal larghezza = QFontMetricsF(grande).horizontalAdvance(parola);
  ScriviColorato(p, parola, grande, QPointF((kMisuraTitolo.width() - larghezza) / 2, 140), arcobaleno, 4, 6);

  QFont cinque = FontComic(210, true);
  const qreal l5 = QFontMetricsF(cinque).horizontalAdvance(QStringLiteral("5"));
  // A single glyph that would get index 0, red; the constant function gives it the last colour
  // instead.
  ScriviColorato(p, QStringLiteral("5"), cinque, QPointF((kMisuraTitolo.width() - l5) / 2, 345),
                 [](int) { return kArcobaleno[6]; }, 5, 7);

  // Both bolts have the same shape, not mirrored; their boxes lie evenly on either side of x 225.
  DisegnaFulmine(p, QRectF(62, 180, 92, 160), 3);
  DisegnaFulmine(p, QRectF(296, 180, 92, 160), 3);
  return tela;
}

QImage DisegnaSfondo(qreal dpr) {
  QImage tela = Tela(kMisuraSfondo, dpr);
  QPainter p(&tela);
  Antialias(p);
  QLinearGradient fondo(0, 0, kMisuraSfondo.width(), 0);
  fondo.setColorAt(0, QColor(0, 255, 255));
  fondo.setColorAt(1, Qt::black);
  p.fillRect(QRect(QPoint(), kMisuraSfondo), fondo);
  const QFont piccolo = FontComic(20, true);
  const qreal l = QFontMetricsF(piccolo).horizontalAdvance(kNome);
  // The name is turned into a path once and filled twice, first a pale copy one unit down and
  // right, then the dark letters over it, which leaves a thin light edge.
  QPainterPath titolo;
  titolo.addText((kMisuraSfondo.width() - l) / 2, 30, piccolo, kNome);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(180, 255, 255, 90));
  p.drawPath(titolo.translated(1, 1));
  p.setBrush(QColor(0, 35, 50));
  p.drawPath(titolo);
  return tela;
}

QImage DisegnaVittoria(qreal dpr) {
  QImage tela = Tela(kMisuraVittoria, dpr);
  QPainter p(&tela);
  Antialias(p);
  QRadialGradient fondo(QPointF(kMisuraVittoria.width() / 2, 160), 250);
  fondo.setColorAt(0, QColor(60, 210, 60));
  fondo.setColorAt(0.45, QColor(20, 150, 90));
  fondo.setColorAt(1, QColor(10, 30, 170));
  p.fillRect(QRect(QPoint(), kMisuraVittoria), fondo);

  // Confetti, scattered by a fixed rule so the picture never changes.
  p.setPen(Qt::NoPen);
  // The multipliers scatter the pieces and fmod folds them back into the picture. Piece 0 lands at
  // (13, 99); for piece 4 the height is 275.8 folded by 225 to 50.8, plus 70, so 120.8. No y is
  // below 70, which keeps confetti off the band.
  for (int i = 0; i < 70; ++i) {
    const qreal x = std::fmod(i * 97.3 + 13, qreal(kMisuraVittoria.width()));
    const qreal y = 70 + std::fmod(i * 61.7 + 29, 225.0);
    // Each piece turns about its own centre. Without save and restore the shifts and turns would
    // add up from one piece to the next.
    p.save();
    p.translate(x, y);
    p.rotate(i * 37);
    p.setBrush(kArcobaleno[static_cast<std::size_t>(i) % kArcobaleno.size()]);
    p.drawRect(QRectF(-2.5, -1.2, 5, 2.4));
    p.restore();
  }

  // The band parades across the top between garlands of notes.
  p.setPen(QPen(QColor(255, 255, 255, 120), 1));
  p.drawLine(QPointF(0, 66), QPointF(kMisuraVittoria.width(), 66));
  const std::array<QColor, 5> divise = {QColor(200, 30, 40), QColor(30, 60, 180), QColor(200, 30, 40),
                                        QColor(30, 60, 180), QColor(200, 30, 40)};
  // Heads stand 62 apart, from x 70 to 318. The offset of 2 sets the order from left to right:
  // flag, cymbals, tuba, drum, trumpet.
  for (int i = 0; i < 5; ++i) Suonatore(p, QPointF(70 + i * 62, 24), (i + 2) % 5, divise[static_cast<std::size_t>(i)]);
  Nota(p, QPointF(22, 40), 8, QColor(255, 255, 120));
  Nota(p, QPointF(385, 36), 8, QColor(255, 255, 120));
  Nota(p, QPointF(102, 54), 6, QColor(255, 255, 255));
  Nota(p, QPointF(288, 52), 6, QColor(255, 255, 255));

  // The winner's side: a jubilant figure with a golden cup at its feet and
  // a few stars.
  Esultante(p, Figura{QPointF(92, 185), 14, QColor(240, 160, 0)});
  p.setPen(QPen(QColor(120, 80, 0), 1.2));
  // The gradient is fixed in picture coordinates from x 140 to 176, so the bowl, stem and foot
  // share one continuous shading instead of each restarting it.
  QLinearGradient oro(QPointF(140, 250), QPointF(176, 250));
  oro.setColorAt(0, QColor(255, 240, 140));
  oro.setColorAt(1, QColor(210, 150, 0));
  p.setBrush(oro);
  // The bowl hangs between its rim ends at y 246, and closing the path draws the rim.
  QPainterPath coppa(QPointF(142, 246));
  coppa.cubicTo(QPointF(142, 270), QPointF(174, 270), QPointF(174, 246));
  coppa.closeSubpath();
  p.drawPath(coppa);
  p.drawRect(QRectF(155, 266, 6, 10));
  p.drawRect(QRectF(148, 276, 20, 5));
  for (const QPointF c : {QPointF(40, 160), QPointF(150, 170), QPointF(30, 240), QPointF(170, 215)}) {
    DisegnaStella(p, c, 8, 3.2, QColor(255, 230, 40), QPen(QColor(150, 100, 0), 1));
  }

  // The loser's side: a dejected figure under its own rain cloud.
  Abbattuto(p, Figura{QPointF(305, 200), 14, QColor(120, 120, 140)});
  // Drawn after the figure, 36 above the centre of its head. The rain ends at 164 + 1.3 * 14 =
  // 182.2, just short of the head's top at 186.
  Nuvola(p, QPointF(305, 164), 14);
  return tela;
}

QImage DisegnaContatti(qreal dpr) {
  QImage tela = Tela(kMisuraContatti, dpr);
  QPainter p(&tela);
  Antialias(p);
  QLinearGradient fondo(0, 0, kMisuraContatti.width(), 0);
  fondo.setColorAt(0, QColor(215, 25, 20));
  fondo.setColorAt(0.5, QColor(245, 120, 20));
  fondo.setColorAt(1, QColor(255, 235, 40));
  p.fillRect(QRect(QPoint(), kMisuraContatti), fondo);

  // The bolts, and the rule drawn at the end, are placed evenly about x 137.5.
  DisegnaFulmine(p, QRectF(10, 10, 30, 46), 2);
  DisegnaFulmine(p, QRectF(235, 10, 30, 46), 2);
  const QFont titolo = FontComic(34, true);
  const qreal l = QFontMetricsF(titolo).horizontalAdvance(kNome);
  ScriviColorato(p, kNome, titolo, QPointF((kMisuraContatti.width() - l) / 2, 46), [](int) { return QColor(255, 250, 230); }, 2, 2);

  // One centred line of text. y is the baseline, not the top, as drawText takes it when given a
  // point.
  struct Riga {
    QString testo;
    int altezza;
    bool grassetto;
    int y;
  };
  const std::array<Riga, 6> righe = {{
      {QStringLiteral("un gioco della squadra di Lampo 5"), 13, true, 80},
      {QStringLiteral("Pagina del progetto:"), 12, false, 112},
      {QStringLiteral("lampo5.example.org"), 14, true, 130},
      {QStringLiteral("Scriveteci:"), 12, false, 160},
      {QStringLiteral("info@lampo5.example.org"), 14, true, 178},
      {QStringLiteral("Grazie per aver giocato!"), 11, false, 204},
  }};
  for (const Riga& riga : righe) {
    const QFont font = FontComic(riga.altezza, riga.grassetto);
    // Measured with the very font the painter is about to use, since size and weight change from
    // row to row and a width from another font would put the line off centre.
    const qreal lr = QFontMetricsF(font).horizontalAdvance(riga.testo);
    p.setFont(font);
    // The pale copy, one unit down and right, must come first so that the dark text stays on top.
    p.setPen(QColor(255, 255, 255, 110));
    p.drawText(QPointF((kMisuraContatti.width() - lr) / 2 + 1, riga.y + 1), riga.testo);
    p.setPen(QColor(60, 10, 0));
    p.drawText(QPointF((kMisuraContatti.width() - lr) / 2, riga.y), riga.testo);
  }
  p.setPen(QPen(QColor(90, 20, 0, 120), 1));
  p.drawLine(QPointF(40, 92), QPointF(235, 92));
  return tela;
}

QImage DisegnaInformazioni(qreal dpr) {
  QImage tela = Tela(kMisuraInformazioni, dpr);
  QPainter p(&tela);
  Antialias(p);
  // An ellipse of light: scale a round gradient to the picture's shape.
  QRadialGradient fondo(QPointF(0, 0), 1);
  // Coordinates now count as fractions of the filled shape, so the centre and radius given in the
  // constructor are replaced below. A corner is about 0.707 from the middle, within the radius of
  // 0.72, so the glow fades right up to the corners.
  fondo.setCoordinateMode(QGradient::ObjectMode);
  fondo.setCenter(0.5, 0.5);
  // The focal point does not follow setCenter; left at (0, 0) it would pull the bright spot to the
  // top left corner.
  fondo.setFocalPoint(0.5, 0.5);
  fondo.setRadius(0.72);
  fondo.setColorAt(0, QColor(60, 255, 255));
  fondo.setColorAt(0.6, QColor(0, 160, 160));
  fondo.setColorAt(1, QColor(0, 40, 45));
  p.fillRect(QRect(QPoint(), kMisuraInformazioni), fondo);

  const QFont titolo = FontComic(40, true);
  const QString maiuscolo = QStringLiteral("LAMPO 5");
  const qreal l = QFontMetricsF(titolo).horizontalAdvance(maiuscolo);
  QPainterPath testo;
  testo.addText((kMisuraInformazioni.width() - l) / 2, 50, titolo, maiuscolo);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 255, 255, 110));
  p.drawPath(testo.translated(2, 2));
  p.setBrush(Qt::black);
  p.drawPath(testo);
  // Placed from the measured text: this box ends 10 before the first letter and the next begins 10
  // after the last, so the gaps hold whatever width the font gives.
  DisegnaFulmine(p, QRectF((kMisuraInformazioni.width() - l) / 2 - 34, 12, 24, 40), 1.5);
  DisegnaFulmine(p, QRectF((kMisuraInformazioni.width() + l) / 2 + 10, 12, 24, 40), 1.5);
  p.setPen(QPen(QColor(0, 60, 60, 140), 1.5));
  p.drawLine(QPointF(40, 62), QPointF(401, 62));
  return tela;
}

}  // namespace lampo::immagini
