// The program's sentences as the floors below the windows hand them on: the
// places filled once, the source text as the catalogue knows it.
#include "comandi/testi.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace lampo {
namespace {

// Checks how numbered places such as %1 are filled in and how a Testo tells a sentence with a
// source from literal text. The table drives Riempi directly, one test per row. The TestoTest
// cases go through Testo, whose filled Windows-1252 text, context and source are read back
// separately.
struct Riempimento {
  const char* nome;
  const char* formato;
  std::vector<std::string> argomenti;
  const char* atteso;
  friend std::ostream& operator<<(std::ostream& o, const Riempimento& r) { return o << r.nome; }
};

class RiempiTest : public testing::TestWithParam<Riempimento> {};

TEST_P(RiempiTest, FillsEachPlaceOnceWithItsArgument) {
  EXPECT_EQ(Riempi(GetParam().formato, GetParam().argomenti), GetParam().atteso);
}

// An argument's own text must not be scanned again: filling "%1 contro %2" with "%2" and "Bruno"
// one place after the other would turn the inserted %2 into a second Bruno, where "%2 contro
// Bruno" is expected.
const Riempimento kRiempimenti[] = {
    {"one_place", "Cancellare %1?", {"/a/b.lmp"}, "Cancellare /a/b.lmp?"},
    {"two_places", "%1 contro %2", {"Anna", "Bruno"}, "Anna contro Bruno"},
    {"places_out_of_order", "%2 e %1", {"Anna", "Bruno"}, "Bruno e Anna"},
    {"an_argument_holding_a_place", "Il giocatore %1 deve", {"%1%2"}, "Il giocatore %1%2 deve"},
    {"the_first_argument_holding_the_second_place", "%1 contro %2", {"%2", "Bruno"}, "%2 contro Bruno"},
    {"a_place_without_its_argument", "%1 e %2", {"Anna"}, "Anna e %2"},
    {"no_place", "Directory creata", {}, "Directory creata"},
    {"a_percent_sign_alone", "100% e %", {"x"}, "100% e %"},
    {"place_zero_is_no_place", "%0 %1", {"x"}, "%0 x"},
    {"an_empty_argument", "Il file %1 \xE8", {""}, "Il file  \xE8"},
};

INSTANTIATE_TEST_SUITE_P(Testi, RiempiTest, testing::ValuesIn(kRiempimenti),
                         [](const auto& riga) { return std::string(riga.param.nome); });

TEST(TestoTest, ASentenceReadsAsItsSourceInWindows1252) {
  // The argument is already in Windows-1252 (0xF2) and passes unchanged, while the source's è
  // comes out as the single byte 0xE8.
  const Testo frase(LAMPO_TESTO("Comandi", "Il file %1 è stato danneggiato"), {"/home/Nicol\xF2.lmp"});
  EXPECT_EQ(frase.cp1252(), "Il file /home/Nicol\xF2.lmp \xE8 stato danneggiato");
  EXPECT_STREQ(frase.contesto(), "Comandi");
  EXPECT_STREQ(frase.sorgente(), "Il file %1 è stato danneggiato");
  EXPECT_FALSE(frase.letterale());
}

TEST(TestoTest, ATextFromOutsideIsNeverASentence) {
  const Testo nome = Testo::Letterale("%1 <b>");
  EXPECT_TRUE(nome.letterale());
  EXPECT_EQ(nome.cp1252(), "%1 <b>");
  // Equal characters do not make a literal equal to a sentence.
  EXPECT_FALSE(nome == Testo(LAMPO_TESTO("Comandi", "%1 <b>")));
  EXPECT_TRUE(Testo().vuoto());
  EXPECT_FALSE(nome.vuoto());
}

}  // namespace
}  // namespace lampo
