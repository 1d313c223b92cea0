// What the game flow and the commands may do to the main window: a few
// operations, and the phases of a game applied on top of them (fasi.h), so a
// window only has to implement the operations.
#pragma once

#include <functional>
#include <span>

#include "comandi/fasi.h"
#include "game/gioco.h"
#include "game/griglia.h"

namespace lampo {

class FinestraPrincipale {
 public:
  virtual ~FinestraPrincipale() = default;

  virtual Griglia& griglia() = 0;
  virtual void abilitaGriglia(bool abilitata) = 0;
  virtual void abilitaVoce(Voce voce, bool abilitata) = 0;
  virtual void mostraControllo(Controllo controllo, bool visibile) = 0;
  // Only for CheckBox1 and CheckBox2. Clearing a tick is never a choice.
  virtual void spunta(Controllo casella, bool spuntata) = 0;
  virtual void mostraFinestra(bool visibile) = 0;
  // A new, non-modal victory window that nothing keeps a reference to.
  virtual void apriVittoria() = 0;

  // The computer's turn. `calcola` finds its column and may take its level's
  // whole budget, so the window runs it away from its own thread, on data
  // of its own. No sooner than a short pause after the request, which lets
  // the player see their own move, the window hands the column to `gioca`
  // on its own thread. A request dropped with annullaPensiero() never
  // reaches `gioca`. Here both run at once, with no pause.
  virtual void pensa(std::function<int()> calcola, std::function<void(int)> gioca) { gioca(calcola()); }
  virtual void annullaPensiero() {}
  // Makes the cell the board's current one without a click; `suggerita`
  // marks it as the hint, until the board next changes.
  virtual void indicaCella(int /*colonna*/, int /*riga*/, bool /*suggerita*/) {}

  // Sets what the phase's row of the table sets, in the table's one order,
  // through the operations above; what the row leaves stays as it is.
  void applica(Fase fase);
  // The phase applied last; no game until one is.
  Fase fase() const { return fase_; }
  // The commands the state hook sets: the program's own, unless a test
  // gives others.
  virtual std::span<const ComandoDiStato> comandiDiStato() const { return kComandiDiStato; }
  // The state hook: each of those commands enabled as it answers for the
  // phase applied last and the game.
  void aggiorna(const Gioco& gioco);
  // What the flow does on entering a phase: its row, then the state hook.
  void entra(Fase fase, const Gioco& gioco) {
    applica(fase);
    aggiorna(gioco);
  }

 private:
  Fase fase_ = Fase::NessunaPartita;
};

}  // namespace lampo
