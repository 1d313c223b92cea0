// The menu's short-cut keys from every window of the program: also while the
// main window is hidden, never through a disabled menu, never while a modal
// dialog is open, and never twice.
#include <QDialog>
#include <QPlainTextEdit>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "tests/ui/test_lampo_banco.h"
#include "ui/recap.h"

using banco::BancoFinestra;
using lampo::Risposta;
using lampo::TForm5;

namespace {

// A control that counts the keys that reach it; QTest presses a modifier as
// a key of its own, which is left out.
class Ricevitore : public QWidget {
 public:
  // Stays at zero when a key is taken before it reaches the control, which is how the tests tell a
  // swallowed key from a delivered one.
  int tasti = 0;

 protected:
  void keyPressEvent(QKeyEvent* evento) override {
    const int k = evento->key();
    if (k != Qt::Key_Shift && k != Qt::Key_Control && k != Qt::Key_Alt && k != Qt::Key_Meta) ++tasti;
    evento->accept();
  }
};

struct Tasto {
  Qt::Key tasto;
  Qt::KeyboardModifiers modificatori;
};

// A name not listed gives F3, and that is how the "F3" of altriTastiArrivanoAiControlli gets its
// key. A new key name needs a line of its own above the last return.
Tasto TastoDi(const QString& nome) {
  if (nome == QLatin1String("F1")) return {Qt::Key_F1, Qt::NoModifier};
  if (nome == QLatin1String("F2")) return {Qt::Key_F2, Qt::NoModifier};
  if (nome == QLatin1String("Shift+F2")) return {Qt::Key_F2, Qt::ShiftModifier};
  if (nome == QLatin1String("F9")) return {Qt::Key_F9, Qt::NoModifier};
  if (nome == QLatin1String("Ctrl+X")) return {Qt::Key_X, Qt::ControlModifier};
  return {Qt::Key_F3, Qt::NoModifier};
}

void Premi(QWidget* dove, const QString& nome) {
  const Tasto t = TastoDi(nome);
  QTest::keyClick(dove, t.tasto, t.modificatori);
}

// Plays a game to a win; the main window is then hidden behind the victory
// window.
bool DopoUnaVittoria(BancoFinestra& b) {
  if (!b.mostra()) return false;
  // The game starts through the click handler, so this set-up does not depend on the short-cut
  // keys that its callers test.
  b.form1->Iniziapartita1Click();
  b.clicCasella("CheckBox1");
  b.giocaFinoAllaVittoria(true);
  // The order matters: the pointer is tested first, so the wait never receives a null window when
  // the game has not ended in a win.
  return b.vittoria() && !b.form1->isVisible() && QTest::qWaitForWindowExposed(b.vittoria());
}

}  // namespace

class TestLampoScorciatoie : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls the function ending in _data first and then runs the test of the same name once
  // for each row, so the two names must keep matching.
  void dallaVittoria_data();
  void dallaVittoria();
  void dallaGuida_data();
  void dallaGuida();
  void esciDallaVittoriaRispostoSi();
  void mortiConUnDialogoModale();
  void mortiConLaFinestraDisabilitata();
  void unaVoltaSola_data();
  void unaVoltaSola();
  void voceIrraggiungibileNonArrivaAiControlli();
  void altriTastiArrivanoAiControlli();
  void menuApertoSiChiude();
};

// Keys in the victory window, the main window hidden: the new messages and
// the new help windows they lead to.
void TestLampoScorciatoie::dallaVittoria_data() {
  // The messages and input boxes are counted from the moment before the key, the file dialogs and
  // help windows in total, since the set-up opens none of these.
  QTest::addColumn<QString>("tasto");
  QTest::addColumn<int>("messaggi");
  QTest::addColumn<int>("input");
  QTest::addColumn<int>("fileDialog");
  QTest::addColumn<int>("guide");

  QTest::newRow("Ctrl+X asks whether to quit") << "Ctrl+X" << 1 << 0 << 0 << 0;
  QTest::newRow("F1 opens a help window") << "F1" << 0 << 0 << 0 << 1;
  QTest::newRow("F2 does nothing") << "F2" << 0 << 0 << 0 << 0;
  QTest::newRow("Shift+F2 does nothing") << "Shift+F2" << 0 << 0 << 0 << 0;
  QTest::newRow("F9 does nothing") << "F9" << 0 << 0 << 0 << 0;
}

void TestLampoScorciatoie::dallaVittoria() {
  QFETCH(QString, tasto);
  QFETCH(int, messaggi);
  QFETCH(int, input);
  QFETCH(int, fileDialog);
  QFETCH(int, guide);

  BancoFinestra b;
  QVERIFY(DopoUnaVittoria(b));
  // The text lists which menu items are enabled and which controls are shown, so comparing it
  // again at the end catches a key that changed the main window without opening anything.
  const QString prima = b.stato();
  // Starting the game has already left messages and input boxes in the record, so only what is
  // added after the key may be compared with the row.
  const auto messaggiPrima = b.dialoghi.messaggi.size();
  const auto inputPrima = b.dialoghi.input.size();

  Premi(b.vittoria(), tasto);

  QCOMPARE(int(b.dialoghi.messaggi.size() - messaggiPrima), messaggi);
  QCOMPARE(int(b.dialoghi.input.size() - inputPrima), input);
  QCOMPARE(int(b.dialoghi.dialoghiFile.size()), fileDialog);
  QCOMPARE(banco::FinestreVisibili<TForm4>().size(), guide);
  if (messaggi) QCOMPARE(b.dialoghi.messaggi.back().testo, std::string("Sei sicuro di voler uscire ?"));
  // No Yes was scripted here, so the question alone must not quit. esciDallaVittoriaRispostoSi
  // covers the other answer.
  QCOMPARE(b.uscite, 0);
  QCOMPARE(b.stato(), prima);
}

// Keys in a help window opened after a win, the main window still hidden.
void TestLampoScorciatoie::dallaGuida_data() {
  QTest::addColumn<QString>("tasto");
  QTest::addColumn<int>("messaggi");
  QTest::addColumn<int>("guide");

  // The column guide counts the help window the test has already opened: F1 makes it 1 + 1 = 2,
  // and the other keys leave it at 1.
  QTest::newRow("F1 opens one more help window") << "F1" << 0 << 2;
  QTest::newRow("Ctrl+X asks whether to quit") << "Ctrl+X" << 1 << 1;
  QTest::newRow("F9 does nothing") << "F9" << 0 << 1;
  QTest::newRow("F2 does nothing") << "F2" << 0 << 1;
  QTest::newRow("Shift+F2 does nothing") << "Shift+F2" << 0 << 1;
}

void TestLampoScorciatoie::dallaGuida() {
  QFETCH(QString, tasto);
  QFETCH(int, messaggi);
  QFETCH(int, guide);

  BancoFinestra b;
  QVERIFY(DopoUnaVittoria(b));
  Premi(b.vittoria(), QStringLiteral("F1"));
  QCOMPARE(banco::FinestreVisibili<TForm4>().size(), 1);
  TForm4* guida = banco::FinestreVisibili<TForm4>().first();
  QVERIFY(QTest::qWaitForWindowExposed(guida));
  const auto messaggiPrima = b.dialoghi.messaggi.size();

  // The key goes to a control inside the help window, not to the window itself, so the short cut
  // must work even when a child widget receives the key.
  Premi(guida->Memo1, tasto);

  QCOMPARE(int(b.dialoghi.messaggi.size() - messaggiPrima), messaggi);
  QCOMPARE(banco::FinestreVisibili<TForm4>().size(), guide);
  QVERIFY(b.dialoghi.dialoghiFile.empty());
  QVERIFY(!b.form1->isVisible());
  // The help window handed to the main window at start is a TForm4 too. It must stay hidden, so
  // the windows counted above are new ones.
  QVERIFY(!b.guidaIniziale->isVisible());
}

void TestLampoScorciatoie::esciDallaVittoriaRispostoSi() {
  BancoFinestra b;
  QVERIFY(DopoUnaVittoria(b));
  // The answer has to be queued before the key, because the question is asked and answered while
  // the key is being handled.
  b.dialoghi.risposte.push_back(Risposta::Si);
  Premi(b.vittoria(), QStringLiteral("Ctrl+X"));
  // The exit callback set by BancoFinestra only counts, so the test program goes on running after
  // the Yes.
  QCOMPARE(b.uscite, 1);
}

void TestLampoScorciatoie::mortiConUnDialogoModale() {
  BancoFinestra b;
  QVERIFY(b.mostra());
  QDialog dialogo;
  // Modality must be set before show(), as it has no effect on a window already visible. With
  // show() instead of exec() the test keeps control and can press keys while the dialog is open.
  dialogo.setModal(true);
  dialogo.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
  QCOMPARE(QApplication::activeModalWidget(), &dialogo);

  for (const char* tasto : {"F1", "F9", "Ctrl+X"}) Premi(&dialogo, QString::fromLatin1(tasto));
  QVERIFY(banco::FinestreVisibili<TForm4>().isEmpty());
  QCOMPARE(b.dialoghiMostrati(), 0);

  // With the dialog gone the same F1 opens a help window, which proves that the silence before
  // came from the dialog and not from a dead short cut.
  dialogo.hide();
  Premi(b.form1.get(), QStringLiteral("F1"));
  QCOMPARE(banco::FinestreVisibili<TForm4>().size(), 1);
}

void TestLampoScorciatoie::mortiConLaFinestraDisabilitata() {
  BancoFinestra b;
  QVERIFY(b.mostra());
  TForm5 contatti;
  contatti.show();
  QVERIFY(QTest::qWaitForWindowExposed(&contatti));
  // The contacts window has no parent, so disabling the main window leaves it enabled and able to
  // receive keys. What must stop the commands is the state of the main window.
  b.form1->setEnabled(false);
  Premi(&contatti, QStringLiteral("F9"));
  Premi(&contatti, QStringLiteral("F1"));
  QCOMPARE(b.dialoghiMostrati(), 0);
  QVERIFY(banco::FinestreVisibili<TForm4>().isEmpty());

  b.form1->setEnabled(true);
  Premi(&contatti, QStringLiteral("F9"));
  // F9 asks for the two players' names, hence two input boxes once the main window is enabled
  // again.
  QCOMPARE(b.dialoghi.input.size(), std::size_t(2));
}

// From the main window itself, each key runs its command exactly once.
void TestLampoScorciatoie::unaVoltaSola_data() {
  QTest::addColumn<QString>("tasto");
  QTest::addColumn<int>("messaggi");
  QTest::addColumn<int>("input");
  QTest::addColumn<int>("guide");

  // No game has been started before the key, so the counts are totals. A command run twice would
  // show at once, for example as two help windows for F1 instead of one.
  QTest::newRow("F9") << "F9" << 2 << 2 << 0;
  QTest::newRow("F1") << "F1" << 0 << 0 << 1;
  QTest::newRow("Ctrl+X") << "Ctrl+X" << 1 << 0 << 0;
}

void TestLampoScorciatoie::unaVoltaSola() {
  QFETCH(QString, tasto);
  QFETCH(int, messaggi);
  QFETCH(int, input);
  QFETCH(int, guide);

  BancoFinestra b;
  QVERIFY(b.mostra());
  Premi(b.form1.get(), tasto);
  QCOMPARE(int(b.dialoghi.messaggi.size()), messaggi);
  QCOMPARE(int(b.dialoghi.input.size()), input);
  QCOMPARE(banco::FinestreVisibili<TForm4>().size(), guide);
}

// Shift+F2 at start: "Salva con nome" is enabled, "Opzioni salva" above it
// is not. The key runs nothing and no control sees it.
void TestLampoScorciatoie::voceIrraggiungibileNonArrivaAiControlli() {
  BancoFinestra b;
  QVERIFY(b.mostra());
  QVERIFY(b.voce(lampo::Voce::Salvaconnome1)->isEnabled());
  QVERIFY(!b.voce(lampo::Voce::Opzionisalva1)->isEnabled());
  Ricevitore ricevitore;
  ricevitore.show();
  QVERIFY(QTest::qWaitForWindowExposed(&ricevitore));

  Premi(&ricevitore, QStringLiteral("Shift+F2"));
  QCOMPARE(ricevitore.tasti, 0);
  Premi(&ricevitore, QStringLiteral("F2"));
  QCOMPARE(ricevitore.tasti, 0);
  QVERIFY(b.dialoghi.dialoghiFile.empty());

  // Starting a game makes the save menu reachable, so the same Shift+F2 now opens one file dialog.
  // The control still counts no key, since the short cut takes it in both cases.
  b.form1->Iniziapartita1Click();
  Premi(&ricevitore, QStringLiteral("Shift+F2"));
  QCOMPARE(b.dialoghi.dialoghiFile.size(), std::size_t(1));
  QCOMPARE(ricevitore.tasti, 0);
}

void TestLampoScorciatoie::altriTastiArrivanoAiControlli() {
  BancoFinestra b;
  QVERIFY(b.mostra());
  Ricevitore ricevitore;
  ricevitore.show();
  QVERIFY(QTest::qWaitForWindowExposed(&ricevitore));
  // Each of these differs from a short cut in its key or its modifiers: F3 is in no menu test, X
  // lacks Ctrl, and F9 has Ctrl added. The count is 3 because Ctrl itself is left out.
  Premi(&ricevitore, QStringLiteral("F3"));
  QTest::keyClick(&ricevitore, Qt::Key_X);
  QTest::keyClick(&ricevitore, Qt::Key_F9, Qt::ControlModifier);
  QCOMPARE(ricevitore.tasti, 3);
  QCOMPARE(b.dialoghiMostrati(), 0);
}

void TestLampoScorciatoie::menuApertoSiChiude() {
  BancoFinestra b;
  QVERIFY(b.mostra());
  auto* menu = b.figlio<QMenu>("N1");
  QVERIFY(menu);
  // popup() returns at once, while exec() would wait for the menu to close and the key could not
  // be sent from here.
  menu->popup(b.form1->mapToGlobal(QPoint(0, 0)));
  QVERIFY(QTest::qWaitForWindowExposed(menu));
  Premi(menu, QStringLiteral("F1"));
  // The menu may close only after further events have run, so this check retries instead of
  // looking once.
  QTRY_VERIFY(!menu->isVisible());
  QCOMPARE(banco::FinestreVisibili<TForm4>().size(), 1);
}

QTEST_MAIN(TestLampoScorciatoie)
#include "test_lampo_scorciatoie.moc"
