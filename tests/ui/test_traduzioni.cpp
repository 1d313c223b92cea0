// The platform's words in the desktop's language: a program started under a
// given LANG shows the real message box, input box and file dialog, with the
// file dialogs' own questions, and reports what they say; the program's own
// texts stay as they are.
#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <functional>

#include "ui/avvio_qt.h"
#include "ui/dialoghi_qt.h"
#include "ui/testo_qt.h"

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

// One line a value: a text's own line breaks as "\\n".
void Scrivi(const char* chiave, QString valore) {
  std::printf("%s=%s\n", chiave, valore.replace(QLatin1Char('\n'), QStringLiteral("\\n")).toUtf8().constData());
}

// Chooses `nome` in the file dialog that opens next and reads the question
// its accept() asks, answering No (or OK); then cancels the dialog.
void Domanda(const char* chiave, const QString& nome, const QString& cartella) {
  AllaProssimaFinestra([=](QWidget* w) {
    auto* dialogo = qobject_cast<QFileDialog*>(w);
    if (dialogo == nullptr) std::exit(3);
    AllaProssimaFinestra([=](QWidget* w2) {
      auto* box = qobject_cast<QMessageBox*>(w2);
      if (box == nullptr) std::exit(3);
      Scrivi(chiave, box->text().replace(QDir::toNativeSeparators(cartella), QStringLiteral("CARTELLA")));
      QAbstractButton* no = box->button(QMessageBox::No);
      (no != nullptr ? no : box->button(QMessageBox::Ok))->click();
    });
    dialogo->selectFile(nome);
    QMetaObject::invokeMethod(dialogo, "accept", Qt::DirectConnection);
    if (dialogo->isVisible()) dialogo->reject();
  });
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
      dialoghi.messaggio(lampo::Testo::Letterale("Sei sicuro di voler uscire ?"), lampo::TipoMessaggio::Conferma,
                         lampo::Pulsanti::SiNo);
  Scrivi("risposta", risposta == lampo::Risposta::No ? QStringLiteral("No") : QStringLiteral("altro"));

  AllaProssimaFinestra([](QWidget* w) {
    auto* pulsanti = w->findChild<QDialogButtonBox*>();
    if (pulsanti == nullptr) std::exit(3);
    Scrivi("annulla", SenzaAcceleratore(pulsanti->button(QDialogButtonBox::Cancel)->text()));
    pulsanti->button(QDialogButtonBox::Cancel)->click();
  });
  dialoghi.inputBox(lampo::Testo::Letterale("Nome"), lampo::Testo::Letterale("Nome giocatore 1"), "");

  AllaProssimaFinestra([](QWidget* w) {
    auto* etichetta = w->findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    if (etichetta == nullptr) std::exit(3);
    Scrivi("nomefile", SenzaAcceleratore(etichetta->text()));
    qobject_cast<QDialog*>(w)->reject();
  });
  lampo::DialogoFile dialogo;
  dialogo.filter = lampo::Testo::Letterale("*.lmp|*.lmp");
  dialoghi.esegui(dialogo);

  // The file dialogs' own questions, from the real dialogs.
  QTemporaryDir cartella;
  if (!cartella.isValid()) std::exit(3);
  const QDir dir(cartella.path());
  QFile esistente(dir.filePath(QStringLiteral("esiste.lmp")));
  if (!esistente.open(QIODevice::WriteOnly)) std::exit(3);
  esistente.close();
  lampo::DialogoFile salva;
  salva.tipo = lampo::TipoDialogoFile::Salva;
  salva.initialDir = lampo::InPercorso(cartella.path());
  Domanda("crea", dir.filePath(QStringLiteral("nuova.lmp")), cartella.path());
  dialoghi.esegui(salva);
  Domanda("sostituisci", dir.filePath(QStringLiteral("esiste.lmp")), cartella.path());
  dialoghi.esegui(salva);
  Domanda("cartella", dir.filePath(QStringLiteral("manca/nuova.lmp")), cartella.path());
  dialoghi.esegui(salva);
  // The kind the dialogs' list shows beside a folder.
  Scrivi("tipo", QAbstractFileIconProvider().type(QFileInfo(cartella.path())));
  lampo::DialogoFile apri;
  apri.initialDir = salva.initialDir;
  Domanda("non_trovato", dir.filePath(QStringLiteral("manca.lmp")), cartella.path());
  dialoghi.esegui(apri);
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
  // The file dialogs' own questions, CARTELLA the folder.
  QTest::addColumn<QString>("crea");
  QTest::addColumn<QString>("sostituisci");
  QTest::addColumn<QString>("cartella");
  QTest::addColumn<QString>("non_trovato");
  QTest::addColumn<QString>("tipo");  // of a folder in the dialogs' list; empty: Qt's own word
  const QString inglese[] = {
      "CARTELLA/nuova.lmp\\nThis file does not exist.\\nDo you want to create it?",
      "CARTELLA/esiste.lmp already exists.\\nDo you want to replace it?",
      "CARTELLA/manca/nuova.lmp\\nThe folder does not exist.\\nCheck the path and try again.",
      "CARTELLA/manca.lmp\\nFile not found.\\nCheck the file name and try again."};
  QTest::newRow("italiano") << "it_IT.UTF-8" << "Conferma" << QString::fromUtf8("Sì") << "No" << "Annulla"
                            << "Nome del file:" << "CARTELLA/nuova.lmp\\nQuesto file non esiste.\\nVuoi crearlo?"
                            << QString::fromUtf8("CARTELLA/esiste.lmp esiste già.\\nVuoi sostituirlo?")
                            << "CARTELLA/manca/nuova.lmp\\nLa cartella non esiste.\\nControlla il percorso e riprova."
                            << "CARTELLA/manca.lmp\\nFile non trovato.\\nControlla il nome del file e riprova."
                            << "Cartella";
  QTest::newRow("C") << "C" << "Confirm" << "Yes" << "No" << "Cancel" << "File name:" << inglese[0] << inglese[1]
                     << inglese[2] << inglese[3] << "Folder";
  QTest::newRow("inglese") << "en_US.UTF-8" << "Confirm" << "Yes" << "No" << "Cancel" << "File name:" << inglese[0]
                           << inglese[1] << inglese[2] << inglese[3] << "Folder";
  // Qt speaks German, the program's catalogue does not: the one question
  // Qt's catalogue has is German, the others stay English.
  QTest::newRow("tedesco") << "de_DE.UTF-8" << "Confirm" << "Ja" << "Nein" << "Abbrechen" << "Dateiname:"
                           << inglese[0]
                           << QString::fromUtf8(
                                  "Die Datei CARTELLA/esiste.lmp existiert bereits.\\nSoll sie überschrieben werden?")
                           << inglese[2] << inglese[3] << QString();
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
  QFETCH(QString, crea);
  QFETCH(QString, sostituisci);
  QFETCH(QString, cartella);
  QFETCH(QString, non_trovato);
  // The dialogs show paths with the platform's own separators.
  QCOMPARE(detto.value(QStringLiteral("crea")), QDir::toNativeSeparators(crea));
  QCOMPARE(detto.value(QStringLiteral("sostituisci")), QDir::toNativeSeparators(sostituisci));
  QCOMPARE(detto.value(QStringLiteral("cartella")), QDir::toNativeSeparators(cartella));
  QCOMPARE(detto.value(QStringLiteral("non_trovato")), QDir::toNativeSeparators(non_trovato));
  QFETCH(QString, tipo);
#ifndef Q_OS_WIN
  // (Windows has a word of its own for a folder there, "File Folder".)
  if (!tipo.isEmpty()) QCOMPARE(detto.value(QStringLiteral("tipo")), tipo);
#endif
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
