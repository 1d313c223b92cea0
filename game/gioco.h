// The game variables and the one record of a run, as plain data. The program
// creates one instance and hands it by reference to every window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/avversario.h"
#include "game/partita.h"

namespace lampo {

// A placement that "Annulla mossa" can take back.
struct MossaFatta {
  int colonna = 0;
  int riga = 0;
  bool computer = false;  // the computer's reply rather than a player's move
};

// The computer as player 2, beside the documented game.
struct Computer {
  bool attivo = false;  // "Contro il computer": for the next game started or opened
  Livello livello = Livello::Medio;
  std::string segno;    // the computer's symbol in the game being played; empty: two players
  bool pensando = false;  // its move is asked for and not yet on the board
  std::uint64_t seme = 0;  // varies its play from one run to the next
};

struct Gioco {
  std::string nome1;            // player 1's name, Windows-1252, uncut
  std::string nome2;            // player 2's name
  std::string segno;            // symbol of the last piece placed: "X", "O" or ""
  std::string segnoGiocatore1;  // player 1's symbol; kept across games
  std::string vincitore;        // last winner's name; never emptied
  std::filesystem::path nomeFile;  // current saved-game file, empty when none
  bool vittoria = false;
  bool salvato = false;  // a save-as has written a record during this run
  TPartita partita{};
  // Not part of the documented game, nor of its record.
  Computer computer;
  std::vector<MossaFatta> mosse;  // of the game being played, oldest first
};

}  // namespace lampo
