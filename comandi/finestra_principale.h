// What the game flow and the commands may do to the main window: a few
// operations, and the phases of a game applied on top of them (fasi.h), so a
// window only has to implement the operations.
#pragma once

#include "comandi/fasi.h"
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

  // Sets what the phase's row of the table sets, in the table's one order,
  // through the operations above; what the row leaves stays as it is.
  void applica(Fase fase);
};

}  // namespace lampo
