// The game variables and the one record of a run, as plain data. The program
// creates one instance and hands it by reference to every window.
#pragma once

#include <filesystem>
#include <string>

#include "game/partita.h"

namespace lampo {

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
};

}  // namespace lampo
