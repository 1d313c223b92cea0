// The rules of the game: the symbol advance, the transfers between board and
// record, the placement of a symbol and the five-in-a-row test. They work on
// the record and the board and report what happened; what a win does to the
// windows is the game flow's business (comandi/).
#pragma once

#include <cstdint>
#include <string>

#include "game/gioco.h"
#include "game/griglia.h"
#include "game/orologio.h"

namespace lampo {

// "X" becomes "O"; anything else, the empty text included, becomes "X".
void CambiaSegno(std::string& simbolo);

// Captures the names, the clock and the board into gioco.partita.
void LeggiGriglia(Gioco& gioco, const Griglia& griglia, const Orologio& orologio);

// Puts gioco.partita back onto the board and into segno, nome1 and nome2.
// Codes other than 0, 1, 2 leave a cell. Opening a game puts the window in
// its restored phase first and then calls this (MostraPartita, in the flow).
void RipristinaPartita(Gioco& gioco, Griglia& griglia);

// Where a placement ended, for the win test.
struct Posizionamento {
  int colonna = 0;
  int riga = 0;  // of the new symbol; 0 when nothing was placed
  std::int32_t codice = kCodiceO;  // of segno after the placement
  bool posato = false;             // a symbol was written
};

// Advances segno and drops it into the column, with no capture and no win
// test. A full column, or no symbol chosen yet, places nothing.
Posizionamento PosizionaSimbolo(Gioco& gioco, Griglia& griglia, int colonna);

// Five equal codes in a row, a column or a diagonal through (colonna, riga).
bool ControllaVittoria(const TPartita& partita, std::int32_t codice, int colonna, int riga);

// What one click on the board did.
struct EsitoMossa {
  Posizionamento posizionamento;
  bool vittoria = false;
  std::string vincitore;  // on a win, the winner's name as gioco.vincitore holds it
};

// The rules' side of a click on the board's current column: placement,
// capture, win test and, on a win, the winner's name and a second capture.
// Sets gioco.vittoria and, on a win, gioco.vincitore.
EsitoMossa Mossa(Gioco& gioco, Griglia& griglia, const Orologio& orologio);
// The same in a column given by the caller rather than the board's current
// one: the computer's move, which leaves the player's current cell alone.
EsitoMossa Mossa(Gioco& gioco, Griglia& griglia, const Orologio& orologio, int colonna);

}  // namespace lampo
