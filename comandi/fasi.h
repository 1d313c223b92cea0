// The phase table: for each phase of a game, what entering it sets on the
// main window. One row a phase, one column for each menu item that changes,
// each control that is shown or hidden, the check boxes' ticks, the board's
// enabled state and the main window itself. An effect may leave its thing as
// it is: a row sets what entering its phase changes, and nothing else, so
// the same row serves every road into the phase.
//
// Beside it, the state hook, for the commands whose state follows the game
// rather than the phase.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "comandi/voci.h"
#include "game/gioco.h"

namespace lampo {

// The menu items whose enabled state changes with the phase, each a column
// of the table, in this order.
inline constexpr auto kVociDelleFasi = std::to_array<Voce>(
    {Voce::Salva1, Voce::Salvaconnome1, Voce::Opzionisalva1, Voce::Nuovapartita1, Voce::Iniziapartita1,
     Voce::Infpartita1});

// The controls that are shown and hidden, and their object names.
enum class Controllo { Griglia, CheckBox1, CheckBox2, Label1, Image1, Image3 };
inline constexpr auto kNomiControlli =
    std::to_array<std::string_view>({"griglia", "CheckBox1", "CheckBox2", "Label1", "Image1", "Image3"});
inline constexpr std::size_t kNumeroControlli = kNomiControlli.size();
static_assert(static_cast<std::size_t>(Controllo::Image3) + 1 == kNumeroControlli);

// The phases of a game, each a row of the table.
enum class Fase {
  NessunaPartita,   // from start-up until a game is started or opened
  InserimentoNomi,  // "Inizia partita" while the names are asked
  SceltaSimbolo,    // the names entered: player 1 ticks "Cerchio" or "Croce"
  InGioco,          // a symbol chosen: the players place in turn
  Ripristinata,     // a saved game opened: as playing, with "Salva"
  Vinta,            // a line of five: the main window waits for the victory window
  Ferma,            // "Nuova partita" not answered Yes
};
inline constexpr std::size_t kNumeroFasi = 7;
static_assert(static_cast<std::size_t>(Fase::Ferma) + 1 == kNumeroFasi);

inline std::string_view Nome(Controllo controllo) {
  return kNomiControlli[static_cast<std::size_t>(controllo)];
}

// What entering a phase does to one thing: set it on (enabled, shown,
// ticked), set it off, or leave it as it is. No value is 0, so a row
// written one value short does not compile.
enum class Effetto : unsigned char { Lascia = 1, Off, On };

// One row of the table: everything entering a phase sets.
struct IngressoFase {
  Fase fase;
  std::array<Effetto, kVociDelleFasi.size()> voci;  // in the order of kVociDelleFasi
  std::array<Effetto, kNumeroControlli> visibili;    // in the order of Controllo
  Effetto spunte;            // the ticks of both check boxes; only ever cleared
  Effetto grigliaAbilitata;  // the board takes clicks
  Effetto finestra;          // the main window shown
};

// The state hook: a command whose enabled state follows the game rather than
// the phase (an undo needs a move to take back) names its item and says
// whether it can be done now, from the phase entered last and the game. The
// flow asks every one after each phase it enters and after every move. An
// item here is not a column of the phase table.
struct ComandoDiStato {
  Voce voce;
  bool (*possibile)(Fase fase, const Gioco& gioco);
};

// "Annulla mossa": a game being played with a player's move to take back.
bool PuoAnnullare(Fase fase, const Gioco& gioco);
// "Suggerisci mossa": a game being played, a free column, and the player to move.
bool PuoSuggerire(Fase fase, const Gioco& gioco);

inline constexpr std::array kComandiDiStato = {ComandoDiStato{Voce::Annullamossa1, &PuoAnnullare},
                                               ComandoDiStato{Voce::Suggeriscimossa1, &PuoSuggerire}};

}  // namespace lampo
