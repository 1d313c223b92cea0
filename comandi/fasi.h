// The phase table: for each phase of a game, what entering it sets on the
// main window. One row a phase, one column for each menu item that changes,
// each control that is shown or hidden, the check boxes' ticks, the board's
// enabled state and the main window itself. A cell may leave its thing as
// it is: a row sets what entering its phase changes, and nothing else, so
// the same row serves every road into the phase.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace lampo {

// The menu items whose enabled state changes during a run, and their object
// names, in the same order: each is a column of the table.
enum class Voce { Salva1, Salvaconnome1, Opzionisalva1, Nuovapartita1, Iniziapartita1, Infpartita1 };
inline constexpr auto kNomiVoci = std::to_array<std::string_view>(
    {"Salva1", "Salvaconnome1", "Opzionisalva1", "Nuovapartita1", "Iniziapartita1", "Infpartita1"});
inline constexpr std::size_t kNumeroVoci = kNomiVoci.size();
static_assert(static_cast<std::size_t>(Voce::Infpartita1) + 1 == kNumeroVoci);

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

inline std::string_view Nome(Voce voce) { return kNomiVoci[static_cast<std::size_t>(voce)]; }
inline std::string_view Nome(Controllo controllo) {
  return kNomiControlli[static_cast<std::size_t>(controllo)];
}

// One cell: set on (enabled, shown, ticked), set off, or leave as it is.
// No cell is 0, so a row written one value short does not compile.
enum class Cella : unsigned char { Lascia = 1, Off, On };

struct RigaFase {
  Fase fase;
  std::array<Cella, kNumeroVoci> voci;          // in the order of Voce
  std::array<Cella, kNumeroControlli> visibili;  // in the order of Controllo
  Cella spunte;            // the ticks of both check boxes; only ever cleared
  Cella grigliaAbilitata;  // the board takes clicks
  Cella finestra;          // the main window shown
};

const RigaFase& Riga(Fase fase);

}  // namespace lampo
