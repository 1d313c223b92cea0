// The game record: one type for memory and for the saved file, so its layout
// is fixed byte by byte (little-endian on disk), and the one place where that
// layout is derived from the board's size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lampo {

inline constexpr int kColonne = 15;
inline constexpr int kRighe = 10;

// Cell codes inside the record.
inline constexpr std::int32_t kVuoto = 0;
inline constexpr std::int32_t kCodiceO = 1;
inline constexpr std::int32_t kCodiceX = 2;

// The one mapping between a cell's text on the board and its code in the
// record: "X", "O" and the empty text; any other text has no code, and any
// other code no text.
constexpr std::optional<std::int32_t> CodiceDelTesto(std::string_view testo) {
  if (testo == "X") return kCodiceX;
  if (testo == "O") return kCodiceO;
  if (testo.empty()) return kVuoto;
  return std::nullopt;
}
constexpr std::optional<std::string_view> TestoDelCodice(std::int32_t codice) {
  switch (codice) {
    case kCodiceX: return "X";
    case kCodiceO: return "O";
    case kVuoto: return "";
    default: return std::nullopt;
  }
}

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

// Where each field of the saved record lies, derived from the board's size
// as the original platform laid the record out: each field at the next
// multiple of its own alignment (8 for the two doubles, 4 for the cells, 1
// for the texts), the whole rounded up to the largest, 8. What falls between
// is a gap, written as 0 and never read.
namespace tracciato {

constexpr std::size_t Allinea(std::size_t posizione, std::size_t allineamento) {
  return (posizione + allineamento - 1) / allineamento * allineamento;
}

inline constexpr std::size_t kOra = 0;
inline constexpr std::size_t kData = kOra + sizeof(double);
inline constexpr std::size_t kGiocatore1 = kData + sizeof(double);
inline constexpr std::size_t kGiocatore2 = kGiocatore1 + sizeof(ShortString<20>);
inline constexpr std::size_t kFineNomi = kGiocatore2 + sizeof(ShortString<20>);
inline constexpr std::size_t kTabellone = Allinea(kFineNomi, sizeof(std::int32_t));
inline constexpr std::size_t kCelle = static_cast<std::size_t>(kRighe) * static_cast<std::size_t>(kColonne);
inline constexpr std::size_t kUltimoSegno = kTabellone + kCelle * sizeof(std::int32_t);
inline constexpr std::size_t kFineUltimoSegno = kUltimoSegno + sizeof(ShortString<2>);
inline constexpr std::size_t kDimensione = Allinea(kFineUltimoSegno, sizeof(double));

// The cell (colonna, riga) of the board: rows one after the other.
constexpr std::size_t Cella(int colonna, int riga) {
  return kTabellone + (static_cast<std::size_t>(riga) * kColonne + static_cast<std::size_t>(colonna)) *
                          sizeof(std::int32_t);
}

// The gap bytes, in order: after the names, and at the end.
inline constexpr std::size_t kNumeroBuchi = (kTabellone - kFineNomi) + (kDimensione - kFineUltimoSegno);
constexpr std::array<std::size_t, kNumeroBuchi> Buchi() {
  std::array<std::size_t, kNumeroBuchi> buchi{};
  std::size_t i = 0;
  for (std::size_t b = kFineNomi; b < kTabellone; ++b) buchi[i++] = b;
  for (std::size_t b = kFineUltimoSegno; b < kDimensione; ++b) buchi[i++] = b;
  return buchi;
}
inline constexpr std::array<std::size_t, kNumeroBuchi> kBuchi = Buchi();

}  // namespace tracciato

// The record in memory is laid out as on disk: the format code does not
// rely on it, but a record that the compiler lays out otherwise is no
// longer the file's.
static_assert(sizeof(ShortString<20>) == 21 && sizeof(ShortString<2>) == 3);
static_assert(sizeof(TPartita) == tracciato::kDimensione);
static_assert(offsetof(TPartita, ora) == tracciato::kOra);
static_assert(offsetof(TPartita, data) == tracciato::kData);
static_assert(offsetof(TPartita, giocatore1) == tracciato::kGiocatore1);
static_assert(offsetof(TPartita, giocatore2) == tracciato::kGiocatore2);
static_assert(offsetof(TPartita, tabellone) == tracciato::kTabellone);
static_assert(offsetof(TPartita, ultimoSegno) == tracciato::kUltimoSegno);

}  // namespace lampo
