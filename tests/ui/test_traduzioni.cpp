// The platform's words in the desktop's language: a program started under a
// given LANG shows the real message box, input box and file dialog, and
// reports what they say; the program's own texts stay as they are.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <functional>

#include "ui/avvio_qt.h"
#include "ui/dialoghi_qt.h"

namespace {

QString SenzaAcceleratore(QString testo) { return testo.remove(QLatin1Char('&')); }

// Closes the modal dialog that opens next, once it is up, after reading it.
void AllaProssimaFinestra(std::function<void(QWidget*)> leggi) {
  QTimer::singleShot(0, [leggi = std::move(leggi)]() mutable {
    QWidget* dialogo = QApplication::activeModalWidget();
    if (dialogo == nullptr) {
      AllaProssimaFinestra(std::move(leggi));
      return;
    }
    leggi(dialogo);
  });
}

void Scrivi(const char* chiave, const QString& valore) {
  std::printf("%s=%s\n", chiave, valore.toUtf8().constData());
}

// The child: the program's start-up path, then one dialog of each kind.
int Figlio(int argc, char* argv[]) {
  QApplication app(argc, argv);
  lampo::CaricaTraduzioniDellaPiattaforma(app);
  lampo::DialoghiQt dialoghi;

  AllaProssimaFinestra([](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (box == nullptr) std::exit(3);
    Scrivi("didascalia", box->windowTitle());
    Scrivi("testo", box->text());
    Scrivi("si", SenzaAcceleratore(box->button(QMessageBox::Yes)->text()));
    Scrivi("no", SenzaAcceleratore(box->button(QMessageBox::No)->text()));
    box->button(QMessageBox::No)->click();
  });
  const lampo::Risposta risposta =
      dialoghi.messaggio("Sei sicuro di voler uscire ?", lampo::TipoMessaggio::Conferma, lampo::Pulsanti::SiNo);
  Scrivi("risposta", risposta == lampo::Risposta::No ? QStringLiteral("No") : QStringLiteral("altro"));

  AllaProssimaFinestra([](QWidget* w) {
    auto* pulsanti = w->findChild<QDialogButtonBox*>();
    if (pulsanti == nullptr) std::exit(3);
    Scrivi("annulla", SenzaAcceleratore(pulsanti->button(QDialogButtonBox::Cancel)->text()));
    pulsanti->button(QDialogButtonBox::Cancel)->click();
  });
  dialoghi.inputBox("Nome", "Nome giocatore 1", "");

  AllaProssimaFinestra([](QWidget* w) {
    auto* etichetta = w->findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    if (etichetta == nullptr) std::exit(3);
    Scrivi("nomefile", SenzaAcceleratore(etichetta->text()));
    qobject_cast<QDialog*>(w)->reject();
  });
  lampo::DialogoFile dialogo;
  dialogo.filter = "*.lmp|*.lmp";
  dialoghi.esegui(dialogo);
  std::fflush(stdout);
  return 0;
}

}  // namespace

class TestTraduzioni : public QObject {
  Q_OBJECT

 private slots:
  void dialoghiNellaLinguaDelDesktop_data();
  void dialoghiNellaLinguaDelDesktop();
};

void TestTraduzioni::dialoghiNellaLinguaDelDesktop_data() {
  QTest::addColumn<QString>("lang");
  QTest::addColumn<QString>("didascalia");
  QTest::addColumn<QString>("si");
  QTest::addColumn<QString>("no");
  QTest::addColumn<QString>("annulla");
  QTest::addColumn<QString>("nomefile");
  QTest::newRow("italiano") << "it_IT.UTF-8" << "Conferma" << QString::fromUtf8("Sì") << "No" << "Annulla"
                            << "Nome del file:";
  QTest::newRow("C") << "C" << "Confirm" << "Yes" << "No" << "Cancel" << "File name:";
  QTest::newRow("inglese") << "en_US.UTF-8" << "Confirm" << "Yes" << "No" << "Cancel" << "File name:";
}

void TestTraduzioni::dialoghiNellaLinguaDelDesktop() {
  QFETCH(QString, lang);
  QProcess figlio;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  for (const char* variabile : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) ambiente.remove(QString::fromLatin1(variabile));
  ambiente.insert(QStringLiteral("LANG"), lang);
  figlio.setProcessEnvironment(ambiente);
  figlio.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--figlio")});
  QVERIFY(figlio.waitForFinished(30000));
  QCOMPARE(figlio.exitCode(), 0);

  QMap<QString, QString> detto;
  for (const QString& riga : QString::fromUtf8(figlio.readAllStandardOutput()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'))) {
    const qsizetype uguale = riga.indexOf(QLatin1Char('='));
    if (uguale > 0) detto.insert(riga.left(uguale), riga.mid(uguale + 1));
  }
  QFETCH(QString, didascalia);
  QFETCH(QString, si);
  QFETCH(QString, no);
  QFETCH(QString, annulla);
  QFETCH(QString, nomefile);
  QCOMPARE(detto.value(QStringLiteral("didascalia")), didascalia);
  QCOMPARE(detto.value(QStringLiteral("si")), si);
  QCOMPARE(detto.value(QStringLiteral("no")), no);
  QCOMPARE(detto.value(QStringLiteral("annulla")), annulla);
  QCOMPARE(detto.value(QStringLiteral("nomefile")), nomefile);
  // The program's own words, whatever the desktop speaks; and No still means No.
  QCOMPARE(detto.value(QStringLiteral("testo")), QStringLiteral("Sei sicuro di voler uscire ?"));
  QCOMPARE(detto.value(QStringLiteral("risposta")), QStringLiteral("No"));
}

int main(int argc, char* argv[]) {
  if (argc > 1 && std::strcmp(argv[1], "--figlio") == 0) return Figlio(argc, argv);
  QApplication app(argc, argv);
  TestTraduzioni test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_traduzioni.moc"
