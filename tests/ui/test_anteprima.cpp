// The thumbnailer, run as a file manager runs it: a saved game and a size in,
// a PNG of the board out, or no PNG and a failing exit, quickly, for anything
// that is no game.
#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <linux/fuse.h>
#include <sys/mount.h>
#include <sys/sysmacros.h>

#include <csignal>
#include <map>
#include <string>
#include <vector>

#include "storage/file_partita.h"
#include "ui/disegno_griglia.h"
#include "ui/griglia_widget.h"

namespace {

namespace dg = lampo::disegno_griglia;

struct Simbolo {
  int colonna;
  int riga;
  const char* testo;
};

// A game in progress, with a symbol in each corner so that no edge of the board is left out.
const Simbolo kSimboli[] = {{0, 9, "X"}, {1, 9, "O"}, {0, 8, "X"}, {1, 8, "O"}, {7, 9, "X"},
                            {7, 8, "O"}, {14, 9, "X"}, {14, 0, "O"}, {0, 0, "X"}};

lampo::TPartita Partita() {
  lampo::TPartita partita;
  partita.giocatore1.assegna("Anna");
  partita.giocatore2.assegna("Bruno");
  partita.ultimoSegno.assegna("X");
  for (const Simbolo& s : kSimboli) {
    partita.tabellone[s.riga][s.colonna] = s.testo[0] == 'X' ? lampo::kCodiceX : lampo::kCodiceO;
  }
  return partita;
}

struct Esito {
  bool finito = false;  // within the time allowed, by exit or by signal
  int codice = -1;      // the exit status, -1 if a signal ended it
  int segnale = 0;      // the signal that ended it
  qint64 millisecondi = 0;
  QByteArray errori;
};

struct Avvio {
  // Run as an ordinary user, `programma` must be a copy that user may reach:
  // the build folder may sit in root's own 0700 home.
  bool comeUtenteComune = false;
  QString programma = QStringLiteral(LAMPO_ANTEPRIMA);
  QString cartellaDiLavoro;
  // What the caller leaves to the child: an ignored or a blocked signal, say.
  void (*nelFiglio)() = nullptr;
  QProcessEnvironment variabili;  // added to the child's environment
};

Esito Anteprima(const QStringList& argomenti, const Avvio& avvio = {}) {
  QProcess processo;
  processo.setProgram(avvio.programma);
  processo.setArguments(argomenti);
  if (!avvio.cartellaDiLavoro.isEmpty()) processo.setWorkingDirectory(avvio.cartellaDiLavoro);
  // As a file manager starts it: whatever display the session has is not needed.
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.remove(QStringLiteral("QT_QPA_PLATFORM"));
  ambiente.insert(QStringLiteral("DISPLAY"), QStringLiteral(":99999"));
  ambiente.remove(QStringLiteral("WAYLAND_DISPLAY"));
  ambiente.insert(avvio.variabili);
  processo.setProcessEnvironment(ambiente);
  const bool comune = avvio.comeUtenteComune;
  void (*nelFiglio)() = avvio.nelFiglio;
  processo.setChildProcessModifier([comune, nelFiglio] {
    if (nelFiglio) nelFiglio();
    if (comune && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
  });
  QElapsedTimer orologio;
  orologio.start();
  processo.start();
  Esito esito;
  esito.finito = processo.waitForFinished(20000);
  esito.millisecondi = orologio.elapsed();
  if (!esito.finito) {
    processo.kill();
    processo.waitForFinished();
  } else if (processo.exitStatus() == QProcess::NormalExit) {
    esito.codice = processo.exitCode();
  } else {
    esito.segnale = processo.exitCode();  // QProcess's exit code of a crash is the signal's number
  }
  esito.errori = processo.readAllStandardError();
  return esito;
}

bool Riuscito(const Esito& esito) { return esito.finito && esito.codice == 0; }

int PixelScuri(const QImage& immagine, const QRect& area) {
  int scuri = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (qGray(immagine.pixel(x, y)) < 200) ++scuri;  // clearly darker than the cell and its lines
    }
  }
  return scuri;
}

// The part of a thumbnail lato wide that shows the inside of a cell, off its edges.
QRect CellaInScala(int colonna, int riga, const QSize& misura) {
  const QRect cella = dg::RettangoloCella(colonna, riga).adjusted(1, 1, 0, 0);
  const qreal sx = static_cast<qreal>(misura.width()) / dg::kLarghezza;
  const qreal sy = static_cast<qreal>(misura.height()) / dg::kAltezza;
  return QRect(QPoint(qCeil(cella.left() * sx), qCeil(cella.top() * sy)),
               QPoint(qFloor((cella.right() + 1) * sx) - 1, qFloor((cella.bottom() + 1) * sy) - 1));
}

// The share of the area's pixels that are ink, darker than mid grey.
double Inchiostro(const QImage& immagine, const QRect& area) {
  int scuri = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (qGray(immagine.pixel(x, y)) < 128) ++scuri;
    }
  }
  return static_cast<double>(scuri) / (area.width() * area.height());
}

// The mean grey of the pixels nearest a point of the area, given as fractions of its sides.
double Grigio(const QImage& immagine, const QRect& area, qreal fx, qreal fy) {
  const QPointF punto(area.left() + fx * area.width(), area.top() + fy * area.height());
  const QRect intorno(qFloor(punto.x() - 0.5), qFloor(punto.y() - 0.5), 2, 2);
  double somma = 0;
  for (int y = intorno.top(); y <= intorno.bottom(); ++y) {
    for (int x = intorno.left(); x <= intorno.right(); ++x) somma += qGray(immagine.pixel(x, y));
  }
  return somma / 4;
}

// What stands at a path, not followed: its kind, its inode, its bytes or the link's target.
struct Voce {
  bool esiste = false;
  mode_t tipo = 0;
  ino_t inode = 0;
  dev_t dispositivo = 0;
  QByteArray contenuto;

  bool operator==(const Voce&) const = default;
};

Voce Guarda(const QString& percorso) {
  Voce voce;
  struct stat st {};
  const QByteArray nome = QFile::encodeName(percorso);
  if (::lstat(nome.constData(), &st) != 0) return voce;
  voce.esiste = true;
  voce.tipo = st.st_mode & S_IFMT;
  voce.inode = st.st_ino;
  voce.dispositivo = st.st_rdev;
  if (S_ISLNK(st.st_mode)) {
    voce.contenuto = QFile::encodeName(QFile::symLinkTarget(percorso));
  } else if (S_ISREG(st.st_mode)) {
    QFile file(percorso);
    if (file.open(QIODevice::ReadOnly)) voce.contenuto = file.readAll();
  }
  return voce;
}

// Every entry of a folder, by name.
std::map<QString, Voce> Elenco(const QString& cartella) {
  std::map<QString, Voce> elenco;
  for (const QString& nome : QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                      QDir::NoDotAndDotDot)) {
    elenco[nome] = Guarda(QDir(cartella).filePath(nome));
  }
  return elenco;
}

QByteArray Nomi(const std::map<QString, Voce>& elenco) {
  QByteArray nomi;
  for (const auto& [nome, voce] : elenco) nomi += QFile::encodeName(nome) + ' ';
  return nomi;
}

// A FUSE file system whose server answers the kernel's greeting and then
// nothing more, as one that has stopped: whatever looks inside waits for good,
// in a wait that only a fatal signal ends. Needs root and /dev/fuse.
class MontaggioFermo {
 public:
  explicit MontaggioFermo(const QString& punto) : punto_(QFile::encodeName(punto)) {
    fd_ = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fd_ < 0) return;
    const std::string opzioni = "fd=" + std::to_string(fd_) + ",rootmode=40000,user_id=0,group_id=0";
    if (::mount("lampo5-fermo", punto_.constData(), "fuse", MS_NOSUID | MS_NODEV, opzioni.c_str()) != 0) return;
    montato_ = true;
    // The greeting is waiting already: the mount queued it.
    std::vector<char> richiesta(1 << 18);
    const ssize_t letti = ::read(fd_, richiesta.data(), richiesta.size());
    fuse_in_header testa{};
    if (letti < static_cast<ssize_t>(sizeof testa)) return;
    std::memcpy(&testa, richiesta.data(), sizeof testa);
    if (testa.opcode != FUSE_INIT) return;
    struct {
      fuse_out_header testa;
      fuse_init_out corpo;
    } risposta{};
    risposta.testa.len = sizeof risposta;
    risposta.testa.unique = testa.unique;
    risposta.corpo.major = FUSE_KERNEL_VERSION;
    risposta.corpo.minor = FUSE_KERNEL_MINOR_VERSION;
    risposta.corpo.max_write = 4096;
    pronto_ = ::write(fd_, &risposta, sizeof risposta) == static_cast<ssize_t>(sizeof risposta);
  }
  ~MontaggioFermo() {
    // Detached first, then the connection closed: every wait inside ends with an error.
    if (montato_) ::umount2(punto_.constData(), MNT_DETACH);
    if (fd_ >= 0) ::close(fd_);
  }
  bool pronto() const { return pronto_; }

 private:
  QByteArray punto_;
  int fd_ = -1;
  bool montato_ = false;
  bool pronto_ = false;
};

void IgnoraAllarme() { std::signal(SIGALRM, SIG_IGN); }

void BloccaAllarme() {
  sigset_t allarme;
  sigemptyset(&allarme);
  sigaddset(&allarme, SIGALRM);
  sigprocmask(SIG_BLOCK, &allarme, nullptr);
}

}  // namespace

class TestAnteprima : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();

  void partitaBuona_data();
  void partitaBuona();
  void comeLaGriglia();
  void codiciEstranei();
  void nessunaPartita_data();
  void nessunaPartita();
  void fileIllegibilePerLUtente();
  void rigaDiComandoSbagliata_data();
  void rigaDiComandoSbagliata();
  void simboliLeggibili_data();
  void simboliLeggibili();
  void formeSenzaFont_data();
  void formeSenzaFont();
  void argomentiNonPerQt_data();
  void argomentiNonPerQt();
  void uscitaRifiutata_data();
  void uscitaRifiutata();
  void uscitaAccettata_data();
  void uscitaAccettata();
  void uscitaDiUnAltroUtente();
  void montaggioFermo_data();
  void montaggioFermo();

 private:
  QString percorso(const char* nome) const { return cartella_.filePath(QString::fromLatin1(nome)); }

  QTemporaryDir cartella_;
  QString buona_;
};

void TestAnteprima::initTestCase() {
  QVERIFY(cartella_.isValid());
  buona_ = percorso("buona.lmp");
  QVERIFY(!lampo::ScriviPartita(buona_.toStdString(), Partita()).has_value());
}

void TestAnteprima::partitaBuona_data() {
  QTest::addColumn<int>("lato");
  QTest::addColumn<int>("altezza");
  // File managers ask for 128, 256, 512 and 1024; the board's own size is drawn 1:1.
  QTest::newRow("128") << 128 << 86;
  QTest::newRow("256") << 256 << 172;
  QTest::newRow("441, la misura della griglia") << 441 << 297;
  QTest::newRow("512") << 512 << 345;
  QTest::newRow("1024") << 1024 << 690;
}

void TestAnteprima::partitaBuona() {
  QFETCH(int, lato);
  QFETCH(int, altezza);
  const QString png = percorso("buona.png");
  QFile::remove(png);
  const Esito esito = Anteprima({QStringLiteral("-s"), QString::number(lato), buona_, png});
  QVERIFY2(Riuscito(esito), esito.errori.constData());
  QImage immagine(png, "PNG");
  QVERIFY(!immagine.isNull());
  QCOMPARE(immagine.size(), QSize(lato, altezza));

  bool piena[lampo::kRighe][lampo::kColonne] = {};
  for (const Simbolo& s : kSimboli) piena[s.riga][s.colonna] = true;
  for (int riga = 0; riga < lampo::kRighe; ++riga) {
    for (int colonna = 0; colonna < lampo::kColonne; ++colonna) {
      const int scuri = PixelScuri(immagine, CellaInScala(colonna, riga, immagine.size()));
      const QByteArray dove = QByteArray::number(colonna) + "," + QByteArray::number(riga);
      if (piena[riga][colonna]) {
        QVERIFY2(scuri > 0, dove.constData());
      } else {
        QVERIFY2(scuri == 0, dove.constData());
      }
    }
  }
}

// At the board's own size the thumbnail is the board widget's own painting, X for X
// and O for O: the same function draws both.
void TestAnteprima::comeLaGriglia() {
  const QString png = percorso("griglia.png");
  const Esito esito = Anteprima({QStringLiteral("-s"), QStringLiteral("441"), buona_, png});
  QVERIFY2(Riuscito(esito), esito.errori.constData());
  const QImage anteprima = QImage(png, "PNG").convertToFormat(QImage::Format_RGB32);

  lampo::GrigliaWidget griglia;
  griglia.resize(dg::kLarghezza, dg::kAltezza);
  griglia.setEnabled(false);  // no current cell
  for (const Simbolo& s : kSimboli) griglia.scriviCella(s.colonna, s.riga, s.testo);
  const QImage widget = griglia.grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Inside the sunken frame, whose shades are the style's own.
  const QRect dentro(dg::kBordo, dg::kBordo, dg::kLarghezza - 2 * dg::kBordo, dg::kAltezza - 2 * dg::kBordo);
  QCOMPARE(anteprima.copy(dentro), widget.copy(dentro));
}

// A whole record is a game, whatever its bytes say: codes other than X and O are empty cells.
void TestAnteprima::codiciEstranei() {
  lampo::TPartita partita = Partita();
  partita.tabellone[5][5] = 7;
  partita.tabellone[5][6] = -2147483647 - 1;
  partita.giocatore1.lunghezza = 255;
  partita.ultimoSegno.lunghezza = 255;
  const QString lmp = percorso("estranea.lmp");
  const QString png = percorso("estranea.png");
  QVERIFY(!lampo::ScriviPartita(lmp.toStdString(), partita).has_value());
  const Esito esito = Anteprima({QStringLiteral("-s"), QStringLiteral("441"), lmp, png});
  QVERIFY2(Riuscito(esito), esito.errori.constData());
  const QImage immagine(png, "PNG");
  QCOMPARE(PixelScuri(immagine, CellaInScala(5, 5, immagine.size())), 0);
  QCOMPARE(PixelScuri(immagine, CellaInScala(6, 5, immagine.size())), 0);
  QVERIFY(PixelScuri(immagine, CellaInScala(0, 9, immagine.size())) > 0);
}

void TestAnteprima::nessunaPartita_data() {
  QTest::addColumn<QString>("tipo");
  QTest::newRow("vuoto") << "vuoto";
  QTest::newRow("corto") << "corto";
  QTest::newRow("un record e un pezzo") << "pezzo";
  QTest::newRow("enorme e rado") << "rado";
  QTest::newRow("inesistente") << "inesistente";
  QTest::newRow("cartella") << "cartella";
  QTest::newRow("FIFO senza scrittore") << "fifo";
}

// Nothing that is not a whole game gives a thumbnail, and nothing keeps the
// thumbnailer long: a file manager runs it on whatever a folder holds.
void TestAnteprima::nessunaPartita() {
  QFETCH(QString, tipo);
  const QString lmp = percorso("brutta.lmp");
  const QString png = percorso("brutta.png");
  QFile::remove(png);
  std::error_code ignorato;
  std::filesystem::remove_all(lmp.toStdString(), ignorato);
  const std::string nome = lmp.toStdString();
  if (tipo == "vuoto") {
    std::ofstream(nome, std::ios::binary);
  } else if (tipo == "corto") {
    std::ofstream(nome, std::ios::binary) << std::string(100, 'x');
  } else if (tipo == "pezzo") {
    std::filesystem::copy_file(buona_.toStdString(), nome);
    std::ofstream(nome, std::ios::binary | std::ios::app) << std::string(10, 'x');
  } else if (tipo == "rado") {
    std::ofstream(nome, std::ios::binary);
    // 64 GiB and one byte, made in an instant and holding no data: no whole game at its end.
    std::filesystem::resize_file(nome, (std::uintmax_t{64} << 30) + 1);
  } else if (tipo == "cartella") {
    std::filesystem::create_directory(nome);
  } else if (tipo == "fifo") {
    QCOMPARE(::mkfifo(nome.c_str(), 0644), 0);
  }

  const Esito esito = Anteprima({QStringLiteral("-s"), QStringLiteral("256"), lmp, png});
  QVERIFY2(esito.finito && esito.segnale == 0, "the thumbnailer crashed or hung");
  QVERIFY(esito.codice != 0);
  QVERIFY(!QFile::exists(png));
  QVERIFY2(esito.millisecondi < 4000, QByteArray::number(esito.millisecondi).constData());
  std::filesystem::remove_all(nome, ignorato);
}

// Root reads anything; an ordinary user is refused a file it may not read.
void TestAnteprima::fileIllegibilePerLUtente() {
  if (::geteuid() != 0) QSKIP("needs root to become another user");
  QTemporaryDir aperta;
  QVERIFY(aperta.isValid());
  QVERIFY(::chmod(aperta.path().toLocal8Bit().constData(), 0777) == 0);
  const QString lmp = aperta.filePath(QStringLiteral("privata.lmp"));
  const QString png = aperta.filePath(QStringLiteral("privata.png"));
  QVERIFY(!lampo::ScriviPartita(lmp.toStdString(), Partita()).has_value());
  QVERIFY(::chmod(lmp.toLocal8Bit().constData(), 0600) == 0);
  const QString programma = aperta.filePath(QStringLiteral("lampo5-anteprima"));
  QVERIFY(QFile::copy(QStringLiteral(LAMPO_ANTEPRIMA), programma));
  QVERIFY(::chmod(programma.toLocal8Bit().constData(), 0755) == 0);
  Avvio comune;
  comune.comeUtenteComune = true;
  comune.programma = programma;
  const Esito esito = Anteprima({QStringLiteral("-s"), QStringLiteral("128"), lmp, png}, comune);
  QVERIFY(esito.finito);
  QCOMPARE(esito.codice, 1);
  QVERIFY(!QFile::exists(png));
  // The same file, readable, gives its picture to the same user.
  QVERIFY(::chmod(lmp.toLocal8Bit().constData(), 0644) == 0);
  const Esito letto = Anteprima({QStringLiteral("-s"), QStringLiteral("128"), lmp, png}, comune);
  QVERIFY2(Riuscito(letto), letto.errori.constData());
  QVERIFY(QFile::exists(png));
}

void TestAnteprima::rigaDiComandoSbagliata_data() {
  QTest::addColumn<QStringList>("argomenti");
  QTest::addColumn<int>("codice");
  const QString png = QStringLiteral("%PNG%");
  QTest::newRow("nulla") << QStringList{} << 2;
  QTest::newRow("senza misura") << QStringList{QStringLiteral("%LMP%"), png} << 2;
  QTest::newRow("misura zero") << QStringList{QStringLiteral("-s"), QStringLiteral("0"), QStringLiteral("%LMP%"), png} << 2;
  QTest::newRow("misura negativa") << QStringList{QStringLiteral("-s"), QStringLiteral("-5"), QStringLiteral("%LMP%"), png} << 2;
  QTest::newRow("misura enorme") << QStringList{QStringLiteral("-s"), QStringLiteral("100000"), QStringLiteral("%LMP%"), png} << 2;
  QTest::newRow("misura non un numero") << QStringList{QStringLiteral("-s"), QStringLiteral("12x"), QStringLiteral("%LMP%"), png} << 2;
  QTest::newRow("uscita in una cartella che non c'è")
      << QStringList{QStringLiteral("-s"), QStringLiteral("64"), QStringLiteral("%LMP%"), QStringLiteral("%NESSUNA%/a.png")} << 1;
}

void TestAnteprima::rigaDiComandoSbagliata() {
  QFETCH(QStringList, argomenti);
  QFETCH(int, codice);
  const QString png = percorso("riga.png");
  for (QString& a : argomenti) {
    a.replace(QStringLiteral("%LMP%"), buona_)
        .replace(QStringLiteral("%PNG%"), png)
        .replace(QStringLiteral("%NESSUNA%"), percorso("nessuna"));
  }
  const Esito esito = Anteprima(argomenti);
  QVERIFY(esito.finito);
  QCOMPARE(esito.codice, codice);
  QVERIFY(!QFile::exists(png));
}

void TestAnteprima::simboliLeggibili_data() {
  QTest::addColumn<int>("lato");
  // The normal and the large thumbnails of file managers.
  QTest::newRow("128") << 128;
  QTest::newRow("256") << 256;
  QTest::newRow("440, appena sotto la misura della griglia") << 440;
}

// Shrunk, each symbol still fills its cell with ink, and the two read apart:
// an X is dark where its strokes cross, in the middle, and (where cells are
// large enough to tell) light halfway along each side; an O the other way
// round, with its middle open.
void TestAnteprima::simboliLeggibili() {
  QFETCH(int, lato);
  const QString png = percorso("leggibile.png");
  const Esito esito = Anteprima({QStringLiteral("-s"), QString::number(lato), buona_, png});
  QVERIFY2(Riuscito(esito), esito.errori.constData());
  const QImage immagine(png, "PNG");
  QVERIFY(!immagine.isNull());
  for (const Simbolo& s : kSimboli) {
    const QRect cella = CellaInScala(s.colonna, s.riga, immagine.size());
    const QByteArray dove = QByteArray(s.testo) + " in " + QByteArray::number(s.colonna) + "," +
                            QByteArray::number(s.riga);
    const double inchiostro = Inchiostro(immagine, cella);
    const double centro = Grigio(immagine, cella, 0.5, 0.5);
    const double lati = (Grigio(immagine, cella, 0.15, 0.5) + Grigio(immagine, cella, 0.85, 0.5) +
                         Grigio(immagine, cella, 0.5, 0.15) + Grigio(immagine, cella, 0.5, 0.85)) / 4;
    QVERIFY2(inchiostro >= 0.3, dove.constData());
    if (s.testo[0] == 'X') {
      // At seven pixels a cell the arms come too near the sides' middles to leave them light.
      QVERIFY2(centro < 60 && (lato < 256 || lati > 170), dove.constData());
    } else {
      QVERIFY2(centro > 170 && lati < 100, dove.constData());
    }
  }
}

void TestAnteprima::formeSenzaFont_data() {
  QTest::addColumn<int>("lato");
  QTest::addColumn<bool>("font");
  QTest::newRow("128") << 128 << false;
  QTest::newRow("256") << 256 << false;
  QTest::newRow("441, con il font della griglia") << 441 << true;
}

// The shapes need no font, and setting fonts up is most of a small
// thumbnail's work: fontconfig, told to read a configuration that is not
// there, says so as soon as anything sets it up, Qt's teardown included.
void TestAnteprima::formeSenzaFont() {
  QFETCH(int, lato);
  QFETCH(bool, font);
  const QString png = percorso("senza-font.png");
  Avvio avvio;
  avvio.variabili.insert(QStringLiteral("FONTCONFIG_FILE"), percorso("nessuna/fonts.conf"));
  const Esito esito = Anteprima({QStringLiteral("-s"), QString::number(lato), buona_, png}, avvio);
  QVERIFY2(Riuscito(esito), esito.errori.constData());
  const bool avvisato = esito.errori.contains("Fontconfig");
  if (font && !avvisato) QSKIP("this fontconfig says nothing of a missing configuration");
  QVERIFY2(avvisato == font, esito.errori.constData());
}

void TestAnteprima::argomentiNonPerQt_data() {
  QTest::addColumn<QString>("partita");
  QTest::addColumn<QString>("uscita");
  // Qt would take the next argument for the platform to load, or a folder to load plugins from.
  QTest::newRow("una partita di nome -platform") << "-platform" << "x.png";
  QTest::newRow("una partita di nome -platformpluginpath") << "-platformpluginpath" << "x.png";
  QTest::newRow("un'uscita di nome -platform") << "partita.lmp" << "-platform";
}

// File managers name the files; none of their names is an option for Qt.
void TestAnteprima::argomentiNonPerQt() {
  QFETCH(QString, partita);
  QFETCH(QString, uscita);
  QTemporaryDir qui;
  QVERIFY(qui.isValid());
  QVERIFY(!lampo::ScriviPartita(QFile::encodeName(qui.filePath(partita)).toStdString(), Partita()).has_value());
  Avvio avvio;
  avvio.cartellaDiLavoro = qui.path();
  const Esito esito = Anteprima({QStringLiteral("-s"), QStringLiteral("128"), partita, uscita}, avvio);
  QVERIFY2(Riuscito(esito), esito.errori.constData());
  const QImage immagine(qui.filePath(uscita), "PNG");
  QCOMPARE(immagine.size(), QSize(128, 86));
}

void TestAnteprima::uscitaRifiutata_data() {
  QTest::addColumn<QString>("tipo");
  QTest::newRow("collegamento a un file") << "link";
  QTest::newRow("collegamento pendente") << "pendente";
  QTest::newRow("collegamento a una cartella") << "link-cartella";
  QTest::newRow("dispositivo") << "dispositivo";
  QTest::newRow("FIFO senza lettore") << "fifo";
  QTest::newRow("cartella") << "cartella";
  QTest::newRow("file di un altro utente") << "altrui";
}

// Whatever stands at OUTPUT that is not a regular file of the user's stays
// as it was, nothing is written anywhere else, and the refusal is quick.
void TestAnteprima::uscitaRifiutata() {
  QFETCH(QString, tipo);
  QTemporaryDir qui;
  QVERIFY(qui.isValid());
  const QString uscita = qui.filePath(QStringLiteral("uscita.png"));
  const QByteArray nome = QFile::encodeName(uscita);
  const QString altro = qui.filePath(QStringLiteral("altro.txt"));
  {
    QFile file(altro);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture\n");
  }
  QVERIFY(QDir(qui.path()).mkdir(QStringLiteral("dentro")));
  if (tipo == "link") {
    QVERIFY(QFile::link(altro, uscita));
  } else if (tipo == "pendente") {
    QVERIFY(QFile::link(qui.filePath(QStringLiteral("nuovo.png")), uscita));
  } else if (tipo == "link-cartella") {
    QVERIFY(QFile::link(qui.filePath(QStringLiteral("dentro")), uscita));
  } else if (tipo == "dispositivo") {
    // A node of the null device, as /dev/null is.
    if (::mknod(nome.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) QSKIP("no device nodes may be made here");
  } else if (tipo == "fifo") {
    QCOMPARE(::mkfifo(nome.constData(), 0666), 0);
  } else if (tipo == "cartella") {
    QVERIFY(QDir(qui.path()).mkdir(QStringLiteral("uscita.png")));
  } else if (tipo == "altrui") {
    if (::geteuid() != 0) QSKIP("needs root to give a file to another user");
    QVERIFY(QFile::copy(altro, uscita));
    QCOMPARE(::chown(nome.constData(), 65534, 65534), 0);
  }
  const std::map<QString, Voce> prima = Elenco(qui.path());
  const std::map<QString, Voce> primaDentro = Elenco(qui.filePath(QStringLiteral("dentro")));

  const Esito esito = Anteprima({QStringLiteral("-s"), QStringLiteral("128"), buona_, uscita});
  QVERIFY2(esito.finito && esito.segnale == 0, "the thumbnailer crashed or hung");
  QCOMPARE(esito.codice, 1);
  QVERIFY2(esito.millisecondi < 4000, QByteArray::number(esito.millisecondi).constData());
  const std::map<QString, Voce> dopo = Elenco(qui.path());
  QVERIFY2(dopo == prima, (Nomi(prima) + "/ " + Nomi(dopo)).constData());
  QVERIFY(Elenco(qui.filePath(QStringLiteral("dentro"))) == primaDentro);
}

void TestAnteprima::uscitaAccettata_data() {
  QTest::addColumn<bool>("esistente");
  QTest::addColumn<bool>("secondoNome");
  QTest::newRow("nuova") << false << false;
  QTest::newRow("file dell'utente") << true << false;
  // Replaced, not written over: the other name keeps the old bytes.
  QTest::newRow("file dell'utente con un secondo nome") << true << true;
}

// OUTPUT absent or the user's own regular file: the picture stands there,
// with the old file's permissions, and nothing else is left in the folder.
void TestAnteprima::uscitaAccettata() {
  QFETCH(bool, esistente);
  QFETCH(bool, secondoNome);
  QTemporaryDir qui;
  QVERIFY(qui.isValid());
  const QString uscita = qui.filePath(QStringLiteral("uscita.png"));
  const QString secondo = qui.filePath(QStringLiteral("secondo.png"));
  const QByteArray vecchio("an old thumbnail\n");
  if (esistente) {
    QFile file(uscita);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(vecchio);
    file.close();
    QCOMPARE(::chmod(QFile::encodeName(uscita).constData(), 0640), 0);
    if (secondoNome) QCOMPARE(::link(QFile::encodeName(uscita).constData(), QFile::encodeName(secondo).constData()), 0);
  }
  std::map<QString, Voce> prima = Elenco(qui.path());
  prima.erase(QStringLiteral("uscita.png"));

  const Esito esito = Anteprima({QStringLiteral("-s"), QStringLiteral("128"), buona_, uscita});
  QVERIFY2(Riuscito(esito), esito.errori.constData());
  QCOMPARE(QImage(uscita, "PNG").size(), QSize(128, 86));
  struct stat st {};
  QCOMPARE(::lstat(QFile::encodeName(uscita).constData(), &st), 0);
  QVERIFY(S_ISREG(st.st_mode));
  if (esistente) QCOMPARE(st.st_mode & 07777, mode_t{0640});
  std::map<QString, Voce> dopo = Elenco(qui.path());
  dopo.erase(QStringLiteral("uscita.png"));
  QVERIFY2(dopo == prima, (Nomi(prima) + "/ " + Nomi(dopo)).constData());
  if (secondoNome) QCOMPARE(Guarda(secondo).contenuto, vecchio);
}

// An ordinary user, in a folder open to all as /tmp is: another's file at
// OUTPUT is left alone, the user's own is replaced.
void TestAnteprima::uscitaDiUnAltroUtente() {
  if (::geteuid() != 0) QSKIP("needs root to become another user");
  QTemporaryDir aperta;
  QVERIFY(aperta.isValid());
  QCOMPARE(::chmod(QFile::encodeName(aperta.path()).constData(), 01777), 0);
  const QString programma = aperta.filePath(QStringLiteral("lampo5-anteprima"));
  QVERIFY(QFile::copy(QStringLiteral(LAMPO_ANTEPRIMA), programma));
  QCOMPARE(::chmod(QFile::encodeName(programma).constData(), 0755), 0);
  const QString lmp = aperta.filePath(QStringLiteral("partita.lmp"));
  QVERIFY(QFile::copy(buona_, lmp));
  QCOMPARE(::chmod(QFile::encodeName(lmp).constData(), 0644), 0);
  const QString diRoot = aperta.filePath(QStringLiteral("di-root.png"));
  const QString sua = aperta.filePath(QStringLiteral("sua.png"));
  for (const QString& nome : {diRoot, sua}) {
    QFile file(nome);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old\n");
    file.close();
    QCOMPARE(::chmod(QFile::encodeName(nome).constData(), 0666), 0);
  }
  QCOMPARE(::chown(QFile::encodeName(sua).constData(), 65534, 65534), 0);
  const Voce primaDiRoot = Guarda(diRoot);
  Avvio comune;
  comune.comeUtenteComune = true;
  comune.programma = programma;

  const Esito rifiutato = Anteprima({QStringLiteral("-s"), QStringLiteral("128"), lmp, diRoot}, comune);
  QVERIFY(rifiutato.finito);
  QCOMPARE(rifiutato.codice, 1);
  QVERIFY(Guarda(diRoot) == primaDiRoot);
  const Esito suo = Anteprima({QStringLiteral("-s"), QStringLiteral("128"), lmp, sua}, comune);
  QVERIFY2(Riuscito(suo), suo.errori.constData());
  QCOMPARE(QImage(sua, "PNG").size(), QSize(128, 86));
}

void TestAnteprima::montaggioFermo_data() {
  QTest::addColumn<QString>("allarme");
  QTest::newRow("come lo lascia il sistema") << "";
  // Both carry over into the new program from whoever starts it.
  QTest::newRow("ignorato da chi lo avvia") << "ignorato";
  QTest::newRow("bloccato da chi lo avvia") << "bloccato";
}

// A game on a mount whose server has stopped: the open waits where no
// handler can end it, and the guard ends the process all the same, within
// its two seconds.
void TestAnteprima::montaggioFermo() {
  QFETCH(QString, allarme);
  if (::geteuid() != 0) QSKIP("needs root to mount a file system");
  QTemporaryDir qui;
  QVERIFY(qui.isValid());
  const QString punto = qui.filePath(QStringLiteral("fermo"));
  QVERIFY(QDir(qui.path()).mkdir(QStringLiteral("fermo")));
  const QString png = qui.filePath(QStringLiteral("fermo.png"));
  Avvio avvio;
  if (allarme == "ignorato") avvio.nelFiglio = IgnoraAllarme;
  if (allarme == "bloccato") avvio.nelFiglio = BloccaAllarme;
  Esito esito;
  {
    MontaggioFermo montaggio(punto);
    if (!montaggio.pronto()) QSKIP("no FUSE mount may be made here");
    esito = Anteprima({QStringLiteral("-s"), QStringLiteral("128"), punto + QStringLiteral("/partita.lmp"), png},
                      avvio);
  }
  QVERIFY2(esito.finito, "the thumbnailer hung on the stalled mount");
  QCOMPARE(esito.segnale, SIGALRM);
  QVERIFY2(esito.millisecondi < 6000, QByteArray::number(esito.millisecondi).constData());
  QVERIFY(!QFile::exists(png));
}

QTEST_MAIN(TestAnteprima)
#include "test_anteprima.moc"
