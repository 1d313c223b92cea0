// The rules of the game: the symbol advance, the transfers between board and
// record, the placement of a symbol and the five-in-a-row test.
#pragma once

#include <string>

#include "game/finestra_principale.h"
#include "game/gioco.h"
#include "game/griglia.h"
#include "game/orologio.h"

namespace lampo {

// "X" becomes "O"; anything else, the empty text included, becomes "X".
void CambiaSegno(std::string& simbolo);

// Captures the names, the clock and the board into gioco.partita.
void LeggiGriglia(Gioco& gioco, const Griglia& griglia, const Orologio& orologio);

// Puts gioco.partita back: applies the playing state first, then writes
// segno, nome1, nome2 and the board. Codes other than 0, 1, 2 leave a cell.
void MostraPartita(Gioco& gioco, FinestraPrincipale& finestra);

// Where a placement ended, for the win test.
struct Posizionamento {
  int riga = 0;
  int colonna = 0;
  std::int32_t codice = kCodiceO;
};

// Advances segno and drops it into the column, with no capture and no win
// test. A full column, or no symbol chosen yet, places nothing.
Posizionamento PosizionaSimbolo(Gioco& gioco, Griglia& griglia, int colonna);

// Five equal codes in a row, a column or a diagonal through (riga, colonna).
// The record is a copy: the test never changes the game.
void ControllaVittoria(TPartita partita, bool& vittoria, std::int32_t codice, int riga,
                       int colonna);

// The whole click on the board: placement, capture, win test and, on a win,
// the winner's name, a second capture and the end of the game.
void grigliaClick(Gioco& gioco, FinestraPrincipale& finestra, const Orologio& orologio);

}  // namespace lampo
