// Windows-1252 bytes to UTF-8 and back.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/testo.h"

namespace lampo {
namespace {

// A code point as UTF-8, written here apart from the code under test.
std::string Utf8(char32_t cp) {
  // Does not reject surrogates or values above U+10FFFF; callers must pass valid code points.
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+00E8 shifted right by 6 gives 3, so the first byte is C3; its low six bits are 28 in hex,
    // so the second is A8.
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // For U+20AC the pieces are 2, 02 and 2C in hex, which give E2 82 AC.
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    // For U+1F600 the pieces are 0, 1F, 18 and 00 in hex, which give F0 9F 98 80.
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

struct Coppia {
  const char* nome;
  friend std::ostream& operator<<(std::ostream& o, const Coppia& x) { return o << x.nome; }
  std::string cp1252, utf8;
};

class CoppiaTest : public testing::TestWithParam<Coppia> {};

// Both directions are checked against written bytes, not only against each other, so two errors
// that cancel out cannot pass.
TEST_P(CoppiaTest, ConvertsBothWays) {
  EXPECT_EQ(Utf8DaCp1252(GetParam().cp1252), GetParam().utf8);
  EXPECT_EQ(Cp1252DaUtf8(GetParam().utf8), GetParam().cp1252);
}

// Some literals are split, as in "\xB0" "1", because a hex escape takes every hex digit after it
// and would swallow the 1. The text with a NUL is given its length, since the string would
// otherwise end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Testi, CoppiaTest,
    testing::Values(Coppia{"vuoto", "", ""}, Coppia{"ascii", "Lampo 5", "Lampo 5"},
                    Coppia{"e_grave", "\xE8", "\xC3\xA8"}, Coppia{"euro", "\x80", "\xE2\x82\xAC"},
                    Coppia{"grado", "\xB0", "\xC2\xB0"},
                    Coppia{"giocatore_numero_1", "Giocatore n\xB0" "1", "Giocatore n\xC2\xB0" "1"},
                    Coppia{"virgolette_curve", "\x93" "ciao" "\x94", "\xE2\x80\x9C" "ciao" "\xE2\x80\x9D"},
                    Coppia{"trattino_lungo", "\x97", "\xE2\x80\x94"}, Coppia{"y_dieresi", "\x9F", "\xC5\xB8"},
                    Coppia{"ultimo_byte", "\xFF", "\xC3\xBF"}, Coppia{"spazio_fisso", "\xA0", "\xC2\xA0"},
                    // The five bytes the code page leaves free stand for the C1 controls.
                    Coppia{"byte_libero_81", "\x81", "\xC2\x81"}, Coppia{"byte_libero_9D", "\x9D", "\xC2\x9D"},
                    Coppia{"nul_in_mezzo", std::string("a\0b", 3), std::string("a\0b", 3)},
                    Coppia{"nome_con_accenti", "Nicol\xF2 Perr\xEC", "Nicol\xC3\xB2 Perr\xC3\xAC"}),
    [](const auto& riga) { return std::string(riga.param.nome); });

struct Ingresso {
  const char* nome;
  friend std::ostream& operator<<(std::ostream& o, const Ingresso& x) { return o << x.nome; }
  std::string utf8, cp1252;
};

class IngressoTest : public testing::TestWithParam<Ingresso> {};

// Tested in one direction only, since the question mark no longer tells what it replaced.
TEST_P(IngressoTest, WhatTheCodePageCannotHoldBecomesAQuestionMark) {
  EXPECT_EQ(Cp1252DaUtf8(GetParam().utf8), GetParam().cp1252);
}

// A rejected sequence gives one question mark however many bytes it has, and a letter that cuts a
// sequence short is kept: C3 followed by "A" gives "?A". U+0080 is refused because byte 80 already
// stands for the euro sign.
INSTANTIATE_TEST_SUITE_P(
    Testi, IngressoTest,
    testing::Values(Ingresso{"ideogramma", "\xE6\x97\xA5", "?"}, Ingresso{"emoji", "\xF0\x9F\x98\x80", "?"},
                    Ingresso{"a_macron", "\xC4\x80", "?"}, Ingresso{"controllo_C1_80", "\xC2\x80", "?"},
                    Ingresso{"fra_due_lettere", "a\xE2\x88\x9E" "b", "a?b"},
                    Ingresso{"continuazione_sola", "\x80", "?"}, Ingresso{"continuazione_dopo_lettera", "a\xBF", "a?"},
                    Ingresso{"sequenza_troncata_alla_fine", "\xC3", "?"},
                    Ingresso{"sequenza_troncata_da_una_lettera", "\xC3" "A", "?A"},
                    Ingresso{"tre_byte_troncati", "\xE2\x82", "?"}, Ingresso{"byte_FF", "\xFF", "?"},
                    Ingresso{"byte_F8", "\xF8", "?"},
                    // Overlong forms would smuggle other bytes through.
                    Ingresso{"slash_in_due_byte", "\xC0\xAF", "?"}, Ingresso{"nul_in_due_byte", "\xC0\x80", "?"},
                    Ingresso{"e_grave_in_tre_byte", "\xE0\x83\xA8", "?"},
                    Ingresso{"euro_in_quattro_byte", "\xF0\x82\x82\xAC", "?"},
                    Ingresso{"surrogato", "\xED\xA0\x80", "?"}, Ingresso{"oltre_10FFFF", "\xF4\x90\x80\x80", "?"}),
    [](const auto& riga) { return std::string(riga.param.nome); });

TEST(TestoTest, All256BytesRoundTrip) {
  std::string tutti;
  for (int b = 0; b < 256; ++b) {
    const std::string uno(1, static_cast<char>(b));
    // Each byte is tried alone first so that a failure names it. The joined string below then
    // checks that neighbouring bytes do not affect each other.
    ASSERT_EQ(Cp1252DaUtf8(Utf8DaCp1252(uno)), uno) << "byte " << b;
    tutti += uno;
  }
  EXPECT_EQ(Cp1252DaUtf8(Utf8DaCp1252(tutti)), tutti);
}

TEST(TestoTest, AsciiAndLatin1BytesAreTheirOwnCodePoints) {
  for (char32_t b = 0; b < 256; ++b) {
    // Between 80 and 9F the code page departs from Latin-1, as with 80 for the euro sign, so the
    // byte value cannot serve as the code point there.
    if (b >= 0x80 && b < 0xA0) continue;
    EXPECT_EQ(Utf8DaCp1252(std::string(1, static_cast<char>(b))), Utf8(b)) << "byte " << static_cast<int>(b);
  }
}

// Of all the code points, exactly one goes to each byte, and that byte comes
// back as the same code point; every other one becomes "?".
TEST(TestoTest, EachByteHasExactlyOneCodePoint) {
  int perByte[256] = {};
  // Covers 1,112,064 code points once the 2,048 surrogates are left out.
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    // Surrogates are not characters in their own right and have no valid UTF-8 form.
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::string utf8 = Utf8(cp);
    const std::string byte = Cp1252DaUtf8(utf8);
    ASSERT_EQ(byte.size(), 1u) << "U+" << std::hex << static_cast<unsigned>(cp);
    // A question mark is the replacement for all code points but its own. U+003F has to pass this
    // line, or byte 3F would end with a count of zero.
    if (byte == "?" && cp != U'?') continue;
    ++perByte[static_cast<unsigned char>(byte[0])];
    ASSERT_EQ(Utf8DaCp1252(byte), utf8) << "U+" << std::hex << static_cast<unsigned>(cp);
  }
  // A count of 0 would mean a byte that no code point reaches, and 2 or more that different
  // characters collapse into one.
  for (int b = 0; b < 256; ++b) EXPECT_EQ(perByte[b], 1) << "byte " << b;
}

}  // namespace
}  // namespace lampo
