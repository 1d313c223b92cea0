// Boards written as pictures for the tests of the rules: ten strings of
// fifteen characters, row 0 first; '.' is an empty cell, 'X' and 'O' symbols.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "comandi/comandi_gioco.h"
#include "game/griglia.h"
#include "game/partita.h"
#include "game/regole.h"
#include "tests/support/doppi.h"

namespace lampo::test {

using Disegno = std::array<const char*, kRighe>;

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
  return std::vector<std::string>(disegno.begin(), disegno.end());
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

// Fills a column from a picture of it: ten characters, row 0 first.
inline void DisegnaColonna(Griglia& griglia, int colonna, const char* dieci) {
  for (int riga = 0; riga < kRighe; ++riga) griglia.scriviCella(colonna, riga, TestoDi(dieci[riga]));
}

// A game on the recording window with a fixed clock, clicked column by column.
struct BancoRegole {
  Gioco gioco;
  FinestraRegistrata finestra;
  OrologioFisso orologio;

  // The rules' tests watch what a click does to the window; the items of
  // the state hook are the flow's tests' business.
  BancoRegole() { finestra.comandi = {}; }

  void Clic(int colonna) {
    finestra.tabellone.impostaColonnaCorrente(colonna);
    grigliaClick(gioco, finestra, orologio);
  }
};

}  // namespace lampo::test
