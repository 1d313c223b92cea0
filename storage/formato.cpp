// The record's bytes are written and read one field at a time at their fixed
// offsets, so neither the compiler's padding nor the host's byte order can
// leak into a file.
#include "storage/formato.h"

#include <bit>

namespace lampo {

namespace {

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

}  // namespace

BytesRecord CodificaRecord(const TPartita& partita) {
  BytesRecord b{};  // the gap bytes stay 0
  ScriviU64(b, tracciato::kOra, std::bit_cast<std::uint64_t>(partita.ora));
  ScriviU64(b, tracciato::kData, std::bit_cast<std::uint64_t>(partita.data));
  ScriviTesto(b, tracciato::kGiocatore1, partita.giocatore1);
  ScriviTesto(b, tracciato::kGiocatore2, partita.giocatore2);
  for (int r = 0; r < kRighe; ++r) {
    for (int c = 0; c < kColonne; ++c) {
      ScriviU32(b, tracciato::Cella(c, r), static_cast<std::uint32_t>(partita.tabellone[r][c]));
    }
  }
  ScriviTesto(b, tracciato::kUltimoSegno, partita.ultimoSegno);
  return b;
}

TPartita DecodificaRecord(std::span<const std::uint8_t, kDimensioneRecord> bytes) {
  TPartita p;
  p.ora = std::bit_cast<double>(LeggiU64(bytes, tracciato::kOra));
  p.data = std::bit_cast<double>(LeggiU64(bytes, tracciato::kData));
  LeggiTesto(bytes, tracciato::kGiocatore1, p.giocatore1);
  LeggiTesto(bytes, tracciato::kGiocatore2, p.giocatore2);
  for (int r = 0; r < kRighe; ++r) {
    for (int c = 0; c < kColonne; ++c) {
      p.tabellone[r][c] = static_cast<std::int32_t>(LeggiU32(bytes, tracciato::Cella(c, r)));
    }
  }
  LeggiTesto(bytes, tracciato::kUltimoSegno, p.ultimoSegno);
  return p;
}

}  // namespace lampo
