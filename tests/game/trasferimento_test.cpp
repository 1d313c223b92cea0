// The symbol advance and the capture of the board into the record; the
// restore, which opening a game runs, is tested with it in tests/comandi.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/regole.h"
#include "tests/game/tavole.h"
#include "tests/support/orologio_fisso.h"

namespace lampo::test {
namespace {

// --- CambiaSegno ---------------------------------------------------------

struct Avanzamento {
  const char* nome;
  // GoogleTest uses this to print the parameter by name in place of its raw bytes.
  friend std::ostream& operator<<(std::ostream& o, const Avanzamento& x) { return o << x.nome; }
  std::string prima, dopo;
};

class CambiaSegnoTest : public testing::TestWithParam<Avanzamento> {};

// CambiaSegno changes its argument in place, so the result is read back from the same string.
TEST_P(CambiaSegnoTest, XBecomesOAndAnythingElseBecomesX) {
  std::string simbolo = GetParam().prima;
  CambiaSegno(simbolo);
  EXPECT_EQ(simbolo, GetParam().dopo);
}

// Only the exact one-character string "X" turns into O. Lower case, a trailing space or a doubled
// X all count as something else, and so does the empty string, which makes X the result when no
// symbol was there.
INSTANTIATE_TEST_SUITE_P(Simboli, CambiaSegnoTest,
                         testing::Values(Avanzamento{"vuoto", "", "X"}, Avanzamento{"x_minuscola", "x", "X"},
                                         Avanzamento{"O", "O", "X"}, Avanzamento{"X", "X", "O"},
                                         Avanzamento{"o_minuscola", "o", "X"},
                                         Avanzamento{"due_caratteri", "XX", "X"},
                                         Avanzamento{"X_con_spazio", "X ", "X"}),
                         [](const auto& riga) { return std::string(riga.param.nome); });

// --- LeggiGriglia ----------------------------------------------------------

// A clock that gives a new value at each read and remembers the order.
class OrologioSequenziale final : public Orologio {
 public:
  // Mutable because the clock's methods are const, yet each read has to be recorded.
  mutable std::vector<std::string> letture;
  double oggi() const override {
    letture.emplace_back("data");
    // The entry is added before the value is computed, so the result carries its position: 40001
    // if the date is read first, 40002 if second.
    return 40000.0 + static_cast<double>(letture.size());
  }
  double oraDelGiorno() const override {
    letture.emplace_back("ora");
    // By the same count the time is 0.125 when read first and 0.25 when read second.
    return 0.125 * static_cast<double>(letture.size());
  }
};

// Checks the order twice, through the list of reads and through the values stored in the record,
// and an extra read of the clock would lengthen the list and fail.
TEST(LeggiGrigliaTest, ReadsTheTimeOfDayThenTheDate) {
  Gioco gioco;
  GrigliaInMemoria griglia;
  OrologioSequenziale orologio;
  LeggiGriglia(gioco, griglia, orologio);
  EXPECT_EQ(orologio.letture, (std::vector<std::string>{"ora", "data"}));
  EXPECT_EQ(gioco.partita.ora, 0.125);
  EXPECT_EQ(gioco.partita.data, 40002.0);
}

TEST(LeggiGrigliaTest, EmptyBoardGivesAllZeroCodes) {
  Gioco gioco;
  for (auto& riga : gioco.partita.tabellone) {
    // Filled with X beforehand, so the zeros found afterwards must have been written by the
    // capture and are not just the record's starting state.
    for (auto& codice : riga) codice = kCodiceX;
  }
  GrigliaInMemoria griglia;
  LeggiGriglia(gioco, griglia, OrologioFisso{});
  for (const auto& riga : gioco.partita.tabellone) {
    for (const auto codice : riga) EXPECT_EQ(codice, kVuoto);
  }
}

// The board is addressed by column and then row, the record by row and then column. The cells are
// chosen off the diagonal, where swapping the two indexes would show.
TEST(LeggiGrigliaTest, CellColumnRowGoesToRecordRowColumn) {
  Gioco gioco;
  GrigliaInMemoria griglia;
  griglia.scriviCella(3, 9, "X");
  griglia.scriviCella(14, 0, "O");
  griglia.scriviCella(0, 8, "O");
  LeggiGriglia(gioco, griglia, OrologioFisso{});
  for (int riga = 0; riga < kRighe; ++riga) {
    for (int colonna = 0; colonna < kColonne; ++colonna) {
      // Every cell is checked, so a symbol copied to a second place fails as well as one that is
      // missing.
      std::int32_t atteso = kVuoto;
      if (riga == 9 && colonna == 3) atteso = kCodiceX;
      if ((riga == 0 && colonna == 14) || (riga == 8 && colonna == 0)) atteso = kCodiceO;
      EXPECT_EQ(gioco.partita.tabellone[riga][colonna], atteso) << "row " << riga << " column " << colonna;
    }
  }
}

struct CodiceCatturato {
  const char* nome;
  friend std::ostream& operator<<(std::ostream& o, const CodiceCatturato& x) { return o << x.nome; }
  std::string testo;
  // The code already in the record before the capture; it shows whether the capture wrote the cell
  // or left it.
  std::int32_t prima;
  std::int32_t dopo;
};

class CodiceCatturatoTest : public testing::TestWithParam<CodiceCatturato> {};

// A text that is not "X", "O" or empty leaves the earlier code in place, so a captured record can
// keep a value from before.
TEST_P(CodiceCatturatoTest, OnlyXOAndEmptyAreWritten) {
  const CodiceCatturato& caso = GetParam();
  Gioco gioco;
  GrigliaInMemoria griglia;
  griglia.scriviCella(6, 4, caso.testo);
  // Seeded before the capture, with the indexes in the opposite order from the cell above: column
  // 6, row 4 becomes [4][6].
  gioco.partita.tabellone[4][6] = caso.prima;
  LeggiGriglia(gioco, griglia, OrologioFisso{});
  EXPECT_EQ(gioco.partita.tabellone[4][6], caso.dopo);
}

// The codes are written as plain numbers, so a change to the constants would fail here. The 7 is
// none of the three codes: it has to survive an unknown text and give way to an empty one.
INSTANTIATE_TEST_SUITE_P(
    Testi, CodiceCatturatoTest,
    testing::Values(CodiceCatturato{"X_su_vuoto", "X", 0, 2}, CodiceCatturato{"X_su_O", "X", 1, 2},
                    CodiceCatturato{"O_su_X", "O", 2, 1}, CodiceCatturato{"vuoto_su_X", "", 2, 0},
                    CodiceCatturato{"vuoto_su_7", "", 7, 0},
                    CodiceCatturato{"x_minuscola_lascia_1", "x", 1, 1},
                    CodiceCatturato{"o_minuscola_lascia_0", "o", 0, 0},
                    CodiceCatturato{"XX_lascia_7", "XX", 7, 7}, CodiceCatturato{"spazio_lascia_2", " ", 2, 2}),
    [](const auto& riga) { return std::string(riga.param.nome); });

struct NomeCatturato {
  const char* nome;
  friend std::ostream& operator<<(std::ostream& o, const NomeCatturato& x) { return o << x.nome; }
  std::string giocatore;
  // The length expected in the record, in bytes and never above 20.
  std::size_t lunghezza;
};

class NomeCatturatoTest : public testing::TestWithParam<NomeCatturato> {};

// Only the copy in the record is cut; the names in Gioco stay whole after the capture.
TEST_P(NomeCatturatoTest, NamesAreCutToTwentyBytesAndTheVariablesKeepThemWhole) {
  const NomeCatturato& caso = GetParam();
  Gioco gioco;
  gioco.nome1 = caso.giocatore;
  // The prefix keeps the two names different, so a swap would be noticed. It also makes this one
  // two bytes longer: the name of exactly 20 bytes fits whole as the first player's but loses its
  // last two bytes here.
  gioco.nome2 = "2:" + caso.giocatore;
  GrigliaInMemoria griglia;
  LeggiGriglia(gioco, griglia, OrologioFisso{});
  EXPECT_EQ(gioco.partita.giocatore1.lunghezza, caso.lunghezza);
  EXPECT_EQ(gioco.partita.giocatore1.testo(), caso.giocatore.substr(0, caso.lunghezza));
  EXPECT_EQ(gioco.partita.giocatore2.testo(), gioco.nome2.substr(0, 20));
  EXPECT_EQ(gioco.nome1, caso.giocatore);
}

// The cut falls between 20 and 21 bytes. In the last case each accented letter is a single byte,
// so the name counts 12.
INSTANTIATE_TEST_SUITE_P(Nomi, NomeCatturatoTest,
                         testing::Values(NomeCatturato{"vuoto", "", 0}, NomeCatturato{"breve", "Anna", 4},
                                         NomeCatturato{"venti", "Giovanni Battista Ro", 20},
                                         NomeCatturato{"ventuno", "Giovanni Battista Ros", 20},
                                         NomeCatturato{"venticinque", "Giovanni Battista Rossin", 20},
                                         NomeCatturato{"accenti_un_byte", "Nicol\xF2 Ferr\xE8", 12}),
                         [](const auto& riga) { return std::string(riga.param.nome); });

class UltimoSegnoCatturatoTest : public testing::TestWithParam<std::string> {};

// The capture empties the record's last symbol even when a turn is in progress, and leaves the one
// in Gioco alone.
TEST_P(UltimoSegnoCatturatoTest, IsEmptyWhateverSegnoHolds) {
  Gioco gioco;
  gioco.segno = GetParam();
  // Stale content, length and both characters, so the test can tell clearing from leaving
  // untouched. The characters must become zero too, not just the length.
  gioco.partita.ultimoSegno.lunghezza = 2;
  gioco.partita.ultimoSegno.caratteri = {'X', 'O'};
  GrigliaInMemoria griglia;
  LeggiGriglia(gioco, griglia, OrologioFisso{});
  EXPECT_EQ(gioco.partita.ultimoSegno.lunghezza, 0);
  EXPECT_EQ(gioco.partita.ultimoSegno.caratteri[0], '\0');
  EXPECT_EQ(gioco.partita.ultimoSegno.caratteri[1], '\0');
  EXPECT_EQ(gioco.segno, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Segni, UltimoSegnoCatturatoTest, testing::Values("X", "O", ""),
                         [](const auto& riga) { return riga.param.empty() ? std::string("vuoto") : riga.param; });

// --- ShortString -------------------------------------------------------------

struct Lunghezza {
  const char* nome;
  friend std::ostream& operator<<(std::ostream& o, const Lunghezza& x) { return o << x.nome; }
  // Written straight into the length field; it can exceed the capacity, since a byte goes up to
  // 255.
  std::uint8_t byte;
  std::size_t lettiDa20, lettiDa2;
};

class LunghezzaTest : public testing::TestWithParam<Lunghezza> {};

// The reader has to limit the length itself, or a large byte would make it run past the end of the
// array.
TEST_P(LunghezzaTest, ALengthByteAboveTheCapacityReadsAsTheCapacity) {
  ShortString<20> nome;
  // All 20 places get a different letter, a to t, so the text read back shows exactly how many
  // bytes were taken.
  for (std::size_t i = 0; i < 20; ++i) nome.caratteri[i] = static_cast<char>('a' + i);
  nome.lunghezza = GetParam().byte;
  EXPECT_EQ(nome.testo(), std::string("abcdefghijklmnopqrst").substr(0, GetParam().lettiDa20));

  // The same byte is tried on a capacity of 2, which shows that the limit follows the template
  // argument: 3 reads three bytes above but only two here.
  ShortString<2> segno;
  segno.caratteri = {'X', 'O'};
  segno.lunghezza = GetParam().byte;
  EXPECT_EQ(segno.testo(), std::string("XO").substr(0, GetParam().lettiDa2));
}

// The values sit on both sides of each limit, 2 and 3 for the short string and 20 and 21 for the
// long one, with 0 and 255 as the extremes.
INSTANTIATE_TEST_SUITE_P(Byte, LunghezzaTest,
                         testing::Values(Lunghezza{"zero", 0, 0, 0}, Lunghezza{"uno", 1, 1, 1},
                                         Lunghezza{"due", 2, 2, 2}, Lunghezza{"tre", 3, 3, 2},
                                         Lunghezza{"venti", 20, 20, 2}, Lunghezza{"ventuno", 21, 20, 2},
                                         Lunghezza{"massimo", 255, 20, 2}),
                         [](const auto& riga) { return std::string(riga.param.nome); });

TEST(ShortStringTest, AShorterTextMeansOnlyItsOwnBytes) {
  ShortString<20> nome;
  nome.assegna("Massimiliano");
  // The second text is shorter than the first, so reading by the old length would return "Ugo"
  // with more bytes after it. What the places beyond the length hold is not checked.
  nome.assegna("Ugo");
  EXPECT_EQ(nome.lunghezza, 3);
  EXPECT_EQ(nome.testo(), "Ugo");
}

}  // namespace
}  // namespace lampo::test
