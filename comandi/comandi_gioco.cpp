#include "comandi/comandi_gioco.h"

#include "game/regole.h"

namespace lampo {

ComandiGioco::ComandiGioco(Gioco& gioco, FinestraPrincipale& finestra, Dialoghi& dialoghi,
                           const Orologio& orologio)
    : gioco_(gioco), finestra_(finestra), dialoghi_(dialoghi), orologio_(orologio) {}

void ComandiGioco::svuotaTabellone() {
  for (auto& riga : gioco_.partita.tabellone) {
    for (auto& codice : riga) codice = kVuoto;
  }
  Griglia& griglia = finestra_.griglia();
  for (int riga = 0; riga < kRighe; ++riga) {
    for (int colonna = 0; colonna < kColonne; ++colonna) griglia.scriviCella(colonna, riga, "");
  }
}

void ComandiGioco::FormCreate() {
  svuotaTabellone();
  gioco_.vittoria = false;
  gioco_.segno.clear();
  finestra_.entra(Fase::NessunaPartita, gioco_);
  gioco_.nomeFile.clear();
  gioco_.salvato = false;
}

void ComandiGioco::Iniziapartita1Click() {
  // The board and the background show while the names are asked; the board
  // takes clicks only once the symbol can be chosen.
  finestra_.entra(Fase::InserimentoNomi, gioco_);

  dialoghi_.messaggio("Inserire i nomi dei due giocatori", TipoMessaggio::Informazione, Pulsanti::Ok);
  gioco_.nome1 = dialoghi_.inputBox("Giocatore n\xB0" "1", "Inserire il nome", "");
  if (gioco_.nome1.empty()) gioco_.nome1 = "Sconosciuto1";
  gioco_.nome2 = dialoghi_.inputBox("Giocatore n\xB0" "2", "Inserire il nome", "");
  if (gioco_.nome2.empty()) gioco_.nome2 = "Sconosciuto 2";
  dialoghi_.messaggio("Il giocatore " + gioco_.nome1 + " deve scegliere il simbolo (  X o O ) ",
                      TipoMessaggio::Informazione, Pulsanti::Ok);

  // The record holds the names and the start before "Inf. partita", which
  // shows them, is offered.
  gioco_.partita.giocatore1.assegna(gioco_.nome1);
  gioco_.partita.giocatore2.assegna(gioco_.nome2);
  gioco_.partita.data = orologio_.oggi();
  gioco_.partita.ora = orologio_.oraDelGiorno();
  finestra_.entra(Fase::SceltaSimbolo, gioco_);
}

void ComandiGioco::scegliSimbolo(const char* simbolo) {
  gioco_.segno = simbolo;
  gioco_.segnoGiocatore1 = gioco_.segno;
  CambiaSegno(gioco_.segnoGiocatore1);
  finestra_.entra(Fase::InGioco, gioco_);
}

// The circle: player 1 places "O" first, segno holding the symbol before it.
void ComandiGioco::CheckBox1Click() { scegliSimbolo("X"); }

// The cross: player 1 places "X" first.
void ComandiGioco::CheckBox2Click() { scegliSimbolo("O"); }

void ComandiGioco::Nuovapartita1Click() {
  gioco_.nomeFile.clear();
  svuotaTabellone();
  gioco_.vittoria = false;
  gioco_.segno.clear();
  // The game stops before the question: what shows behind it is the title
  // picture, and anything but Yes leaves it so.
  finestra_.entra(Fase::Ferma, gioco_);
  const Risposta risposta =
      dialoghi_.messaggio("Vuole iniziare un'altra partita ? ", TipoMessaggio::Informazione, Pulsanti::SiNoAnnulla);
  // Whether or not "Inizia partita" is enabled.
  if (risposta == Risposta::Si) Iniziapartita1Click();
}

bool ComandiGioco::Esci1Click() {
  return dialoghi_.messaggio("Sei sicuro di voler uscire ?", TipoMessaggio::Informazione, Pulsanti::SiNoAnnulla) ==
         Risposta::Si;
}

void ComandiGioco::grigliaClick() { lampo::grigliaClick(gioco_, finestra_, orologio_); }

void grigliaClick(Gioco& gioco, FinestraPrincipale& finestra, const Orologio& orologio) {
  if (Mossa(gioco, finestra.griglia(), orologio).vittoria) {
    ConcludiVittoria(gioco, finestra);
  } else {
    finestra.aggiorna(gioco);
  }
}

void ConcludiVittoria(const Gioco& gioco, FinestraPrincipale& finestra) {
  finestra.apriVittoria();
  finestra.entra(Fase::Vinta, gioco);
}

// The state hook is asked once the record is back on the board.
void MostraPartita(Gioco& gioco, FinestraPrincipale& finestra) {
  finestra.applica(Fase::Ripristinata);
  RipristinaPartita(gioco, finestra.griglia());
  finestra.aggiorna(gioco);
}

}  // namespace lampo
