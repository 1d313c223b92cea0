// An opened game shown: the restored phase first, then the record back onto
// the board and into the game variables (MostraPartita, RipristinaPartita).
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "comandi/comandi_gioco.h"
#include "game/regole.h"
#include "tests/game/tavole.h"
#include "tests/support/doppi.h"

namespace lampo::test {
namespace {

// --- MostraPartita -------------------------------------------------------------

const std::vector<std::string> kStatoDiGioco = {
    "mostra griglia on",         "voce Salva1 on",        "voce Salvaconnome1 on",
    "voce Opzionisalva1 on",     "voce Nuovapartita1 on", "voce Iniziapartita1 off",
    "mostra Image3 on",          "mostra Image1 off",     "griglia abilitata on",
    "voce Infpartita1 on"};

// Wraps the recording window so that cell writes join its list of calls, and
// notes what the game variables held at the first call and the first write.
class FinestraTracciata final : public FinestraPrincipale {
 public:
  // griglia_ receives a reference to an object still being built. That is fine because its
  // constructor just stores it.
  FinestraTracciata(FinestraRegistrata& registrata, const Gioco& gioco)
      : registrata_(registrata), griglia_(*this), gioco_(gioco) {}

  // presa marks the snapshot as taken. An empty segno cannot serve for that, since it is a value
  // the test itself starts from.
  struct Istantanea {
    bool presa = false;
    std::string segno, nome1, nome2;
  };
  Istantanea primaChiamata, primaScrittura;

  // Asking for the board is not noted as a call. The writes made through it are.
  Griglia& griglia() override { return griglia_; }
  // The note comes before the forwarding, here and in the methods below, so it holds the variables
  // as they were when the call arrived.
  void abilitaGriglia(bool a) override { Nota(primaChiamata); registrata_.abilitaGriglia(a); }
  void abilitaVoce(Voce v, bool a) override { Nota(primaChiamata); registrata_.abilitaVoce(v, a); }
  void mostraControllo(Controllo c, bool v) override { Nota(primaChiamata); registrata_.mostraControllo(c, v); }
  void spunta(Controllo c, bool s) override { Nota(primaChiamata); registrata_.spunta(c, s); }
  void mostraFinestra(bool v) override { Nota(primaChiamata); registrata_.mostraFinestra(v); }
  void apriVittoria() override { Nota(primaChiamata); registrata_.apriVittoria(); }

 private:
  // As a nested class it can reach the outer window's private Nota and registrata_, which lets
  // cell writes and window calls share one ordered list.
  class GrigliaTracciata final : public Griglia {
   public:
    explicit GrigliaTracciata(FinestraTracciata& f) : f_(f) {}
    // Reads go straight through and leave no trace, so they cannot upset the count of calls.
    std::string cella(int c, int r) const override { return f_.registrata_.tabellone.cella(c, r); }
    void scriviCella(int c, int r, const std::string& t) override {
      f_.Nota(f_.primaScrittura);
      // Column first, then row, then the text. Clearing a cell leaves a trailing space, as in
      // "cella 0,0 ".
      f_.registrata_.chiamate.push_back("cella " + std::to_string(c) + "," + std::to_string(r) + " " + t);
      f_.registrata_.tabellone.scriviCella(c, r, t);
    }
    int colonnaCorrente() const override { return f_.registrata_.tabellone.colonnaCorrente(); }

   private:
    FinestraTracciata& f_;
  };

  void Nota(Istantanea& i) const {
    // The first call wins and later ones change nothing, so one snapshot keeps the state at the
    // earliest moment of its kind.
    if (i.presa) return;
    i = {true, gioco_.segno, gioco_.nome1, gioco_.nome2};
  }

  FinestraRegistrata& registrata_;
  GrigliaTracciata griglia_;
  const Gioco& gioco_;
};

TEST(MostraPartitaTest, AppliesThePlayingStateBeforeAnyVariableOrCell) {
  Gioco gioco;
  // These old values differ from what the record will give, so a snapshot tells whether it was
  // taken before or after the variables were restored.
  gioco.segno = "";
  gioco.nome1 = "vecchio1";
  gioco.nome2 = "vecchio2";
  gioco.partita.giocatore1.assegna("Anna");
  gioco.partita.giocatore2.assegna("Bruno");
  // The record is indexed by row and then column, the reverse of cella(). This is column 0 of the
  // bottom row.
  gioco.partita.tabellone[9][0] = kCodiceX;
  FinestraRegistrata registrata;
  FinestraTracciata finestra(registrata, gioco);

  MostraPartita(gioco, finestra);

  // Guards the slice below, which would run past the end of a shorter list.
  ASSERT_GE(registrata.chiamate.size(), kStatoDiGioco.size());
  const std::vector<std::string> primi(registrata.chiamate.begin(),
                                       registrata.chiamate.begin() + static_cast<long>(kStatoDiGioco.size()));
  EXPECT_EQ(primi, kStatoDiGioco);
  // Every code here is 0, 1 or 2, so every cell is written, row by row;
  // the state hook is asked last, once the game is on the board.
  ASSERT_EQ(registrata.chiamate.size(), kStatoDiGioco.size() + 150 + kComandiDiStato.size());
  for (std::size_t i = kStatoDiGioco.size(); i < kStatoDiGioco.size() + 150; ++i) {
    // rfind with position 0 can match only at the start, so the result is 0 exactly when the entry
    // begins with the prefix.
    EXPECT_EQ(registrata.chiamate[i].rfind("cella ", 0), 0u) << registrata.chiamate[i];
  }
  for (std::size_t i = 0; i < kComandiDiStato.size(); ++i) {
    // Checks the item and its order in kComandiDiStato but not whether it went on or off, which is
    // left to the tests of the hook.
    EXPECT_EQ(registrata.chiamate[kStatoDiGioco.size() + 150 + i].rfind("voce " + std::string(Nome(kComandiDiStato[i].voce)), 0), 0u);
  }
  // Column 1 of row 0 follows column 0, so the column runs fastest. The piece in row 9, column 0
  // is therefore write number 9 * 15 + 0 = 135.
  EXPECT_EQ(registrata.chiamate[kStatoDiGioco.size()], "cella 0,0 ");
  EXPECT_EQ(registrata.chiamate[kStatoDiGioco.size() + 1], "cella 1,0 ");
  EXPECT_EQ(registrata.chiamate[kStatoDiGioco.size() + 135], "cella 0,9 X");

  // The first window call still sees the old values, while the first cell write sees all the new
  // ones. The variables are thus restored between the phase and the board.
  EXPECT_EQ(finestra.primaChiamata.segno, "");
  EXPECT_EQ(finestra.primaChiamata.nome1, "vecchio1");
  // The record's last sign was left empty, and an empty sign restores as "O".
  EXPECT_EQ(finestra.primaScrittura.segno, "O");
  EXPECT_EQ(finestra.primaScrittura.nome1, "Anna");
  EXPECT_EQ(finestra.primaScrittura.nome2, "Bruno");
}

TEST(MostraPartitaTest, LeavesTheOtherVariablesAndTheRecordAlone) {
  Gioco gioco;
  gioco.segnoGiocatore1 = "O";
  gioco.vincitore = "Carla";
  gioco.vittoria = true;
  gioco.salvato = true;
  gioco.nomeFile = "partita.lmp";
  gioco.partita.ora = 0.3;
  gioco.partita.data = 40000;
  gioco.partita.giocatore1.assegna("Anna");
  gioco.partita.ultimoSegno.assegna("X");
  // A code that stands for no symbol. The comparison with prima shows that it stays in the record
  // and is not tidied up.
  gioco.partita.tabellone[2][3] = 7;
  // A full copy, so the last check covers the date, the time and every cell without naming them.
  const TPartita prima = gioco.partita;
  FinestraRegistrata finestra;

  MostraPartita(gioco, finestra);

  EXPECT_EQ(gioco.segnoGiocatore1, "O");
  EXPECT_EQ(gioco.vincitore, "Carla");
  EXPECT_TRUE(gioco.vittoria);
  EXPECT_TRUE(gioco.salvato);
  EXPECT_EQ(gioco.nomeFile, "partita.lmp");
  EXPECT_EQ(gioco.partita, prima);
}

// One code of the record, with the text of the cell before and after the restore. The code is
// signed so that a negative one can be tried.
struct CodiceRipristinato {
  const char* nome;
  friend std::ostream& operator<<(std::ostream& o, const CodiceRipristinato& x) { return o << x.nome; }
  std::int32_t codice;
  std::string prima, dopo;
};

class CodiceRipristinatoTest : public testing::TestWithParam<CodiceRipristinato> {};

TEST_P(CodiceRipristinatoTest, KnownCodesOverwriteAndOthersLeaveTheCell) {
  const CodiceRipristinato& caso = GetParam();
  Gioco gioco;
  FinestraRegistrata finestra;
  // No cell starts empty, so an empty cell afterwards must have been cleared by the restore.
  Disegna(finestra.tabellone, {"XXXXXXXXXXXXXXX", "OOOOOOOOOOOOOOO", "XXXXXXXXXXXXXXX", "OOOOOOOOOOOOOOO",
                               "XXXXXXXXXXXXXXX", "OOOOOOOOOOOOOOO", "XXXXXXXXXXXXXXX", "OOOOOOOOOOOOOOO",
                               "XXXXXXXXXXXXXXX", "OOOOOOOOOOOOOOO"});
  // Column 11, row 6: the same cell as tabellone[6][11] in the next line.
  finestra.tabellone.scriviCella(11, 6, caso.prima);
  gioco.partita.tabellone[6][11] = caso.codice;
  // Three fixed cells go with every row of the table, each holding something other than its code
  // will write: X is cleared, O becomes X and X becomes O. They show that an unknown code
  // elsewhere does not stop the restore.
  gioco.partita.tabellone[0][0] = kVuoto;
  gioco.partita.tabellone[1][0] = kCodiceX;
  gioco.partita.tabellone[2][0] = kCodiceO;

  MostraPartita(gioco, finestra);

  EXPECT_EQ(finestra.tabellone.cella(11, 6), caso.dopo);
  EXPECT_EQ(finestra.tabellone.cella(0, 0), "");
  EXPECT_EQ(finestra.tabellone.cella(0, 1), "X");
  EXPECT_EQ(finestra.tabellone.cella(0, 2), "O");
  EXPECT_EQ(finestra.tabellone.cella(1, 1), "");  // a zero code of the record
}

// Code 7 is tried over O, X and an empty cell, because one case alone could not tell a cell left
// as it was from one given a fixed text.
INSTANTIATE_TEST_SUITE_P(
    Codici, CodiceRipristinatoTest,
    testing::Values(CodiceRipristinato{"zero_svuota_X", 0, "X", ""},
                    CodiceRipristinato{"uno_scrive_O_su_X", 1, "X", "O"},
                    CodiceRipristinato{"due_scrive_X_su_O", 2, "O", "X"},
                    CodiceRipristinato{"due_scrive_X_su_vuoto", 2, "", "X"},
                    CodiceRipristinato{"sette_lascia_O", 7, "O", "O"},
                    CodiceRipristinato{"sette_lascia_X", 7, "X", "X"},
                    CodiceRipristinato{"sette_lascia_vuoto", 7, "", ""},
                    CodiceRipristinato{"tre_lascia_X", 3, "X", "X"},
                    CodiceRipristinato{"meno_uno_lascia_O", -1, "O", "O"}),
    [](const auto& riga) { return std::string(riga.param.nome); });

// Starts from a full board of alternating symbols, so every one of the 150 cells has something to
// lose.
TEST(MostraPartitaTest, ARecordOfZerosEmptiesTheWholeBoard) {
  Gioco gioco;
  FinestraRegistrata finestra;
  Disegna(finestra.tabellone, {"XOXOXOXOXOXOXOX", "OXOXOXOXOXOXOXO", "XOXOXOXOXOXOXOX", "OXOXOXOXOXOXOXO",
                               "XOXOXOXOXOXOXOX", "OXOXOXOXOXOXOXO", "XOXOXOXOXOXOXOX", "OXOXOXOXOXOXOXO",
                               "XOXOXOXOXOXOXOX", "OXOXOXOXOXOXOXO"});
  MostraPartita(gioco, finestra);
  EXPECT_EQ(Fotografa(finestra.tabellone), Righe(kVuota));
}

// The length and the bytes are given separately so that a row can hold combinations that do not
// agree, such as a length of 0 with an X still in the first byte.
struct SegnoRipristinato {
  const char* nome;
  friend std::ostream& operator<<(std::ostream& o, const SegnoRipristinato& x) { return o << x.nome; }
  std::uint8_t lunghezza;
  std::array<char, 2> caratteri;
  std::string segno;
};

class SegnoRipristinatoTest : public testing::TestWithParam<SegnoRipristinato> {};

// One advance turns "X" into "O" and anything else into "X". Twice over, "X" goes to "O" and back
// to "X", while "O", an empty sign or any other text goes to "X" and then "O".
TEST_P(SegnoRipristinatoTest, SegnoComesFromUltimoSegnoAdvancedTwice) {
  Gioco gioco;
  gioco.segno = "X";
  // Written field by field, not with assegna, so the record holds exactly the bytes of the row.
  gioco.partita.ultimoSegno.lunghezza = GetParam().lunghezza;
  gioco.partita.ultimoSegno.caratteri = GetParam().caratteri;
  FinestraRegistrata finestra;
  MostraPartita(gioco, finestra);
  EXPECT_EQ(gioco.segno, GetParam().segno);
}

// "X" is the one row that gives X. The match is on the whole text and its case, so "x" and "XO"
// end as "O", and a length of 0 hides the leftover X.
INSTANTIATE_TEST_SUITE_P(
    Segni, SegnoRipristinatoTest,
    testing::Values(SegnoRipristinato{"vuoto", 0, {'\0', '\0'}, "O"},
                    SegnoRipristinato{"vuoto_con_resti", 0, {'X', '\0'}, "O"},
                    SegnoRipristinato{"X", 1, {'X', '\0'}, "X"}, SegnoRipristinato{"O", 1, {'O', '\0'}, "O"},
                    SegnoRipristinato{"x_minuscola", 1, {'x', '\0'}, "O"},
                    SegnoRipristinato{"XO", 2, {'X', 'O'}, "O"},
                    // Cut to two bytes: "X" and a NUL, which is not "X".
                    SegnoRipristinato{"lunghezza_255", 255, {'X', '\0'}, "O"}),
    [](const auto& riga) { return std::string(riga.param.nome); });

struct NomeRipristinato {
  const char* nome;
  friend std::ostream& operator<<(std::ostream& o, const NomeRipristinato& x) { return o << x.nome; }
  std::uint8_t lunghezza;
  std::string nome1;
};

class NomeRipristinatoTest : public testing::TestWithParam<NomeRipristinato> {};

// Both names start as "prima", so the row of length zero also shows that an empty name replaces
// the old one.
TEST_P(NomeRipristinatoTest, NamesComeFromTheLengthByteCutToTwenty) {
  Gioco gioco;
  gioco.nome1 = "prima";
  gioco.nome2 = "prima";
  const std::string venti = "ABCDEFGHIJKLMNOPQRST";
  // All twenty bytes are filled whatever the length, with no terminator, so just the length byte
  // can shorten a name.
  for (std::size_t i = 0; i < 20; ++i) {
    gioco.partita.giocatore1.caratteri[i] = venti[i];
    // Adding 32 makes the ASCII capital lower case. The two players then hold different letters,
    // and a mix-up between them would show.
    gioco.partita.giocatore2.caratteri[i] = static_cast<char>(venti[i] + 32);
  }
  gioco.partita.giocatore1.lunghezza = GetParam().lunghezza;
  gioco.partita.giocatore2.lunghezza = GetParam().lunghezza;
  FinestraRegistrata finestra;
  MostraPartita(gioco, finestra);
  EXPECT_EQ(gioco.nome1, GetParam().nome1);
  std::string minuscolo = GetParam().nome1;
  // The same shift applied to the expected name, so the table needs one column for both players.
  for (char& c : minuscolo) c = static_cast<char>(c + 32);
  EXPECT_EQ(gioco.nome2, minuscolo);
}

// 20 is the last length taken as it is. 21 and 255 claim more than the field holds and still give
// the twenty letters.
INSTANTIATE_TEST_SUITE_P(Lunghezze, NomeRipristinatoTest,
                         testing::Values(NomeRipristinato{"zero", 0, ""}, NomeRipristinato{"cinque", 5, "ABCDE"},
                                         NomeRipristinato{"venti", 20, "ABCDEFGHIJKLMNOPQRST"},
                                         NomeRipristinato{"ventuno", 21, "ABCDEFGHIJKLMNOPQRST"},
                                         NomeRipristinato{"massimo", 255, "ABCDEFGHIJKLMNOPQRST"}),
                         [](const auto& riga) { return std::string(riga.param.nome); });

TEST(MostraPartitaTest, CaptureThenRestoreGivesTheSameBoardAndNamesCutToTwenty) {
  const Disegno disegno = {"X..............", "O.............X", "X.O...........O", "O.X.......X...X",
                           "X.O..O....O...O", "O.X..X.X..X...X", "X.O..O.O..O.X.O", "O.X..X.X..X.O.X",
                           "XOOXXO.O.OOXX.O", "OXXOOXOXOXXOOXX"};
  Gioco gioco;
  // 26 characters. The first twenty end exactly after "Benedetta", so the cut leaves no trailing
  // space.
  gioco.nome1 = "Anna Maria Benedetta Carla";
  gioco.nome2 = "Bruno";
  FinestraRegistrata prima;
  Disegna(prima.tabellone, disegno);
  LeggiGriglia(gioco, prima.tabellone, OrologioFisso{});

  Gioco ripreso;
  // Nothing but the record passes from one game to the other, so the board and names checked below
  // can come from nowhere else.
  ripreso.partita = gioco.partita;
  FinestraRegistrata dopo;
  // Filled with O so that the empty cells of the drawing must be cleared and its X cells
  // overwritten. On an empty board a skipped clear would go unnoticed.
  Disegna(dopo.tabellone, {"OOOOOOOOOOOOOOO", "OOOOOOOOOOOOOOO", "OOOOOOOOOOOOOOO", "OOOOOOOOOOOOOOO",
                           "OOOOOOOOOOOOOOO", "OOOOOOOOOOOOOOO", "OOOOOOOOOOOOOOO", "OOOOOOOOOOOOOOO",
                           "OOOOOOOOOOOOOOO", "OOOOOOOOOOOOOOO"});
  MostraPartita(ripreso, dopo);

  EXPECT_EQ(Fotografa(dopo.tabellone), Righe(disegno));
  EXPECT_EQ(ripreso.nome1, "Anna Maria Benedetta");
  EXPECT_EQ(ripreso.nome2, "Bruno");
  EXPECT_EQ(ripreso.segno, "O");
}

}  // namespace
}  // namespace lampo::test
