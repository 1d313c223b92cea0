// The game against the computer on the real main window: the option kept
// between runs, the pause that leaves the window alive, what screen readers
// hear of the computer's move, and the undo and hint keys.
#include <QAccessible>
#include <QElapsedTimer>
#include <QSettings>
#include <QtTest>

#include "tests/ui/test_lampo_banco.h"

using banco::BancoFinestra;
using lampo::Voce;

namespace {

// The settings the program keeps, for this test program.
void DimenticaImpostazioni() {
  const QString nome = QCoreApplication::applicationName();
  QSettings(QSettings::UserScope, nome, nome).clear();
}

int Simboli(const lampo::GrigliaWidget& g) {
  int n = 0;
  for (int r = 0; r < lampo::kRighe; ++r) {
    for (int c = 0; c < lampo::kColonne; ++c) n += !g.cella(c, r).empty();
  }
  return n;
}

// Starts a game against the computer with the cross for player 1.
void IniziaControIlComputer(BancoFinestra& b) {
  if (!b.voce(Voce::Controilcomputer1)->isChecked()) b.voce(Voce::Controilcomputer1)->trigger();
  b.dialoghi.testi.push_back("Anna");
  QTest::keyClick(b.form1.get(), Qt::Key_F9);
  b.clicCasella("CheckBox2");
}

}  // namespace

class TestLampoComputer : public QObject {
  Q_OBJECT

 private slots:
  void init() { DimenticaImpostazioni(); }
  void cleanupTestCase() { DimenticaImpostazioni(); }
  void opzioneRicordataTraUnAvvioEUnAltro();
  void laPausaLasciaVivaLaFinestra();
  void iLettoriDiSchermoSentonoLaMossa();
  void annullaESuggerisciDaiTasti();
  void ilFuocoTornaAncheAFinestraNonAttiva();
};

void TestLampoComputer::opzioneRicordataTraUnAvvioEUnAltro() {
  {
    BancoFinestra b;
    QVERIFY(!b.voce(Voce::Controilcomputer1)->isChecked());
    QVERIFY(b.voce(Voce::Medio1)->isChecked());
    QVERIFY(!b.gioco.computer.attivo);
    b.voce(Voce::Controilcomputer1)->trigger();
    b.voce(Voce::Difficile1)->trigger();
    QVERIFY(!b.voce(Voce::Medio1)->isChecked());
    QVERIFY(b.gioco.computer.attivo);
    QCOMPARE(b.gioco.computer.livello, lampo::Livello::Difficile);
  }
  BancoFinestra b;
  QVERIFY(b.voce(Voce::Controilcomputer1)->isChecked());
  QVERIFY(b.voce(Voce::Difficile1)->isChecked());
  QVERIFY(b.gioco.computer.attivo);
  QCOMPARE(b.gioco.computer.livello, lampo::Livello::Difficile);
  b.voce(Voce::Controilcomputer1)->trigger();
  BancoFinestra c;
  QVERIFY(!c.gioco.computer.attivo);
}

// While the computer thinks the board takes no clicks, the window keeps
// running its events and "Esci" answers; the symbol comes after the pause.
void TestLampoComputer::laPausaLasciaVivaLaFinestra() {
  BancoFinestra b;
  QVERIFY(b.mostra());
  IniziaControIlComputer(b);
  QCOMPARE(b.gioco.nome2, std::string("Computer"));
  QCOMPARE(b.stato(), banco::InGioco());

  QElapsedTimer orologio;
  orologio.start();
  b.clicColonna(7);
  QCOMPARE(b.griglia().cella(7, 9), std::string("X"));
  QVERIFY(!b.griglia().isEnabled());
  QVERIFY(!b.voce(Voce::Suggeriscimossa1)->isEnabled());
  QVERIFY(b.voce(Voce::Annullamossa1)->isEnabled());
  b.clicColonna(3);
  QCOMPARE(Simboli(b.griglia()), 1);

  b.dialoghi.risposte.push_back(lampo::Risposta::Si);
  QTest::keyClick(b.form1.get(), Qt::Key_X, Qt::ControlModifier);
  QCOMPARE(b.uscite, 1);

  QTRY_COMPARE(Simboli(b.griglia()), 2);
  QVERIFY(orologio.elapsed() >= lampo::TForm1::kPausaMs);
  QVERIFY(b.griglia().isEnabled());
  QCOMPARE(b.stato(), banco::InGioco());
  // The current cell is the computer's.
  QCOMPARE(b.griglia().cella(b.griglia().colonnaCorrente(), b.griglia().rigaCorrente()), std::string("O"));
  QVERIFY(b.voce(Voce::Suggeriscimossa1)->isEnabled());
}

// A screen reader follows the board's focused cell: after the computer's
// move that is the cell it filled, and it reads the computer's symbol.
void TestLampoComputer::iLettoriDiSchermoSentonoLaMossa() {
  BancoFinestra b;
  QVERIFY(b.mostra());
  QApplication::setActiveWindow(b.form1.get());
  IniziaControIlComputer(b);
  b.clicColonna(2);
  QTRY_VERIFY(b.griglia().hasFocus() || !b.griglia().isEnabled());
  QAccessibleInterface* tavola = QAccessible::queryAccessibleInterface(&b.griglia());
  QVERIFY(tavola);
  QTRY_COMPARE(Simboli(b.griglia()), 2);
  QVERIFY(b.griglia().hasFocus());
  QAccessibleInterface* cella = tavola->focusChild();
  QVERIFY(cella);
  QCOMPARE(cella->text(QAccessible::Value), QStringLiteral("O"));
  QVERIFY(cella->state().focused);
  const int indice = tavola->indexOfChild(cella);
  QCOMPARE(b.griglia().cella(indice % lampo::kColonne, indice / lampo::kColonne), std::string("O"));
}

void TestLampoComputer::annullaESuggerisciDaiTasti() {
  BancoFinestra b;
  QVERIFY(b.mostra());
  IniziaControIlComputer(b);
  b.clicColonna(5);
  QTRY_COMPARE(Simboli(b.griglia()), 2);

  QTest::keyClick(b.form1.get(), Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(Simboli(b.griglia()), 0);
  QVERIFY(!b.voce(Voce::Annullamossa1)->isEnabled());
  QCOMPARE(b.stato(), banco::InGioco());

  QTest::keyClick(b.form1.get(), Qt::Key_H, Qt::ControlModifier);
  QCOMPARE(Simboli(b.griglia()), 0);
  const QPoint suggerita = b.griglia().suggerita();
  QVERIFY(suggerita.x() >= 0);
  QCOMPARE(suggerita.y(), lampo::kRighe - 1);
  QCOMPARE(b.griglia().colonnaCorrente(), suggerita.x());
  QAccessibleInterface* tavola = QAccessible::queryAccessibleInterface(&b.griglia());
  QVERIFY(tavola);
  QAccessibleInterface* cella = tavola->child(suggerita.y() * lampo::kColonne + suggerita.x());
  QVERIFY(cella);
  QVERIFY(cella->text(QAccessible::Description).contains(QStringLiteral("mossa suggerita")));
  QVERIFY(!b.gioco.computer.pensando);

  // Played: the mark goes with the next change of the board.
  b.clicColonna(suggerita.x());
  QCOMPARE(b.griglia().suggerita().x(), -1);
  QVERIFY(!cella->text(QAccessible::Description).contains(QStringLiteral("mossa suggerita")));
  QTRY_COMPARE(Simboli(b.griglia()), 2);
}

// Disabling the board while the computer thinks moves the window's focus
// widget away even while the window is not active: it comes back with the
// board's clicks, so the keys go on from the computer's cell once the
// window is active again.
void TestLampoComputer::ilFuocoTornaAncheAFinestraNonAttiva() {
  BancoFinestra b;
  QVERIFY(b.mostra());
  IniziaControIlComputer(b);
  QApplication::setActiveWindow(nullptr);
  b.clicColonna(6);
  QVERIFY(!b.griglia().hasFocus());
  QTRY_COMPARE(Simboli(b.griglia()), 2);
  QCOMPARE(b.form1->focusWidget(), &b.griglia());
}

QTEST_MAIN(TestLampoComputer)
#include "test_lampo_computer.moc"
