// The victory, help and contacts windows, each built on its own with a fresh
// game, as the main window would open them.
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "game/gioco.h"
#include "ui/help.h"
#include "ui/immagini.h"
#include "ui/lampo2.h"
#include "ui/recap.h"
#include "ui/testo_qt.h"

using namespace lampo;

namespace {

// Serves as a mask in impostazioni(): the window's flags are ANDed with it and must equal the
// row's value exactly, so a button the row leaves out must be absent. The context-help button is
// in the mask although no row asks for it, which makes all three windows prove that they lack it.
constexpr Qt::WindowFlags kPulsanti = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                      Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                      Qt::WindowContextHelpButtonHint;

// Writes into a game that a window may already be using. Tests call it again after the window is
// built to change the record under it, and then expect the labels to change at the next mouse
// move.
void Giocatori(Gioco& gioco, const std::string& uno, const std::string& due, const std::string& vincitore) {
  gioco.partita.giocatore1.assegna(uno);
  gioco.partita.giocatore2.assegna(due);
  gioco.vincitore = vincitore;
}

// A victory window on a game of the given players, with a main window of
// its own that is never shown.
struct BancoVittoria {
  // The order of these three members matters. They are built in this order and destroyed in
  // reverse, so the game and the main window exist before the form that is given them and outlive
  // it.
  Gioco gioco;
  QWidget principale;
  TForm3 form;

  // The comma expression fills in the game first and then yields that same member, so the names
  // are already in place when the form's constructor runs. With no arguments all three names are
  // empty.
  explicit BancoVittoria(const std::string& uno = {}, const std::string& due = {}, const std::string& vincitore = {})
      : form((Giocatori(gioco, uno, due, vincitore), gioco), principale) {}

  // Returns false if the window is not exposed before the wait times out. Callers wrap it in
  // QVERIFY, so a test stops there instead of going on with a window that never appeared.
  bool mostra() {
    form.show();
    return QTest::qWaitForWindowExposed(&form);
  }
};

// The help text as a reader would copy it from the screen, written here
// apart from the program's own copy.
QStringList RigheAttese() {
  const QString s14(14, QLatin1Char(' '));
  return {
      u"SCOPO DEL GIOCO:"_qs,
      QString(),
      u"In questo gioco bisogna cercare di "_qs,
      u"posizionare"_qs,
      u"nelle righe o nelle colonne 5 simboli"_qs,
      u"uguali (simile a lampo 4)."_qs,
      QString(),
      u"Il gioco si svolge su un tabellone di"_qs,
      u"10 righe e 14 colonne."_qs,
      QString(),
      u"OPZIONI DI GIOCO:"_qs,
      QString(),
      u"In questo gioco \u00e8 possibile salvare la"_qs,
      u"partita, per poi proseguirla in futuro,"_qs,
      u"calcellarla, aprirla; inoltre, il gioco,"_qs,
      u"\u00e8 dotato di un orologio e di un"_qs,
      u"calendario che memorizzano:"_qs,
      u"quando \u00e8 stata giocata una parita,"_qs,
      u"i nomi dei giocatori e inoltre"_qs,
      u"memorizza l'ultimo segno giocato."_qs,
      QString(),
      u"TASTI DI SCELTA RAPIDA:"_qs,
      QString(),
      u"F9"_qs + s14 + u": avvia la parita;"_qs,
      u"F2"_qs + s14 + u": salva una partita;"_qs,
      u"CTRL+X        : esce dal gioco;"_qs,
      u"SHIFT+F2     : salva la partita"_qs,
      QString(17, QLatin1Char(' ')) + u"con un'altro nome;"_qs,
      QString(),
      u"ATTENZIONE:"_qs,
      QString(),
      u"Per utilizzare tutte le funzioni"_qs,
      u"di questo gioco \u00e8 necessario"_qs,
      u"seguire attentamente queste"_qs,
      u"istruzioni:"_qs,
      QString(),
      u"- Aprire il men\u00f9 a tendina"_qs,
      u"  e in seguito, cliccare"_qs,
      u"  sull'opzione utility per"_qs,
      u"  le partite e infine cliccare"_qs,
      u"  sul comando crea directoty."_qs,
      QString(),
      u"- Eseguendo questa operazione"_qs,
      u"  si sfrutter\u00e0 al meglio il"_qs,
      u"  gioco e cos\u00ec si potranno "_qs,
      u"  conservare tutte le partite"_qs,
      u"  in un unica directory."_qs,
      QString(),
      u"- Infine, se si vuole cancellare"_qs,
      u"  una partita, cliccare sempre"_qs,
      u"  su utility per le partire e"_qs,
      u"  sceglire il comando cancella"_qs,
      u"  partite; selezionando il file"_qs,
      u"  desiderato, la partita verr\u00e0"_qs,
      u"  cancellata autotomaticamente."_qs,
  };
}

// A close asked for by the user through the window manager: the request
// reaches the native window, as the close box or Alt+F4 would send it.
bool ChiudeUtente(QWidget& finestra) {
  // The native window exists once the widget has been shown, so callers must show it first; before
  // that windowHandle() is null. A close event starts out accepted, so a false result means that
  // the window itself turned the request down.
  QCloseEvent evento;
  QApplication::sendEvent(finestra.windowHandle(), &evento);
  return evento.isAccepted();
}

// A point of the victory picture that no label covers.
const QPoint kPuntoLibero(200, 40);

}  // namespace

// The slots are the test cases, and a slot named X_data supplies the rows for X. The class has no
// data members: each test builds its own game and windows, so no test depends on another having
// run before it.
class TestFinestre : public QObject {
  Q_OBJECT

 private slots:
  // ---- What the three windows share ----

  // Each window as designed: a top-level window of its own, hidden until
  // shown, of fixed size at its place, with its caption, icon and title-bar
  // buttons, and never keeping the program running.
  void impostazioni_data() {
    // QFETCH looks columns up by name, so these strings must match the variable names in
    // impostazioni(). The "finestra" value does two jobs: it selects which class to build and is
    // also the object name expected of it.
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QPoint>("posizione");
    QTest::addColumn<QSize>("cliente");
    QTest::addColumn<int>("pulsanti");  // which of kPulsanti the title bar shows
    QTest::newRow("victory: no button at all")
        << u"Form3"_qs << u"Vittoria"_qs << QPoint(211, 196) << QSize(415, 291) << 0;
    // The flags are stored as a plain int to match the column's type, and are turned back into
    // window flags for the comparison.
    QTest::newRow("help: close and minimise")
        << u"Form4"_qs << u"Guida lampo 5"_qs << QPoint(255, 164) << QSize(288, 347)
        << int(Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    QTest::newRow("contacts: close only")
        << u"Form5"_qs << u"Contatti"_qs << QPoint(218, 205) << QSize(276, 214)
        << int(Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  }
  void impostazioni() {
    QFETCH(QString, finestra);
    QFETCH(QString, titolo);
    QFETCH(QPoint, posizione);
    QFETCH(QSize, cliente);
    QFETCH(int, pulsanti);
    Gioco gioco;
    QWidget principale;
    // Declared after the game and the main window so that the form is destroyed before them.
    std::unique_ptr<QWidget> form;
    if (finestra == u"Form3"_qs) form = std::make_unique<TForm3>(gioco, principale);
    if (finestra == u"Form4"_qs) form = std::make_unique<TForm4>();
    if (finestra == u"Form5"_qs) form = std::make_unique<TForm5>();
    // A row whose name matches none of the three leaves the pointer null, and the test stops here
    // rather than dereferencing it.
    QVERIFY(form);
    QCOMPARE(form->objectName(), finestra);
    QCOMPARE(form->windowTitle(), titolo);
    QVERIFY(form->isWindow());
    // The victory window is handed the main window, yet must not become its child; the null parent
    // proves that the two are linked in some other way.
    QCOMPARE(form->parentWidget(), nullptr);
    QVERIFY(!form->isVisible());
    QVERIFY(!form->testAttribute(Qt::WA_QuitOnClose));
    QCOMPARE(form->pos(), posizione);
    // Equal minimum and maximum sizes are what makes the window fixed: the user has no size to
    // drag it to.
    QCOMPARE(form->minimumSize(), cliente);
    QCOMPARE(form->maximumSize(), cliente);
    QVERIFY(!form->windowIcon().isNull());
    const Qt::WindowFlags flags = form->windowFlags();
    // The type bits are compared as a whole, because dialogs and tool windows also contain the
    // Qt::Window bit and a simple flag test would let them through.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    // With this hint Qt stops adding its default title-bar buttons, so the ones asked for
    // explicitly are what counts.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QCOMPARE(flags & kPulsanti, Qt::WindowFlags(pulsanti));
  }

  // ---- Victory window ----

  void vittoria_controlli() {
    BancoVittoria b;
    // Looks the control up by object name and type and requires the very object that the public
    // member points to, so both ways of reaching it agree.
    QCOMPARE(b.form.findChild<QLabel*>(u"Image1"_qs), b.form.Image1);
    QCOMPARE(b.form.findChild<QLabel*>(u"Label1"_qs), b.form.Label1);
    QCOMPARE(b.form.findChild<QLabel*>(u"Label2"_qs), b.form.Label2);
    // The picture control is larger than the 415 by 291 window, by 2 pixels across and 6 down.
    // That overhang is what the scroll tests below rely on.
    QCOMPARE(b.form.Image1->geometry(), QRect(0, 0, 417, 297));
    QCOMPARE(b.form.Image1->toolTip(), u"Cliccare per uscire"_qs);
    QCOMPARE(b.form.Label1->pos(), b.form.Image1->pos() + QPoint(32, 120));
    QCOMPARE(b.form.Label2->pos(), b.form.Image1->pos() + QPoint(216, 120));
    for (QLabel* etichetta : {b.form.Label1, b.form.Label2}) {
      QCOMPARE(etichetta->font().pixelSize(), 15);
      QVERIFY(etichetta->font().bold());
      QCOMPARE(etichetta->textFormat(), Qt::PlainText);
      QVERIFY(!etichetta->autoFillBackground());
      QVERIFY(!etichetta->wordWrap());
    }
  }

  // The picture is centred in its control: 2 pixels in from the left, the
  // top 2 rows and the bottom 3 cut off.
  void vittoria_immagine_centrata() {
    // The window is not shown here: grab() renders the control on its own, so the whole 417 by 297
    // area is compared and not just the part a scrolled window would reveal.
    BancoVittoria b;
    const QImage quadro = immagini::Vittoria().toImage();
    const QImage mostrato = b.form.Image1->grab().toImage();
    QCOMPARE(mostrato.size(), QSize(417, 297));
    // Picture column 0 must land on control column 2 and column 411 on 413, while control row 0
    // shows picture row 2 and row 296 shows row 298. The first mismatch is reported with both
    // positions. Control columns 0, 1 and 414 to 416 stay outside the picture and are checked
    // afterwards.
    for (int y = 0; y < 297; ++y)
      for (int x = 0; x < 412; ++x)
        if (mostrato.pixel(x + 2, y) != quadro.pixel(x, y + 2))
          QFAIL(qPrintable(QStringLiteral("picture pixel %1,%2 not at %3,%4").arg(x).arg(y + 2).arg(x + 2).arg(y)));
    // The two columns at each side that the picture does not reach.
    for (const int x : {0, 1, 414, 415, 416})
      QVERIFY(mostrato.pixel(x, 150) != quadro.pixel(0, 152));
  }

  void vittoria_barre_di_scorrimento() {
    BancoVittoria b;
    QVERIFY(b.mostra());
    auto* area = b.form.findChild<QScrollArea*>();
    QVERIFY(area != nullptr);
    QCOMPARE(area->geometry(), QRect(0, 0, 415, 291));
    // The bars may be laid out a little after the window is exposed, so this check polls. Once it
    // passes, the remaining checks are made at once.
    QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
    QVERIFY(area->verticalScrollBar()->isVisible());
    QVERIFY(area->horizontalScrollBar()->maximum() > 0);
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
  }

  // The scroll range reaches the labels' text wherever long names take it,
  // and no further than the picture when they are short.
  void vittoria_scorrimento_fino_alle_etichette_data() {
    // The test passes the second name as the winner as well, so nome2 goes to the left label at x
    // 32 and nome1 to the right label at x 216. A long loser's name therefore pushes the range out
    // furthest, as its label starts further to the right.
    QTest::addColumn<QByteArray>("nome1");
    QTest::addColumn<QByteArray>("nome2");
    QTest::newRow("short names: the picture's overhang") << QByteArray("Anna") << QByteArray("Bruno");
    QTest::newRow("the loser's name of 20 characters") << QByteArray("Bartolomeo Capodimon") << QByteArray("Anna");
    // The full name has 21 characters, and left(20) drops the last letter.
    QTest::newRow("the winner's name of 20 characters") << QByteArray("Anna") << QByteArray("Anna Maria Franceschi").left(20);
    QTest::newRow("both of 20 wide characters") << QByteArray(20, 'W') << QByteArray(20, 'M');
  }
  void vittoria_scorrimento_fino_alle_etichette() {
    QFETCH(QByteArray, nome1);
    QFETCH(QByteArray, nome2);
    BancoVittoria b(nome1.toStdString(), nome2.toStdString(), nome2.toStdString());
    QVERIFY(b.mostra());
    auto* area = b.form.findChild<QScrollArea*>();
    QVERIFY(area != nullptr);
    // Each time the texts change: long names first, then short ones again.
    for (const bool lunghi : {true, false}) {
      // The second pass puts short names into the same game while the window is open, which proves
      // that the range shrinks again and does not keep the widest size it ever had.
      if (!lunghi) Giocatori(b.gioco, "Ada", "Bo", "Bo");
      b.form.Image1MouseMove();
      // QRect::right() is left plus width minus 1, hence the added 1 to get the width needed. The
      // picture's 417 is the floor: a label at x 216 and 150 wide ends at 366 and changes nothing,
      // but one 250 wide ends at 466 and sets the range.
      const int destra = std::max({417, b.form.Label1->geometry().right() + 1, b.form.Label2->geometry().right() + 1});
      const int sotto = std::max({297, b.form.Label1->geometry().bottom() + 1, b.form.Label2->geometry().bottom() + 1});
      // The maximum is the content size less the visible size, and the viewport is already reduced
      // by the scroll bars. Polling allows for a layout that is still pending.
      QTRY_COMPARE(area->horizontalScrollBar()->maximum(), destra - area->viewport()->width());
      QCOMPARE(area->verticalScrollBar()->maximum(), sotto - area->viewport()->height());
      // Scrolled to the end, the end of each text is in view.
      area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
      for (QLabel* etichetta : {b.form.Label1, b.form.Label2}) {
        // The label's right edge in viewport coordinates, after scrolling. A value equal to the
        // viewport's width still means that the last pixel is in view, hence the <= below.
        const int fine = etichetta->mapTo(area->viewport(), QPoint(etichetta->width(), 0)).x();
        QVERIFY2(fine <= area->viewport()->width(), qPrintable(etichetta->text()));
      }
      // Positions are relative to the scrolled content, so neither the new text nor the scrolling
      // may change them.
      QCOMPARE(b.form.Label1->pos(), QPoint(32, 120));
      QCOMPARE(b.form.Label2->pos(), QPoint(216, 120));
    }
  }

  // The names are in the game from the start, yet showing the window must not fill in the labels;
  // that waits for the first mouse move over the picture.
  void vittoria_etichette_vuote_prima_del_mouse() {
    BancoVittoria b("Anna", "Bruno", "Anna");
    QVERIFY(b.mostra());
    QCOMPARE(b.form.Label1->text(), QString());
    QCOMPARE(b.form.Label2->text(), QString());
  }

  void vittoria_etichette_data() {
    QTest::addColumn<QByteArray>("nome1");
    QTest::addColumn<QByteArray>("nome2");
    QTest::addColumn<QByteArray>("vincitore");
    QTest::addColumn<QString>("sinistra");
    QTest::addColumn<QString>("destra");
    QTest::newRow("player 1 wins") << QByteArray("Anna") << QByteArray("Bruno") << QByteArray("Anna")
                                   << u"Anna ha vinto"_qs << u"Bruno ha perso"_qs;
    QTest::newRow("player 2 wins") << QByteArray("Anna") << QByteArray("Bruno") << QByteArray("Bruno")
                                   << u"Bruno ha vinto"_qs << u"Anna ha perso"_qs;
    QTest::newRow("same names") << QByteArray("Carlo") << QByteArray("Carlo") << QByteArray("Carlo")
                                << u"Carlo ha vinto"_qs << u"Carlo ha perso"_qs;
    // The winner is matched exactly against player 1's name. Whatever differs, be it case, a
    // trailing blank, an empty string or a stranger's name, makes player 2 the winner, as this row
    // and the three after it show.
    QTest::newRow("winner differs in case") << QByteArray("Anna") << QByteArray("Bruno") << QByteArray("anna")
                                            << u"Bruno ha vinto"_qs << u"Anna ha perso"_qs;
    QTest::newRow("winner with a trailing blank") << QByteArray("Anna") << QByteArray("Bruno") << QByteArray("Anna ")
                                                  << u"Bruno ha vinto"_qs << u"Anna ha perso"_qs;
    QTest::newRow("winner empty") << QByteArray("Anna") << QByteArray("Bruno") << QByteArray()
                                  << u"Bruno ha vinto"_qs << u"Anna ha perso"_qs;
    QTest::newRow("winner neither") << QByteArray("Anna") << QByteArray("Bruno") << QByteArray("Dario")
                                    << u"Bruno ha vinto"_qs << u"Anna ha perso"_qs;
    // An empty winner equals an empty first name, and the sentences keep the blank that would
    // follow the name.
    QTest::newRow("both names empty, winner empty") << QByteArray() << QByteArray() << QByteArray()
                                                    << u" ha vinto"_qs << u" ha perso"_qs;
    QTest::newRow("markup shown literally")
        << QByteArray("<b>x</b><img>") << QByteArray("&amp;<i>y") << QByteArray("<b>x</b><img>")
        << u"<b>x</b><img> ha vinto"_qs << u"&amp;<i>y ha perso"_qs;
    // The sentence has a place for the name: a name's own places stay as typed.
    QTest::newRow("names holding places") << QByteArray("%1 e %2") << QByteArray("100%") << QByteArray("100%")
                                          << u"100% ha vinto"_qs << u"%1 e %2 ha perso"_qs;
    QTest::newRow("Windows-1252 letters") << QByteArray("Nicol\xF2") << QByteArray("Jos\xE9") << QByteArray("Jos\xE9")
                                          << u"Jos\u00e9 ha vinto"_qs << u"Nicol\u00f2 ha perso"_qs;
    QTest::newRow("names of 20 characters") << QByteArray("ABCDEFGHIJKLMNOPQRST") << QByteArray("abcdefghijklmnopqrst")
                                            << QByteArray("ABCDEFGHIJKLMNOPQRST")
                                            << u"ABCDEFGHIJKLMNOPQRST ha vinto"_qs << u"abcdefghijklmnopqrst ha perso"_qs;
  }
  void vittoria_etichette() {
    QFETCH(QByteArray, nome1);
    QFETCH(QByteArray, nome2);
    QFETCH(QByteArray, vincitore);
    QFETCH(QString, sinistra);
    QFETCH(QString, destra);
    BancoVittoria b(nome1.toStdString(), nome2.toStdString(), vincitore.toStdString());
    b.form.Image1MouseMove();
    QCOMPARE(b.form.Label1->text(), sinistra);
    QCOMPARE(b.form.Label2->text(), destra);
    // Sized to the text, on one line, nothing cut off.
    for (QLabel* etichetta : {b.form.Label1, b.form.Label2}) {
      // The label must have grown from its empty size to the new text. A height under two lines
      // rules out wrapping.
      QVERIFY(etichetta->width() >= etichetta->fontMetrics().horizontalAdvance(etichetta->text()));
      QVERIFY(etichetta->height() < 2 * etichetta->fontMetrics().height());
    }
    QCOMPARE(b.form.Label1->pos(), QPoint(32, 120));
    QCOMPARE(b.form.Label2->pos(), QPoint(216, 120));
  }

  // The texts come from the record as it stands at each move, not as it was
  // when the window opened.
  void vittoria_rilegge_a_ogni_movimento() {
    BancoVittoria b("Anna", "Bruno", "Anna");
    b.form.Image1MouseMove();
    QCOMPARE(b.form.Label1->text(), u"Anna ha vinto"_qs);
    // The winner stays "Anna", who is now neither player, so after the next move player 2, Franco,
    // is shown as the winner. Until that move the label must keep its old text.
    Giocatori(b.gioco, "Elena", "Franco", "Anna");
    QCOMPARE(b.form.Label1->text(), u"Anna ha vinto"_qs);
    b.form.Image1MouseMove();
    QCOMPARE(b.form.Label1->text(), u"Franco ha vinto"_qs);
    QCOMPARE(b.form.Label2->text(), u"Elena ha perso"_qs);
  }

  void vittoria_mouse_sul_quadro_e_non_sulle_scritte() {
    BancoVittoria b("Anna", "Bruno", "Anna");
    QVERIFY(b.mostra());
    // The free point lies at y 40, above the labels, which start at y 120. The later move to (210,
    // 50) is clear of them too.
    QTest::mouseMove(b.form.Image1, kPuntoLibero);
    QTRY_COMPARE(b.form.Label1->text(), u"Anna ha vinto"_qs);
    QCOMPARE(b.form.Label2->text(), u"Bruno ha perso"_qs);

    // Over a label's text the picture hears nothing.
    Giocatori(b.gioco, "Anna", "Bruno", "Bruno");
    // The game now names Bruno as winner, so if the picture heard these moves the left label would
    // change. There are two moves so that the pointer also travels within the label after entering
    // it.
    QTest::mouseMove(b.form.Label2, QPoint(5, 5));
    QTest::mouseMove(b.form.Label2, QPoint(8, 6));
    QCOMPARE(b.form.Label1->text(), u"Anna ha vinto"_qs);
    QTest::mouseMove(b.form.Image1, kPuntoLibero + QPoint(10, 10));
    QTRY_COMPARE(b.form.Label1->text(), u"Bruno ha vinto"_qs);
  }

  void vittoria_doppio_clic_mostra_la_principale() {
    BancoVittoria b;
    QVERIFY(b.mostra());
    // The main window is shown beside the victory window, which must neither hide nor move.
    QTest::mouseDClick(b.form.Image1, Qt::LeftButton, {}, kPuntoLibero);
    QTRY_VERIFY(b.principale.isVisible());
    QVERIFY(b.form.isVisible());
    QCOMPARE(b.form.pos(), QPoint(211, 196));
    // Again, with the main window already shown: nothing changes.
    b.form.Image1DblClick();
    QVERIFY(b.principale.isVisible());
    QVERIFY(b.form.isVisible());
  }

  void vittoria_doppio_clic_destro_non_conta() {
    BancoVittoria b;
    QVERIFY(b.mostra());
    QTest::mouseDClick(b.form.Image1, Qt::RightButton, {}, kPuntoLibero);
    QVERIFY(!b.principale.isVisible());
  }

  void vittoria_due_finestre_indipendenti() {
    Gioco gioco;
    Giocatori(gioco, "Anna", "Bruno", "Anna");
    QWidget principale;
    // Both windows share one game and one main window but have labels of their own: a move in the
    // first leaves the second blank.
    TForm3 prima(gioco, principale);
    TForm3 seconda(gioco, principale);
    prima.show();
    seconda.show();
    QCOMPARE(prima.pos(), seconda.pos());
    prima.Image1MouseMove();
    QCOMPARE(prima.Label1->text(), u"Anna ha vinto"_qs);
    QCOMPARE(seconda.Label1->text(), QString());
    seconda.Image1DblClick();
    QVERIFY(principale.isVisible());
    // Hidden again so that the first window's double click has something to prove; otherwise the
    // main window would still be visible from the second's.
    principale.hide();
    prima.Image1DblClick();
    QVERIFY(principale.isVisible());
    QVERIFY(prima.isVisible() && seconda.isVisible());
  }

  void vittoria_non_si_chiude() {
    BancoVittoria b;
    QVERIFY(b.mostra());
    // A user's request must be refused and leave the window open. The end-of-program test below
    // needs the opposite answer from the same window, so a change to its close handling has to
    // satisfy both.
    QVERIFY(!ChiudeUtente(b.form));
    QVERIFY(b.form.isVisible());
  }

  // When the program ends, the application closes every window through its
  // native window, as here; a refusal would keep the program running.
  void vittoria_si_chiude_alla_fine_del_programma() {
    BancoVittoria b;
    QVERIFY(b.mostra());
    QVERIFY(b.form.windowHandle()->close());
    QVERIFY(!b.form.isVisible());
  }

  // ---- Help window ----

  void guida_memo() {
    TForm4 form;
    QCOMPARE(form.findChild<QPlainTextEdit*>(u"Memo1"_qs), form.Memo1);
    QCOMPARE(form.Memo1->geometry(), QRect(0, 0, 289, 345));
    // The form is not shown here, so isVisible() would be false; isVisibleTo() asks whether the
    // memo would appear along with its form.
    QVERIFY(form.Memo1->isVisibleTo(&form));
    QVERIFY(form.Memo1->isReadOnly());
    QCOMPARE(form.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(form.Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(form.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(form.Memo1->font().pixelSize(), 13);
    QVERIFY(form.Memo1->font().bold());
  }

  void guida_testo_data() {
    QTest::addColumn<int>("riga");
    // One row per line of text, numbered from 1, so that a failure names the line. The test
    // subtracts 1 to index the lists.
    for (int i = 1; i <= 55; ++i) QTest::addRow("line %d", i) << i;
  }
  void guida_testo() {
    QFETCH(int, riga);
    TForm4 form;
    const QStringList mostrate = form.Memo1->toPlainText().split(QLatin1Char('\n'));
    const QStringList attese = RigheAttese();
    // Both sizes are checked before indexing, so a missing line fails here and does not read past
    // the end of a list.
    QCOMPARE(attese.size(), 55);
    QCOMPARE(mostrate.size(), 55);
    const std::string mostrata = InCp1252(mostrate[riga - 1]);
    const std::string attesa = InCp1252(attese[riga - 1]);
    // Shown in hexadecimal so that differences the eye would miss can be read in the failure
    // message: a lost trailing blank appears as a missing 20.
    QCOMPARE(QByteArray::fromStdString(mostrata).toHex(' '), QByteArray::fromStdString(attesa).toHex(' '));
  }

  void guida_testo_intero() {
    TForm4 form;
    const std::string atteso = InCp1252(RigheAttese().join(QLatin1Char('\n')));
    QCOMPARE(InCp1252(form.Memo1->toPlainText()), atteso);
    QCOMPARE(InCp1252(TestoGuida()), atteso);
    // The lines are joined by 54 line feeds with none after the last, so a final one would add a
    // 56th, empty line to the memo.
    QVERIFY(!TestoGuida().endsWith(QLatin1Char('\n')));
  }

  void guida_in_sola_lettura() {
    TForm4 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Memo1->setFocus();
    const QString prima = form.Memo1->toPlainText();
    QTest::keyClicks(form.Memo1, u"abc xyz"_qs);
    QTest::keyClick(form.Memo1, Qt::Key_Return);
    QTest::keyClick(form.Memo1, Qt::Key_Backspace);
    QTest::keyClick(form.Memo1, Qt::Key_Delete);
    // Select all comes before cut, so that the cut has the whole text to remove if the memo were
    // editable. The paste then tries the other direction.
    QTest::keyClick(form.Memo1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form.Memo1, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(form.Memo1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form.Memo1->toPlainText(), prima);
  }

  void guida_nuova_dalla_prima_riga() {
    TForm4 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QScrollBar* barra = form.Memo1->verticalScrollBar();
    QVERIFY(barra->isVisible());
    QVERIFY(barra->maximum() > 0);  // the text is longer than the window
    QCOMPARE(barra->value(), 0);
    // The scroll value alone does not say which text is on screen, so this also asks which line
    // lies under the top left corner.
    QCOMPARE(form.Memo1->cursorForPosition(QPoint(5, 5)).blockNumber(), 0);
    QVERIFY(!form.Memo1->horizontalScrollBar()->isVisible());
  }

  void guida_due_finestre_indipendenti() {
    TForm4 prima;
    TForm4 seconda;
    prima.show();
    seconda.show();
    QVERIFY(QTest::qWaitForWindowExposed(&seconda));
    QCOMPARE(prima.pos(), seconda.pos());
    seconda.Memo1->verticalScrollBar()->setValue(seconda.Memo1->verticalScrollBar()->maximum());
    QCOMPARE(prima.Memo1->verticalScrollBar()->value(), 0);
    // Closing one hides it; the other stays open and scrollable.
    QVERIFY(prima.close());
    QVERIFY(!prima.isVisible());
    QVERIFY(seconda.isVisible());
    seconda.Memo1->verticalScrollBar()->setValue(0);
    QCOMPARE(seconda.Memo1->verticalScrollBar()->value(), 0);
  }

  void guida_chiusa_resta_nascosta_e_viva() {
    TForm4 proprietario;
    // QPointer turns null when its object is deleted, which lets the test tell a window that was
    // merely hidden by closing from one that was destroyed.
    QPointer<TForm4> form = new TForm4(&proprietario);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QVERIFY(ChiudeUtente(*form));
    QVERIFY(!form.isNull());
    QVERIFY(!form->isVisible());
  }

  void guida_eliminata_con_il_proprietario() {
    auto proprietario = std::make_unique<TForm4>();
    // The owner passed here governs lifetime alone: deleting it deletes the windows given to it,
    // although parentWidget() stays null and showing one does not show the owner.
    QPointer<TForm4> una = new TForm4(proprietario.get());
    QPointer<TForm4> altra = new TForm4(proprietario.get());
    auto libera = std::make_unique<TForm4>();
    QPointer<TForm4> sua = new TForm4(libera.get());
    // Separate windows, not parts of the owner.
    QCOMPARE(una->parentWidget(), nullptr);
    QVERIFY(una->isWindow());
    una->show();
    QVERIFY(!proprietario->isVisible());
    proprietario.reset();
    QVERIFY(una.isNull());
    QVERIFY(altra.isNull());
    QVERIFY(!sua.isNull());
    // A window that dies before its owner leaves the owner sound.
    delete sua.data();
    // The owned window is already gone, so its owner must have forgotten it; otherwise this would
    // delete it a second time.
    libera.reset();
  }

  // ---- Contacts window ----

  void contatti_immagine() {
    TForm5 form;
    QCOMPARE(form.findChild<QLabel*>(u"Image1"_qs), form.Image1);
    // The control is larger than the 276 by 214 window and there is no scroll area, so the part
    // beyond the edge is cut off.
    QCOMPARE(form.Image1->geometry(), QRect(0, 0, 313, 225));
    QVERIFY(form.findChild<QScrollArea*>() == nullptr);
  }

  void contatti_immagine_dall_angolo() {
    TForm5 form;
    const QImage quadro = immagini::Contatti().toImage();
    const QImage mostrato = form.Image1->grab().toImage();
    // The same coordinates are read from both images, so a picture that was centred or scaled
    // would differ at the sampled points, unlike the victory picture with its offset of 2.
    for (const QPoint p : {QPoint(0, 0), QPoint(274, 0), QPoint(0, 213), QPoint(274, 213), QPoint(137, 100)})
      QCOMPARE(mostrato.pixel(p), quadro.pixel(p));
  }

  void contatti_piu_finestre() {
    TForm5 prima;
    TForm5 seconda;
    prima.show();
    seconda.show();
    QVERIFY(QTest::qWaitForWindowExposed(&seconda));
    QCOMPARE(prima.pos(), seconda.pos());
    QVERIFY(ChiudeUtente(prima));
    QVERIFY(!prima.isVisible());
    QVERIFY(seconda.isVisible());
  }

  // ---- Pictures of the windows, for a person to look at ----

  void salva_png() {
    const QString cartella = qEnvironmentVariable("LAMPO_SCREENSHOTS");
    // Skips the rest of the function, so an ordinary run writes no files.
    if (cartella.isEmpty()) QSKIP("LAMPO_SCREENSHOTS is not set");
    QVERIFY(QDir().mkpath(cartella));
    const QDir dir(cartella);

    Gioco gioco;
    Giocatori(gioco, "Anna", "Bruno", "Anna");
    QWidget principale;
    TForm3 vittoria(gioco, principale);
    vittoria.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vittoria));
    // Taken before any mouse move, so the labels are still empty; the next picture shows them
    // filled in.
    QVERIFY(vittoria.grab().save(dir.filePath(u"finestra_vittoria_aperta.png"_qs)));
    vittoria.Image1MouseMove();
    QVERIFY(vittoria.grab().save(dir.filePath(u"finestra_vittoria.png"_qs)));

    TForm4 guida;
    guida.show();
    QVERIFY(QTest::qWaitForWindowExposed(&guida));
    QVERIFY(guida.grab().save(dir.filePath(u"finestra_guida.png"_qs)));

    TForm5 contatti;
    contatti.show();
    QVERIFY(QTest::qWaitForWindowExposed(&contatti));
    QVERIFY(contatti.grab().save(dir.filePath(u"finestra_contatti.png"_qs)));
  }
};

// Supplies main(), which creates the application object before the test class and runs its slots.
// The generated file included after it is needed because the Q_OBJECT class is defined in a source
// file and not in a header.
QTEST_MAIN(TestFinestre)
#include "test_finestre.moc"
