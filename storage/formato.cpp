// The record's bytes are written and read one field at a time at their fixed
// offsets, so neither the compiler's padding nor the host's byte order can
// leak into a file.
#include "storage/formato.h"

#include <bit>

namespace lampo {

namespace {

constexpr std::size_t kOra = 0;
constexpr std::size_t kData = 8;
constexpr std::size_t kGiocatore1 = 16;
constexpr std::size_t kGiocatore2 = 37;
constexpr std::size_t kTabellone = 60;
constexpr std::size_t kUltimoSegno = 660;

void ScriviU32(BytesRecord& b, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void ScriviU64(BytesRecord& b, std::size_t at, std::uint64_t v) {
  for (std::size_t i = 0; i < 8; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t LeggiU32(std::span<const std::uint8_t, kDimensioneRecord> b, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
  return v;
}

std::uint64_t LeggiU64(std::span<const std::uint8_t, kDimensioneRecord> b, std::size_t at) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(b[at + i]) << (8 * i);
  return v;
}

// The length byte and all N character bytes go as they are, also those past
// the length: a record read and written again keeps every byte.
template <std::size_t N>
void ScriviTesto(BytesRecord& b, std::size_t at, const ShortString<N>& s) {
  b[at] = s.lunghezza;
  for (std::size_t i = 0; i < N; ++i) b[at + 1 + i] = static_cast<std::uint8_t>(s.caratteri[i]);
}

template <std::size_t N>
void LeggiTesto(std::span<const std::uint8_t, kDimensioneRecord> b, std::size_t at, ShortString<N>& s) {
  s.lunghezza = b[at];
  for (std::size_t i = 0; i < N; ++i) s.caratteri[i] = static_cast<char>(b[at + 1 + i]);
}

std::size_t OffsetCella(int colonna, int riga) {
  return kTabellone + static_cast<std::size_t>(riga * kColonne + colonna) * 4;
}

}  // namespace

BytesRecord CodificaRecord(const TPartita& partita) {
  BytesRecord b{};  // the gap bytes 58, 59 and 663 stay 0
  ScriviU64(b, kOra, std::bit_cast<std::uint64_t>(partita.ora));
  ScriviU64(b, kData, std::bit_cast<std::uint64_t>(partita.data));
  ScriviTesto(b, kGiocatore1, partita.giocatore1);
  ScriviTesto(b, kGiocatore2, partita.giocatore2);
  for (int r = 0; r < kRighe; ++r) {
    for (int c = 0; c < kColonne; ++c) {
      ScriviU32(b, OffsetCella(c, r), static_cast<std::uint32_t>(partita.tabellone[r][c]));
    }
  }
  ScriviTesto(b, kUltimoSegno, partita.ultimoSegno);
  return b;
}

TPartita DecodificaRecord(std::span<const std::uint8_t, kDimensioneRecord> bytes) {
  TPartita p;
  p.ora = std::bit_cast<double>(LeggiU64(bytes, kOra));
  p.data = std::bit_cast<double>(LeggiU64(bytes, kData));
  LeggiTesto(bytes, kGiocatore1, p.giocatore1);
  LeggiTesto(bytes, kGiocatore2, p.giocatore2);
  for (int r = 0; r < kRighe; ++r) {
    for (int c = 0; c < kColonne; ++c) {
      p.tabellone[r][c] = static_cast<std::int32_t>(LeggiU32(bytes, OffsetCella(c, r)));
    }
  }
  LeggiTesto(bytes, kUltimoSegno, p.ultimoSegno);
  return p;
}

}  // namespace lampo
