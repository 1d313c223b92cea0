// The board as screen readers see it: a table whose 150 children are the
// cells, row by row from the top left, each with its place and its symbol.
#pragma once

#include "game/partita.h"

namespace lampo {

inline constexpr int kNumeroCelle = kColonne * kRighe;

// A cell's place among the board's accessible children.
constexpr int IndiceCella(int colonna, int riga) { return riga * kColonne + colonna; }

// Tells Qt to describe every board through these classes. The first call
// installs the factory; later calls do nothing.
void InstallaGrigliaAccessibile();

}  // namespace lampo
