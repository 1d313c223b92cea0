// The game against the computer on the recording window: the names, the
// symbols and the turns, the pause before the computer's move, "Annulla
// mossa", "Suggerisci mossa", a win by each side, and a game saved and
// opened again; and two players' games, which the option leaves alone.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "comandi/comandi_file.h"
#include "comandi/comandi_gioco.h"
#include "comandi/fasi.h"
#include "game/avversario.h"
#include "game/gioco.h"
#include "game/regole.h"
#include "game/tavola.h"
#include "tests/game/tavole.h"
#include "tests/support/cartella_temporanea.h"
#include "tests/support/doppi.h"

namespace lampo::test {
namespace {

// One bench for both command sets: the game flow and the file commands act on the same game,
// window and dialogs, so a test can play, save, open and look at the result in one place. Members
// are initialised in the order they are declared, so flusso and file must stay below the four
// objects they are built from.
struct BancoComputer {
  Gioco gioco;
  FinestraRegistrata finestra;
  DialoghiScriptati dialoghi;
  OrologioFisso orologio;
  ComandiGioco flusso{gioco, finestra, dialoghi, orologio};
  ComandiFile file{gioco, finestra, dialoghi, orologio};

  // The option is set before FormCreate, so the flow starts up with it already in place. A test
  // that wants another level sets it afterwards, before Inizia.
  explicit BancoComputer(bool controComputer = true) {
    gioco.computer.attivo = controComputer;
    gioco.computer.seme = 18;
    // The hook lets an open done through the file commands reach the game flow, which may then
    // have to start the computer's move. The lambda keeps this, so a bench must not be copied or
    // moved once built.
    file.impostaDopoApertura([this] { flusso.PartitaAperta(); });
    flusso.FormCreate();
  }

  // "Inizia partita" with player 1's name, then "Cerchio" or "Croce".
  void Inizia(const std::string& nome, bool croce) {
    // The name is queued before the click because the scripted dialog is answered during that
    // call. Only one name is queued, which suits a game against the computer; the two-player tests
    // queue two and click the items themselves.
    dialoghi.testi.push_back(nome);
    flusso.Iniziapartita1Click();
    // CheckBox2 gives player 1 the "X" and CheckBox1 the "O", and player 1 moves first either way.
    if (croce) {
      flusso.CheckBox2Click();
    } else {
      flusso.CheckBox1Click();
    }
  }
  // grigliaClick takes no column: it plays the board's current one, so that has to be set first.
  void Clic(int colonna) {
    finestra.tabellone.impostaColonnaCorrente(colonna);
    flusso.grigliaClick();
  }
  // An item the window was never told about counts as off, so a false result does not prove that
  // it was switched off explicitly.
  bool Abilitata(Voce voce) const {
    const auto it = finestra.voci.find(voce);
    return it != finestra.voci.end() && it->second;
  }
  // Each non-empty cell adds true, that is 1. A finished exchange with the computer raises the
  // count by two, a move still waiting for its reply by one.
  int Simboli() const {
    int n = 0;
    for (int r = 0; r < kRighe; ++r) {
      for (int c = 0; c < kColonne; ++c) n += !finestra.tabellone.cella(c, r).empty();
    }
    return n;
  }
};

TEST(ComputerTest, OnlyPlayerOnesNameIsAskedAndPlayerTwoIsTheComputer) {
  BancoComputer b;
  b.dialoghi.testi.push_back("Anna");
  b.flusso.Iniziapartita1Click();
  ASSERT_EQ(b.dialoghi.input.size(), 1u);
  // The literal is split after the escape because a hex escape takes in every hex digit that
  // follows: written together, the 1 would become part of it.
  EXPECT_EQ(b.dialoghi.input[0].caption, "Giocatore n\xB0" "1");
  ASSERT_EQ(b.dialoghi.messaggi.size(), 2u);
  EXPECT_EQ(b.dialoghi.messaggi[0].testo, "Inserire il nome del giocatore");
  EXPECT_EQ(b.dialoghi.messaggi[1].testo, "Il giocatore Anna deve scegliere il simbolo (  X o O ) ");
  // The name goes both into the game and into its record, the part that is saved, so both are
  // checked.
  EXPECT_EQ(b.gioco.nome2, "Computer");
  EXPECT_EQ(b.gioco.partita.giocatore2.testo(), "Computer");
  EXPECT_EQ(b.finestra.fase(), Fase::SceltaSimbolo);
}

TEST(ComputerTest, WithTheOptionOffBothNamesAreAskedAndNoOneThinks) {
  BancoComputer b(false);
  b.dialoghi.testi = {"Anna", "Bruno"};
  b.flusso.Iniziapartita1Click();
  b.flusso.CheckBox2Click();
  EXPECT_EQ(b.dialoghi.input.size(), 2u);
  EXPECT_EQ(b.dialoghi.messaggi[0].testo, "Inserire i nomi dei due giocatori");
  EXPECT_EQ(b.gioco.nome2, "Bruno");
  // X, O and X again, with no pause in between. The game's segno is the symbol placed last, not
  // the one to move, so it ends as "X".
  for (const int c : {3, 4, 3}) b.Clic(c);
  EXPECT_FALSE(b.finestra.inAttesa());
  EXPECT_EQ(b.Simboli(), 3);
  EXPECT_EQ(b.gioco.segno, "X");
}

// One row for each symbol player 1 can take, with the symbols then expected on each side. The
// stream operator makes a failing test print the row's name instead of its raw bytes.
struct Scelta {
  const char* nome;
  friend std::ostream& operator<<(std::ostream& o, const Scelta& x) { return o << x.nome; }
  bool croce;
  const char* giocatore;
  const char* computer;
};

class SimboloTest : public ::testing::TestWithParam<Scelta> {};

// Player 1 moves first with the symbol chosen; the computer answers with the
// other one after the pause, and the board takes no clicks meanwhile.
TEST_P(SimboloTest, TheComputerAnswersEachMoveWithTheOtherSymbolAfterThePause) {
  const Scelta& scelta = GetParam();
  BancoComputer b;
  b.Inizia("Anna", scelta.croce);
  EXPECT_FALSE(b.finestra.inAttesa());
  EXPECT_EQ(b.gioco.computer.segno, scelta.computer);

  // Turn by turn the counts are 1 then 2, 3 then 4, 5 then 6: the odd ones while the computer
  // thinks, the even ones after its reply.
  for (int turno = 0; turno < 3; ++turno) {
    // The landing row is searched from the bottom because the computer may have dropped into
    // column 7 too, so it does not follow from the turn number. At most four symbols are down
    // before a click, so the search stops well below the top.
    int riga = kRighe - 1;
    while (!b.finestra.tabellone.cella(7, riga).empty()) --riga;
    b.Clic(7);
    EXPECT_EQ(b.finestra.tabellone.cella(7, riga), scelta.giocatore);
    ASSERT_TRUE(b.finestra.inAttesa());
    // Thinking: its symbol is not there yet and the board is off.
    EXPECT_EQ(b.Simboli(), 2 * turno + 1);
    EXPECT_FALSE(b.finestra.grigliaAbilitata);
    EXPECT_FALSE(b.Abilitata(Voce::Suggeriscimossa1));
    EXPECT_TRUE(b.Abilitata(Voce::Annullamossa1));
    // A click that slips through is no move.
    b.Clic(0);
    EXPECT_EQ(b.Simboli(), 2 * turno + 1);

    // Ending the pause by hand runs the computer's move within this call, so the test needs no
    // real waiting.
    ASSERT_TRUE(b.finestra.finisciPausa());
    EXPECT_EQ(b.Simboli(), 2 * turno + 2);
    EXPECT_EQ(b.gioco.segno, scelta.computer);
    EXPECT_TRUE(b.finestra.grigliaAbilitata);
    EXPECT_TRUE(b.Abilitata(Voce::Suggeriscimossa1));
    // The player's cell follows the computer's symbol.
    ASSERT_GE(b.finestra.cellaIndicataColonna, 0);
    // The hint uses the same indicated cell, and this flag is what tells a suggestion from the
    // computer's last move.
    EXPECT_FALSE(b.finestra.cellaSuggerita);
    EXPECT_EQ(b.finestra.tabellone.cella(b.finestra.cellaIndicataColonna, b.finestra.cellaIndicataRiga),
              scelta.computer);
  }
  EXPECT_EQ(b.finestra.fase(), Fase::InGioco);
}

// The last argument names each instance after its row, so the names must be unique and hold only
// characters allowed in a test name.
INSTANTIATE_TEST_SUITE_P(Computer, SimboloTest,
                         ::testing::Values(Scelta{"Cerchio", false, "O", "X"}, Scelta{"Croce", true, "X", "O"}),
                         [](const auto& riga) { return std::string(riga.param.nome); });

// The player's move makes four in the bottom row: every level blocks it.
TEST(ComputerTest, TheComputerBlocksAtEveryLevel) {
  for (const Livello livello : {Livello::Facile, Livello::Medio, Livello::Difficile}) {
    BancoComputer b;
    b.gioco.computer.livello = livello;
    b.Inizia("Anna", true);
    // X holds columns 1 to 3 of the bottom row and the click adds column 4. The O in column 0
    // closes the left end, so column 5 is the only cell that stops five in a row.
    Disegna(b.finestra.tabellone, {"...............", "...............", "...............", "...............",
                                   "...............", "...............", "...............", "...............",
                                   ".O.O...........", "OXXX.........O."});
    // Drawing the board does not say whose turn it is: with "O" as the last symbol placed, the
    // click plays X.
    b.gioco.segno = "O";
    b.Clic(4);
    ASSERT_TRUE(b.finestra.finisciPausa());
    EXPECT_EQ(b.finestra.tabellone.cella(5, 9), "O") << static_cast<int>(livello);
    EXPECT_FALSE(b.gioco.vittoria);
  }
}

TEST(ComputerTest, NewGameAndOpenDropTheMoveBeingThoughtAbout) {
  BancoComputer b;
  b.Inizia("Anna", true);
  b.Clic(7);
  ASSERT_TRUE(b.finestra.inAttesa());
  b.dialoghi.risposte.push_back(Risposta::No);
  b.flusso.Nuovapartita1Click();
  // Both the window's pause and the game's thinking flag must be cleared, or a late reply would
  // land on the emptied board.
  EXPECT_FALSE(b.finestra.inAttesa());
  EXPECT_EQ(b.Simboli(), 0);
  EXPECT_FALSE(b.gioco.computer.pensando);
}

TEST(ComputerTest, UndoTakesBackTheReplyAndThePlayersMoveTogether) {
  BancoComputer b;
  b.Inizia("Anna", true);
  EXPECT_FALSE(b.Abilitata(Voce::Annullamossa1));
  b.Clic(7);
  b.finestra.finisciPausa();
  b.Clic(7);
  b.finestra.finisciPausa();
  ASSERT_EQ(b.Simboli(), 4);
  // The position after two full exchanges, which one undo from six symbols must restore exactly.
  const std::vector<std::string> dopoDue = Fotografa(b.finestra.tabellone);

  b.Clic(2);
  b.finestra.finisciPausa();
  ASSERT_EQ(b.Simboli(), 6);
  EXPECT_TRUE(b.Abilitata(Voce::Annullamossa1));
  b.flusso.Annullamossa1Click();
  EXPECT_EQ(Fotografa(b.finestra.tabellone), dopoDue);
  EXPECT_EQ(b.gioco.segno, "O");  // X, the player's, moves next
  // The record follows the board.
  EXPECT_EQ(b.gioco.partita.tabellone[9][2], kVuoto);
  EXPECT_EQ(b.finestra.fase(), Fase::InGioco);
  EXPECT_TRUE(b.finestra.grigliaAbilitata);
  EXPECT_FALSE(b.finestra.inAttesa());

  // Each undo removes a pair: four symbols, then two, then none.
  b.flusso.Annullamossa1Click();
  b.flusso.Annullamossa1Click();
  EXPECT_EQ(b.Simboli(), 0);
  EXPECT_FALSE(b.Abilitata(Voce::Annullamossa1));
  // Nothing left: one more does nothing.
  b.flusso.Annullamossa1Click();
  // An undo with nothing to take back must not flip the turn, so the next click still plays X.
  EXPECT_EQ(b.gioco.segno, "O");
  b.Clic(5);
  EXPECT_EQ(b.finestra.tabellone.cella(5, 9), "X");
}

TEST(ComputerTest, UndoWhileTheComputerThinksTakesBackThePlayersMoveAndDropsTheRequest) {
  BancoComputer b;
  b.Inizia("Anna", false);
  b.Clic(4);
  ASSERT_TRUE(b.finestra.inAttesa());
  // Only the player's O is on the board, so this undo removes one symbol and not a pair. The
  // pending request must go with it, or the computer would answer a move that no longer exists.
  b.flusso.Annullamossa1Click();
  EXPECT_FALSE(b.finestra.inAttesa());
  EXPECT_EQ(b.Simboli(), 0);
  EXPECT_TRUE(b.finestra.grigliaAbilitata);
  EXPECT_EQ(b.gioco.segno, "X");
  EXPECT_TRUE(b.Abilitata(Voce::Suggeriscimossa1));
}

TEST(ComputerTest, TwoPlayersUndoOneMoveAtATime) {
  BancoComputer b(false);
  b.dialoghi.testi = {"Anna", "Bruno"};
  b.flusso.Iniziapartita1Click();
  b.flusso.CheckBox1Click();
  // O, X, O: the undo removes the O in column 3, and the click in column 9 then plays O again.
  for (const int c : {1, 2, 3}) b.Clic(c);
  b.flusso.Annullamossa1Click();
  EXPECT_EQ(b.finestra.tabellone.cella(3, 9), "");
  EXPECT_EQ(b.finestra.tabellone.cella(2, 9), "X");
  EXPECT_EQ(b.gioco.segno, "X");
  b.Clic(9);
  EXPECT_EQ(b.finestra.tabellone.cella(9, 9), "O");
}

// A top-row drop and a full-column click: only what was placed is taken back.
TEST(ComputerTest, UndoInTheTopRowAndAfterAFullColumnClick) {
  BancoComputer b(false);
  b.dialoghi.testi = {"Anna", "Bruno"};
  b.flusso.Iniziapartita1Click();
  b.flusso.CheckBox1Click();
  // Ten alternating drops from O at the bottom put X in row 0 and O in row 1, and never make a
  // vertical line.
  for (int i = 0; i < kRighe; ++i) b.Clic(0);
  ASSERT_EQ(b.finestra.tabellone.cella(0, 0), "X");
  b.Clic(0);  // full: nothing placed
  // If the click on the full column had been recorded as a move, this undo would use that up and
  // leave the X in row 0.
  b.flusso.Annullamossa1Click();
  EXPECT_EQ(b.finestra.tabellone.cella(0, 0), "");
  EXPECT_EQ(b.finestra.tabellone.cella(0, 1), "O");
  EXPECT_EQ(b.gioco.segno, "O");
}

TEST(ComputerTest, NothingIsTakenBackAcrossAWinANewGameOrAnOpen) {
  BancoComputer b(false);
  b.dialoghi.testi = {"Anna", "Bruno"};
  b.flusso.Iniziapartita1Click();
  b.flusso.CheckBox1Click();
  // O stacks in column 0 and X in column 1, so O's fifth drop wins in the last round. The inner
  // check keeps X from clicking after the win.
  for (int i = 0; i < 5 && !b.gioco.vittoria; ++i) {
    b.Clic(0);
    if (!b.gioco.vittoria) b.Clic(1);
  }
  ASSERT_TRUE(b.gioco.vittoria);
  EXPECT_FALSE(b.Abilitata(Voce::Annullamossa1));
  EXPECT_FALSE(b.Abilitata(Voce::Suggeriscimossa1));
  const auto vinta = Fotografa(b.finestra.tabellone);
  b.flusso.Annullamossa1Click();
  EXPECT_EQ(Fotografa(b.finestra.tabellone), vinta);

  CartellaTemporanea cartella;
  const auto percorso = cartella / "vinta.lmp";
  b.dialoghi.file.push_back(percorso);
  b.file.Salvaconnome1Click();
  b.file.ApriFile(percorso);
  EXPECT_EQ(b.finestra.fase(), Fase::Ripristinata);
  // Opening empties the move list, so undo reaches back only to moves made since the open, such as
  // the click in column 5 below.
  EXPECT_TRUE(b.gioco.mosse.empty());
  EXPECT_FALSE(b.Abilitata(Voce::Annullamossa1));
  b.Clic(5);
  EXPECT_TRUE(b.Abilitata(Voce::Annullamossa1));
  b.dialoghi.risposte.push_back(Risposta::No);
  b.flusso.Nuovapartita1Click();
  EXPECT_FALSE(b.Abilitata(Voce::Annullamossa1));
}

// The hint moves the player's cell and marks it; nothing is placed, and
// no request is made of the computer.
TEST(ComputerTest, TheHintMarksACellWithoutPlayingIt) {
  BancoComputer b;
  b.Inizia("Anna", true);
  for (const int c : {6, 7, 8}) {
    b.Clic(c);
    b.finestra.finisciPausa();
  }
  const auto prima = Fotografa(b.finestra.tabellone);
  const std::string segno = b.gioco.segno;
  b.flusso.Suggeriscimossa1Click();
  EXPECT_EQ(Fotografa(b.finestra.tabellone), prima);
  EXPECT_EQ(b.gioco.segno, segno);
  ASSERT_TRUE(b.finestra.cellaSuggerita);
  const int c = b.finestra.cellaIndicataColonna;
  ASSERT_GE(c, 0);
  // The cell a drop into that column would fill.
  EXPECT_TRUE(b.finestra.tabellone.cella(c, b.finestra.cellaIndicataRiga).empty());
  // The cell must be on the floor or rest on a symbol. The bottom row is tested first so that the
  // row below the board is never read.
  EXPECT_TRUE(b.finestra.cellaIndicataRiga == kRighe - 1 ||
              !b.finestra.tabellone.cella(c, b.finestra.cellaIndicataRiga + 1).empty());
  // The current column moves to the hint as well, so a plain click there would play it.
  EXPECT_EQ(b.finestra.tabellone.colonnaCorrente(), c);
  EXPECT_FALSE(b.finestra.inAttesa());
  // Three exchanges make six moves; a hint added to the list would spoil the next undo.
  EXPECT_TRUE(b.gioco.mosse.size() == 6u);
}

// For whoever moves next: in two players' games X's win, then O's block.
TEST(ComputerTest, TheHintIsForThePlayerToMove) {
  BancoComputer b(false);
  b.dialoghi.testi = {"Anna", "Bruno"};
  b.flusso.Iniziapartita1Click();
  b.flusso.CheckBox2Click();
  // X fills columns 3 to 6 of the bottom row and O columns 3 to 5 of the row above. After seven
  // moves it is O's turn.
  for (const int c : {3, 3, 4, 4, 5, 5, 6}) b.Clic(c);
  ASSERT_FALSE(b.gioco.vittoria);
  // O to move must block X's four at 3 to 6, in column 2 or 7.
  b.flusso.Suggeriscimossa1Click();
  EXPECT_TRUE(b.finestra.cellaSuggerita);
  EXPECT_TRUE(b.finestra.cellaIndicataColonna == 2 || b.finestra.cellaIndicataColonna == 7);
  EXPECT_EQ(b.finestra.cellaIndicataRiga, 9);
  // O closes the right end, which leaves column 2 as the one cell that completes X's five.
  b.Clic(7);
  // X to move wins in column 2.
  b.flusso.Suggeriscimossa1Click();
  EXPECT_EQ(b.finestra.cellaIndicataColonna, 2);
  EXPECT_EQ(b.finestra.cellaIndicataRiga, 9);
}

TEST(ComputerTest, APlayersWinEndsTheGameWithNoReply) {
  BancoComputer b;
  b.Inizia("Anna", true);
  Disegna(b.finestra.tabellone, {"...............", "...............", "...............", "...............",
                                 "...............", "...............", "...............", "...............",
                                 "OOO............", "XXXX.........O."});
  b.gioco.segno = "O";
  // The fifth X, in columns 0 to 4, wins at once. The win has to be seen before a reply is
  // requested, so no pause may start.
  b.Clic(4);
  EXPECT_TRUE(b.gioco.vittoria);
  EXPECT_FALSE(b.finestra.inAttesa());
  EXPECT_EQ(b.gioco.vincitore, "Anna");
  EXPECT_EQ(b.finestra.vittorieAperte, 1);
  EXPECT_EQ(b.finestra.fase(), Fase::Vinta);
}

// The player leaves the computer's four open: its five opens the victory
// window, as a player's does.
TEST(ComputerTest, TheComputersWinOpensTheVictoryWindow) {
  BancoComputer b;
  b.gioco.computer.livello = Livello::Facile;
  b.Inizia("Anna", true);
  Disegna(b.finestra.tabellone, {"...............", "...............", "...............", "...............",
                                 "...............", "...............", "...............", "...............",
                                 "XXX............", "OOOO.........X."});
  b.gioco.segno = "O";
  // Column 12 is far from the computer's four in columns 0 to 3. The board's edge closes the left
  // side, so its only winning cell there is column 4, and even the easiest level must take it.
  b.Clic(12);
  ASSERT_TRUE(b.finestra.finisciPausa());
  EXPECT_TRUE(b.gioco.vittoria);
  EXPECT_EQ(b.finestra.tabellone.cella(4, 9), "O");
  EXPECT_EQ(b.gioco.vincitore, "Computer");
  EXPECT_EQ(b.finestra.vittorieAperte, 1);
  EXPECT_EQ(b.finestra.fase(), Fase::Vinta);
  EXPECT_FALSE(b.finestra.grigliaAbilitata);
  EXPECT_FALSE(b.Abilitata(Voce::Annullamossa1));
}

// A game against the computer is an ordinary file; opened with the option on
// it goes on against the computer, "O" moving next as after every open.
struct Apertura {
  const char* nome;
  friend std::ostream& operator<<(std::ostream& o, const Apertura& x) { return o << x.nome; }
  bool sceltaPrima;  // a symbol was chosen earlier in this run
  bool croce;
  bool computerSubito;  // the computer's "O" moves right after the open
};

// Each case saves a game from one bench and opens it in another, so that only the file carries the
// game across.
class AperturaTest : public ::testing::TestWithParam<Apertura> {};

TEST_P(AperturaTest, AGameSavedAndOpenedGoesOnAgainstTheComputer) {
  const Apertura& caso = GetParam();
  CartellaTemporanea cartella;
  const auto percorso = cartella / "computer.lmp";
  {
    BancoComputer b;
    b.Inizia("Anna", true);
    for (const int c : {5, 9}) {
      b.Clic(c);
      b.finestra.finisciPausa();
    }
    b.dialoghi.file.push_back(percorso);
    b.file.Salvaconnome1Click();
    ASSERT_EQ(LeggiFile(percorso).size(), 664u);
  }
  BancoComputer b;
  // In the cases with an earlier choice, this leaves a started game and a chosen symbol behind:
  // the open must replace the game but keep the symbol. Without an earlier choice, croce is not
  // read.
  if (caso.sceltaPrima) b.Inizia("Bruno", caso.croce);
  b.file.ApriFile(percorso);
  EXPECT_EQ(b.finestra.fase(), Fase::Ripristinata);
  EXPECT_EQ(b.gioco.nome2, "Computer");
  // The last symbol placed before saving was the computer's O, yet after the open segno is "X", so
  // O moves next whoever played last.
  EXPECT_EQ(b.gioco.segno, "X");
  EXPECT_EQ(b.Simboli(), 4);
  // The computer takes the symbol the player does not have. It holds "O", and so moves at once,
  // only when the player had chosen "X".
  EXPECT_EQ(b.gioco.computer.segno, caso.computerSubito ? "O" : "X");
  EXPECT_EQ(b.finestra.inAttesa(), caso.computerSubito);
  if (caso.computerSubito) {
    ASSERT_TRUE(b.finestra.finisciPausa());
    // Four saved symbols plus the computer's opening move; the player's X is next.
    EXPECT_EQ(b.Simboli(), 5);
    EXPECT_EQ(b.gioco.segno, "O");
  } else {
    EXPECT_EQ(b.gioco.segnoGiocatore1, "O");
    b.Clic(0);
    EXPECT_EQ(b.finestra.tabellone.cella(0, 9), "O");
    ASSERT_TRUE(b.finestra.finisciPausa());
    // Four saved symbols, the player's O and the computer's reply.
    EXPECT_EQ(b.Simboli(), 6);
  }
}

INSTANTIATE_TEST_SUITE_P(Computer, AperturaTest,
                         ::testing::Values(Apertura{"NoSymbolChosenYetThePlayerTakesO", false, false, false},
                                           Apertura{"ThePlayerChoseCerchio", true, false, false},
                                           Apertura{"ThePlayerChoseCroceTheComputerMovesFirst", true, true, true}),
                         [](const auto& riga) { return std::string(riga.param.nome); });

TEST(ComputerTest, WithTheOptionOffAnOpenedGameIsForTwoPlayers) {
  CartellaTemporanea cartella;
  const auto percorso = cartella / "due.lmp";
  BancoComputer b;
  b.Inizia("Anna", true);
  b.Clic(5);
  b.finestra.finisciPausa();
  b.dialoghi.file.push_back(percorso);
  b.file.Salvaconnome1Click();
  // The option goes off after the save, while the computer still has a symbol from the first game.
  // The open must clear that symbol, or the clicks below would start a pause.
  b.gioco.computer.attivo = false;
  b.file.ApriFile(percorso);
  EXPECT_TRUE(b.gioco.computer.segno.empty());
  b.Clic(0);
  b.Clic(1);
  EXPECT_FALSE(b.finestra.inAttesa());
  // Two symbols from the saved exchange and two from the clicks, with no reply added.
  EXPECT_EQ(b.Simboli(), 4);
}

}  // namespace
}  // namespace lampo::test
