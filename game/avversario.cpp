#include "game/avversario.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <memory>
#include <vector>

#include "game/tavola.h"

namespace lampo {

namespace {

using Orologio = std::chrono::steady_clock;

constexpr int kMaxPly = kCelle + 2;
constexpr int kQuasiVinta = kVinta - 2 * kMaxPly;  // beyond it, a forced result

std::uint64_t Mescola(std::uint64_t& stato) {
  std::uint64_t z = (stato += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// How each level plays.
struct Stile {
  int profonditaMassima;  // moves ahead
  int rumore;             // each cell is worth up to this much more to a side, by the seed
  bool parita;            // threats weighed by which side the filling of the board favours
};

Stile StileDi(Livello livello) {
  switch (livello) {
    case Livello::Facile: return {1, 120, false};
    case Livello::Medio: return {4, 30, false};
    case Livello::Difficile: break;
  }
  return {kMaxPly, 3, true};
}

enum class Tipo : std::uint8_t { Vuota, Esatta, Minimo, Massimo };

struct Voce {
  std::uint64_t chiave = 0;
  std::int32_t valore = 0;
  std::int8_t profondita = 0;
  std::int8_t mossa = -1;
  Tipo tipo = Tipo::Vuota;
};

// The mate scores count from the root; the table keeps them from the node.
int DaTabella(int valore, int ply) {
  if (valore > kQuasiVinta) return valore - ply;
  if (valore < -kQuasiVinta) return valore + ply;
  return valore;
}
int InTabella(int valore, int ply) {
  if (valore > kQuasiVinta) return valore + ply;
  if (valore < -kQuasiVinta) return valore - ply;
  return valore;
}

class Ricerca {
 public:
  Ricerca(const Tavola& tavola, int lato, Livello livello, const Limite& limite, std::uint64_t seme)
      : tavola_(tavola), lato_(lato), stile_(StileDi(livello)), limite_(limite), inizio_(Orologio::now()) {
    std::uint64_t stato = seme * 0x2545F4914F6CDD1Dull + 0x6C616D706FULL;
    for (auto& celle : rumore_) {
      for (int& r : celle) r = stile_.rumore > 0 ? static_cast<int>(Mescola(stato) % (stile_.rumore + 1)) : 0;
    }
    for (int c = 0; c < kColonne; ++c) ordine_[c] = c;
    // Columns by distance from the middle, ties broken by the seed.
    std::array<std::uint64_t, kColonne> sorteggio{};
    for (auto& s : sorteggio) s = Mescola(stato);
    std::sort(ordine_.begin(), ordine_.end(), [&](int a, int b) {
      const int da = std::abs(a - kColonne / 2), db = std::abs(b - kColonne / 2);
      return da != db ? da < db : sorteggio[a] < sorteggio[b];
    });
    if (stile_.profonditaMassima > 1) tabella_.resize(std::size_t{1} << 18);
    rumoreTotale_ = 0;
    for (int riga = 0; riga < kRighe; ++riga) {
      for (int colonna = 0; colonna < kColonne; ++colonna) {
        const std::int32_t codice = tavola_.codice(colonna, riga);
        if (codice == kCodiceO || codice == kCodiceX) {
          const int suo = Tavola::LatoDi(codice);
          rumoreTotale_ += (suo == 1 ? 1 : -1) * rumore_[suo][Tavola::Cella(colonna, riga)];
        }
      }
    }
  }

  SceltaComputer cerca();

 private:
  void gioca(int colonna, int lato) {
    const int cella = Tavola::Cella(colonna, tavola_.atterraggio(colonna));
    rumoreTotale_ += (lato == 1 ? 1 : -1) * rumore_[lato][cella];
    tavola_.gioca(colonna, lato);
  }
  void annulla(int colonna, int lato) {
    tavola_.annulla(colonna);
    const int cella = Tavola::Cella(colonna, tavola_.atterraggio(colonna));
    rumoreTotale_ -= (lato == 1 ? 1 : -1) * rumore_[lato][cella];
  }

  int valuta(int lato) const;
  int valoreMinacce(int lato, int primo) const;
  int negamax(int profondita, int alfa, int beta, int ply, int lato);
  bool fermato() {
    if ((++posizioni_ & 1023u) != 0) return fermo_;
    if (limite_.posizioni != 0 && posizioni_ >= limite_.posizioni) fermo_ = true;
    if (limite_.tempo.count() != 0 && Orologio::now() - inizio_ >= limite_.tempo) fermo_ = true;
    return fermo_;
  }

  // The moves worth trying: the one win, the one block, or every column that
  // neither is full nor puts the other side's winning cell within reach.
  // Returns how many; *esito gets a result when the position needs no search.
  int mosse(int lato, std::array<int, kColonne>& lista, int ply, int* esito, bool* forzata) const;

  Tavola tavola_;
  const int lato_;
  const Stile stile_;
  const Limite limite_;
  const Orologio::time_point inizio_;
  std::array<std::array<int, kCelle>, 2> rumore_{};
  int rumoreTotale_ = 0;
  std::array<int, kColonne> ordine_{};
  std::vector<Voce> tabella_;
  std::array<std::array<int, 2>, kMaxPly + 1> killer_{};
  std::array<std::array<int, kColonne>, 2> storia_{};
  std::uint64_t posizioni_ = 0;
  bool fermo_ = false;
};

int Ricerca::mosse(int lato, std::array<int, kColonne>& lista, int ply, int* esito, bool* forzata) const {
  *forzata = false;
  int bloccare = -1;
  int minacceAltrui = 0;
  int n = 0;
  int libere = 0;
  for (int c : ordine_) {
    if (tavola_.atterraggio(c) < 0) continue;
    ++libere;
    if (tavola_.vinceSubito(lato, c)) {
      lista[0] = c;
      *esito = kVinta - ply - 1;
      return 1;
    }
    if (tavola_.vinceSubito(1 - lato, c)) {
      bloccare = c;
      ++minacceAltrui;
    }
    if (!tavola_.avvelena(lato, c)) lista[n++] = c;
  }
  if (libere == 0) {
    *esito = 0;  // a full board: nobody can place any more
    return 0;
  }
  if (minacceAltrui >= 1) {
    lista[0] = bloccare;
    *forzata = true;
    if (minacceAltrui >= 2) *esito = -(kVinta - ply - 2);
    return 1;
  }
  if (n == 0) {
    // Every column hands the other side a win: play the first free one.
    for (int c : ordine_) {
      if (tavola_.atterraggio(c) >= 0) {
        lista[0] = c;
        break;
      }
    }
    *esito = -(kVinta - ply - 2);
    return 1;
  }
  return n;
}

int Ricerca::valoreMinacce(int lato, int primo) const {
  int totale = 0;
  for (int c = 0; c < kColonne; ++c) {
    const int terra = tavola_.atterraggio(c);
    if (terra < 0) continue;
    const unsigned sopra = (2u << terra) - 1u;  // rows 0 to the landing row
    const unsigned mie = tavola_.righeMinacciate(lato, c) & sopra;
    if (mie == 0) continue;
    const unsigned altrui = tavola_.righeMinacciate(1 - lato, c) & sopra;
    // The other side's lowest threat in the column: nothing above it may
    // ever be filled without handing over that win.
    const int bassaAltrui = altrui == 0 ? -1 : 31 - std::countl_zero(altrui);
    for (unsigned m = mie; m != 0; m &= m - 1) {
      const int riga = std::countr_zero(m);
      int valore = 40;
      if (stile_.parita) {
        const int altezza = kRighe - riga;  // 1 is the bottom row
        const bool buona = (lato == primo) == (altezza % 2 == 1);
        if (buona) valore += 50;
        if (riga > 0 && (mie >> (riga - 1) & 1u) != 0 && riga > bassaAltrui) valore += 250;
      }
      if (riga < bassaAltrui) valore /= 3;
      totale += valore;
    }
  }
  return totale;
}

int Ricerca::valuta(int lato) const {
  // The side that moves when the number of symbols is even moved first; the
  // filling of the board favours its threats on odd rows from the bottom.
  const int primo = tavola_.pezzi() % 2 == 0 ? lato : 1 - lato;
  int valore = tavola_.valoreLinee() + rumoreTotale_;
  valore += valoreMinacce(1, primo) - valoreMinacce(0, primo);
  return lato == 1 ? valore : -valore;
}

int Ricerca::negamax(int profondita, int alfa, int beta, int ply, int lato) {
  if (fermato()) return 0;
  std::array<int, kColonne> lista{};
  int esito = 1;
  bool forzata = false;
  const int n = mosse(lato, lista, ply, &esito, &forzata);
  if (esito != 1) return esito;
  if (ply >= kMaxPly) return valuta(lato);
  // A forced block costs no depth: threats are followed to their end.
  if (!forzata && profondita <= 0) return valuta(lato);
  const int dopo = forzata ? profondita : profondita - 1;

  Voce* voce = nullptr;
  int mossaTabella = -1;
  if (!tabella_.empty()) {
    voce = &tabella_[tavola_.chiave() & (tabella_.size() - 1)];
    if (voce->tipo != Tipo::Vuota && voce->chiave == (tavola_.chiave() ^ static_cast<std::uint64_t>(lato))) {
      mossaTabella = voce->mossa;
      if (voce->profondita >= profondita) {
        const int v = DaTabella(voce->valore, ply);
        if (voce->tipo == Tipo::Esatta) return v;
        if (voce->tipo == Tipo::Minimo && v >= beta) return v;
        if (voce->tipo == Tipo::Massimo && v <= alfa) return v;
      }
    }
  }

  // Order: the table's move, the killers, then by history.
  std::array<int, kColonne> punti{};
  for (int i = 0; i < n; ++i) {
    const int c = lista[i];
    int p = storia_[lato][c] - i;
    if (c == killer_[ply][1]) p += 1 << 20;
    if (c == killer_[ply][0]) p += 1 << 21;
    if (c == mossaTabella) p += 1 << 22;
    punti[i] = p;
  }
  for (int i = 1; i < n; ++i) {
    for (int j = i; j > 0 && punti[j] > punti[j - 1]; --j) {
      std::swap(punti[j], punti[j - 1]);
      std::swap(lista[j], lista[j - 1]);
    }
  }

  const int alfaIniziale = alfa;
  int migliore = -kVinta - 1;
  int mossaMigliore = lista[0];
  for (int i = 0; i < n; ++i) {
    const int c = lista[i];
    gioca(c, lato);
    int v;
    if (i == 0) {
      v = -negamax(dopo, -beta, -alfa, ply + 1, 1 - lato);
    } else {
      v = -negamax(dopo, -alfa - 1, -alfa, ply + 1, 1 - lato);
      if (v > alfa && v < beta) v = -negamax(dopo, -beta, -alfa, ply + 1, 1 - lato);
    }
    annulla(c, lato);
    if (fermo_) return 0;
    if (v > migliore) {
      migliore = v;
      mossaMigliore = c;
    }
    if (v > alfa) alfa = v;
    if (alfa >= beta) {
      if (killer_[ply][0] != c) {
        killer_[ply][1] = killer_[ply][0];
        killer_[ply][0] = c;
      }
      storia_[lato][c] += profondita * profondita;
      break;
    }
  }

  if (voce != nullptr) {
    voce->chiave = tavola_.chiave() ^ static_cast<std::uint64_t>(lato);
    voce->valore = InTabella(migliore, ply);
    voce->profondita = static_cast<std::int8_t>(std::min(profondita, 127));
    voce->mossa = static_cast<std::int8_t>(mossaMigliore);
    voce->tipo = migliore <= alfaIniziale ? Tipo::Massimo : migliore >= beta ? Tipo::Minimo : Tipo::Esatta;
  }
  return migliore;
}

SceltaComputer Ricerca::cerca() {
  SceltaComputer risposta;
  std::array<int, kColonne> lista{};
  int esito = 1;
  bool forzata = false;
  int n = mosse(lato_, lista, 0, &esito, &forzata);
  if (n == 0) return risposta;
  risposta.colonna = lista[0];
  if (n == 1) {
    // A win, a block, or the one column that hands nothing over: no search.
    risposta.valore = esito == 1 ? 0 : esito;
    return risposta;
  }

  if (stile_.profonditaMassima <= 1) {
    // One move ahead, by the value of the position it leaves, noise included.
    int migliore = -kVinta - 1;
    for (int i = 0; i < n; ++i) {
      gioca(lista[i], lato_);
      const int v = -valuta(1 - lato_);
      annulla(lista[i], lato_);
      if (v > migliore) {
        migliore = v;
        risposta.colonna = lista[i];
      }
    }
    risposta.valore = migliore;
    risposta.profondita = 1;
    risposta.posizioni = static_cast<std::uint64_t>(n);
    return risposta;
  }

  const int vuote = kCelle - tavola_.pezzi();
  const int massima = std::min(stile_.profonditaMassima, vuote);
  std::array<int, kColonne> valori{};
  for (int profondita = 1; profondita <= massima; ++profondita) {
    int alfa = -kVinta - 1;
    const int beta = kVinta + 1;
    int migliore = lista[0];
    int valoreMigliore = -kVinta - 1;
    for (int i = 0; i < n; ++i) {
      const int c = lista[i];
      gioca(c, lato_);
      int v;
      if (i == 0) {
        v = -negamax(profondita - 1, -beta, -alfa, 1, 1 - lato_);
      } else {
        v = -negamax(profondita - 1, -alfa - 1, -alfa, 1, 1 - lato_);
        if (v > alfa && !fermo_) v = -negamax(profondita - 1, -beta, -alfa, 1, 1 - lato_);
      }
      annulla(c, lato_);
      if (fermo_) break;
      valori[i] = v;
      if (v > valoreMigliore) {
        valoreMigliore = v;
        migliore = c;
      }
      if (v > alfa) alfa = v;
    }
    if (fermo_) break;
    risposta.colonna = migliore;
    risposta.valore = valoreMigliore;
    risposta.profondita = profondita;
    // The best first for the next round, the rest by what this one found.
    std::array<int, kColonne> indici{};
    for (int i = 0; i < n; ++i) indici[i] = i;
    std::stable_sort(indici.begin(), indici.begin() + n, [&](int a, int b) { return valori[a] > valori[b]; });
    std::array<int, kColonne> riordinata{};
    for (int i = 0; i < n; ++i) riordinata[i] = lista[indici[i]];
    lista = riordinata;
    if (valoreMigliore > kQuasiVinta || valoreMigliore < -kQuasiVinta) break;
    // A round takes a few times the one before: one that would not end in
    // the time left is not begun.
    if (limite_.tempo.count() != 0 && (Orologio::now() - inizio_) * 3 > limite_.tempo) break;
  }
  risposta.posizioni = posizioni_;
  return risposta;
}

}  // namespace

Limite LimitePredefinito(Livello livello) {
  switch (livello) {
    case Livello::Facile: return {std::chrono::milliseconds(20), 0};
    case Livello::Medio: return {std::chrono::milliseconds(60), 0};
    case Livello::Difficile: break;
  }
  return {std::chrono::milliseconds(100), 0};
}

SceltaComputer ScegliColonna(const std::int32_t (&tabellone)[kRighe][kColonne], std::int32_t codice,
                       Livello livello, const Limite& limite, std::uint64_t seme) {
  const Tavola tavola(tabellone);
  auto ricerca = std::make_unique<Ricerca>(tavola, Tavola::LatoDi(codice), livello, limite, seme);
  return ricerca->cerca();
}

SceltaComputer ScegliColonna(const Griglia& griglia, const std::string& simbolo, Livello livello,
                       const Limite& limite, std::uint64_t seme) {
  std::int32_t tabellone[kRighe][kColonne] = {};
  for (int riga = 0; riga < kRighe; ++riga) {
    for (int colonna = 0; colonna < kColonne; ++colonna) {
      const std::string testo = griglia.cella(colonna, riga);
      tabellone[riga][colonna] = CodiceDelTesto(testo).value_or(-1);
    }
  }
  return ScegliColonna(tabellone, simbolo == "X" ? kCodiceX : kCodiceO, livello, limite, seme);
}

}  // namespace lampo
