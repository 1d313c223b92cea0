// The board widget: the click contract of mouse and keys, the cell texts,
// the painting and what screen readers are told.
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <memory>

#include "ui/griglia_widget.h"
#include "ui/stile.h"

using lampo::GrigliaWidget;

namespace {

// Exercises the board widget from outside, by sending it real Qt events and looking at its state,
// its click signal, its grabbed image and its accessibility tree. Before each test, and before
// each row of test data, a new window is built with the board and a line edit that holds the
// focus, so the current cell starts at (0, 0) and no click has been counted. The tests then press,
// drag or type at pixel positions worked out from the board's own border, step and cell
// rectangles. Most results rest on two things: the current column and row, and the number of
// clicks the spy has recorded.
constexpr int kB = GrigliaWidget::kBordo;
constexpr int kP = GrigliaWidget::kPasso;

// Takes column first, then row, and gives a position in the board's own coordinates, ready for the
// QTest mouse calls. Screen positions need mapToGlobal on top.
QPoint Centro(int colonna, int riga) { return GrigliaWidget::rettangoloCella(colonna, riga).center(); }

}  // namespace

// Qt Test runs the private slots as tests, apart from the special names init and cleanup. A slot
// ending in _data fills the table for the slot of the same name, which then runs once per row, so
// the two names must stay matched.
class TestGrigliaWidget : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void premiSpostaRilascia_data();
  void premiSpostaRilascia();
  void sequenzeDiClic_data();
  void sequenzeDiClic();
  void tenutoOltreUnBordo_data();
  void tenutoOltreUnBordo();
  void ritornoSulleCelleSegueIlPuntatore();
  void soloIlTastoSinistro();
  void premereDaIlFuoco();
  void trascinamentoInterrotto_data();
  void trascinamentoInterrotto();

  void tasti_data();
  void tasti();
  void tastiAltruiProseguono_data();
  void tastiAltruiProseguono();

  void disabilitataTace();
  void nascostaTace();

  void testiDelleCelle();
  void disegno();
  void selezioneSoloSeAbilitata();
  void coloriAncheDisabilitata_data();
  void coloriAncheDisabilitata();

  void accessibilita();

 private:
  // Kept out of the private slots, otherwise Qt Test would run it as a test of its own.
  void mostra();

  // Owns the board and the line edit through Qt's parent-child tree; the two raw pointers below
  // are valid only as long as this window lives.
  std::unique_ptr<QWidget> finestra_;
  GrigliaWidget* griglia_ = nullptr;
  QLineEdit* altro_ = nullptr;  // somewhere else for the focus to be
  // Records each emission of the board's click signal; tests that need a first click to set the
  // scene clear it before they count.
  std::unique_ptr<QSignalSpy> clic_;
};

void TestGrigliaWidget::init() {
  finestra_ = std::make_unique<QWidget>();
  finestra_->resize(520, 420);
  // Where the main window puts the board.
  altro_ = new QLineEdit(finestra_.get());
  altro_->setGeometry(39, 10, 200, 24);
  griglia_ = new GrigliaWidget(finestra_.get());
  griglia_->setGeometry(39, 68, 441, 297);
  griglia_->setFont(lampo::FontComic(16));
  // Connected before the window is shown, so a click emitted merely by showing or activating the
  // board would be counted as well.
  clic_ = std::make_unique<QSignalSpy>(griglia_, &GrigliaWidget::click);
  mostra();
  // Starts each test with the focus off the board, so a test that finds it there knows that its
  // own action moved it.
  altro_->setFocus();
}

// The spy goes first, while the board it watches still exists; then the window takes both children
// with it, and the raw pointers are nulled so that none dangles between tests.
void TestGrigliaWidget::cleanup() {
  clic_.reset();
  finestra_.reset();
  griglia_ = nullptr;
  altro_ = nullptr;
}

void TestGrigliaWidget::mostra() {
  finestra_->show();
  QVERIFY(QTest::qWaitForWindowExposed(finestra_.get()));
  QApplication::setActiveWindow(finestra_.get());
  // hasFocus() is true only inside the active window, so without this wait the focus checks would
  // depend on how fast the window system is.
  QVERIFY(QTest::qWaitForWindowActive(finestra_.get()));
}

// ---- mouse ----

void TestGrigliaWidget::premiSpostaRilascia_data() {
  QTest::addColumn<QPoint>("premuto");
  QTest::addColumn<QPoint>("rilasciato");
  QTest::addColumn<int>("clic");
  QTest::addColumn<int>("colonna");
  QTest::addColumn<int>("riga");

  // The click belongs to the cell of the release, not of the press: pressed in column 2 and
  // released in column 7, it is expected once, with column 7 current.
  QTest::newRow("column 2 dragged to column 7") << Centro(2, 5) << Centro(7, 5) << 1 << 7 << 5;
  QTest::newRow("press and release on one cell") << Centro(4, 3) << Centro(4, 3) << 1 << 4 << 3;
  // The very first pixel inside the border already belongs to cell (0, 0).
  QTest::newRow("top left cell") << QPoint(kB, kB) << QPoint(kB, kB) << 1 << 0 << 0;
  QTest::newRow("on the line after a cell belongs to it")
      << QPoint(kB + 3 * kP + 27, kB + 2 * kP + 27) << QPoint(kB + 3 * kP + 27, kB + 2 * kP + 27) << 1 << 3 << 2;
  QTest::newRow("bottom right cell") << Centro(14, 9) << Centro(14, 9) << 1 << 14 << 9;
  QTest::newRow("dragged over rows too") << Centro(1, 1) << Centro(9, 8) << 1 << 9 << 8;
  // Where no click is expected, column and row 0 mean that the current cell has stayed where a new
  // board has it.
  QTest::newRow("press on the left border") << QPoint(1, 100) << QPoint(1, 100) << 0 << 0 << 0;
  QTest::newRow("press on the top border") << QPoint(100, 0) << QPoint(100, 0) << 0 << 0 << 0;
  // The release falls on a real cell, (3, 3), yet nothing may happen: a press outside the cells
  // starts no drag, and coming in over them later does not start one either.
  QTest::newRow("press past the last column") << QPoint(kB + 15 * kP + 1, 100) << Centro(3, 3) << 0 << 0 << 0;
  QTest::newRow("press past the last row") << QPoint(100, kB + 10 * kP + 1) << Centro(3, 3) << 0 << 0 << 0;
}

void TestGrigliaWidget::premiSpostaRilascia() {
  QFETCH(QPoint, premuto);
  QFETCH(QPoint, rilasciato);
  QFETCH(int, clic);
  QFETCH(int, colonna);
  QFETCH(int, riga);

  QTest::mousePress(griglia_, Qt::LeftButton, {}, premuto);
  QTest::mouseMove(griglia_, rilasciato);
  // Neither the press nor the move may emit; the one click comes with the release.
  QCOMPARE(clic_->count(), 0);
  QTest::mouseRelease(griglia_, Qt::LeftButton, {}, rilasciato);

  QCOMPARE(clic_->count(), clic);
  QCOMPARE(griglia_->colonnaCorrente(), colonna);
  QCOMPARE(griglia_->rigaCorrente(), riga);
}

void TestGrigliaWidget::sequenzeDiClic_data() {
  // p press, r release, d the second press of a double click as Qt delivers it
  QTest::addColumn<QString>("eventi");
  QTest::addColumn<int>("clic");

  QTest::newRow("single click") << "pr" << 1;
  // The second press of a double click and the release after it add nothing, so the four events
  // make one click.
  QTest::newRow("double click") << "prdr" << 1;
  // The first four events count as one, as in the row above, and the last press and release are an
  // ordinary click again: 1 + 1 = 2.
  QTest::newRow("triple press") << "prdrpr" << 2;
  QTest::newRow("two double clicks") << "prdrprdr" << 2;
  // Without a d the second press is a plain one, so two quick clicks on the same cell both count.
  QTest::newRow("two single clicks") << "prpr" << 2;
}

void TestGrigliaWidget::sequenzeDiClic() {
  QFETCH(QString, eventi);
  QFETCH(int, clic);

  const QPoint punto = Centro(6, 6);
  for (QChar evento : eventi) {
    switch (evento.toLatin1()) {
      case 'p': QTest::mousePress(griglia_, Qt::LeftButton, {}, punto); break;
      case 'r': QTest::mouseRelease(griglia_, Qt::LeftButton, {}, punto); break;
      case 'd': QTest::mouseDClick(griglia_, Qt::LeftButton, {}, punto); break;
    }
  }
  QCOMPARE(clic_->count(), clic);
  QCOMPARE(griglia_->colonnaCorrente(), 6);
}

void TestGrigliaWidget::tenutoOltreUnBordo_data() {
  QTest::addColumn<QPoint>("oltre");
  QTest::addColumn<int>("colonna");
  QTest::addColumn<int>("riga");

  // Pressed on (7, 4); the other coordinate of the pointer is over row 4 / column 7.
  QTest::newRow("beyond the right edge") << QPoint(500, Centro(0, 4).y()) << 14 << 4;
  QTest::newRow("in the strip right of the cells") << QPoint(kB + 15 * kP + 2, Centro(0, 4).y()) << 14 << 4;
  QTest::newRow("beyond the left edge") << QPoint(-30, Centro(0, 4).y()) << 0 << 4;
  QTest::newRow("below the cells") << QPoint(Centro(7, 0).x(), 400) << 7 << 9;
  QTest::newRow("above the cells") << QPoint(Centro(7, 0).x(), -5) << 7 << 0;
  // With both coordinates outside, both are held, which gives the last cell, (14, 9).
  QTest::newRow("beyond a corner") << QPoint(600, 600) << 14 << 9;
  // The row follows the pointer even while the column is beyond the edge: pressed on row 4, the
  // drag ends on row 8.
  QTest::newRow("beyond the right edge, over row 8") << QPoint(480, Centro(0, 8).y()) << 14 << 8;
}

void TestGrigliaWidget::tenutoOltreUnBordo() {
  QFETCH(QPoint, oltre);
  QFETCH(int, colonna);
  QFETCH(int, riga);

  QTest::mousePress(griglia_, Qt::LeftButton, {}, Centro(7, 4));
  QTest::mouseMove(griglia_, oltre);
  // Polled while events are processed, so the current cell may take several turns of the event
  // loop to get to the edge; a single comparison right after the move could come too early.
  QTRY_COMPARE(griglia_->colonnaCorrente(), colonna);
  QTRY_COMPARE(griglia_->rigaCorrente(), riga);
  QCOMPARE(clic_->count(), 0);
  QTest::mouseRelease(griglia_, Qt::LeftButton, {}, oltre);
  // A release outside the cells still completes the drag that began on one, with exactly one
  // click.
  QCOMPARE(clic_->count(), 1);
  QCOMPARE(griglia_->colonnaCorrente(), colonna);
}

void TestGrigliaWidget::ritornoSulleCelleSegueIlPuntatore() {
  QTest::mousePress(griglia_, Qt::LeftButton, {}, Centro(7, 4));
  QTest::mouseMove(griglia_, QPoint(500, Centro(0, 4).y()));
  // Waits until the edge is reached, so the move back starts from a known column.
  QTRY_COMPARE(griglia_->colonnaCorrente(), 14);
  QTest::mouseMove(griglia_, Centro(3, 2));
  // Compared at once, without polling: over the cells the current cell must follow the pointer
  // within the move event itself.
  QCOMPARE(griglia_->colonnaCorrente(), 3);
  QCOMPARE(griglia_->rigaCorrente(), 2);
  QTest::mouseRelease(griglia_, Qt::LeftButton, {}, Centro(3, 2));
  QCOMPARE(clic_->count(), 1);
  QCOMPARE(griglia_->colonnaCorrente(), 3);
}

void TestGrigliaWidget::soloIlTastoSinistro() {
  for (Qt::MouseButton tasto : {Qt::RightButton, Qt::MiddleButton}) {
    QTest::mousePress(griglia_, tasto, {}, Centro(5, 5));
    QTest::mouseRelease(griglia_, tasto, {}, Centro(5, 5));
  }
  QCOMPARE(clic_->count(), 0);
  // The presses were on (5, 5), so column 0 shows that these buttons do not move the current cell
  // either.
  QCOMPARE(griglia_->colonnaCorrente(), 0);
}

void TestGrigliaWidget::premereDaIlFuoco() {
  QVERIFY(altro_->hasFocus());
  QTest::mousePress(griglia_, Qt::LeftButton, {}, Centro(2, 2));
  // Checked before the release, which proves that the press alone brings the focus.
  QVERIFY(griglia_->hasFocus());
  QTest::mouseRelease(griglia_, Qt::LeftButton, {}, Centro(2, 2));
}

void TestGrigliaWidget::trascinamentoInterrotto_data() {
  QTest::addColumn<QString>("interruzione");
  QTest::newRow("disabled and enabled again") << "disabilita";
  QTest::newRow("hidden and shown again") << "nascondi";
  QTest::newRow("focus taken elsewhere") << "fuoco";
}

// Each way of interrupting must end the drag for good: later moves are ignored and the release
// that finally arrives emits no click.
void TestGrigliaWidget::trascinamentoInterrotto() {
  QFETCH(QString, interruzione);

  QTest::mousePress(griglia_, Qt::LeftButton, {}, Centro(7, 4));
  QTest::mouseMove(griglia_, QPoint(500, Centro(0, 4).y()));
  if (interruzione == "nascondi") {
    // Shown again at once, so the events that follow reach a visible board; what is tested is that
    // the drag has been forgotten, not that a hidden board is deaf.
    griglia_->hide();
    griglia_->show();
  } else if (interruzione == "disabilita") {
    griglia_->setEnabled(false);
    griglia_->setEnabled(true);
  } else {
    altro_->setFocus();
    // Polling runs the event loop, so the current cell may still have moved before the focus was
    // gone.
    QTRY_VERIFY(!griglia_->hasFocus());
  }
  // Read after the interruption and not fixed in advance, since how far the cell had got towards
  // column 14 by then depends on timing.
  const int colonna = griglia_->colonnaCorrente();
  // The walk has stopped: a move over the cells no longer drags the current cell.
  QTest::mouseMove(griglia_, Centro(2, 2));
  QCOMPARE(griglia_->colonnaCorrente(), colonna);
  QTest::mouseRelease(griglia_, Qt::LeftButton, {}, Centro(2, 2));
  QCOMPARE(clic_->count(), 0);
}

// ---- keys ----

void TestGrigliaWidget::tasti_data() {
  // Start and arrival are cells, as (column, row), not pixels as in the mouse tables.
  QTest::addColumn<QPoint>("partenza");
  // The column is an int, and Qt Test checks the type of each value streamed into a row, hence the
  // int() around every key below.
  QTest::addColumn<int>("tasto");
  QTest::addColumn<Qt::KeyboardModifiers>("modificatori");
  QTest::addColumn<QPoint>("arrivo");
  QTest::addColumn<int>("clic");

  // A variable of the flags type is needed: Qt::NoModifier streamed directly would be the single
  // enum value, which does not match the column's type.
  const Qt::KeyboardModifiers nessuno = Qt::NoModifier;
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const QPoint mezzo(7, 4);

  QTest::newRow("right") << mezzo << int(Qt::Key_Right) << nessuno << QPoint(8, 4) << 1;
  QTest::newRow("left") << mezzo << int(Qt::Key_Left) << nessuno << QPoint(6, 4) << 1;
  QTest::newRow("up") << mezzo << int(Qt::Key_Up) << nessuno << QPoint(7, 3) << 1;
  QTest::newRow("down") << mezzo << int(Qt::Key_Down) << nessuno << QPoint(7, 5) << 1;
  // A key that cannot move the current cell emits nothing; the same holds at each edge and corner
  // below.
  QTest::newRow("right at column 14") << QPoint(14, 4) << int(Qt::Key_Right) << nessuno << QPoint(14, 4) << 0;
  QTest::newRow("left at column 0") << QPoint(0, 4) << int(Qt::Key_Left) << nessuno << QPoint(0, 4) << 0;
  QTest::newRow("up at row 0") << QPoint(7, 0) << int(Qt::Key_Up) << nessuno << QPoint(7, 0) << 0;
  QTest::newRow("down at row 9") << QPoint(7, 9) << int(Qt::Key_Down) << nessuno << QPoint(7, 9) << 0;
  // Some platforms set the keypad flag on arrow keys, so it must not turn an arrow into a key the
  // board refuses.
  QTest::newRow("keypad right") << mezzo << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                << QPoint(8, 4) << 1;

  QTest::newRow("home") << mezzo << int(Qt::Key_Home) << nessuno << QPoint(0, 4) << 1;
  QTest::newRow("home at column 0") << QPoint(0, 4) << int(Qt::Key_Home) << nessuno << QPoint(0, 4) << 0;
  QTest::newRow("end") << mezzo << int(Qt::Key_End) << nessuno << QPoint(14, 4) << 1;
  QTest::newRow("end at column 14") << QPoint(14, 4) << int(Qt::Key_End) << nessuno << QPoint(14, 4) << 0;
  QTest::newRow("page up") << mezzo << int(Qt::Key_PageUp) << nessuno << QPoint(7, 0) << 1;
  QTest::newRow("page up at row 0") << QPoint(7, 0) << int(Qt::Key_PageUp) << nessuno << QPoint(7, 0) << 0;
  QTest::newRow("page down") << mezzo << int(Qt::Key_PageDown) << nessuno << QPoint(7, 9) << 1;
  QTest::newRow("page down at row 9") << QPoint(7, 9) << int(Qt::Key_PageDown) << nessuno << QPoint(7, 9) << 0;

  // Ctrl changes both coordinates here, where Home alone keeps the row: from (7, 4) to (0, 0)
  // instead of (0, 4).
  QTest::newRow("ctrl home") << mezzo << int(Qt::Key_Home) << ctrl << QPoint(0, 0) << 1;
  QTest::newRow("ctrl home at 0,0") << QPoint(0, 0) << int(Qt::Key_Home) << ctrl << QPoint(0, 0) << 0;
  // The row is already 0, but the column goes from 5 to 0, and a change in either coordinate is
  // enough for a click.
  QTest::newRow("ctrl home from row 0") << QPoint(5, 0) << int(Qt::Key_Home) << ctrl << QPoint(0, 0) << 1;
  QTest::newRow("ctrl end") << mezzo << int(Qt::Key_End) << ctrl << QPoint(14, 9) << 1;
  QTest::newRow("ctrl end at 14,9") << QPoint(14, 9) << int(Qt::Key_End) << ctrl << QPoint(14, 9) << 0;
  // With Ctrl an arrow goes straight to the edge in its direction, still with a single click for
  // the whole jump.
  QTest::newRow("ctrl up") << mezzo << int(Qt::Key_Up) << ctrl << QPoint(7, 0) << 1;
  QTest::newRow("ctrl up at row 0") << QPoint(7, 0) << int(Qt::Key_Up) << ctrl << QPoint(7, 0) << 0;
  QTest::newRow("ctrl page up") << mezzo << int(Qt::Key_PageUp) << ctrl << QPoint(7, 0) << 1;
  QTest::newRow("ctrl down") << mezzo << int(Qt::Key_Down) << ctrl << QPoint(7, 9) << 1;
  QTest::newRow("ctrl down at row 9") << QPoint(7, 9) << int(Qt::Key_Down) << ctrl << QPoint(7, 9) << 0;
  QTest::newRow("ctrl page down") << mezzo << int(Qt::Key_PageDown) << ctrl << QPoint(7, 9) << 1;
  QTest::newRow("ctrl left") << mezzo << int(Qt::Key_Left) << ctrl << QPoint(0, 4) << 1;
  QTest::newRow("ctrl left at column 0") << QPoint(0, 4) << int(Qt::Key_Left) << ctrl << QPoint(0, 4) << 0;
  QTest::newRow("ctrl right") << mezzo << int(Qt::Key_Right) << ctrl << QPoint(14, 4) << 1;
  QTest::newRow("ctrl right at column 14") << QPoint(14, 4) << int(Qt::Key_Right) << ctrl << QPoint(14, 4) << 0;
}

void TestGrigliaWidget::tasti() {
  QFETCH(QPoint, partenza);
  QFETCH(int, tasto);
  QFETCH(Qt::KeyboardModifiers, modificatori);
  QFETCH(QPoint, arrivo);
  QFETCH(int, clic);

  // A click puts the board's focus and its current cell at the start.
  QTest::mouseClick(griglia_, Qt::LeftButton, {}, Centro(partenza.x(), partenza.y()));
  QVERIFY(griglia_->hasFocus());
  // Drops the click that the positioning itself has just emitted, so only the key's own is
  // counted.
  clic_->clear();

  // Sends both the press and the release of the key; an expected count of 1 therefore also means
  // that the release adds no second click.
  QTest::keyClick(griglia_, static_cast<Qt::Key>(tasto), modificatori);
  QCOMPARE(QPoint(griglia_->colonnaCorrente(), griglia_->rigaCorrente()), arrivo);
  QCOMPARE(clic_->count(), clic);
}

void TestGrigliaWidget::tastiAltruiProseguono_data() {
  QTest::addColumn<int>("tasto");
  QTest::addColumn<Qt::KeyboardModifiers>("modificatori");

  QTest::newRow("F1") << int(Qt::Key_F1) << Qt::KeyboardModifiers();
  QTest::newRow("F2") << int(Qt::Key_F2) << Qt::KeyboardModifiers();
  QTest::newRow("shift F2") << int(Qt::Key_F2) << Qt::KeyboardModifiers(Qt::ShiftModifier);
  QTest::newRow("F9") << int(Qt::Key_F9) << Qt::KeyboardModifiers();
  QTest::newRow("ctrl X") << int(Qt::Key_X) << Qt::KeyboardModifiers(Qt::ControlModifier);
  QTest::newRow("letter") << int(Qt::Key_A) << Qt::KeyboardModifiers();
  QTest::newRow("return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
  // The arrows are the board's own only without Alt or Shift; with either they have to pass on
  // like any foreign key.
  QTest::newRow("alt right") << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::AltModifier);
  QTest::newRow("shift right") << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void TestGrigliaWidget::tastiAltruiProseguono() {
  QFETCH(int, tasto);
  QFETCH(Qt::KeyboardModifiers, modificatori);

  QTest::mouseClick(griglia_, Qt::LeftButton, {}, Centro(7, 4));
  clic_->clear();
  // A key event starts out accepted, so it ends up unaccepted only if the board ignores it. Qt
  // then offers it to the parent window, a plain QWidget, which ignores it too and leaves the flag
  // readable here.
  QKeyEvent evento(QEvent::KeyPress, tasto, modificatori);
  QApplication::sendEvent(griglia_, &evento);
  QVERIFY2(!evento.isAccepted(), "the board kept a key that is not its own");
  QCOMPARE(clic_->count(), 0);
  QCOMPARE(QPoint(griglia_->colonnaCorrente(), griglia_->rigaCorrente()), QPoint(7, 4));
}

// ---- disabled and hidden ----

void TestGrigliaWidget::disabilitataTace() {
  griglia_->setEnabled(false);
  QTest::mouseClick(griglia_, Qt::LeftButton, {}, Centro(5, 5));
  QTest::mousePress(griglia_, Qt::LeftButton, {}, Centro(5, 5));
  QTest::mouseDClick(griglia_, Qt::LeftButton, {}, Centro(5, 5));
  QTest::mouseRelease(griglia_, Qt::LeftButton, {}, Centro(5, 5));
  // A disabled widget does not take the focus, which is checked below; the keys are sent to the
  // board directly all the same.
  griglia_->setFocus();
  QTest::keyClick(griglia_, Qt::Key_Right);
  QTest::keyClick(griglia_, Qt::Key_End, Qt::ControlModifier);
  QCOMPARE(clic_->count(), 0);
  QVERIFY(!griglia_->hasFocus());
  // Any event that got through would show here: a click would give column 5, Right column 1 and
  // Ctrl+End column 14.
  QCOMPARE(griglia_->colonnaCorrente(), 0);
}

void TestGrigliaWidget::nascostaTace() {
  griglia_->hide();
  QTest::mouseClick(griglia_, Qt::LeftButton, {}, Centro(5, 5));
  QTest::keyClick(griglia_, Qt::Key_Right);
  QTest::keyClick(griglia_, Qt::Key_PageDown);
  QCOMPARE(clic_->count(), 0);
  QVERIFY(!griglia_->hasFocus());
  QCOMPARE(griglia_->colonnaCorrente(), 0);
  // The row is checked too, since Page Down would change only that, from 0 to 9.
  QCOMPARE(griglia_->rigaCorrente(), 0);
}

// ---- cells and painting ----

void TestGrigliaWidget::testiDelleCelle() {
  for (int riga = 0; riga < lampo::kRighe; ++riga) {
    for (int colonna = 0; colonna < lampo::kColonne; ++colonna) QCOMPARE(griglia_->cella(colonna, riga), "");
  }
  griglia_->scriviCella(3, 9, "X");
  griglia_->scriviCella(14, 0, "O");
  griglia_->scriviCella(0, 0, "X");
  // Writing an empty text clears a cell that held a symbol.
  griglia_->scriviCella(0, 0, "");
  QCOMPARE(griglia_->cella(3, 9), "X");
  QCOMPARE(griglia_->cella(14, 0), "O");
  QCOMPARE(griglia_->cella(0, 0), "");
  QCOMPARE(griglia_->cella(9, 3), "");  // column and row are not swapped

  // The same object seen through its base class: what is written through one view must be read
  // back through the other, so both share one set of cells.
  lampo::Griglia& comeRegole = *griglia_;
  comeRegole.scriviCella(7, 5, "O");
  QCOMPARE(comeRegole.cella(7, 5), "O");
  QCOMPARE(griglia_->cella(7, 5), "O");
}

namespace {

// Counts pixels with a grey value below 100 out of 255, which takes in dark strokes but not the
// silver lines, whose grey is 192. The area must lie inside the image; right() and bottom() are
// its last pixels, hence the <= in both loops.
int PixelScuri(const QImage& immagine, const QRect& area) {
  int scuri = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (qGray(immagine.pixel(x, y)) < 100) ++scuri;
    }
  }
  return scuri;
}

}  // namespace

void TestGrigliaWidget::disegno() {
  // Away from the current cell, so the cell shows plain text on the window colour.
  QTest::mouseClick(griglia_, Qt::LeftButton, {}, Centro(14, 9));
  griglia_->scriviCella(4, 6, "X");
  griglia_->scriviCella(5, 6, "O");
  const QImage immagine = griglia_->grab().toImage();
  // Holds with one image pixel per widget pixel, which the pixel positions below rely on as well.
  QCOMPARE(immagine.size(), QSize(441, 297));

  const QColor argento(192, 192, 192);
  // Just right of cell (0, 0), near its top: the vertical line. The next check swaps the
  // coordinates for the horizontal line below the cell.
  QCOMPARE(immagine.pixelColor(kB + 25, kB + 1), argento);
  QCOMPARE(immagine.pixelColor(kB + 1, kB + 25), argento);
  QCOMPARE(immagine.pixelColor(kB + 14 * kP + 28, kB + 9 * kP + 28), argento);  // after the last cell too

  const QRect cellaX = GrigliaWidget::rettangoloCella(4, 6);
  const QRect cellaO = GrigliaWidget::rettangoloCella(5, 6);
  const QRect vuota = GrigliaWidget::rettangoloCella(6, 6);
  // More than ten dark pixels mean that a symbol was drawn, without tying the test to the exact
  // shapes of a font.
  QVERIFY(PixelScuri(immagine, cellaX) > 10);
  QVERIFY(PixelScuri(immagine, cellaO) > 10);
  QCOMPARE(PixelScuri(immagine, vuota), 0);
  // The text starts 2 pixels in: the first column and row of the cell stay clear.
  QCOMPARE(PixelScuri(immagine, QRect(cellaX.left(), cellaX.top(), 2, 25)), 0);
  QCOMPARE(PixelScuri(immagine, QRect(cellaX.left(), cellaX.top(), 25, 2)), 0);
  // The cell's own colour is the window colour.
  QCOMPARE(immagine.pixelColor(vuota.topLeft()), griglia_->palette().color(QPalette::Base));

  // The picture is written only when the variable is set and not empty; an ordinary run leaves no
  // file behind.
  if (const QByteArray cartella = qgetenv("LAMPO_SCREENSHOTS"); !cartella.isEmpty()) {
    QDir().mkpath(QString::fromLocal8Bit(cartella));
    immagine.save(QString::fromLocal8Bit(cartella) + QStringLiteral("/griglia.png"));
  }
}

void TestGrigliaWidget::selezioneSoloSeAbilitata() {
  QTest::mouseClick(griglia_, Qt::LeftButton, {}, Centro(3, 3));
  const QPoint dentro = GrigliaWidget::rettangoloCella(3, 3).center();
  const QColor evidenza = griglia_->palette().color(QPalette::Highlight);
  // The cell holds no symbol, so its centre shows the bare selection colour.
  QCOMPARE(griglia_->grab().toImage().pixelColor(dentro), evidenza);
  // With the focus, a dotted frame on the cell's edge; without it, none.
  const QPoint angolo = GrigliaWidget::rettangoloCella(3, 3).topLeft();
  QVERIFY(griglia_->hasFocus());
  // The corner lies on the dotted frame, so a colour other than the selection's there means that
  // the frame is drawn.
  QVERIFY(griglia_->grab().toImage().pixelColor(angolo) != evidenza);
  altro_->setFocus();
  QTRY_VERIFY(!griglia_->hasFocus());
  QCOMPARE(griglia_->grab().toImage().pixelColor(angolo), evidenza);
  QCOMPARE(griglia_->grab().toImage().pixelColor(dentro), evidenza);

  griglia_->setEnabled(false);
  // The group is named because palette() on a disabled widget answers from the Disabled group by
  // default, while the board is expected to keep painting with the Active colours.
  QCOMPARE(griglia_->grab().toImage().pixelColor(dentro),
           griglia_->palette().color(QPalette::Active, QPalette::Base));
}

void TestGrigliaWidget::coloriAncheDisabilitata_data() {
  QTest::addColumn<bool>("grigliaAbilitata");
  QTest::addColumn<bool>("finestraAbilitata");
  QTest::newRow("abilitata") << true << true;
  QTest::newRow("disabilitata, dopo una vittoria") << false << true;
  // The board itself is not disabled here but becomes so through its parent, which is the second
  // way to reach the same state.
  QTest::newRow("disabilitata con la finestra, come sotto una domanda") << false << false;
}

// The grid keeps its colours whether it takes clicks or not: empty cells in the
// window colour, symbols in the window-text colour. The disabled palette of the
// platform is another (greyer) one, or this test would prove nothing.
void TestGrigliaWidget::coloriAncheDisabilitata() {
  QFETCH(bool, grigliaAbilitata);
  QFETCH(bool, finestraAbilitata);
  const QPalette tavolozza = griglia_->palette();
  const QColor fondo = tavolozza.color(QPalette::Active, QPalette::Base);
  const QColor simbolo = tavolozza.color(QPalette::Active, QPalette::Text);
  // If the platform's disabled colours equalled the active ones, the comparisons below would pass
  // whichever group was used, so the test fails here instead.
  QVERIFY(tavolozza.color(QPalette::Disabled, QPalette::Base) != fondo);
  QVERIFY(tavolozza.color(QPalette::Disabled, QPalette::Text) != simbolo);

  QTest::mouseClick(griglia_, Qt::LeftButton, {}, Centro(14, 9));  // the marked cell is out of the way
  altro_->setFocus();
  griglia_->scriviCella(4, 6, "X");
  griglia_->scriviCella(5, 9, "O");
  // Taken while the board is enabled and without the focus, so the later picture can differ only
  // through the enabled state.
  const QImage riferimento = griglia_->grab().toImage();

  griglia_->setEnabled(grigliaAbilitata);
  finestra_->setEnabled(finestraAbilitata);
  // isEnabled() takes the parents into account: with both flags false, or just one of them, the
  // board counts as disabled.
  QCOMPARE(griglia_->isEnabled(), grigliaAbilitata && finestraAbilitata);
  const QImage immagine = griglia_->grab().toImage();

  const QRect vuota = GrigliaWidget::rettangoloCella(6, 6);
  QCOMPARE(immagine.pixelColor(vuota.center()), fondo);
  QCOMPARE(immagine.pixelColor(vuota.topLeft()), fondo);
  for (const QRect cella : {GrigliaWidget::rettangoloCella(4, 6), GrigliaWidget::rettangoloCella(5, 9)}) {
    QVERIFY(PixelScuri(immagine, cella) > 10);
    // The symbol's strokes carry the window-text colour itself, not a lighter one.
    int piuScuro = 255;
    for (int y = cella.top(); y <= cella.bottom(); ++y) {
      for (int x = cella.left(); x <= cella.right(); ++x) piuScuro = std::min(piuScuro, qGray(immagine.pixel(x, y)));
    }
    // The darkest pixel of the cell must equal the text colour, which needs at least one pixel
    // fully covered by a stroke; a greyed symbol would give a higher value.
    QCOMPARE(piuScuro, qGray(simbolo.rgb()));
    QCOMPARE(immagine.copy(cella), riferimento.copy(cella));
  }
  // Every cell but the marked one looks as it does on the enabled board.
  const QRect celle(kB, kB, lampo::kColonne * kP, (lampo::kRighe - 1) * kP);
  QCOMPARE(immagine.copy(celle), riferimento.copy(celle));
  finestra_->setEnabled(true);
}

// ---- screen readers ----

void TestGrigliaWidget::accessibilita() {
  griglia_->scriviCella(0, 9, "X");
  griglia_->scriviCella(14, 9, "O");

  // Qt keeps and owns this interface, so the test does not delete it; the same pointer is used to
  // the end and has to reflect later changes to the board.
  QAccessibleInterface* tavola = QAccessible::queryAccessibleInterface(griglia_);
  QVERIFY(tavola);
  QCOMPARE(tavola->role(), QAccessible::Table);
  QCOMPARE(tavola->childCount(), 150);
  // Its name: the hint, unless the widget has a name of its own.
  QCOMPARE(tavola->text(QAccessible::Name), QString());
  griglia_->setToolTip(u"Cliccare qui"_qs);
  // Asked again on the same interface, so the name must be worked out at each call and not stored
  // when the interface is made.
  QCOMPARE(tavola->text(QAccessible::Name), u"Cliccare qui"_qs);
  griglia_->setAccessibleName(u"Tabellone"_qs);
  QCOMPARE(tavola->text(QAccessible::Name), u"Tabellone"_qs);

  // Column and row count from 0 as in the code, while the spoken name counts from 1: (14, 9) is
  // read as "colonna 15, riga 10".
  struct Attesa {
    int colonna, riga;
    const char* nome;
    const char* valore;
  };
  for (const Attesa& attesa : {Attesa{0, 0, "colonna 1, riga 1", "vuota"}, Attesa{0, 9, "colonna 1, riga 10", "X"},
                               Attesa{14, 9, "colonna 15, riga 10", "O"}, Attesa{6, 2, "colonna 7, riga 3", "vuota"}}) {
    // Children are numbered row by row: (6, 2) is 2 * 15 + 6 = 36, and (14, 9) is 9 * 15 + 14 =
    // 149, the last.
    const int indice = attesa.riga * lampo::kColonne + attesa.colonna;
    QAccessibleInterface* cella = tavola->child(indice);
    QVERIFY(cella);
    QCOMPARE(cella->role(), QAccessible::Cell);
    QCOMPARE(cella->text(QAccessible::Name), QString::fromLatin1(attesa.nome));
    QCOMPARE(cella->text(QAccessible::Value), QString::fromLatin1(attesa.valore));
    QCOMPARE(cella->text(QAccessible::Description), QString::fromLatin1(attesa.valore));
    QCOMPARE(cella->parent(), tavola);
    QCOMPARE(tavola->indexOfChild(cella), indice);
    QCOMPARE(tavola->child(indice), cella);  // the same interface every time
  }
  // 150 is one past the last index and must give null, not wrap round or create another cell.
  QVERIFY(!tavola->child(150));

  // The same cells through the table interfaces, addressed (row, column).
  QAccessibleTableInterface* tabella = tavola->tableInterface();
  QVERIFY(tabella);
  QCOMPARE(tabella->columnCount(), 15);
  QCOMPARE(tabella->rowCount(), 10);
  // The row comes first here, the reverse of rettangoloCella and Centro: row 9, column 14 is child
  // 149.
  QCOMPARE(tabella->cellAt(9, 14), tavola->child(149));
  QCOMPARE(tabella->cellAt(2, 6), tavola->child(2 * lampo::kColonne + 6));
  QVERIFY(!tabella->cellAt(10, 0));
  QVERIFY(!tabella->cellAt(0, 15));
  // Fetched before the cell is selected and asked again at the end, so its selected state has to
  // be read live from the board.
  QAccessibleTableCellInterface* cellaTabella = tabella->cellAt(2, 6)->tableCellInterface();
  QVERIFY(cellaTabella);
  QCOMPARE(cellaTabella->columnIndex(), 6);
  QCOMPARE(cellaTabella->rowIndex(), 2);
  QCOMPARE(cellaTabella->table(), tavola);

  // The cell under a point, and the focused cell once the board has the focus.
  QTest::mouseClick(griglia_, Qt::LeftButton, {}, Centro(6, 2));
  // childAt() expects screen coordinates, so the board's own have to be converted first.
  const QPoint globale = griglia_->mapToGlobal(Centro(6, 2));
  QCOMPARE(tavola->childAt(globale.x(), globale.y()), tavola->child(2 * lampo::kColonne + 6));
  QCOMPARE(tavola->focusChild(), tavola->child(2 * lampo::kColonne + 6));
  QVERIFY(tavola->child(2 * lampo::kColonne + 6)->state().focused);
  QVERIFY(!tavola->child(0)->state().focused);
  // The list must hold exactly one cell, the current one.
  QCOMPARE(tabella->selectedCells(), QList<QAccessibleInterface*>{tavola->child(2 * lampo::kColonne + 6)});
  QVERIFY(cellaTabella->isSelected());
}

// Supplies main() with a QApplication, which widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestGrigliaWidget)
#include "test_griglia_widget.moc"
