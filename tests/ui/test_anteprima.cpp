// The thumbnailer, run as a file manager runs it: a saved game and a size in,
// a PNG of the board out, or no PNG and a failing exit, quickly, for anything
// that is no game.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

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
  int codice = -1;
  bool finito = false;
  qint64 millisecondi = 0;
  QByteArray errori;
};

// Run as an ordinary user, `programma` must be a copy that user may reach:
// the build folder may sit in root's own 0700 home.
Esito Anteprima(const QStringList& argomenti, bool comeUtenteComune = false,
                const QString& programma = QStringLiteral(LAMPO_ANTEPRIMA)) {
  QProcess processo;
  processo.setProgram(programma);
  processo.setArguments(argomenti);
  // As a file manager starts it: whatever display the session has is not needed.
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.remove(QStringLiteral("QT_QPA_PLATFORM"));
  ambiente.insert(QStringLiteral("DISPLAY"), QStringLiteral(":99999"));
  ambiente.remove(QStringLiteral("WAYLAND_DISPLAY"));
  processo.setProcessEnvironment(ambiente);
  if (comeUtenteComune) {
    processo.setChildProcessModifier([] {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
    });
  }
  QElapsedTimer orologio;
  orologio.start();
  processo.start();
  Esito esito;
  esito.finito = processo.waitForFinished(20000) && processo.exitStatus() == QProcess::NormalExit;
  esito.millisecondi = orologio.elapsed();
  if (!esito.finito) processo.kill(), processo.waitForFinished();
  esito.codice = processo.exitCode();
  esito.errori = processo.readAllStandardError();
  return esito;
}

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
  QVERIFY2(esito.finito && esito.codice == 0, esito.errori.constData());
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
  QVERIFY2(esito.finito && esito.codice == 0, esito.errori.constData());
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
  QVERIFY2(esito.finito && esito.codice == 0, esito.errori.constData());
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
  QVERIFY2(esito.finito, "the thumbnailer crashed or hung");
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
  const Esito esito = Anteprima({QStringLiteral("-s"), QStringLiteral("128"), lmp, png}, true, programma);
  QVERIFY(esito.finito);
  QCOMPARE(esito.codice, 1);
  QVERIFY(!QFile::exists(png));
  // The same file, readable, gives its picture to the same user.
  QVERIFY(::chmod(lmp.toLocal8Bit().constData(), 0644) == 0);
  const Esito letto = Anteprima({QStringLiteral("-s"), QStringLiteral("128"), lmp, png}, true, programma);
  QVERIFY2(letto.finito && letto.codice == 0, letto.errori.constData());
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

QTEST_MAIN(TestAnteprima)
#include "test_anteprima.moc"
