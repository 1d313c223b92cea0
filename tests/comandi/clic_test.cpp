// A click on the board as the main window sees it: the rules, then on a win
// the victory window and the won phase, in that order; without one, nothing
// on the window but the cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comandi/comandi_gioco.h"
#include "tests/game/tavole.h"
#include "tests/support/doppi.h"

namespace lampo::test {
namespace {

// A game on the recording window; the state hook's items are the flow's
// own tests' business, so none answers here.
struct BancoClic {
  Gioco gioco;
  FinestraRegistrata finestra;
  OrologioFisso orologio;

  BancoClic() { finestra.comandi = {}; }

  void Clic(int colonna, const Orologio& con) {
    finestra.tabellone.impostaColonnaCorrente(colonna);
    grigliaClick(gioco, finestra, con);
  }
  void Clic(int colonna) { Clic(colonna, orologio); }
};

// Four X in row 9 and X to move: column 4 wins, any other does not.
BancoClic QuasiVinto() {
  BancoClic banco;
  for (int colonna = 0; colonna < 4; ++colonna) banco.finestra.tabellone.scriviCella(colonna, 9, "X");
  banco.gioco.segno = "O";
  banco.gioco.segnoGiocatore1 = "X";
  banco.gioco.nome1 = "Primo giocatore con un nome lungo";
  banco.gioco.nome2 = "Seconda";
  return banco;
}

// A clock that moves on at every read.
class OrologioCheAvanza final : public Orologio {
 public:
  mutable int letture = 0;
  double oggi() const override { return 40000.0 + ++letture; }
  double oraDelGiorno() const override { return 0.0625 * ++letture; }
};

TEST(ClicTest, AWinEndsTheGameInOrderAfterCapturingTheRecordAgain) {
  BancoClic banco = QuasiVinto();
  OrologioCheAvanza orologio;
  banco.Clic(4, orologio);
  ASSERT_TRUE(banco.gioco.vittoria);
  EXPECT_EQ(banco.finestra.chiamate,
            (std::vector<std::string>{"vittoria", "finestra off", "griglia abilitata off", "voce Salva1 off",
                                      "voce Opzionisalva1 off", "voce Nuovapartita1 on", "voce Infpartita1 off"}));
  EXPECT_EQ(banco.finestra.vittorieAperte, 1);
  EXPECT_FALSE(banco.finestra.finestraVisibile);
  EXPECT_FALSE(banco.finestra.grigliaAbilitata);
  EXPECT_EQ(orologio.letture, 4);
  EXPECT_EQ(banco.gioco.vincitore, "Primo giocatore con ");
}

TEST(ClicTest, AClickWithoutALineTouchesNoWindow) {
  BancoClic banco = QuasiVinto();
  banco.Clic(5);
  EXPECT_FALSE(banco.gioco.vittoria);
  EXPECT_TRUE(banco.finestra.chiamate.empty());
}

class ColonnaTest : public testing::TestWithParam<int> {};

TEST_P(ColonnaTest, APlacementInAnyColumnTouchesNothingButItsCell) {
  BancoClic banco;
  banco.gioco.segno = "X";
  banco.Clic(GetParam());
  EXPECT_EQ(banco.finestra.tabellone.cella(GetParam(), kRighe - 1), "O");
  EXPECT_TRUE(banco.finestra.chiamate.empty());
}

INSTANTIATE_TEST_SUITE_P(Tutte, ColonnaTest, testing::Range(0, kColonne));

TEST(ClicTest, AFullBoardTakesClicksAndTouchesNoWindow) {
  BancoClic banco;
  // Runs of at most two in every direction: no line of five anywhere.
  for (int riga = 0; riga < kRighe; ++riga) {
    for (int colonna = 0; colonna < kColonne; ++colonna) {
      banco.finestra.tabellone.scriviCella(colonna, riga, (colonna + 2 * riga) % 4 < 2 ? "X" : "O");
    }
  }
  for (const char* segno : {"X", "O", ""}) {
    banco.gioco.segno = segno;
    for (int colonna = 0; colonna < kColonne; ++colonna) banco.Clic(colonna);
  }
  EXPECT_FALSE(banco.gioco.vittoria);
  EXPECT_TRUE(banco.finestra.chiamate.empty());
}

TEST(ClicTest, AWinInTheTopRowOpensOneVictoryWindow) {
  BancoClic banco;
  Disegna(banco.finestra.tabellone, {"...OOOO........", "...XXXXO.......", "...OOOOX.......", "...XXXXO.......",
                                     "...OOOOX.......", "...XXXXO.......", "...OOOOX.......", "...XXXXO.......",
                                     "...OOOOX.......", "...XXXXO......."});
  banco.gioco.segno = "X";
  banco.gioco.segnoGiocatore1 = "O";
  banco.Clic(7);
  EXPECT_TRUE(banco.gioco.vittoria);
  EXPECT_EQ(banco.finestra.vittorieAperte, 1);
  EXPECT_FALSE(banco.finestra.finestraVisibile);
}

TEST(ClicTest, EachWinOpensOneMoreVictoryWindow) {
  BancoClic banco = QuasiVinto();
  banco.Clic(4);
  ASSERT_TRUE(banco.gioco.vittoria);
  // A new game on the same window: the board emptied, the line built again.
  Disegna(banco.finestra.tabellone, kVuota);
  for (int riga = 5; riga < kRighe; ++riga) banco.finestra.tabellone.scriviCella(9, riga, riga == 5 ? "" : "X");
  banco.gioco.segno = "O";
  banco.gioco.vittoria = false;
  banco.Clic(9);
  ASSERT_TRUE(banco.gioco.vittoria);
  EXPECT_EQ(banco.finestra.vittorieAperte, 2);
}

}  // namespace
}  // namespace lampo::test
