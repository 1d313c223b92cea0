// The five file commands against real files in a temporary folder, with the
// window, the dialogs and the clock replaced by recorders.
#include "comandi/comandi_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/wait.h>
#include <unistd.h>
#endif
#if defined(__linux__)
#include <fcntl.h>
#include <stdio.h>
#endif

#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "comandi/comandi_gioco.h"
#include "game/regole.h"
#include "storage/file_partita.h"
#include "tests/support/cartella_temporanea.h"
#include "tests/support/doppi.h"

namespace lampo {
namespace {

namespace fs = std::filesystem;
using test::DialoghiScriptati;
using test::FinestraRegistrata;
using test::OrologioFisso;

using Bytes = std::vector<std::uint8_t>;
// The fields add up to this size: two doubles to byte 16, two names of one length byte and 20
// characters to 58, two gap bytes to 60, board rows of 60 bytes to 660, then three bytes of symbol
// and one of padding. It is written out here rather than taken from kDimensioneRecord, so a
// changed record size in the program fails the size checks below.
constexpr std::size_t kRecord = 664;

// The files' helpers shared with the saved-game tests, by this file's names.
constexpr auto& LeggiBytes = test::LeggiFile;
constexpr auto& ScriviBytes = test::ScriviFile;

// Reads a little-endian integer whatever the byte order of the host, by starting at the highest
// byte and shifting down to the lowest. The bytes 01 00 00 00 give 1, and four FF bytes give -1
// after the final cast. A file that is too short makes at() throw instead of yielding a wrong
// value.
std::int32_t Int32A(const Bytes& b, std::size_t off) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | b.at(off + static_cast<std::size_t>(i));
  return static_cast<std::int32_t>(v);
}

// Rebuilds the bit pattern the same way as Int32A and reinterprets it without conversion, so the
// tests can compare times and dates with plain equality.
double DoubleA(const Bytes& b, std::size_t off) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | b.at(off + static_cast<std::size_t>(i));
  return std::bit_cast<double>(v);
}

// A text is one length byte followed by its characters. Only the length byte is bounds-checked, so
// callers first assert that the file has the size of a whole record.
std::string TestoA(const Bytes& b, std::size_t off) {
  const std::size_t n = b.at(off);
  return std::string(reinterpret_cast<const char*>(b.data()) + off + 1, n);
}

// The board is stored row by row, 15 cells of 4 bytes each, starting at byte 60. Cell (3, 9) is
// therefore at 60 + 540 + 12 = 612. The column comes first here, as in Griglia::cella, while the
// record's tabellone array is indexed by row first.
std::size_t OffsetCella(int colonna, int riga) {
  return 60 + 60 * static_cast<std::size_t>(riga) + 4 * static_cast<std::size_t>(colonna);
}

// A record built byte by byte at the offsets of the saved-game format, so
// the tests do not lean on the program's own encoder.
struct RecordGrezzo {
  // Starts all zero, so whatever a test does not set is an empty name, an empty cell or an empty
  // symbol, and the gaps between fields are zero too.
  std::array<std::uint8_t, kRecord> b{};

  // The setters return the record itself, so a test can chain them in one expression and end with
  // bytes().
  RecordGrezzo& ora(double v) { return numero(0, v); }
  RecordGrezzo& data(double v) { return numero(8, v); }
  RecordGrezzo& giocatore1(const std::string& s) { return testo(16, s); }
  RecordGrezzo& giocatore2(const std::string& s) { return testo(37, s); }
  RecordGrezzo& ultimoSegno(const std::string& s) { return testo(660, s); }
  // The code goes through an unsigned type so that negative values shift predictably: -1 becomes
  // four FF bytes. Nothing checks the range, and column 15 would land in column 0 of the next row.
  RecordGrezzo& cella(int colonna, int riga, std::int32_t codice) {
    const auto u = static_cast<std::uint32_t>(codice);
    const std::size_t off = OffsetCella(colonna, riga);
    for (int i = 0; i < 4; ++i) b[off + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(u >> (8 * i));
    return *this;
  }
  // Overwrites one raw byte, for values that the typed setters cannot produce. It must come after
  // the setter of the same field, or that setter would write its own length byte over it.
  RecordGrezzo& byte(std::size_t off, std::uint8_t v) {
    b.at(off) = v;
    return *this;
  }
  Bytes bytes() const { return Bytes(b.begin(), b.end()); }

 private:
  // Stores the lowest byte first: 0.25 has the bits 3FD0 followed by zeros, so its last two bytes
  // in the file are D0 and 3F.
  RecordGrezzo& numero(std::size_t off, double v) {
    const auto u = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) b[off + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(u >> (8 * i));
    return *this;
  }
  // Expects a text that fits its field, 20 characters for a name and 2 for the symbol, because a
  // longer one would run into the next field. "Carla" becomes the byte 5 and its five letters; the
  // rest of the field keeps what it held.
  RecordGrezzo& testo(std::size_t off, const std::string& s) {
    b[off] = static_cast<std::uint8_t>(s.size());
    std::memcpy(b.data() + off + 1, s.data(), s.size());
    return *this;
  }
};

// The meaningful bytes of a record, at the offsets of the format (gaps
// zero), so two records compare and print as byte vectors.
Bytes Immagine(const TPartita& p) {
  RecordGrezzo r;
  r.ora(p.ora).data(p.data);
  // Length bytes are copied raw instead of going through testo(), so a difference in the stored
  // length shows even where the visible text would be the same.
  r.byte(16, p.giocatore1.lunghezza).byte(37, p.giocatore2.lunghezza).byte(660, p.ultimoSegno.lunghezza);
  // All 20 characters are taken whatever the length byte says, so leftovers behind the end of a
  // name count in the comparison as well.
  for (std::size_t i = 0; i < 20; ++i) {
    r.byte(17 + i, static_cast<std::uint8_t>(p.giocatore1.caratteri[i]));
    r.byte(38 + i, static_cast<std::uint8_t>(p.giocatore2.caratteri[i]));
  }
  for (std::size_t i = 0; i < 2; ++i) r.byte(661 + i, static_cast<std::uint8_t>(p.ultimoSegno.caratteri[i]));
  for (int riga = 0; riga < kRighe; ++riga)
    for (int c = 0; c < kColonne; ++c) r.cella(c, riga, p.tabellone[riga][c]);
  return r.bytes();
}

Bytes Concatena(const Bytes& a, const Bytes& b) {
  Bytes r = a;
  r.insert(r.end(), b.begin(), b.end());
  return r;
}

// The saved game most tests open: Carla (X) against Dario, three pieces.
Bytes RecordCarlaDario() {
  // The symbol field stays empty, as in the files the program writes itself; the open turns that
  // into "X" as the current symbol.
  return RecordGrezzo()
      .ora(0.25)
      .data(40000)
      .giocatore1("Carla")
      .giocatore2("Dario")
      .cella(3, 9, kCodiceX)
      .cella(4, 9, kCodiceO)
      .cella(3, 8, kCodiceX)
      .bytes();
}

// Gives the path as the messages show it. For ASCII the bytes are the same in Windows-1252, so no
// conversion is needed; the test with accented letters spells out its expected bytes instead.
std::string Percorso1252(const fs::path& p) { return p.string(); }  // ASCII paths

// Each test gets a fresh temporary folder, a game, and recorders for window, dialogs and clock,
// all handed to one ComandiFile. Tests queue the dialog answers, call a command, and then look at
// the game, the recorders and the disk.
class ComandiFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    casa = cartella / "casa";
    fs::create_directory(casa);
#ifdef _WIN32
    // The saved-game folder is fixed there. A real one is left alone: the
    // tests that make it skip while it exists.
    partite = fs::path(L"c:\\Lampo_5");
    // The error_code overload keeps a failed look-up from throwing out of SetUp.
    std::error_code ec;
    // symlink_status does not follow links, so even a link whose target is gone counts as
    // something already there that TearDown must not remove.
    partiteDiPrima = fs::exists(fs::symlink_status(partite, ec));
#else
    // Only the path is set, nothing is created: the folder command's tests need the folder to be
    // absent at the start.
    partite = casa / "Lampo_5";
    // The value is copied into a string at once, because the pointer from getenv may no longer be
    // valid after the setenv that follows.
    if (const char* h = std::getenv("HOME")) vecchiaCasa = h;
    ::setenv("HOME", casa.c_str(), 1);
#endif
    // Built only after HOME points into the temporary folder, so that the saved-game folder the
    // dialogs start in is casa/Lampo_5 and not one in the real home.
    comandi = std::make_unique<ComandiFile>(gioco, finestra, dialoghi, orologio);
  }

  // Runs before the members are destroyed, so the environment is back to its former state before
  // the temporary folder disappears.
  void TearDown() override {
    std::error_code ec;
#ifdef _WIN32
    // Removes the fixed folder only if it was absent when the test began; otherwise it belongs to
    // the user of the machine.
    if (!partiteDiPrima) fs::remove_all(partite, ec);
#else
    // A HOME that was not set at all is unset again rather than left as an empty string, which
    // other code could treat differently.
    if (vecchiaCasa) {
      ::setenv("HOME", vecchiaCasa->c_str(), 1);
    } else {
      ::unsetenv("HOME");
    }
#endif
  }

  // A game on the board, captured into the record, as a player leaves it.
  void PartitaInCorso() {
    // Both the symbol of the first player and the current symbol are "O". The names and cells are
    // set directly, without going through clicks.
    gioco.nome1 = "Anna";
    gioco.nome2 = "Bruno";
    gioco.segnoGiocatore1 = "O";
    gioco.segno = "O";
    auto& g = finestra.tabellone;
    g.scriviCella(0, 9, "O");
    g.scriviCella(1, 9, "X");
    g.scriviCella(0, 8, "O");
    g.scriviCella(14, 9, "X");
    // Copies the board, names and clock time into gioco.partita. Whatever a test writes on the
    // board after this call is missing from the record until the next capture, and many tests use
    // that gap to tell whether a command captured anew.
    LeggiGriglia(gioco, g, orologio);
  }

  // Queues the answer for one file dialog; a test that runs several commands queues one entry for
  // each dialog that will be shown.
  void Sceglie(const fs::path& p) { dialoghi.file.push_back(p); }
  // An empty path in the queue stands for a dialog closed without a choice.
  void Annulla() { dialoghi.file.push_back(fs::path()); }

  // Removed with everything in it, read-only files included, after TearDown.
  test::CartellaTemporanea temporanea;
  // Must stay below temporanea, since members are initialised in the order of declaration and this
  // one asks it for its path.
  fs::path cartella = temporanea.percorso();
  fs::path casa;
  fs::path partite;  // where the folder command and the dialogs point
  bool partiteDiPrima = false;
  // Empty when HOME was not set before the test, which TearDown needs to know.
  std::optional<std::string> vecchiaCasa;
  Gioco gioco;
  FinestraRegistrata finestra;
  DialoghiScriptati dialoghi;
  OrologioFisso orologio;
  // A pointer, because the construction has to wait for SetUp to change HOME. As the last member
  // it is destroyed first, before the game, window, dialogs and clock it was given.
  std::unique_ptr<ComandiFile> comandi;
};

// What a player sees of a game: the board's texts, the names and the symbol.
struct Istantanea {
  // Indexed by row and then column, the reverse of the argument order of Griglia::cella.
  std::array<std::array<std::string, kColonne>, kRighe> celle;
  std::string nome1, nome2, segno;
  bool operator==(const Istantanea&) const = default;
};

// Takes the texts by value, so the snapshot stays as it was while the command under test changes
// the game and the board.
Istantanea Fotografa(const Gioco& gioco, const Griglia& griglia) {
  Istantanea s;
  for (int r = 0; r < kRighe; ++r)
    for (int c = 0; c < kColonne; ++c) s.celle[r][c] = griglia.cella(c, r);
  s.nome1 = gioco.nome1;
  s.nome2 = gioco.nome2;
  s.segno = gioco.segno;
  return s;
}

// ---------------------------------------------------------------- dialogs

TEST_F(ComandiFileTest, DialogsStartWithTheirDesignSettings) {
  const DialogoFile& apri = comandi->OpenDialog1();
  const DialogoFile& salva = comandi->SaveDialog1();
  EXPECT_EQ(apri.tipo, TipoDialogoFile::Apri);
  EXPECT_EQ(salva.tipo, TipoDialogoFile::Salva);
  EXPECT_EQ(apri.fileName, fs::path());
  EXPECT_EQ(salva.fileName, fs::path("lampo5"));
  // Both dialogs share these settings before any command has run. The filter is the short one
  // here, because the open command sets its own only when it runs.
  for (const DialogoFile* d : {&apri, &salva}) {
    EXPECT_EQ(d->filter, "*.lmp|*.lmp");
    EXPECT_EQ(d->defaultExt, "lmp");
    EXPECT_EQ(d->initialDir, partite);
    EXPECT_EQ(d->title, "");
  }
}

TEST_F(ComandiFileTest, OpenSetsItsFilterAndDeleteItsTitleAndBothStay) {
  Annulla();
  comandi->Cancellafile1Click();
  // Each entry holds the settings as they were when that dialog was shown, so changes made later
  // do not alter it.
  ASSERT_EQ(dialoghi.dialoghiFile.size(), 1u);
  EXPECT_EQ(dialoghi.dialoghiFile[0].title, "Delete File");
  EXPECT_EQ(dialoghi.dialoghiFile[0].filter, "*.lmp|*.lmp");  // delete sets no filter

  Annulla();
  comandi->Apri1Click();
  Annulla();
  comandi->Cancellafile1Click();
  Annulla();
  comandi->Apri1Click();
  ASSERT_EQ(dialoghi.dialoghiFile.size(), 4u);
  // Open and delete use the same dialog, so what one sets the other inherits. From the second
  // showing on, the title left by the first delete appears even on an open, and the filter set by
  // the first open appears even on a delete.
  for (std::size_t i = 1; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(dialoghi.dialoghiFile[i].title, "Delete File");
    EXPECT_EQ(dialoghi.dialoghiFile[i].filter, "Gioco lampo 5|*.lmp");
    EXPECT_EQ(dialoghi.dialoghiFile[i].tipo, TipoDialogoFile::Apri);
  }
  EXPECT_TRUE(dialoghi.messaggi.empty());
}

// The save dialog asks the writer's own test before it returns a file to
// replace: what it lets through, the save can write.
TEST_F(ComandiFileTest, TheSaveDialogAsksTheWritersTestAndTheOpenDialogNone) {
  Annulla();
  comandi->Salvaconnome1Click();
  Annulla();
  comandi->Apri1Click();
  ASSERT_EQ(dialoghi.dialoghiFile.size(), 2u);
  const DialogoFile& salva = dialoghi.dialoghiFile[0];
  // Asserted rather than expected, because the loop below calls it and cannot go on without it.
  ASSERT_TRUE(salva.sostituibile);
  const fs::path file = casa / "vecchia.lmp";
  ScriviBytes(file, std::vector<std::uint8_t>(kDimensioneRecord, 0));
  // An ordinary file, a folder and a name that does not exist: for each, the dialog's answer must
  // equal the writer's.
  for (const fs::path& p : {file, casa, casa / "manca.lmp"}) {
    SCOPED_TRACE(p.string());
    EXPECT_EQ(salva.sostituibile(p), PuoSostituirePartita(p));
  }
  // The loop would also pass if both sides refused everything; this line demands that a plain
  // writable record is accepted.
  EXPECT_TRUE(salva.sostituibile(file));
  EXPECT_FALSE(dialoghi.dialoghiFile[1].sostituibile);
}

TEST_F(ComandiFileTest, DialogsAreShownWithTheLastChoiceProposed) {
  const fs::path file = cartella / "a.lmp";
  ScriviBytes(file, RecordCarlaDario());
  Sceglie(file);
  comandi->Apri1Click();
  Annulla();
  comandi->Apri1Click();
  ASSERT_EQ(dialoghi.dialoghiFile.size(), 2u);
  EXPECT_EQ(dialoghi.dialoghiFile[0].fileName, fs::path());
  // The cancelled second dialog is still shown with the file of the first, since the dialog keeps
  // its fileName between commands.
  EXPECT_EQ(dialoghi.dialoghiFile[1].fileName, file);

  Annulla();
  comandi->Salvaconnome1Click();
  // The save dialog keeps a name of its own, so a file chosen for opening does not reach it.
  EXPECT_EQ(dialoghi.dialoghiFile.back().fileName, fs::path("lampo5"));
  EXPECT_EQ(dialoghi.dialoghiFile.back().tipo, TipoDialogoFile::Salva);
}

// ---------------------------------------------------------------- open

TEST_F(ComandiFileTest, OpenShowsTheSavedGame) {
  const fs::path file = cartella / "carla.lmp";
  ScriviBytes(file, RecordCarlaDario());
  Sceglie(file);

  comandi->Apri1Click();

  EXPECT_TRUE(dialoghi.messaggi.empty());
  EXPECT_EQ(gioco.nomeFile, file);
  EXPECT_EQ(gioco.nome1, "Carla");
  EXPECT_EQ(gioco.nome2, "Dario");
  // The symbol in the record is empty and comes out as "X". It names who moved last, so the next
  // click places an "O".
  EXPECT_EQ(gioco.segno, "X");
  const Griglia& g = finestra.tabellone;
  EXPECT_EQ(g.cella(3, 9), "X");
  EXPECT_EQ(g.cella(4, 9), "O");
  EXPECT_EQ(g.cella(3, 8), "X");
  EXPECT_EQ(g.cella(0, 9), "");
  EXPECT_EQ(gioco.partita.ora, 0.25);
  EXPECT_EQ(gioco.partita.data, 40000);
  EXPECT_EQ(gioco.partita.giocatore1.testo(), "Carla");
  // Check boxes and label go first, before the dialog; the playing state
  // follows; the ticks are never touched.
  ASSERT_GE(finestra.chiamate.size(), 3u);
  EXPECT_EQ(finestra.chiamate[0], "mostra CheckBox1 off");
  EXPECT_EQ(finestra.chiamate[1], "mostra CheckBox2 off");
  EXPECT_EQ(finestra.chiamate[2], "mostra Label1 off");
  EXPECT_TRUE(finestra.spunte.empty());
  EXPECT_TRUE(finestra.grigliaAbilitata);
  EXPECT_TRUE(finestra.visibili.at(Controllo::Griglia));
  EXPECT_TRUE(finestra.voci.at(Voce::Salva1));
  EXPECT_FALSE(finestra.voci.at(Voce::Iniziapartita1));
}

TEST_F(ComandiFileTest, CancelledOpenOnlyHidesTheSymbolChoice) {
  PartitaInCorso();
  const Istantanea prima = Fotografa(gioco, finestra.tabellone);
  const TPartita partitaPrima = gioco.partita;
  Annulla();

  comandi->Apri1Click();

  // The three controls are hidden before the dialog appears, so a cancel does not bring them back;
  // no other window call may follow.
  EXPECT_EQ(finestra.chiamate,
            (std::vector<std::string>{"mostra CheckBox1 off", "mostra CheckBox2 off", "mostra Label1 off"}));
  EXPECT_EQ(Fotografa(gioco, finestra.tabellone), prima);
  EXPECT_EQ(Immagine(gioco.partita), Immagine(partitaPrima));
  EXPECT_EQ(gioco.nomeFile, fs::path());
  EXPECT_TRUE(dialoghi.messaggi.empty());
}

// A cancel after an earlier open, while the dialog still holds that file:
// nothing is read again, and the moves played since stay.
TEST_F(ComandiFileTest, CancelledOpenAfterAnEarlierOneKeepsTheMovesPlayedSince) {
  const fs::path file = cartella / "carla.lmp";
  ScriviBytes(file, RecordCarlaDario());
  Sceglie(file);
  comandi->Apri1Click();
  ASSERT_EQ(gioco.nomeFile, file);
  finestra.tabellone.scriviCella(7, 9, "O");
  gioco.segno = "O";
  // Captures the move, so that the record, and not only the board, differs from the file. A second
  // read of the file would then show up in both comparisons below.
  LeggiGriglia(gioco, finestra.tabellone, orologio);
  const Istantanea prima = Fotografa(gioco, finestra.tabellone);
  const TPartita partitaPrima = gioco.partita;
  // Drops the calls made by the first open, leaving only those of the cancelled one to compare.
  finestra.chiamate.clear();
  Annulla();

  comandi->Apri1Click();

  ASSERT_EQ(dialoghi.dialoghiFile.size(), 2u);
  EXPECT_EQ(dialoghi.dialoghiFile.back().fileName, file) << "the dialog offers the earlier file";
  EXPECT_EQ(finestra.chiamate,
            (std::vector<std::string>{"mostra CheckBox1 off", "mostra CheckBox2 off", "mostra Label1 off"}));
  EXPECT_EQ(Fotografa(gioco, finestra.tabellone), prima);
  EXPECT_EQ(Immagine(gioco.partita), Immagine(partitaPrima));
  EXPECT_EQ(finestra.tabellone.cella(7, 9), "O");
  EXPECT_EQ(gioco.nomeFile, file);
  EXPECT_TRUE(dialoghi.messaggi.empty());
}

struct SceltaSenzaFile {
  const char* nome;
  bool cartella;  // a folder of that name instead of nothing
};

// GoogleTest finds this function through the parameter type's namespace and uses it in its output;
// without it, it would print the raw bytes of the struct.
void PrintTo(const SceltaSenzaFile& s, std::ostream* os) { *os << s.nome; }

class AperturaSenzaFile : public ComandiFileTest, public ::testing::WithParamInterface<SceltaSenzaFile> {};

TEST_P(AperturaSenzaFile, EndsSilently) {
  PartitaInCorso();
  // Gives the game a current file beforehand, so that a command that cleared or replaced it would
  // be noticed.
  gioco.nomeFile = cartella / "corrente.lmp";
  const Istantanea prima = Fotografa(gioco, finestra.tabellone);
  const TPartita partitaPrima = gioco.partita;
  const fs::path scelto = cartella / GetParam().nome;
  if (GetParam().cartella) fs::create_directory(scelto);
  // The scripted dialog hands over the path unchecked, so the command itself has to notice that
  // there is no regular file behind it.
  Sceglie(scelto);

  comandi->Apri1Click();

  EXPECT_TRUE(dialoghi.messaggi.empty());
  EXPECT_EQ(gioco.nomeFile, cartella / "corrente.lmp");
  EXPECT_EQ(Fotografa(gioco, finestra.tabellone), prima);
  EXPECT_EQ(Immagine(gioco.partita), Immagine(partitaPrima));
  EXPECT_EQ(finestra.chiamate.size(), 3u);  // only the symbol choice hidden
}

INSTANTIATE_TEST_SUITE_P(Scelte, AperturaSenzaFile,
                         ::testing::Values(SceltaSenzaFile{"mancante.lmp", false},
                                           SceltaSenzaFile{"cartella.lmp", true}),
                         [](const auto& riga) { return riga.param.cartella ? "Folder" : "Missing"; });

TEST_F(ComandiFileTest, DamagedFileLeavesTheGameAndThenF2OverwritesIt) {
  PartitaInCorso();
  const Istantanea prima = Fotografa(gioco, finestra.tabellone);
  const TPartita partitaPrima = gioco.partita;
  const fs::path file = cartella / "lungo.lmp";
  Bytes lungo = RecordCarlaDario();
  // A length of 700 is one record and 36 bytes. Since it is not a multiple of 664 the file counts
  // as damaged, although its first 664 bytes are a valid game.
  lungo.resize(700, 0x41);
  ScriviBytes(file, lungo);
  Sceglie(file);

  comandi->Apri1Click();

  ASSERT_EQ(dialoghi.messaggi.size(), 1u);
  // The byte E8 is the accented e in Windows-1252, the encoding of the message texts.
  EXPECT_EQ(dialoghi.messaggi[0].testo, "Il file " + Percorso1252(file) + " \xE8 stato danneggiato");
  EXPECT_EQ(dialoghi.messaggi[0].tipo, TipoMessaggio::Errore);
  EXPECT_EQ(dialoghi.messaggi[0].pulsanti, Pulsanti::Ok);
  // The damaged file becomes the current one even though no game was read from it, so the save
  // further down writes there.
  EXPECT_EQ(gioco.nomeFile, file);
  EXPECT_EQ(Fotografa(gioco, finestra.tabellone), prima);
  EXPECT_EQ(Immagine(gioco.partita), Immagine(partitaPrima));
  EXPECT_EQ(finestra.chiamate.size(), 3u);

  // A time that differs from the one in the earlier capture, so the file shows that the save
  // captured the game again.
  orologio.ora = 0.75;
  comandi->Salva1Click();
  const Bytes scritto = LeggiBytes(file);
  // The save replaces the whole content: the 700 bytes shrink to one record, with nothing left
  // behind it.
  ASSERT_EQ(scritto.size(), kRecord);
  EXPECT_EQ(TestoA(scritto, 16), "Anna");
  EXPECT_EQ(TestoA(scritto, 37), "Bruno");
  EXPECT_EQ(Int32A(scritto, OffsetCella(0, 9)), kCodiceO);
  EXPECT_EQ(Int32A(scritto, OffsetCella(1, 9)), kCodiceX);
  EXPECT_EQ(DoubleA(scritto, 0), 0.75);
  EXPECT_EQ(dialoghi.messaggi.size(), 1u);
}

TEST_F(ComandiFileTest, DamagedMessageShowsThePathInWindows1252) {
  // The name is given in UTF-8, while the message must show it in Windows-1252, where the two
  // special characters become the single bytes E8 and 80.
  const fs::path file = cartella / u8"partita \u00E8 \u20AC.lmp";
  ScriviBytes(file, Bytes(10, 0));
  Sceglie(file);

  comandi->Apri1Click();

  ASSERT_EQ(dialoghi.messaggi.size(), 1u);
  EXPECT_EQ(dialoghi.messaggi[0].testo,
            "Il file " + cartella.string() + static_cast<char>(fs::path::preferred_separator) + "partita \xE8 \x80.lmp \xE8 stato danneggiato");
}

TEST_F(ComandiFileTest, TheSameFileOpensTwiceAndF2WritesBackToIt) {
  const fs::path file = cartella / "due_volte.lmp";
  ScriviBytes(file, RecordCarlaDario());
  Sceglie(file);
  comandi->Apri1Click();
  // This move is neither captured nor saved, so opening the same file again must drop it and
  // restore the symbol as well.
  finestra.tabellone.scriviCella(7, 9, "O");
  gioco.segno = "O";
  Sceglie(file);
  comandi->Apri1Click();

  EXPECT_TRUE(dialoghi.messaggi.empty());
  EXPECT_EQ(finestra.tabellone.cella(7, 9), "");
  EXPECT_EQ(gioco.segno, "X");
  EXPECT_EQ(gioco.nome1, "Carla");

  // The open has made this file the current one, so the save needs no dialog to find it.
  finestra.tabellone.scriviCella(7, 9, "O");
  comandi->Salva1Click();
  const Bytes scritto = LeggiBytes(file);
  ASSERT_EQ(scritto.size(), kRecord);
  EXPECT_EQ(Int32A(scritto, OffsetCella(7, 9)), kCodiceO);
  EXPECT_EQ(Int32A(scritto, OffsetCella(3, 9)), kCodiceX);
}

TEST_F(ComandiFileTest, AfterOpeningOwnFileOMovesNextWhoeverMovedLast) {
  for (const char* ultimo : {"X", "O"}) {
    SCOPED_TRACE(ultimo);
    PartitaInCorso();
    // The save keeps this symbol in memory only. The file's symbol field stays empty, and the open
    // turns an empty field into "X" whichever value stood here.
    gioco.segno = ultimo;
    const fs::path file = cartella / (std::string("ultimo_") + ultimo + ".lmp");
    Sceglie(file);
    comandi->Salvaconnome1Click();
    ASSERT_EQ(LeggiBytes(file).size(), kRecord);

    Sceglie(file);
    comandi->Apri1Click();
    EXPECT_EQ(gioco.segno, "X");
    finestra.tabellone.impostaColonnaCorrente(5);
    grigliaClick(gioco, finestra, orologio);
    EXPECT_EQ(finestra.tabellone.cella(5, 9), "O");
  }
}

TEST_F(ComandiFileTest, FileOfTwoRecordsShowsTheSecond) {
  // Each record holds a piece where the other has none, so a mixture of the two, or the first one
  // left on the board, would be seen.
  const Bytes primo = RecordGrezzo().giocatore1("Primo").giocatore2("Uno").cella(0, 9, kCodiceX).bytes();
  const Bytes secondo =
      RecordGrezzo().giocatore1("Secondo").giocatore2("Due").cella(9, 9, kCodiceO).ultimoSegno("X").bytes();
  const fs::path file = cartella / "due.lmp";
  ScriviBytes(file, Concatena(primo, secondo));
  Sceglie(file);

  comandi->Apri1Click();

  EXPECT_TRUE(dialoghi.messaggi.empty());
  EXPECT_EQ(gioco.nome1, "Secondo");
  EXPECT_EQ(gioco.nome2, "Due");
  EXPECT_EQ(finestra.tabellone.cella(9, 9), "O");
  EXPECT_EQ(finestra.tabellone.cella(0, 9), "");
  // A stored "X" comes out one advance on: "O".
  EXPECT_EQ(gioco.segno, "O");
}

TEST_F(ComandiFileTest, EmptyFileShowsTheRecordInMemory) {
  PartitaInCorso();
  // The board moves on after the capture; the open restores the capture.
  finestra.tabellone.scriviCella(6, 9, "X");
  // Zero bytes are zero records, a valid multiple of 664, so the file is not damaged. Nothing
  // replaces the record in memory, and the open then shows that record.
  const TPartita partitaPrima = gioco.partita;
  const fs::path file = cartella / "vuoto.lmp";
  ScriviBytes(file, {});
  Sceglie(file);

  comandi->Apri1Click();

  EXPECT_TRUE(dialoghi.messaggi.empty());
  EXPECT_EQ(Immagine(gioco.partita), Immagine(partitaPrima));
  EXPECT_EQ(gioco.nomeFile, file);
  EXPECT_EQ(finestra.tabellone.cella(6, 9), "");
  EXPECT_EQ(finestra.tabellone.cella(0, 9), "O");
  EXPECT_EQ(gioco.nome1, "Anna");
  // Only a save-as fills the symbol in the record. It is still empty here, so the open shows "X"
  // although the game stood at "O".
  EXPECT_EQ(gioco.segno, "X");
}

TEST_F(ComandiFileTest, ReadOnlySavedGameOpens) {
  const fs::path file = cartella / "protetto.lmp";
  ScriviBytes(file, RecordCarlaDario());
  // Leaves read permission only, so an open that also asked for write access would be refused on a
  // file that can be read perfectly well.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  Sceglie(file);

  comandi->Apri1Click();

  EXPECT_TRUE(dialoghi.messaggi.empty());
  EXPECT_EQ(gioco.nome1, "Carla");
  EXPECT_EQ(finestra.tabellone.cella(3, 9), "X");
}

// ------------------------------------------------ open from outside the menu

// The same files opened twice from the same start: once chosen in the open
// dialog, once handed to ApriFile. Everything the two leave behind must agree.
struct AperturaDaFuori {
  const char* nome;
  const char* file;
  std::optional<Bytes> contenuto;  // absent: no file, or a folder
  bool cartella;                   // a folder of that name
  bool danneggiato;                // the damaged-file message
  bool mostrata;                   // the game shown
  // Empty for the rows where no game is shown, because each run starts from a new game without
  // names.
  const char* giocatore1;          // as shown afterwards
};

void PrintTo(const AperturaDaFuori& a, std::ostream* os) { *os << a.nome; }

class ApriFileComeDalDialogo : public ComandiFileTest, public ::testing::WithParamInterface<AperturaDaFuori> {};

TEST_P(ApriFileComeDalDialogo, LeavesWhatTheDialogChoiceLeaves) {
  const AperturaDaFuori& riga = GetParam();
  const fs::path file = cartella / riga.file;
  // The missing file is the case that takes neither branch, so nothing is created for it.
  if (riga.cartella) {
    fs::create_directory(file);
  } else if (riga.contenuto) {
    ScriviBytes(file, *riga.contenuto);
  }

  // One complete set of game, recorders and commands for each way of opening, so neither run can
  // see what the other left. The commands come last because they are built from the members above
  // them.
  struct BancoFile {
    Gioco gioco;
    FinestraRegistrata finestra;
    DialoghiScriptati dialoghi;
    OrologioFisso orologio;
    ComandiFile comandi{gioco, finestra, dialoghi, orologio};
  };
  BancoFile dalDialogo;
  BancoFile daFuori;
  dalDialogo.dialoghi.file.push_back(file);
  dalDialogo.comandi.Apri1Click();
  daFuori.comandi.ApriFile(file);

  // The scripted dialogs of this set have no answer queued, and ApriFile must not need one.
  EXPECT_TRUE(daFuori.dialoghi.dialoghiFile.empty());  // no dialog shown
  EXPECT_EQ(daFuori.finestra.chiamate, dalDialogo.finestra.chiamate);
  EXPECT_EQ(daFuori.finestra.visibili, dalDialogo.finestra.visibili);
  EXPECT_EQ(daFuori.finestra.voci, dalDialogo.finestra.voci);
  EXPECT_EQ(daFuori.finestra.grigliaAbilitata, dalDialogo.finestra.grigliaAbilitata);
  EXPECT_EQ(Fotografa(daFuori.gioco, daFuori.finestra.tabellone),
            Fotografa(dalDialogo.gioco, dalDialogo.finestra.tabellone));
  EXPECT_EQ(Immagine(daFuori.gioco.partita), Immagine(dalDialogo.gioco.partita));
  EXPECT_EQ(daFuori.gioco.nomeFile, dalDialogo.gioco.nomeFile);
  // Asserted, because the loop below uses one index for both lists.
  ASSERT_EQ(daFuori.dialoghi.messaggi.size(), dalDialogo.dialoghi.messaggi.size());
  for (std::size_t i = 0; i < daFuori.dialoghi.messaggi.size(); ++i) {
    EXPECT_EQ(daFuori.dialoghi.messaggi[i].testo, dalDialogo.dialoghi.messaggi[i].testo);
    EXPECT_EQ(daFuori.dialoghi.messaggi[i].tipo, dalDialogo.dialoghi.messaggi[i].tipo);
  }
  // ApriFile must leave the dialog as if the file had been chosen in it, so that a later open
  // proposes this file.
  const DialogoFile& a = daFuori.comandi.OpenDialog1();
  const DialogoFile& b = dalDialogo.comandi.OpenDialog1();
  EXPECT_EQ(a.fileName, b.fileName);
  EXPECT_EQ(a.filter, b.filter);
  EXPECT_EQ(a.title, b.title);

  // And what each case is, so that agreeing on nothing does not pass.
  EXPECT_EQ(daFuori.dialoghi.messaggi.size(), riga.danneggiato ? 1u : 0u);
  EXPECT_EQ(daFuori.gioco.nome1, riga.giocatore1);
  // The records shown in these cases have an empty symbol, which comes out as "X"; where nothing
  // is shown the new game keeps its empty symbol.
  EXPECT_EQ(daFuori.gioco.segno, riga.mostrata ? "X" : "");
  // A damaged file still becomes the current one, while a missing file or a folder leaves the
  // current name empty.
  EXPECT_EQ(daFuori.gioco.nomeFile, riga.mostrata || riga.danneggiato ? file : fs::path());
  EXPECT_EQ(a.fileName, file);
  EXPECT_EQ(a.filter, "Gioco lampo 5|*.lmp");

  // F2 aims at the same file from both roads.
  if (riga.mostrata || riga.danneggiato) {
    // Run only where a current file was set; in the other cases the save would just warn. Both the
    // 700-byte file and the empty one end up as one whole record.
    daFuori.comandi.Salva1Click();
    EXPECT_EQ(LeggiBytes(file).size(), kRecord);
    EXPECT_TRUE(daFuori.dialoghi.errori.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Righe, ApriFileComeDalDialogo,
    ::testing::Values(AperturaDaFuori{"Good", "buona.lmp", RecordCarlaDario(), false, false, true, "Carla"},
                      AperturaDaFuori{"Damaged", "rotta.lmp", Bytes(700, 0x41), false, true, false, ""},
                      AperturaDaFuori{"Empty", "vuota.lmp", Bytes(), false, false, true, ""},
                      AperturaDaFuori{"Missing", "mancante.lmp", std::nullopt, false, false, false, ""},
                      AperturaDaFuori{"Folder", "cartella.lmp", std::nullopt, true, false, false, ""}),
    [](const auto& r) { return std::string(r.param.nome); });

#if defined(__unix__) || defined(__APPLE__)
// A file that an ordinary user may not read: both roads give the damaged-file
// message and leave F2 aimed at it. Run in a child that drops to uid 65534,
// since root reads every file.
TEST_F(ComandiFileTest, UnreadableFileIsDamagedFromBothRoadsForAnOrdinaryUser) {
  const fs::path file = cartella / "chiusa.lmp";
  ScriviBytes(file, RecordCarlaDario());
  fs::permissions(file, fs::perms::none);
  // The child runs as another user and has to be able to enter the folder. Otherwise it would fail
  // on the path, and the test would no longer be about the unreadable file.
  fs::permissions(cartella, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);

  const pid_t figlio = ::fork();
  ASSERT_NE(figlio, -1);
  // The child leaves through _exit, which runs no destructors and no TearDown, so the temporary
  // folder stays in place for the parent.
  if (figlio == 0) {
    // The group is changed first, because after giving up root the process may no longer change
    // it. The exit status 250 lies outside the values 0 to 15 that the checks below can produce.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(250);
    int esito = 0;
    // Each way of opening has two bits of the exit status: the dialog uses 1 and 2, ApriFile uses
    // 4 and 8. If both checks fail for ApriFile alone, the status is 12.
    for (int strada = 0; strada < 2; ++strada) {
      Gioco g;
      FinestraRegistrata f;
      DialoghiScriptati d;
      OrologioFisso o;
      ComandiFile c(g, f, d, o);
      if (strada == 0) {
        d.file.push_back(file);
        c.Apri1Click();
      } else {
        c.ApriFile(file);
      }
      const bool danneggiato = d.messaggi.size() == 1 &&
                               d.messaggi[0].testo == "Il file " + Percorso1252(file) + " \xE8 stato danneggiato" &&
                               d.messaggi[0].tipo == TipoMessaggio::Errore;
      if (!danneggiato) esito |= 1 << (2 * strada);
      if (g.nomeFile != file || !g.nome1.empty()) esito |= 2 << (2 * strada);
    }
    ::_exit(esito);
  }
  int stato = 0;
  ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
  // The exit status has a meaning only if the child ended normally and was not killed by a signal.
  ASSERT_TRUE(WIFEXITED(stato));
  EXPECT_EQ(WEXITSTATUS(stato), 0) << "bits: 1 and 4 no damaged-file message (dialog, ApriFile), "
                                      "2 and 8 wrong current file or a game shown; 250 could not drop root";
}

#endif  // fork and setuid: POSIX only

// ---------------------------------------------------------------- save

struct NomeFileNonValido {
  const char* caso;
  enum { Vuoto, Mancante, Cartella } tipo;
};

void PrintTo(const NomeFileNonValido& n, std::ostream* os) { *os << n.caso; }

class SalvaSenzaFile : public ComandiFileTest, public ::testing::WithParamInterface<NomeFileNonValido> {};

TEST_P(SalvaSenzaFile, WarnsAndDoesNothingElse) {
  PartitaInCorso();
  switch (GetParam().tipo) {
    case NomeFileNonValido::Vuoto: gioco.nomeFile.clear(); break;
    case NomeFileNonValido::Mancante: gioco.nomeFile = cartella / "sparito.lmp"; break;
    case NomeFileNonValido::Cartella:
      gioco.nomeFile = cartella / "cartella.lmp";
      fs::create_directory(gioco.nomeFile);
      break;
  }
  const fs::path nomePrima = gioco.nomeFile;
  orologio.ora = 0.9;  // a capture would show this time
  // Changed after the capture, so a capture made by the save would show in the record as well as
  // in the time.
  finestra.tabellone.scriviCella(8, 9, "X");
  const TPartita partitaPrima = gioco.partita;

  comandi->Salva1Click();

  ASSERT_EQ(dialoghi.messaggi.size(), 1u);
  EXPECT_EQ(dialoghi.messaggi[0].testo, "Attenzione, errore nella scrittura del file");
  EXPECT_EQ(dialoghi.messaggi[0].tipo, TipoMessaggio::Avviso);
  EXPECT_EQ(dialoghi.messaggi[0].pulsanti, Pulsanti::Ok);
  EXPECT_EQ(Immagine(gioco.partita), Immagine(partitaPrima));
  EXPECT_EQ(gioco.nomeFile, nomePrima);
  EXPECT_TRUE(finestra.chiamate.empty());
  EXPECT_FALSE(fs::exists(cartella / "sparito.lmp"));
  std::vector<fs::path> voci;
  // Counting everything in the folder also catches a file created under some other name, which a
  // check for the expected path would miss.
  for (const auto& v : fs::directory_iterator(cartella)) voci.push_back(v.path().filename());
  EXPECT_EQ(voci.size(), GetParam().tipo == NomeFileNonValido::Cartella ? 2u : 1u);  // casa (+ folder)
}

INSTANTIATE_TEST_SUITE_P(NomiFile, SalvaSenzaFile,
                         ::testing::Values(NomeFileNonValido{"Empty", NomeFileNonValido::Vuoto},
                                           NomeFileNonValido{"Missing", NomeFileNonValido::Mancante},
                                           NomeFileNonValido{"Folder", NomeFileNonValido::Cartella}),
                         [](const auto& riga) { return std::string(riga.param.caso); });

TEST_F(ComandiFileTest, SaveCapturesTheBoardAndWritesOneRecord) {
  PartitaInCorso();
  const fs::path file = cartella / "salva.lmp";
  // Starts with two records, 1328 bytes, so the test fails if the save appends or leaves the old
  // tail in place.
  ScriviBytes(file, Concatena(RecordCarlaDario(), RecordCarlaDario()));
  gioco.nomeFile = file;
  // Placed after the capture; finding it in the file proves that the save reads the board itself
  // and does not write the older record.
  finestra.tabellone.scriviCella(2, 9, "O");
  orologio.giorno = 36527;
  orologio.ora = 0.125;

  comandi->Salva1Click();

  const Bytes b = LeggiBytes(file);
  ASSERT_EQ(b.size(), kRecord);
  EXPECT_EQ(DoubleA(b, 0), 0.125);
  EXPECT_EQ(DoubleA(b, 8), 36527);
  EXPECT_EQ(TestoA(b, 16), "Anna");
  EXPECT_EQ(TestoA(b, 37), "Bruno");
  EXPECT_EQ(Int32A(b, OffsetCella(0, 9)), kCodiceO);
  EXPECT_EQ(Int32A(b, OffsetCella(1, 9)), kCodiceX);
  EXPECT_EQ(Int32A(b, OffsetCella(0, 8)), kCodiceO);
  EXPECT_EQ(Int32A(b, OffsetCella(2, 9)), kCodiceO);
  EXPECT_EQ(Int32A(b, OffsetCella(14, 9)), kCodiceX);
  EXPECT_EQ(Int32A(b, OffsetCella(3, 9)), kVuoto);
  // The length byte and both characters of the symbol are zero, although the game's current symbol
  // is "O".
  EXPECT_EQ(b[660], 0);
  EXPECT_EQ(b[661], 0);
  EXPECT_EQ(b[662], 0);
  EXPECT_TRUE(dialoghi.messaggi.empty());
  EXPECT_TRUE(finestra.chiamate.empty());
  EXPECT_EQ(gioco.nomeFile, file);
  // Only a save-as sets this flag; a plain save leaves it alone.
  EXPECT_FALSE(gioco.salvato);
}

TEST_F(ComandiFileTest, SaveOverReadOnlyFileRaisesAccessDeniedAndKeepsIt) {
  PartitaInCorso();
  const fs::path file = cartella / "protetto.lmp";
  const Bytes vecchio = RecordCarlaDario();
  ScriviBytes(file, vecchio);
  fs::permissions(file, fs::perms::owner_read);
  gioco.nomeFile = file;

  // A try block instead of EXPECT_THROW, since both the code and the text of the exception are
  // checked.
  try {
    comandi->Salva1Click();
    FAIL() << "no error raised";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.codice(), 5);
    EXPECT_STREQ(e.what(), "File access denied");
  }
  // The old content must survive byte for byte, so the file may not be emptied before the write is
  // known to be possible.
  EXPECT_EQ(LeggiBytes(file), vecchio);
  // The failure travels as an exception and not as a message box, so whoever calls the command has
  // to handle it.
  EXPECT_TRUE(dialoghi.messaggi.empty());
}

// ---------------------------------------------------------------- save as

TEST_F(ComandiFileTest, SaveAsWritesTheGameAndEnablesSave) {
  PartitaInCorso();
  gioco.segno = "O";
  // The board and the clock move on after the last capture; the save-as
  // captures them anew.
  finestra.tabellone.scriviCella(6, 9, "O");
  gioco.nome2 = "Beppe";
  orologio.ora = 0.625;
  orologio.giorno = 36600;
  const fs::path file = cartella / "nuovo.lmp";
  Sceglie(file);

  comandi->Salvaconnome1Click();

  const Bytes b = LeggiBytes(file);
  ASSERT_EQ(b.size(), kRecord);
  EXPECT_EQ(TestoA(b, 16), "Anna");
  EXPECT_EQ(TestoA(b, 37), "Beppe");
  EXPECT_EQ(DoubleA(b, 0), 0.625);
  EXPECT_EQ(DoubleA(b, 8), 36600);
  EXPECT_EQ(Int32A(b, OffsetCella(14, 9)), kCodiceX);
  EXPECT_EQ(Int32A(b, OffsetCella(6, 9)), kCodiceO);
  EXPECT_EQ(b[660], 0);  // the file never carries the last symbol
  EXPECT_EQ(b[661], 0);
  EXPECT_EQ(b[662], 0);
  EXPECT_EQ(gioco.nomeFile, file);
  EXPECT_TRUE(gioco.salvato);
  // Enabling the save entry is the only thing the command does to the window.
  EXPECT_EQ(finestra.chiamate, std::vector<std::string>{"voce Salva1 on"});
  EXPECT_EQ(gioco.partita.ultimoSegno.testo(), "O");  // in memory only
  EXPECT_TRUE(dialoghi.messaggi.empty());
  EXPECT_EQ(comandi->SaveDialog1().fileName, file);
}

TEST_F(ComandiFileTest, SaveAsKeepsTwoCharactersOfTheSymbolInMemory) {
  PartitaInCorso();
  gioco.segno = "XYZ";  // never happens in play; the field holds two
  Sceglie(cartella / "lungo.lmp");
  comandi->Salvaconnome1Click();
  EXPECT_EQ(gioco.partita.ultimoSegno.testo(), "XY");
}

TEST_F(ComandiFileTest, CancelledSaveAsChangesNothing) {
  PartitaInCorso();
  orologio.ora = 0.9;
  finestra.tabellone.scriviCella(8, 9, "X");
  // Taken after the clock and the board have changed, but the record still holds the earlier
  // capture. A capture made before the dialog's answer would therefore differ from it.
  const TPartita partitaPrima = gioco.partita;
  Annulla();

  comandi->Salvaconnome1Click();

  EXPECT_EQ(Immagine(gioco.partita), Immagine(partitaPrima));
  EXPECT_EQ(gioco.nomeFile, fs::path());
  EXPECT_FALSE(gioco.salvato);
  EXPECT_TRUE(finestra.chiamate.empty());
  EXPECT_TRUE(dialoghi.messaggi.empty());
  EXPECT_EQ(comandi->SaveDialog1().fileName, fs::path("lampo5"));
}

TEST_F(ComandiFileTest, SaveAsThenSaveWritesTheSameFileTwice) {
  PartitaInCorso();
  const fs::path file = cartella / "due_volte.lmp";
  Sceglie(file);
  comandi->Salvaconnome1Click();
  const Bytes primo = LeggiBytes(file);
  ASSERT_EQ(primo.size(), kRecord);
  EXPECT_EQ(DoubleA(primo, 0), 0.5);

  // Times are fractions of a day, so 1.0 / 86400 is one second and 0.5 is noon.
  orologio.ora = 0.5 + 1.0 / 86400;  // one second later
  finestra.tabellone.scriviCella(5, 9, "O");
  comandi->Salva1Click();

  const Bytes secondo = LeggiBytes(file);
  ASSERT_EQ(secondo.size(), kRecord);
  // Exact equality holds because the same expression is computed on both sides and the file keeps
  // all the bits of the double.
  EXPECT_EQ(DoubleA(secondo, 0), 0.5 + 1.0 / 86400);
  EXPECT_GT(DoubleA(secondo, 0), DoubleA(primo, 0));
  EXPECT_EQ(Int32A(secondo, OffsetCella(5, 9)), kCodiceO);
  EXPECT_EQ(secondo[660], 0);
  EXPECT_TRUE(dialoghi.messaggi.empty());
}

struct SalvataggioFallito {
  const char* caso;
  bool cartellaMancante;  // otherwise over a read-only file
  // The number and the text the exception must carry: 3 for a folder that does not exist, 5 for a
  // file that may not be written.
  int codice;
  const char* testo;
};

void PrintTo(const SalvataggioFallito& f, std::ostream* os) { *os << f.caso; }

class SalvaConNomeFallito : public ComandiFileTest, public ::testing::WithParamInterface<SalvataggioFallito> {};

TEST_P(SalvaConNomeFallito, RaisesAndLeavesSaveDisabled) {
  PartitaInCorso();
  gioco.segno = "O";
  const fs::path vecchioFile = cartella / "vecchio.lmp";
  ScriviBytes(vecchioFile, RecordCarlaDario());
  // The game already has a valid current file, so the test can see that the failed save-as
  // replaces the name and yet leaves that file's content untouched.
  gioco.nomeFile = vecchioFile;
  fs::path scelto;
  Bytes prima;
  if (GetParam().cartellaMancante) {
    scelto = cartella / "non_esiste" / "partita.lmp";
  } else {
    scelto = cartella / "protetto.lmp";
    prima = RecordGrezzo().giocatore1("Vecchia").bytes();
    ScriviBytes(scelto, prima);
    fs::permissions(scelto, fs::perms::owner_read);
  }
  Sceglie(scelto);

  try {
    comandi->Salvaconnome1Click();
    FAIL() << "no error raised";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.codice(), GetParam().codice);
    EXPECT_STREQ(e.what(), GetParam().testo);
  }

  // The new name stays after the failure, so a later plain save aims at this path and not at the
  // old file.
  EXPECT_EQ(gioco.nomeFile, scelto);  // set before the write
  EXPECT_FALSE(gioco.salvato);
  EXPECT_TRUE(finestra.chiamate.empty());
  // The symbol goes into the record only once the write has succeeded, unlike the names, board and
  // time, which are captured before it.
  EXPECT_EQ(gioco.partita.ultimoSegno.testo(), "");
  EXPECT_EQ(gioco.partita.giocatore1.testo(), "Anna");  // the capture stays done
  EXPECT_EQ(LeggiBytes(vecchioFile), RecordCarlaDario());
  if (GetParam().cartellaMancante) {
    // The save must not create the missing folder on the way.
    EXPECT_FALSE(fs::exists(scelto.parent_path()));
  } else {
    EXPECT_EQ(LeggiBytes(scelto), prima);
  }
  EXPECT_TRUE(dialoghi.messaggi.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Fallimenti, SalvaConNomeFallito,
    ::testing::Values(SalvataggioFallito{"MissingFolder", true, 3, "Invalid filename"},
                      SalvataggioFallito{"ReadOnlyFile", false, 5, "File access denied"}),
    [](const auto& riga) { return std::string(riga.param.caso); });

// ---------------------------------------------------------------- delete

TEST_F(ComandiFileTest, DeleteAsksAndDeletesOnYes) {
  const fs::path file = cartella / "via.lmp";
  ScriviBytes(file, RecordCarlaDario());
  Sceglie(file);
  // Queues the answer to the question that the command asks after the file dialog.
  dialoghi.risposte.push_back(Risposta::Si);

  comandi->Cancellafile1Click();

  ASSERT_EQ(dialoghi.messaggi.size(), 1u);
  EXPECT_EQ(dialoghi.messaggi[0].testo, "Cancellare " + Percorso1252(file) + "?");
  EXPECT_EQ(dialoghi.messaggi[0].tipo, TipoMessaggio::Conferma);
  EXPECT_EQ(dialoghi.messaggi[0].pulsanti, Pulsanti::SiNo);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(finestra.chiamate.empty());
  EXPECT_EQ(comandi->OpenDialog1().title, "Delete File");
}

struct CancellazioneRifiutata {
  const char* caso;
  Risposta risposta;
  bool solaLettura;
};

void PrintTo(const CancellazioneRifiutata& c, std::ostream* os) { *os << c.caso; }

class CancellazioneSenzaEffetto : public ComandiFileTest,
                                  public ::testing::WithParamInterface<CancellazioneRifiutata> {};

TEST_P(CancellazioneSenzaEffetto, KeepsTheFileAndSaysNothingMore) {
  const fs::path file = cartella / "resta.lmp";
  ScriviBytes(file, RecordCarlaDario());
  // On POSIX systems deleting a file depends on the permissions of its folder and not on its own.
  // The command therefore has to hold back by itself for a read-only file, and it does so without
  // a message even after a yes.
  if (GetParam().solaLettura) fs::permissions(file, fs::perms::owner_read);
  Sceglie(file);
  dialoghi.risposte.push_back(GetParam().risposta);

  comandi->Cancellafile1Click();

  EXPECT_EQ(dialoghi.messaggi.size(), 1u);  // the question only
  EXPECT_EQ(LeggiBytes(file), RecordCarlaDario());
}

INSTANTIATE_TEST_SUITE_P(
    Casi, CancellazioneSenzaEffetto,
    ::testing::Values(CancellazioneRifiutata{"AnsweredNo", Risposta::No, false},
                      CancellazioneRifiutata{"Escaped", Risposta::Annulla, false},
                      CancellazioneRifiutata{"ReadOnlyAnsweredYes", Risposta::Si, true}),
    [](const auto& riga) { return std::string(riga.param.caso); });

TEST_F(ComandiFileTest, DeleteOfAFolderOrAMissingFileIsSilent) {
  const fs::path sottocartella = cartella / "cartella.lmp";
  fs::create_directory(sottocartella);
  Sceglie(sottocartella);
  // The question comes even for a folder or a missing name, so each of the two rounds needs its
  // own answer.
  dialoghi.risposte.push_back(Risposta::Si);
  comandi->Cancellafile1Click();
  EXPECT_TRUE(fs::is_directory(sottocartella));

  Sceglie(cartella / "mai_esistito.lmp");
  dialoghi.risposte.push_back(Risposta::Si);
  comandi->Cancellafile1Click();

  EXPECT_EQ(dialoghi.messaggi.size(), 2u);  // the two questions, nothing after
}

TEST_F(ComandiFileTest, CancelledDeleteAsksNothing) {
  const fs::path file = cartella / "resta.lmp";
  ScriviBytes(file, RecordCarlaDario());
  Annulla();
  comandi->Cancellafile1Click();
  EXPECT_TRUE(dialoghi.messaggi.empty());
  EXPECT_TRUE(fs::exists(file));
}

TEST_F(ComandiFileTest, DeletingTheCurrentFileMakesF2Warn) {
  PartitaInCorso();
  const fs::path file = cartella / "corrente.lmp";
  Sceglie(file);
  comandi->Salvaconnome1Click();
  ASSERT_TRUE(fs::exists(file));

  Sceglie(file);
  dialoghi.risposte.push_back(Risposta::Si);
  comandi->Cancellafile1Click();
  EXPECT_FALSE(fs::exists(file));
  // Deleting does not clear the current name, so the game now points at a file that is gone.
  EXPECT_EQ(gioco.nomeFile, file);

  // A plain save writes only over an existing file: it warns and does not create the file again.
  // The first of the two messages is the question of the delete.
  comandi->Salva1Click();
  ASSERT_EQ(dialoghi.messaggi.size(), 2u);
  EXPECT_EQ(dialoghi.messaggi[1].testo, "Attenzione, errore nella scrittura del file");
  EXPECT_EQ(dialoghi.messaggi[1].tipo, TipoMessaggio::Avviso);
  EXPECT_FALSE(fs::exists(file));
}

// ---------------------------------------------------------------- folder

TEST_F(ComandiFileTest, FolderCommandTellsOnlyWhenItCreated) {
  if (partiteDiPrima) GTEST_SKIP() << partite.string() << " holds a player's games";
  comandi->Creacartellaperlepartite1Click();
  EXPECT_TRUE(fs::is_directory(partite));
  ASSERT_EQ(dialoghi.messaggi.size(), 1u);
  EXPECT_EQ(dialoghi.messaggi[0].testo, "Directory creata");
  EXPECT_EQ(dialoghi.messaggi[0].tipo, TipoMessaggio::Informazione);
  EXPECT_EQ(dialoghi.messaggi[0].pulsanti, Pulsanti::Ok);

  // With the folder already there the command stays silent, so the count remains at the one
  // message of the first call.
  comandi->Creacartellaperlepartite1Click();
  EXPECT_EQ(dialoghi.messaggi.size(), 1u);
  EXPECT_TRUE(finestra.chiamate.empty());
}

TEST_F(ComandiFileTest, FolderCommandCreatesOneLevelOnly) {
#ifdef _WIN32
  GTEST_SKIP() << "on Windows the folder's parent is the root of drive c:, which is always there";
#else
  // HOME changes here after the commands were built, and the command still follows it, so the
  // folder is worked out at the click. Both missing levels, manca and casa, would have to be
  // created first, and the command does not do that.
  const fs::path senzaCasa = cartella / "manca" / "casa";
  ::setenv("HOME", senzaCasa.c_str(), 1);
  comandi->Creacartellaperlepartite1Click();
  EXPECT_TRUE(dialoghi.messaggi.empty());
  EXPECT_FALSE(fs::exists(cartella / "manca"));
#endif
}

TEST_F(ComandiFileTest, FolderCommandIsSilentWhenAFileHasTheName) {
  if (partiteDiPrima) GTEST_SKIP() << partite.string() << " holds a player's games";
  // A regular file takes the name of the folder; the command must neither replace it nor claim to
  // have created anything.
  ScriviBytes(partite, {1, 2, 3});
  comandi->Creacartellaperlepartite1Click();
  EXPECT_TRUE(dialoghi.messaggi.empty());
  EXPECT_TRUE(fs::is_regular_file(partite));
}

// ---------------------------------------------------------------- bad files

Bytes Casuali(std::size_t n, unsigned seme) {
  std::mt19937 gen(seme);
  std::uniform_int_distribution<int> d(0, 255);
  Bytes b(n);
  for (auto& x : b) x = static_cast<std::uint8_t>(d(gen));
  return b;
}

struct FileStrano {
  const char* caso;
  Bytes bytes;
};

void PrintTo(const FileStrano& f, std::ostream* os) { *os << f.caso << ", " << f.bytes.size() << " bytes"; }

class FileStrani : public ComandiFileTest, public ::testing::WithParamInterface<FileStrano> {};

// Whatever the bytes, the open either shows a game or reports the damaged
// file; then the game can be played a move and saved again.
TEST_P(FileStrani, OpenShowsAGameOrReportsDamage) {
  PartitaInCorso();
  const Istantanea prima = Fotografa(gioco, finestra.tabellone);
  const TPartita partitaPrima = gioco.partita;
  const Bytes& contenuto = GetParam().bytes;
  const fs::path file = cartella / "strano.lmp";
  ScriviBytes(file, contenuto);
  Sceglie(file);

  comandi->Apri1Click();

  EXPECT_EQ(gioco.nomeFile, file);
  // The size alone decides: a multiple of 664, zero included, is opened whatever the bytes are,
  // and every other size is reported as damaged.
  if (contenuto.size() % kRecord != 0) {
    ASSERT_EQ(dialoghi.messaggi.size(), 1u);
    EXPECT_EQ(dialoghi.messaggi[0].tipo, TipoMessaggio::Errore);
    EXPECT_EQ(Fotografa(gioco, finestra.tabellone), prima);
    EXPECT_EQ(Immagine(gioco.partita), Immagine(partitaPrima));
  } else {
    EXPECT_TRUE(dialoghi.messaggi.empty());
    // A length byte may say up to 255, but a name never grows past the 20 characters of its field.
    EXPECT_LE(gioco.nome1.size(), 20u);
    EXPECT_LE(gioco.nome2.size(), 20u);
    EXPECT_TRUE(gioco.segno == "X" || gioco.segno == "O");
    for (int r = 0; r < kRighe; ++r) {
      for (int c = 0; c < kColonne; ++c) {
        // Unknown codes leave a cell as it was, and the board held only these texts before, so
        // nothing else may appear.
        const std::string t = finestra.tabellone.cella(c, r);
        EXPECT_TRUE(t.empty() || t == "X" || t == "O") << c << "," << r;
      }
    }
  }

  finestra.tabellone.impostaColonnaCorrente(7);
  grigliaClick(gioco, finestra, orologio);
  // Also run after a damaged file: that is the current file as well, and the save turns it into
  // one valid record.
  comandi->Salva1Click();
  EXPECT_EQ(LeggiBytes(file).size(), kRecord);
}

std::vector<FileStrano> CasiStrani() {
  std::vector<FileStrano> v;
  v.push_back({"Empty", {}});
  // The sizes 10, 663, 1329 and 1000 used in this list all leave a remainder when divided by 664,
  // so these cases end in the damaged-file message.
  v.push_back({"Short", Bytes(10, 7)});
  v.push_back({"OneByteShort", Bytes(kRecord - 1, 0)});
  v.push_back({"TwoRecordsAndAByte", Bytes(2 * kRecord + 1, 0)});
  v.push_back({"TwoRecords", Concatena(RecordCarlaDario(), RecordGrezzo().giocatore1("Z").bytes())});
  // In one record this gives length bytes of 255, cell codes of -1 and times that are not numbers.
  v.push_back({"AllFF", Bytes(kRecord, 0xFF)});
  v.push_back({"Random", Casuali(kRecord, 1)});
  v.push_back({"RandomTwoRecords", Casuali(2 * kRecord, 2)});
  v.push_back({"RandomOdd", Casuali(1000, 3)});
  // The length bytes claim 255 characters while the fields behind them hold only zeros.
  v.push_back({"LengthBytes255", RecordGrezzo().byte(16, 255).byte(37, 255).byte(660, 255).bytes()});
  v.push_back({"NaNDates", RecordGrezzo()
                               .ora(std::numeric_limits<double>::quiet_NaN())
                               .data(std::numeric_limits<double>::signaling_NaN())
                               .bytes()});
  v.push_back({"InfiniteDates", RecordGrezzo()
                                    .ora(std::numeric_limits<double>::infinity())
                                    .data(-std::numeric_limits<double>::infinity())
                                    .bytes()});
  v.push_back({"HugeDates", RecordGrezzo().ora(1e300).data(-1e308).bytes()});
  v.push_back({"Codes7AndMinus1", RecordGrezzo().cella(0, 9, 7).cella(1, 9, -1).cella(7, 9, 7).bytes()});
  return v;
}

INSTANTIATE_TEST_SUITE_P(Contenuti, FileStrani, ::testing::ValuesIn(CasiStrani()),
                         [](const auto& riga) { return std::string(riga.param.caso); });

TEST_F(ComandiFileTest, UnknownCodesKeepWhatTheCellShowed) {
  PartitaInCorso();  // O at (0,9), X at (1,9)
  const fs::path file = cartella / "codici.lmp";
  // The codes 7 and -1 stand for no symbol, so those cells keep the "O" and the "X" from the game
  // in progress. A zero is a known code and blanks the cell, which is why the "X" at (14, 9)
  // disappears.
  ScriviBytes(file, RecordGrezzo().cella(0, 9, 7).cella(1, 9, -1).cella(2, 9, kCodiceX).bytes());
  Sceglie(file);

  comandi->Apri1Click();

  EXPECT_EQ(finestra.tabellone.cella(0, 9), "O");
  EXPECT_EQ(finestra.tabellone.cella(1, 9), "X");
  EXPECT_EQ(finestra.tabellone.cella(2, 9), "X");
  EXPECT_EQ(finestra.tabellone.cella(14, 9), "");
}

TEST_F(ComandiFileTest, OversizedLengthBytesAreCutToTheField) {
  RecordGrezzo r;
  // The setter writes a length of 20 and byte() then raises it to 255; without the cut the name
  // would run on through the second name into the board.
  r.giocatore1("ABCDEFGHIJKLMNOPQRST").byte(16, 255);
  // Only one more than the field holds, which catches a limit that is off by one.
  r.giocatore2("abcdefghijklmnopqrst").byte(37, 21);
  const fs::path file = cartella / "lunghezze.lmp";
  ScriviBytes(file, r.bytes());
  Sceglie(file);

  comandi->Apri1Click();

  EXPECT_EQ(gioco.nome1, "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(gioco.nome2, "abcdefghijklmnopqrst");
}

#if defined(__linux__)
// The chosen file is swapped for a pipe and back without pause while the
// open command runs again and again, so the swap falls between the
// command's check and the reader's open: the command never hangs, and a
// pipe met by the reader ends it as one met by the check does, in silence
// and with nomeFile untouched.
TEST_F(ComandiFileTest, OpenOfAFileSwappedForAPipeNeverHangs) {
  const fs::path file = cartella / "scambiata.lmp";
  const fs::path fifo = cartella / "fifo";
  ScriviBytes(file, RecordCarlaDario());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  // A first swap finds out whether the file system supports the exchange. After it the chosen name
  // leads to the pipe, and the thread below goes on swapping from there.
  if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, fifo.c_str(), RENAME_EXCHANGE) != 0) {
    GTEST_SKIP() << "this file system cannot swap two names";
  }
  const pid_t figlio = ::fork();
  ASSERT_GE(figlio, 0);
  // The work is done in a child so that a hang cannot block the whole test run: after 30 seconds
  // the alarm kills the child, and the parent sees that it did not exit normally.
  if (figlio == 0) {
    ::alarm(30);
    std::atomic<bool> fine{false};
    // Started after the fork, because only the thread that calls fork goes on in the child.
    std::thread scambio([&] {
      while (!fine) ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, fifo.c_str(), RENAME_EXCHANGE);
    });
    // Counts the rounds that showed the game, those that ended in silence, and those that left any
    // other state. The last must stay at zero, while each of the first two must occur at least
    // once, or the swapping was never really met.
    int giochi = 0, silenzi = 0, fuoriPosto = 0;
    for (int i = 0; i < 20000; ++i) {
      // Both names are cleared in each round, so that a game shown in an earlier round cannot be
      // taken for the result of this one.
      gioco.nomeFile.clear();
      gioco.nome1.clear();
      const std::size_t messaggi = dialoghi.messaggi.size();
      Sceglie(file);
      comandi->Apri1Click();
      if (dialoghi.messaggi.size() != messaggi) continue;  // swapped back at the very moment: damaged
      if (gioco.nome1 == "Carla" && gioco.nomeFile == file) ++giochi;
      else if (gioco.nome1.empty() && gioco.nomeFile.empty()) ++silenzi;
      else ++fuoriPosto;
    }
    // Stops the swapping and waits for the thread before the child reports its result.
    fine = true;
    scambio.join();
    ::_exit(fuoriPosto == 0 && giochi > 0 && silenzi > 0 ? 0 : 1);
  }
  int stato = 0;
  ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
  ASSERT_TRUE(WIFEXITED(stato)) << "the open command hung";
  EXPECT_EQ(WEXITSTATUS(stato), 0);
}
#endif

}  // namespace
}  // namespace lampo
