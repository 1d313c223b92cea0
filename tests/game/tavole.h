// Boards written as pictures for the tests of the rules: a string a row, a
// character a cell, row 0 first; '.' is an empty cell, 'X' and 'O' symbols.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/gioco.h"
#include "game/griglia.h"
#include "game/partita.h"
#include "game/regole.h"
#include "tests/support/orologio_fisso.h"

namespace lampo::test {

// A picture of the whole board: exactly kRighe strings of exactly kColonne
// characters. A picture a row or a character short, or long, does not
// compile; nor does one when the board changes size.
class Disegno {
 public:
  using Riga = std::array<char, kColonne>;

  template <std::size_t... N>
    requires(sizeof...(N) == kRighe && ((N == kColonne + 1) && ...))
  constexpr Disegno(const char (&... righe)[N]) : righe_{Copia(righe)...} {}  // NOLINT: a picture is its rows

  constexpr const Riga& operator[](int riga) const { return righe_[static_cast<std::size_t>(riga)]; }
  constexpr Riga& operator[](int riga) { return righe_[static_cast<std::size_t>(riga)]; }

 private:
  static constexpr Riga Copia(const char (&riga)[kColonne + 1]) {
    Riga r{};
    for (int c = 0; c < kColonne; ++c) r[static_cast<std::size_t>(c)] = riga[c];
    return r;
  }

  std::array<Riga, kRighe> righe_;
};

inline const Disegno kVuota = {"...............", "...............", "...............",
                               "...............", "...............", "...............",
                               "...............", "...............", "...............",
                               "..............."};

inline std::string TestoDi(char c) { return c == '.' ? std::string() : std::string(1, c); }

inline void Disegna(Griglia& griglia, const Disegno& disegno) {
  for (int riga = 0; riga < kRighe; ++riga) {
    for (int colonna = 0; colonna < kColonne; ++colonna) {
      griglia.scriviCella(colonna, riga, TestoDi(disegno[riga][colonna]));
    }
  }
}

// The board as one picture again, for readable failure messages.
inline std::vector<std::string> Fotografa(const Griglia& griglia) {
  std::vector<std::string> righe;
  for (int riga = 0; riga < kRighe; ++riga) {
    std::string r;
    for (int colonna = 0; colonna < kColonne; ++colonna) {
      const std::string t = griglia.cella(colonna, riga);
      r += t.empty() ? '.' : t.size() == 1 ? t[0] : '?';
    }
    righe.push_back(r);
  }
  return righe;
}

inline std::vector<std::string> Righe(const Disegno& disegno) {
  std::vector<std::string> righe;
  for (int riga = 0; riga < kRighe; ++riga) righe.emplace_back(disegno[riga].begin(), disegno[riga].end());
  return righe;
}

// The codes of a picture, as a capture would store them.
inline TPartita PartitaDi(const Disegno& disegno) {
  TPartita p{};
  for (int riga = 0; riga < kRighe; ++riga) {
    for (int colonna = 0; colonna < kColonne; ++colonna) {
      const char c = disegno[riga][colonna];
      p.tabellone[riga][colonna] = c == 'X' ? kCodiceX : c == 'O' ? kCodiceO : kVuoto;
    }
  }
  return p;
}

// A picture of one column: exactly kRighe characters, row 0 first; one a
// character short or long does not compile.
class DisegnoColonna {
 public:
  constexpr DisegnoColonna(const char (&celle)[kRighe + 1]) {  // NOLINT: a picture is its cells
    for (int r = 0; r < kRighe; ++r) celle_[static_cast<std::size_t>(r)] = celle[r];
  }
  constexpr char operator[](int riga) const { return celle_[static_cast<std::size_t>(riga)]; }

 private:
  std::array<char, kRighe> celle_{};
};

// Fills a column from a picture of it.
inline void DisegnaColonna(Griglia& griglia, int colonna, const DisegnoColonna& disegno) {
  for (int riga = 0; riga < kRighe; ++riga) griglia.scriviCella(colonna, riga, TestoDi(disegno[riga]));
}

// A game on a board in memory with a fixed clock, clicked column by column
// as the rules see a click; what a click does to the windows is the flow's,
// tested in tests/comandi.
struct BancoRegole {
  Gioco gioco;
  GrigliaInMemoria tabellone;
  OrologioFisso orologio;
  int vittorie = 0;  // clicks the rules reported as a win

  EsitoMossa Clic(int colonna) {
    tabellone.impostaColonnaCorrente(colonna);
    const EsitoMossa esito = Mossa(gioco, tabellone, orologio);
    if (esito.vittoria) ++vittorie;
    return esito;
  }
};

}  // namespace lampo::test
