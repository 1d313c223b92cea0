// The record's bytes: where each field lies, its byte order, and that every
// meaningful byte survives a decode and an encode.
#include "storage/formato.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/cartella_temporanea.h"

namespace lampo {
namespace {

// One row of the table below: prepara changes a single field of a fresh record, and attesi holds
// the bytes that must then start at offset. Whatever lies outside that range is expected to be
// zero, so a row states only its own field.
struct CasoByte {
  std::string nome;
  std::function<void(TPartita&)> prepara;
  std::size_t offset;
  std::vector<std::uint8_t> attesi;
};

// The test framework finds this by argument lookup and prints the case's name; otherwise a failure
// would dump the struct's raw bytes.
void PrintTo(const CasoByte& c, std::ostream* os) { *os << c.nome; }

class PosizioneDeiCampi : public ::testing::TestWithParam<CasoByte> {};

// The field's bytes are where they belong, and every other byte stays zero:
// a field written over its neighbour fails here.
TEST_P(PosizioneDeiCampi, SoloIByteDelCampoCambiano) {
  const CasoByte& caso = GetParam();
  // The check counts on a fresh TPartita encoding to zeros alone: a default other than zero in
  // some field would fail every case that does not set that field.
  TPartita p;
  caso.prepara(p);
  const BytesRecord b = CodificaRecord(p);
  for (std::size_t i = 0; i < b.size(); ++i) {
    // A half-open range: for the X at 612 with four bytes, 612 to 615 are compared with attesi,
    // and 611 and 616 must be zero.
    const bool nelCampo = i >= caso.offset && i < caso.offset + caso.attesi.size();
    const std::uint8_t atteso = nelCampo ? caso.attesi[i - caso.offset] : 0;
    EXPECT_EQ(b[i], atteso) << "byte " << i;
  }
}

// Builds a text field as it lies in the record: a length byte, then exactly capacita bytes padded
// with zeros, so a capacity of 20 gives 21 bytes. The length is passed apart from the text so that
// a case can make the two disagree, as the one with 255 and an empty text does.
std::vector<std::uint8_t> Testo(std::uint8_t lunghezza, const std::string& s, std::size_t capacita) {
  std::vector<std::uint8_t> v{lunghezza};
  for (std::size_t i = 0; i < capacita; ++i) v.push_back(i < s.size() ? static_cast<std::uint8_t>(s[i]) : 0);
  return v;
}

// Numbers are expected with the lowest byte first. A cell lies at 60 + 60 * row + 4 * column,
// since a row is 15 cells of four bytes: row 9, column 3 gives 60 + 540 + 12 = 612.
INSTANTIATE_TEST_SUITE_P(
    Record, PosizioneDeiCampi,
    ::testing::Values(
        CasoByte{"ora_mezzogiorno", [](TPartita& p) { p.ora = 0.5; }, 0,
                 {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F}},
        CasoByte{"data_1_gennaio_2000", [](TPartita& p) { p.data = 36526; }, 8,
                 {0x00, 0x00, 0x00, 0x00, 0xC0, 0xD5, 0xE1, 0x40}},
        CasoByte{"x_colonna_3_riga_9", [](TPartita& p) { p.tabellone[9][3] = kCodiceX; }, 612,
                 {0x02, 0x00, 0x00, 0x00}},
        CasoByte{"o_colonna_14_riga_9", [](TPartita& p) { p.tabellone[9][14] = kCodiceO; }, 656,
                 {0x01, 0x00, 0x00, 0x00}},
        CasoByte{"prima_cella", [](TPartita& p) { p.tabellone[0][0] = 0x04030201; }, 60,
                 {0x01, 0x02, 0x03, 0x04}},
        CasoByte{"codice_negativo", [](TPartita& p) { p.tabellone[5][7] = -2; }, 60 + 60 * 5 + 4 * 7,
                 {0xFE, 0xFF, 0xFF, 0xFF}},
        CasoByte{"giocatore1", [](TPartita& p) { p.giocatore1.assegna("Anna"); }, 16,
                 Testo(4, "Anna", 20)},
        CasoByte{"giocatore2_con_e_grave", [](TPartita& p) { p.giocatore2.assegna("Jos\xE8"); }, 37,
                 Testo(4, "Jos\xE8", 20)},
        CasoByte{"nome_di_25_tagliato_a_20",
                 [](TPartita& p) { p.giocatore1.assegna("ABCDEFGHIJKLMNOPQRSTUVWXY"); }, 16,
                 Testo(20, "ABCDEFGHIJKLMNOPQRST", 20)},
        CasoByte{"nome_di_20_pieno", [](TPartita& p) { p.giocatore2.assegna("abcdefghijklmnopqrst"); }, 37,
                 Testo(20, "abcdefghijklmnopqrst", 20)},
        CasoByte{"ultimo_segno", [](TPartita& p) { p.ultimoSegno.assegna("O"); }, 660, Testo(1, "O", 2)},
        CasoByte{"byte_dopo_il_nome_conservati",
                 [](TPartita& p) {
                   // Two assignments are needed to leave something behind: "Luca" covers the first
                   // four letters of "Francesco", and "cesco" must stay after it although the
                   // length is now 4.
                   p.giocatore1.assegna("Francesco");
                   p.giocatore1.assegna("Luca");
                 },
                 16, Testo(4, "Lucacesco", 20)},
        CasoByte{"lunghezza_255_tale_e_quale", [](TPartita& p) { p.giocatore2.lunghezza = 255; }, 37, Testo(255, "", 20)}),
    [](const auto& riga) { return riga.param.nome; });

TEST(Decodifica, LeggeOgniCampoAlSuoPosto) {
  // The bytes are set by hand instead of with CodificaRecord, so that the same mistake in both
  // directions cannot cancel out. The braces zero the rest, which the check on the neighbouring
  // cell needs.
  BytesRecord b{};
  const std::uint8_t ora[8] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F};
  const std::uint8_t data[8] = {0x00, 0x00, 0x00, 0x00, 0xC0, 0xD5, 0xE1, 0x40};
  for (int i = 0; i < 8; ++i) {
    b[static_cast<std::size_t>(i)] = ora[i];
    b[static_cast<std::size_t>(8 + i)] = data[i];
  }
  b[16] = 3;
  b[17] = 'E';
  b[18] = 'v';
  b[19] = 'a';
  b[37] = 2;
  b[38] = 'G';
  b[39] = 'g';
  b[612] = 0x02;
  b[656] = 0x01;
  // Four bytes of 0xFF are -1 in a signed 32-bit cell; the next cell, at 64, must still read 0.
  b[60] = 0xFF;
  b[61] = 0xFF;
  b[62] = 0xFF;
  b[63] = 0xFF;
  b[660] = 1;
  b[661] = 'X';

  const TPartita p = DecodificaRecord(b);
  EXPECT_EQ(p.ora, 0.5);
  EXPECT_EQ(p.data, 36526.0);
  EXPECT_EQ(p.giocatore1.testo(), "Eva");
  EXPECT_EQ(p.giocatore2.testo(), "Gg");
  EXPECT_EQ(p.tabellone[9][3], kCodiceX);
  EXPECT_EQ(p.tabellone[9][14], kCodiceO);
  EXPECT_EQ(p.tabellone[0][0], -1);
  EXPECT_EQ(p.tabellone[0][1], 0);
  EXPECT_EQ(p.ultimoSegno.testo(), "X");
}

// A length beyond the field is kept as a number but does not widen the text: 255 still yields the
// 20 letters in bytes 17 to 36. Encoding must give back 255 and 200, not a length cut to the
// capacity.
TEST(Decodifica, LunghezzaOltreIlCampoVieneTenutaComE) {
  BytesRecord b{};
  b[16] = 255;
  b[660] = 200;
  for (std::size_t i = 17; i < 37; ++i) b[i] = 'a';
  const TPartita p = DecodificaRecord(b);
  EXPECT_EQ(p.giocatore1.lunghezza, 255);
  EXPECT_EQ(p.giocatore1.testo(), std::string(20, 'a'));
  EXPECT_EQ(p.ultimoSegno.lunghezza, 200);
  EXPECT_EQ(CodificaRecord(p), b);
}

// The second name ends at byte 57 and the board starts at 60; the last sign ends at 662 in a
// record of 664. The bytes between are ignored when decoding and written as zero when encoding.
TEST(Decodifica, IByteDiAllineamentoNonHannoSignificato) {
  BytesRecord conGap{};
  conGap[58] = 0xAA;
  conGap[59] = 0xBB;
  conGap[663] = 0xCC;
  EXPECT_TRUE(test::StessiByte(DecodificaRecord(conGap), DecodificaRecord(BytesRecord{})));
  EXPECT_EQ(CodificaRecord(DecodificaRecord(conGap)), BytesRecord{});
}

TEST(AndataERitorno, RecordCasualiTornanoIdentici) {
  // A fixed seed gives the same records on each run, so the index in a failure message leads back
  // to the same record.
  std::mt19937 gen(20240601);
  for (int i = 0; i < 2000; ++i) {
    TPartita p = test::RecordCasuale(gen);
    // Lengths beyond either field's capacity are mixed in at different intervals, so they occur
    // alone and, when i is a multiple of 77, together.
    if (i % 7 == 0) p.giocatore1.lunghezza = 255;
    if (i % 11 == 0) p.ultimoSegno.lunghezza = 255;
    const TPartita q = DecodificaRecord(CodificaRecord(p));
    ASSERT_TRUE(test::StessiByte(p, q)) << "record " << i;
  }
}

// The layout derived from the board's size is the documented one for the
// documented board of 10 rows and 15 columns.
TEST(Tracciato, IlTabelloneDocumentatoDaIlRecordDocumentato) {
  // A board of another size stops the build here, before the literal offsets below could fail one
  // by one.
  static_assert(kRighe == 10 && kColonne == 15, "the documented numbers below are for the documented board");
  EXPECT_EQ(kDimensioneRecord, 664u);
  EXPECT_EQ(tracciato::kOra, 0u);
  EXPECT_EQ(tracciato::kData, 8u);
  EXPECT_EQ(tracciato::kGiocatore1, 16u);
  EXPECT_EQ(tracciato::kGiocatore2, 37u);
  EXPECT_EQ(tracciato::kTabellone, 60u);
  // Cella takes the column first, the reverse of tabellone[9][3].
  EXPECT_EQ(tracciato::Cella(3, 9), 612u);
  EXPECT_EQ(tracciato::kUltimoSegno, 660u);
  EXPECT_EQ(std::vector<std::size_t>(tracciato::kBuchi.begin(), tracciato::kBuchi.end()),
            (std::vector<std::size_t>{58, 59, 663}));
}

#ifdef LAMPO_TRACCIATO_PY
// The scripts' module of the layout (tests/support/tracciato.py) says what
// the program derives: a board changed on one side only fails here.
TEST(Tracciato, IlModuloDegliScriptDiceLoStesso) {
  // The order of these names is the order of the values in attesi; a name added here needs its
  // value at the same place there. The single quotes keep a path with spaces in one piece for the
  // shell.
  const std::string comando = std::string("python3 '") + LAMPO_TRACCIATO_PY +
                              "' RIGHE COLONNE RECORD ORA DATA GIOCATORE1 GIOCATORE2 TABELLONE ULTIMO_SEGNO";
  FILE* uscita = popen(comando.c_str(), "r");
  ASSERT_NE(uscita, nullptr);
  std::vector<long> letti;
  long valore = 0;
  while (std::fscanf(uscita, "%ld", &valore) == 1) letti.push_back(valore);
  // Checked before the values, so that a script that could not run is reported as such and not as
  // a wrong layout.
  ASSERT_EQ(pclose(uscita), 0) << comando;
  const std::vector<long> attesi = {kRighe,
                                    kColonne,
                                    static_cast<long>(kDimensioneRecord),
                                    static_cast<long>(tracciato::kOra),
                                    static_cast<long>(tracciato::kData),
                                    static_cast<long>(tracciato::kGiocatore1),
                                    static_cast<long>(tracciato::kGiocatore2),
                                    static_cast<long>(tracciato::kTabellone),
                                    static_cast<long>(tracciato::kUltimoSegno)};
  EXPECT_EQ(letti, attesi);
}
#endif

// Starting from raw bytes also reaches values that a record filled field by field may not, such as
// doubles that are NaN. The comparison is on bytes because a NaN never equals itself.
TEST(AndataERitorno, ByteCasualiTornanoIdenticiTranneIGap) {
  std::mt19937 gen(7);
  // The distribution is over unsigned because the standard does not allow it a character-sized
  // type; the cast below narrows each value, which already fits.
  std::uniform_int_distribution<unsigned> byte(0, 255);
  for (int i = 0; i < 2000; ++i) {
    BytesRecord b;
    for (auto& x : b) x = static_cast<std::uint8_t>(byte(gen));
    BytesRecord atteso = b;
    atteso[58] = atteso[59] = atteso[663] = 0;
    ASSERT_EQ(CodificaRecord(DecodificaRecord(b)), atteso) << "record " << i;
  }
}

}  // namespace
}  // namespace lampo
