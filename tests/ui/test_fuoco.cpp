// The keyboard focus shows on every background: the symbol check boxes' ring
// around their text, and the board's current cell while the board has it.
#include <QCheckBox>
#include <QLineEdit>
#include <QPalette>
#include <QtTest>
#include <memory>

#include "ui/fuoco.h"
#include "ui/griglia_widget.h"
#include "ui/stile.h"

using lampo::GrigliaWidget;

namespace {

int Luminosita(QRgb c) { return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000; }

// The pixels of `con` that differ from `senza` in r, whether pure black or
// white is among them, and how far the one farthest from `fondo` in
// brightness stands from it.
struct Differenza {
  int pixel = 0;
  int contrasto = 0;
  bool nero = false;
  bool bianco = false;
};
Differenza Confronta(const QImage& con, const QImage& senza, const QRect& r, QRgb fondo) {
  Differenza d;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb c = con.pixel(x, y);
      if (c == senza.pixel(x, y)) continue;
      ++d.pixel;
      d.contrasto = std::max(d.contrasto, std::abs(Luminosita(c) - Luminosita(fondo)));
      d.nero = d.nero || (c & 0xffffff) == 0;
      d.bianco = d.bianco || (c & 0xffffff) == 0xffffff;
    }
  }
  return d;
}

}  // namespace

class TestFuoco : public QObject {
  Q_OBJECT

 private slots:
  void casella_data() {
    QTest::addColumn<QColor>("fondo");
    QTest::newRow("the main window's teal") << lampo::kClTeal;
    QTest::newRow("black") << QColor(Qt::black);
    QTest::newRow("white") << QColor(Qt::white);
    QTest::newRow("the selection's own colour") << QPalette().color(QPalette::Highlight);
  }
  // With the focus a ring around the text, far from the background in
  // brightness whatever the background; the underlined text stays as it was.
  void casella() {
    QFETCH(QColor, fondo);
    QWidget finestra;
    finestra.resize(200, 60);
    finestra.setAutoFillBackground(true);
    QPalette tavolozza = finestra.palette();
    tavolozza.setColor(QPalette::Window, fondo);
    finestra.setPalette(tavolozza);
    auto* altro = new QLineEdit(&finestra);
    altro->setGeometry(0, 40, 100, 20);
    auto* casella = new QCheckBox(QStringLiteral("Cerchio"), &finestra);
    casella->setGeometry(20, 10, 73, 17);
    casella->setFont(lampo::FontComic(13, true, true));
    lampo::MostraFuoco(*casella);
    finestra.show();
    finestra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&finestra));

    altro->setFocus();
    QTRY_VERIFY(altro->hasFocus());
    const QImage senza = casella->grab().toImage();
    casella->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(casella->hasFocus());
    const QImage con = casella->grab().toImage();

    const Differenza d = Confronta(con, senza, casella->rect(), fondo.rgb());
    // On black or white, half the dots are the background's own colour.
    QVERIFY2(d.pixel >= 50, qPrintable(QString::number(d.pixel)));
    QVERIFY(d.nero || d.bianco);
    QVERIFY2(d.contrasto >= 120, qPrintable(QString::number(d.contrasto)));
    // The text and its underline are left alone: the ring runs clear of them.
    QRect testo;
    for (int y = 0; y < senza.height(); ++y)
      for (int x = 20; x < senza.width(); ++x)
        if (Luminosita(senza.pixel(x, y)) < 60 && Luminosita(fondo.rgb()) >= 60) testo |= QRect(x, y, 1, 1);
    if (testo.isValid()) {
      for (int y = testo.top(); y <= testo.bottom(); ++y)
        for (int x = testo.left(); x <= testo.right(); ++x)
          QCOMPARE(con.pixel(x, y), senza.pixel(x, y));
    }

    altro->setFocus();
    QTRY_VERIFY(!casella->hasFocus());
    QCOMPARE(casella->grab().toImage(), senza);
  }

  void cellaCorrente_data() {
    QTest::addColumn<QColor>("evidenza");
    QTest::newRow("the platform's selection") << QPalette().color(QPalette::Highlight);
    QTest::newRow("black") << QColor(Qt::black);
    QTest::newRow("white") << QColor(Qt::white);
    QTest::newRow("teal") << lampo::kClTeal;
  }
  // While the board has the focus its current cell carries rings that stand
  // out from the selection colour, whatever that is; without it, none.
  void cellaCorrente() {
    QFETCH(QColor, evidenza);
    QWidget finestra;
    finestra.resize(520, 420);
    auto* altro = new QLineEdit(&finestra);
    altro->setGeometry(39, 10, 200, 24);
    auto* griglia = new GrigliaWidget(&finestra);
    griglia->setGeometry(39, 68, 441, 297);
    QPalette tavolozza = griglia->palette();
    tavolozza.setColor(QPalette::Highlight, evidenza);
    griglia->setPalette(tavolozza);
    finestra.show();
    finestra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&finestra));

    altro->setFocus();
    QTRY_VERIFY(altro->hasFocus());
    const QImage senza = griglia->grab().toImage();
    griglia->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(griglia->hasFocus());
    const QImage con = griglia->grab().toImage();

    const QRect cella = GrigliaWidget::rettangoloCella(griglia->colonnaCorrente(), griglia->rigaCorrente());
    QCOMPARE(senza.pixelColor(cella.adjusted(1, 1, 0, 0).topLeft()), evidenza);
    const Differenza d = Confronta(con, senza, cella, evidenza.rgb());
    QVERIFY2(d.pixel >= 60, qPrintable(QString::number(d.pixel)));
    QVERIFY(d.nero || d.bianco);
    QVERIFY2(d.contrasto >= 120, qPrintable(QString::number(d.contrasto)));
    // The middle of the cell keeps the selection colour, and nothing else on the board changes.
    QCOMPARE(con.pixelColor(cella.center()), evidenza);
    QCOMPARE(Confronta(con, senza, griglia->rect(), evidenza.rgb()).pixel, d.pixel);
  }
};

QTEST_MAIN(TestFuoco)
#include "test_fuoco.moc"
