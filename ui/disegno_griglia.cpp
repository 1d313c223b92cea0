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

}  // namespace

QRect RettangoloCella(int colonna, int riga) {
  return QRect(kBordo + colonna * kPasso, kBordo + riga * kPasso, kLatoCella, kLatoCella);
}

QFont Font() { return FontComic(16); }

void Disegna(QPainter& pittore, const QRect& area, const QPalette& tavolozza, const QFont& font,
             const TestiCelle& celle, CellaCorrente corrente) {
  pittore.save();
  pittore.translate(area.topLeft());
  const QRect tutto(QPoint(0, 0), area.size());
  pittore.fillRect(tutto.adjusted(kBordo, kBordo, -kBordo, -kBordo),
                   tavolozza.color(QPalette::Active, QPalette::Base));

  // The lines follow every cell, the last column and row included.
  for (int colonna = 0; colonna < kColonne; ++colonna) {
    pittore.fillRect(kBordo + colonna * kPasso + kLatoCella, kBordo, kSpessoreLinea, kAltezzaCelle,
                     kClSilver);
  }
  for (int riga = 0; riga < kRighe; ++riga) {
    pittore.fillRect(kBordo, kBordo + riga * kPasso + kLatoCella, kLarghezzaCelle, kSpessoreLinea,
                     kClSilver);
  }

  pittore.setFont(font);
  for (int riga = 0; riga < kRighe; ++riga) {
    for (int colonna = 0; colonna < kColonne; ++colonna) {
      const QRect cella = RettangoloCella(colonna, riga);
      const bool marcata = colonna == corrente.colonna && riga == corrente.riga;
      if (marcata) pittore.fillRect(cella, tavolozza.color(QPalette::Highlight));
      const std::string& testo = celle[static_cast<std::size_t>(riga)][static_cast<std::size_t>(colonna)];
      if (!testo.empty()) {
        pittore.setPen(marcata ? tavolozza.color(QPalette::HighlightedText)
                               : tavolozza.color(QPalette::Active, QPalette::Text));
        pittore.drawText(cella.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         DaCp1252(testo));
      }
      if (marcata && corrente.fuoco) DisegnaRettangoloFuoco(pittore, cella);
    }
  }

  DisegnaCornice(pittore, tutto, tavolozza);
  pittore.restore();
}

}  // namespace lampo::disegno_griglia
