// The board's picture: cells, lines, symbols, the current cell and the sunken
// frame, in board pixels. The board widget paints itself with it and the
// thumbnailer draws saved games with it, so it needs Qt Gui and nothing more.
#pragma once

#include <QFont>
#include <QPalette>
#include <QRect>
#include <array>
#include <string>

#include "game/partita.h"

class QPainter;

namespace lampo::disegno_griglia {

// Cell (c, r) starts at (kBordo + c * kPasso, kBordo + r * kPasso) and is
// followed by its lines.
inline constexpr int kBordo = 2;
inline constexpr int kLatoCella = 25;
inline constexpr int kSpessoreLinea = 4;
inline constexpr int kPasso = kLatoCella + kSpessoreLinea;
// The whole board, frame included, as the main window lays it out: the
// frame, the cells with their lines, and past the last line a strip of the
// cells' background that the designed bounds leave, 2 pixels at the right
// and 3 at the bottom.
inline constexpr int kAvanzoDestro = 2;
inline constexpr int kAvanzoSotto = 3;
inline constexpr int kLarghezza = 2 * kBordo + kColonne * kPasso + kAvanzoDestro;
inline constexpr int kAltezza = 2 * kBordo + kRighe * kPasso + kAvanzoSotto;

// The cell texts, [riga][colonna], in Windows-1252.
using TestiCelle = std::array<std::array<std::string, kColonne>, kRighe>;

// The cell that carries the selection marking; none while colonna is -1.
struct CellaCorrente {
  int colonna = -1;
  int riga = -1;
  bool fuoco = false;  // the dotted focus frame and the focus rings on it too
};

QRect RettangoloCella(int colonna, int riga);

// A ring of one-pixel dots, black and white in turn, on the edge of r: one
// of the two stands out whatever lies beneath. The current cell carries two
// inside its dotted frame while the board has the focus; the check boxes
// one around their text.
void DisegnaAnelloFuoco(QPainter& pittore, const QRect& r);

// "Comic Sans MS", 16 pixels, or the nearest one installed.
QFont Font();

// Paints the board into area (its top left is the board's). The cells and
// their symbols keep the normal colours of the palette whether the board is
// enabled or not, as a grid of the original does; only the frame and the
// selection follow the palette's current group.
void Disegna(QPainter& pittore, const QRect& area, const QPalette& tavolozza, const QFont& font,
             const TestiCelle& celle, CellaCorrente corrente = {});

// The same board with each X and O drawn as a bold shape that fills most of
// its cell, for a board shrunk to a few pixels a cell, where glyphs of the
// font would be specks: a cross, and a ring with its middle left open. It
// needs no font, so nothing sets one up. Any other text leaves its cell empty.
void DisegnaForme(QPainter& pittore, const QRect& area, const QPalette& tavolozza, const TestiCelle& celle);

}  // namespace lampo::disegno_griglia
