// The five-in-a-row test and what a win does to the game and the window.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/regole.h"
#include "tests/game/tavole.h"

namespace lampo::test {
namespace {

// Takes the column before the row, the same order as ControllaVittoria. The board arrays and the
// Posizione cases name the row first, so a call with the two swapped would still compile.
bool Vince(const TPartita& partita, std::int32_t codice, int colonna, int riga) {
  return ControllaVittoria(partita, codice, colonna, riga);
}

// --- every window of every direction -------------------------------------

struct Direzione {
  const char* nome;
  // GoogleTest prints parameters through this operator in failure messages; without it a plain
  // struct comes out as a dump of its bytes.
  friend std::ostream& operator<<(std::ostream& o, const Direzione& x) { return o << x.nome; }
  // Step from one cell of the line to the next, rows first. The opposite step would visit the same
  // five cells from the other end, so four directions cover all lines.
  int dr, dc;
};
// Lines start at their topmost cell, or at the leftmost one in a row. Only the antidiagonal moves
// left: from (0,4) it runs to (4,0).
const Direzione kDirezioni[] = {{"riga", 0, 1}, {"colonna", 1, 0}, {"diagonale", 1, 1}, {"antidiagonale", 1, -1}};

// Needed because cell indices are plain integers: column -1 or 15 would still give an address
// inside the record, just not the intended cell.
bool SullaTavola(int c, int r) { return c >= 0 && c < kColonne && r >= 0 && r < kRighe; }

// The integer is the position of the tested cell within the line, 0 to 4. Combined with the four
// directions this gives 20 instances.
class FinestraDiCinqueTest : public testing::TestWithParam<std::tuple<Direzione, int>> {};

// For every place a line of five fits, tested at its cell i: found; found
// by neither the other code nor with any one of the other four cells missing.
TEST_P(FinestraDiCinqueTest, FiveEqualCodesThroughTheTestedCellWin) {
  const auto& [d, i] = GetParam();
  // Counts the lines that fit. The 10 by 15 board holds 110 in rows, 90 in columns and 66 in each
  // diagonal direction.
  int linee = 0;
  for (int r0 = 0; r0 < kRighe; ++r0) {
    for (int c0 = 0; c0 < kColonne; ++c0) {
      // The start is on the board and the line is straight, so checking its fifth cell is enough.
      // A row starting at column 11 would end at column 15 and is skipped.
      if (!SullaTavola(c0 + 4 * d.dc, r0 + 4 * d.dr)) continue;
      ++linee;
      // Alternating by the parity of the start cell runs both codes through every direction
      // without doubling the number of boards.
      const std::int32_t codice = (r0 + c0) % 2 == 0 ? kCodiceX : kCodiceO;
      const std::int32_t altro = codice == kCodiceX ? kCodiceO : kCodiceX;
      TPartita p{};
      // The other code all around, so that only the line itself can match.
      for (auto& riga : p.tabellone) {
        for (auto& cella : riga) cella = altro;
      }
      // This must follow the fill above, which would otherwise overwrite the line.
      for (int k = 0; k < 5; ++k) p.tabellone[r0 + k * d.dr][c0 + k * d.dc] = codice;
      const int r = r0 + i * d.dr;
      const int c = c0 + i * d.dc;
      // An assertion that stops the test: if the full line is not found, the negative checks below
      // would pass without proving anything.
      ASSERT_TRUE(Vince(p, codice, c, r)) << "line from " << r0 << "," << c0;
      for (int j = 0; j < 5; ++j) {
        if (j == i) continue;
        // A fresh copy for each missing cell, so that exactly one cell is absent each time. The
        // tested cell itself is skipped and keeps its code, which leaves four matching cells at
        // most.
        TPartita buco = p;
        buco.tabellone[r0 + j * d.dr][c0 + j * d.dc] = kVuoto;
        EXPECT_FALSE(Vince(buco, codice, c, r)) << "line from " << r0 << "," << c0 << " without cell " << j;
      }
    }
  }
  // Keeps the test from passing with nothing checked, should the bounds test ever reject every
  // start.
  EXPECT_GT(linee, 0);
}

INSTANTIATE_TEST_SUITE_P(Direzioni, FinestraDiCinqueTest,
                         testing::Combine(testing::ValuesIn(kDirezioni), testing::Range(0, 5)),
                         [](const auto& riga) {
                           // Yields names such as riga_i0 or antidiagonale_i4. GoogleTest accepts
                           // only letters, digits and underscores here, and the names must be
                           // unique within the suite.
                           return std::string(std::get<0>(riga.param).nome) + "_i" +
                                  std::to_string(std::get<1>(riga.param));
                         });

// --- no wrapping -------------------------------------------------------------

// Five cells that follow each other in the record's memory with the stride
// of a row, a column or a diagonal, without being a line on the board.
TEST(ControllaVittoriaTest, CellsThatOnlyFollowEachOtherInMemoryAreNoLine) {
  // Counts the runs that are not real lines, so that the test cannot pass by skipping them all.
  int falseLinee = 0;
  // Strides 1, 15, 16 and 14 in a flat array of 150 cells. Stride 15 always stays in its column,
  // so the false lines come from the other three.
  for (const int passo : {1, kColonne, kColonne + 1, kColonne - 1}) {
    for (int inizio = 0; inizio + 4 * passo < kRighe * kColonne; ++inizio) {
      // Stays true only if all four steps are real neighbours. With stride 1 from cell 11 the run
      // is (0,11) to (0,14) and then (1,0); that last step has dr 1 and dc -14, so it is no line.
      bool linea = true;
      for (int k = 1; k < 5; ++k) {
        const int r1 = (inizio + (k - 1) * passo) / kColonne, c1 = (inizio + (k - 1) * passo) % kColonne;
        const int r2 = (inizio + k * passo) / kColonne, c2 = (inizio + k * passo) % kColonne;
        // For stride 14 the break shows up within one row: from (3,0), cell 45, the next is cell
        // 59, which is (3,14), giving dr 0 and dc 14.
        const int dr = r2 - r1, dc = c2 - c1;
        // A neighbour on the board is one step in one of the four directions.
        if (!((dr == 0 && dc == 1) || (dr == 1 && (dc == 0 || dc == 1 || dc == -1)))) linea = false;
      }
      // Real lines are covered by the window test above; here they would rightly win and make the
      // expectation fail.
      if (linea) continue;
      ++falseLinee;
      TPartita p{};
      for (int k = 0; k < 5; ++k) {
        const int f = inizio + k * passo;
        p.tabellone[f / kColonne][f % kColonne] = kCodiceX;
      }
      // Each of the five cells takes its turn as the last one played, because a search that ran
      // over an edge might do so from one end only.
      for (int k = 0; k < 5; ++k) {
        const int f = inizio + k * passo;
        EXPECT_FALSE(Vince(p, kCodiceX, f % kColonne, f / kColonne)) << "stride " << passo << " from " << inizio;
      }
    }
  }
  EXPECT_GT(falseLinee, 0);
}

// The bytes around the board in the record are no cells, even when they
// read as code 2.
TEST(ControllaVittoriaTest, TheRecordBytesBeforeAndAfterTheBoardAreNoCells) {
  // The last sign follows the board directly in the record, where a flat index would expect cell
  // 150. Both (10,0) and (9,15) would land there.
  TPartita dopo{};
  dopo.ultimoSegno.lunghezza = 2;  // with its zero characters and gap: 2 as a code
  // Four cells in column 0, rows 6 to 9. A search that went on to row 10 would read the bytes
  // after the board as a fifth match.
  for (int riga = 6; riga < kRighe; ++riga) dopo.tabellone[riga][0] = kCodiceX;
  // Four cells in row 9, columns 11 to 14; column 15 would be the same bytes after the board.
  for (int colonna = 11; colonna < kColonne; ++colonna) dopo.tabellone[9][colonna] = kCodiceX;
  EXPECT_FALSE(Vince(dopo, kCodiceX, 0, 9));
  EXPECT_FALSE(Vince(dopo, kCodiceX, 0, 6));
  EXPECT_FALSE(Vince(dopo, kCodiceX, 14, 9));

  // The mirror case: the last two characters of the second name and the two gap bytes form the
  // four bytes just before cell (0,0), which a search reaching column -1 of row 0 would read.
  TPartita prima{};
  prima.giocatore2.caratteri[18] = 2;  // with the gap after it: 2 as a code
  for (int colonna = 0; colonna < 4; ++colonna) prima.tabellone[0][colonna] = kCodiceX;
  // Tested from the near end and from the far end of the four cells, so a search has to stop at
  // column 0 whichever cell it starts from.
  EXPECT_FALSE(Vince(prima, kCodiceX, 0, 0));
  EXPECT_FALSE(Vince(prima, kCodiceX, 3, 0));
}

// --- named positions ---------------------------------------------------------

struct Posizione {
  const char* nome;
  friend std::ostream& operator<<(std::ostream& o, const Posizione& x) { return o << x.nome; }
  // Ten strings of fifteen characters: the string index is the row, counted from the top, and the
  // character index is the column. A dot is an empty cell.
  Disegno disegno;
  std::int32_t codice;
  // The cell taken as the last one played, row first. It need not hold the code, and some cases
  // pick an empty cell on purpose.
  int riga, colonna;
  bool vittoria;
};

class PosizioneTest : public testing::TestWithParam<Posizione> {};

TEST_P(PosizioneTest, WinTest) {
  const Posizione& caso = GetParam();
  // The case stores row and column, but Vince wants column and row, so the two are swapped here.
  EXPECT_EQ(Vince(PartitaDi(caso.disegno), caso.codice, caso.colonna, caso.riga), caso.vittoria);
}

const Disegno kRiga9 = {"...............", "...............", "...............", "...............",
                        "...............", "...............", "...............", "...............",
                        "...............", "XXXXX.........."};
// Six in a row, columns 3 to 8: a longer run counts as a win too, from its ends as well as from
// inside.
const Disegno kSei = {"...............", "...............", "...............", "...............",
                      "...............", "...............", "...............", "...............",
                      "...............", "...XXXXXX......"};
// Four cells at the end of row 5 and one at the start of row 6. They are flat cells 86 to 90,
// consecutive in memory but not a line on the board.
const Disegno kFineRiga = {"...............", "...............", "...............", "...............",
                           "...............", "...........XXXX", "X..............", "...............",
                           "...............", "..............."};
const Disegno kGiroRiga = {"...............", "...............", "...............", "...............",
                           "...............", "XX...........XX", "...............", "...............",
                           "...............", "..............."};
const Disegno kGiroColonna = {"......O........", "......O........", "...............", "...............",
                              "...............", "...............", "...............", "...............",
                              "......O........", "......O........"};
const Disegno kGiroDiagonale = {"O..............", ".O.............", "...............", "...............",
                                "...............", "...............", "...............", "...............",
                                "............O..", ".............O."};
const Disegno kColonna3 = {"...............", "...............", "...............", "...............",
                           "...............", "...O...........", "...O...........", "...O...........",
                           "...O...........", "...O..........."};
const Disegno kDiagonale = {"...............", "...............", "...............", "...............",
                            "...............", "X..............", ".X.............", "..X............",
                            "...X...........", "....X.........."};
const Disegno kAntidiagonale = {"...............", "...............", "...............", "...............",
                                "...............", "....O..........", "...O...........", "..O............",
                                ".O.............", "O.............."};
// The antidiagonal holds four cells, (9,0) to (6,3), and lacks (5,4). The fifth X lies at (6,5),
// off that line, and is the cell tested.
const Disegno kFuoriDiagonale = {"...............", "...............", "...............", "...............",
                                 "...............", "...............", "...X.X.........", "..X............",
                                 ".X.............", "X.............."};
// Two lines share cell (0,10): row 0 up to the right edge, and the diagonal down to (4,14).
// Testing (0,14), (4,14) and (2,12) reaches each line through cells the other does not have.
const Disegno kAngoloAlto = {"..........XXXXX", "...........X...", "............X..", ".............X.",
                             "..............X", "...............", "...............", "...............",
                             "...............", "..............."};
const Disegno kRigaO = {"...............", "...............", "...............", "...............",
                        "...............", "...............", "...............", "...............",
                        "...............", "OOOOO.........."};
// Five filled cells with an O in the middle: the neighbours must hold the same code, not merely be
// occupied.
const Disegno kMisto = {"...............", "...............", "...............", "...............",
                        "...............", "...............", "...............", "...............",
                        "...............", "XXOXX.........."};

// The two numbers in each case are row and then column. The cases beside a line, such as (9,5)
// next to columns 0 to 4, expect no win: a finished line counts only when it passes through the
// tested cell.
INSTANTIATE_TEST_SUITE_P(
    Casi, PosizioneTest,
    testing::Values(
        Posizione{"riga9_ultima_in_colonna0", kRiga9, kCodiceX, 9, 0, true},
        Posizione{"riga9_ultima_in_colonna2", kRiga9, kCodiceX, 9, 2, true},
        Posizione{"riga9_ultima_in_colonna4", kRiga9, kCodiceX, 9, 4, true},
        Posizione{"riga9_accanto_alla_linea", kRiga9, kCodiceX, 9, 5, false},
        Posizione{"sei_di_fila_dal_capo", kSei, kCodiceX, 9, 3, true},
        Posizione{"sei_di_fila_dal_mezzo", kSei, kCodiceX, 9, 5, true},
        Posizione{"sei_di_fila_dalla_coda", kSei, kCodiceX, 9, 8, true},
        Posizione{"fine_riga_non_continua_sotto_dal_capo", kFineRiga, kCodiceX, 6, 0, false},
        Posizione{"fine_riga_non_continua_sotto_dalla_coda", kFineRiga, kCodiceX, 5, 14, false},
        Posizione{"riga_non_gira_sul_lato_opposto", kGiroRiga, kCodiceX, 5, 0, false},
        Posizione{"riga_non_gira_sul_lato_opposto_da_destra", kGiroRiga, kCodiceX, 5, 14, false},
        Posizione{"colonna_non_gira_dal_fondo_in_cima", kGiroColonna, kCodiceO, 9, 6, false},
        Posizione{"colonna_non_gira_dalla_cima_in_fondo", kGiroColonna, kCodiceO, 0, 6, false},
        Posizione{"diagonale_non_gira", kGiroDiagonale, kCodiceO, 9, 13, false},
        Posizione{"diagonale_non_gira_dalla_cima", kGiroDiagonale, kCodiceO, 0, 0, false},
        Posizione{"colonna3_ultima_in_riga5", kColonna3, kCodiceO, 5, 3, true},
        Posizione{"colonna3_con_il_codice_X", kColonna3, kCodiceX, 5, 3, false},
        Posizione{"diagonale_da_5_0", kDiagonale, kCodiceX, 5, 0, true},
        Posizione{"diagonale_da_6_1", kDiagonale, kCodiceX, 6, 1, true},
        Posizione{"diagonale_da_7_2", kDiagonale, kCodiceX, 7, 2, true},
        Posizione{"diagonale_da_8_3", kDiagonale, kCodiceX, 8, 3, true},
        Posizione{"diagonale_da_9_4", kDiagonale, kCodiceX, 9, 4, true},
        Posizione{"antidiagonale_da_5_4", kAntidiagonale, kCodiceO, 5, 4, true},
        Posizione{"antidiagonale_da_6_3", kAntidiagonale, kCodiceO, 6, 3, true},
        Posizione{"antidiagonale_da_7_2", kAntidiagonale, kCodiceO, 7, 2, true},
        Posizione{"antidiagonale_da_8_1", kAntidiagonale, kCodiceO, 8, 1, true},
        Posizione{"antidiagonale_da_9_0", kAntidiagonale, kCodiceO, 9, 0, true},
        Posizione{"ultima_fuori_dall_antidiagonale", kFuoriDiagonale, kCodiceX, 6, 5, false},
        Posizione{"angolo_in_alto_a_destra_riga", kAngoloAlto, kCodiceX, 0, 14, true},
        Posizione{"angolo_in_alto_a_destra_diagonale", kAngoloAlto, kCodiceX, 4, 14, true},
        Posizione{"angolo_in_alto_a_destra_dal_mezzo", kAngoloAlto, kCodiceX, 2, 12, true},
        Posizione{"linea_di_O_con_il_codice_X", kRigaO, kCodiceX, 9, 2, false},
        Posizione{"linea_di_O_con_il_codice_O", kRigaO, kCodiceO, 9, 2, true},
        Posizione{"cella_provata_vuota_accanto_alla_linea", kRigaO, kCodiceO, 9, 5, false},
        Posizione{"una_O_spezza_la_linea", kMisto, kCodiceX, 9, 0, false},
        Posizione{"tavola_vuota", kVuota, kCodiceO, 0, 0, false}),
    [](const auto& riga) { return std::string(riga.param.nome); });

// --- the winner and the end of the game ------------------------------------

struct Vincitore {
  const char* nome;
  friend std::ostream& operator<<(std::ostream& o, const Vincitore& x) { return o << x.nome; }
  // The symbol player one chose. Empty means no choice was made, and the lowercase x checks that
  // the comparison is exact.
  std::string segnoGiocatore1;
  char simboloVincente;
  const char* vincitore;  // nullptr: keeps the old value
};

class VincitoreTest : public testing::TestWithParam<Vincitore> {};

// Four symbols in row 9; the next click completes the line.
BancoRegole QuasiVinto(char simbolo) {
  // The segno field holds the symbol played last, and the move plays the other one. It is
  // therefore set to the opposite of simbolo, so that the next click places simbolo.
  BancoRegole banco;
  const std::string s(1, simbolo);
  for (int colonna = 0; colonna < 4; ++colonna) banco.tabellone.scriviCella(colonna, 9, s);
  banco.gioco.segno = simbolo == 'X' ? "O" : "X";
  // Longer than the 20 characters a name has in the record. The winner must come out as "Primo
  // giocatore con ", which shows that it was read from the record and not from this field.
  banco.gioco.nome1 = "Primo giocatore con un nome lungo";
  banco.gioco.nome2 = "Seconda";
  // A recognisable old value, so that a winner left untouched can be told from one that was
  // cleared.
  banco.gioco.vincitore = "vecchio";
  return banco;
}

TEST_P(VincitoreTest, TheWinnerNameComesFromTheCapturedRecord) {
  const Vincitore& caso = GetParam();
  BancoRegole banco = QuasiVinto(caso.simboloVincente);
  banco.gioco.segnoGiocatore1 = caso.segnoGiocatore1;
  // Row 9 is the bottom row and column 4 is empty, so the symbol lands beside the four already
  // there and makes five.
  banco.Clic(4);
  ASSERT_TRUE(banco.gioco.vittoria);
  // When segnoGiocatore1 is neither X nor O there is no way to tell whose symbol won: the win
  // still stands, but the old name stays.
  EXPECT_EQ(banco.gioco.vincitore, caso.vincitore ? caso.vincitore : "vecchio");
  EXPECT_EQ(banco.gioco.segnoGiocatore1, caso.segnoGiocatore1);
}

INSTANTIATE_TEST_SUITE_P(
    Tabella, VincitoreTest,
    testing::Values(Vincitore{"giocatore1_O_vince_O", "O", 'O', "Primo giocatore con "},
                    Vincitore{"giocatore1_X_vince_X", "X", 'X', "Primo giocatore con "},
                    Vincitore{"giocatore1_X_vince_O", "X", 'O', "Seconda"},
                    Vincitore{"giocatore1_O_vince_X", "O", 'X', "Seconda"},
                    Vincitore{"nessuna_scelta_vince_X", "", 'X', nullptr},
                    Vincitore{"nessuna_scelta_vince_O", "", 'O', nullptr},
                    Vincitore{"x_minuscola_vince_X", "x", 'X', nullptr}),
    [](const auto& riga) { return std::string(riga.param.nome); });

TEST(VittoriaTest, WithoutAnyChoiceInTheRunTheWinnerStaysEmpty) {
  BancoRegole banco = QuasiVinto('O');
  // QuasiVinto fills in an old winner; without clearing it this test would see that value instead
  // of an empty one.
  banco.gioco.vincitore.clear();
  banco.Clic(4);
  ASSERT_TRUE(banco.gioco.vittoria);
  EXPECT_EQ(banco.gioco.vincitore, "");
}

// A clock that moves on at every read.
class OrologioCheAvanza final : public Orologio {
 public:
  // Both functions share this counter, so each returned value also tells when it was read. It is
  // mutable because the overridden functions are const.
  mutable int letture = 0;
  double oggi() const override { return 40000.0 + ++letture; }
  // 0.0625 is a power of two, so its small multiples are exact in binary and the tests can compare
  // them with plain equality.
  double oraDelGiorno() const override { return 0.0625 * ++letture; }
};

// What a win does to the windows is the flow's (tests/comandi/clic_test.cpp);
// the rules capture the record twice, each time the time of day first.
TEST(VittoriaTest, AWinCapturesTheRecordAgain) {
  BancoRegole banco = QuasiVinto('X');
  banco.gioco.segnoGiocatore1 = "X";
  OrologioCheAvanza orologio;
  // Mossa has no column parameter: it plays in the grid's current column, which must be set before
  // the call.
  banco.tabellone.impostaColonnaCorrente(4);
  ASSERT_TRUE(Mossa(banco.gioco, banco.tabellone, orologio).vittoria);
  ASSERT_TRUE(banco.gioco.vittoria);
  // Two captures, each the time of day first: the second one stays.
  EXPECT_EQ(orologio.letture, 4);
  // The first capture reads time 1 and date 2, the second time 3 and date 4. Reading the date
  // first would leave 0.25 and 40003 here instead.
  EXPECT_EQ(banco.gioco.partita.ora, 0.0625 * 3);
  EXPECT_EQ(banco.gioco.partita.data, 40004.0);
  EXPECT_EQ(banco.gioco.partita.tabellone[9][4], kCodiceX);
  EXPECT_EQ(banco.gioco.partita.giocatore1.testo(), "Primo giocatore con ");
  EXPECT_EQ(banco.gioco.vincitore, "Primo giocatore con ");
}

TEST(VittoriaTest, AClickWithoutALineCapturesOnce) {
  BancoRegole banco = QuasiVinto('X');
  OrologioCheAvanza orologio;
  // Column 5 leaves a gap at column 4, so the four X and the new one do not touch.
  banco.tabellone.impostaColonnaCorrente(5);
  EXPECT_FALSE(Mossa(banco.gioco, banco.tabellone, orologio).vittoria);
  EXPECT_FALSE(banco.gioco.vittoria);
  // One time and one date: a second capture would have raised the count to 4.
  EXPECT_EQ(orologio.letture, 2);
  EXPECT_EQ(banco.gioco.vincitore, "vecchio");
}

// The rules alone, on a bare board: the move reports what it did.
TEST(MossaTest, ReportsWhereTheSymbolLandedAndWhoWon) {
  Gioco gioco;
  GrigliaInMemoria griglia;
  // Row 9 already holds four X. No move has been played yet, so everything the results report
  // comes from the calls below.
  for (int colonna = 0; colonna < 4; ++colonna) griglia.scriviCella(colonna, 9, "X");
  gioco.segno = "O";
  gioco.segnoGiocatore1 = "X";
  gioco.nome1 = "Anna";
  gioco.nome2 = "Bruno";

  griglia.impostaColonnaCorrente(6);
  // The last symbol was O, so this move plays X. Column 6 is empty and the symbol falls to row 9,
  // but it does not touch columns 0 to 3.
  const EsitoMossa lontana = Mossa(gioco, griglia, OrologioFisso{});
  EXPECT_EQ(lontana.posizionamento.colonna, 6);
  EXPECT_EQ(lontana.posizionamento.riga, 9);
  EXPECT_EQ(lontana.posizionamento.codice, kCodiceX);
  EXPECT_TRUE(lontana.posizionamento.posato);
  EXPECT_FALSE(lontana.vittoria);
  // Without a win the result carries an empty name.
  EXPECT_EQ(lontana.vincitore, "");

  // The first move played X, so without this reset the next one would play O and could not
  // complete the line.
  gioco.segno = "O";  // X again
  griglia.impostaColonnaCorrente(4);
  const EsitoMossa vincente = Mossa(gioco, griglia, OrologioFisso{});
  EXPECT_EQ(vincente.posizionamento.colonna, 4);
  EXPECT_EQ(vincente.posizionamento.riga, 9);
  EXPECT_TRUE(vincente.vittoria);
  EXPECT_TRUE(gioco.vittoria);
  // X won and player one holds X, so it is Anna. The name is both returned and stored in the game,
  // and the two must agree.
  EXPECT_EQ(vincente.vincitore, "Anna");
  EXPECT_EQ(gioco.vincitore, "Anna");

  // Fills all ten rows of column 8. The symbols alternate so that the column itself contains no
  // five equal cells.
  for (int riga = 0; riga < kRighe; ++riga) griglia.scriviCella(8, riga, riga % 2 ? "X" : "O");
  griglia.impostaColonnaCorrente(8);
  const EsitoMossa piena = Mossa(gioco, griglia, OrologioFisso{});
  // With no free cell nothing is placed and the reported row is 0, which is also a real row.
  // Callers have to look at posato before they use riga.
  EXPECT_FALSE(piena.posizionamento.posato);
  EXPECT_EQ(piena.posizionamento.riga, 0);
}

}  // namespace
}  // namespace lampo::test
