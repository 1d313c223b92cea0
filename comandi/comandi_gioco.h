// The game flow of the main window's menu and board: the start of a game
// with the players' names, the symbol choice, "Nuova partita", "Esci" and a
// click on the board. Each command names the phase it enters (fasi.h) and
// adds its own few steps; the rules in game/ do the rest.
#pragma once

#include <chrono>

#include "comandi/dialoghi.h"
#include "comandi/finestra_principale.h"
#include "game/avversario.h"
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
  // A player's click; against the computer, then its turn.
  void grigliaClick();
  // "Annulla mossa": the last move taken back; against the computer, its
  // reply together with the player's move before it.
  void Annullamossa1Click();
  // "Suggerisci mossa": the board's current cell on the column that
  // "Difficile" would play for the player to move, marked, not played.
  void Suggeriscimossa1Click();
  // The end of a successful open: against the computer when the option is
  // on, and its turn when its symbol moves next.
  void PartitaAperta();

 private:
  void scegliSimbolo(const char* simbolo);
  // Asks for the computer's move when its symbol moves next.
  void turnoComputer();
  void rispostaComputer(int colonna, unsigned richiesta);
  // Drops a move asked for and not yet played.
  void fermaComputer();
  // All 150 codes of the record to 0, then every cell, row by row.
  void svuotaTabellone();

  Gioco& gioco_;
  FinestraPrincipale& finestra_;
  Dialoghi& dialoghi_;
  const Orologio& orologio_;
  bool controComputer_ = false;  // the option as it was when the names were asked
  unsigned richiesta_ = 0;       // the computer's request that may still be answered
};

// The positions "Suggerisci mossa" searches: the same hint on every machine.
inline constexpr Limite kLimiteSuggerimento{std::chrono::milliseconds(0), 150'000};

// A click on the board's current column: the rules, the move kept for
// "Annulla mossa", and on a win the victory window and the won phase;
// otherwise the state hook.
void grigliaClick(Gioco& gioco, FinestraPrincipale& finestra, const Orologio& orologio);

// The end of a won game: a new victory window, then the won phase, which
// hides the main window and disables the board.
void ConcludiVittoria(const Gioco& gioco, FinestraPrincipale& finestra);

// An opened game shown: the restored phase first, then the record back onto
// the board and into segno, nome1 and nome2 (RipristinaPartita). No move of
// an earlier game can be taken back.
void MostraPartita(Gioco& gioco, FinestraPrincipale& finestra);

}  // namespace lampo
