// The board's picture, painted the same for the widget and the thumbnailer.
#include "ui/disegno_griglia.h"

#include <QPainter>

#include "ui/stile.h"
#include "ui/testo_qt.h"

namespace lampo::disegno_griglia {

namespace {

constexpr int kLarghezzaCelle = kColonne * kPasso;
constexpr int kAltezzaCelle = kRighe * kPasso;

// A dotted frame that inverts what lies under it, like the focus rectangle of Windows.
void DisegnaRettangoloFuoco(QPainter& pittore, const QRect& bordo) {
  pittore.save();
  pittore.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  for (int x = bordo.left(); x <= bordo.right(); x += 2) {
    pittore.fillRect(x, bordo.top(), 1, 1, Qt::white);
    pittore.fillRect(x, bordo.bottom(), 1, 1, Qt::white);
  }
  for (int y = bordo.top() + 2; y < bordo.bottom(); y += 2) {
    pittore.fillRect(bordo.left(), y, 1, 1, Qt::white);
    pittore.fillRect(bordo.right(), y, 1, 1, Qt::white);
  }
  pittore.restore();
}

// A sunken two-pixel frame, like a grid with a 3D look: dark over light
// outside, shadow over midlight inside, each an L of one-pixel rectangles
// so that it stays sharp at any scale.
void DisegnaCornice(QPainter& pittore, const QRect& r, const QPalette& tavolozza) {
  const int x = r.x();
  const int y = r.y();
  const int w = r.width();
  const int h = r.height();
  if (w < 2 || h < 2) return;
  const auto elle = [&](int sx, int sy, int altezza, int larghezza, const QColor& c) {
    pittore.fillRect(sx, sy, 1, altezza, c);    // down the left side
    pittore.fillRect(sx, sy, larghezza, 1, c);  // along the top
  };
  // Top and left, outer then inner.
  elle(x, y, h - 1, w - 1, tavolozza.dark().color());
  // Bottom and right.
  pittore.fillRect(x, y + h - 1, w, 1, tavolozza.light().color());
  pittore.fillRect(x + w - 1, y, 1, h, tavolozza.light().color());
  if (w > 4 && h > 4) {
    elle(x + 1, y + 1, h - 3, w - 3, tavolozza.shadow().color());
    pittore.fillRect(x + 1, y + h - 2, w - 2, 1, tavolozza.midlight().color());
    pittore.fillRect(x + w - 2, y + 1, 1, h - 2, tavolozza.midlight().color());
  }
}

// The cells' background and the lines that follow every cell, the last column and row included.
void DisegnaFondo(QPainter& pittore, const QRect& tutto, const QPalette& tavolozza) {
  pittore.fillRect(tutto.adjusted(kBordo, kBordo, -kBordo, -kBordo),
                   tavolozza.color(QPalette::Active, QPalette::Base));
  for (int colonna = 0; colonna < kColonne; ++colonna) {
    pittore.fillRect(kBordo + colonna * kPasso + kLatoCella, kBordo, kSpessoreLinea, kAltezzaCelle,
                     kClSilver);
  }
  for (int riga = 0; riga < kRighe; ++riga) {
    pittore.fillRect(kBordo, kBordo + riga * kPasso + kLatoCella, kLarghezzaCelle, kSpessoreLinea,
                     kClSilver);
  }
}

const std::string& Testo(const TestiCelle& celle, int colonna, int riga) {
  return celle[static_cast<std::size_t>(riga)][static_cast<std::size_t>(colonna)];
}

// In board pixels, for a 25-pixel cell: strokes a fifth of the cell thick,
// the cross's arms reaching almost to the corners and the ring almost to the
// sides, with its hole as wide as two strokes so that it stays open when the
// cell is seven pixels across.
constexpr qreal kTratto = 5.5;
constexpr qreal kMargineCroce = 4.5;
constexpr qreal kMargineAnello = 1.5;

void DisegnaCroce(QPainter& pittore, const QRectF& cella) {
  const QRectF r = cella.adjusted(kMargineCroce, kMargineCroce, -kMargineCroce, -kMargineCroce);
  pittore.drawLine(r.topLeft(), r.bottomRight());
  pittore.drawLine(r.topRight(), r.bottomLeft());
}

void DisegnaAnello(QPainter& pittore, const QRectF& cella) {
  const qreal dentro = kMargineAnello + kTratto / 2;
  pittore.drawEllipse(cella.adjusted(dentro, dentro, -dentro, -dentro));
}

}  // namespace

void DisegnaAnelloFuoco(QPainter& pittore, const QRect& r) {
  if (r.width() < 2 || r.height() < 2) return;
  const auto punto = [&](int x, int y) { pittore.fillRect(x, y, 1, 1, (x + y) % 2 == 0 ? Qt::black : Qt::white); };
  for (int x = r.left(); x <= r.right(); ++x) {
    punto(x, r.top());
    punto(x, r.bottom());
  }
  for (int y = r.top() + 1; y < r.bottom(); ++y) {
    punto(r.left(), y);
    punto(r.right(), y);
  }
}

QRect RettangoloCella(int colonna, int riga) {
  return QRect(kBordo + colonna * kPasso, kBordo + riga * kPasso, kLatoCella, kLatoCella);
}

QFont Font() { return FontComic(16); }

void Disegna(QPainter& pittore, const QRect& area, const QPalette& tavolozza, const QFont& font,
             const TestiCelle& celle, CellaCorrente corrente) {
  pittore.save();
  pittore.translate(area.topLeft());
  const QRect tutto(QPoint(0, 0), area.size());
  DisegnaFondo(pittore, tutto, tavolozza);

  pittore.setFont(font);
  for (int riga = 0; riga < kRighe; ++riga) {
    for (int colonna = 0; colonna < kColonne; ++colonna) {
      const QRect cella = RettangoloCella(colonna, riga);
      const bool marcata = colonna == corrente.colonna && riga == corrente.riga;
      if (marcata) pittore.fillRect(cella, tavolozza.color(QPalette::Highlight));
      const std::string& testo = Testo(celle, colonna, riga);
      if (!testo.empty()) {
        pittore.setPen(marcata ? tavolozza.color(QPalette::HighlightedText)
                               : tavolozza.color(QPalette::Active, QPalette::Text));
        pittore.drawText(cella.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         DaCp1252(testo));
      }
      if (marcata && corrente.fuoco) {
        DisegnaRettangoloFuoco(pittore, cella);
        DisegnaAnelloFuoco(pittore, cella.adjusted(1, 1, -1, -1));
        DisegnaAnelloFuoco(pittore, cella.adjusted(2, 2, -2, -2));
      }
    }
  }

  DisegnaCornice(pittore, tutto, tavolozza);
  pittore.restore();
}

void DisegnaForme(QPainter& pittore, const QRect& area, const QPalette& tavolozza, const TestiCelle& celle) {
  pittore.save();
  pittore.translate(area.topLeft());
  const QRect tutto(QPoint(0, 0), area.size());
  DisegnaFondo(pittore, tutto, tavolozza);

  pittore.setPen(QPen(tavolozza.color(QPalette::Active, QPalette::Text), kTratto, Qt::SolidLine, Qt::RoundCap));
  pittore.setBrush(Qt::NoBrush);
  for (int riga = 0; riga < kRighe; ++riga) {
    for (int colonna = 0; colonna < kColonne; ++colonna) {
      const std::string& testo = Testo(celle, colonna, riga);
      const QRectF cella(RettangoloCella(colonna, riga));
      if (testo == "X") {
        DisegnaCroce(pittore, cella);
      } else if (testo == "O") {
        DisegnaAnello(pittore, cella);
      }
    }
  }

  DisegnaCornice(pittore, tutto, tavolozza);
  pittore.restore();
}

}  // namespace lampo::disegno_griglia
