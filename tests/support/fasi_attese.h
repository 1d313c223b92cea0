// What each documented phase shows and allows, written out here on its own:
// the tests' one table, read by the command tests on the recording window
// and by the window tests on the real one, so that a wrong row in the
// program's table cannot hide behind it. Both describe what a window shows
// in the same words, and compare the words.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "comandi/fasi.h"

namespace lampo::test {

// The menu items the documented phases switch, in the order of the table's
// voci below.
inline constexpr std::array kVociCheCambiano = {Voce::Salva1,        Voce::Salvaconnome1,  Voce::Opzionisalva1,
                                               Voce::Nuovapartita1, Voce::Iniziapartita1, Voce::Infpartita1};

struct FaseAttesa {
  Fase fase;
  // One character an item of kVociCheCambiano, '1' enabled.
  const char (&voci)[kVociCheCambiano.size() + 1];
  bool grigliaVisibile, grigliaAbilitata, caselle, titolo, finestra;
};

// Every phase but the one while the names are asked, which only dialogs see.
inline constexpr FaseAttesa kFasiAttese[] = {
    {Fase::NessunaPartita, "010010", false, false, false, true, true},
    {Fase::SceltaSimbolo, "011101", true, true, true, false, true},
    {Fase::InGioco, "011101", true, true, false, false, true},
    {Fase::Ripristinata, "111101", true, true, false, false, true},
    {Fase::Vinta, "010100", true, false, false, false, false},
    {Fase::Ferma, "000100", false, false, false, true, true},
};

// What a window shows and allows: each switched item enabled or not, each
// control shown, hidden or never set (nullopt), the board's clicks and the
// window itself.
struct Aspetto {
  std::function<bool(Voce)> abilitata;
  std::function<std::optional<bool>(Controllo)> visibile;
  bool grigliaAbilitata = false;
  bool finestra = false;
};

// "Salva1 on, ..., griglia shown on, CheckBox1 hidden, ..., Form1 shown".
std::string Descrizione(const Aspetto& aspetto);

// The documented phase in the same words. The main window's visibility can
// be given, for a won game after the victory window's double click.
std::string Atteso(Fase fase, std::optional<bool> finestra = std::nullopt);

}  // namespace lampo::test
