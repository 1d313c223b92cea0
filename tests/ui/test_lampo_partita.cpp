// Whole games on the real board, to the victory window and back, and names
// that look like markup shown as they are.
#include <QtTest>

#include "tests/ui/test_lampo_banco.h"

using banco::BancoFinestra;

namespace {

// Moves the pointer over an uncovered corner of the victory picture. Two
// steps: a move to where the pointer already is raises no event.
void SopraLaFoto(TForm3* vittoria) {
  QTest::mouseMove(vittoria->Image1, QPoint(8, 8));
  QTest::mouseMove(vittoria->Image1, QPoint(12, 10));
}

}  // namespace

class TestLampoPartita : public QObject {
  Q_OBJECT

 private slots:
  void finoAllaVittoria_data();
  void finoAllaVittoria();
  void nomiComeTestoSemplice();
};

// CheckBox1 gives player 1 the O and CheckBox2 the X, so primoSimbolo follows from casella, while
// vincePrimo decides whose name goes on the left with the winner. The four rows pair both symbols
// with both winners, so labels tied to a symbol or to the order of play would fail in some row.
void TestLampoPartita::finoAllaVittoria_data() {
  QTest::addColumn<QString>("casella");
  QTest::addColumn<bool>("vincePrimo");
  QTest::addColumn<QString>("primoSimbolo");
  QTest::addColumn<QString>("sinistra");
  QTest::addColumn<QString>("destra");

  QTest::newRow("Cerchio, player 1 wins") << "CheckBox1" << true << "O" << "Anna ha vinto" << "Bruno ha perso";
  QTest::newRow("Croce, player 1 wins") << "CheckBox2" << true << "X" << "Anna ha vinto" << "Bruno ha perso";
  QTest::newRow("Cerchio, player 2 wins") << "CheckBox1" << false << "O" << "Bruno ha vinto" << "Anna ha perso";
  QTest::newRow("Croce, player 2 wins") << "CheckBox2" << false << "X" << "Bruno ha vinto" << "Anna ha perso";
}

void TestLampoPartita::finoAllaVittoria() {
  QFETCH(QString, casella);
  QFETCH(bool, vincePrimo);
  QFETCH(QString, primoSimbolo);
  QFETCH(QString, sinistra);
  QFETCH(QString, destra);

  BancoFinestra b;
  QVERIFY(b.mostra());
  // Both names must be queued before F9, because starting the game reads them from the scripted
  // input boxes.
  b.nomi("Anna", "Bruno");
  QTest::keyClick(b.form1.get(), Qt::Key_F9);
  b.clicCasella(casella.toLatin1().constData());

  b.clicColonna(0);
  const std::string primo = primoSimbolo.toStdString();
  const std::string secondo = primo == "O" ? "X" : "O";
  QCOMPARE(b.griglia().cella(0, 9), primo);
  b.clicColonna(1);
  QCOMPARE(b.griglia().cella(1, 9), secondo);
  QVERIFY(b.form1->isVisible());

  // Columns 0 and 1 hold one symbol each at this point, and these six clicks bring both to four.
  // Four in a column must not win yet. The fifth does: Anna's in column 0, or Bruno's in column 1
  // after Anna has spent her fifth move in column 2.
  b.clicColonna(0);
  b.clicColonna(1);
  b.clicColonna(0);
  b.clicColonna(1);
  b.clicColonna(0);
  b.clicColonna(1);
  QVERIFY(!b.vittoria());
  b.clicColonna(vincePrimo ? 0 : 2);
  if (!vincePrimo) {
    QVERIFY(!b.vittoria());
    b.clicColonna(1);
  }

  TForm3* vittoria = b.vittoria();
  QVERIFY(vittoria);
  QCOMPARE(banco::FinestreVisibili<TForm3>().size(), 1);
  QVERIFY(!b.form1->isVisible());
  QVERIFY(QTest::qWaitForWindowExposed(vittoria));
  // The labels stay empty until the pointer moves over the picture, so this must be read before
  // SopraLaFoto.
  QCOMPARE(vittoria->Label1->text(), QString());
  QCOMPARE(vittoria->Label2->text(), QString());

  SopraLaFoto(vittoria);
  QCOMPARE(vittoria->Label1->text(), sinistra);
  QCOMPARE(vittoria->Label2->text(), destra);

  QTest::mouseDClick(vittoria->Image1, Qt::LeftButton, {}, QPoint(8, 8));
  QVERIFY(b.form1->isVisible());
  QVERIFY(vittoria->isVisible());
  QCOMPARE(b.stato(), banco::Vinta(true));

  // The final position stays and the board takes no more moves.
  const std::string cima = b.griglia().cella(3, 9);
  // No earlier move went to column 3 in any row, so a move accepted after the win would change its
  // bottom cell.
  b.clicColonna(3);
  QCOMPARE(b.griglia().cella(3, 9), cima);
  QCOMPARE(banco::FinestreVisibili<TForm3>().size(), 1);
}

void TestLampoPartita::nomiComeTestoSemplice() {
  // This name has 23 characters, so the victory label shows it cut after "a.p", in the middle of
  // the tag. The prompt for the symbol still carries it whole.
  const std::string marcato = "<b>x</b><img src=a.png>";
  BancoFinestra b;
  QVERIFY(b.mostra());
  b.nomi(marcato, "&amp;");
  QTest::keyClick(b.form1.get(), Qt::Key_F9);
  QCOMPARE(b.dialoghi.messaggi.back().testo, "Il giocatore " + marcato + " deve scegliere il simbolo (  X o O ) ");

  b.clicCasella("CheckBox1");
  b.giocaFinoAllaVittoria(true);
  TForm3* vittoria = b.vittoria();
  QVERIFY(vittoria);
  QVERIFY(QTest::qWaitForWindowExposed(vittoria));
  SopraLaFoto(vittoria);
  // The record keeps 20 characters of a name.
  QCOMPARE(vittoria->Label1->text(), QString::fromStdString(marcato.substr(0, 20)) + QStringLiteral(" ha vinto"));
  QCOMPARE(vittoria->Label2->text(), QStringLiteral("&amp; ha perso"));
  // QLabel::text() returns the string as it was set, whatever the format, so the comparisons above
  // cannot tell whether the tags are drawn as text. The format has to be checked as well.
  QCOMPARE(vittoria->Label1->textFormat(), Qt::PlainText);
  QCOMPARE(vittoria->Label2->textFormat(), Qt::PlainText);
  QCOMPARE(b.figlio<QLabel>("Label1")->textFormat(), Qt::PlainText);
}

QTEST_MAIN(TestLampoPartita)
#include "test_lampo_partita.moc"
