#include "comandi/fasi.h"

#include "comandi/finestra_principale.h"

namespace lampo {

namespace {

constexpr Effetto on = Effetto::On;
constexpr Effetto off = Effetto::Off;
constexpr Effetto resta = Effetto::Lascia;

// clang-format off
constexpr std::array<IngressoFase, kNumeroFasi> kFasi = {{
  //                       menu items, enabled:                                          shown:                                          ticks  board    main
  //                       Salva1 Salvacon. Opzionis. Nuovapar. Iniziap. Infpart.     griglia CheckBox1 CheckBox2 Label1 Image1 Image3    ticked enabled window
  {Fase::NessunaPartita,  {off,   resta,    off,      off,      resta,   off  },     {off,    off,      off,      off,   on,    off  },  off,   off,    resta},
  {Fase::InserimentoNomi, {off,   on,       on,       on,       off,     resta},     {on,     resta,    resta,    resta, off,   on   },  resta, resta,  resta},
  {Fase::SceltaSimbolo,   {resta, resta,    resta,    resta,    resta,   on   },     {resta,  on,       on,       on,    resta, resta},  off,   on,     resta},
  {Fase::InGioco,         {resta, resta,    resta,    resta,    resta,   resta},     {resta,  off,      off,      off,   resta, resta},  resta, resta,  resta},
  {Fase::Ripristinata,    {on,    on,       on,       on,       off,     on   },     {on,     resta,    resta,    resta, off,   on   },  resta, on,     resta},
  {Fase::Vinta,           {off,   resta,    off,      on,       resta,   off  },     {resta,  resta,    resta,    resta, resta, resta},  resta, off,    off  },
  {Fase::Ferma,           {off,   off,      off,      resta,    off,     off  },     {off,    off,      off,      off,   on,    off  },  off,   off,    resta},
}};
// clang-format on

constexpr bool InOrdine() {
  for (std::size_t i = 0; i < kFasi.size(); ++i) {
    if (static_cast<std::size_t>(kFasi[i].fase) != i) return false;
  }
  return true;
}
static_assert(InOrdine(), "the rows follow the order of Fase");

constexpr bool Completa() {
  for (const IngressoFase& riga : kFasi) {
    for (const Effetto e : riga.voci) {
      if (e == Effetto{}) return false;
    }
    for (const Effetto e : riga.visibili) {
      if (e == Effetto{}) return false;
    }
    if (riga.spunte == Effetto{} || riga.grigliaAbilitata == Effetto{} || riga.finestra == Effetto{}) return false;
  }
  return true;
}
static_assert(Completa(), "every effect of every row is written");

// One owner for each item's enabled state: the phases or the game.
constexpr bool UnPadronePerVoce() {
  for (const ComandoDiStato& comando : kComandiDiStato) {
    for (const Voce v : kVociDelleFasi) {
      if (v == comando.voce) return false;
    }
  }
  return true;
}
static_assert(UnPadronePerVoce(), "an item of the state hook is no column of the phase table");

void Imposta(Effetto effetto, auto&& operazione) {
  if (effetto != Effetto::Lascia) operazione(effetto == Effetto::On);
}

const IngressoFase& Ingresso(Fase fase) { return kFasi[static_cast<std::size_t>(fase)]; }

}  // namespace

// The one order in which a row is set. The main window goes first, so that a
// win shows its victory window (opened just before) and only then hides the
// main one. The symbol choice goes next, each box with its tick, before the
// board: the keyboard focus never lands on a box that is about to vanish.
// The board is disabled before the menu and the pictures change and enabled
// only after them, and "Inf. partita" comes last, once the game it shows is
// in place.
void FinestraPrincipale::applica(Fase fase) {
  fase_ = fase;
  const IngressoFase& riga = Ingresso(fase);
  auto visibile = [&](Controllo c) { return riga.visibili[static_cast<std::size_t>(c)]; };

  Imposta(riga.finestra, [&](bool v) { mostraFinestra(v); });
  for (const Controllo casella : {Controllo::CheckBox1, Controllo::CheckBox2}) {
    Imposta(visibile(casella), [&](bool v) { mostraControllo(casella, v); });
    Imposta(riga.spunte, [&](bool v) { spunta(casella, v); });
  }
  Imposta(visibile(Controllo::Label1), [&](bool v) { mostraControllo(Controllo::Label1, v); });
  if (riga.grigliaAbilitata == Effetto::Off) abilitaGriglia(false);
  Imposta(visibile(Controllo::Griglia), [&](bool v) { mostraControllo(Controllo::Griglia, v); });
  for (std::size_t i = 0; i < kVociDelleFasi.size(); ++i) {
    const Voce v = kVociDelleFasi[i];
    if (v == Voce::Infpartita1) continue;
    Imposta(riga.voci[i], [&](bool a) { abilitaVoce(v, a); });
  }
  Imposta(visibile(Controllo::Image3), [&](bool v) { mostraControllo(Controllo::Image3, v); });
  Imposta(visibile(Controllo::Image1), [&](bool v) { mostraControllo(Controllo::Image1, v); });
  if (riga.grigliaAbilitata == Effetto::On) abilitaGriglia(true);
  for (std::size_t i = 0; i < kVociDelleFasi.size(); ++i) {
    if (kVociDelleFasi[i] == Voce::Infpartita1) {
      Imposta(riga.voci[i], [&](bool a) { abilitaVoce(Voce::Infpartita1, a); });
    }
  }
}

namespace {

bool InCorso(Fase fase) { return fase == Fase::InGioco || fase == Fase::Ripristinata; }

}  // namespace

bool PuoAnnullare(Fase fase, const Gioco& gioco) {
  if (!InCorso(fase)) return false;
  for (const MossaFatta& m : gioco.mosse) {
    if (!m.computer) return true;
  }
  return false;
}

bool PuoSuggerire(Fase fase, const Gioco& gioco) {
  if (!InCorso(fase) || gioco.computer.pensando || gioco.segno.empty()) return false;
  for (int colonna = 0; colonna < kColonne; ++colonna) {
    if (gioco.partita.tabellone[0][colonna] == kVuoto) return true;
  }
  return false;
}

void FinestraPrincipale::aggiorna(const Gioco& gioco) {
  for (const ComandoDiStato& comando : comandiDiStato()) abilitaVoce(comando.voce, comando.possibile(fase_, gioco));
}

}  // namespace lampo
