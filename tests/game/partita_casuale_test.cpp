// Thousands of random clicks through the click handler, each checked against
// a model of the board kept apart from the rules: column heights for where a
// symbol lands, and a scan of the whole board for the win.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "game/regole.h"
#include "tests/game/tavole.h"

namespace lampo::test {
namespace {

struct Modello {
  std::array<std::array<char, kColonne>, kRighe> celle;
  std::array<int, kColonne> altezza;
  char ultimo;  // the symbol placed last, 0 before the choice

  void Svuota() {
    for (auto& riga : celle) riga.fill('.');
    altezza.fill(0);
    ultimo = 0;
  }

  // Every five cells in a line on the board, tried one by one: whether one
  // of them holds five times the symbol and passes through (r, c).
  bool CinqueAttraverso(char simbolo, int c, int r) const {
    for (int r0 = 0; r0 < kRighe; ++r0) {
      for (int c0 = 0; c0 < kColonne; ++c0) {
        for (const auto& [dr, dc] : {std::pair{0, 1}, {1, 0}, {1, 1}, {1, -1}}) {
          bool uguali = true, passa = false;
          for (int k = 0; k < 5 && uguali; ++k) {
            const int rk = r0 + k * dr, ck = c0 + k * dc;
            uguali = rk < kRighe && ck >= 0 && ck < kColonne && celle[rk][ck] == simbolo;
            passa = passa || (rk == r && ck == c);
          }
          if (uguali && passa) return true;
        }
      }
    }
    return false;
  }

  // Any five equal symbols anywhere on the board.
  bool CinqueOvunque() const {
    for (const char simbolo : {'X', 'O'}) {
      for (int r0 = 0; r0 < kRighe; ++r0) {
        for (int c0 = 0; c0 < kColonne; ++c0) {
          for (const auto& [dr, dc] : {std::pair{0, 1}, {1, 0}, {1, 1}, {1, -1}}) {
            int k = 0;
            while (k < 5 && r0 + k * dr < kRighe && c0 + k * dc >= 0 && c0 + k * dc < kColonne &&
                   celle[r0 + k * dr][c0 + k * dc] == simbolo) {
              ++k;
            }
            if (k == 5) return true;
          }
        }
      }
    }
    return false;
  }
};

std::string Testo(char simbolo) { return simbolo == 0 ? std::string() : std::string(1, simbolo); }

TEST(PartitaCasualeTest, ClicksLandAndWinAsTheModelSays) {
  std::mt19937 caso(5);
  BancoRegole banco;
  Modello modello;
  int vittorie = 0, colonnePiene = 0, rigaInAlto = 0, senzaSimbolo = 0, vittorieInAlto = 0;

  const auto NuovaPartita = [&] {
    Disegna(banco.tabellone, kVuota);
    for (auto& riga : banco.gioco.partita.tabellone) {
      for (auto& codice : riga) codice = kVuoto;
    }
    banco.gioco.segno.clear();
    banco.gioco.vittoria = false;
    modello.Svuota();
    // Names of 0 to 25 bytes, so some are cut in the record.
    banco.gioco.nome1 = std::string(caso() % 26, 'a');
    banco.gioco.nome2 = std::string(caso() % 26, 'b');
  };
  const auto SceltaDelSimbolo = [&] {
    const bool cerchio = caso() % 2 == 0;
    banco.gioco.segno = cerchio ? "X" : "O";
    banco.gioco.segnoGiocatore1 = cerchio ? "O" : "X";
    modello.ultimo = cerchio ? 'X' : 'O';
  };

  NuovaPartita();
  SceltaDelSimbolo();
  for (int clic = 0; clic < 40000; ++clic) {
    if (modello.ultimo == 0 && caso() % 3 == 0) SceltaDelSimbolo();
    // A third of the clicks go to the three left columns, which fill up.
    const int colonna = static_cast<int>(caso() % 3 == 0 ? caso() % 3 : caso() % kColonne);

    char simbolo = modello.ultimo == 0 ? 'O' : modello.ultimo;
    int riga = 0;
    if (modello.ultimo == 0) {
      ++senzaSimbolo;
    } else if (modello.altezza[colonna] == kRighe) {
      ++colonnePiene;
    } else {
      simbolo = modello.ultimo == 'X' ? 'O' : 'X';
      riga = kRighe - 1 - modello.altezza[colonna];
      ++modello.altezza[colonna];
      modello.celle[riga][colonna] = simbolo;
      modello.ultimo = simbolo;
      if (riga == 0) ++rigaInAlto;
    }
    const bool vince = modello.CinqueAttraverso(simbolo, colonna, riga);

    banco.Clic(colonna);

    for (int r = 0; r < kRighe; ++r) {
      for (int c = 0; c < kColonne; ++c) {
        ASSERT_EQ(banco.tabellone.cella(c, r), Testo(modello.celle[r][c] == '.' ? 0 : modello.celle[r][c]))
            << "click " << clic << " column " << colonna << " cell " << c << "," << r;
        const char m = modello.celle[r][c];
        ASSERT_EQ(banco.gioco.partita.tabellone[r][c], m == 'X' ? kCodiceX : m == 'O' ? kCodiceO : kVuoto)
            << "click " << clic << " record " << r << "," << c;
      }
    }
    ASSERT_EQ(banco.gioco.segno, Testo(modello.ultimo)) << "click " << clic;
    ASSERT_EQ(banco.gioco.vittoria, vince) << "click " << clic << " column " << colonna << " row " << riga;

    if (!vince) {
      // Every line is found by the click that completes it.
      ASSERT_FALSE(modello.CinqueOvunque()) << "click " << clic;
      continue;
    }
    ++vittorie;
    if (riga == 0) ++vittorieInAlto;
    const std::string& vincente = Testo(simbolo) == banco.gioco.segnoGiocatore1 ? banco.gioco.nome1 : banco.gioco.nome2;
    ASSERT_EQ(banco.gioco.vincitore, vincente.substr(0, 20)) << "click " << clic;
    ASSERT_EQ(banco.vittorie, vittorie);

    NuovaPartita();
    // Now and then a click or two before the symbol is chosen.
    if (caso() % 4 != 0) SceltaDelSimbolo();
  }

  // The run reached every kind of click.
  EXPECT_GT(vittorie, 100);
  EXPECT_GT(colonnePiene, 100);
  EXPECT_GT(rigaInAlto, 50);
  EXPECT_GT(senzaSimbolo, 10);
  RecordProperty("vittorie", vittorie);
  RecordProperty("vittorie_in_alto", vittorieInAlto);
  std::printf("wins %d (top row %d), full-column clicks %d, top-row placements %d, clicks before a choice %d\n",
              vittorie, vittorieInAlto, colonnePiene, rigaInAlto, senzaSimbolo);
}

}  // namespace
}  // namespace lampo::test
