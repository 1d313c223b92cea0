// The phase table: for each phase of a game, what entering it sets on the
// main window. One row a phase, one column for each menu item that changes,
// each control that is shown or hidden, the check boxes' ticks, the board's
// enabled state and the main window itself. A cell may leave its thing as
// it is: a row sets exactly what the event that enters the phase has always
// set, and nothing else.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "comandi/finestra_principale.h"

namespace lampo {

inline constexpr std::size_t kNumeroVoci = 6;
inline constexpr std::size_t kNumeroControlli = 6;
inline constexpr std::size_t kNumeroFasi = 7;

// The object names of the items and controls, in the order of their enums.
inline constexpr std::array<std::string_view, kNumeroVoci> kNomiVoci = {
    "Salva1", "Salvaconnome1", "Opzionisalva1", "Nuovapartita1", "Iniziapartita1", "Infpartita1"};
inline constexpr std::array<std::string_view, kNumeroControlli> kNomiControlli = {
    "griglia", "CheckBox1", "CheckBox2", "Label1", "Image1", "Image3"};

inline std::string_view Nome(Voce voce) { return kNomiVoci[static_cast<std::size_t>(voce)]; }
inline std::string_view Nome(Controllo controllo) {
  return kNomiControlli[static_cast<std::size_t>(controllo)];
}

// One cell: set on (enabled, shown, ticked), set off, or leave as it is.
enum class Cella : unsigned char { Lascia, Off, On };

struct RigaFase {
  Fase fase;
  std::array<Cella, kNumeroVoci> voci;          // in the order of Voce
  std::array<Cella, kNumeroControlli> visibili;  // in the order of Controllo
  Cella spunte;            // the ticks of both check boxes; only ever cleared
  Cella grigliaAbilitata;  // the board takes clicks
  Cella finestra;          // the main window shown
};

const std::array<RigaFase, kNumeroFasi>& TabellaFasi();
const RigaFase& Riga(Fase fase);

}  // namespace lampo
