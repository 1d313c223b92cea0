// The computer player: a position, the symbol to move, a level and a budget
// in, a column out. The same position, symbol, level, seed and a budget of
// positions give the same column on every machine; a budget of time gives
// whatever the search reached when it ran out.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "game/griglia.h"
#include "game/partita.h"

namespace lampo {

enum class Livello { Facile, Medio, Difficile };

struct Limite {
  std::chrono::milliseconds tempo{0};  // 0: no limit of time
  std::uint64_t posizioni = 0;         // 0: no limit of positions searched
};

// What the program gives each level: "Difficile" searches as deep as about a
// tenth of a second allows, the others a bounded depth.
Limite LimitePredefinito(Livello livello);

struct SceltaComputer {
  int colonna = -1;  // -1 when every column is full
  int profondita = 0;  // moves ahead of the last search that ended
  std::uint64_t posizioni = 0;  // positions searched
  int valore = 0;  // for the side to move; beyond kVinta - 200 a forced win
};

inline constexpr int kVinta = 1'000'000;

// tabellone holds codes as the record does ([row][column]); codice is the
// code of the symbol to drop (kCodiceO or kCodiceX).
SceltaComputer ScegliColonna(const std::int32_t (&tabellone)[kRighe][kColonne], std::int32_t codice,
                       Livello livello, const Limite& limite, std::uint64_t seme);
// The same on the board's texts; simbolo is "X" or "O".
SceltaComputer ScegliColonna(const Griglia& griglia, const std::string& simbolo, Livello livello,
                       const Limite& limite, std::uint64_t seme);

}  // namespace lampo
