// When the program ends: on "Esci" answered Yes and when the main window
// closes, and never because some other window closed. Each case runs the
// application's real event loop with the real main window and Qt's real
// dialogs, the main window hidden as a win leaves it.
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

#include "game/gioco.h"
#include "game/orologio.h"
#include "ui/dialoghi_qt.h"
#include "ui/help.h"
#include "ui/lampo.h"
#include "ui/lampo2.h"

using namespace lampo;

namespace {

// What exec() gives back when the case ran to its end and the program was
// still going: anything else means something ended the loop first.
constexpr int kAncoraViva = 42;

enum class Risposta_ { Si, No, Annulla, Esc, Chiusura };

// Answers the first modal window that opens, the way a user would.
class Rispondente : public QObject {
 public:
  explicit Rispondente(Risposta_ risposta) : risposta_(risposta) {
    connect(&orologio_, &QTimer::timeout, this, &Rispondente::guarda);
    orologio_.start(10);
  }
  int risposte = 0;
  QString mostrato;  // the class of the window answered

 private:
  void guarda() {
    QWidget* modale = QApplication::activeModalWidget();
    if (!modale || !modale->isVisible() || risposte > 0) return;
    ++risposte;
    mostrato = QString::fromLatin1(modale->metaObject()->className());
    auto* box = qobject_cast<QMessageBox*>(modale);
    switch (risposta_) {
      case Risposta_::Si: box->button(QMessageBox::Yes)->click(); break;
      case Risposta_::No: box->button(QMessageBox::No)->click(); break;
      case Risposta_::Annulla: box->button(QMessageBox::Cancel)->click(); break;
      case Risposta_::Esc: QTest::keyClick(modale, Qt::Key_Escape); break;
      case Risposta_::Chiusura: {
        // As the title bar's close box asks it.
        QCloseEvent evento;
        QApplication::sendEvent(modale->windowHandle(), &evento);
        break;
      }
    }
  }

  Risposta_ risposta_;
  QTimer orologio_;
};

struct OrologioFermo final : Orologio {
  double oggi() const override { return 45000.0; }
  double oraDelGiorno() const override { return 0.5; }
};

// The program as main() builds it, its main window hidden behind a victory
// window.
struct Programma {
  Gioco gioco;
  DialoghiQt dialoghi;
  OrologioFermo orologio;
  TForm4 guidaIniziale;
  TForm1 form1{gioco, dialoghi, orologio};
  QPointer<TForm3> vittoria;

  Programma() {
    form1.impostaGuidaIniziale(guidaIniziale);
    form1.show();
    vittoria = new TForm3(gioco, form1);
    vittoria->show();
    form1.hide();
  }
  ~Programma() { delete vittoria.data(); }
};

// Runs `strada` inside the application's loop, then lets the loop turn a
// while: a quit that the road set off is served before kAncoraViva. The
// timers die with the call, so none reaches the loop of a later case.
int Esegui(const std::function<void()>& strada) {
  QTimer inizio;
  QTimer fine;
  inizio.setSingleShot(true);
  fine.setSingleShot(true);
  QObject::connect(&inizio, &QTimer::timeout, [&] {
    strada();
    fine.start(200);
  });
  QObject::connect(&fine, &QTimer::timeout, [] { QCoreApplication::exit(kAncoraViva); });
  inizio.start(0);
  return QApplication::exec();
}

}  // namespace

Q_DECLARE_METATYPE(Risposta_)

class TestUscita : public QObject {
  Q_OBJECT

 private slots:
  void strade_data() {
    QTest::addColumn<QString>("strada");
    QTest::addColumn<Risposta_>("risposta");
    QTest::addColumn<int>("codice");
    QTest::newRow("Ctrl+X answered No goes on") << u"Ctrl+X"_qs << Risposta_::No << kAncoraViva;
    QTest::newRow("Ctrl+X answered Cancel goes on") << u"Ctrl+X"_qs << Risposta_::Annulla << kAncoraViva;
    QTest::newRow("Ctrl+X answered Escape goes on") << u"Ctrl+X"_qs << Risposta_::Esc << kAncoraViva;
    QTest::newRow("Ctrl+X, box closed, goes on") << u"Ctrl+X"_qs << Risposta_::Chiusura << kAncoraViva;
    QTest::newRow("Ctrl+X answered Yes ends") << u"Ctrl+X"_qs << Risposta_::Si << 0;
    QTest::newRow("a message box closed goes on") << u"messaggio"_qs << Risposta_::Chiusura << kAncoraViva;
    QTest::newRow("an input box left with Escape goes on") << u"input"_qs << Risposta_::Esc << kAncoraViva;
    QTest::newRow("an input box closed goes on") << u"input"_qs << Risposta_::Chiusura << kAncoraViva;
    QTest::newRow("a file dialog left with Escape goes on") << u"file"_qs << Risposta_::Esc << kAncoraViva;
    QTest::newRow("a file dialog closed goes on") << u"file"_qs << Risposta_::Chiusura << kAncoraViva;
    QTest::newRow("the error box closed goes on") << u"errore"_qs << Risposta_::Chiusura << kAncoraViva;
  }
  void strade() {
    QFETCH(QString, strada);
    QFETCH(Risposta_, risposta);
    QFETCH(int, codice);
    Programma p;
    QVERIFY(QTest::qWaitForWindowExposed(p.vittoria));
    QVERIFY(!p.form1.isVisible());
    Rispondente rispondente(risposta);
    QSignalSpy fine(qApp, &QCoreApplication::aboutToQuit);

    const int uscito = Esegui([&] {
      if (strada == u"Ctrl+X"_qs) {
        QTest::keyClick(p.vittoria, Qt::Key_X, Qt::ControlModifier);
      } else if (strada == u"messaggio"_qs) {
        p.dialoghi.messaggio(lampo::Testo::Letterale("Vuole iniziare un'altra partita ? "), TipoMessaggio::Informazione,
                             Pulsanti::SiNoAnnulla);
      } else if (strada == u"input"_qs) {
        p.dialoghi.inputBox(lampo::Testo::Letterale("Giocatore n\xB0" "1"), lampo::Testo::Letterale("Inserire il nome"), "");
      } else if (strada == u"file"_qs) {
        DialogoFile dialogo;
        dialogo.tipo = TipoDialogoFile::Salva;
        p.dialoghi.esegui(dialogo);
      } else if (strada == u"errore"_qs) {
        p.dialoghi.erroreApplicazione("Disk full.");
      }
    });

    QCOMPARE(rispondente.risposte, 1);
    QCOMPARE(uscito, codice);
    QCOMPARE(fine.count(), 1);  // once, from this exec()
    // Going on, the victory window is still the way back.
    if (codice == kAncoraViva) QVERIFY(p.vittoria && p.vittoria->isVisible());
  }

  // Closing the main window ends the program, hidden windows or not.
  void chiusuraDellaPrincipaleTermina() {
    Programma p;
    p.form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.form1));
    const int uscito = Esegui([&] { p.form1.close(); });
    QCOMPARE(uscito, 0);
  }

  // Closing the last window other than the main window ends nothing.
  void chiusuraDellUltimaFinestraNonTermina() {
    Programma p;
    auto* guida = new TForm4(&p.guidaIniziale);
    guida->show();
    QVERIFY(QTest::qWaitForWindowExposed(guida));
    delete p.vittoria.data();
    const int uscito = Esegui([&] { guida->close(); });
    QCOMPARE(uscito, kAncoraViva);
  }

  // main() makes the help windows' owner when the first help window opens,
  // not at start: one owner for all of them, which takes them with it.
  void guidaInizialeAlPrimoUso() {
    Gioco gioco;
    DialoghiQt dialoghi;
    OrologioFermo orologio;
    TForm1 form1(gioco, dialoghi, orologio);
    std::optional<TForm4> guidaIniziale;
    int fatte = 0;
    form1.impostaGuidaIniziale([&]() -> TForm4& {
      ++fatte;
      return guidaIniziale.emplace();
    });
    QCOMPARE(fatte, 0);
    form1.Guida1Click();
    form1.Guida1Click();
    QCOMPARE(fatte, 1);
    QList<QPointer<TForm4>> aperte;
    for (QWidget* finestra : QApplication::topLevelWidgets()) {
      if (auto* guida = qobject_cast<TForm4*>(finestra); guida && guida != &*guidaIniziale && guida->isVisible())
        aperte << guida;
    }
    QCOMPARE(aperte.size(), 2);
    QVERIFY(!guidaIniziale->isVisible());
    guidaIniziale.reset();
    for (const QPointer<TForm4>& guida : aperte) QVERIFY(guida.isNull());
  }
};

QTEST_MAIN(TestUscita)
#include "test_uscita.moc"
