#include "game/regole.h"

#include <string>

namespace lampo {

namespace {

bool Occupata(const Griglia& griglia, int colonna, int riga) {
  return !griglia.cella(colonna, riga).empty();
}

bool HaSimbolo(const Griglia& griglia, int colonna, int riga) {
  const std::optional<std::int32_t> codice = CodiceDelTesto(griglia.cella(colonna, riga));
  return codice && *codice != kVuoto;
}

// segno's code after a placement: "X" is X, anything else O.
std::int32_t CodiceDi(const std::string& simbolo) {
  return CodiceDelTesto(simbolo) == kCodiceX ? kCodiceX : kCodiceO;
}

// A position off the board holds no symbol, so no code matches it.
std::int32_t CodiceIn(const TPartita& partita, int colonna, int riga) {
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
      // Any other text keeps the code the cell had.
      if (const auto codice = CodiceDelTesto(griglia.cella(colonna, riga))) {
        partita.tabellone[riga][colonna] = *codice;
      }
    }
  }
}

void RipristinaPartita(Gioco& gioco, Griglia& griglia) {
  const TPartita& partita = gioco.partita;
  // Two advances around the names give back the stored symbol when it is
  // "X" or "O", and "O" for anything else: above all for the empty field
  // that every capture, and so every file this program writes, leaves.
  // The open command then advances once more, so after loading one of our
  // own files segno is "X" and "O" moves next, whoever moved last.
  gioco.segno = partita.ultimoSegno.testo();
  CambiaSegno(gioco.segno);
  gioco.nome1 = partita.giocatore1.testo();
  gioco.nome2 = partita.giocatore2.testo();
  CambiaSegno(gioco.segno);
  for (int riga = 0; riga < kRighe; ++riga) {
    for (int colonna = 0; colonna < kColonne; ++colonna) {
      // An unknown code keeps what the cell showed.
      if (const auto testo = TestoDelCodice(partita.tabellone[riga][colonna])) {
        griglia.scriviCella(colonna, riga, std::string(*testo));
      }
    }
  }
}

Posizionamento PosizionaSimbolo(Gioco& gioco, Griglia& griglia, int colonna) {
  Posizionamento esito;
  esito.colonna = colonna;
  if (!gioco.segno.empty() && !Occupata(griglia, colonna, 0)) {
    CambiaSegno(gioco.segno);
    esito.posato = true;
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

bool ControllaVittoria(const TPartita& partita, std::int32_t codice, int colonna, int riga) {
  // Row, column, diagonal, anti-diagonal: the step from one cell to the
  // next, column first.
  static constexpr int kDirezioni[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
  for (const auto& direzione : kDirezioni) {
    const int dc = direzione[0];
    const int dr = direzione[1];
    for (int i = 0; i < 5; ++i) {
      int k = 0;
      while (k < 5 && CodiceIn(partita, colonna + (k - i) * dc, riga + (k - i) * dr) == codice) ++k;
      if (k == 5) return true;
    }
  }
  return false;
}

EsitoMossa Mossa(Gioco& gioco, Griglia& griglia, const Orologio& orologio) {
  return Mossa(gioco, griglia, orologio, griglia.colonnaCorrente());
}

EsitoMossa Mossa(Gioco& gioco, Griglia& griglia, const Orologio& orologio, int colonna) {
  EsitoMossa esito;
  esito.posizionamento = PosizionaSimbolo(gioco, griglia, colonna);
  const Posizionamento& posto = esito.posizionamento;
  LeggiGriglia(gioco, griglia, orologio);
  gioco.vittoria = ControllaVittoria(gioco.partita, posto.codice, posto.colonna, posto.riga);
  esito.vittoria = gioco.vittoria;
  if (!gioco.vittoria) return esito;

  // The code's decimal text against "1": code 1 is "O", anything else "X".
  const std::string simboloVincitore = std::to_string(posto.codice) == "1" ? "O" : "X";
  // Player 1 wins with their own symbol; with no symbol ever chosen in this
  // run the winner stays what it was.
  const std::string& primo = gioco.segnoGiocatore1;
  if (primo == "X" || primo == "O") {
    gioco.vincitore = (primo == simboloVincitore ? gioco.partita.giocatore1 : gioco.partita.giocatore2).testo();
  }
  esito.vincitore = gioco.vincitore;

  LeggiGriglia(gioco, griglia, orologio);  // the record keeps the moment of the win
  return esito;
}

}  // namespace lampo
