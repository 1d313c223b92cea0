// The real Qt dialogs, each answered by a timer that finds the modal window,
// notes what it shows and answers it the way a user would.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWindow>
#include <QTimer>
#include <QtTest>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comandi/dialoghi.h"
#include "storage/file_partita.h"
#include "tests/support/doppi.h"
#include "ui/dialoghi_qt.h"
#include "ui/griglia_widget.h"
#include "ui/lampo.h"
#include "ui/testo_qt.h"

using lampo::DialoghiQt;
using lampo::DialogoFile;
using lampo::Pulsanti;
using lampo::Risposta;
using lampo::TipoDialogoFile;
using lampo::TipoMessaggio;
namespace fs = std::filesystem;

// Drives the modal dialogs of DialoghiQt through the real Qt widgets and checks what they show and
// what they return. A test first arms an answer with Rispondi, then makes the call that blocks in
// the dialog; the answer runs inside that call's event loop, copies what is on screen into a local
// record and leaves through Esegui, Accetta or reject. The checks come after the call returns,
// when the window may be gone, so they read the record and not the dialog. The order matters: an
// answer armed after the call would come too late, and a box that opens when a file dialog is
// accepted needs its own answer before Accetta is called. The waiting timers hang from attese_,
// which is renewed around each test row so that none outlives its row.
Q_DECLARE_METATYPE(TipoMessaggio)
Q_DECLARE_METATYPE(Pulsanti)
Q_DECLARE_METATYPE(Risposta)

namespace {

// How the user leaves a dialog.
enum class Gesto { Invio, Escape, Chiusura, Ok, Si, No, Annulla };

// Invio and Escape go as keys to the window itself, so they exercise its default button and its
// Escape handling, while Chiusura takes the path of the title bar's close button. The other
// gestures look for a standard button, which only a QMessageBox has here; any other window is
// simply closed. That is why inputBox clicks its own OK and Cancel and passes just the remaining
// gestures on.
void Esegui(QWidget* finestra, Gesto gesto) {
  switch (gesto) {
    case Gesto::Invio: QTest::keyClick(finestra, Qt::Key_Return); break;
    case Gesto::Escape: QTest::keyClick(finestra, Qt::Key_Escape); break;
    case Gesto::Chiusura: finestra->close(); break;
    default: {
      auto* box = qobject_cast<QMessageBox*>(finestra);
      const QMessageBox::StandardButton pulsante = gesto == Gesto::Ok   ? QMessageBox::Ok
                                                   : gesto == Gesto::Si ? QMessageBox::Yes
                                                   : gesto == Gesto::No ? QMessageBox::No
                                                                        : QMessageBox::Cancel;
      // The button is looked up first because a box need not have it: asking for Si on a box with
      // only OK gives a null pointer, and the branch below closes the box so that the blocked call
      // can go on.
      if (box && box->button(pulsante)) {
        box->button(pulsante)->click();
      } else {
        finestra->close();  // a failed check later names the fault
      }
    }
  }
}

// The dialog's Open or Save button, as the user presses it.
void Accetta(QFileDialog* dialogo) {
  // "buttonBox" is the object name inside Qt's own file dialog. A native dialog has no such child,
  // so this way of pressing the button depends on the dialog being the widget one.
  auto* pulsanti = dialogo->findChild<QDialogButtonBox*>("buttonBox");
  QAbstractButton* pulsante = nullptr;
  if (pulsanti) {
    pulsante = pulsanti->button(QDialogButtonBox::Open);
    // An open dialog has Open and a save dialog has Save; the lookup gives null for the one that
    // is absent, so trying them in turn serves both kinds.
    if (!pulsante) pulsante = pulsanti->button(QDialogButtonBox::Save);
  }
  if (pulsante && pulsante->isEnabled()) {
    pulsante->click();
  } else {
    // QFileDialog makes accept protected, while QDialog has it public. The call is virtual, so
    // through the base pointer it still runs the file dialog's own checks on the typed name.
    static_cast<QDialog*>(dialogo)->accept();
  }
}

QString Nativo(const QString& percorso) { return QDir::toNativeSeparators(percorso); }

// The title the window system is given, which is what the user reads.
QString TitoloMostrato(const QWidget* finestra) {
  // This is not the same as windowTitle(): Qt treats "[*]" in a widget's title as the place of the
  // modified mark and takes it out of what it hands to the window system. Only the native title
  // shows whether such text reached the user whole. Before the native window exists there is no
  // title to read, and the fixed text makes the comparison fail with a readable reason.
  return finestra->windowHandle() ? finestra->windowHandle()->title() : u"(no native window)"_qs;
}

}  // namespace

// Kept apart from the other declarations because it must follow the definition of Gesto and must
// stand at global scope, outside the unnamed namespace. Without it the enum could not be a column
// of test data.
Q_DECLARE_METATYPE(Gesto)

class TestDialoghiQt : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each data row, not just once for each test function, so each row
  // starts with no waiting answers.
  void init() { attese_ = std::make_unique<QObject>(); }
  // A dialog that never came leaves its waiting timer behind.
  void cleanup() { attese_.reset(); }

  // ---- Paths that are not UTF-8 ----

  // A path goes to Qt and back without an exception, whatever its bytes;
  // Qt can name it only when it is UTF-8.
  void percorsi_data() {
    // The path is held as bytes because a QString could not carry the malformed ones: the 0xE9
    // would be replaced before the test even began.
    QTest::addColumn<QByteArray>("byte");
    QTest::addColumn<bool>("perQt");
    QTest::addColumn<QString>("mostrato");
    QTest::newRow("plain") << QByteArray("/home/anna/Lampo_5") << true << u"/home/anna/Lampo_5"_qs;
    QTest::newRow("UTF-8 letters") << QByteArray("/home/jos\xC3\xA9/Lampo_5") << true << u"/home/jos\u00e9/Lampo_5"_qs;
    QTest::newRow("a byte 0xE9") << QByteArray("/home/jos\xE9/Lampo_5") << false << u"/home/jos\ufffd/Lampo_5"_qs;
    QTest::newRow("a stray continuation byte") << QByteArray("/tmp/\x80.lmp") << false << u"/tmp/\ufffd.lmp"_qs;
    QTest::newRow("relative") << QByteArray("Lampo_5/a.lmp") << true << u"Lampo_5/a.lmp"_qs;
    // An empty path counts as one that Qt can name, and its text is empty.
    QTest::newRow("empty") << QByteArray() << true << QString();
  }
  void percorsi() {
    // One row gives the bytes of a path, whether Qt can name it and the text that is shown for it.
    // The path is built from the raw bytes, then converted to text, judged and, where possible,
    // converted back.
    QFETCH(QByteArray, byte);
    QFETCH(bool, perQt);
    QFETCH(QString, mostrato);
#ifdef _WIN32
    // Windows names are UTF-16: the bytes stand for the UTF-8 that a name
    // of Linux's would be (those that are not UTF-8 have no Windows name).
    const std::string testo = byte.toStdString();
    const fs::path percorso(std::u8string(testo.begin(), testo.end()));
#else
    const fs::path percorso(byte.toStdString());
#endif
    // An exception is turned into a failure of this row that carries its message, since not
    // throwing is part of what is tested.
    try {
      QCOMPARE(lampo::DaPercorso(percorso), mostrato);
      QCOMPARE(lampo::PercorsoPerQt(percorso), perQt);
      // The way back is compared only for names that Qt can hold. The byte E9 is shown as U+FFFD,
      // which is EF BF BD in UTF-8, so converting that text again gives another path and not the
      // original one.
      if (perQt) QCOMPARE(lampo::InPercorso(mostrato).native(), percorso.native());
      // A text with a lone surrogate, which no file name holds.
      (void)lampo::InPercorso(mostrato + QChar(0xD800));
    } catch (const std::exception& errore) {
      QFAIL(errore.what());
    }
  }

#ifndef _WIN32
  // Linux only: Windows names are UTF-16, with no bytes that are not text.
  // A home folder whose name is not UTF-8, with its Lampo_5 inside: the
  // open, save-as and delete commands each open their real dialog in the
  // nearest folder that Qt can show, and a game is saved and opened there.
  void casaNonUtf8() {
    // Declared first so that it is destroyed last: the folders with odd names are removed by the
    // guard further down before this object clears what is left.
    QTemporaryDir radice;
    QVERIFY(radice.isValid());
    const fs::path sopra = lampo::InPercorso(radice.path());
    const fs::path casa = sopra / std::string("casa\xE9");
    fs::create_directories(casa / "Lampo_5");
    // Read and put back as raw bytes, so that the old value returns unchanged even if it is not
    // valid text.
    const QByteArray vecchiaCasa = qgetenv("HOME");
    qputenv("HOME", QByteArray::fromStdString(casa.native()));
    // Qt's own removal cannot see a name that is not UTF-8. Qt also keeps
    // the file dialog's settings under the home folder as it reads its name,
    // with U+FFFD for the byte: a second folder beside the first.
    struct Ripristina {
      // The check macros leave the function with a plain return, so the restoring is done in a
      // destructor; written at the end of the test it would be skipped by the first failed check,
      // and later tests would run with the wrong HOME.
      QByteArray vecchia;
      std::vector<fs::path> cartelle;
      ~Ripristina() {
        qputenv("HOME", vecchia);
        // With an error code remove_all reports a failure instead of throwing, which matters in a
        // destructor. A folder that was never made is no error either.
        std::error_code ec;
        for (const fs::path& cartella : cartelle) fs::remove_all(cartella, ec);
      }
    } ripristina{vecchiaCasa, {casa, lampo::InPercorso(lampo::DaPercorso(casa))}};

    lampo::Gioco gioco;
    DialoghiQt dialoghi;
    lampo::test::OrologioFisso orologio;
    lampo::TForm1 form1(gioco, dialoghi, orologio);
    form1.impostaUscita([] {});
    gioco.nome1 = "Anna";
    gioco.nome2 = "Bruno";
    // The X in this cell and the name Anna are the marks that the save has to write and the open
    // has to bring back.
    form1.grigliaWidget().scriviCella(3, 9, "X");
    const QString cartellaAttesa = QDir(radice.path()).absolutePath();
    const fs::path file = sopra / "prova.lmp";

    // Each command: its file dialog answered with `nome`, then the box it may
    // ask, answered Yes, or the error box that a failure would show.
    QStringList boxes;
    // Arms both answers before the command starts. They can wait side by side because each looks
    // for its own window class: while the file dialog is on top the box answer passes over it, and
    // it acts only when a message box becomes the active modal window.
    auto scegli = [&](const QString& nome, QString& cartella) {
      attese_ = std::make_unique<QObject>();  // no answer left from the last command
      Rispondi<QMessageBox>([&](QMessageBox* box) {
        boxes << TitoloMostrato(box) + u": "_qs + box->text();
        // A box with a Yes button is a question and gets Yes; any other is taken as a notice and
        // gets OK. Its text is in boxes by then, so an unexpected error box shows up in the
        // comparison.
        Esegui(box, box->button(QMessageBox::Yes) ? Gesto::Si : Gesto::Ok);
      });
      // The name is captured by value because the caller passes a temporary that is gone before
      // the dialog opens. The folder is captured by reference on purpose: it is a variable of the
      // test, read after the command returns.
      Rispondi<QFileDialog>([&, nome](QFileDialog* dialogo) {
        cartella = dialogo->directory().absolutePath();
        if (auto* campo = dialogo->findChild<QLineEdit*>("fileNameEdit")) campo->setText(nome);
        Accetta(dialogo);
        // If the dialog did not accept the name it is cancelled here, because otherwise the
        // command would never return and the test would hang rather than fail.
        if (dialogo->isVisible()) dialogo->reject();
      });
    };

    QString cartellaSalva, cartellaApri, cartellaCancella;
    scegli(u"prova"_qs, cartellaSalva);
    form1.Salvaconnome1Click();
    QCOMPARE(cartellaSalva, cartellaAttesa);
    // The name typed was just "prova": the question already names "prova.lmp", so the suffix is
    // added before the file is looked for. The list comparison also shows that this was the only
    // box.
    QCOMPARE(boxes, QStringList{u"Save As: "_qs + Nativo(radice.filePath(u"prova.lmp"_qs)) +
                                u"\nThis file does not exist.\nDo you want to create it?"_qs});
    QCOMPARE(gioco.nomeFile.native(), file.native());
    QCOMPARE(fs::file_size(file), std::uintmax_t{664});

    boxes.clear();
    // The name and the cell are changed after saving, so that finding Anna and X again proves that
    // they came from the file and were not simply left in memory.
    gioco.nome1 = "Zoe";
    form1.grigliaWidget().scriviCella(3, 9, "");
    scegli(u"prova.lmp"_qs, cartellaApri);
    form1.Apri1Click();
    QCOMPARE(cartellaApri, cartellaAttesa);
    // Opening an existing file must ask nothing and report nothing; an error box would have left
    // its text here.
    QCOMPARE(boxes, QStringList());
    QCOMPARE(gioco.partita.giocatore1.testo(), std::string("Anna"));
    QCOMPARE(gioco.nome1, std::string("Anna"));
    QCOMPARE(form1.grigliaWidget().cella(3, 9), std::string("X"));

    scegli(u"prova.lmp"_qs, cartellaCancella);
    form1.Cancellafile1Click();
    QCOMPARE(cartellaCancella, cartellaAttesa);
    // Exactly one question comes before the delete. It is answered Yes, so the file must be gone
    // afterwards, while the saved-game folder under the odd home must still stand.
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().startsWith(u"Confirm: Cancellare "_qs), qPrintable(boxes.first()));
    QVERIFY(!fs::exists(file));
    QVERIFY(fs::is_directory(casa / "Lampo_5"));
  }
#endif

  // How each kind of box looks: its icon, caption, text and buttons.
  void messaggioAspetto_data() {
    // The custom enums are typed columns, while icons and button sets travel as plain int, so that
    // a missing value such as -1 can be told from a real one.
    QTest::addColumn<TipoMessaggio>("tipo");
    QTest::addColumn<Pulsanti>("pulsanti");
    QTest::addColumn<int>("icona");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("tuttiPulsanti");
    QTest::addColumn<int>("predefinito");
    QTest::addColumn<int>("allaFuga");

    // As ints the buttons can be joined with | into the set that a box should show: si | no is
    // what a box with exactly Yes and No reports, so one comparison catches both a missing button
    // and an extra one.
    const int ok = QMessageBox::Ok, si = QMessageBox::Yes, no = QMessageBox::No, annulla = QMessageBox::Cancel;
    QTest::newRow("warning, OK") << TipoMessaggio::Avviso << Pulsanti::Ok << int(QMessageBox::Warning) << "Warning"
                                 << ok << ok << ok;
    QTest::newRow("error, OK") << TipoMessaggio::Errore << Pulsanti::Ok << int(QMessageBox::Critical) << "Error" << ok
                               << ok << ok;
    QTest::newRow("information, OK") << TipoMessaggio::Informazione << Pulsanti::Ok << int(QMessageBox::Information)
                                     << "Information" << ok << ok << ok;
    // Enter and Escape lead to different buttons here: the default is Yes and Escape means No.
    // With a Cancel button, as in the next row, Escape moves to Cancel and No is reached only by
    // choosing it.
    QTest::newRow("confirm, Yes No") << TipoMessaggio::Conferma << Pulsanti::SiNo << int(QMessageBox::Question)
                                     << "Confirm" << (si | no) << si << no;
    QTest::newRow("information, Yes No Cancel")
        << TipoMessaggio::Informazione << Pulsanti::SiNoAnnulla << int(QMessageBox::Information) << "Information"
        << (si | no | annulla) << si << annulla;
  }
  void messaggioAspetto() {
    QFETCH(TipoMessaggio, tipo);
    QFETCH(Pulsanti, pulsanti);
    QFETCH(int, icona);
    QFETCH(QString, caption);
    QFETCH(int, tuttiPulsanti);
    QFETCH(int, predefinito);
    QFETCH(int, allaFuga);

    // Filled by the answer while the box is open and read after messaggio has returned. If no box
    // came it keeps its starting values, and the first check fails.
    Box visto;
    Rispondi<QMessageBox>([&](QMessageBox* box) {
      visto = Osserva(box);
      // Each kind of box can be left with Escape, so one gesture serves all the rows; what is
      // returned is checked in messaggioRisposte.
      Esegui(box, Gesto::Escape);
    });
    DialoghiQt dialoghi;
    dialoghi.messaggio(lampo::Testo::Letterale("Vuole iniziare un'altra partita ? "), tipo, pulsanti);

    QVERIFY(visto.mostrato);
    QCOMPARE(visto.icona, icona);
    QCOMPARE(visto.caption, caption);
    // The blank at the end is part of the expected text: the message must arrive exactly as given,
    // without trimming.
    QCOMPARE(visto.testo, QStringLiteral("Vuole iniziare un'altra partita ? "));
    QCOMPARE(visto.pulsanti, tuttiPulsanti);
    QCOMPARE(visto.predefinito, predefinito);
    QCOMPARE(visto.allaFuga, allaFuga);
    QVERIFY(visto.modale);
  }

  // What each way of leaving a box answers.
  void messaggioRisposte_data() {
    QTest::addColumn<TipoMessaggio>("tipo");
    QTest::addColumn<Pulsanti>("pulsanti");
    QTest::addColumn<Gesto>("gesto");
    QTest::addColumn<Risposta>("risposta");

    QTest::newRow("warning, OK, Enter") << TipoMessaggio::Avviso << Pulsanti::Ok << Gesto::Invio << Risposta::Ok;
    // A box with nothing but OK has no way to refuse, so Escape and closing also answer Ok. The
    // caller never has to handle another answer from it.
    QTest::newRow("error, OK, Escape") << TipoMessaggio::Errore << Pulsanti::Ok << Gesto::Escape << Risposta::Ok;
    QTest::newRow("information, OK, closed")
        << TipoMessaggio::Informazione << Pulsanti::Ok << Gesto::Chiusura << Risposta::Ok;
    QTest::newRow("information, OK, clicked") << TipoMessaggio::Informazione << Pulsanti::Ok << Gesto::Ok
                                              << Risposta::Ok;
    QTest::newRow("confirm, Yes No, Enter") << TipoMessaggio::Conferma << Pulsanti::SiNo << Gesto::Invio
                                            << Risposta::Si;
    QTest::newRow("confirm, Yes No, Escape") << TipoMessaggio::Conferma << Pulsanti::SiNo << Gesto::Escape
                                             << Risposta::No;
    QTest::newRow("confirm, Yes No, closed") << TipoMessaggio::Conferma << Pulsanti::SiNo << Gesto::Chiusura
                                             << Risposta::No;
    QTest::newRow("confirm, Yes No, No") << TipoMessaggio::Conferma << Pulsanti::SiNo << Gesto::No << Risposta::No;
    QTest::newRow("information, Yes No Cancel, Enter")
        << TipoMessaggio::Informazione << Pulsanti::SiNoAnnulla << Gesto::Invio << Risposta::Si;
    QTest::newRow("information, Yes No Cancel, Escape")
        << TipoMessaggio::Informazione << Pulsanti::SiNoAnnulla << Gesto::Escape << Risposta::Annulla;
    QTest::newRow("information, Yes No Cancel, closed")
        << TipoMessaggio::Informazione << Pulsanti::SiNoAnnulla << Gesto::Chiusura << Risposta::Annulla;
    QTest::newRow("information, Yes No Cancel, No")
        << TipoMessaggio::Informazione << Pulsanti::SiNoAnnulla << Gesto::No << Risposta::No;
    QTest::newRow("information, Yes No Cancel, Cancel")
        << TipoMessaggio::Informazione << Pulsanti::SiNoAnnulla << Gesto::Annulla << Risposta::Annulla;
    QTest::newRow("information, Yes No Cancel, Yes")
        << TipoMessaggio::Informazione << Pulsanti::SiNoAnnulla << Gesto::Si << Risposta::Si;
  }
  void messaggioRisposte() {
    QFETCH(TipoMessaggio, tipo);
    QFETCH(Pulsanti, pulsanti);
    QFETCH(Gesto, gesto);
    QFETCH(Risposta, risposta);

    // Noted apart from the answer, because a returned value alone would not prove that a box had
    // been shown.
    bool mostrato = false;
    Rispondi<QMessageBox>([&](QMessageBox* box) {
      mostrato = true;
      Esegui(box, gesto);
    });
    DialoghiQt dialoghi;
    const Risposta data = dialoghi.messaggio(lampo::Testo::Letterale("Vuole iniziare un'altra partita ? "), tipo, pulsanti);

    QVERIFY(mostrato);
    QCOMPARE(data, risposta);
  }

  void testoLetterale_data() {
    // The source text is a byte string in code page 1252 and the expected one is a QString, so a
    // row checks the conversion too: the byte E8 must come out as U+00E8.
    QTest::addColumn<std::string>("testo");
    QTest::addColumn<QString>("atteso");
    // The tags must be seen as typed characters. Read as rich text, this row would show a bold x
    // and try to load an image.
    QTest::newRow("markup") << std::string("<b>x</b><img src=a.png>") << QStringLiteral("<b>x</b><img src=a.png>");
    QTest::newRow("entity and accent") << std::string("Il file a&amp;b.lmp \xE8 stato danneggiato")
                                       << QStringLiteral("Il file a&amp;b.lmp \u00E8 stato danneggiato");
    QTest::newRow("lines") << std::string("uno\ndue") << QStringLiteral("uno\ndue");
  }
  // Checks the text and format twice, on the box and on the label inside it, because the label is
  // what is painted. The entity row shows why: "a&amp;b" must stay seven characters and not become
  // "a&b".
  void testoLetterale() {
    QFETCH(std::string, testo);
    QFETCH(QString, atteso);
    Box visto;
    Rispondi<QMessageBox>([&](QMessageBox* box) {
      visto = Osserva(box);
      Esegui(box, Gesto::Ok);
    });
    DialoghiQt dialoghi;
    dialoghi.messaggio(lampo::Testo::Letterale(testo), TipoMessaggio::Errore, Pulsanti::Ok);
    QVERIFY(visto.mostrato);
    QCOMPARE(visto.testo, atteso);
    QCOMPARE(visto.formato, int(Qt::PlainText));
    QCOMPARE(visto.testoEtichetta, atteso);
    QCOMPARE(visto.formatoEtichetta, int(Qt::PlainText));
  }

  // The box has only an OK button, and each of these gestures must get out of it; the call returns
  // nothing, so the test looks only at what was shown.
  void erroreApplicazione_data() {
    QTest::addColumn<Gesto>("gesto");
    QTest::newRow("OK") << Gesto::Ok;
    QTest::newRow("Enter") << Gesto::Invio;
    QTest::newRow("Escape") << Gesto::Escape;
  }
  void erroreApplicazione() {
    QFETCH(Gesto, gesto);
    Box visto;
    Rispondi<QMessageBox>([&](QMessageBox* box) {
      visto = Osserva(box);
      Esegui(box, gesto);
    });
    DialoghiQt dialoghi;
    dialoghi.erroreApplicazione("File access denied.");
    QVERIFY(visto.mostrato);
    QCOMPARE(visto.caption, QStringLiteral("Lampo 5"));
    QCOMPARE(visto.icona, int(QMessageBox::Critical));
    QCOMPARE(visto.testo, QStringLiteral("File access denied."));
    QCOMPARE(visto.formato, int(Qt::PlainText));
    QCOMPARE(visto.pulsanti, int(QMessageBox::Ok));
    QVERIFY(visto.modale);
  }

  void inputBox_data() {
    QTest::addColumn<std::string>("iniziale");
    QTest::addColumn<QString>("scritto");  // set as the field's text; empty leaves it
    QTest::addColumn<QString>("battuto");  // typed key by key over the selection
    QTest::addColumn<Gesto>("gesto");
    QTest::addColumn<std::string>("atteso");
    // A bare literal in a row becomes a QString, so it fits the two QString columns, while the
    // std::string columns need the type written out; a value of the wrong type would not match its
    // column.
    QTest::newRow("OK gives the field") << std::string() << "Anna" << "" << Gesto::Ok << std::string("Anna");
    QTest::newRow("Enter gives the field") << std::string() << "Anna" << "" << Gesto::Invio << std::string("Anna");
    QTest::newRow("OK on an empty field") << std::string() << "" << "" << Gesto::Ok << std::string();
    QTest::newRow("blanks stay blanks") << std::string() << "   " << "" << Gesto::Ok << std::string("   ");
    QTest::newRow("the initial text as it is") << std::string("Bea") << "" << "" << Gesto::Ok << std::string("Bea");
    // The text is typed by keys because setText would replace the content whether or not it was
    // selected. Starting from "Bea", typing "Eva" gives "Eva" only if all of "Bea" was selected;
    // otherwise the two would be mixed.
    QTest::newRow("typing replaces the selected initial text")
        << std::string("Bea") << "" << "Eva" << Gesto::Ok << std::string("Eva");
    // The field is changed to "Eva" before leaving, so getting "Bea" back shows that the edit was
    // dropped. A caller therefore cannot tell Cancel from OK on an unchanged field.
    QTest::newRow("Cancel gives the initial text") << std::string("Bea") << "Eva" << "" << Gesto::Annulla
                                                   << std::string("Bea");
    QTest::newRow("Escape gives the initial text") << std::string("Bea") << "Eva" << "" << Gesto::Escape
                                                   << std::string("Bea");
    QTest::newRow("closing gives the initial text") << std::string("Bea") << "Eva" << "" << Gesto::Chiusura
                                                    << std::string("Bea");
    QTest::newRow("Cancel with an empty initial text") << std::string() << "Eva" << "" << Gesto::Annulla
                                                       << std::string();
    QTest::newRow("accents in and out") << std::string("Nicol\xF2") << QStringLiteral("Jos\u00E9") << ""
                                        << Gesto::Ok << std::string("Jos\xE9");
    // U+4E2D has no place in code page 1252 and becomes a single question mark, while its
    // neighbours a and b are kept.
    QTest::newRow("a character outside the code page") << std::string() << QStringLiteral("a\u4E2Db") << ""
                                                       << Gesto::Ok << std::string("a?b");
    // Of the 300 letters the field keeps the first 255, even though they are set at once and not
    // typed.
    QTest::newRow("at most 255 characters") << std::string() << QString(300, 'z') << "" << Gesto::Ok
                                            << std::string(255, 'z');
  }
  void inputBox() {
    QFETCH(std::string, iniziale);
    QFETCH(QString, scritto);
    QFETCH(QString, battuto);
    QFETCH(Gesto, gesto);
    QFETCH(std::string, atteso);

    struct {
      bool mostrato = false, modale = false, okPredefinito = false;
      QString caption, prompt, campo, selezionato;
      // The value -1 means not read. Zero would not do for the format, because Qt::PlainText is
      // itself 0 and a prompt that was never found would then pass.
      int formatoPrompt = -1, lunghezzaMassima = -1;
    } visto;
    // Waits for any QDialog, since the input box has no class of its own that could be asked for;
    // its parts are then found by object name.
    Rispondi<QDialog>([&](QDialog* dialogo) {
      visto.mostrato = true;
      // Application modal without a parent: the box blocks each window of the program and belongs
      // to none of them.
      visto.modale = dialogo->windowModality() == Qt::ApplicationModal && !dialogo->parentWidget();
      visto.caption = TitoloMostrato(dialogo);
      if (auto* prompt = dialogo->findChild<QLabel*>("prompt")) {
        visto.prompt = prompt->text();
        visto.formatoPrompt = prompt->textFormat();
      }
      auto* campo = dialogo->findChild<QLineEdit*>("campo");
      auto* pulsanti = dialogo->findChild<QDialogButtonBox*>();
      // Without these parts there is nothing to answer with, so the dialog is cancelled to let the
      // call return. The fields that were not read keep their starting values and the checks below
      // fail on them.
      if (!campo || !pulsanti) {
        dialogo->reject();
        return;
      }
      // The field is read before anything is written in it, because setText and typing both
      // destroy the initial text and its selection.
      visto.campo = campo->text();
      visto.selezionato = campo->selectedText();
      visto.lunghezzaMassima = campo->maxLength();
      visto.okPredefinito = pulsanti->button(QDialogButtonBox::Ok)->isDefault();
      if (!scritto.isEmpty()) campo->setText(scritto);
      if (!battuto.isEmpty()) QTest::keyClicks(campo, battuto);
      // The buttons here belong to a QDialogButtonBox, which Esegui does not look into. Return is
      // sent to the field, where the user's cursor is, and must reach the default button from
      // there; Escape and closing go to the window as a whole.
      switch (gesto) {
        case Gesto::Ok: pulsanti->button(QDialogButtonBox::Ok)->click(); break;
        case Gesto::Annulla: pulsanti->button(QDialogButtonBox::Cancel)->click(); break;
        case Gesto::Invio: QTest::keyClick(campo, Qt::Key_Return); break;
        default: Esegui(dialogo, gesto);
      }
    });
    DialoghiQt dialoghi;
    // The literal is split after \xB0 because a hex escape takes each hex digit that follows:
    // written together, the 1 would be read as part of the number and not as a character.
    const std::string dato = dialoghi.inputBox(lampo::Testo::Letterale("Giocatore n\xB0" "1"), lampo::Testo::Letterale("Inserire il nome"), iniziale);

    QVERIFY(visto.mostrato);
    QCOMPARE(dato, atteso);
    QCOMPARE(visto.caption, QStringLiteral("Giocatore n\u00B01"));
    QCOMPARE(visto.prompt, QStringLiteral("Inserire il nome"));
    QCOMPARE(visto.formatoPrompt, int(Qt::PlainText));
    QCOMPARE(visto.campo, lampo::DaCp1252(iniziale));
    QCOMPARE(visto.selezionato, lampo::DaCp1252(iniziale));
    QCOMPARE(visto.lunghezzaMassima, 255);
    QVERIFY(visto.okPredefinito);
    QVERIFY(visto.modale);
  }

  // The label must show the tags as they are written, just as a message box does. Cancelling gives
  // back the initial "x", which also shows that the call ended by way of the answer.
  void promptLetterale() {
    QString prompt;
    int formato = -1;
    Rispondi<QDialog>([&](QDialog* dialogo) {
      if (auto* etichetta = dialogo->findChild<QLabel*>("prompt")) {
        prompt = etichetta->text();
        formato = etichetta->textFormat();
      }
      dialogo->reject();
    });
    DialoghiQt dialoghi;
    QCOMPARE(dialoghi.inputBox(lampo::Testo::Letterale("<i>c</i>"), lampo::Testo::Letterale("<b>p</b>"), "x"), std::string("x"));
    QCOMPARE(prompt, QStringLiteral("<b>p</b>"));
    QCOMPARE(formato, int(Qt::PlainText));
  }

  // The filter text alternates names and patterns between bars, and each pair becomes one Qt
  // filter of the form "name (patterns)". So "Partite|*.lmp|Tutti|*.*" gives two entries, and the
  // semicolon between patterns becomes a blank. A last name without a pattern serves as its own
  // pattern, and an empty text gives no entries.
  void filtri_data() {
    QTest::addColumn<std::string>("filtro");
    QTest::addColumn<QStringList>("attesi");
    QTest::newRow("the design filter") << std::string("*.lmp|*.lmp") << QStringList{"*.lmp (*.lmp)"};
    QTest::newRow("the open filter") << std::string("Gioco lampo 5|*.lmp") << QStringList{"Gioco lampo 5 (*.lmp)"};
    QTest::newRow("two entries") << std::string("Partite|*.lmp|Tutti|*.*")
                                 << QStringList{"Partite (*.lmp)", "Tutti (*.*)"};
    QTest::newRow("several patterns") << std::string("Giochi|*.lmp;*.bak") << QStringList{"Giochi (*.lmp *.bak)"};
    QTest::newRow("a name without pattern") << std::string("*.lmp") << QStringList{"*.lmp (*.lmp)"};
    QTest::newRow("none") << std::string() << QStringList{};
  }
  void filtri() {
    QFETCH(std::string, filtro);
    QFETCH(QStringList, attesi);
    QCOMPARE(lampo::FiltriQt(QString::fromStdString(filtro)), attesi);
  }

  void dialogoApri_data() {
    QTest::addColumn<std::string>("filtro");
    QTest::addColumn<QString>("mostrato");
    QTest::addColumn<std::string>("titolo");
    QTest::newRow("design filter, own title") << std::string("*.lmp|*.lmp") << "*.lmp" << std::string();
    // The list of types shows just the name, "Gioco lampo 5", without the pattern in brackets that
    // Qt's form of the filter carries.
    QTest::newRow("open filter") << std::string("Gioco lampo 5|*.lmp") << "Gioco lampo 5" << std::string();
    QTest::newRow("delete title") << std::string("Gioco lampo 5|*.lmp") << "Gioco lampo 5"
                                  << std::string("Delete File");
    // The markers are ones that Qt would otherwise consume, single or doubled. The title must be
    // escaped on its way in for the user to read it exactly as given.
    QTest::newRow("a title holding [*]") << std::string("Gioco lampo 5|*.lmp") << "Gioco lampo 5"
                                         << std::string("[*] Partite [*][*]");
  }
  void dialogoApri() {
    QFETCH(std::string, filtro);
    QFETCH(QString, mostrato);
    QFETCH(std::string, titolo);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());

    DialogoFile dialogo;
    dialogo.tipo = TipoDialogoFile::Apri;
    dialogo.filter = lampo::Testo::Letterale(filtro);
    dialogo.title = lampo::Testo::Letterale(titolo);
    dialogo.initialDir = lampo::InPercorso(cartella.path());
    const FileVisto visto = MostraEAnnulla(dialogo);
    QVERIFY(!visto.scelto);

    QVERIFY(visto.mostrato);
    // Cancelling must leave the request as it was, here still without a file.
    QVERIFY(dialogo.fileName.empty());
    QVERIFY(visto.nonNativo);
    QCOMPARE(visto.modo, int(QFileDialog::AcceptOpen));
    // The open dialog accepts several names at once, although one path is returned;
    // apriSceglieIlPrimo pins down which.
    QCOMPARE(visto.tipoFile, int(QFileDialog::ExistingFiles));
    QCOMPARE(visto.filtroMostrato, mostrato);
    QCOMPARE(visto.cartella, QDir(cartella.path()).absolutePath());
    QCOMPARE(visto.suffisso, QStringLiteral("lmp"));
    // With no title given, the test only asks for some caption that is not the one of the delete
    // command, so the exact wording is left free.
    if (titolo.empty()) {
      QVERIFY(!visto.caption.isEmpty());
      QVERIFY(visto.caption != QStringLiteral("Delete File"));
    } else {
      QCOMPARE(visto.caption, lampo::DaCp1252(titolo));
    }
    QVERIFY(visto.modale);
  }

  // Several files chosen: the first as the dialog returns them.
  void apriSceglieIlPrimo() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    // Both files have to exist, since the open dialog refuses names that are not there.
    for (const char* nome : {"a.lmp", "b.lmp"}) {
      QFile file(cartella.filePath(nome));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    bool mostrato = false;
    Rispondi<QFileDialog>([&](QFileDialog* dialogo) {
      mostrato = true;
      // Several names are typed as quoted words. They are given with b before a so that the result
      // can tell the order of the dialog from alphabetical order: b.lmp must be returned.
      if (auto* campo = dialogo->findChild<QLineEdit*>("fileNameEdit")) campo->setText("\"b.lmp\" \"a.lmp\"");
      Accetta(dialogo);
      if (dialogo->isVisible()) dialogo->reject();
    });
    DialoghiQt dialoghi;
    DialogoFile dialogo;
    dialogo.filter = lampo::Testo::Letterale("Gioco lampo 5|*.lmp");
    dialogo.initialDir = lampo::InPercorso(cartella.path());
    QVERIFY(dialoghi.esegui(dialogo));
    QVERIFY(mostrato);
    QCOMPARE(lampo::DaPercorso(dialogo.fileName), cartella.filePath("b.lmp"));
  }

  void apriVuoleUnFileCheEsiste() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    bool rimastoAperto = false;
    Box avviso;
    Rispondi<QFileDialog>([&](QFileDialog* dialogo) {
      // Armed inside the answer of the file dialog, before its button is pressed. The warning
      // opens within that press and blocks it, so Accetta does not return until this inner answer
      // has closed the box.
      Rispondi<QMessageBox>([&](QMessageBox* box) {
        avviso = Osserva(box);
        Esegui(box, Gesto::Ok);
      });
      if (auto* campo = dialogo->findChild<QLineEdit*>("fileNameEdit")) campo->setText("manca.lmp");
      Accetta(dialogo);
      // Read right after the warning is gone: a missing file must bring the user back to the
      // dialog instead of ending it. Only then is it cancelled, which makes esegui return false.
      rimastoAperto = dialogo->isVisible();
      if (rimastoAperto) dialogo->reject();
    });
    DialoghiQt dialoghi;
    DialogoFile dialogo;
    dialogo.initialDir = lampo::InPercorso(cartella.path());
    QVERIFY(!dialoghi.esegui(dialogo));
    QVERIFY(avviso.mostrato);
    QCOMPARE(avviso.icona, int(QMessageBox::Warning));
    QCOMPARE(avviso.formato, int(Qt::PlainText));
    QVERIFY2(avviso.testo.startsWith(Nativo(cartella.filePath("manca.lmp"))), qPrintable(avviso.testo));
    QVERIFY(rimastoAperto);
    QVERIFY(dialogo.fileName.empty());
  }

  void cartellaDiPartenza_data() {
    QTest::addColumn<QString>("nomeFile");   // relative to the temporary folder; "=" prefix: as given
    QTest::addColumn<QString>("iniziale");   // the same
    QTest::addColumn<QString>("cartellaAttesa");
    QTest::addColumn<QString>("nomeProposto");
    QTest::newRow("no file yet: the initial folder") << "" << "partite" << "partite" << "";
    QTest::newRow("a bare name: the initial folder") << "=lampo5" << "partite" << "partite" << "lampo5";
    // When the last chosen file has a folder that still exists, that folder wins over the initial
    // one, and the file's name is proposed without its path.
    QTest::newRow("the last choice's folder") << "altre/vecchia.lmp" << "partite" << "altre" << "vecchia.lmp";
    // Not the launching shell's folder, Qt's own start (here "altre").
    QTest::newRow("no saved-game folder yet: the home folder") << "" << "manca" << "casa" << "";
    QTest::newRow("the last choice's folder gone: the home folder")
        << "sparita/vecchia.lmp" << "partite" << "casa" << "vecchia.lmp";
  }
  void cartellaDiPartenza() {
    QFETCH(QString, nomeFile);
    QFETCH(QString, iniziale);
    QFETCH(QString, cartellaAttesa);
    QFETCH(QString, nomeProposto);
    QTemporaryDir radice;
    QVERIFY(radice.isValid());
    QVERIFY(QDir(radice.path()).mkpath("partite"));
    QVERIFY(QDir(radice.path()).mkpath("altre"));
    QVERIFY(QDir(radice.path()).mkpath("casa"));
    // The temporary QFile creates an empty file and closes it at the end of the statement.
    QFile(radice.filePath("altre/vecchia.lmp")).open(QIODevice::WriteOnly);
    const QByteArray vecchiaCasa = qgetenv("HOME");
    const QString vecchiaCorrente = QDir::currentPath();
    qputenv("HOME", QFile::encodeName(radice.filePath("casa")));
    QDir::setCurrent(radice.filePath("altre"));
    // Runs on each way out, failed checks included. It is declared after radice and so runs first,
    // which moves the process out of the temporary folder before that folder is removed.
    const auto ripristina = qScopeGuard([&] {
      qputenv("HOME", vecchiaCasa);
      QDir::setCurrent(vecchiaCorrente);
    });
    // Turns a table entry into a path. An empty entry stays an empty path, "=lampo5" becomes the
    // bare name lampo5, and "partite" becomes the folder of that name under the temporary root.
    auto percorso = [&](const QString& p) {
      if (p.isEmpty()) return fs::path();
      if (p.startsWith('=')) return lampo::InPercorso(p.mid(1));
      return lampo::InPercorso(radice.filePath(p));
    };

    // Opening and saving must choose the starting folder by the same rules, so each row is run for
    // both.
    for (const TipoDialogoFile tipo : {TipoDialogoFile::Apri, TipoDialogoFile::Salva}) {
      DialogoFile dialogo;
      dialogo.tipo = tipo;
      dialogo.fileName = percorso(nomeFile);
      dialogo.initialDir = percorso(iniziale);
      const FileVisto visto = MostraEAnnulla(dialogo);
      QVERIFY(!visto.scelto);
      QVERIFY(visto.mostrato);
      QCOMPARE(visto.cartella, QDir(radice.filePath(cartellaAttesa)).absolutePath());
      QCOMPARE(visto.nome, nomeProposto);
      // A cancelled dialog keeps its last choice.
      QCOMPARE(dialogo.fileName, percorso(nomeFile));
    }
  }

  void dialogoSalva() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    DialogoFile dialogo;
    dialogo.tipo = TipoDialogoFile::Salva;
    // A bare name with no folder and no suffix: the folder must come from initialDir, and the name
    // is proposed as it is, with the suffix left for the moment of accepting.
    dialogo.fileName = "lampo5";
    dialogo.filter = lampo::Testo::Letterale("*.lmp|*.lmp");
    dialogo.initialDir = lampo::InPercorso(cartella.path());
    const FileVisto visto = MostraEAnnulla(dialogo);
    QVERIFY(!visto.scelto);
    QVERIFY(visto.mostrato);
    QCOMPARE(dialogo.fileName, fs::path("lampo5"));
    QVERIFY(visto.nonNativo);
    QCOMPARE(visto.modo, int(QFileDialog::AcceptSave));
    QCOMPARE(visto.tipoFile, int(QFileDialog::AnyFile));
    QCOMPARE(visto.nome, QStringLiteral("lampo5"));
    QCOMPARE(visto.filtroMostrato, QStringLiteral("*.lmp"));
    QCOMPARE(visto.cartella, QDir(cartella.path()).absolutePath());
    QVERIFY(!visto.caption.isEmpty());
    QVERIFY(visto.modale);
  }

  // What the save dialog asks before it returns a name, and what it returns.
  void salvaChiede_data() {
    QTest::addColumn<QString>("scritto");     // typed in the name field
    QTest::addColumn<QString>("esistente");   // "", "scrivibile" or "solaLettura"
    QTest::addColumn<int>("icona");           // of the question asked
    QTest::addColumn<QString>("frase");       // a part of its text
    QTest::addColumn<Gesto>("gesto");         // the answer
    QTest::addColumn<QString>("scelto");      // relative path returned; empty: nothing returned

    const int domanda = QMessageBox::Question, avviso = QMessageBox::Warning;
    // The name is typed without a suffix and comes back with one: "lampo5" is returned as
    // "lampo5.lmp".
    QTest::newRow("a new file, created") << "lampo5" << "" << domanda << "does not exist" << Gesto::Si
                                         << "lampo5.lmp";
    // Enter takes the default button, and creating a new file harms nothing, so here it means Yes.
    // For an existing file the same key must keep it, as a later row checks.
    QTest::newRow("a new file, Enter creates") << "nuova.lmp" << "" << domanda << "Do you want to create it?"
                                               << Gesto::Invio << "nuova.lmp";
    QTest::newRow("a new file, refused") << "nuova.lmp" << "" << domanda << "does not exist" << Gesto::No << "";
    QTest::newRow("a new file, Escape refuses") << "nuova.lmp" << "" << domanda << "does not exist"
                                                << Gesto::Escape << "";
    QTest::newRow("an existing file, replaced") << "vecchia.lmp" << "scrivibile" << avviso << "already exists"
                                                << Gesto::Si << "vecchia.lmp";
    QTest::newRow("an existing file, kept") << "vecchia.lmp" << "scrivibile" << avviso << "already exists"
                                            << Gesto::No << "";
    QTest::newRow("an existing file, Enter keeps it") << "vecchia.lmp" << "scrivibile" << avviso << "replace it?"
                                                     << Gesto::Invio << "";
    QTest::newRow("an existing file, Escape keeps it") << "vecchia.lmp" << "scrivibile" << avviso
                                                      << "already exists" << Gesto::Escape << "";
    // A read-only file gets a notice with OK and no offer to replace it, so there is no answer
    // that would return its name.
    QTest::newRow("a read-only file") << "vecchia.lmp" << "solaLettura" << avviso << "read-only" << Gesto::Ok
                                      << "";
    // The odd name must appear in the question character by character. As rich text the tag would
    // vanish and the entity would turn into a sign, and the user would be asked about another
    // name.
    QTest::newRow("a new name with markup") << "<b>n&lt;.lmp" << "" << domanda << "<b>n&lt;.lmp" << Gesto::Si
                                            << "<b>n&lt;.lmp";
    QTest::newRow("a folder that is not there") << "manca/nuova.lmp" << "" << avviso << "does not exist"
                                                << Gesto::Ok << "";
  }
  void salvaChiede() {
    QFETCH(QString, scritto);
    QFETCH(QString, esistente);
    QFETCH(int, icona);
    QFETCH(QString, frase);
    QFETCH(Gesto, gesto);
    QFETCH(QString, scelto);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString vecchia = cartella.filePath("vecchia.lmp");
    // An empty entry means that no file is prepared. Otherwise the file gets one byte, and
    // "solaLettura" then leaves it with read permissions alone.
    if (!esistente.isEmpty()) {
      QFile file(vecchia);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("x");
      file.close();
      if (esistente == "solaLettura")
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }

    Box domanda;
    bool rimastoAperto = false;
    Rispondi<QFileDialog>([&](QFileDialog* dialogo) {
      // The question opens while the button press is still being handled, so its answer has to be
      // waiting before Accetta is called below.
      Rispondi<QMessageBox>([&](QMessageBox* box) {
        domanda = Osserva(box);
        Esegui(box, gesto);
      });
      auto* campo = dialogo->findChild<QLineEdit*>("fileNameEdit");
      if (campo) campo->setText(scritto);
      Accetta(dialogo);
      // Tells a refusal from an acceptance: a refused name leaves the dialog open for another try,
      // while an accepted one has closed it already. The reject that follows only ends the refused
      // case.
      rimastoAperto = dialogo->isVisible();
      if (rimastoAperto) dialogo->reject();
    });
    DialoghiQt dialoghi;
    DialogoFile dialogo;
    dialogo.tipo = TipoDialogoFile::Salva;
    dialogo.fileName = "lampo5";
    dialogo.filter = lampo::Testo::Letterale("*.lmp|*.lmp");
    dialogo.initialDir = lampo::InPercorso(cartella.path());
    dialogo.sostituibile = lampo::PuoSostituirePartita;  // as the save command sets it
    const bool scelta = dialoghi.esegui(dialogo);

    QVERIFY(domanda.mostrato);
    QCOMPARE(domanda.icona, icona);
    QVERIFY2(domanda.testo.contains(frase), qPrintable(domanda.testo));
    QCOMPARE(domanda.formato, int(Qt::PlainText));
    // An empty expectation means that nothing may be returned, and then the request must still
    // hold the "lampo5" it started with. Otherwise the path must be absolute and lie in the
    // starting folder, even though only a relative name was typed.
    if (scelto.isEmpty()) {
      QVERIFY(!scelta);
      QVERIFY(rimastoAperto);
      QCOMPARE(dialogo.fileName, fs::path("lampo5"));
    } else {
      QVERIFY(scelta);
      QVERIFY(!rimastoAperto);
      QCOMPARE(lampo::DaPercorso(dialogo.fileName), cartella.filePath(scelto));
      QVERIFY(dialogo.fileName.is_absolute());
    }
    // The dialog itself writes nothing.
    QCOMPARE(QFile::exists(cartella.filePath("lampo5.lmp")), false);
    QCOMPARE(QFile::exists(cartella.filePath("nuova.lmp")), false);
    // Write permission is given back because some systems will not delete a read-only file, and
    // the temporary folder has to be removed after the test.
    if (esistente == "solaLettura") QFile::setPermissions(vecchia, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }

  // Nothing is typed: the proposed "lampo5" is accepted as it stands, and the question must name
  // the full path with the suffix added. The question also takes over the title of the file
  // dialog, with its "[*]" intact.
  void domandaDiCreazioneNominaIlFile() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    Box domanda;
    Rispondi<QFileDialog>([&](QFileDialog* dialogo) {
      Rispondi<QMessageBox>([&](QMessageBox* box) {
        domanda = Osserva(box);
        Esegui(box, Gesto::No);
      });
      Accetta(dialogo);
      if (dialogo->isVisible()) dialogo->reject();
    });
    DialoghiQt dialoghi;
    DialogoFile dialogo;
    dialogo.tipo = TipoDialogoFile::Salva;
    dialogo.fileName = "lampo5";
    dialogo.title = lampo::Testo::Letterale("Salva partita [*]");
    dialogo.initialDir = lampo::InPercorso(cartella.path());
    QVERIFY(!dialoghi.esegui(dialogo));
    QVERIFY(domanda.mostrato);
    QCOMPARE(domanda.testo, Nativo(cartella.filePath("lampo5.lmp")) +
                                QStringLiteral("\nThis file does not exist.\nDo you want to create it?"));
    QCOMPARE(domanda.caption, QStringLiteral("Salva partita [*]"));
    QCOMPARE(domanda.pulsanti, int(QMessageBox::Yes | QMessageBox::No));
    QCOMPARE(domanda.predefinito, int(QMessageBox::Yes));
    QCOMPARE(domanda.allaFuga, int(QMessageBox::No));
  }

 private:
  struct Box {
    bool mostrato = false, modale = false;
    // The icon and the formats start at -1 because 0 is a real value for them, no icon and plain
    // text; for the button fields 0 means no button.
    int icona = -1, pulsanti = 0, predefinito = 0, allaFuga = 0, formato = -1, formatoEtichetta = -1;
    QString caption, testo, testoEtichetta;
  };
  // Must be called while the box is open and before it is answered. It copies plain values, so the
  // record stays valid after the box is gone.
  static Box Osserva(QMessageBox* box) {
    Box b;
    b.mostrato = true;
    b.modale = box->isModal();
    b.icona = box->icon();
    b.caption = TitoloMostrato(box);
    b.testo = box->text();
    b.formato = box->textFormat();
    b.pulsanti = int(box->standardButtons());
    // A box without a default button gives 0 here, so the missing button shows up as a wrong
    // number in the comparison and not as a crash.
    b.predefinito = box->defaultButton() ? int(box->standardButton(box->defaultButton())) : 0;
    b.allaFuga = box->escapeButton() ? int(box->standardButton(qobject_cast<QAbstractButton*>(box->escapeButton()))) : 0;
    // "qt_msgbox_label" is the name Qt gives to the label that shows the main text. If it is not
    // found, the label's fields keep their starting values.
    if (auto* etichetta = box->findChild<QLabel*>("qt_msgbox_label")) {
      b.testoEtichetta = etichetta->text();
      b.formatoEtichetta = etichetta->textFormat();
    }
    return b;
  }

  struct FileVisto {
    bool mostrato = false, modale = false, nonNativo = false, scelto = false;
    // Both start at -1 because 0 is a real mode in each of Qt's enums: AcceptOpen for the first
    // and AnyFile for the second.
    int modo = -1, tipoFile = -1;
    QString caption, filtroMostrato, cartella, nome, suffisso;
  };
  // Takes its values while the dialog is open. The filter and the name are read from child widgets
  // found by Qt's internal names, so they stay empty if the dialog is not Qt's own.
  static FileVisto OsservaFile(QFileDialog* dialogo) {
    FileVisto v;
    v.mostrato = true;
    v.modale = dialogo->windowModality() == Qt::ApplicationModal && !dialogo->parentWidget();
    v.nonNativo = dialogo->testOption(QFileDialog::DontUseNativeDialog);
    v.modo = dialogo->acceptMode();
    v.tipoFile = dialogo->fileMode();
    v.caption = TitoloMostrato(dialogo);
    v.cartella = dialogo->directory().absolutePath();
    v.suffisso = dialogo->defaultSuffix();
    if (auto* combo = dialogo->findChild<QComboBox*>("fileTypeCombo")) v.filtroMostrato = combo->currentText();
    if (auto* campo = dialogo->findChild<QLineEdit*>("fileNameEdit")) v.nome = campo->text();
    return v;
  }

  // Shows the real file dialog for `dialogo`, reads what it shows and
  // cancels it; scelto says whether the dialog gave a file all the same.
  FileVisto MostraEAnnulla(DialogoFile& dialogo) {
    FileVisto visto;
    Rispondi<QFileDialog>([&](QFileDialog* finestra) {
      visto = OsservaFile(finestra);
      finestra->reject();
    });
    // Set only after the call returns, because the answer replaces the whole record while the
    // dialog is open and would wipe out a value stored earlier.
    visto.scelto = DialoghiQt().esegui(dialogo);
    return visto;
  }

  // Runs `azione` once on the next visible modal window of type T.
  template <class T>
  void Rispondi(std::function<void(T*)> azione) {
    // Owned by attese_ and not by the window, so that replacing attese_ cancels each answer still
    // waiting, together with its connection and the captured action.
    auto* timer = new QTimer(attese_.get());
    // Guarded: a later window may be made where a closed one lay.
    QPointer<QWidget> giaAperta = QApplication::activeModalWidget();
    timer->setInterval(5);
    connect(timer, &QTimer::timeout, timer, [timer, azione, giaAperta] {
      auto* finestra = qobject_cast<T*>(QApplication::activeModalWidget());
      if (!finestra || finestra == giaAperta || !finestra->isVisible()) return;
      // Stopped before the action runs, because the action may open a further dialog with an event
      // loop of its own, in which this timer must not fire again.
      timer->stop();
      azione(finestra);
    });
    timer->start();
  }

  // Owner of the waiting timers. It is empty outside a running test row, and replacing it in the
  // middle of a test drops the answers left over so far.
  std::unique_ptr<QObject> attese_;
};

// Supplies the main function with the application object that widgets need. The moc output is
// included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestDialoghiQt)
#include "test_dialoghi_qt.moc"
