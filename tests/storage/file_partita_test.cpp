// Saved-game files on a real file system: what a read takes from a file of
// each shape, what a failing save leaves behind, and the error texts.
#include "storage/file_partita.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "storage/formato.h"
#include "tests/support/cartella_temporanea.h"

#if defined(__unix__) || defined(__APPLE__)
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
// Set under the same condition as the system headers above, because the tests it enables at the
// end of the file use fork, setrlimit and waitpid from them.
#define LAMPO_PROVA_POSIX 1
#endif

namespace lampo {
namespace {

namespace fs = std::filesystem;
using test::Byte;
using test::CartellaTemporanea;
using test::Esempio;
using test::LeggiFile;
using test::ScriviFile;
using test::StessiByte;

// --- the error texts ---

struct CasoTesto {
  const char* nome;
  int codice;
  const char* testo;
};
// GoogleTest finds this through the namespace of its argument, so it has to stay in the same
// namespace as the struct.
void PrintTo(const CasoTesto& c, std::ostream* os) { *os << c.nome; }

class TestiDegliErrori : public ::testing::TestWithParam<CasoTesto> {};

TEST_P(TestiDegliErrori, TestoPerNumero) {
  const CasoTesto& c = GetParam();
  // The text is checked along three ways, the free function, the error value and the exception, so
  // that none of them can drift from the others.
  EXPECT_EQ(TestoErroreIO(c.codice), c.testo);
  EXPECT_EQ(ErroreIO{c.codice}.testo(), c.testo);
  const EInOutError e(ErroreIO{c.codice});
  // what() returns a C string, so the characters have to be compared; EXPECT_EQ would compare two
  // pointers.
  EXPECT_STREQ(e.what(), c.testo);
  EXPECT_EQ(e.codice(), c.codice);
  EXPECT_EQ(e.errore(), ErroreIO{c.codice});
}

// Numbers outside the table get the generic text with the number in it. That includes 28, which is
// ENOSPC on Linux: only 101 reads "Disk full", so raw system numbers are not mixed with the
// table's.
INSTANTIATE_TEST_SUITE_P(Numeri, TestiDegliErrori,
                         ::testing::Values(CasoTesto{"non_trovato", 2, "File not found"},
                                           CasoTesto{"nome_non_valido", 3, "Invalid filename"},
                                           CasoTesto{"troppi_file", 4, "Too many open files"},
                                           CasoTesto{"accesso_negato", 5, "File access denied"},
                                           CasoTesto{"lettura_corta", 100, "Read beyond end of file"},
                                           CasoTesto{"scrittura_corta", 101, "Disk full"},
                                           CasoTesto{"zero", 0, "I/O error 0"},
                                           CasoTesto{"uno", 1, "I/O error 1"},
                                           CasoTesto{"sei", 6, "I/O error 6"},
                                           CasoTesto{"errno_28", 28, "I/O error 28"},
                                           CasoTesto{"centodue", 102, "I/O error 102"},
                                           CasoTesto{"negativo", -1, "I/O error -1"}),
                         [](const auto& riga) { return std::string(riga.param.nome); });

// A failure the table has no number for says what it was, in the system's
// words; a table number keeps the table's text whatever description came
// with it, so no system error can borrow another's text.
struct CasoDescrizione {
  // Here codice and descrizione go in together, and testo is what must come out.
  const char* nome;
  int codice;
  const char* descrizione;
  const char* testo;
};
void PrintTo(const CasoDescrizione& c, std::ostream* os) { *os << c.nome; }

class TestiConDescrizione : public ::testing::TestWithParam<CasoDescrizione> {};

TEST_P(TestiConDescrizione, IlTestoDiceLaCausaVera) {
  const CasoDescrizione& c = GetParam();
  // The description is a second member of the error value; the tests above leave it empty.
  const ErroreIO errore{c.codice, c.descrizione};
  EXPECT_EQ(errore.testo(), c.testo);
  const EInOutError e(errore);
  EXPECT_STREQ(e.what(), c.testo);
  EXPECT_EQ(e.codice(), c.codice);
  // The whole error must survive the trip through the exception, not just its number.
  EXPECT_EQ(e.errore(), errore);
}

// The system code is -1, as the case without a description shows: it falls back to "I/O error -1".
// Code 5 with "Input/output error" still reads "File access denied".
INSTANTIATE_TEST_SUITE_P(
    Descrizioni, TestiConDescrizione,
    ::testing::Values(
        CasoDescrizione{"errore_di_sistema", kErroreDiSistema, "Input/output error", "Input/output error"},
        CasoDescrizione{"errore_di_sistema_senza_parole", kErroreDiSistema, "", "I/O error -1"},
        CasoDescrizione{"accesso_negato_resta_tale", 5, "Input/output error", "File access denied"},
        CasoDescrizione{"lettura_corta_resta_tale", 100, "Network is down", "Read beyond end of file"},
        CasoDescrizione{"disco_pieno_resta_tale", 101, "Network is unreachable", "Disk full"},
        CasoDescrizione{"non_trovato_resta_tale", 2, "No such file or directory", "File not found"}),
    [](const auto& riga) { return std::string(riga.param.nome); });

// --- reading files of each shape ---

struct CasoLunghezza {
  const char* nome;
  // Both numbers together give the file length: 1 record and 36 bytes make 664 + 36 = 700.
  int recordInteri;
  std::size_t avanzo;  // bytes after the whole records
};
void PrintTo(const CasoLunghezza& c, std::ostream* os) { *os << c.nome; }

class LetturaPerLunghezza : public ::testing::TestWithParam<CasoLunghezza> {};

// Records 1, 2, 3... differ in every field; the expected outcome is the
// last whole one, or no change at all when a piece is left over.
TEST_P(LetturaPerLunghezza, UltimoRecordInteroOppureNienteCambia) {
  const CasoLunghezza& c = GetParam();
  CartellaTemporanea cartella;
  std::vector<std::uint8_t> contenuto;
  // Kept beside the raw bytes so that the last record can be compared after the read.
  std::vector<TPartita> record;
  for (int i = 0; i < c.recordInteri; ++i) {
    record.push_back(Esempio("Giocatore" + std::to_string(i), i));
    // A different date in each record, so that reading the first or a middle one instead of the
    // last would show.
    record.back().data = 40000 + i;
    const auto b = Byte(record.back());
    contenuto.insert(contenuto.end(), b.begin(), b.end());
  }
  // Leftover bytes with a recognisable pattern. The cast wraps after 0xFF, which the 663-byte case
  // reaches.
  for (std::size_t i = 0; i < c.avanzo; ++i) contenuto.push_back(static_cast<std::uint8_t>(0xA0 + i));
  const fs::path file = cartella / "partita.lmp";
  ScriviFile(file, contenuto);

  // Filled with other values beforehand, so that "unchanged" is a real statement and not a
  // comparison of two empty records.
  TPartita partita = Esempio("Prima della lettura", 14);
  const TPartita prima = partita;
  const auto errore = LeggiPartita(file, partita);

  if (c.avanzo > 0) {
    ASSERT_TRUE(errore.has_value());
    EXPECT_EQ(errore->codice, 100);
    // With 700 bytes the first record can be read in full and only the second is short. Even so,
    // nothing of the first may reach the caller's record.
    EXPECT_TRUE(StessiByte(partita, prima));
  } else {
    EXPECT_FALSE(errore.has_value()) << errore->testo();
    // An empty file is no error and leaves the record alone. The condition also keeps back() from
    // being called on an empty vector.
    EXPECT_TRUE(StessiByte(partita, c.recordInteri == 0 ? prima : record.back()));
  }
  // Reading must not truncate, pad or rewrite the file, even when it reports an error.
  EXPECT_EQ(LeggiFile(file), contenuto) << "a read never changes the file";
}

// The number at the end of each name is the file length, for example 2 * 664 + 1 = 1329. The
// lengths fall on both sides of the record boundaries, where a wrong count would show first.
INSTANTIATE_TEST_SUITE_P(File, LetturaPerLunghezza,
                         ::testing::Values(CasoLunghezza{"vuoto_0", 0, 0},
                                           CasoLunghezza{"un_record_664", 1, 0},
                                           CasoLunghezza{"un_record_e_36_700", 1, 36},
                                           CasoLunghezza{"due_record_1328", 2, 0},
                                           CasoLunghezza{"solo_un_byte_1", 0, 1},
                                           CasoLunghezza{"un_byte_in_meno_663", 0, 663},
                                           CasoLunghezza{"due_e_un_byte_1329", 2, 1},
                                           CasoLunghezza{"tre_record_1992", 3, 0}),
                         [](const auto& riga) { return std::string(riga.param.nome); });

TEST(Lettura, IByteDopoINomiEIGapVengonoDalFile) {
  CartellaTemporanea cartella;
  BytesRecord b{};
  // Byte 16 is the length of the first name, and its 20 characters follow in bytes 17 to 36.
  // Length 2 with 20 filled characters shows that the unused ones are read as well.
  b[16] = 2;
  for (std::size_t i = 17; i < 37; ++i) b[i] = static_cast<std::uint8_t>('a' + (i - 17));
  // The length byte of the second name. 255 is more than the 20 characters there is room for, and
  // reading must not cut it down.
  b[37] = 255;  // kept as it stands
  b[58] = 0x11;  // gap: no meaning
  // Length byte of the last sign, followed by two characters. With length 1 the Z lies beyond the
  // used part and must still arrive.
  b[660] = 1;
  b[661] = 'O';
  b[662] = 'Z';
  ScriviFile(cartella / "p.lmp", {b.begin(), b.end()});
  TPartita partita = Esempio("Vecchio nome lungo", 1);
  // The functions return an optional error, so an empty result, which tests as false, means
  // success.
  ASSERT_FALSE(LeggiPartita(cartella / "p.lmp", partita));
  EXPECT_EQ(partita.giocatore1.lunghezza, 2);
  // The count is given explicitly because the array has no terminating zero and its length byte
  // says only 2.
  EXPECT_EQ(std::string(partita.giocatore1.caratteri.data(), 20), "abcdefghijklmnopqrst");
  EXPECT_EQ(partita.giocatore2.lunghezza, 255);
  EXPECT_EQ(partita.ultimoSegno.caratteri[1], 'Z');
  // The board bytes in b are all zero, so this cell must read 0 whatever the previous record held.
  EXPECT_EQ(partita.tabellone[9][1], 0);
}

struct CasoPercorso {
  const char* nome;
  const char* relativo;  // inside the test folder; "" is the folder itself
  // Shared by the reading and the writing tests, which give the same code for the same kind of
  // path.
  int codice;
};
void PrintTo(const CasoPercorso& c, std::ostream* os) { *os << c.nome; }

// Creates one valid file and one empty folder with a file-like name. The paths named "manca" are
// deliberately not created.
void PreparaPercorsi(const CartellaTemporanea& cartella) {
  ScriviFile(cartella / "file.lmp", Byte(Esempio("Sano", 0)));
  fs::create_directory(cartella / "cartella.lmp");
}

class LetturaCheFallisce : public ::testing::TestWithParam<CasoPercorso> {};

TEST_P(LetturaCheFallisce, CodiceEPartitaIntatta) {
  const CasoPercorso& c = GetParam();
  CartellaTemporanea cartella;
  PreparaPercorsi(cartella);
  TPartita partita = Esempio("Intatta", 7);
  const TPartita prima = partita;
  // An empty relative part keeps the path on the test folder itself and only adds a trailing
  // separator.
  const auto errore = LeggiPartita(cartella.percorso() / c.relativo, partita);
  ASSERT_TRUE(errore.has_value());
  EXPECT_EQ(errore->codice, c.codice) << errore->testo();
  EXPECT_TRUE(StessiByte(partita, prima));
}

// A missing file in an existing folder gives 2. If the way to it is broken, because a folder is
// missing or a file stands in its place, the code is 3. A folder where a file is expected gives 5.
INSTANTIATE_TEST_SUITE_P(
    Percorsi, LetturaCheFallisce,
    ::testing::Values(CasoPercorso{"file_mancante", "manca.lmp", 2},
                      CasoPercorso{"cartella_mancante", "manca/partita.lmp", 3},
                      CasoPercorso{"file_al_posto_di_cartella", "file.lmp/partita.lmp", 3},
                      CasoPercorso{"una_cartella", "cartella.lmp", 5},
                      CasoPercorso{"la_cartella_stessa", "", 5}),
    [](const auto& riga) { return std::string(riga.param.nome); });

TEST(Lettura, PercorsoVuotoENomeNonValido) {
  TPartita partita;
  const auto errore = LeggiPartita(fs::path(), partita);
  ASSERT_TRUE(errore.has_value());
  // An empty path counts as an invalid name, 3, and not as a missing file, 2.
  EXPECT_EQ(errore->codice, 3);
}

// Owner-write bit off on POSIX, the read-only attribute on Windows.
TEST(Lettura, UnFileInSolaLetturaSiLegge) {
  CartellaTemporanea cartella;
  const fs::path file = cartella / "protetta.lmp";
  const TPartita salvata = Esempio("Protetta", 4);
  ScriviFile(file, Byte(salvata));
  // Replaces the whole mode, so no write bit is left. Reading therefore must not ask for write
  // access when it opens the file.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  TPartita partita;
  const auto errore = LeggiPartita(file, partita);
  // The message is only evaluated when the expectation fails, that is when there is an error, so
  // the access to errore is valid there.
  EXPECT_FALSE(errore.has_value()) << errore->testo();
  EXPECT_TRUE(StessiByte(partita, salvata));
}

// Thousands of random files, fixed seed: success exactly for whole records,
// and then the last of them; on failure the record is as before.
TEST(Lettura, FileCasualiDiOgniLunghezza) {
  CartellaTemporanea cartella;
  const fs::path file = cartella / "casuale.lmp";
  std::mt19937 gen(664);
  // The upper end of 3000 allows files of zero to four whole records, since 4 * 664 = 2656.
  std::uniform_int_distribution<std::size_t> lunghezza(0, 3000);
  std::uniform_int_distribution<unsigned> byte(0, 255);
  for (int i = 0; i < 3000; ++i) {
    // Every fourth file has a whole number of records, so success is well covered.
    std::size_t n = lunghezza(gen);
    // Rounds down to whole records: 700 becomes 664 and 2000 becomes 1992. Lengths below 664
    // become 0, so empty files are covered too.
    if (i % 4 == 0) n -= n % kDimensioneRecord;
    std::vector<std::uint8_t> contenuto(n);
    for (auto& x : contenuto) x = static_cast<std::uint8_t>(byte(gen));
    ScriviFile(file, contenuto);

    // Drawn from the same generator, so the fixed seed determines the starting records as well as
    // the files.
    TPartita partita = test::RecordCasuale(gen);
    const TPartita prima = partita;
    const auto errore = LeggiPartita(file, partita);
    if (n % kDimensioneRecord != 0) {
      // Stops at the first failure, so the message names one length instead of thousands.
      ASSERT_TRUE(errore.has_value()) << "length " << n;
      ASSERT_EQ(errore->codice, 100);
      ASSERT_TRUE(StessiByte(partita, prima)) << "length " << n;
    } else {
      ASSERT_FALSE(errore.has_value()) << "length " << n;
      if (n == 0) {
        ASSERT_TRUE(StessiByte(partita, prima));
      } else {
        // Views the last 664 bytes; for n = 1328 it starts at 664. The subtraction cannot wrap,
        // because n is a nonzero multiple of the record size here.
        std::span<const std::uint8_t, kDimensioneRecord> ultimo(contenuto.data() + n - kDimensioneRecord,
                                                                kDimensioneRecord);
        // Random bytes can decode to a NaN date or time, which does not equal itself, so comparing
        // the fields with == would not work here.
        ASSERT_TRUE(StessiByte(partita, DecodificaRecord(ultimo))) << "length " << n;
      }
    }
  }
}

// --- writing ---

TEST(Scrittura, UnSoloRecordDi664ByteENessunAltroFile) {
  CartellaTemporanea cartella;
  const fs::path file = cartella / "nuova.lmp";
  const TPartita p = Esempio("Nuova", 2);
  const auto errore = ScriviPartita(file, p);
  ASSERT_FALSE(errore.has_value()) << errore->testo();
  EXPECT_EQ(LeggiFile(file), Byte(p));
  // The listing shows that a successful save leaves no helper file beside the target.
  EXPECT_EQ(cartella.elenco(), std::set<std::string>{"nuova.lmp"});
}

TEST(Scrittura, SalvareDiNuovoLasciaUnRecordSolo) {
  CartellaTemporanea cartella;
  const fs::path file = cartella / "partita.lmp";
  // Starts with 1333 bytes. A save that only wrote over the beginning would leave old bytes behind
  // the new record, and a later read would then fail or take the wrong one.
  ScriviFile(file, std::vector<std::uint8_t>(1328 + 5, 0x77));  // longer than one record
  const TPartita prima = Esempio("Prima", 0);
  const TPartita seconda = Esempio("Seconda", 14);
  ASSERT_FALSE(ScriviPartita(file, prima));
  EXPECT_EQ(fs::file_size(file), 664u);
  ASSERT_FALSE(ScriviPartita(file, seconda));
  // The second save replaces the first. Had it been appended, the file would be 1328 bytes long.
  EXPECT_EQ(LeggiFile(file), Byte(seconda));
  EXPECT_EQ(cartella.elenco(), std::set<std::string>{"partita.lmp"});
}

TEST(Scrittura, ScrittaERilettaDaGliStessiByte) {
  CartellaTemporanea cartella;
  std::mt19937 gen(3);
  for (int i = 0; i < 50; ++i) {
    // Random records also reach values a normal game would not produce, and these have to survive
    // the trip through the file.
    const TPartita p = test::RecordCasuale(gen);
    ASSERT_FALSE(ScriviPartita(cartella / "giro.lmp", p));
    TPartita letta;
    ASSERT_FALSE(LeggiPartita(cartella / "giro.lmp", letta));
    ASSERT_TRUE(StessiByte(letta, p)) << "record " << i;
  }
}

TEST(Scrittura, DueFileNellaStessaCartella) {
  CartellaTemporanea cartella;
  ASSERT_FALSE(ScriviPartita(cartella / "a.lmp", Esempio("A", 0)));
  ASSERT_FALSE(ScriviPartita(cartella / "b.lmp", Esempio("B", 1)));
  EXPECT_EQ(cartella.elenco(), (std::set<std::string>{"a.lmp", "b.lmp"}));
  // The first file is checked after the second save, to show that saving beside it did not touch
  // it.
  EXPECT_EQ(LeggiFile(cartella / "a.lmp"), Byte(Esempio("A", 0)));
}

class ScritturaCheFallisce : public ::testing::TestWithParam<CasoPercorso> {};

TEST_P(ScritturaCheFallisce, CodiceENullaCambia) {
  const CasoPercorso& c = GetParam();
  CartellaTemporanea cartella;
  PreparaPercorsi(cartella);
  // Listing and file content are noted before the attempt, so the checks below cover everything
  // the failing save might have left or changed.
  const auto prima = cartella.elenco();
  const auto byteDelFile = LeggiFile(cartella / "file.lmp");
  const auto errore = ScriviPartita(cartella.percorso() / c.relativo, Esempio("Nuova", 3));
  ASSERT_TRUE(errore.has_value());
  EXPECT_EQ(errore->codice, c.codice) << errore->testo();
  // Catches a leftover temporary file as well as a folder created on the way: "manca" must not
  // appear.
  EXPECT_EQ(cartella.elenco(), prima);
  EXPECT_EQ(LeggiFile(cartella / "file.lmp"), byteDelFile);
  // A folder given as the target must not receive a file inside it either.
  EXPECT_TRUE(fs::is_empty(cartella / "cartella.lmp"));
}

// A missing file is absent from this list because saving creates it. The other paths give the same
// codes as in reading.
INSTANTIATE_TEST_SUITE_P(
    Percorsi, ScritturaCheFallisce,
    ::testing::Values(CasoPercorso{"cartella_mancante", "manca/partita.lmp", 3},
                      CasoPercorso{"file_al_posto_di_cartella", "file.lmp/partita.lmp", 3},
                      CasoPercorso{"una_cartella", "cartella.lmp", 5},
                      CasoPercorso{"la_cartella_stessa", "", 5}),
    [](const auto& riga) { return std::string(riga.param.nome); });

TEST(Scrittura, PercorsoVuotoENomeNonValido) {
  const auto errore = ScriviPartita(fs::path(), TPartita{});
  ASSERT_TRUE(errore.has_value());
  EXPECT_EQ(errore->codice, 3);
}

// Owner-write bit off on POSIX, the read-only attribute on Windows.
TEST(Scrittura, SopraUnFileInSolaLetturaAccessoNegatoEFileIntatto) {
  CartellaTemporanea cartella;
  const fs::path file = cartella / "protetta.lmp";
  const auto vecchi = Byte(Esempio("Vecchia", 5));
  ScriviFile(file, vecchi);
  const auto solaLettura = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(file, solaLettura);
  // On POSIX a rename over this file would succeed, since it depends on the folder's permissions
  // and not on the file's. The refusal therefore has to be checked explicitly.
  const auto errore = ScriviPartita(file, Esempio("Nuova", 6));
  ASSERT_TRUE(errore.has_value());
  EXPECT_EQ(errore->codice, 5);
  EXPECT_EQ(LeggiFile(file), vecchi);
  // The mode must not have been loosened on the way to the failed save.
  EXPECT_EQ(fs::status(file).permissions(), solaLettura);
  EXPECT_EQ(cartella.elenco(), std::set<std::string>{"protetta.lmp"});
}

// POSIX only from here: mode bits, symbolic links, fork and file-size
// limits, /proc. Windows has its own cases in file_windows_test.cpp.
#ifdef LAMPO_PROVA_POSIX
TEST(Scrittura, IPermessiDelFileVecchioRestano) {
  CartellaTemporanea cartella;
  const fs::path file = cartella / "privata.lmp";
  ScriviFile(file, Byte(Esempio("Vecchia", 5)));
  // Mode 0640, which differs from the 0644 a new file usually gets under umask 022. A save that
  // puts a new file in place has to carry the old mode over.
  const auto permessi = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(file, permessi);
  ASSERT_FALSE(ScriviPartita(file, Esempio("Nuova", 6)));
  EXPECT_EQ(fs::status(file).permissions(), permessi);
}

TEST(Scrittura, AttraversoUnCollegamentoSimbolicoAggiornaIlFileVero) {
  CartellaTemporanea cartella;
  const fs::path vero = cartella / "vera.lmp";
  const fs::path link = cartella / "link.lmp";
  ScriviFile(vero, Byte(Esempio("Vecchia", 5)));
  // The target is the bare file name, which the system resolves from the folder of the link and
  // not from the current directory.
  fs::create_symlink(vero.filename(), link);
  ASSERT_FALSE(ScriviPartita(link, Esempio("Nuova", 6)));
  // symlink_status looks at the link itself, while status would follow it. Replacing the path
  // directly would have turned the link into an ordinary file.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  EXPECT_EQ(LeggiFile(vero), Byte(Esempio("Nuova", 6)));
  EXPECT_EQ(cartella.elenco(), (std::set<std::string>{"link.lmp", "vera.lmp"}));
}

// The save runs in a child whose files may not grow past 100 bytes, so the
// write stops part-way; the child reports the error number as its exit code.
TEST(Scrittura, UnaScritturaInterrottaLasciaIlFileVecchioENessunTemporaneo) {
  CartellaTemporanea cartella;
  const fs::path file = cartella / "buona.lmp";
  const auto vecchi = Byte(Esempio("Buona", 8));
  ScriviFile(file, vecchi);

  // The limit holds for a whole process and, once the hard limit is lowered, an ordinary user
  // cannot raise it again. It is therefore set in a child, and the test process stays unaffected.
  const pid_t figlio = ::fork();
  ASSERT_NE(figlio, -1);
  if (figlio == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // 100 bytes are less than the 664 of a record, so the write cannot finish. Beyond the limit
    // the system sends SIGXFSZ, which would end the child; with the signal ignored, the write
    // returns an error instead.
    const rlimit limite{100, 100};
    // 250 tells a failed setup apart from the expected 101. The child leaves through _exit, so it
    // does not run the test program's exit handlers or flush its copied output buffers.
    if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) ::_exit(250);
    const auto errore = ScriviPartita(file, Esempio("Nuova", 9));
    ::_exit(errore ? (errore->codice & 0xFF) : 0);
  }
  int stato = 0;
  ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
  // The exit status means something only if the child ended by itself; a child ended by a signal
  // fails here.
  ASSERT_TRUE(WIFEXITED(stato));
  // 101 is the number for a short write; 0 would mean that the save claimed success.
  EXPECT_EQ(WEXITSTATUS(stato), 101);
  EXPECT_EQ(LeggiFile(file), vecchi);
  EXPECT_EQ(cartella.elenco(), std::set<std::string>{"buona.lmp"});
}

// Every path closes what it opened: many failing and succeeding calls leave
// the number of open descriptors as it was.
TEST(Descrittori, NessunFileRestaAperto) {
  const fs::path descrittori = "/proc/self/fd";
  // Not every POSIX system has this folder, so the test is skipped there rather than failed.
  if (!fs::is_directory(descrittori)) GTEST_SKIP() << "no /proc/self/fd here";
  auto conta = [&] {
    // The iterator that does the counting holds a descriptor open itself. It is included in both
    // counts, so the comparison still holds.
    return std::distance(fs::directory_iterator(descrittori), fs::directory_iterator());
  };
  CartellaTemporanea cartella;
  PreparaPercorsi(cartella);
  // 700 bytes, one record and a piece, so the read fails after the file has been opened and partly
  // read.
  ScriviFile(cartella / "corto.lmp", std::vector<std::uint8_t>(700, 1));
  // Taken after the setup, so that only the calls in the loop can make a difference.
  const auto prima = conta();
  // The five calls cover a short file, a good read, a folder as source, a good save and a folder
  // as target. One descriptor lost per round would add 200 to the count.
  for (int i = 0; i < 200; ++i) {
    TPartita p;
    (void)LeggiPartita(cartella / "corto.lmp", p);
    (void)LeggiPartita(cartella / "file.lmp", p);
    (void)LeggiPartita(cartella / "cartella.lmp", p);
    (void)ScriviPartita(cartella / "nuova.lmp", p);
    (void)ScriviPartita(cartella / "cartella.lmp", p);
  }
  EXPECT_EQ(conta(), prima);
}
#endif

}  // namespace
}  // namespace lampo
