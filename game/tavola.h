// The board as the computer player sees it: cell codes, where a symbol dropped
// into each column lands, and for every line of five that can still be won
// how many symbols of each side it holds. A move and its undo cost a few
// dozen operations, so the search can try millions of them.
#pragma once

#include <array>
#include <cstdint>

#include "game/partita.h"

namespace lampo {

inline constexpr int kCelle = kColonne * kRighe;
// Lines of five: along the rows, up the columns, and both diagonals.
inline constexpr int kLinee = (kColonne - 4) * kRighe + kColonne * (kRighe - 4) + 2 * (kColonne - 4) * (kRighe - 4);

class Tavola {
 public:
  // Sides: 0 plays code 1 ("O"), 1 plays code 2 ("X").
  static constexpr int LatoDi(std::int32_t codice) { return codice == kCodiceX ? 1 : 0; }
  static constexpr std::int32_t CodiceDi(int lato) { return lato == 1 ? kCodiceX : kCodiceO; }
  static constexpr int Cella(int colonna, int riga) { return riga * kColonne + colonna; }

  Tavola();
  // Codes other than 0, 1 and 2 (only a foreign file has them) fill a cell
  // that belongs to neither side.
  explicit Tavola(const std::int32_t (&tabellone)[kRighe][kColonne]);

  // The row a symbol dropped into the column lands in, as the placement
  // rule gives it (directly above the topmost occupied cell, whatever gap
  // lies lower down), or -1 when the column is full.
  int atterraggio(int colonna) const { return atterraggio_[colonna]; }
  std::int32_t codice(int colonna, int riga) const { return celle_[Cella(colonna, riga)]; }
  int pezzi() const { return pezzi_; }

  // Drops the side's symbol into a column that is not full. True when the
  // placement is a win: five in a line through the new symbol.
  bool gioca(int colonna, int lato);
  // Takes back the last gioca() into that column.
  void annulla(int colonna);

  // A cell that would complete five for the side: an empty cell with a line
  // of four of the side's symbols and nothing else through it.
  bool minaccia(int lato, int colonna, int riga) const {
    return celle_[Cella(colonna, riga)] == kVuoto && (righeMinacciate_[lato][colonna] >> riga & 1u) != 0;
  }
  // The rows of the column that are threats of the side, one bit each; a
  // bit of a cell filled since may stay set.
  std::uint16_t righeMinacciate(int lato, int colonna) const { return righeMinacciate_[lato][colonna]; }
  // The side wins at once by dropping into the column.
  bool vinceSubito(int lato, int colonna) const {
    const int r = atterraggio_[colonna];
    return r >= 0 && minaccia(lato, colonna, r);
  }
  // The side's drop into the column puts the other side's winning cell
  // within reach: the cell below a threat is poison.
  bool avvelena(int lato, int colonna) const {
    const int r = atterraggio_[colonna];
    return r >= 1 && minaccia(1 - lato, colonna, r - 1);
  }

  // The sum over the lines that can still be won of a weight for the
  // symbols in each, side 1's lines counting plus, side 0's minus.
  int valoreLinee() const { return valoreLinee_; }
  std::uint64_t chiave() const { return chiave_; }

 private:
  void aggiungiLinee(int cella, int lato, int verso);

  std::array<std::int32_t, kCelle> celle_{};
  std::array<int, kColonne> atterraggio_{};
  std::array<std::array<std::uint16_t, kColonne>, 2> righeMinacciate_{};
  // For each cell and side, how many lines of four make it a threat.
  std::array<std::array<std::uint8_t, kCelle>, 2> minacce_{};
  std::array<std::array<std::uint8_t, 2>, kLinee> conteggi_{};  // per line, per side
  std::array<std::uint8_t, kLinee> neutri_{};  // per line: cells of neither side
  int valoreLinee_ = 0;
  int pezzi_ = 0;
  std::uint64_t chiave_ = 0;
};

}  // namespace lampo
