// lampo5-anteprima: the thumbnailer of saved games for file managers.
//
//   lampo5-anteprima -s SIZE INPUT.lmp OUTPUT.png
//
// Draws the board of the game INPUT holds, with its X and O, as the board
// widget paints it, SIZE pixels wide (the height keeps the board's shape),
// and writes it to OUTPUT as a PNG. It needs no display: Qt runs on its
// offscreen platform. A file the program itself would not open as a game
// gives no picture and exit status 1, a wrong command line status 2, and a
// read that does not end within two seconds (a FIFO, say) status 3.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QSaveFile>
#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#if defined(__unix__)
#include <unistd.h>
#endif

#include "game/partita.h"
#include "storage/file_partita.h"
#include "ui/disegno_griglia.h"

namespace {

namespace dg = lampo::disegno_griglia;

// Enough for the largest size file managers ask for (1024), with room to spare;
// a larger one would only make a huge picture.
constexpr int kLatoMassimo = 4096;
// Reading a game takes microseconds; a read still going after this long is
// stuck on something that is no game file, and the thumbnail is given up.
constexpr unsigned kSecondiPerLeggere = 2;
constexpr int kUscitaBloccata = 3;

#if defined(__unix__)
extern "C" void LetturaBloccata(int) { ::_exit(kUscitaBloccata); }
#endif

int Uso(const char* programma) {
  std::fprintf(stderr, "usage: %s -s SIZE INPUT.lmp OUTPUT.png\n", programma);
  return 2;
}

bool Lato(std::string_view testo, int& lato) {
  const char* fine = testo.data() + testo.size();
  const auto [resto, errore] = std::from_chars(testo.data(), fine, lato);
  return errore == std::errc() && resto == fine && lato >= 1 && lato <= kLatoMassimo;
}

// A record no file holds in practice: whatever the reader puts in its place
// came from the file.
lampo::TPartita Sentinella() {
  lampo::TPartita partita;
  for (auto& riga : partita.tabellone) {
    for (auto& codice : riga) codice = -1;
  }
  partita.ultimoSegno.lunghezza = 0xFF;
  return partita;
}

dg::TestiCelle Celle(const lampo::TPartita& partita) {
  dg::TestiCelle celle{};
  for (int riga = 0; riga < lampo::kRighe; ++riga) {
    for (int colonna = 0; colonna < lampo::kColonne; ++colonna) {
      // As the game restores a board: any other code leaves the cell empty.
      switch (partita.tabellone[riga][colonna]) {
        case lampo::kCodiceX: celle[riga][colonna] = "X"; break;
        case lampo::kCodiceO: celle[riga][colonna] = "O"; break;
        default: break;
      }
    }
  }
  return celle;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 5 || std::strcmp(argv[1], "-s") != 0) return Uso(argv[0]);
  int lato = 0;
  if (!Lato(argv[2], lato)) return Uso(argv[0]);
  const std::filesystem::path ingresso(argv[3]);
  const char* uscita = argv[4];

#if defined(__unix__)
  // A last guard: a read that hangs ends the process, before anything is written.
  std::signal(SIGALRM, LetturaBloccata);
  ::alarm(kSecondiPerLeggere);
#endif
  const lampo::TPartita sentinella = Sentinella();
  lampo::TPartita partita = sentinella;
  if (const auto errore = lampo::LeggiPartita(ingresso, partita)) {
    std::fprintf(stderr, "%s: %s\n", argv[3], errore->testo().c_str());
    return 1;
  }
  if (partita == sentinella) {  // an empty file: no game to show
    std::fprintf(stderr, "%s: no saved game\n", argv[3]);
    return 1;
  }
#if defined(__unix__)
  ::alarm(0);
#endif

  // Fonts need a Gui application; the offscreen platform gives one without a display,
  // whatever the session says.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  const int altezza = std::max(1, (lato * dg::kAltezza + dg::kLarghezza / 2) / dg::kLarghezza);
  QImage immagine(lato, altezza, QImage::Format_RGB32);
  immagine.fill(Qt::white);
  {
    QPainter pittore(&immagine);
    // Scaled down, the board's lines fall between pixels: shaded, they stay even.
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.scale(static_cast<qreal>(lato) / dg::kLarghezza, static_cast<qreal>(altezza) / dg::kAltezza);
    dg::Disegna(pittore, QRect(0, 0, dg::kLarghezza, dg::kAltezza), QGuiApplication::palette(), dg::Font(),
                Celle(partita));
  }
  // Whole or not at all: a file manager reads whatever stands at OUTPUT.
  QSaveFile png(QString::fromLocal8Bit(uscita));
  if (!png.open(QIODevice::WriteOnly) || !immagine.save(&png, "PNG") || !png.commit()) {
    std::fprintf(stderr, "%s: cannot write the thumbnail\n", uscita);
    return 1;
  }
  return 0;
}
