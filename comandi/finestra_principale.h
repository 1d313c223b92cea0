// What the game flow and the commands may do to the main window: a few
// operations, and the phases of a game applied on top of them (fasi.h), so a
// window only has to implement the operations.
#pragma once

#include "game/griglia.h"

namespace lampo {

// The six menu items whose enabled state changes during a run. Each is a
// column of the phase table (fasi.h), which also gives its object name.
enum class Voce { Salva1, Salvaconnome1, Opzionisalva1, Nuovapartita1, Iniziapartita1, Infpartita1 };

// The controls that are shown and hidden.
enum class Controllo { Griglia, CheckBox1, CheckBox2, Label1, Image1, Image3 };

// The phases of a game, each a row of the phase table (fasi.h).
enum class Fase {
  NessunaPartita,   // from start-up until a game is started or opened
  InserimentoNomi,  // "Inizia partita" while the names are asked
  SceltaSimbolo,    // the names entered: player 1 ticks "Cerchio" or "Croce"
  InGioco,          // a symbol chosen: the players place in turn
  Ripristinata,     // a saved game opened: as playing, with "Salva"
  Vinta,            // a line of five: the main window waits for the victory window
  Ferma,            // "Nuova partita" not answered Yes
};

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

  // Sets what the phase's row of the table sets, in the table's one order,
  // through the operations above; what the row leaves stays as it is.
  void applica(Fase fase);
};

}  // namespace lampo
