// What the rules and the commands may do to the main window. The rows of the
// command-state table that belong to the rules (a restored game, a win) are
// written here once, on top of these few operations, so a window only has to
// implement the operations.
#pragma once

#include "game/griglia.h"

namespace lampo {

// The six menu items whose enabled state changes during a run.
enum class Voce { Salva1, Salvaconnome1, Opzionisalva1, Nuovapartita1, Iniziapartita1, Infpartita1 };

// The controls that are shown and hidden.
enum class Controllo { Griglia, CheckBox1, CheckBox2, Label1, Image1, Image3 };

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
};

// The state a restored game puts the window in.
void ApplicaStatoDiGioco(FinestraPrincipale& finestra);

// The end of a won game: the victory window, the hidden main window, the
// disabled board and the menu of the won phase.
void ConcludiVittoria(FinestraPrincipale& finestra);

}  // namespace lampo
