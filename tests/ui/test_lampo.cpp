// The main window's game flow: what every event enables, disables, shows and
// hides, the dialogs of a start, a restart and the exit.
#include <QtTest>
#include <filesystem>

#include "game/regole.h"
#include "storage/file_partita.h"
#include "tests/ui/test_lampo_banco.h"

using banco::BancoFinestra;
using lampo::Pulsanti;
using lampo::Risposta;
using lampo::TipoMessaggio;

namespace {

// Keys must go to a window on screen, so a step that follows a win with the main window hidden is
// sent to the victory window instead.
QWidget* Destinatario(BancoFinestra& b) {
  if (b.form1->isVisible()) return b.form1.get();
  return b.vittoria();
}

// Anything but the exact texts "Si" and "No" counts as Annulla, so a misspelt answer in a row
// turns into a cancel, not a failure.
Risposta RispostaDi(const QString& testo) {
  if (testo == QLatin1String("Si")) return Risposta::Si;
  if (testo == QLatin1String("No")) return Risposta::No;
  return Risposta::Annulla;
}

// One user event of the rows below.
void Esegui(BancoFinestra& b, const QString& passo) {
  // A QVERIFY or QCOMPARE that fails in here returns from this helper alone; the calling test has
  // to look at QTest::currentTestFailed() to stop.
  if (passo == QLatin1String("F9")) {
    QTest::keyClick(Destinatario(b), Qt::Key_F9);
  } else if (passo == QLatin1String("F2")) {
    QTest::keyClick(Destinatario(b), Qt::Key_F2);
  } else if (passo == QLatin1String("Shift+F2")) {
    QTest::keyClick(Destinatario(b), Qt::Key_F2, Qt::ShiftModifier);
  } else if (passo.startsWith(QLatin1String("menu "))) {
    // Five is the length of "menu ", so "menu Apri1" gives "Apri1". The bytes need a named
    // variable because the string_view on the next line does not own them.
    const QByteArray nome = passo.mid(5).toLatin1();
    QAction* voce = b.figlio<QAction>(std::string_view(nome.constData(), static_cast<std::size_t>(nome.size())));
    QVERIFY2(voce, qPrintable(passo));
    // A disabled action ignores trigger(), which is what the row "Nuova partita at start is out of
    // reach" relies on.
    voce->trigger();
  } else if (passo == QLatin1String("Cerchio")) {
    b.clicCasella("CheckBox1");
  } else if (passo == QLatin1String("Croce")) {
    b.clicCasella("CheckBox2");
  } else if (passo == QLatin1String("vittoria")) {
    b.giocaFinoAllaVittoria(true);
    QVERIFY(b.vittoria());
  } else if (passo == QLatin1String("doppio clic")) {
    TForm3* vittoria = b.vittoria();
    QVERIFY(vittoria);
    // The double click is a synthetic mouse event for a window that has just opened, so wait until
    // it is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(vittoria));
    QTest::mouseDClick(vittoria->Image1, Qt::LeftButton, {}, QPoint(10, 10));
  } else if (passo == QLatin1String("apri una partita")) {
    // A saved game of Carla and Dario, chosen in the open dialog.
    QTemporaryDir cartella;
    // The folder and the file in it are deleted when this branch ends, so the game has to be read
    // during the trigger() below; the check on nome1 shows that it was.
    QVERIFY(cartella.isValid());
    const std::filesystem::path file = std::filesystem::path(cartella.path().toStdString()) / "partita.lmp";
    lampo::TPartita partita{};
    partita.giocatore1.assegna("Carla");
    partita.giocatore2.assegna("Dario");
    // A single X on an otherwise zeroed record. The rows that open this game all expect the mark X
    // afterwards, whatever was chosen before.
    partita.tabellone[9][3] = lampo::kCodiceX;
    // The result tests true on an error, hence the negation.
    QVERIFY(!lampo::ScriviPartita(file, partita));
    // Queue the file before the command: the dialog takes its answer from this list while
    // trigger() is running.
    b.dialoghi.file.push_back(file);
    b.voce(lampo::Voce::Apri1)->trigger();
    QCOMPARE(b.gioco.nome1, std::string("Carla"));
  } else if (passo.startsWith(QLatin1String("Nuova partita "))) {
    // Fourteen is the length of "Nuova partita ", so "Nuova partita No" leaves "No". The answer
    // has to be queued before the trigger that asks the question.
    b.dialoghi.risposte.push_back(RispostaDi(passo.mid(14)));
    b.voce(lampo::Voce::Nuovapartita1)->trigger();
  } else {
    // A mistyped step fails the row; otherwise it would be skipped and the row might still pass.
    QFAIL(qPrintable(QStringLiteral("unknown step ") + passo));
  }
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot named like another plus _data supplies its
// rows. Each test builds its own BancoFinestra, so no game, queued answer or dialog count passes
// from one to the next.
class TestLampo : public QObject {
  Q_OBJECT

 private slots:
  void statoDeiComandi_data();
  void statoDeiComandi();

  void nomiDeiGiocatori_data();
  void nomiDeiGiocatori();
  void dialoghiDellInizio();
  void nuovaPartitaSvuotaETiene();
  void clicDuranteLaSceltaNonMette();
  void spuntaDelProgrammaNonEScelta();
  void esci_data();
  void esci();
  void chiusuraTerminaSenzaDomanda();
  void erroreDiSalvataggioMostratoEProsegue();
};

// The dialog counts add up over the steps. A start shows 4: two messages and two name prompts. The
// Nuova partita question adds 1, and a Yes adds the 4 of a new start, so F9 then Yes gives 4 + 1 +
// 4 = 9 and F9 then No gives 5. A file dialog adds 1, even when cancelled. A win and its double
// click add none.
void TestLampo::statoDeiComandi_data() {
  QTest::addColumn<QStringList>("passi");
  QTest::addColumn<QString>("stato");
  QTest::addColumn<int>("dialoghi");
  QTest::addColumn<QString>("segno");

  using namespace banco;
  const QString vuoto;
  const QString x = QStringLiteral("X"), o = QStringLiteral("O");

  QTest::newRow("start") << QStringList{} << NessunaPartita() << 0 << vuoto;
  QTest::newRow("F9 then names") << QStringList{"F9"} << SceltaSimbolo() << 4 << vuoto;
  QTest::newRow("Inizia partita from the menu") << QStringList{"menu Iniziapartita1"} << SceltaSimbolo() << 4
                                                << vuoto;
  // The mark expected here is the opposite of the one dropped next: ticking Cerchio gives player 1
  // the O and leaves segno at X, and the first move then places an O.
  QTest::newRow("tick Cerchio") << QStringList{"F9", "Cerchio"} << InGioco() << 4 << x;
  QTest::newRow("tick Croce") << QStringList{"F9", "Croce"} << InGioco() << 4 << o;
  QTest::newRow("a win") << QStringList{"F9", "Cerchio", "vittoria"} << Vinta(false) << 4 << o;
  QTest::newRow("a win, then the double click")
      << QStringList{"F9", "Cerchio", "vittoria", "doppio clic"} << Vinta(true) << 4 << o;
  QTest::newRow("Nuova partita answered Yes")
      << QStringList{"F9", "Cerchio", "Nuova partita Si"} << SceltaSimbolo() << 9 << vuoto;
  QTest::newRow("Nuova partita answered No")
      << QStringList{"F9", "Cerchio", "Nuova partita No"} << Ferma() << 5 << vuoto;
  QTest::newRow("Nuova partita cancelled")
      << QStringList{"F9", "Cerchio", "Nuova partita Annulla"} << Ferma() << 5 << vuoto;
  // 4 for the start, 1 for the question answered No, then 1 + 4 for the Yes: 10 in all.
  QTest::newRow("No, then Yes brings save-as back")
      << QStringList{"F9", "Nuova partita No", "Nuova partita Si"} << SceltaSimbolo() << 10 << vuoto;
  QTest::newRow("Nuova partita Yes after a win")
      << QStringList{"F9", "Croce", "vittoria", "doppio clic", "Nuova partita Si"} << SceltaSimbolo() << 9 << vuoto;
  QTest::newRow("Nuova partita No after a win")
      << QStringList{"F9", "Croce", "vittoria", "doppio clic", "Nuova partita No"} << Ferma() << 5 << vuoto;
  // No file is queued, so the dialog is cancelled but still counted as the fifth. The commands are
  // then expected as in play, while the mark stays empty because no box was ticked.
  QTest::newRow("Apri cancelled while choosing")
      << QStringList{"F9", "menu Apri1"} << InGioco() << 5 << vuoto;
  QTest::newRow("F9 after a start does nothing") << QStringList{"F9", "Cerchio", "F9"} << InGioco() << 4 << x;
  QTest::newRow("F9 when stopped does nothing")
      << QStringList{"F9", "Nuova partita No", "F9"} << Ferma() << 5 << vuoto;
  QTest::newRow("Shift+F2 at start does nothing") << QStringList{"Shift+F2"} << NessunaPartita() << 0 << vuoto;
  QTest::newRow("F2 at start does nothing") << QStringList{"F2"} << NessunaPartita() << 0 << vuoto;
  QTest::newRow("Nuova partita at start is out of reach")
      << QStringList{"menu Nuovapartita1"} << NessunaPartita() << 0 << vuoto;
  QTest::newRow("Shift+F2 while playing asks for a file")
      << QStringList{"F9", "Croce", "Shift+F2"} << InGioco() << 5 << o;
  QTest::newRow("a saved game opened at start") << QStringList{"apri una partita"} << Ripristinata() << 1 << x;
  QTest::newRow("a saved game opened while playing")
      << QStringList{"F9", "Croce", "apri una partita"} << Ripristinata() << 5 << x;
  QTest::newRow("a saved game opened after a win")
      << QStringList{"F9", "Cerchio", "vittoria", "doppio clic", "apri una partita"} << Ripristinata() << 5 << x;
  // 4 for the start, 1 for the question, 1 for the open dialog.
  QTest::newRow("a saved game opened when stopped")
      << QStringList{"F9", "Nuova partita No", "apri una partita"} << Ripristinata() << 6 << x;
}

void TestLampo::statoDeiComandi() {
  QFETCH(QStringList, passi);
  QFETCH(QString, stato);
  QFETCH(int, dialoghi);
  QFETCH(QString, segno);

  BancoFinestra b;
  QVERIFY(b.mostra());
  for (const QString& passo : passi) {
    Esegui(b, passo);
    // Without this, the remaining steps would run on a window in an unexpected state and bury the
    // first failure under later ones.
    if (QTest::currentTestFailed()) return;
  }
  QCOMPARE(b.stato(), stato);
  QCOMPARE(b.dialoghiMostrati(), dialoghi);
  QCOMPARE(QString::fromStdString(b.gioco.segno), segno);
}

void TestLampo::nomiDeiGiocatori_data() {
  QTest::addColumn<QByteArray>("scritto1");
  QTest::addColumn<QByteArray>("scritto2");
  QTest::addColumn<QByteArray>("nome1");
  QTest::addColumn<QByteArray>("nome2");
  QTest::addColumn<QByteArray>("registrato1");

  // Thirty characters against the 20 the record keeps: the name in play stays whole, while the
  // record holds "Abcdefghijklmnopqrst".
  const QByteArray trenta = "Abcdefghijklmnopqrstuvwxyz1234";
  QTest::newRow("both given") << QByteArray("Anna") << QByteArray("Bruno") << QByteArray("Anna")
                              << QByteArray("Bruno") << QByteArray("Anna");
  // The two default names differ in spacing, "Sconosciuto1" but "Sconosciuto 2", and are compared
  // byte for byte.
  QTest::newRow("both empty or cancelled") << QByteArray() << QByteArray() << QByteArray("Sconosciuto1")
                                           << QByteArray("Sconosciuto 2") << QByteArray("Sconosciuto1");
  // Only an empty name gets the default; blanks are neither trimmed nor taken as empty.
  QTest::newRow("three blanks stay") << QByteArray("   ") << QByteArray() << QByteArray("   ")
                                     << QByteArray("Sconosciuto 2") << QByteArray("   ");
  QTest::newRow("thirty characters, cut in the record")
      << trenta << QByteArray("B") << trenta << QByteArray("B") << trenta.left(20);
  // The names are compared as raw bytes, so a conversion to UTF-8 on the way, which makes two
  // bytes of each accented letter, would fail this row.
  QTest::newRow("accented, one byte each") << QByteArray("Nicol\xF2") << QByteArray("Jos\xE9")
                                           << QByteArray("Nicol\xF2") << QByteArray("Jos\xE9")
                                           << QByteArray("Nicol\xF2");
}

void TestLampo::nomiDeiGiocatori() {
  QFETCH(QByteArray, scritto1);
  QFETCH(QByteArray, scritto2);
  QFETCH(QByteArray, nome1);
  QFETCH(QByteArray, nome2);
  QFETCH(QByteArray, registrato1);

  BancoFinestra b;
  // The answers to both prompts must be in place before the start, which asks for them inside the
  // call below.
  b.nomi(scritto1.toStdString(), scritto2.toStdString());
  b.form1->Iniziapartita1Click();

  QCOMPARE(QByteArray::fromStdString(b.gioco.nome1), nome1);
  QCOMPARE(QByteArray::fromStdString(b.gioco.nome2), nome2);
  QCOMPARE(QByteArray::fromStdString(b.gioco.partita.giocatore1.testo()), registrato1);
  QCOMPARE(QByteArray::fromStdString(b.gioco.partita.giocatore2.testo()), nome2.left(20));
  QCOMPARE(b.dialoghi.messaggi.size(), std::size_t(2));
  // The message uses the name in play, not the one cut for the record, so the thirty-character row
  // expects all thirty here.
  QCOMPARE(QByteArray::fromStdString(b.dialoghi.messaggi[1].testo),
           "Il giocatore " + nome1 + " deve scegliere il simbolo (  X o O ) ");
}

void TestLampo::dialoghiDellInizio() {
  BancoFinestra b;
  // Set the clock before the start: the last two checks expect exactly these values in the
  // record's date and time.
  b.orologio.giorno = 45000;
  b.orologio.ora = 0.25;
  b.form1->Iniziapartita1Click();

  QCOMPARE(b.dialoghi.messaggi.size(), std::size_t(2));
  for (const auto& m : b.dialoghi.messaggi) {
    QCOMPARE(m.tipo, TipoMessaggio::Informazione);
    QCOMPARE(m.pulsanti, Pulsanti::Ok);
  }
  QCOMPARE(b.dialoghi.messaggi[0].testo, std::string("Inserire i nomi dei due giocatori"));
  QCOMPARE(b.dialoghi.input.size(), std::size_t(2));
  // The literal is split because a hex escape takes as many hex digits as follow; joined up, the 1
  // would become part of the escape.
  QCOMPARE(b.dialoghi.input[0].caption, std::string("Giocatore n\xB0" "1"));
  QCOMPARE(b.dialoghi.input[1].caption, std::string("Giocatore n\xB0" "2"));
  for (const auto& i : b.dialoghi.input) {
    QCOMPARE(i.prompt, std::string("Inserire il nome"));
    QCOMPARE(i.iniziale, std::string());
  }
  QCOMPARE(b.gioco.partita.data, 45000.0);
  QCOMPARE(b.gioco.partita.ora, 0.25);
}

void TestLampo::nuovaPartitaSvuotaETiene() {
  BancoFinestra b;
  QVERIFY(b.mostra());
  b.nomi("Anna", "Bruno");
  b.form1->Iniziapartita1Click();
  b.clicCasella("CheckBox1");
  b.giocaFinoAllaVittoria(false);
  QVERIFY(b.gioco.vittoria);
  QCOMPARE(b.gioco.vincitore, std::string("Bruno"));
  // Give the game a file name by hand, so that the check for an empty one below has something to
  // prove.
  b.gioco.nomeFile = "partita.lmp";

  // No clears the game without starting another, so what is left afterwards comes from the
  // clearing and not from a new start.
  b.dialoghi.risposte.push_back(Risposta::No);
  b.form1->Nuovapartita1Click();

  QCOMPARE(b.dialoghi.messaggi.back().testo, std::string("Vuole iniziare un'altra partita ? "));
  QCOMPARE(b.dialoghi.messaggi.back().tipo, TipoMessaggio::Informazione);
  QCOMPARE(b.dialoghi.messaggi.back().pulsanti, Pulsanti::SiNoAnnulla);
  for (int riga = 0; riga < lampo::kRighe; ++riga) {
    for (int colonna = 0; colonna < lampo::kColonne; ++colonna) {
      // The indices are in opposite order: the grid takes column then row, the record row then
      // column. Both are checked because the screen and the saved data could differ.
      QCOMPARE(b.griglia().cella(colonna, riga), std::string());
      QCOMPARE(b.gioco.partita.tabellone[riga][colonna], lampo::kVuoto);
    }
  }
  QVERIFY(!b.casella("CheckBox1")->isChecked());
  QVERIFY(!b.casella("CheckBox2")->isChecked());
  QVERIFY(b.gioco.nomeFile.empty());
  QVERIFY(!b.gioco.vittoria);
  QCOMPARE(b.gioco.segno, std::string());
  // From here to the end, what must outlive the clearing, vincitore included, although the
  // vittoria flag is reset.
  QCOMPARE(b.gioco.segnoGiocatore1, std::string("O"));
  QCOMPARE(b.gioco.nome1, std::string("Anna"));
  QCOMPARE(b.gioco.nome2, std::string("Bruno"));
  QCOMPARE(b.gioco.vincitore, std::string("Bruno"));
  QCOMPARE(b.gioco.partita.giocatore1.testo(), std::string("Anna"));
}

void TestLampo::clicDuranteLaSceltaNonMette() {
  BancoFinestra b;
  QVERIFY(b.mostra());
  QTest::keyClick(b.form1.get(), Qt::Key_F9);
  b.clicColonna(3);
  // Row kRighe - 1 is where the first piece of a column lands, so an empty cell there means that
  // the click placed nothing.
  QCOMPARE(b.griglia().cella(3, lampo::kRighe - 1), std::string());
  QVERIFY(!b.casella("CheckBox1")->isHidden());
  QVERIFY(!b.casella("CheckBox2")->isHidden());

  b.clicCasella("CheckBox2");
  b.clicColonna(3);
  QCOMPARE(b.griglia().cella(3, lampo::kRighe - 1), std::string("X"));
  b.clicColonna(3);
  // The second piece in the same column lands one row higher and carries the other mark, so the
  // turn has passed.
  QCOMPARE(b.griglia().cella(3, lampo::kRighe - 2), std::string("O"));
  QVERIFY(b.casella("CheckBox2")->isChecked());
}

void TestLampo::spuntaDelProgrammaNonEScelta() {
  BancoFinestra b;
  QVERIFY(b.mostra());
  b.form1->Iniziapartita1Click();
  // A value no choice would set: if a tick made by the program were taken as the user's, this
  // would be overwritten with a real mark.
  b.gioco.segnoGiocatore1 = std::string(1, '?');
  b.form1->spunta(lampo::Controllo::CheckBox1, true);
  b.form1->spunta(lampo::Controllo::CheckBox1, false);
  b.form1->spunta(lampo::Controllo::CheckBox2, true);
  QCOMPARE(b.gioco.segno, std::string());
  QCOMPARE(b.gioco.segnoGiocatore1, std::string("?"));
  QVERIFY(!b.casella("CheckBox1")->isHidden());

  // A tick with the keyboard is the user's.
  b.casella("CheckBox1")->setFocus();
  QTest::keyClick(b.casella("CheckBox1"), Qt::Key_Space);
  QCOMPARE(b.gioco.segno, std::string("X"));
  QCOMPARE(b.gioco.segnoGiocatore1, std::string("O"));
}

void TestLampo::esci_data() {
  QTest::addColumn<int>("risposta");
  // The answer travels as an int and is cast back to Risposta in esci().
  QTest::addColumn<int>("uscite");
  QTest::newRow("Yes") << int(Risposta::Si) << 1;
  QTest::newRow("No") << int(Risposta::No) << 0;
  QTest::newRow("Cancel or closed") << int(Risposta::Annulla) << 0;
}

void TestLampo::esci() {
  QFETCH(int, risposta);
  QFETCH(int, uscite);
  BancoFinestra b;
  QVERIFY(b.mostra());
  const QString prima = b.stato();
  b.dialoghi.risposte.push_back(static_cast<Risposta>(risposta));
  b.voce(lampo::Voce::Esci1)->trigger();
  QCOMPARE(b.dialoghi.messaggi.size(), std::size_t(1));
  QCOMPARE(b.dialoghi.messaggi[0].testo, std::string("Sei sicuro di voler uscire ?"));
  QCOMPARE(b.dialoghi.messaggi[0].tipo, TipoMessaggio::Informazione);
  QCOMPARE(b.dialoghi.messaggi[0].pulsanti, Pulsanti::SiNoAnnulla);
  QCOMPARE(b.uscite, uscite);
  // The state must be unchanged for Yes as well: the bench counts the exit in uscite, and the
  // window is still there to be inspected.
  QCOMPARE(b.stato(), prima);
}

void TestLampo::chiusuraTerminaSenzaDomanda() {
  BancoFinestra b;
  QVERIFY(b.mostra());
  b.form1->close();
  QCOMPARE(b.uscite, 1);
  QCOMPARE(b.dialoghiMostrati(), 0);
}

void TestLampo::erroreDiSalvataggioMostratoEProsegue() {
  BancoFinestra b;
  QVERIFY(b.mostra());
  b.form1->Iniziapartita1Click();
  b.clicCasella("CheckBox1");
  // Two folders that are not expected to exist, so the file cannot be created and the save fails.
  const std::filesystem::path impossibile =
      std::filesystem::temp_directory_path() / "lampo-nessuna-cartella" / "sotto" / "x.lmp";
  b.dialoghi.file.push_back(impossibile);
  QTest::keyClick(b.form1.get(), Qt::Key_F2, Qt::ShiftModifier);

  QCOMPARE(b.dialoghi.errori.size(), std::size_t(1));
  const std::string& testo = b.dialoghi.errori[0];
  QVERIFY(!testo.empty());
  // Applying TestoConPunto again must change nothing, so the text shown already has the form that
  // function gives.
  QCOMPARE(lampo::TestoConPunto(testo), testo);
  QCOMPARE(b.stato(), banco::InGioco());
  // The program goes on: the board still takes moves.
  b.clicColonna(5);
  QCOMPARE(b.griglia().cella(5, lampo::kRighe - 1), std::string("O"));
}

QTEST_MAIN(TestLampo)
#include "test_lampo.moc"
