// Whole games of the computer player through the rules' own placement and win
// test: each level moving second against a simple baseline, the levels
// against each other, and the thinking time of "Difficile" a move. Prints
// the share of games won and the times; each game runs on one thread.
//   avversario_bench [--partite N] [--fili N]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/avversario.h"
#include "game/gioco.h"
#include "game/griglia.h"
#include "game/orologio.h"
#include "game/regole.h"
#include "game/tavola.h"

#if defined(__linux__)
#include <time.h>
#endif

namespace {

using namespace lampo;
using Tempo = std::chrono::steady_clock;

// The time this thread spent on a core, in milliseconds: on a busy machine
// the wall clock also counts the waits for one.
double MillisecondiDelFilo() {
#if defined(__linux__)
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  // Seconds and nanoseconds both become milliseconds: 2 s and 500000 ns give 2000.5.
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
#else
  // Elsewhere both readings around a move are 0, so the report's "time on its core" line shows
  // zeros.
  return 0;
#endif
}

class OrologioFermo final : public Orologio {
 public:
  double oggi() const override { return 46000; }
  double oraDelGiorno() const override { return 0.5; }
};

// Wins when it can, blocks when it must, and otherwise drops into a random
// column that does not put the other side's winning cell within reach.
int Base(const Gioco& gioco, int lato, std::mt19937_64& caso) {
  // Built afresh from the record at each call, so it holds the moves made so far and nothing is
  // carried between turns.
  const Tavola tavola(gioco.partita.tabellone);
  std::vector<int> libere, sicure;
  for (int c = 0; c < kColonne; ++c) {
    // A negative landing row means the column has no free cell; it must stay out of libere, since
    // Gioca ends the program on a move that is not placed.
    if (tavola.atterraggio(c) < 0) continue;
    if (tavola.vinceSubito(lato, c)) return c;
    libere.push_back(c);
  }
  // Blocks are looked for only once no column wins for `lato`: a win at hand comes before a
  // threat. The sides are 0 and 1, so 1 - lato is the other one.
  for (int c : libere) {
    if (tavola.vinceSubito(1 - lato, c)) return c;
  }
  for (int c : libere) {
    if (!tavola.avvelena(lato, c)) sicure.push_back(c);
  }
  // When every open column gives the other side its winning cell, one of them must be played all
  // the same.
  const std::vector<int>& scelta = sicure.empty() ? libere : sicure;
  // Needs at least one open column, as a remainder by zero is undefined; Gioca asks for no more
  // moves than the board has cells.
  return scelta[caso() % scelta.size()];
}

enum class Giocatore { Base, Facile, Medio, Difficile };

const char* NomeDi(Giocatore g) {
  switch (g) {
    case Giocatore::Base: return "baseline";
    case Giocatore::Facile: return "Facile";
    case Giocatore::Medio: return "Medio";
    case Giocatore::Difficile: return "Difficile";
  }
  return "";
}

struct Esito {
  int vincitore = -1;  // 0 the first, 1 the second, -1 a full board
  std::vector<double> millisecondiDifficile;
  std::vector<double> millisecondiSulCore;
  std::uint64_t posizioniDifficile = 0;
  // Covers the same moves as posizioniDifficile, so that main can divide one by the other.
  double secondiDifficile = 0;
};

// Plays one game. The seed settles who has X, the baseline's random columns and the seeds handed
// to the levels.
Esito Gioca(Giocatore primo, Giocatore secondo, std::uint64_t seme) {
  Gioco gioco;
  GrigliaInMemoria griglia;
  OrologioFermo orologio;
  gioco.nome1 = "Primo";
  gioco.nome2 = "Secondo";
  // By count: a literal here trips GCC 12's false -Wrestrict at -O2.
  gioco.segnoGiocatore1.assign(1, seme % 2 == 0 ? 'X' : 'O');
  // gioco.segno holds the symbol played last, so it starts as the second player's. With seed 1000
  // the first player has X, this is O, and move 0 turns it into X.
  gioco.segno.assign(1, seme % 2 == 0 ? 'O' : 'X');
  std::mt19937_64 caso(seme);
  Esito esito;
  for (int mossa = 0; mossa < kCelle; ++mossa) {
    const int chi = mossa % 2;
    const Giocatore g = chi == 0 ? primo : secondo;
    // Flipped on a copy: the players need the symbol about to fall, while gioco.segno must reach
    // Mossa unchanged.
    std::string simbolo = gioco.segno;
    CambiaSegno(simbolo);
    int colonna;
    if (g == Giocatore::Base) {
      colonna = Base(gioco, Tavola::LatoDi(simbolo == "X" ? kCodiceX : kCodiceO), caso);
    } else {
      const Livello livello = g == Giocatore::Facile ? Livello::Facile
                              : g == Giocatore::Medio ? Livello::Medio
                                                      : Livello::Difficile;
      const auto inizio = Tempo::now();
      const double inizioSulCore = MillisecondiDelFilo();
      // The seed differs at each move of a game: with seed 1000, move 3 gets 131003.
      const SceltaComputer r = ScegliColonna(griglia, simbolo, livello, LimitePredefinito(livello), seme * 131 + mossa);
      const double ms = std::chrono::duration<double, std::milli>(Tempo::now() - inizio).count();
      // Medio and Facile are timed too, but their times are dropped: the report is about Difficile
      // alone.
      if (g == Giocatore::Difficile) {
        esito.millisecondiDifficile.push_back(ms);
        esito.millisecondiSulCore.push_back(MillisecondiDelFilo() - inizioSulCore);
        esito.posizioniDifficile += r.posizioni;
        esito.secondiDifficile += ms / 1000;
      }
      colonna = r.colonna;
    }
    // No column to play: vincitore stays -1 and the game counts as a full board.
    if (colonna < 0) break;
    griglia.impostaColonnaCorrente(colonna);
    const EsitoMossa m = Mossa(gioco, griglia, orologio);
    // A move that was not placed ends the whole benchmark with status 1, since counting such a
    // game would falsify the shares.
    if (!m.posizionamento.posato) {
      std::fprintf(stderr, "%s chose the full column %d\n", NomeDi(g), colonna);
      std::exit(1);
    }
    if (m.vittoria) {
      esito.vincitore = chi;
      break;
    }
  }
  return esito;
}

// The tally of one pairing. The worker threads share it and change it only while holding main's
// mutex.
struct Incontro {
  Giocatore primo, secondo;
  int vinteSecondo = 0, vintePrimo = 0, pari = 0;
};

}  // namespace

int main(int argc, char** argv) {
  int partite = 200;
  int fili = 4;
  // Arguments go in pairs, a name and its value: an unknown pair is passed over, and so is a last
  // name without a value.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--partite") == 0) partite = std::atoi(argv[i + 1]);
    // With no thread at all no game would be played, so 0 or less becomes 1.
    if (std::strcmp(argv[i], "--fili") == 0) fili = std::max(1, std::atoi(argv[i + 1]));
  }
  // The baseline always moves first. Medio meets each of the other two levels in both orders, so
  // that the advantage of the first move can be told from the level's strength.
  std::vector<Incontro> incontri = {
      {Giocatore::Base, Giocatore::Difficile}, {Giocatore::Base, Giocatore::Medio},
      {Giocatore::Base, Giocatore::Facile},    {Giocatore::Medio, Giocatore::Difficile},
      {Giocatore::Difficile, Giocatore::Medio}, {Giocatore::Facile, Giocatore::Medio},
      {Giocatore::Medio, Giocatore::Facile},
  };
  std::vector<double> tempi, tempiSulCore;
  std::uint64_t posizioni = 0;
  double secondi = 0;
  std::mutex guardia;
  for (Incontro& incontro : incontri) {
    // The next game to play, counted anew for each pairing.
    std::atomic<int> prossima{0};
    std::vector<std::thread> lavoratori;
    for (int f = 0; f < fili; ++f) {
      lavoratori.emplace_back([&] {
        // The atomic increment gives each game number to one thread only; a thread stops when its
        // number reaches partite. Quick threads thus take more games and none waits for a fixed
        // share.
        for (int g; (g = prossima++) < partite;) {
          // Each pairing plays the same seeds from 1000 up, so the first player has X in the even
          // games and O in the odd ones.
          const Esito e = Gioca(incontro.primo, incontro.secondo, 1000 + static_cast<std::uint64_t>(g));
          // Taken after the game, not before: the games run side by side and only the adding up is
          // done one thread at a time.
          const std::lock_guard<std::mutex> chiusa(guardia);
          if (e.vincitore == 1) ++incontro.vinteSecondo;
          else if (e.vincitore == 0) ++incontro.vintePrimo;
          else ++incontro.pari;
          tempi.insert(tempi.end(), e.millisecondiDifficile.begin(), e.millisecondiDifficile.end());
          tempiSulCore.insert(tempiSulCore.end(), e.millisecondiSulCore.begin(), e.millisecondiSulCore.end());
          posizioni += e.posizioniDifficile;
          secondi += e.secondiDifficile;
        }
      });
    }
    // The counts are read below without the lock, which is right only once every thread has ended;
    // the threads also hold references to prossima, which dies with this turn of the loop.
    for (auto& l : lavoratori) l.join();
    std::printf("%-9s first vs %-9s second: second wins %5.1f%%, first %5.1f%%, full board %5.1f%% (%d games)\n",
                NomeDi(incontro.primo), NomeDi(incontro.secondo), 100.0 * incontro.vinteSecondo / partite,
                100.0 * incontro.vintePrimo / partite, 100.0 * incontro.pari / partite, partite);
    std::fflush(stdout);
  }
  const auto stampa = [](const char* come, std::vector<double>& t) {
    // Without any timed move there is no last element to read.
    if (t.empty()) return;
    std::sort(t.begin(), t.end());
    // The position is rounded down: of 200 sorted times, the 90% one is at 0.9 * 199 = 179.1, so
    // index 179. It relies on the sort just above.
    const auto quantile = [&](double q) { return t[static_cast<std::size_t>(q * static_cast<double>(t.size() - 1))]; };
    std::printf("Difficile, %zu moves, %s: median %.1f ms, 90%% %.1f ms, longest %.1f ms (goals: 100, 250)\n",
                t.size(), come, quantile(0.5), quantile(0.9), t.back());
  };
  stampa("wall clock", tempi);
  stampa("time on its core", tempiSulCore);
  // The seconds are summed over all threads, so this is the speed of one thread, not of the whole
  // machine. The lower bound avoids dividing by zero when Difficile made no move.
  std::printf("Difficile: %.0f positions a second of wall clock\n", static_cast<double>(posizioni) / std::max(secondi, 1e-9));
  return 0;
}
