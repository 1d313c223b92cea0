// The saved-game record as bytes, at the fixed offsets of game/partita.h's
// tracciato, little-endian, whatever the compiler's padding or the machine's
// byte order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/partita.h"

namespace lampo {

inline constexpr std::size_t kDimensioneRecord = tracciato::kDimensione;
using BytesRecord = std::array<std::uint8_t, kDimensioneRecord>;

BytesRecord CodificaRecord(const TPartita& partita);
// Every byte is taken as it stands, gaps and length bytes included; the
// record's accessors cut an oversized length to its field.
TPartita DecodificaRecord(std::span<const std::uint8_t, kDimensioneRecord> bytes);

}  // namespace lampo
