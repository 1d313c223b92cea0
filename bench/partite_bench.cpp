// Whole random games played through the click handler, side by side with the
// same games decided by scanning the whole board for five in a row after
// every click. Prints nanoseconds per click and the ratio of the two.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "comandi/comandi_gioco.h"
#include "comandi/finestra_principale.h"
#include "game/gioco.h"
#include "game/griglia.h"
#include "game/orologio.h"
#include "game/regole.h"

namespace {

using namespace lampo;

// A main window that only keeps its board: the rules' own cost is measured.
class FinestraInMemoria final : public FinestraPrincipale {
 public:
  GrigliaInMemoria tabellone;
  // Grows over all the games played with this window; Ricomincia leaves it alone.
  int vittorie = 0;

  Griglia& griglia() override { return tabellone; }
  void abilitaGriglia(bool) override {}
  void abilitaVoce(Voce, bool) override {}
  void mostraControllo(Controllo, bool) override {}
  void spunta(Controllo, bool) override {}
  void mostraFinestra(bool) override {}
  void apriVittoria() override { ++vittorie; }
};

class OrologioFermo final : public Orologio {
 public:
  double oggi() const override { return 36526; }
  double oraDelGiorno() const override { return 0.5; }
};

struct Partita {
  std::string sceltaIniziale;  // segno after the symbol choice
  std::vector<int> colonne;    // more clicks than any game needs
};

// Made at the first call and then shared, so both ways play the very same games. StessePartite
// makes that call before anything is timed.
const std::vector<Partita>& Partite() {
  static const std::vector<Partita> partite = [] {
    // A fixed seed and plain remainders give the same games at each run and with any standard
    // library, which the standard's distributions would not promise.
    std::mt19937 caso(20260105u);
    std::vector<Partita> p(64);
    for (Partita& partita : p) {
      partita.sceltaIniziale = caso() % 2 == 0 ? "X" : "O";
      partita.colonne.resize(600);
      for (int& c : partita.colonne) c = static_cast<int>(caso() % kColonne);
    }
    return p;
  }();
  return partite;
}

// Brings a used game and window back to the start, so that the objects can serve for game after
// game without being built again.
void Ricomincia(Gioco& gioco, FinestraInMemoria& finestra, const Partita& partita) {
  for (int riga = 0; riga < kRighe; ++riga) {
    for (int colonna = 0; colonna < kColonne; ++colonna) finestra.tabellone.scriviCella(colonna, riga, "");
  }
  // The board is held twice, as texts in the grid and as codes in the record: both are emptied.
  for (auto& riga : gioco.partita.tabellone) {
    for (std::int32_t& codice : riga) codice = kVuoto;
  }
  // Left true by a won game, it would end the next one at its first click.
  gioco.vittoria = false;
  gioco.segno = partita.sceltaIniziale;
  // The first symbol to fall is the opposite of gioco.segno, hence the first player's: a choice of
  // X gives the first player O.
  gioco.segnoGiocatore1 = partita.sceltaIniziale == "X" ? "O" : "X";
}

// Any five equal symbols anywhere on the board, every window examined.
bool CinqueOvunque(const TPartita& p) {
  // Steps as row and column: right, down, down to the right, down to the left. The opposite ways
  // are not needed, because each cell is tried as the start of a line.
  static constexpr int kPassi[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
  for (int r = 0; r < kRighe; ++r) {
    for (int c = 0; c < kColonne; ++c) {
      const std::int32_t codice = p.tabellone[r][c];
      if (codice == kVuoto) continue;
      for (const auto& passo : kPassi) {
        const int rf = r + 4 * passo[0];
        const int cf = c + 4 * passo[1];
        // The fifth cell must be on the board. Rows never step upwards, so only the column can
        // fall below 0: from column 3 down to the left it would be -1.
        if (rf >= kRighe || cf < 0 || cf >= kColonne) continue;
        int k = 1;
        while (k < 5 && p.tabellone[r + k * passo[0]][c + k * passo[1]] == codice) ++k;
        if (k == 5) return true;
      }
    }
  }
  return false;
}

// Gives the number of clicks up to the win, those on full columns included, or all 600 when nobody
// wins.
int GiocaConRegole(Gioco& gioco, FinestraInMemoria& finestra, const Orologio& orologio,
                   const Partita& partita) {
  Ricomincia(gioco, finestra, partita);
  int clic = 0;
  for (const int colonna : partita.colonne) {
    // The handler takes no column: it finds it in the grid, as after a real click.
    finestra.tabellone.impostaColonnaCorrente(colonna);
    grigliaClick(gioco, finestra, orologio);
    ++clic;
    if (gioco.vittoria) break;
  }
  return clic;
}

// Takes the click apart into its steps, with the scan of the whole board as the judge; its count
// of clicks has the same meaning as in GiocaConRegole.
int GiocaConForzaBruta(Gioco& gioco, FinestraInMemoria& finestra, const Orologio& orologio,
                       const Partita& partita) {
  Ricomincia(gioco, finestra, partita);
  int clic = 0;
  for (const int colonna : partita.colonne) {
    PosizionaSimbolo(gioco, finestra.tabellone, colonna);
    LeggiGriglia(gioco, finestra.tabellone, orologio);
    ++clic;
    // The scan looks at the record, so the grid must have been read into it first. Its answer
    // replaces whatever gioco.vittoria held.
    gioco.vittoria = CinqueOvunque(gioco.partita);
    if (gioco.vittoria) {
      LeggiGriglia(gioco, finestra.tabellone, orologio);
      ConcludiVittoria(gioco, finestra);
      break;
    }
    finestra.aggiorna(gioco);
  }
  return clic;
}

// The way of playing is a template argument, so both benchmarks share this loop and neither pays
// for a call through a pointer chosen at run time.
template <int (*Gioca)(Gioco&, FinestraInMemoria&, const Orologio&, const Partita&)>
void PartiteIntere(benchmark::State& state) {
  Gioco gioco;
  FinestraInMemoria finestra;
  const OrologioFermo orologio;
  std::int64_t clic = 0;
  for (auto _ : state) {
    // One iteration is all 64 games; clic adds up their clicks, since games differ in length.
    for (const Partita& partita : Partite()) clic += Gioca(gioco, finestra, orologio, partita);
    benchmark::DoNotOptimize(gioco.partita);
  }
  state.SetItemsProcessed(clic);
  // Time per click, shown with its unit.
  state.counters["per_clic"] = benchmark::Counter(static_cast<double>(clic),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // Divided by the iterations, it is the number of wins among the 64 games, which should agree
  // between the two benchmarks.
  state.counters["vittorie"] = benchmark::Counter(finestra.vittorie, benchmark::Counter::kAvgIterations);
}

void Regole(benchmark::State& state) { PartiteIntere<GiocaConRegole>(state); }
void ForzaBruta(benchmark::State& state) { PartiteIntere<GiocaConForzaBruta>(state); }

// The function's name becomes the benchmark's, and Stampa looks the results up by it: renaming one
// without the other loses the ratio.
BENCHMARK(Regole);
BENCHMARK(ForzaBruta);

// The console report, then the ratio of the brute-force scan to the rules.
class RapportoConRapporto final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With repetitions the library also reports means and medians; only the measured runs are
      // kept, the last one of each name.
      if (run.run_type != Run::RT_Iteration) continue;
      const auto it = run.counters.find("per_clic");
      // The counter arrives already worked out as seconds a click: 2.5e-7 becomes 250 ns.
      if (it != run.counters.end()) nsPerClic_[run.run_name.function_name] = it->second.value * 1e9;
    }
  }
  void Stampa() const {
    const auto regole = nsPerClic_.find("Regole");
    const auto bruta = nsPerClic_.find("ForzaBruta");
    // A filter on the command line may leave one of the two out, and then there is no ratio to
    // print.
    if (regole == nsPerClic_.end() || bruta == nsPerClic_.end() || regole->second <= 0) return;
    std::printf("\nns per click: rules %.1f, brute-force scan %.1f, ratio %.2f\n", regole->second,
                bruta->second, bruta->second / regole->second);
  }

 private:
  std::map<std::string, double> nsPerClic_;
};

// Both ways must decide every game at the same click, or the ratio is void.
bool StessePartite() {
  // A game and a window for each way, so that neither can see what the other left behind.
  Gioco a, b;
  FinestraInMemoria fa, fb;
  const OrologioFermo orologio;
  for (const Partita& partita : Partite()) {
    if (GiocaConRegole(a, fa, orologio, partita) != GiocaConForzaBruta(b, fb, orologio, partita)) return false;
    // Equal counts are not enough: both could stop at 600 clicks, one with a win at the last and
    // the other with none.
    if (a.vittoria != b.vittoria) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Takes the library's own options out of argv; what is left is unknown to it and refused on the
  // next line.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!StessePartite()) {
    std::fprintf(stderr, "the two ways decide the games differently\n");
    return 1;
  }
  RapportoConRapporto rapporto;
  benchmark::RunSpecifiedBenchmarks(&rapporto);
  // Only after the run, when the reporter has gathered both times.
  rapporto.Stampa();
  benchmark::Shutdown();
  return 0;
}
