// lampo5-anteprima: the thumbnailer of saved games for file managers.
//
//   lampo5-anteprima -s SIZE INPUT.lmp OUTPUT.png
//
// Draws the board of the game INPUT holds, with its X and O, SIZE pixels wide
// (the height keeps the board's shape), and writes it to OUTPUT as a PNG. From
// the board's own width up it is the board widget's painting; smaller, each
// symbol is a bold shape that fills its cell, since glyphs would be specks.
// It needs no display: Qt runs on its offscreen platform, and sees none of
// the arguments. A file the program itself would not open as a game gives no
// picture and exit status 1, a wrong command line status 2. OUTPUT must be
// absent or a regular file of the user's: anything else (a link, a device, a
// FIFO, a folder) is left as it is, with status 1. A read that does not end
// within two seconds, or a write within ten (a stalled file system, say),
// ends the process with SIGALRM.
#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "game/partita.h"
#include "storage/file_partita.h"
#include "ui/disegno_griglia.h"

namespace {

namespace dg = lampo::disegno_griglia;

// Enough for the largest size file managers ask for (1024), with room to spare;
// a larger one would only make a huge picture.
constexpr int kLatoMassimo = 4096;
// Reading a game and opening OUTPUT's folder take milliseconds; still going
// after this long, they wait on something that will not answer, a stalled
// mount say, and the thumbnail is given up. Writing the picture, synced, may
// take longer on a busy disk, and has more time.
constexpr unsigned kSecondiPerLeggere = 2;
constexpr unsigned kSecondiPerScrivere = 10;

// The guard is SIGALRM with its default action, which ends the process
// wherever it waits: the kernel lets a fatal signal end even the waits that a
// handler could not interrupt, such as an open on a FUSE mount whose server
// has stopped. The caller may have left SIGALRM ignored or blocked, and both
// carry over into a new program.
void ArmaGuardia(unsigned secondi) {
  std::signal(SIGALRM, SIG_DFL);
  sigset_t allarme;
  sigemptyset(&allarme);
  sigaddset(&allarme, SIGALRM);
  sigprocmask(SIG_UNBLOCK, &allarme, nullptr);
  ::alarm(secondi);
}

void DisarmaGuardia() { ::alarm(0); }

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
      if (const auto testo = lampo::TestoDelCodice(partita.tabellone[riga][colonna])) {
        celle[riga][colonna] = std::string(*testo);
      }
    }
  }
  return celle;
}

// OUTPUT, opened through its folder so that what is checked is what is
// written: the picture goes to a new file beside it, made there and nowhere
// else (no link followed, nothing there before), which then takes OUTPUT's
// name, and only if that name is still absent or still the same regular file
// of the user's. A link at OUTPUT is left as it is, and so is what it points
// to; a device, a FIFO or a folder there is never opened.
class Uscita {
 public:
  ~Uscita() { Chiudi(); }

  // The temporary's name goes, with whatever it names by then: the picture
  // that could not take OUTPUT's name, or the old file it replaced.
  void Chiudi() {
    if (!temporaneo_.empty()) ::unlinkat(cartella_, temporaneo_.c_str(), 0);
    temporaneo_.clear();
    if (cartella_ >= 0) ::close(cartella_);
    cartella_ = -1;
  }

  // Empty when OUTPUT may be written, else why not.
  std::string Apri(const char* percorso) {
    const std::filesystem::path uscita(percorso);
    nome_ = uscita.filename().native();
    if (nome_.empty() || nome_ == "." || nome_ == "..") return "no file name";
    const std::filesystem::path genitore = uscita.parent_path();
    // Links along the folder's path are the user's system's business, under its own protections.
    cartella_ = ::open(genitore.empty() ? "." : genitore.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (cartella_ < 0) return std::strerror(errno);
    struct stat prima {};
    if (::fstatat(cartella_, nome_.c_str(), &prima, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) return std::strerror(errno);
      return {};
    }
    if (!S_ISREG(prima.st_mode)) return "not a regular file";
    if (prima.st_uid != ::geteuid()) return "a file of another user";
    esistente_ = true;
    dispositivo_ = prima.st_dev;
    inode_ = prima.st_ino;
    permessi_ = prima.st_mode & 0777;
    return {};
  }

  std::string Scrivi(const QByteArray& png) {
    int fd = -1;
    // A name nobody can guess and put something at first; O_EXCL and
    // O_NOFOLLOW make it a new file here or nothing.
    std::random_device caso;
    for (int prova = 0; fd < 0 && prova < 100; ++prova) {
      char suffisso[17];
      std::snprintf(suffisso, sizeof suffisso, "%08x%08x", caso(), caso());
      temporaneo_ = std::string(".lampo5-anteprima-") + suffisso + ".tmp";
      fd = ::openat(cartella_, temporaneo_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
      const int errore = errno;
      temporaneo_.clear();
      return std::strerror(errore);
    }
    std::string errore = Riempi(fd, png);
    if (::close(fd) != 0 && errore.empty()) errore = std::strerror(errno);
    if (!errore.empty()) return errore;
    return esistente_ ? Sostituisci() : Crea();
  }

 private:
  std::string Riempi(int fd, const QByteArray& png) {
    // The user's own file keeps its permissions, as an editor's save would.
    if (esistente_ && ::fchmod(fd, permessi_) != 0) return std::strerror(errno);
    const char* dati = png.constData();
    std::size_t resto = static_cast<std::size_t>(png.size());
    while (resto > 0) {
      const ssize_t scritti = ::write(fd, dati, resto);
      if (scritti < 0 && errno == EINTR) continue;
      if (scritti <= 0) return scritti < 0 ? std::strerror(errno) : "nothing written";
      dati += scritti;
      resto -= static_cast<std::size_t>(scritti);
    }
    // Whole or not at all, even after a crash: a file manager reads whatever stands at OUTPUT.
    if (::fsync(fd) != 0) return std::strerror(errno);
    return {};
  }

  // OUTPUT was absent: the picture takes the name only if nothing took it since.
  std::string Crea() {
    if (::renameat2(cartella_, temporaneo_.c_str(), cartella_, nome_.c_str(), RENAME_NOREPLACE) == 0) {
      temporaneo_.clear();
      return {};
    }
    if (errno != EINVAL && errno != ENOSYS) return std::strerror(errno);
    // A file system that cannot rename without replacing: a second link fails all the same where the name is taken.
    if (::linkat(cartella_, temporaneo_.c_str(), cartella_, nome_.c_str(), 0) != 0) return std::strerror(errno);
    return {};  // the temporary's own name goes with the destructor
  }

  // OUTPUT was the user's regular file: the two names are swapped, and what
  // left OUTPUT must be that same file, or it is put back.
  std::string Sostituisci() {
    if (::renameat2(cartella_, temporaneo_.c_str(), cartella_, nome_.c_str(), RENAME_EXCHANGE) == 0) {
      struct stat uscito {};
      if (::fstatat(cartella_, temporaneo_.c_str(), &uscito, AT_SYMLINK_NOFOLLOW) == 0 && Stesso(uscito)) {
        return {};  // the old file goes with the destructor, under the temporary's name
      }
      // Whatever came there is not ours to remove: if it cannot be put back, it keeps the temporary's name.
      if (::renameat2(cartella_, temporaneo_.c_str(), cartella_, nome_.c_str(), RENAME_EXCHANGE) != 0) {
        temporaneo_.clear();
      }
      return "changed while the picture was drawn";
    }
    if (errno != EINVAL && errno != ENOSYS) return std::strerror(errno);
    // A file system that cannot swap: the name is checked once more just before the rename.
    struct stat ora {};
    if (::fstatat(cartella_, nome_.c_str(), &ora, AT_SYMLINK_NOFOLLOW) != 0 || !Stesso(ora)) {
      return "changed while the picture was drawn";
    }
    if (::renameat(cartella_, temporaneo_.c_str(), cartella_, nome_.c_str()) != 0) return std::strerror(errno);
    temporaneo_.clear();
    return {};
  }

  bool Stesso(const struct stat& st) const {
    return S_ISREG(st.st_mode) && st.st_dev == dispositivo_ && st.st_ino == inode_;
  }

  int cartella_ = -1;
  std::string nome_;
  std::string temporaneo_;  // while it names a file of this run
  bool esistente_ = false;
  dev_t dispositivo_ = 0;
  ino_t inode_ = 0;
  mode_t permessi_ = 0;
};

// The picture, as PNG bytes; none if it could not be encoded.
QByteArray Png(int lato, const lampo::TPartita& partita) {
  // The offscreen platform draws without a display, whatever the session says.
  // Qt gets a command line of its own: an argument of ours, a file named
  // "-platform" say, must never be taken for one of its options.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argcQt = 1;
  static char nomeQt[] = "lampo5-anteprima";
  static char* argvQt[] = {nomeQt, nullptr};
  // Never destroyed: see Fine().
  new QGuiApplication(argcQt, argvQt);

  const int altezza = std::max(1, (lato * dg::kAltezza + dg::kLarghezza / 2) / dg::kLarghezza);
  QImage immagine(lato, altezza, QImage::Format_RGB32);
  immagine.fill(Qt::white);
  {
    QPainter pittore(&immagine);
    // Scaled down, the board's lines fall between pixels: shaded, they stay even.
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.scale(static_cast<qreal>(lato) / dg::kLarghezza, static_cast<qreal>(altezza) / dg::kAltezza);
    const QRect tavola(0, 0, dg::kLarghezza, dg::kAltezza);
    if (lato < dg::kLarghezza) {
      dg::DisegnaForme(pittore, tavola, QGuiApplication::palette(), Celle(partita));
    } else {
      dg::Disegna(pittore, tavola, QGuiApplication::palette(), dg::Font(), Celle(partita));
    }
  }
  QByteArray png;
  QBuffer memoria(&png);
  if (!memoria.open(QIODevice::WriteOnly) || !immagine.save(&memoria, "PNG")) return {};
  return png;
}

// Once Qt has started, the process ends here, without Qt's teardown: taking
// down its font database sets fontconfig up first, which would be half of a
// small thumbnail's work when no glyph was drawn.
[[noreturn]] int Fine(Uscita& uscita, int codice) {
  uscita.Chiudi();
  std::fflush(stderr);
  ::_exit(codice);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 5 || std::strcmp(argv[1], "-s") != 0) return Uso(argv[0]);
  int lato = 0;
  if (!Lato(argv[2], lato)) return Uso(argv[0]);
  const std::filesystem::path ingresso(argv[3]);
  const char* percorsoUscita = argv[4];

  ArmaGuardia(kSecondiPerLeggere);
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
  // Before any drawing: a refused output is refused at once.
  Uscita uscita;
  if (const std::string errore = uscita.Apri(percorsoUscita); !errore.empty()) {
    std::fprintf(stderr, "%s: cannot write the thumbnail: %s\n", percorsoUscita, errore.c_str());
    return 1;
  }
  // Drawing waits on nothing outside; on a loaded machine it may well take longer than a read.
  DisarmaGuardia();

  const QByteArray png = Png(lato, partita);
  if (png.isEmpty()) {
    std::fprintf(stderr, "%s: cannot encode the thumbnail\n", percorsoUscita);
    return Fine(uscita, 1);
  }
  ArmaGuardia(kSecondiPerScrivere);
  if (const std::string errore = uscita.Scrivi(png); !errore.empty()) {
    std::fprintf(stderr, "%s: cannot write the thumbnail: %s\n", percorsoUscita, errore.c_str());
    return Fine(uscita, 1);
  }
  return Fine(uscita, 0);
}
