#include "comandi/comandi_gioco.h"

#include <array>
#include <string>

#include "game/avversario.h"
#include "game/regole.h"
#include "game/tavola.h"

namespace lampo {

namespace {

// The board as codes, copied: the computer thinks on it away from the window.
struct Codici {
  std::int32_t tabellone[kRighe][kColonne];
};

Codici CodiciDi(const Griglia& griglia) {
  Codici codici{};
  for (int riga = 0; riga < kRighe; ++riga) {
    for (int colonna = 0; colonna < kColonne; ++colonna) {
      const std::string testo = griglia.cella(colonna, riga);
      codici.tabellone[riga][colonna] = testo == "X" ? kCodiceX : testo == "O" ? kCodiceO : testo.empty() ? kVuoto : -1;
    }
  }
  return codici;
}

bool InCorso(Fase fase) { return fase == Fase::InGioco || fase == Fase::Ripristinata; }

std::string Prossimo(const Gioco& gioco) {
  std::string simbolo = gioco.segno;
  CambiaSegno(simbolo);
  return simbolo;
}

std::int32_t CodiceDi(const std::string& simbolo) { return simbolo == "X" ? kCodiceX : kCodiceO; }

// A seed of its own for each position of each run.
std::uint64_t SemeDi(const Gioco& gioco) {
  return gioco.computer.seme ^ (static_cast<std::uint64_t>(gioco.mosse.size()) * 0x9E3779B97F4A7C15ull);
}

}  // namespace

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
  fermaComputer();
  gioco_.mosse.clear();
  gioco_.computer.segno.clear();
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
  fermaComputer();
  gioco_.mosse.clear();
  gioco_.computer.segno.clear();
  finestra_.entra(Fase::InserimentoNomi, gioco_);

  // Against the computer only player 1 is asked; the option is read once,
  // so the game goes on as it began whatever happens to it meanwhile.
  controComputer_ = gioco_.computer.attivo;
  dialoghi_.messaggio(controComputer_ ? LAMPO_TESTO("Comandi", "Inserire il nome del giocatore")
                                      : LAMPO_TESTO("Comandi", "Inserire i nomi dei due giocatori"),
                      TipoMessaggio::Informazione, Pulsanti::Ok);
  gioco_.nome1 =
      dialoghi_.inputBox(LAMPO_TESTO("Comandi", "Giocatore n°1"), LAMPO_TESTO("Comandi", "Inserire il nome"), "");
  if (gioco_.nome1.empty()) gioco_.nome1 = "Sconosciuto1";
  if (controComputer_) {
    gioco_.nome2 = "Computer";
  } else {
    gioco_.nome2 =
        dialoghi_.inputBox(LAMPO_TESTO("Comandi", "Giocatore n°2"), LAMPO_TESTO("Comandi", "Inserire il nome"), "");
    if (gioco_.nome2.empty()) gioco_.nome2 = "Sconosciuto 2";
  }
  dialoghi_.messaggio(Testo(LAMPO_TESTO("Comandi", "Il giocatore %1 deve scegliere il simbolo (  X o O ) "),
                            {gioco_.nome1}),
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
  // Player 1 moves first; the computer, if it plays, has the other symbol.
  gioco_.computer.segno = controComputer_ ? gioco_.segno : std::string();
  gioco_.mosse.clear();
  finestra_.entra(Fase::InGioco, gioco_);
}

// The circle: player 1 places "O" first, segno holding the symbol before it.
void ComandiGioco::CheckBox1Click() { scegliSimbolo("X"); }

// The cross: player 1 places "X" first.
void ComandiGioco::CheckBox2Click() { scegliSimbolo("O"); }

void ComandiGioco::Nuovapartita1Click() {
  fermaComputer();
  gioco_.mosse.clear();
  gioco_.computer.segno.clear();
  gioco_.nomeFile.clear();
  svuotaTabellone();
  gioco_.vittoria = false;
  gioco_.segno.clear();
  // The game stops before the question: what shows behind it is the title
  // picture, and anything but Yes leaves it so.
  finestra_.entra(Fase::Ferma, gioco_);
  const Risposta risposta =
      dialoghi_.messaggio(LAMPO_TESTO("Comandi", "Vuole iniziare un'altra partita ? "), TipoMessaggio::Informazione,
                          Pulsanti::SiNoAnnulla);
  // Whether or not "Inizia partita" is enabled.
  if (risposta == Risposta::Si) Iniziapartita1Click();
}

bool ComandiGioco::Esci1Click() {
  return dialoghi_.messaggio(LAMPO_TESTO("Comandi", "Sei sicuro di voler uscire ?"), TipoMessaggio::Informazione,
                             Pulsanti::SiNoAnnulla) == Risposta::Si;
}

void ComandiGioco::grigliaClick() {
  // The board takes no clicks while the computer thinks; a click that
  // slipped through all the same is not a move.
  if (gioco_.computer.pensando) return;
  lampo::grigliaClick(gioco_, finestra_, orologio_);
  if (!gioco_.vittoria) turnoComputer();
}

void ComandiGioco::turnoComputer() {
  Computer& computer = gioco_.computer;
  if (computer.segno.empty() || computer.pensando || !InCorso(finestra_.fase())) return;
  if (Prossimo(gioco_) != computer.segno) return;
  const Codici codici = CodiciDi(finestra_.griglia());
  const std::int32_t codice = CodiceDi(computer.segno);
  const Livello livello = computer.livello;
  const std::uint64_t seme = SemeDi(gioco_);
  computer.pensando = true;
  const unsigned richiesta = ++richiesta_;
  finestra_.abilitaGriglia(false);
  finestra_.aggiorna(gioco_);
  finestra_.pensa(
      [codici, codice, livello, seme] {
        return ScegliColonna(codici.tabellone, codice, livello, LimitePredefinito(livello), seme).colonna;
      },
      [this, richiesta](int colonna) { rispostaComputer(colonna, richiesta); });
}

void ComandiGioco::rispostaComputer(int colonna, unsigned richiesta) {
  if (richiesta != richiesta_ || !gioco_.computer.pensando) return;
  gioco_.computer.pensando = false;
  if (!InCorso(finestra_.fase())) return;
  // A full board leaves the computer nothing to play: the player goes on
  // clicking, as on any full board.
  if (colonna >= 0) {
    const EsitoMossa esito = Mossa(gioco_, finestra_.griglia(), orologio_, colonna);
    const Posizionamento& posto = esito.posizionamento;
    if (posto.posato) gioco_.mosse.push_back({posto.colonna, posto.riga, true});
    if (esito.vittoria) {
      gioco_.mosse.clear();
      ConcludiVittoria(gioco_, finestra_);
      return;
    }
    // The player's cell follows the computer's symbol, so screen readers
    // read the cell that changed.
    if (posto.posato) finestra_.indicaCella(posto.colonna, posto.riga, false);
  }
  finestra_.abilitaGriglia(true);
  finestra_.aggiorna(gioco_);
}

void ComandiGioco::fermaComputer() {
  if (!gioco_.computer.pensando) return;
  gioco_.computer.pensando = false;
  ++richiesta_;
  finestra_.annullaPensiero();
}

void ComandiGioco::Annullamossa1Click() {
  if (!PuoAnnullare(finestra_.fase(), gioco_)) return;
  fermaComputer();
  Griglia& griglia = finestra_.griglia();
  while (!gioco_.mosse.empty()) {
    const MossaFatta mossa = gioco_.mosse.back();
    gioco_.mosse.pop_back();
    // segno goes back to the symbol before this one: each placement
    // advanced it once, and only "O" advances to "X".
    const bool eraX = griglia.cella(mossa.colonna, mossa.riga) == "X";
    griglia.scriviCella(mossa.colonna, mossa.riga, "");
    gioco_.segno.assign(1, eraX ? 'O' : 'X');
    if (!mossa.computer) {
      finestra_.indicaCella(mossa.colonna, mossa.riga, false);
      break;
    }
  }
  LeggiGriglia(gioco_, griglia, orologio_);
  finestra_.abilitaGriglia(true);
  finestra_.aggiorna(gioco_);
}

void ComandiGioco::Suggeriscimossa1Click() {
  if (!PuoSuggerire(finestra_.fase(), gioco_)) return;
  const Codici codici = CodiciDi(finestra_.griglia());
  const SceltaComputer scelta =
      ScegliColonna(codici.tabellone, CodiceDi(Prossimo(gioco_)), Livello::Difficile, kLimiteSuggerimento, SemeDi(gioco_));
  if (scelta.colonna < 0) return;
  finestra_.indicaCella(scelta.colonna, Tavola(codici.tabellone).atterraggio(scelta.colonna), true);
}

void ComandiGioco::PartitaAperta() {
  fermaComputer();
  gioco_.mosse.clear();
  Computer& computer = gioco_.computer;
  if (computer.attivo) {
    // The player keeps the symbol they chose last in this run, the
    // computer the other; with none chosen yet the player takes "O", which
    // moves next after every open.
    if (gioco_.segnoGiocatore1 != "X" && gioco_.segnoGiocatore1 != "O") gioco_.segnoGiocatore1 = "O";
    computer.segno = gioco_.segnoGiocatore1 == "X" ? "O" : "X";
  } else {
    computer.segno.clear();
  }
  finestra_.aggiorna(gioco_);
  turnoComputer();
}

void grigliaClick(Gioco& gioco, FinestraPrincipale& finestra, const Orologio& orologio) {
  const EsitoMossa esito = Mossa(gioco, finestra.griglia(), orologio);
  const Posizionamento& posto = esito.posizionamento;
  if (posto.posato) gioco.mosse.push_back({posto.colonna, posto.riga, false});
  if (esito.vittoria) {
    gioco.mosse.clear();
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
  gioco.mosse.clear();
  finestra.applica(Fase::Ripristinata);
  RipristinaPartita(gioco, finestra.griglia());
  finestra.aggiorna(gioco);
}

}  // namespace lampo
