// The game record: one type for memory and for the saved file, so its layout
// is fixed byte by byte (664 bytes, little-endian on disk).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lampo {

inline constexpr int kColonne = 15;
inline constexpr int kRighe = 10;

// Cell codes inside the record.
inline constexpr std::int32_t kVuoto = 0;
inline constexpr std::int32_t kCodiceO = 1;
inline constexpr std::int32_t kCodiceX = 2;

// A length-prefixed text of at most N single-byte (Windows-1252) characters.
// Only the length byte and the characters it counts have meaning; the bytes
// after them keep whatever an earlier, longer text left there.
template <std::size_t N>
struct ShortString {
  std::uint8_t lunghezza = 0;
  std::array<char, N> caratteri{};

  // A length byte above the capacity (only a foreign file has one) is read
  // as the capacity, so nothing outside the field is ever touched.
  std::string testo() const {
    const std::size_t n = lunghezza < N ? lunghezza : N;
    return std::string(caratteri.data(), n);
  }
  // Cut to N bytes without a message; the bytes after the text stay.
  void assegna(std::string_view s) {
    const std::size_t n = s.size() < N ? s.size() : N;
    for (std::size_t i = 0; i < n; ++i) caratteri[i] = s[i];
    lunghezza = static_cast<std::uint8_t>(n);
  }
  void svuota() {
    lunghezza = 0;
    caratteri.fill('\0');
  }
  // Byte for byte, as in the file: the bytes after the text count too.
  bool operator==(const ShortString&) const = default;
};

struct TPartita {
  double ora = 0;   // time of day as a fraction of a day, whole part 0
  double data = 0;  // whole days since 30 December 1899
  ShortString<20> giocatore1;
  ShortString<20> giocatore2;
  // 2 bytes of alignment gap
  std::int32_t tabellone[kRighe][kColonne] = {};  // [row][column]
  ShortString<2> ultimoSegno;
  // 1 byte of alignment gap

  bool operator==(const TPartita&) const = default;
};

static_assert(sizeof(TPartita) == 664);
static_assert(offsetof(TPartita, ora) == 0);
static_assert(offsetof(TPartita, data) == 8);
static_assert(offsetof(TPartita, giocatore1) == 16);
static_assert(offsetof(TPartita, giocatore2) == 37);
static_assert(offsetof(TPartita, tabellone) == 60);
static_assert(offsetof(TPartita, ultimoSegno) == 660);

}  // namespace lampo
