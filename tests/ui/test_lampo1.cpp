// The game information window: its layout, and what a mouse move over its
// picture shows and writes.
#include <QAccessible>
#include <QDate>
#include <QLabel>
#include <QTime>
#include <QWindow>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "game/gioco.h"
#include "ui/lampo1.h"
#include "ui/testo_qt.h"

using lampo::Gioco;
using lampo::TForm2;

namespace {

// Both constants are fed to the date and to the time fields; the tests compare the resulting text,
// so no NaN is ever compared with itself.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The title the window system is given, which is what the user reads.
QString TitoloMostrato(TForm2& f) {
  // Asking for winId() makes Qt create the native window. Without it a form that was never shown
  // has no windowHandle(), and the next line would go through a null pointer.
  f.winId();
  return f.windowHandle()->title();
}

// The order is the one on the form from top to bottom: first name, second name, date, time, last
// sign. The labels belong to the form, so the list must not be used after it is gone.
QList<QLabel*> Valori(const TForm2& f) { return {f.Label6, f.Label7, f.Label8, f.Label9, f.Label10}; }

}  // namespace

// The window tests follow one path: fill the Gioco, build a TForm2 on it, trigger a mouse move by
// call or by event, then read the title, the labels and the Gioco itself. The tests of the date
// and time texts call free functions and need no window. Slots ending in _data supply the rows for
// the slot of the same name.
class TestLampo1 : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before every test function and every data row, so names, signs and dates set
  // by one row never reach the next. The forms are locals of the tests and are gone before the
  // Gioco they refer to is replaced.
  void init() { gioco_ = std::make_unique<Gioco>(); }

  void finestraNuovaVuota() {
    TForm2 f(*gioco_);
    QVERIFY(f.windowTitle().isEmpty());
    for (QLabel* valore : Valori(f)) {
      QVERIFY2(valore->text().isEmpty(), qPrintable(valore->objectName()));
      // The starting size of an empty value label; it has to grow once a movement gives it text,
      // which caption() checks.
      QCOMPARE(valore->size(), QSize(7, 21));
    }
    QVERIFY(!f.isVisible());
  }

  // Qt's platforms show the program's name for a window whose title is
  // empty; the information window opens with a title bar that says nothing.
  void titoloVuotoSulloSchermo() {
    TForm2 f(*gioco_);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QVERIFY(f.windowTitle().isEmpty());
    // Read from the QWindow, not the widget: the widget's title is still empty here, while the
    // window system has been handed something else.
    const QString mostrato = f.windowHandle()->title();
    QVERIFY2(!mostrato.isEmpty(), "an empty title would read \"Lampo 5\"");
    // Together with the check before it this means white space and nothing more: a single space
    // passes, while an empty title or a visible word fails.
    QCOMPARE(mostrato.trimmed(), QString());
    // The first movement gives it its caption.
    gioco_->partita.giocatore1.assegna("Anna");
    gioco_->partita.giocatore2.assegna("Bruno");
    f.Image1MouseMove();
    QCOMPARE(f.windowHandle()->title(), u"Informazioni partita Anna contro Bruno"_qs);
  }

  void finestraSenzaProprietario() {
    TForm2 f(*gioco_);
    QVERIFY(f.isWindow());
    QCOMPARE(f.parentWidget(), nullptr);
    // An information window left open does not count when Qt decides whether the last window has
    // closed, so it cannot keep the program running.
    QVERIFY(!f.testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(f.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(f.pos(), QPoint(193, 226));
    QCOMPARE(f.size(), QSize(434, 273));
    // Equal limits make the size fixed: the user cannot drag the border, and the labels can keep
    // their absolute places.
    QCOMPARE(f.minimumSize(), f.maximumSize());
    QVERIFY(!f.windowIcon().isNull());
  }

  void immagine() {
    TForm2 f(*gioco_);
    QCOMPARE(f.findChild<QLabel*>("Image1"), f.Image1);
    // The label is wider than its picture: 449 - 441 leaves 4 pixels on either side when centred.
    // The picture therefore runs from x = -8 + 4 = -4 to 437 and covers the window's full width of
    // 434.
    QCOMPARE(f.Image1->geometry(), QRect(-8, 0, 449, 273));
    QCOMPARE(f.Image1->pixmap().size(), QSize(441, 273));
    QCOMPARE(f.Image1->alignment(), Qt::AlignCenter);
    QVERIFY(!f.Image1->hasScaledContents());
    QVERIFY(f.Image1->toolTip().isEmpty());
    // Every label lies above the picture.
    const QObjectList figli = f.children();
    for (QLabel* etichetta : f.findChildren<QLabel*>()) {
      // Siblings are painted in child order, so a higher index lies on top. A label nested deeper
      // would get index -1 and fail too: the labels must be direct children of the form.
      if (etichetta != f.Image1) QVERIFY(figli.indexOf(etichetta) > figli.indexOf(f.Image1));
    }
  }

  // Rows are 40 pixels apart, from y = 72 to 72 + 4 * 40 = 232. Captions start at x = 40 and are
  // 200 wide, so they end at 240, 20 pixels before the values at 260. Texts are compared exactly,
  // spacing included.
  void etichette_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QPoint>("posizione");
    QTest::addColumn<QString>("testo");  // empty for a value label
    QTest::newRow("Label1") << "Label1" << QPoint(40, 72) << QStringLiteral("Giocatore n\u00B0 1 :");
    QTest::newRow("Label2") << "Label2" << QPoint(40, 112) << QStringLiteral("Giocatore n\u00B02 :");
    QTest::newRow("Label3") << "Label3" << QPoint(40, 152) << QStringLiteral("Data partita :");
    QTest::newRow("Label4") << "Label4" << QPoint(40, 192) << QStringLiteral("Ora fine partita :");
    QTest::newRow("Label5") << "Label5" << QPoint(40, 232) << QStringLiteral("Ultimo segno  giocato :");
    QTest::newRow("Label6") << "Label6" << QPoint(260, 72) << QString();
    QTest::newRow("Label7") << "Label7" << QPoint(260, 112) << QString();
    QTest::newRow("Label8") << "Label8" << QPoint(260, 152) << QString();
    QTest::newRow("Label9") << "Label9" << QPoint(260, 192) << QString();
    QTest::newRow("Label10") << "Label10" << QPoint(260, 232) << QString();
  }
  void etichette() {
    QFETCH(QString, nome);
    QFETCH(QPoint, posizione);
    QFETCH(QString, testo);
    TForm2 f(*gioco_);
    auto* etichetta = f.findChild<QLabel*>(nome);
    QVERIFY(etichetta);
    QCOMPARE(etichetta->pos(), posizione);
    QCOMPARE(etichetta->text(), testo);
    // An empty testo marks a value label, whose width depends on its content, so the fixed size is
    // checked for captions alone.
    if (!testo.isEmpty()) QCOMPARE(etichetta->size(), QSize(200, 21));
    // Plain text keeps a player's name from being read as markup; with Qt's automatic format a
    // name such as <b>A</b> would turn bold and lose its tags.
    QCOMPARE(etichetta->textFormat(), Qt::PlainText);
    QVERIFY(!etichetta->autoFillBackground());
    QCOMPARE(etichetta->font().pixelSize(), 15);
    QVERIFY(etichetta->font().bold());
  }

  // Names go in as Windows-1252 bytes and are expected back as Unicode: byte F2 becomes U+00F2.
  // With two empty names the spaces around them stay, hence the double space and the one at the
  // end.
  void caption_data() {
    QTest::addColumn<std::string>("giocatore1");
    QTest::addColumn<std::string>("giocatore2");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("two names") << std::string("Anna") << std::string("Bruno")
                               << QStringLiteral("Informazioni partita Anna contro Bruno");
    QTest::newRow("two empty names") << std::string() << std::string()
                                     << QStringLiteral("Informazioni partita  contro ");
    QTest::newRow("accented names") << std::string("Nicol\xF2") << std::string("Jos\xE9")
                                    << QStringLiteral("Informazioni partita Nicol\u00F2 contro Jos\u00E9");
    QTest::newRow("markup") << std::string("<b>A</b>") << std::string("<img src=a.png>")
                            << QStringLiteral("Informazioni partita <b>A</b> contro <img src=a.png>");
    // Qt treats [*] in a widget's title as the place of the "modified" mark and removes it, and
    // reads a doubled one as a literal. Names with one, two and three in a row show that any such
    // run reaches the screen unchanged.
    QTest::newRow("names holding [*]") << std::string("[*]Anna") << std::string("Bruno [*][*]")
                                       << QStringLiteral("Informazioni partita [*]Anna contro Bruno [*][*]");
    QTest::newRow("a name of [*] alone") << std::string("[*]") << std::string("[*][*][*]")
                                         << QStringLiteral("Informazioni partita [*] contro [*][*][*]");
    // One sentence with two places: the first name's "%2" is not the second's place.
    QTest::newRow("names holding places") << std::string("%2 e %1") << std::string("%1%")
                                          << QStringLiteral("Informazioni partita %2 e %1 contro %1%");
    // Twenty characters is the most a name in the record holds, as nomiTagliatiNelRecord shows;
    // the caption must carry both in full.
    QTest::newRow("longest names, never cut")
        << std::string(20, 'a') << std::string(20, 'b')
        << QStringLiteral("Informazioni partita ") + QString(20, 'a') + QStringLiteral(" contro ") +
               QString(20, 'b');
  }
  void caption() {
    QFETCH(std::string, giocatore1);
    QFETCH(std::string, giocatore2);
    QFETCH(QString, atteso);
    gioco_->partita.giocatore1.assegna(giocatore1);
    gioco_->partita.giocatore2.assegna(giocatore2);
    // Stale names are planted so that the checks below prove the movement copies the names from
    // the record into the Gioco, and not the other way round.
    gioco_->nome1 = "vecchio";
    gioco_->nome2 = "vecchio";
    TForm2 f(*gioco_);
    f.Image1MouseMove();
    QCOMPARE(TitoloMostrato(f), atteso);
    // Screen readers read the title as the window system shows it.
    QCOMPARE(QAccessible::queryAccessibleInterface(&f)->text(QAccessible::Name), atteso);
    QCOMPARE(gioco_->nome1, giocatore1);
    QCOMPARE(gioco_->nome2, giocatore2);
    QCOMPARE(f.Label6->text(), lampo::DaCp1252(giocatore1));
    QCOMPARE(f.Label7->text(), lampo::DaCp1252(giocatore2));
    // A value label fits its text.
    QVERIFY(f.Label6->width() >= f.Label6->sizeHint().width());
  }

  void nomiTagliatiNelRecord() {
    // The record cuts a name to 20 characters on assignment, and the movement then writes the cut
    // name back over the longer one: 30 x's become 20, and the second name stops after "lu".
    gioco_->nome1 = std::string(30, 'x');
    gioco_->nome2 = "Bruno con un nome lunghissimo";
    gioco_->partita.giocatore1.assegna(gioco_->nome1);
    gioco_->partita.giocatore2.assegna(gioco_->nome2);
    TForm2 f(*gioco_);
    f.Image1MouseMove();
    QCOMPARE(gioco_->nome1, std::string(20, 'x'));
    QCOMPARE(gioco_->nome2, std::string("Bruno con un nome lu"));
    QCOMPARE(f.Label7->text(), QStringLiteral("Bruno con un nome lu"));
  }

  void segno_data() {
    QTest::addColumn<std::string>("segno");
    QTest::newRow("none yet") << std::string();
    QTest::newRow("cross") << std::string("X");
    QTest::newRow("circle") << std::string("O");
  }
  void segno() {
    QFETCH(std::string, segno);
    gioco_->segno = segno;
    TForm2 f(*gioco_);
    f.Image1MouseMove();
    QCOMPARE(f.Label10->text(), QString::fromStdString(segno));
    // Showing the sign must not change it, unlike the names, which the movement overwrites.
    QCOMPARE(gioco_->segno, segno);
  }

  // The window follows the user's own settings.
  void dataEOraDelSistema() {
    gioco_->partita.data = 0;
    gioco_->partita.ora = 0;
    TForm2 f(*gioco_);
    f.Image1MouseMove();
    const QLocale sistema = QLocale::system();
    QCOMPARE(f.Label8->text(), sistema.toString(QDate(1899, 12, 30), QLocale::ShortFormat));
    // The text is parsed back with the same format instead of being compared with a fixed string,
    // since the system's locale differs between machines. Anything left over in the text would
    // give an invalid QTime and fail the comparison.
    const QString formato = lampo::FormatoOraLungo(sistema.timeFormat(QLocale::LongFormat));
    QVERIFY(formato.contains('s'));
    QCOMPARE(sistema.toTime(f.Label9->text(), formato), QTime(0, 0, 0));
    const QString zona = QDateTime::currentDateTime().timeZoneAbbreviation();
    // The guard matters: every string contains the empty string, so an empty zone name would make
    // this check fail for no reason.
    if (!zona.isEmpty()) QVERIFY2(!f.Label9->text().contains(zona), qPrintable(f.Label9->text()));
  }

  void valoriNonMostrabili_data() {
    QTest::addColumn<double>("valore");
    QTest::newRow("NaN") << kNaN;
    QTest::newRow("+inf") << kInf;
    QTest::newRow("-inf") << -kInf;
    QTest::newRow("huge") << 1e300;
    // Day 36526 is 1 January 2000, and 8000 years later, 20 cycles of 146097 days, comes day
    // 2958466, 1 January 10000. The row takes the day after that.
    QTest::newRow("after 9999") << 2958466.0 + 1;
  }
  void valoriNonMostrabili() {
    QFETCH(double, valore);
    gioco_->partita.giocatore1.assegna("Anna");
    gioco_->partita.data = valore;
    gioco_->partita.ora = valore;
    TForm2 f(*gioco_);
    // The old text is put there so that an empty label afterwards proves it was cleared, not
    // merely never written.
    f.Label8->setText("prima");
    f.Label9->setText("prima");
    f.Image1MouseMove();
    QCOMPARE(f.Label8->text(), QString());
    QCOMPARE(f.Label9->text(), QString());
    // A date that cannot be shown must not stop the rest of the window from being filled.
    QCOMPARE(f.Label6->text(), QStringLiteral("Anna"));
  }

  // Values count days from 30/12/1899, with the time as a fraction of a day: 0.75 * 24 is 18
  // hours, shown as 6:00:00 PM. Named locales make the expected text independent of the machine's
  // settings, which dataEOraDelSistema covers.
  void testoDataEOra_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("data");
    QTest::addColumn<QString>("testoData");
    QTest::addColumn<double>("ora");
    QTest::addColumn<QString>("testoOra");
    QTest::newRow("it, day zero at midnight") << "it_IT" << 0.0 << "30/12/99" << 0.0 << "00:00:00";
    QTest::newRow("us, day zero at midnight") << "en_US" << 0.0 << "12/30/99" << 0.0 << "12:00:00 AM";
    QTest::newRow("us, afternoon") << "en_US" << 36526.0 << "1/1/00" << 0.75 << "6:00:00 PM";
    QTest::newRow("de, a second past noon")
        << "de_DE" << 36526.0 << "01.01.00" << (0.5 + 1.0 / 86400) << "12:00:01";
    // The three fractions add up to 86399 / 86400 of a day, the last second before midnight. The
    // text must reach 59 seconds despite any tiny binary error in the sum.
    QTest::newRow("fr, four-digit year") << "fr_FR" << 0.0 << "30/12/1899" << (23.0 / 24 + 59.0 / 1440 + 59.0 / 86400)
                                         << "23:59:59";
    QTest::newRow("it, the day before") << "it_IT" << -1.0 << "29/12/99" << 0.25 << "06:00:00";
    QTest::newRow("zh, zone first") << "zh_CN" << 0.0 << "1899/12/30" << 0.5 << "12:00:00";
    // The locale's own digits are expected, here the Persian ones for 1899/12/30 and 12:00:00.
    QTest::newRow("fa, zone in brackets") << "fa_IR" << 0.0 << QStringLiteral("\u06F1\u06F8\u06F9\u06F9/\u06F1\u06F2/\u06F3\u06F0")
                                          << 0.5 << QStringLiteral("\u06F1\u06F2:\u06F0\u06F0:\u06F0\u06F0");
    QTest::newRow("it, NaN") << "it_IT" << kNaN << "" << kNaN << "";
    QTest::newRow("us, infinite") << "en_US" << kInf << "" << -kInf << "";
  }
  void testoDataEOra() {
    QFETCH(QString, locale);
    QFETCH(double, data);
    QFETCH(QString, testoData);
    QFETCH(double, ora);
    QFETCH(QString, testoOra);
    const QLocale l(locale);
    QCOMPARE(lampo::TestoData(data, l), testoData);
    QCOMPARE(lampo::TestoOra(ora, l), testoOra);
  }

  // Removing the zone also takes the space, comma or brackets that set it off, whichever side it
  // stands on. A t between quotes is literal text and stays, and a format without seconds gains
  // them right after the minutes, before any AM/PM marker.
  void formatoOraLungo_data() {
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("zone last") << "HH:mm:ss t" << "HH:mm:ss";
    QTest::newRow("zone first") << "t HH:mm:ss" << "HH:mm:ss";
    QTest::newRow("zone after the marker") << "h:mm:ss AP t" << "h:mm:ss AP";
    QTest::newRow("zone after a comma") << "h:mm:ss AP, t" << "h:mm:ss AP";
    QTest::newRow("zone in brackets") << "H:mm:ss (t)" << "H:mm:ss";
    QTest::newRow("long zone name") << "HH:mm:ss tttt" << "HH:mm:ss";
    QTest::newRow("quoted text stays") << QStringLiteral("H:mm:ss '\u0447'. t") << QStringLiteral("H:mm:ss '\u0447'.");
    QTest::newRow("quoted t stays") << "HH:mm:ss 'at' t" << "HH:mm:ss 'at'";
    QTest::newRow("no zone") << "HH:mm:ss" << "HH:mm:ss";
    QTest::newRow("seconds added") << "HH:mm t" << "HH:mm:ss";
    QTest::newRow("seconds added before the marker") << "h:mm AP" << "h:mm:ss AP";
  }
  void formatoOraLungo() {
    QFETCH(QString, formato);
    QFETCH(QString, atteso);
    QCOMPARE(lampo::FormatoOraLungo(formato), atteso);
  }

  void mossaDelMouseSullImmagine() {
    gioco_->partita.giocatore1.assegna("Anna");
    gioco_->partita.giocatore2.assegna("Bruno");
    gioco_->segno = "X";
    TForm2 f(*gioco_);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // Points count from the picture, which starts at x = -8, so 20 is x = 12 in the window. That
    // is left of the labels at 40, and the event lands on the picture, not on a label above it.
    QTest::mouseMove(f.Image1, QPoint(20, 20));
    QTRY_COMPARE(f.windowTitle(), QStringLiteral("Informazioni partita Anna contro Bruno"));
    QCOMPARE(f.Label10->text(), QStringLiteral("X"));
    // Nothing else refreshes the window.
    gioco_->segno = "O";
    // Pending events are given the chance to run first; otherwise the unchanged label would prove
    // nothing.
    QCoreApplication::processEvents();
    QCOMPARE(f.Label10->text(), QStringLiteral("X"));
    QTest::mouseMove(f.Image1, QPoint(30, 250));
    QTRY_COMPARE(f.Label10->text(), QStringLiteral("O"));
  }

  void dueFinestreIndipendenti() {
    gioco_->partita.giocatore1.assegna("Anna");
    gioco_->partita.giocatore2.assegna("Bruno");
    TForm2 prima(*gioco_);
    TForm2 seconda(*gioco_);
    prima.Image1MouseMove();
    gioco_->partita.giocatore1.assegna("Carla");
    gioco_->partita.giocatore2.assegna("Dario");
    // Both forms read the same Gioco, but each keeps the text of its own last movement: the first
    // still says Anna after the second has shown Carla, until it is moved over in turn.
    seconda.Image1MouseMove();
    QCOMPARE(prima.windowTitle(), QStringLiteral("Informazioni partita Anna contro Bruno"));
    QCOMPARE(prima.Label6->text(), QStringLiteral("Anna"));
    QCOMPARE(seconda.windowTitle(), QStringLiteral("Informazioni partita Carla contro Dario"));
    QCOMPARE(seconda.Label7->text(), QStringLiteral("Dario"));
    prima.Image1MouseMove();
    QCOMPARE(prima.Label6->text(), QStringLiteral("Carla"));
  }

  void chiudereNasconde() {
    TForm2 f(*gioco_);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // The form lives on the stack, so closing may hide it but must not delete it: the end of the
    // scope destroys it.
    QVERIFY(f.close());
    QVERIFY(!f.isVisible());
  }

 private:
  std::unique_ptr<Gioco> gioco_;
};

// Supplies main() with the application object that widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestLampo1)
#include "test_lampo1.moc"
