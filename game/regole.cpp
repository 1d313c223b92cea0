#include "game/regole.h"

#include <string>

namespace lampo {

namespace {

bool Occupata(const Griglia& griglia, int colonna, int riga) {
  return !griglia.cella(colonna, riga).empty();
}

bool HaSimbolo(const Griglia& griglia, int colonna, int riga) {
  const std::string testo = griglia.cella(colonna, riga);
  return testo == "X" || testo == "O";
}

std::int32_t CodiceDi(const std::string& simbolo) { return simbolo == "X" ? kCodiceX : kCodiceO; }

// A position off the board holds no symbol, so no code matches it.
std::int32_t CodiceIn(const TPartita& partita, int riga, int colonna) {
  if (riga < 0 || riga >= kRighe || colonna < 0 || colonna >= kColonne) return -1;
  return partita.tabellone[riga][colonna];
}

}  // namespace

void CambiaSegno(std::string& simbolo) {
  // One character by count: assigning a literal here trips a false
  // -Wrestrict of GCC 12 at -O2, which -Werror turns into a failed build.
  simbolo.assign(1, simbolo == "X" ? 'O' : 'X');
}

void LeggiGriglia(Gioco& gioco, const Griglia& griglia, const Orologio& orologio) {
  TPartita& partita = gioco.partita;
  partita.giocatore1.assegna(gioco.nome1);
  partita.giocatore2.assegna(gioco.nome2);
  // Two reads of the clock, one after the other, time first.
  partita.ora = orologio.oraDelGiorno();
  partita.data = orologio.oggi();
  // The loading road turns this empty field into "X", so "O" moves next.
  partita.ultimoSegno.svuota();
  for (int riga = 0; riga < kRighe; ++riga) {
    for (int colonna = 0; colonna < kColonne; ++colonna) {
      const std::string testo = griglia.cella(colonna, riga);
      std::int32_t& codice = partita.tabellone[riga][colonna];
      if (testo == "X") {
        codice = kCodiceX;
      } else if (testo == "O") {
        codice = kCodiceO;
      } else if (testo.empty()) {
        codice = kVuoto;
      }
    }
  }
}

void MostraPartita(Gioco& gioco, FinestraPrincipale& finestra) {
  ApplicaStatoDiGioco(finestra);
  const TPartita& partita = gioco.partita;
  gioco.segno = partita.ultimoSegno.testo();
  CambiaSegno(gioco.segno);
  gioco.nome1 = partita.giocatore1.testo();
  gioco.nome2 = partita.giocatore2.testo();
  CambiaSegno(gioco.segno);
  Griglia& griglia = finestra.griglia();
  for (int riga = 0; riga < kRighe; ++riga) {
    for (int colonna = 0; colonna < kColonne; ++colonna) {
      switch (partita.tabellone[riga][colonna]) {
        case kVuoto: griglia.scriviCella(colonna, riga, ""); break;
        case kCodiceX: griglia.scriviCella(colonna, riga, "X"); break;
        case kCodiceO: griglia.scriviCella(colonna, riga, "O"); break;
        default: break;  // an unknown code keeps what the cell showed
      }
    }
  }
}

Posizionamento PosizionaSimbolo(Gioco& gioco, Griglia& griglia, int colonna) {
  Posizionamento esito;
  esito.colonna = colonna;
  if (!gioco.segno.empty() && !Occupata(griglia, colonna, 0)) {
    CambiaSegno(gioco.segno);
    if (HaSimbolo(griglia, colonna, 1)) {
      griglia.scriviCella(colonna, 0, gioco.segno);
    } else {
      // The symbol rests directly above the topmost occupied cell, or on
      // the bottom row; a gap lower down (only a restored record has one)
      // stays a gap.
      int riga = 1;
      while (riga < kRighe - 1 && !Occupata(griglia, colonna, riga + 1)) ++riga;
      griglia.scriviCella(colonna, riga, gioco.segno);
      esito.riga = riga;
    }
  }
  esito.codice = CodiceDi(gioco.segno);
  return esito;
}

void ControllaVittoria(TPartita partita, bool& vittoria, std::int32_t codice, int riga,
                       int colonna) {
  // Row, column, diagonal, anti-diagonal: the step from one cell to the next.
  static constexpr int kDirezioni[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
  vittoria = false;
  for (const auto& direzione : kDirezioni) {
    const int dr = direzione[0];
    const int dc = direzione[1];
    for (int i = 0; i < 5; ++i) {
      int k = 0;
      while (k < 5 && CodiceIn(partita, riga + (k - i) * dr, colonna + (k - i) * dc) == codice) ++k;
      if (k == 5) {
        vittoria = true;
        return;
      }
    }
  }
}

void grigliaClick(Gioco& gioco, FinestraPrincipale& finestra, const Orologio& orologio) {
  Griglia& griglia = finestra.griglia();
  const Posizionamento esito = PosizionaSimbolo(gioco, griglia, griglia.colonnaCorrente());
  LeggiGriglia(gioco, griglia, orologio);
  ControllaVittoria(gioco.partita, gioco.vittoria, esito.codice, esito.riga, esito.colonna);
  if (!gioco.vittoria) return;

  const std::string simboloVincitore = std::to_string(esito.codice) == "1" ? "O" : "X";
  const std::string& primo = gioco.segnoGiocatore1;
  if (primo == "O" && simboloVincitore == "O") gioco.vincitore = gioco.partita.giocatore1.testo();
  if (primo == "X" && simboloVincitore == "X") gioco.vincitore = gioco.partita.giocatore1.testo();
  if (primo == "X" && simboloVincitore == "O") gioco.vincitore = gioco.partita.giocatore2.testo();
  if (primo == "O" && simboloVincitore == "X") gioco.vincitore = gioco.partita.giocatore2.testo();

  LeggiGriglia(gioco, griglia, orologio);  // the record keeps the moment of the win
  ConcludiVittoria(finestra);
}

void ApplicaStatoDiGioco(FinestraPrincipale& finestra) {
  finestra.mostraControllo(Controllo::Griglia, true);
  finestra.abilitaVoce(Voce::Salva1, true);
  finestra.abilitaVoce(Voce::Salvaconnome1, true);
  finestra.abilitaVoce(Voce::Opzionisalva1, true);
  finestra.abilitaVoce(Voce::Nuovapartita1, true);
  finestra.abilitaVoce(Voce::Iniziapartita1, false);
  finestra.mostraControllo(Controllo::Image3, true);
  finestra.mostraControllo(Controllo::Image1, false);
  finestra.abilitaGriglia(true);
  finestra.abilitaVoce(Voce::Infpartita1, true);
}

void ConcludiVittoria(FinestraPrincipale& finestra) {
  finestra.apriVittoria();
  finestra.mostraFinestra(false);
  finestra.abilitaGriglia(false);
  finestra.abilitaVoce(Voce::Salva1, false);
  finestra.abilitaVoce(Voce::Opzionisalva1, false);
  finestra.abilitaVoce(Voce::Nuovapartita1, true);
  finestra.abilitaVoce(Voce::Infpartita1, false);
}

}  // namespace lampo
