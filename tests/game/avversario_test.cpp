// The computer player: its board against the rules' own placement and win
// test, a table of positions every level must read right, and whole games
// that the same seeds play the same way.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/avversario.h"
#include "game/regole.h"
#include "game/tavola.h"
#include "tests/game/tavole.h"

namespace lampo::test {
namespace {

void CodiciDi(const Griglia& griglia, std::int32_t (&tabellone)[kRighe][kColonne]) {
  for (int riga = 0; riga < kRighe; ++riga) {
    for (int colonna = 0; colonna < kColonne; ++colonna) {
      const std::string t = griglia.cella(colonna, riga);
      tabellone[riga][colonna] = t == "X" ? kCodiceX : t == "O" ? kCodiceO : kVuoto;
    }
  }
}

// What a click on the column would do by the rules, tried on a copy.
EsitoMossa ProvaClic(const Gioco& gioco, const GrigliaInMemoria& griglia, int colonna) {
  Gioco copia = gioco;
  GrigliaInMemoria tavola = griglia;
  OrologioFisso orologio;
  tavola.impostaColonnaCorrente(colonna);
  return Mossa(copia, tavola, orologio);
}

// Random games to a full board, with drops into the top row, long runs and
// games that go on past a win: at every step the engine's board, kept move by move,
// says what the rules say of every column, and equals one built afresh.
TEST(TavolaTest, AgreesWithThePlacementAndTheWinTestMoveByMove) {
  std::mt19937 caso(18);
  int vittorie = 0, rigaInAlto = 0;
  for (int partita = 0; partita < 40; ++partita) {
    Gioco gioco;
    gioco.segnoGiocatore1 = "X";
    gioco.segno = "O";
    GrigliaInMemoria griglia;
    Tavola tavola;
    std::vector<int> giocate;
    for (int mossa = 0; mossa < kCelle; ++mossa) {
      const int lato = Tavola::LatoDi(gioco.segno == "X" ? kCodiceO : kCodiceX);
      std::vector<int> libere;
      for (int c = 0; c < kColonne; ++c) {
        const EsitoMossa prova = ProvaClic(gioco, griglia, c);
        ASSERT_EQ(tavola.atterraggio(c) >= 0, prova.posizionamento.posato) << "column " << c;
        if (!prova.posizionamento.posato) continue;
        libere.push_back(c);
        ASSERT_EQ(tavola.atterraggio(c), prova.posizionamento.riga) << "column " << c;
        ASSERT_EQ(tavola.vinceSubito(lato, c), prova.vittoria) << "game " << partita << " column " << c;
        // The other side's winning cells, as the rules would report them if
        // it were its turn: a threat is exactly a cell that wins.
        Gioco altro = gioco;
        CambiaSegno(altro.segno);
        ASSERT_EQ(tavola.vinceSubito(1 - lato, c), ProvaClic(altro, griglia, c).vittoria)
            << "column " << c << "\n" << ::testing::PrintToString(Fotografa(griglia));
      }
      if (libere.empty()) break;
      const int c = libere[caso() % libere.size()];
      if (tavola.atterraggio(c) == 0) ++rigaInAlto;
      const bool vinta = tavola.gioca(c, lato);
      giocate.push_back(c);
      griglia.impostaColonnaCorrente(c);
      OrologioFisso orologio;
      ASSERT_EQ(vinta, Mossa(gioco, griglia, orologio).vittoria);
      vittorie += vinta;

      std::int32_t codici[kRighe][kColonne];
      CodiciDi(griglia, codici);
      const Tavola nuova(codici);
      ASSERT_EQ(nuova.chiave(), tavola.chiave());
      ASSERT_EQ(nuova.valoreLinee(), tavola.valoreLinee());
      ASSERT_EQ(nuova.pezzi(), tavola.pezzi());
      for (int colonna = 0; colonna < kColonne; ++colonna) {
        for (int riga = 0; riga < kRighe; ++riga) {
          ASSERT_EQ(nuova.codice(colonna, riga), tavola.codice(colonna, riga));
          for (int l = 0; l < 2; ++l) ASSERT_EQ(nuova.minaccia(l, colonna, riga), tavola.minaccia(l, colonna, riga));
        }
      }
    }
    // Taken back move by move, the board is the empty one again.
    const Tavola vuota;
    for (auto it = giocate.rbegin(); it != giocate.rend(); ++it) tavola.annulla(*it);
    ASSERT_EQ(tavola.chiave(), vuota.chiave());
    ASSERT_EQ(tavola.valoreLinee(), 0);
    for (int c = 0; c < kColonne; ++c) ASSERT_EQ(tavola.atterraggio(c), kRighe - 1);
  }
  EXPECT_GT(vittorie, 40);
  EXPECT_GT(rigaInAlto, 40);
}

// A restored record may hold a gap lower down a column and codes of neither
// side: the symbol lands above the topmost cell, and a line through a
// foreign code is no threat.
TEST(TavolaTest, GapsAndForeignCodesOfARestoredRecord) {
  TPartita p = PartitaDi({"...............", "...............", "...............",
                          "...............", "...............", "......X........",
                          "...............", "...............", "...............",
                          "XXX............"});
  p.tabellone[9][3] = 7;
  const Tavola tavola(p.tabellone);
  EXPECT_EQ(tavola.atterraggio(6), 4);
  EXPECT_EQ(tavola.atterraggio(3), 8);
  EXPECT_EQ(tavola.codice(3, 9), 7);
  EXPECT_FALSE(tavola.minaccia(1, 4, 9));
  const Tavola vuota(TPartita{}.tabellone);
  EXPECT_EQ(vuota.pezzi(), 0);
}

struct Posizione {
  const char* nome;
  Disegno disegno;
  const char* simbolo;      // to move
  std::set<int> giuste;     // the columns that read the position right
  bool ancheFacile;         // "Facile" must read it too
};

// Fills rows 1 to 9 of columns 0 to 4 with no line of five anywhere.
Disegno ColonnePiene(Disegno d) {
  for (int r = 1; r < kRighe; ++r) {
    for (int c = 0; c < 5; ++c) d[r][static_cast<std::size_t>(c)] = "XXOO"[(c + 2 * r) % 4];
  }
  return d;
}

const Posizione kPosizioni[] = {
    {"WinNowInARow",
     {"...............", "...............", "...............", "...............", "...............",
      "...............", "...............", "...............", ".....OOO.......", "....XXXX......."},
     "X", {8, 3}, true},
    {"WinNowUpAColumn",
     {"...............", "...............", "...............", "...............", "...............",
      "...............", "..........O....", "..........O..X.", "..........O..X.", ".......XX.O..X."},
     "O", {10}, true},
    {"WinNowOnAnAntiDiagonal",
     {"...............", "...............", "...............", "...............", "...............",
      "...............", "...XO..........", "..XOX..........", ".XOOO..........", "XOXXO.........."},
     "X", {4}, true},
    // X's four in the bottom row is in reach, but O's own five comes first.
    {"WinNowRatherThanBlock",
     {"...............", "...............", "...............", "...............", "...............",
      "...............", "...............", "...............", "........OOOO...", "XXXX...XXOXO..."},
     "O", {7}, true},
    {"BlockNow",
     {"...............", "...............", "...............", "...............", "...............",
      "...............", "...............", "...............", "..O.O..........", "..XOXXXX.O....."},
     "O", {8}, true},
    {"BlockNowOnADiagonal",
     {"...............", "...............", "...............", "...............", "....X..........",
      "....OX.........", "....XOX........", "....OXOX.......", "...XOOXO.......", "..............."},
     "O", {8}, true},
    // X's four in row 8 waits above column 4's bottom cell: dropping there
    // hands X the win.
    {"CellUnderTheOpponentsWinningCellLeftAlone",
     {"...............", "...............", "...............", "...............", "...............",
      "...............", "...............", "...............", ".....XXXXO.....", "O....OXOXO....."},
     "O", {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, true},
    // The same cell would also give O four in the bottom row.
    {"CellUnderTheOpponentsWinningCellLeftAloneThoughTempting",
     {"...............", "...............", "...............", "...............", "...............",
      "...............", "...............", "...............", ".....XXXXO.....", ".OOO.XOXOX....."},
     "O", {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, true},
    {"DoubleThreatMadeInTheBottomRow",
     {"...............", "...............", "...............", "...............", "...............",
      "...............", "...............", "...............", ".....OOO.......", ".....XXX......."},
     "X", {4, 8}, false},
    {"DoubleThreatStoppedInTheBottomRow",
     {"...............", "...............", "...............", "...............", "...............",
      "...............", "...............", "...............", "...............", "O....XXX.....O."},
     "O", {4, 8}, false},
    // X's four in row 8 wants (8, 8); a fourth X in the bottom row makes a
    // second winning cell right under it or beside it.
    {"DoubleThreatMadeOneAboveTheOther",
     {"...............", "...............", "...............", "...............", "...............",
      "...............", "...............", "...O...........", "O..OXXXX.......", "OO.XOXXX....O.O"},
     "X", {8, 9}, false},
    // O cannot drop under (8, 8): only column 9 keeps X to one threat at a time.
    {"DoubleThreatStoppedOneAboveTheOther",
     {"...............", "...............", "...............", "...............", "...............",
      "...............", "...............", "...O...........", "...OXXXX.......", "OO.XOXXX....O.O"},
     "O", {9}, false},
};

// A drop into the top row that completes five wins like any other, before
// O's four in the bottom row is blocked.
Posizione RigaInAlto() {
  Disegno d = {"XXXX...........", "...............", "...............", "...............", "...............",
               "...............", "...............", "...............", "...............", ".........XOOOO."};
  return {"WinNowInTheTopRowRatherThanBlock", ColonnePiene(d), "X", {4}, true};
}

const char* NomeLivello(Livello l) {
  return l == Livello::Facile ? "Facile" : l == Livello::Medio ? "Medio" : "Difficile";
}

struct Caso {
  Posizione posizione;
  Livello livello;
  friend std::ostream& operator<<(std::ostream& o, const Caso& c) {
    return o << c.posizione.nome << " at " << NomeLivello(c.livello);
  }
};

std::vector<Caso> Casi() {
  std::vector<Caso> casi;
  std::vector<Posizione> posizioni(std::begin(kPosizioni), std::end(kPosizioni));
  posizioni.push_back(RigaInAlto());
  for (const Posizione& p : posizioni) {
    for (Livello l : {Livello::Facile, Livello::Medio, Livello::Difficile}) {
      if (l == Livello::Facile && !p.ancheFacile) continue;
      casi.push_back({p, l});
    }
  }
  return casi;
}

// The budget of the tests: positions, not time, so every machine agrees.
Limite LimiteDiProva() { return {std::chrono::milliseconds(0), 150'000}; }

class PosizioneTest : public ::testing::TestWithParam<Caso> {};

TEST_P(PosizioneTest, EveryLevelReadsIt) {
  const Caso& caso = GetParam();
  GrigliaInMemoria griglia;
  Disegna(griglia, caso.posizione.disegno);
  // "Facile" leaves most to chance: more seeds give chance its say.
  const std::uint64_t semi = caso.livello == Livello::Facile ? 16 : caso.livello == Livello::Medio ? 6 : 3;
  for (std::uint64_t seme = 1; seme <= semi; ++seme) {
    const SceltaComputer r = ScegliColonna(griglia, caso.posizione.simbolo, caso.livello, LimiteDiProva(), seme);
    EXPECT_TRUE(caso.posizione.giuste.count(r.colonna) == 1)
        << NomeLivello(caso.livello) << " with seed " << seme << " chose column " << r.colonna;
  }
}

INSTANTIATE_TEST_SUITE_P(Avversario, PosizioneTest, ::testing::ValuesIn(Casi()),
                         [](const ::testing::TestParamInfo<Caso>& riga) {
                           return std::string(riga.param.posizione.nome) + "_" + NomeLivello(riga.param.livello);
                         });

TEST(AvversarioTest, AFullBoardHasNoColumnAndTheLastFreeColumnIsTaken) {
  GrigliaInMemoria griglia;
  for (int c = 0; c < kColonne; ++c) {
    for (int r = 0; r < kRighe; ++r) griglia.scriviCella(c, r, "XXOO"[(c + 2 * r) % 4] == 'X' ? "X" : "O");
  }
  for (Livello l : {Livello::Facile, Livello::Medio, Livello::Difficile}) {
    EXPECT_EQ(ScegliColonna(griglia, "O", l, LimiteDiProva(), 1).colonna, -1);
  }
  griglia.scriviCella(11, 0, "");
  for (Livello l : {Livello::Facile, Livello::Medio, Livello::Difficile}) {
    EXPECT_EQ(ScegliColonna(griglia, "O", l, LimiteDiProva(), 1).colonna, 11);
  }
}

TEST(AvversarioTest, TheBudgetOfPositionsEndsTheSearch) {
  GrigliaInMemoria griglia;
  Disegna(griglia, {"...............", "...............", "...............", "...............",
                    "...............", "...............", "...............", "......O........",
                    "......X.O......", ".....XOXX......"});
  const SceltaComputer r = ScegliColonna(griglia, "O", Livello::Difficile, {std::chrono::milliseconds(0), 5000}, 1);
  EXPECT_LE(r.posizioni, 5000u + 1024u);
  EXPECT_GE(r.colonna, 0);
  const SceltaComputer tempo = ScegliColonna(griglia, "O", Livello::Difficile, {std::chrono::milliseconds(30), 0}, 1);
  EXPECT_GE(tempo.colonna, 0);
  // How deep 30 ms reach depends on the machine and its load (a sanitizer
  // build on two busy cores reaches little): only that it searched at all.
  EXPECT_GE(tempo.profondita, 1);
}

// Seeds vary the play where moves are worth the same, so that games differ.
TEST(AvversarioTest, TheSeedChoosesAmongEqualMovesAndOnlyIt) {
  GrigliaInMemoria griglia;
  for (Livello l : {Livello::Facile, Livello::Medio, Livello::Difficile}) {
    std::set<int> colonne;
    for (std::uint64_t seme = 0; seme < 12; ++seme) {
      const int c = ScegliColonna(griglia, "X", l, LimiteDiProva(), seme).colonna;
      EXPECT_EQ(ScegliColonna(griglia, "X", l, LimiteDiProva(), seme).colonna, c);
      colonne.insert(c);
    }
    EXPECT_GE(colonne.size(), 2u) << NomeLivello(l);
  }
}

struct PartitaIntera {
  std::vector<int> colonne;
  int vincitore = -1;  // 0 the first to move, 1 the second
};

PartitaIntera Gioca(Livello primo, Livello secondo, std::uint64_t seme) {
  Gioco gioco;
  GrigliaInMemoria griglia;
  OrologioFisso orologio;
  gioco.segnoGiocatore1 = "O";
  gioco.segno = "X";
  PartitaIntera esito;
  for (int mossa = 0; mossa < kCelle; ++mossa) {
    std::string simbolo = gioco.segno;
    CambiaSegno(simbolo);
    const SceltaComputer r = ScegliColonna(griglia, simbolo, mossa % 2 == 0 ? primo : secondo,
                                     {std::chrono::milliseconds(0), 20'000}, seme + static_cast<std::uint64_t>(mossa));
    if (r.colonna < 0) break;
    griglia.impostaColonnaCorrente(r.colonna);
    const EsitoMossa m = Mossa(gioco, griglia, orologio);
    EXPECT_TRUE(m.posizionamento.posato) << "move " << mossa;
    esito.colonne.push_back(r.colonna);
    if (m.vittoria) {
      esito.vincitore = mossa % 2;
      break;
    }
  }
  return esito;
}

TEST(AvversarioTest, AWholeGameBetweenTwoLevelsIsTheSameForTheSameSeeds) {
  const PartitaIntera a = Gioca(Livello::Medio, Livello::Difficile, 7);
  const PartitaIntera b = Gioca(Livello::Medio, Livello::Difficile, 7);
  EXPECT_EQ(a.colonne, b.colonne);
  EXPECT_NE(a.vincitore, -1);
  const PartitaIntera c = Gioca(Livello::Facile, Livello::Medio, 7);
  EXPECT_EQ(c.colonne, Gioca(Livello::Facile, Livello::Medio, 7).colonne);
  EXPECT_NE(c.vincitore, -1);
}

}  // namespace
}  // namespace lampo::test
