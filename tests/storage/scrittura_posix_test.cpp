// The POSIX writer step by step, through its seam of system calls: the
// order in which the record and the folder reach the disk, a save stopped
// before each of its steps on every road, each step made to fail, the roads
// for file systems without unnamed temporaries and for folders that keep
// every name; and another user swapping the saved game's name for a link.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/chiamate_posix.h"
#include "storage/file_partita.h"
#include "storage/formato.h"
#include "tests/support/cartella_temporanea.h"
#include "tests/support/processi.h"

namespace lampo {
namespace {

namespace fs = std::filesystem;
using sistema::ChiamatePosix;
using test::Byte;
using test::CartellaTemporanea;
using test::Esempio;
using test::Esito;
using test::InFiglio;
using test::LeggiFile;
using test::Root;
using test::ScriviFile;
using test::Stat;
using test::StessiByte;

// The exit status of a child stopped by the seam before a step; and of one
// stopped after the new record went whole into the saved file itself.
constexpr int kFermato = 77;
constexpr int kFermatoDopoLaNuova = 78;

// Records every call with its descriptor, and can refuse unnamed
// temporaries, make one kind of call fail, or end the process just before
// the n-th call that changes something on the disk.
class ChiamateRegistrate : public ChiamatePosix {
 public:
  struct Chiamata {
    std::string nome;
    int fd;       // the descriptor the call works on, or the folder's
    int esito;    // what it returned
    int flag = 0; // openat's flags
  };
  std::vector<Chiamata> registro;
  bool senzaTemporaneiAnonimi = false;
  std::string guasto;  // this call fails with errnoGuasto
  int errnoGuasto = EIO;
  int volteGuasto = 1;      // so many times
  int fermaAlPasso = -1;  // _exit(kFermato) before this change
  int passi = 0;
  // The saved game's inode and the new record: once that record is written
  // to that file itself, a stop exits kFermatoDopoLaNuova instead.
  ino_t inodeDelGioco = 0;
  std::vector<std::uint8_t> nuova;
  bool nuovaScritta = false;

  int openat(int cartella, const char* nome, int flag, mode_t modo) override {
    const bool crea = (flag & O_CREAT) != 0 || (flag & O_TMPFILE) == O_TMPFILE;
    if (crea) Passo();
    if ((flag & O_TMPFILE) == O_TMPFILE && senzaTemporaneiAnonimi) return Rifiuta("openat", cartella, EOPNOTSUPP);
    if (crea && Guasto("openat")) return Rifiuta("openat", cartella, errnoGuasto);
    const int fd = ChiamatePosix::openat(cartella, nome, flag, modo);
    registro.push_back({"openat", fd, fd, flag});
    return fd;
  }
  ssize_t pwrite(int fd, const void* dati, std::size_t n, off_t posizione) override {
    Passo();
    if (Guasto("pwrite")) return Rifiuta("pwrite", fd, errnoGuasto);
    const auto scritti = ChiamatePosix::pwrite(fd, dati, n, posizione);
    struct stat st {};
    if (scritti == static_cast<ssize_t>(nuova.size()) && !nuova.empty() && ::fstat(fd, &st) == 0 &&
        st.st_ino == inodeDelGioco && std::memcmp(dati, nuova.data(), nuova.size()) == 0) {
      nuovaScritta = true;
    }
    return Registra("pwrite", fd, static_cast<int>(scritti));
  }
  int fsync(int fd) override {
    Passo();
    if (Guasto("fsync")) return Rifiuta("fsync", fd, errnoGuasto);
    return Registra("fsync", fd, ChiamatePosix::fsync(fd));
  }
  int ftruncate(int fd, off_t lunghezza) override {
    Passo();
    if (Guasto("ftruncate")) return Rifiuta("ftruncate", fd, errnoGuasto);
    return Registra("ftruncate", fd, ChiamatePosix::ftruncate(fd, lunghezza));
  }
  int renameat(int da_cartella, const char* da, int a_cartella, const char* a) override {
    Passo();
    if (Guasto("renameat")) return Rifiuta("renameat", a_cartella, errnoGuasto);
    return Registra("renameat", a_cartella, ChiamatePosix::renameat(da_cartella, da, a_cartella, a));
  }
  int linkat(int da_cartella, const char* da, int a_cartella, const char* a, int flag) override {
    Passo();
    if (Guasto("linkat")) return Rifiuta("linkat", a_cartella, errnoGuasto);
    // The descriptor of the file given a name: the one linked from.
    return Registra("linkat", da_cartella, ChiamatePosix::linkat(da_cartella, da, a_cartella, a, flag));
  }
  int unlinkat(int cartella, const char* nome, int flag) override {
    Passo();
    return Registra("unlinkat", cartella, ChiamatePosix::unlinkat(cartella, nome, flag));
  }
  int fchown(int fd, uid_t utente, gid_t gruppo) override {
    Passo();
    return Registra("fchown", fd, ChiamatePosix::fchown(fd, utente, gruppo));
  }
  int fchmod(int fd, mode_t modo) override {
    Passo();
    return Registra("fchmod", fd, ChiamatePosix::fchmod(fd, modo));
  }
  int close(int fd) override { return Registra("close", fd, ChiamatePosix::close(fd)); }

  // The calls of one name on one descriptor, by their place in the log.
  std::vector<std::size_t> Dove(const std::string& nome, int fd) const {
    std::vector<std::size_t> posti;
    for (std::size_t i = 0; i < registro.size(); ++i) {
      if (registro[i].nome == nome && registro[i].fd == fd && registro[i].esito >= 0) posti.push_back(i);
    }
    return posti;
  }
  // The descriptor an unnamed temporary was opened as; -1 if none.
  int TemporaneoAnonimo() const {
    for (const auto& c : registro) {
      if (c.nome == "openat" && (c.flag & O_TMPFILE) == O_TMPFILE && c.esito >= 0) return c.esito;
    }
    return -1;
  }

 private:
  void Passo() {
    if (passi++ == fermaAlPasso) ::_exit(nuovaScritta ? kFermatoDopoLaNuova : kFermato);
  }
  bool Guasto(const std::string& nome) {
    if (nome != guasto || volteGuasto <= 0) return false;
    --volteGuasto;
    return true;
  }
  int Rifiuta(const std::string& nome, int fd, int e) {
    registro.push_back({nome, fd, -1});
    errno = e;
    return -1;
  }
  int Registra(const std::string& nome, int fd, int esito) {
    const int e = errno;
    registro.push_back({nome, fd, esito});
    errno = e;
    return esito;
  }
};

// Puts a recorder in place for one test, and the system's calls back after.
class ConChiamate {
 public:
  explicit ConChiamate(ChiamatePosix& c) { sistema::UsaChiamate(&c); }
  ~ConChiamate() { sistema::UsaChiamate(nullptr); }
  ConChiamate(const ConChiamate&) = delete;
  ConChiamate& operator=(const ConChiamate&) = delete;
};

// The game a reader finds in the file now; empty when it finds none.
std::optional<TPartita> Letta(const fs::path& file) {
  TPartita letta;
  if (LeggiPartita(file, letta)) return std::nullopt;
  return letta;
}

// --- what reaches the disk, and when ---

// Over an existing game: the temporary is on the disk before it takes the
// old file's place, and the folder is synced after the rename.
TEST(Durata, IlTemporaneoArrivaSulDiscoPrimaDellaRinominaELaCartellaDopo) {
  CartellaTemporanea cartella;
  const fs::path file = cartella / "partita.lmp";
  ScriviFile(file, Byte(Esempio("Vecchia", 1)));
  ChiamateRegistrate c;
  {
    ConChiamate usa(c);
    ASSERT_FALSE(ScriviPartita(file, Esempio("Nuova", 2)));
  }
  const int temporaneo = c.TemporaneoAnonimo();
  ASSERT_GE(temporaneo, 0) << "no unnamed temporary on this file system";
  std::optional<std::size_t> rinomina;
  int cartellaFd = -1;
  for (std::size_t i = 0; i < c.registro.size(); ++i) {
    if (c.registro[i].nome == "renameat" && c.registro[i].esito == 0) {
      rinomina = i;
      cartellaFd = c.registro[i].fd;
    }
  }
  ASSERT_TRUE(rinomina) << "the save took no rename";
  const auto scritture = c.Dove("pwrite", temporaneo);
  ASSERT_FALSE(scritture.empty());
  const auto sync = c.Dove("fsync", temporaneo);
  EXPECT_TRUE(std::any_of(sync.begin(), sync.end(), [&](std::size_t i) { return i > scritture.back() && i < *rinomina; }))
      << "the record must reach the disk before it replaces the old game";
  const auto syncCartella = c.Dove("fsync", cartellaFd);
  EXPECT_TRUE(std::any_of(syncCartella.begin(), syncCartella.end(), [&](std::size_t i) { return i > *rinomina; }))
      << "the rename must reach the disk";
  EXPECT_EQ(LeggiFile(file), Byte(Esempio("Nuova", 2)));
}

// A new game: whole on the disk before it takes its name, and the name
// synced after.
TEST(Durata, UnaPartitaNuovaHaIlSuoNomeSoloQuandoEIntera) {
  CartellaTemporanea cartella;
  const fs::path file = cartella / "nuova.lmp";
  ChiamateRegistrate c;
  {
    ConChiamate usa(c);
    ASSERT_FALSE(ScriviPartita(file, Esempio("Nuova", 3)));
  }
  const int temporaneo = c.TemporaneoAnonimo();
  ASSERT_GE(temporaneo, 0) << "no unnamed temporary on this file system";
  const auto collegamenti = c.Dove("linkat", temporaneo);
  ASSERT_EQ(collegamenti.size(), 1u);
  const auto sync = c.Dove("fsync", temporaneo);
  EXPECT_TRUE(std::any_of(sync.begin(), sync.end(), [&](std::size_t i) { return i < collegamenti[0]; }));
  bool cartellaSincronizzata = false;
  for (std::size_t i = collegamenti[0] + 1; i < c.registro.size(); ++i) {
    cartellaSincronizzata |= c.registro[i].nome == "fsync" && c.registro[i].fd != temporaneo && c.registro[i].esito == 0;
  }
  EXPECT_TRUE(cartellaSincronizzata);
  EXPECT_EQ(LeggiFile(file), Byte(Esempio("Nuova", 3)));
  EXPECT_EQ(cartella.elenco(), std::set<std::string>{"nuova.lmp"});
}

// In place, each change of the file is on the disk before the next.
TEST(Durata, SulPostoOgniPassoArrivaSulDiscoPrimaDelSeguente) {
  CartellaTemporanea cartella;
  const fs::path file = cartella / "due.lmp";
  auto vecchi = Byte(Esempio("Prima", 1));
  const auto seconda = Byte(Esempio("Seconda", 2));
  vecchi.insert(vecchi.end(), seconda.begin(), seconda.end());
  ScriviFile(file, vecchi);
  fs::create_hard_link(file, cartella / "altro.lmp");
  ChiamateRegistrate c;
  {
    ConChiamate usa(c);
    ASSERT_FALSE(ScriviPartita(file, Esempio("Nuova", 4)));
  }
  std::vector<std::string> passi;
  for (const auto& chiamata : c.registro) {
    if (chiamata.nome == "pwrite" || chiamata.nome == "ftruncate" || chiamata.nome == "fsync") passi.push_back(chiamata.nome);
  }
  ASSERT_FALSE(passi.empty());
  for (std::size_t i = 0; i < passi.size(); ++i) {
    EXPECT_EQ(passi[i] == "fsync", i % 2 == 1) << "step " << i << " of " << ::testing::PrintToString(passi);
  }
  EXPECT_EQ(LeggiFile(file), Byte(Esempio("Nuova", 4)));
  EXPECT_EQ(LeggiFile(cartella / "altro.lmp"), Byte(Esempio("Nuova", 4)));
}

// --- a save stopped before each of its steps ---

struct Strada {
  const char* nome;
  int recordVecchi;  // 0: no file yet
  bool altroNome;    // a second hard link: the record goes in place
  bool senzaTemporaneiAnonimi;
};
void PrintTo(const Strada& s, std::ostream* os) { *os << s.nome; }

class SalvataggioFermato : public ::testing::TestWithParam<Strada> {};

// A child starts the save and is stopped just before its first step, then
// before its second, and so on until a save runs to its end: after each,
// the file reads as the old game or the new one (or, for a new file, as
// nothing or the new game), the new one as soon as its record is written
// into the file, and the next save leaves no temporary behind.
TEST_P(SalvataggioFermato, OgniPassoLasciaLaVecchiaOLaNuova) {
  const Strada& s = GetParam();
  const TPartita nuova = Esempio("Nuova", 7);
  std::optional<TPartita> vecchia;
  std::vector<std::uint8_t> vecchi;
  for (int r = 0; r < s.recordVecchi; ++r) {
    const auto record = Byte(Esempio("Vecchia " + std::to_string(r), r));
    vecchi.insert(vecchi.end(), record.begin(), record.end());
    vecchia = Esempio("Vecchia " + std::to_string(r), r);
  }
  bool finito = false;
  for (int passo = 0; passo < 64 && !finito; ++passo) {
    CartellaTemporanea cartella;
    const fs::path file = cartella / "partita.lmp";
    if (s.recordVecchi > 0) ScriviFile(file, vecchi);
    if (s.altroNome) fs::create_hard_link(file, cartella / "altro.lmp");
    const int esito = InFiglio(false, [&] {
      ChiamateRegistrate c;
      c.fermaAlPasso = passo;
      c.senzaTemporaneiAnonimi = s.senzaTemporaneiAnonimi;
      c.inodeDelGioco = s.recordVecchi > 0 ? Stat(file).st_ino : 0;
      c.nuova = Byte(nuova);
      sistema::UsaChiamate(&c);
      return Esito(ScriviPartita(file, nuova));
    });
    ASSERT_TRUE(esito == 0 || esito == kFermato || esito == kFermatoDopoLaNuova) << "step " << passo << ": " << esito;
    finito = esito == 0;
    const std::optional<TPartita> letta = Letta(file);
    if (!fs::exists(file)) {
      EXPECT_FALSE(vecchia) << "the old game is gone at step " << passo;
    } else {
      ASSERT_TRUE(letta) << "the file reads as no game at step " << passo;
      EXPECT_TRUE(StessiByte(*letta, nuova) || (vecchia && StessiByte(*letta, *vecchia)))
          << "neither game at step " << passo;
      // Written over the old game, the new one is the one a reader finds.
      if (esito == kFermatoDopoLaNuova) {
        EXPECT_TRUE(StessiByte(*letta, nuova)) << "step " << passo;
      }
    }
    if (finito) {
      EXPECT_EQ(LeggiFile(file), Byte(nuova));
    }
    if (s.altroNome) {
      EXPECT_EQ(Stat(file).st_ino, Stat(cartella / "altro.lmp").st_ino);
    }
    // The stopped child's temporaries go with the next save.
    ASSERT_FALSE(ScriviPartita(file, nuova));
    std::set<std::string> attesi{"partita.lmp"};
    if (s.altroNome) attesi.insert("altro.lmp");
    EXPECT_EQ(cartella.elenco(), attesi) << "step " << passo;
  }
  EXPECT_TRUE(finito) << "the save never ran to its end";
}

INSTANTIATE_TEST_SUITE_P(
    Strade, SalvataggioFermato,
    ::testing::Values(Strada{"rinomina", 1, false, false}, Strada{"rinomina_con_nome", 1, false, true},
                      Strada{"nuova", 0, false, false}, Strada{"nuova_con_nome", 0, false, true},
                      Strada{"sul_posto_un_record", 1, true, false},
                      Strada{"sul_posto_due_record", 2, true, false},
                      Strada{"sul_posto_cinque_record", 5, true, false}),
    [](const auto& riga) { return std::string(riga.param.nome); });

// --- each step made to fail ---

struct Guasto {
  const char* nome;
  const char* chiamata;
  bool senzaTemporaneiAnonimi;
  bool esiste;
};
void PrintTo(const Guasto& g, std::ostream* os) { *os << g.nome; }

class SalvataggioGuasto : public ::testing::TestWithParam<Guasto> {};

// A step that fails ends the save with an error, the old game as it was,
// and no temporary left, also the named ones of this very process, which
// the sweep of later saves would never take.
TEST_P(SalvataggioGuasto, FallisceSenzaToccareNullaESenzaLasciareTemporanei) {
  const Guasto& g = GetParam();
  CartellaTemporanea cartella;
  const fs::path file = cartella / "partita.lmp";
  const auto vecchi = Byte(Esempio("Vecchia", 1));
  if (g.esiste) ScriviFile(file, vecchi);
  ChiamateRegistrate c;
  c.guasto = g.chiamata;
  c.senzaTemporaneiAnonimi = g.senzaTemporaneiAnonimi;
  std::optional<ErroreIO> errore;
  {
    ConChiamate usa(c);
    errore = ScriviPartita(file, Esempio("Nuova", 2));
  }
  ASSERT_TRUE(errore) << "a failed " << g.chiamata << " must fail the save";
  if (g.esiste) {
    EXPECT_EQ(LeggiFile(file), vecchi);
    EXPECT_EQ(cartella.elenco(), std::set<std::string>{"partita.lmp"});
  } else {
    EXPECT_EQ(cartella.elenco(), std::set<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Passi, SalvataggioGuasto,
    ::testing::Values(Guasto{"scrittura", "pwrite", false, true}, Guasto{"sincronia", "fsync", false, true},
                      Guasto{"rinomina", "renameat", false, true},
                      Guasto{"creazione_con_nome", "openat", true, true},
                      Guasto{"scrittura_con_nome", "pwrite", true, true},
                      Guasto{"sincronia_con_nome", "fsync", true, true},
                      Guasto{"rinomina_con_nome", "renameat", true, true},
                      Guasto{"nuova_scrittura_con_nome", "pwrite", true, false},
                      Guasto{"nuova_rinomina_con_nome", "renameat", true, false}),
    [](const auto& riga) { return std::string(riga.param.nome); });

// A rename the folder refuses (another user's game in a sticky folder, say)
// leaves no temporary: the record goes in place instead.
TEST(Strade, UnaRinominaRifiutataScriveSulPosto) {
  for (const bool senzaAnonimi : {false, true}) {
    CartellaTemporanea cartella;
    const fs::path file = cartella / "partita.lmp";
    ScriviFile(file, Byte(Esempio("Vecchia", 1)));
    const ino_t inode = Stat(file).st_ino;
    ChiamateRegistrate c;
    c.guasto = "renameat";
    c.errnoGuasto = EPERM;
    c.senzaTemporaneiAnonimi = senzaAnonimi;
    {
      ConChiamate usa(c);
      ASSERT_FALSE(ScriviPartita(file, Esempio("Nuova", 2)));
    }
    EXPECT_EQ(LeggiFile(file), Byte(Esempio("Nuova", 2)));
    EXPECT_EQ(Stat(file).st_ino, inode);
    EXPECT_EQ(cartella.elenco(), std::set<std::string>{"partita.lmp"});
  }
}

// --- readers during a save in place ---

class LetturaDuranteLaScrittura : public ::testing::TestWithParam<int> {};

// A child reads the game again and again while saves go over it in place
// (it has a second name): every read gives one whole game, old or new, and
// none fails, also when the save cuts a file of several records.
TEST_P(LetturaDuranteLaScrittura, OgniLetturaDaUnaPartitaIntera) {
  CartellaTemporanea cartella;
  const fs::path file = cartella / "partita.lmp";
  std::vector<std::uint8_t> vecchi;
  for (int r = 0; r < GetParam(); ++r) {
    const auto record = Byte(Esempio("Vecchia", r));
    vecchi.insert(vecchi.end(), record.begin(), record.end());
  }
  ScriviFile(file, vecchi);
  fs::create_hard_link(file, cartella / "altro.lmp");
  // Each game fills the board with its own column number, so that a record
  // made of two halves shows.
  auto gioco = [](int n) {
    TPartita p = Esempio("Partita " + std::to_string(n % 10), n % 15);
    for (auto& riga : p.tabellone) std::fill(std::begin(riga), std::end(riga), n % 10 + 1);
    return p;
  };
  const pid_t lettore = ::fork();
  ASSERT_GE(lettore, 0);
  if (lettore == 0) {
    ::alarm(30);
    const auto fine = std::chrono::steady_clock::now() + std::chrono::milliseconds(1200);
    int letture = 0;
    while (std::chrono::steady_clock::now() < fine) {
      TPartita letta;
      if (LeggiPartita(cartella / "altro.lmp", letta)) ::_exit(1);  // a failed read
      const std::int32_t primo = letta.tabellone[0][0];
      if (letta.giocatore1.testo() != "Vecchia") {
        for (const auto& riga : letta.tabellone) {
          for (const std::int32_t cella : riga) {
            if (cella != primo) ::_exit(2);  // half of one game, half of another
          }
        }
        if (letta.giocatore1.testo() != "Partita " + std::to_string(primo - 1)) ::_exit(3);
      }
      ++letture;
    }
    ::_exit(letture > 0 ? 0 : 4);
  }
  const auto fine = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
  int salvati = 0;
  for (int n = 0; std::chrono::steady_clock::now() < fine; ++n) {
    ASSERT_FALSE(ScriviPartita(file, gioco(n)));
    ++salvati;
    if (n % 7 == 0) {
      // Several records again, in the same file, under the lock a save
      // in place takes.
      const int fd = ::open(file.c_str(), O_RDONLY);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::flock(fd, LOCK_EX), 0);
      ScriviFile(file, vecchi);
      ::close(fd);
    }
  }
  int stato = 0;
  ASSERT_EQ(::waitpid(lettore, &stato, 0), lettore);
  EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0)
      << "the reader found " << (WIFEXITED(stato) ? WEXITSTATUS(stato) : -1) << " after " << salvati << " saves";
  EXPECT_EQ(Stat(file).st_ino, Stat(cartella / "altro.lmp").st_ino);
}

INSTANTIATE_TEST_SUITE_P(Record, LetturaDuranteLaScrittura, ::testing::Values(1, 3),
                         [](const auto& riga) { return riga.param == 1 ? "un_record" : "tre_record"; });

// --- the kernel's own files ---

// /proc's files look regular; a record written into one would change the
// process (here only its name): refused, and the name stays.
TEST(FileDelKernel, NonSiScriveNeiFileDelKernel) {
  const fs::path nome = "/proc/self/comm";
  if (!fs::exists(nome)) GTEST_SKIP() << "no /proc here";
  const auto prima = LeggiFile(nome);
  EXPECT_FALSE(PuoSostituirePartita(nome));
  const auto errore = ScriviPartita(nome, Esempio("Kernel", 1));
  ASSERT_TRUE(errore);
  EXPECT_EQ(errore->codice, kAccessoNegato);
  EXPECT_EQ(LeggiFile(nome), prima);
}

// --- a folder that keeps every name ---

// Sets or clears the append-only flag; false where the file system or the
// process cannot.
bool SoloAggiunte(const fs::path& cartella, bool acceso) {
  const int fd = ::open(cartella.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flag = 0;
  bool fatto = ::ioctl(fd, FS_IOC_GETFLAGS, &flag) == 0;
  if (fatto) {
    flag = acceso ? (flag | FS_APPEND_FL) : (flag & ~FS_APPEND_FL);
    fatto = ::ioctl(fd, FS_IOC_SETFLAGS, &flag) == 0;
  }
  ::close(fd);
  return fatto;
}

// An append-only folder: a game there is saved in place, a new one appears
// whole, and no temporary stays behind, which nothing could remove there.
TEST(Strade, UnaCartellaSoloAggiunteNonSiRiempieDiTemporanei) {
  if (!Root()) GTEST_SKIP() << "only root sets the append-only flag";
  for (const bool senzaAnonimi : {false, true}) {
    CartellaTemporanea cartella;
    const fs::path file = cartella / "partita.lmp";
    ScriviFile(file, Byte(Esempio("Vecchia", 1)));
    if (!SoloAggiunte(cartella.percorso(), true)) GTEST_SKIP() << "no append-only folders on this file system";
    ChiamateRegistrate c;
    c.senzaTemporaneiAnonimi = senzaAnonimi;
    std::optional<ErroreIO> sopra;
    std::optional<ErroreIO> nuova;
    {
      ConChiamate usa(c);
      sopra = ScriviPartita(file, Esempio("Sopra", 2));
      for (int i = 0; i < 3 && !sopra; ++i) sopra = ScriviPartita(file, Esempio("Sopra", 2));
      nuova = ScriviPartita(cartella / "nuova.lmp", Esempio("Nuova", 3));
    }
    const auto elenco = cartella.elenco();
    ASSERT_TRUE(SoloAggiunte(cartella.percorso(), false));
    EXPECT_FALSE(sopra) << sopra->testo();
    EXPECT_FALSE(nuova) << nuova->testo();
    EXPECT_EQ(LeggiFile(file), Byte(Esempio("Sopra", 2)));
    EXPECT_EQ(LeggiFile(cartella / "nuova.lmp"), Byte(Esempio("Nuova", 3)));
    EXPECT_EQ(elenco, (std::set<std::string>{"partita.lmp", "nuova.lmp"})) << "without unnamed temporaries: "
                                                                           << senzaAnonimi;
  }
}

// The same for its owner when the folder is not even readable (0300): its
// flags cannot be asked by the usual ioctl there.
TEST(Strade, UnaCartellaSoloAggiunteIlleggibileNonSiRiempieDiTemporanei) {
  if (!Root()) GTEST_SKIP() << "only root sets the append-only flag";
  CartellaTemporanea radice;
  const fs::path cartella = radice / "sua";
  fs::create_directory(cartella);
  const fs::path file = cartella / "partita.lmp";
  ScriviFile(file, Byte(Esempio("Vecchia", 1)));
  ASSERT_EQ(::chown(cartella.c_str(), test::kUtente, test::kGruppo), 0);
  ASSERT_EQ(::chown(file.c_str(), test::kUtente, test::kGruppo), 0);
  ASSERT_EQ(::chmod(cartella.c_str(), 0300), 0);
  if (!SoloAggiunte(cartella, true)) GTEST_SKIP() << "no append-only folders on this file system";
  const int esito = InFiglio(true, [&] {
    for (int i = 0; i < 3; ++i) {
      if (const int e = Esito(ScriviPartita(file, Esempio("Sopra", 2 + i)))) return e;
    }
    return 0;
  });
  std::set<std::string> elenco;
  for (const auto& voce : fs::directory_iterator(cartella)) elenco.insert(voce.path().filename().string());
  ASSERT_TRUE(SoloAggiunte(cartella, false));
  EXPECT_EQ(esito, 0);
  EXPECT_EQ(LeggiFile(file), Byte(Esempio("Sopra", 4)));
  EXPECT_EQ(elenco, std::set<std::string>{"partita.lmp"});
}

// --- links in shared folders ---

// Whether the kernel guards links in sticky folders now.
std::optional<std::string> ProtezioneCollegamenti() {
  std::ifstream f("/proc/sys/fs/protected_symlinks");
  std::string valore;
  if (!(f >> valore)) return std::nullopt;
  return valore;
}

bool ImpostaProtezione(const std::string& valore) {
  std::ofstream f("/proc/sys/fs/protected_symlinks");
  f << valore << '\n';
  f.flush();
  return f.good() && ProtezioneCollegamenti() == valore;
}

// In a sticky folder everyone may write, like /tmp, another user swaps the
// name of a shared game between a file and a link to a third file of
// root's, as fast as the system lets them, while root saves over the game
// again and again: the third file never changes. The same with the
// kernel's own guard of such links on and off, where the test may set it.
TEST(Collegamenti, UnNomeScambiatoConUnCollegamentoNonFaScrivereAltrove) {
  if (!Root()) GTEST_SKIP() << "needs root to play another user";
  const std::optional<std::string> prima = ProtezioneCollegamenti();
  std::vector<std::string> prove{"come_e"};
  if (prima && ImpostaProtezione("0")) prove = {"0", "1"};
  for (const std::string& protezione : prove) {
    if (protezione != "come_e") {
      ASSERT_TRUE(ImpostaProtezione(protezione));
    }
    CartellaTemporanea radice;
    const fs::path condivisa = radice / "condivisa";
    const fs::path privata = radice / "privata";
    fs::create_directory(condivisa);
    fs::create_directory(privata);
    ASSERT_EQ(::chmod(condivisa.c_str(), 01777), 0);
    ASSERT_EQ(::chmod(privata.c_str(), 0700), 0);
    const fs::path terzo = privata / "terzo";
    const auto contenuto = std::vector<std::uint8_t>{'r', 'o', 'o', 't', '\n'};
    ScriviFile(terzo, contenuto);
    const struct stat terzoPrima = Stat(terzo);
    const fs::path gioco = condivisa / "gioco.lmp";
    const fs::path esca = condivisa / "esca";

    // The other user makes the game and the link, then swaps them forever.
    int pronto[2];
    ASSERT_EQ(::pipe(pronto), 0);
    const pid_t scambiatore = ::fork();
    ASSERT_GE(scambiatore, 0);
    if (scambiatore == 0) {
      ::close(pronto[0]);
      if (!test::DiventaUtente()) ::_exit(250);
      ScriviFile(gioco, Byte(Esempio("Sua", 1)));
      if (::chmod(gioco.c_str(), 0666) != 0 || ::symlink(terzo.c_str(), esca.c_str()) != 0) ::_exit(251);
      (void)!::write(pronto[1], "x", 1);
      for (;;) ::renameat2(AT_FDCWD, gioco.c_str(), AT_FDCWD, esca.c_str(), RENAME_EXCHANGE);
    }
    ::close(pronto[1]);
    char c = 0;
    const bool partito = ::read(pronto[0], &c, 1) == 1;
    ::close(pronto[0]);

    int salvati = 0;
    if (partito) {
      const auto fine = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
      for (int i = 0; std::chrono::steady_clock::now() < fine; ++i) {
        if (!ScriviPartita(gioco, Esempio("Di root", i % 15))) ++salvati;
      }
    }
    ::kill(scambiatore, SIGKILL);
    ::waitpid(scambiatore, nullptr, 0);
    ASSERT_TRUE(partito) << "the other user could not set the trap";

    EXPECT_EQ(LeggiFile(terzo), contenuto) << "protected_symlinks " << protezione;
    const struct stat terzoDopo = Stat(terzo);
    EXPECT_EQ(terzoDopo.st_ino, terzoPrima.st_ino);
    EXPECT_EQ(terzoDopo.st_uid, 0u);
    EXPECT_GT(salvati, 0) << "no save went through while the name was a file";
  }
  if (prima && prove.size() > 1) ImpostaProtezione(*prima);
}

// The same user's own link, and a link of the folder's owner, are still
// followed in a sticky folder; another user's is refused outright.
TEST(Collegamenti, InUnaCartellaCondivisaSiSegueSoloUnCollegamentoDiCuiCiSiFida) {
  if (!Root()) GTEST_SKIP() << "needs root to play another user";
  CartellaTemporanea radice;
  const fs::path condivisa = radice / "condivisa";
  fs::create_directory(condivisa);
  ASSERT_EQ(::chmod(condivisa.c_str(), 01777), 0);
  ASSERT_EQ(::chmod(radice.percorso().c_str(), 0755), 0);
  const fs::path bersaglio = radice / "bersaglio.lmp";
  ScriviFile(bersaglio, Byte(Esempio("Vecchia", 1)));
  ASSERT_EQ(::chmod(bersaglio.c_str(), 0666), 0);
  const fs::path mio = condivisa / "mio";
  const fs::path suo = condivisa / "suo";
  ASSERT_EQ(::symlink(bersaglio.c_str(), mio.c_str()), 0);
  ASSERT_EQ(::symlink(bersaglio.c_str(), suo.c_str()), 0);
  ASSERT_EQ(::lchown(suo.c_str(), test::kUtente, test::kGruppo), 0);

  // Root: its own link (also the folder's owner's) is followed; the user's is not.
  ASSERT_FALSE(ScriviPartita(mio, Esempio("Per il mio", 2)));
  EXPECT_EQ(LeggiFile(bersaglio), Byte(Esempio("Per il mio", 2)));
  EXPECT_TRUE(fs::is_symlink(mio));
  const auto errore = ScriviPartita(suo, Esempio("Per il suo", 3));
  ASSERT_TRUE(errore);
  EXPECT_EQ(errore->codice, kAccessoNegato);
  EXPECT_FALSE(PuoSostituirePartita(suo));
  EXPECT_EQ(LeggiFile(bersaglio), Byte(Esempio("Per il mio", 2)));
  // The user: their own link is followed; root's is the folder owner's.
  EXPECT_EQ(InFiglio(true, [&] { return Esito(ScriviPartita(suo, Esempio("Dell'utente", 4))); }), 0);
  EXPECT_EQ(LeggiFile(bersaglio), Byte(Esempio("Dell'utente", 4)));
  EXPECT_EQ(InFiglio(true, [&] { return Esito(ScriviPartita(mio, Esempio("Tramite root", 5))); }), 0);
  EXPECT_EQ(LeggiFile(bersaglio), Byte(Esempio("Tramite root", 5)));
  EXPECT_EQ(radice.elenco(), (std::set<std::string>{"bersaglio.lmp", "condivisa"}));
}

// The rule holds for every link on the way, not only for the last name: a
// folder reached through another user's link in a sticky folder is refused,
// and through a link of root's that leads to such a link as well.
TEST(Collegamenti, LaRegolaValePerOgniCollegamentoDelPercorso) {
  if (!Root()) GTEST_SKIP() << "needs root to play another user";
  CartellaTemporanea radice;
  const fs::path condivisa = radice / "condivisa";
  const fs::path privata = radice / "privata";
  fs::create_directory(condivisa);
  fs::create_directory(privata);
  ASSERT_EQ(::chmod(condivisa.c_str(), 01777), 0);
  const fs::path gioco = privata / "partita.lmp";
  ScriviFile(gioco, Byte(Esempio("Vecchia", 1)));
  const fs::path suo = condivisa / "giochi";
  ASSERT_EQ(::symlink(privata.c_str(), suo.c_str()), 0);
  ASSERT_EQ(::lchown(suo.c_str(), test::kUtente, test::kGruppo), 0);
  const fs::path mio = condivisa / "al_suo";
  ASSERT_EQ(::symlink((suo / "partita.lmp").c_str(), mio.c_str()), 0);

  for (const fs::path& via : {suo / "partita.lmp", mio}) {
    const auto errore = ScriviPartita(via, Esempio("Attraverso", 2));
    ASSERT_TRUE(errore) << via;
    EXPECT_EQ(errore->codice, kAccessoNegato) << via;
    EXPECT_FALSE(PuoSostituirePartita(via)) << via;
  }
  EXPECT_EQ(LeggiFile(gioco), Byte(Esempio("Vecchia", 1)));
  // The same folder by its own path, or through root's own link, saves.
  const fs::path diretto = condivisa / "diretto";
  ASSERT_EQ(::symlink(privata.c_str(), diretto.c_str()), 0);
  ASSERT_FALSE(ScriviPartita(diretto / "partita.lmp", Esempio("Diretta", 3)));
  EXPECT_EQ(LeggiFile(gioco), Byte(Esempio("Diretta", 3)));
}

// Points a link at each of two files in turn: at the first while the
// system's own walk follows it, at the second when the writer reads it, as
// another process could between the two looks.
class CollegamentoCheCambia : public ChiamatePosix {
 public:
  CollegamentoCheCambia(fs::path collegamento, fs::path primo, fs::path secondo)
      : collegamento_(std::move(collegamento)), primo_(std::move(primo)), secondo_(std::move(secondo)) {}

  int openat(int cartella, const char* nome, int flag, mode_t modo) override {
    const int fd = ChiamatePosix::openat(cartella, nome, flag, modo);
    if ((flag & O_PATH) != 0 && (flag & O_NOFOLLOW) == 0 && nome == collegamento_.filename()) Punta(secondo_);
    return fd;
  }
  ssize_t readlinkat(int cartella, const char* nome, char* testo, std::size_t dimensione) override {
    const ssize_t n = ChiamatePosix::readlinkat(cartella, nome, testo, dimensione);
    Punta(primo_);
    return n;
  }

 private:
  void Punta(const fs::path& dove) {
    fs::remove(collegamento_);
    fs::create_symlink(dove, collegamento_);
  }
  fs::path collegamento_, primo_, secondo_;
};

// The file a link leads to is the file the system's own walk reached: a
// link that points elsewhere by the time it is read is never written
// through, and after a few such tries the save is refused.
TEST(Collegamenti, UnCollegamentoCheCambiaTraUnoSguardoELAltroNonFaScrivereAltrove) {
  CartellaTemporanea cartella;
  const fs::path primo = cartella / "primo.lmp";
  const fs::path secondo = cartella / "secondo.lmp";
  const fs::path collegamento = cartella / "gioco.lmp";
  ScriviFile(primo, Byte(Esempio("Primo", 1)));
  ScriviFile(secondo, Byte(Esempio("Secondo", 2)));
  fs::create_symlink(primo, collegamento);
  CollegamentoCheCambia c(collegamento, primo, secondo);
  std::optional<ErroreIO> errore;
  {
    ConChiamate usa(c);
    errore = ScriviPartita(collegamento, Esempio("Nuova", 3));
  }
  ASSERT_TRUE(errore);
  EXPECT_EQ(errore->codice, kAccessoNegato);
  EXPECT_EQ(LeggiFile(primo), Byte(Esempio("Primo", 1)));
  EXPECT_EQ(LeggiFile(secondo), Byte(Esempio("Secondo", 2)));
  // Left alone, the link is followed as ever.
  ASSERT_FALSE(ScriviPartita(collegamento, Esempio("Nuova", 3)));
  EXPECT_EQ(LeggiFile(primo), Byte(Esempio("Nuova", 3)));
  EXPECT_TRUE(fs::is_symlink(collegamento));
}

}  // namespace
}  // namespace lampo
