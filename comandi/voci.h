// The main menu's items as one vocabulary: every item and submenu of the
// menu bar, each with its object name. The phase table switches some of them
// (fasi.h), the state hook others, and the main window builds every item
// from its value here, so that no item is ever found by its text.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace lampo {

// In the order of the menu bar, each submenu before the items it holds. One
// list makes both the values and their names, so a name is its value's
// identifier by construction.
#define LAMPO_VOCI(X)         \
  X(File1)                    \
  X(Nuovapartita1)            \
  X(Apri1)                    \
  X(Salva1)                   \
  X(Opzionisalva1)            \
  X(Salvaconnome1)            \
  X(Esci1)                    \
  X(Opzionigioco1)            \
  X(Iniziapartita1)           \
  X(Infpartita1)              \
  X(Annullamossa1)            \
  X(Suggeriscimossa1)         \
  X(Controilcomputer1)        \
  X(Facile1)                  \
  X(Medio1)                   \
  X(Difficile1)               \
  X(Utilit1)                  \
  X(Cancellafile1)            \
  X(Creacartellaperlepartite1) \
  X(N1)                       \
  X(Guida1)                   \
  X(InfLampo51)

#define LAMPO_VALORE(nome) nome,
#define LAMPO_NOME(nome) #nome,
enum class Voce : unsigned char { LAMPO_VOCI(LAMPO_VALORE) };
inline constexpr auto kNomiVoci = std::to_array<std::string_view>({LAMPO_VOCI(LAMPO_NOME)});
#undef LAMPO_NOME
#undef LAMPO_VALORE
#undef LAMPO_VOCI

inline constexpr std::size_t kNumeroVoci = kNomiVoci.size();

constexpr std::size_t Indice(Voce voce) { return static_cast<std::size_t>(voce); }
constexpr std::string_view Nome(Voce voce) { return kNomiVoci[Indice(voce)]; }

}  // namespace lampo
