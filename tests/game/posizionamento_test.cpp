// Where a click drops its symbol, and what it hands to the win test.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "game/regole.h"
#include "tests/game/tavole.h"

namespace lampo::test {
namespace {

// A column given as a picture, row 0 first, and where the next symbol goes.
struct Caduta {
  // Doubles as the suffix of the generated test name, so it must hold only letters, digits and
  // underscores and be unique in its table.
  const char* nome;
  // GoogleTest prints a failing parameter through this operator; without it the message would show
  // the raw bytes of the struct.
  friend std::ostream& operator<<(std::ostream& o, const Caduta& x) { return o << x.nome; }
  DisegnoColonna colonna;
  std::string segnoPrima;
  int rigaPosata;  // -1: nothing placed
  std::string segnoDopo;
  // The row handed to the win test. It equals rigaPosata when a symbol lands, and is 0 when
  // nothing is placed, so it cannot be used to tell the two apart.
  int rigaDelTest;
  // The code of the symbol to look for: the new one after a placement, the last one when the
  // column is full, and kCodiceO when no symbol has been chosen yet.
  std::int32_t codice;
};

// In "occupata_da_5_a_9" the topmost symbol sits in row 5 and the last one was X, so an O lands in
// row 4 and the win test gets row 4 with kCodiceO. In "piena_ultimo_X" nothing lands, the turn
// stays with X, and the test gets row 0 with kCodiceX.
const Caduta kCadute[] = {
    {"vuota", "..........", "O", 9, "X", 9, kCodiceX},
    {"vuota_dopo_X", "..........", "X", 9, "O", 9, kCodiceO},
    {"solo_il_fondo", ".........X", "X", 8, "O", 8, kCodiceO},
    {"occupata_da_5_a_9", ".....XOXOX", "X", 4, "O", 4, kCodiceO},
    {"occupata_da_2_a_9", "..XOXOXOXO", "O", 1, "X", 1, kCodiceX},
    // The top row: the test runs there too, at row 0.
    {"occupata_da_1_a_9", ".XOXOXOXOX", "X", 0, "O", 0, kCodiceO},
    {"occupata_da_1_a_9_dopo_O", ".OOXOXOXOX", "O", 0, "X", 0, kCodiceX},
    {"piena_ultimo_O", "OXOXOXOXOX", "O", -1, "O", 0, kCodiceO},
    {"piena_ultimo_X", "XXOXOXOXOX", "X", -1, "X", 0, kCodiceX},
    {"nessun_segno_colonna_vuota", "..........", "", -1, "", 0, kCodiceO},
    {"nessun_segno_colonna_mezza", "......XOXO", "", -1, "", 0, kCodiceO},
    {"nessun_segno_colonna_piena", "XOXOXOXOXO", "", -1, "", 0, kCodiceO},
    // Gaps come only from a restored record; the symbol rests on the
    // topmost occupied cell, never in the gap.
    {"buco_sotto_riga_5", ".....X...O", "O", 4, "X", 4, kCodiceX},
    {"buco_sotto_riga_2", "..X......O", "X", 1, "O", 1, kCodiceO},
    {"buco_sotto_riga_1", ".X.......O", "X", 0, "O", 0, kCodiceO},
    {"sospeso_senza_fondo", "...O......", "X", 2, "O", 2, kCodiceO},
};

// Pairs each picture with a column number, so the same fall is tried in several places on the
// board.
class CadutaTest : public testing::TestWithParam<std::tuple<Caduta, int>> {};

// Calls PosizionaSimbolo directly, without the capture and the win test that a whole click goes
// through, and compares the entire board so that a write to a wrong cell shows up as well.
TEST_P(CadutaTest, PlacementLandsAboveTheTopmostSymbol) {
  const auto& [caso, colonna] = GetParam();
  GrigliaInMemoria griglia;
  // The other columns hold a pattern that must not change.
  Disegna(griglia, {"...............", "...............", "...............", "...............",
                    "...............", "O.............X", "X.............O", "O.............X",
                    "XOOXXO.O.OOXX.O", "OXXOOXOXOXXOOXX"});
  // Must follow Disegna, which writes every cell and would wipe this column. The snapshot below is
  // taken after both and before the placement, so it holds the exact starting board.
  DisegnaColonna(griglia, colonna, caso.colonna);
  std::vector<std::string> atteso = Fotografa(griglia);
  // With rigaPosata at -1 the expected board stays equal to the starting one, and -1 is never used
  // as an index.
  if (caso.rigaPosata >= 0) atteso[caso.rigaPosata][colonna] = caso.segnoDopo[0];

  Gioco gioco;
  gioco.segno = caso.segnoPrima;
  const Posizionamento esito = PosizionaSimbolo(gioco, griglia, colonna);

  EXPECT_EQ(Fotografa(griglia), atteso);
  EXPECT_EQ(gioco.segno, caso.segnoDopo);
  // The column comes back unchanged even when nothing was placed, because the win test still runs
  // on it.
  EXPECT_EQ(esito.colonna, colonna);
  EXPECT_EQ(esito.riga, caso.rigaDelTest);
  EXPECT_EQ(esito.codice, caso.codice);
}

// Columns 0, 7 and 14 are the two edges and the middle. Sixteen pictures in three columns make 48
// tests.
INSTANTIATE_TEST_SUITE_P(Colonne, CadutaTest, testing::Combine(testing::ValuesIn(kCadute), testing::Values(0, 7, 14)),
                         [](const auto& riga) {
                           // The column is part of the name because each picture appears three
                           // times and GoogleTest wants unique names, as in "vuota_colonna0" and
                           // "vuota_colonna7".
                           return std::string(std::get<0>(riga.param).nome) + "_colonna" +
                                  std::to_string(std::get<1>(riga.param));
                         });

class ColonnaCorrenteTest : public testing::TestWithParam<int> {};

// Goes through Clic, which sets the current column before calling Mossa, so it checks that the
// move takes its column from the board.
TEST_P(ColonnaCorrenteTest, TheClickPlacesInTheCurrentColumnAndCapturesIt) {
  BancoRegole banco;
  banco.gioco.segno = "X";
  banco.Clic(GetParam());
  std::vector<std::string> atteso = Righe(kVuota);
  // The last symbol is X, so the click drops an O, and on an empty board that lands in the bottom
  // row, 9.
  atteso[9][GetParam()] = 'O';
  EXPECT_EQ(Fotografa(banco.tabellone), atteso);
  // Compares the whole record. The value-initialised p stands for empty names, an empty last
  // symbol and empty cells, so any further field the click filled in would fail here.
  EXPECT_EQ(banco.gioco.partita, [&] {
    TPartita p{};
    p.ora = banco.orologio.ora;
    p.data = banco.orologio.giorno;
    p.tabellone[9][GetParam()] = kCodiceO;
    return p;
  }());
}

// Range leaves out its upper end, so this runs columns 0 to 14.
INSTANTIATE_TEST_SUITE_P(Tutte, ColonnaCorrenteTest, testing::Range(0, kColonne));

// Each click, whatever it places, refreshes the record from the names, the
// board and the clock.
struct Cattura {
  const char* nome;
  friend std::ostream& operator<<(std::ostream& o, const Cattura& x) { return o << x.nome; }
  DisegnoColonna colonna;
  std::string segno;
};

class CatturaTest : public testing::TestWithParam<Cattura> {};

// Holds for clicks that place nothing too: the names, the clock and the board are captured whether
// or not the symbol falls.
TEST_P(CatturaTest, EveryClickCapturesTheBoardAndTheClock) {
  BancoRegole banco;
  banco.gioco.nome1 = "Anna";
  banco.gioco.nome2 = "Bruno";
  banco.gioco.segno = GetParam().segno;
  DisegnaColonna(banco.tabellone, 5, GetParam().colonna);
  // Set before the click, which is when the clock is read. Both values have an exact binary form,
  // so the plain equality checks below are enough.
  banco.orologio.giorno = 45000;
  banco.orologio.ora = 0.75;
  banco.Clic(5);

  EXPECT_EQ(banco.gioco.partita.ora, 0.75);
  EXPECT_EQ(banco.gioco.partita.data, 45000);
  EXPECT_EQ(banco.gioco.partita.giocatore1.testo(), "Anna");
  EXPECT_EQ(banco.gioco.partita.giocatore2.testo(), "Bruno");
  for (int riga = 0; riga < kRighe; ++riga) {
    const std::string t = banco.tabellone.cella(5, riga);
    // The expected code is worked out from the board as it stands after the click, so one check
    // serves the cases where a symbol lands and those where none does.
    const std::int32_t codice = t == "X" ? kCodiceX : t == "O" ? kCodiceO : kVuoto;
    EXPECT_EQ(banco.gioco.partita.tabellone[riga][5], codice) << "row " << riga;
  }
}

INSTANTIATE_TEST_SUITE_P(Clic, CatturaTest,
                         testing::Values(Cattura{"posa_sul_fondo", "..........", "X"},
                                         Cattura{"posa_nella_riga_in_alto", ".XOXOXOXOX", "O"},
                                         Cattura{"colonna_piena", "OXOXOXOXOX", "O"},
                                         Cattura{"nessun_segno", "..........", ""}),
                         [](const auto& riga) { return std::string(riga.param.nome); });

// Where the test runs shows in what it finds: a line of five in row 0 that
// runs through the clicked column.
struct TestInAlto {
  const char* nome;
  friend std::ostream& operator<<(std::ostream& o, const TestInAlto& x) { return o << x.nome; }
  Disegno disegno;
  std::string segno;
  int colonna;
  bool vittoria;
};

class TestInAltoTest : public testing::TestWithParam<TestInAlto> {};

// In every case the clicked column is full or no symbol has been chosen, so the board and the turn
// must stay as they were. Only vittoria tells which symbol was sought in row 0.
TEST_P(TestInAltoTest, ClicksThatPlaceNothingTestRowZeroOfTheColumn) {
  BancoRegole banco;
  Disegna(banco.tabellone, GetParam().disegno);
  banco.gioco.segno = GetParam().segno;
  const auto prima = Fotografa(banco.tabellone);
  banco.Clic(GetParam().colonna);
  EXPECT_EQ(banco.gioco.vittoria, GetParam().vittoria);
  EXPECT_EQ(banco.gioco.segno, GetParam().segno);
  EXPECT_EQ(Fotografa(banco.tabellone), prima);
}

// The five X in row 0, columns 2 to 6, are the only line of five. The rows below alternate so that
// no column or diagonal adds another, and a win can come only from row 0.
const Disegno kXInAlto = {"..XXXXX........", "..OOXOO........", "..XXOXX........", "..OOXOO........",
                          "..XXOXX........", "..OOXOO........", "..XXOXX........", "..OOXOO........",
                          "..XXOXX........", "..OOXOO........"};
// The same board with the two symbols swapped, so a search for the wrong symbol finds nothing here
// either.
const Disegno kOInAlto = {"..OOOOO........", "..XXOXX........", "..OOXOO........", "..XXOXX........",
                          "..OOXOO........", "..XXOXX........", "..OOXOO........", "..XXOXX........",
                          "..OOXOO........", "..XXOXX........"};

// With no symbol chosen the search is for O: column 6 of the O board wins, while column 7 fails
// because the line ends at column 6 and does not pass through the clicked cell.
INSTANTIATE_TEST_SUITE_P(
    Casi, TestInAltoTest,
    testing::Values(TestInAlto{"piena_ultimo_X_trova_le_X", kXInAlto, "X", 4, true},
                    TestInAlto{"piena_ultimo_O_non_trova_le_X", kXInAlto, "O", 4, false},
                    TestInAlto{"piena_ultimo_O_trova_le_O", kOInAlto, "O", 2, true},
                    TestInAlto{"nessun_segno_prova_le_O", kOInAlto, "", 6, true},
                    TestInAlto{"nessun_segno_non_prova_le_X", kXInAlto, "", 3, false},
                    TestInAlto{"nessun_segno_colonna_vuota_fuori_dalla_riga", kOInAlto, "", 7, false}),
    [](const auto& riga) { return std::string(riga.param.nome); });

// Column 7 is filled from row 1 down, so the O falls into row 0 and joins the four in columns 3 to
// 6.
TEST(PosizionamentoTest, ASymbolDroppedIntoTheTopRowThatCompletesFiveWinsAtOnce) {
  BancoRegole banco;
  Disegna(banco.tabellone, {"...OOOO........", "...XXXXO.......", "...OOOOX.......", "...XXXXO.......",
                                     "...OOOOX.......", "...XXXXO.......", "...OOOOX.......", "...XXXXO.......",
                                     "...OOOOX.......", "...XXXXO......."});
  // The last symbol must be X for the next one to be O. Since segnoGiocatore1 is also O, the
  // winner is the first player's name.
  banco.gioco.segno = "X";
  banco.gioco.segnoGiocatore1 = "O";
  banco.gioco.nome1 = "Anna";
  banco.Clic(7);
  EXPECT_EQ(banco.tabellone.cella(7, 0), "O");
  EXPECT_TRUE(banco.gioco.vittoria);
  EXPECT_EQ(banco.gioco.partita.tabellone[0][7], kCodiceO);
  EXPECT_EQ(banco.gioco.vincitore, "Anna");
  EXPECT_EQ(banco.vittorie, 1);
}

TEST(PosizionamentoTest, TurnsAlternateFromTheSymbolChoice) {
  BancoRegole banco;
  banco.gioco.segno = "X";  // player 1 ticked the circle
  // The symbols fall as O, X, O, X, O: the three clicks on column 0 stack O in rows 9, 8 and 7,
  // and the two X lie side by side in row 9.
  for (const int colonna : {0, 1, 0, 2, 0}) banco.Clic(colonna);
  std::vector<std::string> atteso = Righe(kVuota);
  atteso[9] = "OXX............";
  atteso[8] = "O..............";
  atteso[7] = "O..............";
  EXPECT_EQ(Fotografa(banco.tabellone), atteso);
  EXPECT_EQ(banco.gioco.segno, "O");
}

class TavolaPienaTest : public testing::TestWithParam<std::string> {};

TEST_P(TavolaPienaTest, AFullBoardTakesNoMoreSymbols) {
  BancoRegole banco;
  // Runs of at most two in every direction: no line of five anywhere.
  for (int riga = 0; riga < kRighe; ++riga) {
    for (int colonna = 0; colonna < kColonne; ++colonna) {
      // A step right adds 1 to the sum, a step down 2, and the diagonals 3 or 1, all modulo 4.
      // Rows and diagonals therefore change symbol after two cells at most, and columns at each
      // cell.
      banco.tabellone.scriviCella(colonna, riga, (colonna + 2 * riga) % 4 < 2 ? "X" : "O");
    }
  }
  banco.gioco.segno = GetParam();
  const auto pieno = Fotografa(banco.tabellone);
  // The second round shows that the refused clicks of the first left nothing behind that changes
  // later ones.
  for (int giro = 0; giro < 2; ++giro) {
    for (int colonna = 0; colonna < kColonne; ++colonna) banco.Clic(colonna);
  }
  EXPECT_EQ(Fotografa(banco.tabellone), pieno);
  EXPECT_EQ(banco.gioco.segno, GetParam());
  EXPECT_FALSE(banco.gioco.vittoria);
  EXPECT_EQ(banco.vittorie, 0);
}

// A generated test name cannot be empty, so the empty symbol is given a word.
INSTANTIATE_TEST_SUITE_P(Segni, TavolaPienaTest, testing::Values("X", "O", ""),
                         [](const auto& riga) { return riga.param.empty() ? std::string("vuoto") : riga.param; });

}  // namespace
}  // namespace lampo::test
