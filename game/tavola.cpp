#include "game/tavola.h"

#include <vector>

namespace lampo {

namespace {

// The weight of a line that only one side has symbols in, by their number.
// Four is a threat, which the search weighs by where it lies.
constexpr int kPesoLinea[6] = {0, 1, 6, 30, 90, 0};

constexpr std::uint64_t Mescola(std::uint64_t& stato) {
  std::uint64_t z = (stato += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Every line of five cells on the board. A drop into the top row is tested
// like any other (game/regole.cpp), so its lines count too.
struct Linee {
  std::vector<std::array<int, 5>> celle;
  std::array<std::vector<int>, kCelle> perCella;
  std::array<std::array<std::uint64_t, kCelle>, 2> chiavi{};

  Linee() {
    static constexpr int kVersi[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};  // column, row
    for (const auto& verso : kVersi) {
      for (int riga = 0; riga < kRighe; ++riga) {
        for (int colonna = 0; colonna < kColonne; ++colonna) {
          const int ultimaColonna = colonna + 4 * verso[0];
          const int ultimaRiga = riga + 4 * verso[1];
          if (ultimaColonna < 0 || ultimaColonna >= kColonne || ultimaRiga >= kRighe) continue;
          std::array<int, 5> linea{};
          for (int k = 0; k < 5; ++k) linea[k] = Tavola::Cella(colonna + k * verso[0], riga + k * verso[1]);
          const int indice = static_cast<int>(celle.size());
          celle.push_back(linea);
          for (int cella : linea) perCella[cella].push_back(indice);
        }
      }
    }
    std::uint64_t stato = 0x4C616D706F35ull;
    for (auto& lato : chiavi) {
      for (auto& chiave : lato) chiave = Mescola(stato);
    }
  }
};

const Linee& TutteLeLinee() {
  static const Linee linee;
  return linee;
}

int Valore(int propri, int altrui, int lato) {
  if (propri > 0 && altrui > 0) return 0;
  if (propri > 0) return lato == 1 ? kPesoLinea[propri] : -kPesoLinea[propri];
  if (altrui > 0) return lato == 1 ? -kPesoLinea[altrui] : kPesoLinea[altrui];
  return 0;
}

}  // namespace

Tavola::Tavola() {
  atterraggio_.fill(kRighe - 1);
}

Tavola::Tavola(const std::int32_t (&tabellone)[kRighe][kColonne]) : Tavola() {
  const Linee& linee = TutteLeLinee();
  for (int colonna = 0; colonna < kColonne; ++colonna) {
    int cima = kRighe;
    for (int riga = kRighe - 1; riga >= 0; --riga) {
      const std::int32_t codice = tabellone[riga][colonna];
      if (codice == kVuoto) continue;
      cima = riga;
      const int cella = Cella(colonna, riga);
      celle_[cella] = codice;
      ++pezzi_;
      // A line through a cell of neither side can never be won.
      if (codice != kCodiceO && codice != kCodiceX) {
        for (int linea : linee.perCella[cella]) ++neutri_[linea];
      }
    }
    atterraggio_[colonna] = cima - 1;
  }
  // The whole board is in place before the lines are counted, so that only
  // a cell that stays empty is ever taken for a threat.
  for (int cella = 0; cella < kCelle; ++cella) {
    const std::int32_t codice = celle_[cella];
    if (codice != kCodiceO && codice != kCodiceX) continue;
    const int lato = LatoDi(codice);
    chiave_ ^= linee.chiavi[lato][cella];
    aggiungiLinee(cella, lato, +1);
  }
}

void Tavola::aggiungiLinee(int cella, int lato, int verso) {
  const Linee& linee = TutteLeLinee();
  for (int linea : linee.perCella[cella]) {
    auto& conto = conteggi_[linea];
    const int prima = conto[lato];
    const int dopo = prima + verso;
    const int altrui = conto[1 - lato];
    if (neutri_[linea] == 0) {
      valoreLinee_ += Valore(dopo, altrui, lato) - Valore(prima, altrui, lato);
    }
    conto[lato] = static_cast<std::uint8_t>(dopo);
    // A line of four of one side and nothing else makes its empty cell a
    // threat; the same line, one symbol less, stops making it one.
    if (altrui == 0 && (dopo == 4 || prima == 4)) {
      for (int vuota : linee.celle[linea]) {
        if (celle_[vuota] != kVuoto || vuota == cella) continue;
        const std::uint16_t bit = static_cast<std::uint16_t>(1u << (vuota / kColonne));
        if (dopo == 4) {
          if (minacce_[lato][vuota]++ == 0) righeMinacciate_[lato][vuota % kColonne] |= bit;
        } else if (--minacce_[lato][vuota] == 0) {
          righeMinacciate_[lato][vuota % kColonne] &= static_cast<std::uint16_t>(~bit);
        }
        break;
      }
    }
  }
}

bool Tavola::gioca(int colonna, int lato) {
  const int riga = atterraggio_[colonna];
  const int cella = Cella(colonna, riga);
  const bool vinta = minacce_[lato][cella] > 0;
  aggiungiLinee(cella, lato, +1);
  celle_[cella] = CodiceDi(lato);
  atterraggio_[colonna] = riga - 1;
  ++pezzi_;
  chiave_ ^= TutteLeLinee().chiavi[lato][cella];
  return vinta;
}

void Tavola::annulla(int colonna) {
  const int riga = atterraggio_[colonna] + 1;
  const int cella = Cella(colonna, riga);
  const int lato = LatoDi(celle_[cella]);
  celle_[cella] = kVuoto;
  aggiungiLinee(cella, lato, -1);
  atterraggio_[colonna] = riga;
  --pezzi_;
  chiave_ ^= TutteLeLinee().chiavi[lato][cella];
}

}  // namespace lampo
