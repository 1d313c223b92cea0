// Saved-game files against a hostile file system: files far larger than
// memory, the kernel's own files, pipes swapped in under the reader, other
// users' games, hard links, read-only folders, saves killed at any moment.
// Whatever may hang runs in a child under an alarm; whatever depends on
// permissions runs also as the ordinary user 65534.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "storage/file_partita.h"
#include "storage/formato.h"
#include "tests/support/cartella_temporanea.h"
#include "tests/support/processi.h"

namespace lampo {
namespace {

namespace fs = std::filesystem;
using test::Byte;
using test::CartellaTemporanea;
using test::Esempio;
using test::Esito;
using test::InFiglio;
using test::kGruppo;
using test::kUtente;
using test::LeggiFile;
using test::Root;
using test::ScriviFile;
using test::Stat;
using test::StessiByte;

// --- the reader: the size decides, and nothing waits ---

struct CasoGrande {
  const char* nome;
  std::uint64_t dimensione;
  bool recordVeroInFondo;
  int codice;  // 0: success
};
void PrintTo(const CasoGrande& c, std::ostream* os) { *os << c.nome; }

class FileEnorme : public ::testing::TestWithParam<CasoGrande> {};

constexpr std::uint64_t kUnTera = 1000ULL * 1000 * 1000 * 1000;
constexpr std::uint64_t kRecordInUnTera = kUnTera / kDimensioneRecord * kDimensioneRecord;

// Sparse files far larger than memory, made in an instant: each opens in
// milliseconds, with the damaged-file outcome or the game of its last record.
TEST_P(FileEnorme, SiApreInMillisecondi) {
  const CasoGrande& c = GetParam();
  CartellaTemporanea cartella;
  const fs::path file = cartella / "enorme.lmp";
  const TPartita ultima = Esempio("In fondo", 11);
  {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    if (::ftruncate(fd, static_cast<off_t>(c.dimensione)) != 0) {
      ::close(fd);
      GTEST_SKIP() << "this file system takes no file of " << c.dimensione << " bytes";
    }
    if (c.recordVeroInFondo) {
      const auto b = Byte(ultima);
      ASSERT_EQ(::pwrite(fd, b.data(), b.size(), static_cast<off_t>(c.dimensione - b.size())),
                static_cast<ssize_t>(b.size()));
    }
    ::close(fd);
  }
  TPartita partita = Esempio("Prima", 2);
  const TPartita prima = partita;
  const auto inizio = std::chrono::steady_clock::now();
  const auto errore = LeggiPartita(file, partita);
  const auto durata = std::chrono::steady_clock::now() - inizio;
  EXPECT_LT(durata, std::chrono::milliseconds(250));
  if (c.codice != 0) {
    ASSERT_TRUE(errore.has_value());
    EXPECT_EQ(errore->codice, c.codice);
    EXPECT_TRUE(StessiByte(partita, prima));
  } else {
    ASSERT_FALSE(errore.has_value()) << errore->testo();
    EXPECT_TRUE(StessiByte(partita, c.recordVeroInFondo ? ultima : TPartita{}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sparsi, FileEnorme,
    ::testing::Values(CasoGrande{"un_tera_con_un_pezzo_in_fondo", kUnTera, false, 100},
                      CasoGrande{"un_tera_di_record_interi_con_un_gioco_in_fondo", kRecordInUnTera, true, 0},
                      CasoGrande{"un_tera_di_record_di_zeri", kRecordInUnTera, false, 0},
                      CasoGrande{"sedici_giga_e_un_byte", 16ULL * 1024 * 1024 * 1024 + 1, false, 100}),
    [](const auto& riga) { return std::string(riga.param.nome); });

// The kernel's files say 0 bytes, or a size of their own, and hold something
// else, sometimes without end: none is a game, and none takes long.
struct CasoDelKernel {
  const char* nome;
  const char* percorso;
  bool comeCollegamento;  // reached through a link in the saved-game folder
};
void PrintTo(const CasoDelKernel& c, std::ostream* os) { *os << c.nome; }

class FileDelKernel : public ::testing::TestWithParam<CasoDelKernel> {};

TEST_P(FileDelKernel, NonSonoPartiteENonTardano) {
  const CasoDelKernel& c = GetParam();
  if (!fs::exists(c.percorso)) GTEST_SKIP() << c.percorso << " is not here";
  CartellaTemporanea cartella;
  fs::path file = c.percorso;
  if (c.comeCollegamento) {
    file = cartella / "collegamento.lmp";
    fs::create_symlink(c.percorso, file);
  }
  TPartita partita = Esempio("Intatta", 3);
  const TPartita prima = partita;
  const auto inizio = std::chrono::steady_clock::now();
  const auto errore = LeggiPartita(file, partita);
  EXPECT_LT(std::chrono::steady_clock::now() - inizio, std::chrono::milliseconds(250));
  ASSERT_TRUE(errore.has_value());
  EXPECT_TRUE(StessiByte(partita, prima));
}

INSTANTIATE_TEST_SUITE_P(
    Kernel, FileDelKernel,
    ::testing::Values(CasoDelKernel{"pagemap", "/proc/self/pagemap", false},
                      CasoDelKernel{"collegamento_a_pagemap", "/proc/self/pagemap", true},
                      CasoDelKernel{"status", "/proc/self/status", false},
                      CasoDelKernel{"zero", "/dev/zero", false},
                      CasoDelKernel{"urandom", "/dev/urandom", true},
                      CasoDelKernel{"un_file_di_sys", "/sys/kernel/mm/transparent_hugepage/enabled", false}),
    [](const auto& riga) { return std::string(riga.param.nome); });

// EIO is 5 among the system's numbers, as access denied is among ours: the
// text says what happened.
TEST(ErroriDelSistema, UnEIONonDiceAccessoNegato) {
  if (!fs::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc here";
  TPartita partita;
  const auto errore = LeggiPartita("/proc/self/mem", partita);
  ASSERT_TRUE(errore.has_value());
  EXPECT_EQ(errore->codice, kErroreDiSistema);
  EXPECT_EQ(errore->testo(), std::strerror(EIO));
  EXPECT_STREQ(EInOutError(*errore).what(), std::strerror(EIO));
}

// A loop of links has no place in the table: it is named for what it is,
// by the reader and by the writer alike.
TEST(ErroriDelSistema, UnAnelloDiCollegamentiSiChiamaPerNome) {
  CartellaTemporanea cartella;
  const fs::path anello = cartella / "anello.lmp";
  fs::create_symlink(anello.filename(), anello);
  TPartita partita;
  const auto letto = LeggiPartita(anello, partita);
  const auto scritto = ScriviPartita(anello, partita);
  for (const auto& errore : {letto, scritto}) {
    ASSERT_TRUE(errore.has_value());
    EXPECT_EQ(errore->codice, kErroreDiSistema);
    EXPECT_EQ(errore->testo(), std::strerror(ELOOP));
  }
  EXPECT_EQ(cartella.elenco(), std::set<std::string>{"anello.lmp"});
}

// A pipe with nobody at the other end: the reader neither hangs nor reads.
TEST(Fifo, UnaFifoNonBloccaIlLettore) {
  CartellaTemporanea cartella;
  const fs::path fifo = cartella / "fifo.lmp";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  const int esito = InFiglio(false, [&] {
    TPartita partita;
    return Esito(LeggiPartita(fifo, partita));
  }, 5);
  EXPECT_EQ(esito, 5) << "-1 means the reader hung";
  EXPECT_EQ(InFiglio(false, [&] { return Esito(ScriviPartita(fifo, TPartita{})); }, 5), 5);
}

// The path swaps between a saved game and a pipe as fast as it can while
// the reader reads it again and again: each read gives the game or refuses
// the pipe, and none hangs.
TEST(Fifo, UnFileScambiatoConUnaFifoNonBloccaMai) {
  CartellaTemporanea cartella;
  const fs::path file = cartella / "partita.lmp";
  const fs::path fifo = cartella / "fifo";
  const TPartita salvata = Esempio("Scambiata", 6);
  ScriviFile(file, Byte(salvata));
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, fifo.c_str(), RENAME_EXCHANGE) != 0) {
    GTEST_SKIP() << "this file system cannot swap two names";
  }
  const int esito = InFiglio(false, [&] {
    std::atomic<bool> fine{false};
    std::thread scambio([&] {
      while (!fine) ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, fifo.c_str(), RENAME_EXCHANGE);
    });
    int giochi = 0, rifiuti = 0, altro = 0;
    for (int i = 0; i < 3000; ++i) {
      TPartita partita;
      const auto errore = LeggiPartita(file, partita);
      if (!errore && StessiByte(partita, salvata)) ++giochi;
      else if (errore && errore->codice == 5) ++rifiuti;
      else ++altro;
    }
    fine = true;
    scambio.join();
    return altro == 0 && giochi > 0 && rifiuti > 0 ? 0 : 1;
  });
  EXPECT_EQ(esito, 0) << "-1 means the reader hung, 1 an outcome other than the game or a refusal";
}

// --- the writer: whose file it is ---

// An ACL as the kernel keeps it in system.posix_acl_access.
std::vector<std::uint8_t> Acl(std::initializer_list<std::array<std::uint32_t, 3>> voci) {
  std::vector<std::uint8_t> b;
  auto metti = [&](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  metti(2, 4);  // the version
  for (const auto& [etichetta, permessi, id] : voci) {
    metti(etichetta, 2);
    metti(permessi, 2);
    metti(id, 4);
  }
  return b;
}
constexpr std::uint32_t kNessuno = 0xFFFFFFFF;
constexpr std::uint32_t kProprietario = 0x01, kUtenteNominato = 0x02, kGruppoProprietario = 0x04,
                        kMaschera = 0x10, kAltri = 0x20;
const char* const kChiaveAcl = "system.posix_acl_access";

bool MettiAcl(const fs::path& p, const std::vector<std::uint8_t>& acl) {
  return ::setxattr(p.c_str(), kChiaveAcl, acl.data(), acl.size(), 0) == 0;
}

std::vector<std::uint8_t> Attributo(const fs::path& p, const char* nome) {
  std::vector<std::uint8_t> v(4096);
  const ssize_t n = ::getxattr(p.c_str(), nome, v.data(), v.size());
  v.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
  return v;
}

struct CasoUtente {
  const char* nome;
  uid_t proprietario;
  mode_t modoFile;
  mode_t modoCartella;
  int acl;     // 0 none, 1 grants 65534 rw, 2 grants 65534 r only
  int codice;  // the ordinary user's save: 0 succeeds
};
void PrintTo(const CasoUtente& c, std::ostream* os) { *os << c.nome; }

class ComeUtenteQualunque : public ::testing::TestWithParam<CasoUtente> {};

// The user 65534 saves over a game: refused and untouched where the system
// would not let them write it, else written, and still its old owner's.
TEST_P(ComeUtenteQualunque, SalvaSoloCioCheIlSistemaGliLasciaScrivere) {
  if (!Root()) GTEST_SKIP() << "needs root to play another user";
  const CasoUtente& c = GetParam();
  CartellaTemporanea cartella;
  const fs::path file = cartella / "partita.lmp";
  const auto vecchi = Byte(Esempio("Vecchia", 1));
  ScriviFile(file, vecchi);
  ASSERT_EQ(::chown(file.c_str(), c.proprietario, c.proprietario), 0);
  ASSERT_EQ(::chmod(file.c_str(), c.modoFile), 0);
  if (c.acl != 0) {
    // Granted: the named entry alone lets them write. Refused: the named
    // entry lets them read only, although the others may write.
    const std::uint32_t concesso = c.acl == 1 ? 6 : 4;
    const std::uint32_t altri = c.acl == 1 ? 0 : 6;
    if (!MettiAcl(file, Acl({{kProprietario, 6, kNessuno}, {kUtenteNominato, concesso, kUtente},
                             {kGruppoProprietario, 0, kNessuno}, {kMaschera, 6, kNessuno}, {kAltri, altri, kNessuno}}))) {
      GTEST_SKIP() << "no ACL on this file system";
    }
  }
  ASSERT_EQ(::chmod(cartella.percorso().c_str(), c.modoCartella), 0);
  const struct stat prima = Stat(file);
  const auto acl = Attributo(file, kChiaveAcl);
  const auto nomi = cartella.elenco();

  const TPartita nuova = Esempio("Nuova", 9);
  const int esito = InFiglio(true, [&] {
    const bool puo = PuoSostituirePartita(file);
    const int e = Esito(ScriviPartita(file, nuova));
    return puo == (e == 0) ? e : 99;  // the dialog's answer and the writer's agree
  });
  ASSERT_NE(esito, 250) << "cannot become user " << kUtente;
  ASSERT_NE(esito, 99) << "PuoSostituirePartita and the save disagree";
  EXPECT_EQ(esito, c.codice);
  EXPECT_EQ(LeggiFile(file), c.codice == 0 ? Byte(nuova) : vecchi);
  const struct stat dopo = Stat(file);
  EXPECT_EQ(dopo.st_uid, prima.st_uid);
  EXPECT_EQ(dopo.st_gid, prima.st_gid);
  EXPECT_EQ(dopo.st_mode, prima.st_mode);
  EXPECT_EQ(Attributo(file, kChiaveAcl), acl);
  EXPECT_EQ(cartella.elenco(), nomi) << "no temporary left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Permessi, ComeUtenteQualunque,
    ::testing::Values(
        CasoUtente{"file_0644_di_root", 0, 0644, 0777, 0, 5},
        CasoUtente{"file_0600_di_root", 0, 0600, 0777, 0, 5},
        CasoUtente{"file_0666_di_root_resta_di_root", 0, 0666, 0777, 0, 0},
        CasoUtente{"proprio_file", kUtente, 0640, 0777, 0, 0},
        CasoUtente{"proprio_file_in_sola_lettura", kUtente, 0444, 0777, 0, 5},
        CasoUtente{"proprio_file_in_una_cartella_in_sola_lettura", kUtente, 0644, 0555, 0, 0},
        CasoUtente{"file_di_root_che_l_acl_gli_concede", 0, 0600, 0777, 1, 0},
        CasoUtente{"file_di_root_che_l_acl_gli_nega", 0, 0666, 0777, 2, 5}),
    [](const auto& riga) { return std::string(riga.param.nome); });

// Root saving over another user's private game: the game stays theirs, with
// its group, mode, extended attributes and ACL.
TEST(Proprietario, RootSopraLaPartitaDiUnAltroLasciaTuttoComEra) {
  if (!Root()) GTEST_SKIP() << "needs root";
  CartellaTemporanea cartella;
  const fs::path file = cartella / "sua.lmp";
  ScriviFile(file, Byte(Esempio("Sua", 2)));
  ASSERT_EQ(::chown(file.c_str(), kUtente, kGruppo), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  const bool attributi = ::setxattr(file.c_str(), "user.lampo5", "prova", 5, 0) == 0;
  const bool acl = MettiAcl(file, Acl({{kProprietario, 6, kNessuno}, {kUtenteNominato, 4, 0},
                                       {kGruppoProprietario, 0, kNessuno}, {kMaschera, 4, kNessuno},
                                       {kAltri, 0, kNessuno}}));
  const struct stat prima = Stat(file);
  const auto aclPrima = Attributo(file, kChiaveAcl);

  const TPartita nuova = Esempio("Di root", 4);
  ASSERT_FALSE(ScriviPartita(file, nuova));
  EXPECT_EQ(LeggiFile(file), Byte(nuova));
  const struct stat dopo = Stat(file);
  EXPECT_EQ(dopo.st_uid, kUtente);
  EXPECT_EQ(dopo.st_gid, kGruppo);
  EXPECT_EQ(dopo.st_mode, prima.st_mode);
  if (attributi) {
    EXPECT_EQ(Attributo(file, "user.lampo5"), (std::vector<std::uint8_t>{'p', 'r', 'o', 'v', 'a'}));
  }
  if (acl) {
    EXPECT_EQ(Attributo(file, kChiaveAcl), aclPrima);
  }
  EXPECT_EQ(cartella.elenco(), std::set<std::string>{"sua.lmp"});
  // And its owner can still open it.
  EXPECT_EQ(InFiglio(true, [&] {
              TPartita letta;
              return Esito(LeggiPartita(file, letta)) == 0 && StessiByte(letta, nuova) ? 0 : 1;
            }),
            0);
}

// A folder whose default ACL would give a new file an ACL: the replacing file
// takes none the old one did not have.
TEST(Proprietario, NessunaAclCheIlFileVecchioNonAvesse) {
  CartellaTemporanea cartella;
  const auto predefinita = Acl({{kProprietario, 7, kNessuno}, {kUtenteNominato, 7, kUtente},
                                {kGruppoProprietario, 5, kNessuno}, {kMaschera, 7, kNessuno}, {kAltri, 5, kNessuno}});
  const fs::path file = cartella / "senza_acl.lmp";
  ScriviFile(file, Byte(Esempio("Senza", 2)));
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  if (::setxattr(cartella.percorso().c_str(), "system.posix_acl_default", predefinita.data(), predefinita.size(),
                 0) != 0) {
    GTEST_SKIP() << "no default ACL on this file system";
  }
  ASSERT_FALSE(ScriviPartita(file, Esempio("Ancora senza", 3)));
  EXPECT_TRUE(Attributo(file, kChiaveAcl).empty());
  EXPECT_EQ(Stat(file).st_mode & 07777, 0640u);
}

// --- the writer: files a rename cannot serve ---

// Two names for one game: a save through either leaves both naming the
// same file, which holds the one new record.
TEST(SulPosto, UnFileConDueNomiRestaUnoSolo) {
  CartellaTemporanea cartella;
  const fs::path primo = cartella / "primo.lmp";
  const fs::path secondo = cartella / "secondo.lmp";
  ScriviFile(primo, std::vector<std::uint8_t>(2 * kDimensioneRecord + 5, 0x77));  // longer than one record
  fs::create_hard_link(primo, secondo);
  const ino_t inode = Stat(primo).st_ino;
  const TPartita nuova = Esempio("Collegata", 5);
  ASSERT_FALSE(ScriviPartita(secondo, nuova));
  EXPECT_EQ(LeggiFile(primo), Byte(nuova));
  EXPECT_EQ(LeggiFile(secondo), Byte(nuova));
  EXPECT_EQ(Stat(primo).st_ino, inode);
  EXPECT_EQ(Stat(secondo).st_ino, inode);
  EXPECT_EQ(Stat(primo).st_nlink, 2u);
  EXPECT_EQ(cartella.elenco(), (std::set<std::string>{"primo.lmp", "secondo.lmp"}));
}

// In place, a short write still fails with the disk full and reports it;
// the write was never preceded by emptying the file, so a file no shorter
// than a record keeps its size until the record is whole.
TEST(SulPosto, UnaScritturaInterrottaSulPostoDiceDiscoPieno) {
  CartellaTemporanea cartella;
  const fs::path primo = cartella / "primo.lmp";
  const fs::path secondo = cartella / "secondo.lmp";
  ScriviFile(primo, std::vector<std::uint8_t>(50, 0x77));
  fs::create_hard_link(primo, secondo);
  const int esito = InFiglio(false, [&] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limite{100, 100};
    if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) return 250;
    return Esito(ScriviPartita(primo, Esempio("Troppo", 1)));
  });
  EXPECT_EQ(esito, 101);
  EXPECT_EQ(Stat(primo).st_ino, Stat(secondo).st_ino);
}

// --- the writer: saves killed at any moment ---

// A child saves two games in turn without end and is killed at random
// moments: the target is always one whole record, old or new, and the next
// save leaves no temporary behind.
TEST(Interruzioni, UnSalvataggioUccisoLasciaUnRecordInteroENessunTemporaneo) {
  CartellaTemporanea cartella;
  const fs::path file = cartella / "partita.lmp";
  const TPartita iniziale = Esempio("Iniziale", 0);
  const TPartita a = Esempio("Prima", 1);
  const TPartita b = Esempio("Seconda", 2);
  ASSERT_FALSE(ScriviPartita(file, iniziale));
  const std::set<std::vector<std::uint8_t>> ammessi{Byte(iniziale), Byte(a), Byte(b)};
  std::mt19937 gen(12);
  std::uniform_int_distribution<int> attesa(0, 3000);
  for (int giro = 0; giro < 60; ++giro) {
    const pid_t figlio = ::fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
      for (int i = 0;; ++i) (void)ScriviPartita(file, i % 2 ? a : b);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(attesa(gen)));
    ::kill(figlio, SIGKILL);
    int stato = 0;
    ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
    ASSERT_EQ(ammessi.count(LeggiFile(file)), 1u) << "round " << giro;
  }
  ASSERT_FALSE(ScriviPartita(file, iniziale));
  EXPECT_EQ(LeggiFile(file), Byte(iniziale));
  EXPECT_EQ(cartella.elenco(), std::set<std::string>{"partita.lmp"});
}

// The sweep of killed saves' temporaries removes only what is surely dead:
// our own, of a process that no longer runs, that nobody holds locked, named
// exactly as the writer names them and no more than a record long.
TEST(Interruzioni, LaPuliziaToglieSoloITemporaneiMortiENostri) {
  CartellaTemporanea cartella;
  const pid_t morto = ::fork();
  if (morto == 0) ::_exit(0);
  ASSERT_GT(morto, 0);
  ASSERT_EQ(::waitpid(morto, nullptr, 0), morto);
  const std::string m = std::to_string(morto);
  auto temporaneo = [&](const std::string& nome) {
    ScriviFile(cartella / nome, std::vector<std::uint8_t>(10, 1));
    return nome;
  };
  const std::string mio_morto = temporaneo(".lampo5-" + m + "-0-00000000deadbeef.tmp");
  const std::string vivo = temporaneo(".lampo5-1-0-00000000deadbeef.tmp");  // pid 1 always runs
  const std::string mio_vivo = temporaneo(".lampo5-" + std::to_string(::getpid()) + "-7-0000000000000001.tmp");
  const std::string bloccato = temporaneo(".lampo5-" + m + "-1-00000000deadbeef.tmp");
  const std::string non_nostro = temporaneo("lampo5-" + m + "-0-00000000deadbeef.tmp");
  const std::string altro_nome = temporaneo(".lampo5-" + m + "-appunti.txt");
  // The user's own files whose names only look like a temporary's, and
  // files of the right name that no save of ours could have left.
  const std::vector<std::string> somiglianti{
      temporaneo(".lampo5-" + m + "-notes.tmp"),
      temporaneo(".lampo5-" + m + "-0-deadbeef.tmp"),
      temporaneo(".lampo5-" + m + "-0-00000000DEADBEEF.tmp"),
      temporaneo(".lampo5-0" + m + "-0-00000000deadbeef.tmp"),
      temporaneo(".lampo5-" + m + "-0-00000000deadbeef.tmp.bak"),
      temporaneo(".lampo5-" + m + "--0-00000000deadbeef.tmp"),
  };
  const std::string grande = ".lampo5-" + m + "-3-00000000deadbeef.tmp";
  ScriviFile(cartella / grande, std::vector<std::uint8_t>(kDimensioneRecord + 1, 1));
  const std::string collegato = temporaneo(".lampo5-" + m + "-4-00000000deadbeef.tmp");
  fs::create_hard_link(cartella / collegato, cartella / "appunti.txt");
  std::string d_altri;
  if (Root()) {
    d_altri = temporaneo(".lampo5-" + m + "-2-00000000deadbeef.tmp");
    ASSERT_EQ(::chown((cartella / d_altri).c_str(), kUtente, kGruppo), 0);
  }
  const int fd = ::open((cartella / bloccato).c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);  // a save still under way on another machine

  ASSERT_FALSE(ScriviPartita(cartella / "partita.lmp", Esempio("Pulita", 3)));
  ::close(fd);

  std::set<std::string> attesi{"partita.lmp", vivo,   mio_vivo,  bloccato,     non_nostro,
                               altro_nome,    grande, collegato, "appunti.txt"};
  attesi.insert(somiglianti.begin(), somiglianti.end());
  if (!d_altri.empty()) attesi.insert(d_altri);
  EXPECT_EQ(cartella.elenco(), attesi);
  EXPECT_FALSE(fs::exists(cartella / mio_morto));
}

}  // namespace
}  // namespace lampo
