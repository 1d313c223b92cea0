// A dense screen: the same windows, started once at a scale of 1 and once at
// a scale of 2, must have the same layout, twice the pixels at 2, and
// pictures drawn from twice the pixels rather than stretched.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstring>

#include "tests/ui/test_lampo_banco.h"
#include "ui/avvio_qt.h"
#include "ui/immagini.h"

namespace {

// The child: the program's start-up, then the main window at two phases
// and a victory window, each grabbed into the folder.
int Figlio(const char* cartella, int argc, char* argv[]) {
  lampo::PreparaScala();
  QApplication app(argc, argv);
  const QDir dir(QString::fromLocal8Bit(cartella));
  const auto salva = [&](QWidget* finestra, const char* nome) {
    if (!finestra->grab().save(dir.filePath(QString::fromLatin1(nome)))) std::exit(4);
  };
  banco::BancoFinestra b;
  if (!b.mostra()) return 3;
  salva(b.form1.get(), "nessuna_partita.png");
  b.nomi("Anna", "Bruno");
  b.form1->Iniziapartita1Click();
  b.clicCasella("CheckBox1");
  for (int colonna : {7, 7, 8, 6}) b.clicColonna(colonna);
  salva(b.form1.get(), "in_gioco.png");
  b.giocaFinoAllaVittoria(true);
  TForm3* vittoria = b.vittoria();
  if (vittoria == nullptr) return 3;
  salva(vittoria, "vittoria.png");
  // The title as the program shows it (a copy made at build time) and as drawn now.
  const qreal dpr = app.devicePixelRatio();
  if (!lampo::immagini::Titolo().toImage().save(dir.filePath(QStringLiteral("titolo_mostrato.png"))) ||
      !lampo::immagini::DisegnaTitolo(dpr).save(dir.filePath(QStringLiteral("titolo_disegnato.png")))) {
    return 4;
  }
  return 0;
}

int Grigio(const QImage& immagine, int x, int y) { return qGray(immagine.pixel(x, y)); }

// The picture at 2 brought back to 1 by averaging each 2 x 2 block.
QImage Dimezzata(const QImage& doppia) {
  QImage meta(doppia.size() / 2, QImage::Format_RGB32);
  for (int y = 0; y < meta.height(); ++y) {
    for (int x = 0; x < meta.width(); ++x) {
      int r = 0, g = 0, b = 0;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          const QRgb p = doppia.pixel(2 * x + dx, 2 * y + dy);
          r += qRed(p), g += qGreen(p), b += qBlue(p);
        }
      }
      meta.setPixel(x, y, qRgb(r / 4, g / 4, b / 4));
    }
  }
  return meta;
}

// Mean difference of grey, over an area in pixels of scale 1, between the picture at 1
// and the one at 2: averaged down (layout), or against each pixel of 1 doubled (sharpness).
double DifferenzaMedia(const QImage& uno, const QImage& due, const QRect& area, bool raddoppiando) {
  double somma = 0;
  int contati = 0;
  const QImage meta = raddoppiando ? QImage() : Dimezzata(due);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (raddoppiando) {
        for (int d = 0; d < 4; ++d) somma += std::abs(Grigio(uno, x, y) - Grigio(due, 2 * x + d % 2, 2 * y + d / 2));
        contati += 4;
      } else {
        somma += std::abs(Grigio(uno, x, y) - Grigio(meta, x, y));
        ++contati;
      }
    }
  }
  return somma / contati;
}

// The mean squared step between neighbouring pixels of an area (in pixels of
// the image): a sharp edge is one tall step, a blurred one several low ones.
double EnergiaDeiBordi(const QImage& immagine, const QRect& area) {
  double somma = 0;
  for (int y = area.top(); y < area.bottom(); ++y) {
    for (int x = area.left(); x < area.right(); ++x) {
      const int qui = Grigio(immagine, x, y);
      const int destra = Grigio(immagine, x + 1, y) - qui;
      const int sotto = Grigio(immagine, x, y + 1) - qui;
      somma += destra * destra + sotto * sotto;
    }
  }
  return somma / (static_cast<double>(area.width() - 1) * (area.height() - 1));
}

}  // namespace

class TestAltaDensita : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void stessaDisposizioneDoppiIPixel_data();
  void stessaDisposizioneDoppiIPixel();
  void immaginiDisegnateAlDoppio_data();
  void immaginiDisegnateAlDoppio();
  void lineaSottileNitida();
  void titoloIncorporatoAllaDensita_data();
  void titoloIncorporatoAllaDensita();

 private:
  QImage grab(int scala, const QString& nome) const {
    return QImage(QDir(scala == 1 ? uno_.path() : due_.path()).filePath(nome)).convertToFormat(QImage::Format_RGB32);
  }

  QTemporaryDir uno_;
  QTemporaryDir due_;
};

void TestAltaDensita::initTestCase() {
  for (const auto& [scala, cartella] : {std::pair{1, &uno_}, std::pair{2, &due_}}) {
    QVERIFY(cartella->isValid());
    QProcess figlio;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scala));
    figlio.setProcessEnvironment(ambiente);
    figlio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    figlio.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--figlio"), cartella->path()});
    QVERIFY(figlio.waitForFinished(60000));
    QCOMPARE(figlio.exitCode(), 0);
  }
}

void TestAltaDensita::stessaDisposizioneDoppiIPixel_data() {
  QTest::addColumn<QString>("nome");
  QTest::newRow("nessuna partita") << "nessuna_partita.png";
  QTest::newRow("in gioco") << "in_gioco.png";
  QTest::newRow("vittoria") << "vittoria.png";
}

void TestAltaDensita::stessaDisposizioneDoppiIPixel() {
  QFETCH(QString, nome);
  const QImage uno = grab(1, nome);
  const QImage due = grab(2, nome);
  QVERIFY(!uno.isNull() && !due.isNull());
  QCOMPARE(due.size(), uno.size() * 2);
  // Averaged back to scale 1, every control and picture is where it was: only the
  // edges of text and pictures, drawn finer, may differ a little.
  const double differenza = DifferenzaMedia(uno, due, uno.rect(), false);
  QVERIFY2(differenza < 2.0, QByteArray::number(differenza).constData());
}

void TestAltaDensita::immaginiDisegnateAlDoppio_data() {
  QTest::addColumn<QString>("nome");
  QTest::addColumn<QRect>("area");  // in pixels of scale 1, inside one picture of the window
  // The rainbow title, 31, 24 in the window, below the menu bar.
  const int menu = grab(1, QStringLiteral("nessuna_partita.png")).height() - 433;
  QTest::newRow("titolo") << "nessuna_partita.png" << QRect(31 + 60, 24 + menu + 60, 330, 280);
  // The small title at the top of the background picture.
  QTest::newRow("sfondo") << "in_gioco.png" << QRect(200, menu + 10, 120, 30);
  // The symbols on the board: a text drawn at the screen's pixels.
  QTest::newRow("griglia") << "in_gioco.png" << QRect(39 + 2 + 6 * 29, 68 + menu + 2 + 8 * 29, 3 * 29, 2 * 29);
  QTest::newRow("vittoria") << "vittoria.png" << QRect(20, 80, 380, 200);
}

// A picture stretched from scale 1 is either each of its pixels doubled, or
// smoothed: its edges climb in two half steps where scale 1 has one. Drawn at
// scale 2, it has detail of its own within each doubled pixel, and edges as
// steep as at 1: its mean squared step is about half that of 1 (a stretched
// one's a quarter, measured 0.16 to 0.24; drawn at 2, 0.51 to 0.59).
void TestAltaDensita::immaginiDisegnateAlDoppio() {
  QFETCH(QString, nome);
  QFETCH(QRect, area);
  const QImage uno = grab(1, nome);
  const QImage due = grab(2, nome);
  const double dettaglio = DifferenzaMedia(uno, due, area, true);
  QVERIFY2(dettaglio > 0.5, QByteArray::number(dettaglio).constData());
  const double nitidezza =
      EnergiaDeiBordi(due, QRect(area.topLeft() * 2, area.size() * 2)) / EnergiaDeiBordi(uno, area);
  QVERIFY2(nitidezza > 0.4, QByteArray::number(nitidezza).constData());
}

// The victory picture's thin white line across the top (one pixel wide, between two
// rows at scale 1) covers two whole rows at scale 2: as bright as a line can be, where
// a stretched one would be four rows at the half-brightness of scale 1.
void TestAltaDensita::lineaSottileNitida() {
  const QImage uno = grab(1, QStringLiteral("vittoria.png"));
  const QImage due = grab(2, QStringLiteral("vittoria.png"));
  // The line is at y 66 of the picture, which shows from 2 rows above its top; x 4 to 14
  // is clear of the band and its notes.
  const auto picco = [](const QImage& immagine, int scala) {
    double migliore = 0;
    for (int y = 60 * scala; y < 70 * scala; ++y) {
      double riga = 0, sopra = 0;
      for (int x = 4 * scala; x < 14 * scala; ++x) {
        riga += Grigio(immagine, x, y);
        sopra += Grigio(immagine, x, y - 3 * scala);
      }
      migliore = std::max(migliore, (riga - sopra) / (10 * scala));
    }
    return migliore;
  };
  const double piccoUno = picco(uno, 1);
  const double piccoDue = picco(due, 2);
  QVERIFY2(piccoUno > 10, QByteArray::number(piccoUno).constData());
  QVERIFY2(piccoDue > 1.6 * piccoUno,
           (QByteArray::number(piccoDue) + " against " + QByteArray::number(piccoUno)).constData());
}

void TestAltaDensita::titoloIncorporatoAllaDensita_data() {
  QTest::addColumn<int>("scala");
  QTest::newRow("1") << 1;
  QTest::newRow("2") << 2;
}

// Each copy built into the program is the picture the drawing code makes at its density.
void TestAltaDensita::titoloIncorporatoAllaDensita() {
  QFETCH(int, scala);
  const QImage mostrato = grab(scala, QStringLiteral("titolo_mostrato.png"));
  const QImage disegnato = grab(scala, QStringLiteral("titolo_disegnato.png"));
  QCOMPARE(mostrato.size(), lampo::immagini::kMisuraTitolo * scala);
  QCOMPARE(mostrato, disegnato);
}

int main(int argc, char* argv[]) {
  if (argc > 2 && std::strcmp(argv[1], "--figlio") == 0) return Figlio(argv[2], argc, argv);
  QApplication app(argc, argv);
  TestAltaDensita test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_alta_densita.moc"
