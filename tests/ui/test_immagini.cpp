// The program's own pictures and icons: their sizes, the colours that give
// each picture its character, and a PNG of each for a person to look at.
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QtTest>
#include <functional>

#include "ui/immagini.h"

using namespace lampo;

namespace {

using Disegno = std::function<QPixmap()>;
using Predicato = std::function<bool(QColor)>;

bool Scuro(QColor c) { return c.red() < 40 && c.green() < 40 && c.blue() < 40; }
bool Ciano(QColor c) { return c.red() < 40 && c.green() > 215 && c.blue() > 215; }
bool Verde(QColor c) { return c.green() > c.blue() + 60 && c.green() > c.red() + 60; }
bool Blu(QColor c) { return c.blue() > c.green() + 60 && c.blue() > c.red() + 60; }
bool Rosso(QColor c) { return c.red() > 180 && c.green() < 80 && c.blue() < 80; }
bool Giallo(QColor c) { return c.red() > 220 && c.green() > 200 && c.blue() < 100; }
bool TealChiaro(QColor c) { return c.red() < 80 && c.green() > 180 && c.blue() > 180; }
bool Teal(QColor c) { return c.red() < 40 && c.green() > 90 && c.blue() > 90 && qAbs(c.green() - c.blue()) < 20; }

struct Immagine {
  const char* nome;
  Disegno disegno;
};

const Immagine kImmagini[] = {
    {"Titolo", immagini::Titolo},     {"Sfondo", immagini::Sfondo},
    {"Vittoria", immagini::Vittoria}, {"Contatti", immagini::Contatti},
    {"Informazioni", immagini::Informazioni},
};

struct Icona {
  const char* nome;
  std::function<QIcon()> icona;
};

const Icona kIcone[] = {
    {"IconaPrincipale", immagini::IconaPrincipale}, {"IconaInformazioni", immagini::IconaInformazioni},
    {"IconaVittoria", immagini::IconaVittoria},     {"IconaGuida", immagini::IconaGuida},
    {"IconaContatti", immagini::IconaContatti},     {"IconaProgramma", immagini::IconaProgramma},
};

}  // namespace

Q_DECLARE_METATYPE(Disegno)
Q_DECLARE_METATYPE(Predicato)

class TestImmagini : public QObject {
  Q_OBJECT

 private slots:
  void misura_data() {
    QTest::addColumn<Disegno>("disegno");
    QTest::addColumn<QSize>("attesa");
    QTest::newRow("Titolo") << Disegno(immagini::Titolo) << QSize(450, 400);
    QTest::newRow("Sfondo") << Disegno(immagini::Sfondo) << QSize(526, 481);
    QTest::newRow("Vittoria") << Disegno(immagini::Vittoria) << QSize(412, 302);
    QTest::newRow("Contatti") << Disegno(immagini::Contatti) << QSize(275, 214);
    QTest::newRow("Informazioni") << Disegno(immagini::Informazioni) << QSize(441, 273);
  }
  void misura() {
    QFETCH(Disegno, disegno);
    QFETCH(QSize, attesa);
    const QPixmap prima = disegno();
    QCOMPARE(prima.size(), attesa);
    QCOMPARE(prima.devicePixelRatio(), 1.0);
    QVERIFY(!prima.hasAlphaChannel());
    // Asked again, the same picture.
    QCOMPARE(disegno().toImage(), prima.toImage());
  }

  // Points away from any lettering or figure, where only the background
  // shows.
  void colori_data() {
    QTest::addColumn<Disegno>("disegno");
    QTest::addColumn<QPoint>("punto");
    QTest::addColumn<Predicato>("atteso");
    QTest::newRow("Titolo, corner black") << Disegno(immagini::Titolo) << QPoint(1, 1) << Predicato(Scuro);
    QTest::newRow("Titolo, bottom corner black") << Disegno(immagini::Titolo) << QPoint(448, 398) << Predicato(Scuro);
    QTest::newRow("Titolo, teal between the lines") << Disegno(immagini::Titolo) << QPoint(225, 170) << Predicato(Teal);
    QTest::newRow("Sfondo, cyan at the left") << Disegno(immagini::Sfondo) << QPoint(1, 240) << Predicato(Ciano);
    QTest::newRow("Sfondo, black at the right") << Disegno(immagini::Sfondo) << QPoint(524, 240) << Predicato(Scuro);
    QTest::newRow("Vittoria, green in the middle") << Disegno(immagini::Vittoria) << QPoint(206, 110) << Predicato(Verde);
    QTest::newRow("Vittoria, blue at the edge") << Disegno(immagini::Vittoria) << QPoint(1, 300) << Predicato(Blu);
    QTest::newRow("Contatti, red at the left") << Disegno(immagini::Contatti) << QPoint(1, 100) << Predicato(Rosso);
    QTest::newRow("Contatti, yellow at the right") << Disegno(immagini::Contatti) << QPoint(273, 100) << Predicato(Giallo);
    QTest::newRow("Informazioni, bright cyan in the middle") << Disegno(immagini::Informazioni) << QPoint(220, 150) << Predicato(TealChiaro);
    QTest::newRow("Informazioni, dark at the corner") << Disegno(immagini::Informazioni) << QPoint(1, 271)
                                                      << Predicato([](QColor c) { return c.green() < 80 && c.blue() < 80; });
  }
  void colori() {
    QFETCH(Disegno, disegno);
    QFETCH(QPoint, punto);
    QFETCH(Predicato, atteso);
    const QColor colore = disegno().toImage().pixelColor(punto);
    QVERIFY2(atteso(colore), qPrintable(colore.name()));
  }

  // The dark title sits at the top of the background, centred.
  // The title shown at start-up is the one drawn when the program was built:
  // it must be the same picture the drawing code makes now.
  void titolo_incorporato_uguale_al_disegno() {
    const QImage incorporato = immagini::Titolo().toImage().convertToFormat(QImage::Format_RGB888);
    const QImage disegnato = immagini::DisegnaTitolo().convertToFormat(QImage::Format_RGB888);
    QCOMPARE(incorporato.size(), QSize(450, 400));
    QCOMPARE(incorporato, disegnato);
  }

  // The main window's icon at start is the one drawn when the program was
  // built, at 32 pixels and at 64 (a density of 2): the same as the drawing
  // code makes now, and the same as any size the engine draws itself.
  void icona_incorporata_uguale_al_disegno_data() {
    QTest::addColumn<int>("lato");
    QTest::newRow("32 px") << 32;
    QTest::newRow("64 px") << 64;
  }
  void icona_incorporata_uguale_al_disegno() {
    QFETCH(int, lato);
    const QImage disegnata = immagini::DisegnaIconaCinque(lato);
    for (const QIcon& icona : {immagini::IconaPrincipale(), immagini::IconaProgramma()}) {
      const QImage incorporata = icona.pixmap(QSize(lato, lato), 1.0).toImage();
      QCOMPARE(incorporata.size(), QSize(lato, lato));
      QCOMPARE(incorporata.convertToFormat(QImage::Format_ARGB32), disegnata.convertToFormat(QImage::Format_ARGB32));
    }
    // A size not built in is drawn by the same code.
    QCOMPARE(immagini::IconaProgramma().pixmap(QSize(48, 48), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
             immagini::DisegnaIconaCinque(48).convertToFormat(QImage::Format_ARGB32));
  }

  void sfondo_titolo_in_alto_al_centro() {
    const QImage sfondo = immagini::Sfondo().toImage();
    int minX = sfondo.width(), maxX = -1, maxY = -1;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < sfondo.width(); ++x) {
        const QColor c = sfondo.pixelColor(x, y);
        const QColor riga = sfondo.pixelColor(x, 79);  // the plain gradient
        if (qAbs(c.green() - riga.green()) > 60 && c.green() < riga.green()) {
          minX = qMin(minX, x);
          maxX = qMax(maxX, x);
          maxY = qMax(maxY, y);
        }
      }
    QVERIFY(maxX > minX);
    QVERIFY(maxY < 60);
    QVERIFY(qAbs((minX + maxX) / 2 - sfondo.width() / 2) < 8);
  }

  void icone_data() {
    QTest::addColumn<int>("indice");
    for (int i = 0; i < static_cast<int>(std::size(kIcone)); ++i) QTest::newRow(kIcone[i].nome) << i;
  }
  void icone() {
    QFETCH(int, indice);
    const QIcon icona = kIcone[indice].icona();
    QVERIFY(!icona.isNull());
    QVERIFY(icona.availableSizes().contains(QSize(32, 32)));
    const QImage immagine = icona.pixmap(32, 32).toImage();
    QCOMPARE(immagine.size(), QSize(32, 32));
    // Something opaque in the middle, and not one flat colour.
    QCOMPARE(immagine.pixelColor(16, 16).alpha(), 255);
    QSet<QRgb> colori;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) colori.insert(immagine.pixel(x, y));
    QVERIFY(colori.size() > 8);
  }

  void ogni_finestra_ha_la_sua_icona() {
    const int n = static_cast<int>(std::size(kIcone)) - 1;  // the program's may match the main window's
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j)
        QVERIFY2(kIcone[i].icona().pixmap(32).toImage() != kIcone[j].icona().pixmap(32).toImage(),
                 qPrintable(QStringLiteral("%1 = %2").arg(kIcone[i].nome, kIcone[j].nome)));
  }

  void icona_programma_a_piu_misure_data() {
    QTest::addColumn<int>("lato");
    for (int lato : {16, 24, 32, 48, 64, 128, 256}) QTest::addRow("%d", lato) << lato;
  }
  void icona_programma_a_piu_misure() {
    QFETCH(int, lato);
    const QIcon icona = immagini::IconaProgramma();
    QVERIFY(icona.availableSizes().contains(QSize(lato, lato)));
    const QImage immagine = icona.pixmap(lato, lato).toImage();
    QCOMPARE(immagine.size(), QSize(lato, lato));
    QCOMPARE(immagine.pixelColor(lato / 2, lato / 2).alpha(), 255);
    // Drawn at this size, not blown up from a small one: a large icon has
    // smooth edges, so many more distinct colours than a 32-pixel one.
    if (lato >= 128) {
      QSet<QRgb> colori;
      for (int y = 0; y < lato; ++y)
        for (int x = 0; x < lato; ++x) colori.insert(immagine.pixel(x, y));
      QVERIFY(colori.size() > 200);
    }
  }

  void salva_png() {
    const QString cartella = qEnvironmentVariable("LAMPO_SCREENSHOTS");
    if (cartella.isEmpty()) QSKIP("LAMPO_SCREENSHOTS is not set");
    QVERIFY(QDir().mkpath(cartella));
    const QDir dir(cartella);
    for (const Immagine& i : kImmagini)
      QVERIFY(i.disegno().save(dir.filePath(QStringLiteral("immagine_%1.png").arg(i.nome))));
    for (const Icona& i : kIcone)
      QVERIFY(i.icona().pixmap(32).save(dir.filePath(QStringLiteral("icona_%1.png").arg(i.nome))));
    QVERIFY(immagini::IconaProgramma().pixmap(256).save(dir.filePath(QStringLiteral("icona_IconaProgramma_256.png"))));
  }
};

QTEST_MAIN(TestImmagini)
#include "test_immagini.moc"
