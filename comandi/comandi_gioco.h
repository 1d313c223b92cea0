// The game flow of the main window's menu and board: the start of a game
// with the players' names, the symbol choice, "Nuova partita", "Esci" and a
// click on the board. Each command names the phase it enters (fasi.h) and
// adds its own few steps; the rules in game/ do the rest.
#pragma once

#include "comandi/dialoghi.h"
#include "comandi/finestra_principale.h"
#include "game/gioco.h"
#include "game/orologio.h"

namespace lampo {

class ComandiGioco {
 public:
  ComandiGioco(Gioco& gioco, FinestraPrincipale& finestra, Dialoghi& dialoghi, const Orologio& orologio);

  // The main window's creation: an empty board and record, no game.
  void FormCreate();
  void Iniziapartita1Click();
  // "Cerchio" and "Croce": only a tick the user set is a choice.
  void CheckBox1Click();
  void CheckBox2Click();
  void Nuovapartita1Click();
  // True when "Esci" is answered Yes: the caller ends the program.
  bool Esci1Click();
  void grigliaClick();

 private:
  void scegliSimbolo(const char* simbolo);
  // All 150 codes of the record to 0, then every cell, row by row.
  void svuotaTabellone();

  Gioco& gioco_;
  FinestraPrincipale& finestra_;
  Dialoghi& dialoghi_;
  const Orologio& orologio_;
};

// A click on the board's current column: the rules, and on a win the
// victory window and the won phase; otherwise the state hook.
void grigliaClick(Gioco& gioco, FinestraPrincipale& finestra, const Orologio& orologio);

// The end of a won game: a new victory window, then the won phase, which
// hides the main window and disables the board.
void ConcludiVittoria(const Gioco& gioco, FinestraPrincipale& finestra);

// An opened game shown: the restored phase first, then the record back onto
// the board and into segno, nome1 and nome2 (RipristinaPartita).
void MostraPartita(Gioco& gioco, FinestraPrincipale& finestra);

}  // namespace lampo
