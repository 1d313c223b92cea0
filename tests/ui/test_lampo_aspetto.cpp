// How the main window looks: sizes, places, stacking, fonts, colours, the
// menu; and a picture of it in every phase for a person to look at.
#include <QAccessible>
#include <QActionGroup>
#include <QDir>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QtTest>

#include "tests/ui/test_lampo_banco.h"
#include "ui/stile.h"

using banco::BancoFinestra;

namespace {

// QFontInfo tells which family was really found on the machine, whereas QFont would just repeat
// the one asked for. Either of the two families is accepted.
bool FamigliaComic(const QFont& font) {
  const QString famiglia = QFontInfo(font).family();
  return famiglia == QLatin1String("Comic Sans MS") || famiglia == QLatin1String("Comic Neue");
}

}  // namespace

// Every test builds its own BancoFinestra, so nothing carries over from one to another. The bench
// owns the road to the window: form1 is the main window, figlio() finds a control by type and
// name, and mostra() is called where the test needs the window on screen.
class TestLampoAspetto : public QObject {
  Q_OBJECT

 private slots:
  void finestra();
  void controlli_data();
  void controlli();
  void sovrapposizioneETabulazione();
  void caratteri_data();
  void caratteri();
  void colori();
  void menu();
  void nomeDellaGrigliaPerILettoriDiSchermo();
  void immagini();
  void fotografieDelleFasi();
};

void TestLampoAspetto::finestra() {
  BancoFinestra b;
  QCOMPARE(b.form1->windowTitle(), QStringLiteral("Gioco Lampo 5"));
  QVERIFY(!b.form1->windowIcon().isNull());
  QVERIFY(!b.form1->isVisible());  // FormCreate ran before any show
  QVERIFY(b.mostra());

  QCOMPARE(b.form1->centralWidget()->size(), QSize(520, 433));
  // The menu bar sits above the central widget, so the window is taller than 433 by the bar's
  // height, which depends on the platform's style.
  QCOMPARE(b.form1->centralWidget()->pos().y(), b.form1->menuBar()->height());
  QCOMPARE(b.form1->minimumSize(), b.form1->maximumSize());
  QCOMPARE(b.form1->size(), b.form1->minimumSize());
  const Qt::WindowFlags bandiere = b.form1->windowFlags();
  QVERIFY(!(bandiere & Qt::WindowMaximizeButtonHint));
  QVERIFY(bandiere & Qt::WindowMinimizeButtonHint);
  QVERIFY(bandiere & Qt::WindowCloseButtonHint);
  QVERIFY(bandiere & Qt::WindowSystemMenuHint);
  QVERIFY(bandiere & Qt::WindowTitleHint);

  const QRect schermo = b.form1->screen()->availableGeometry();
  const QPoint centro = b.form1->frameGeometry().center();
  // The frame counts, title bar included. Integer halves can put either centre off by a pixel, so
  // a combined distance of 2 is allowed.
  QVERIFY2((centro - schermo.center()).manhattanLength() <= 2, "centred on the screen");

  // A later show keeps the place the window has.
  b.form1->move(schermo.topLeft() + QPoint(10, 10));
  // The position is read back instead of reusing the point asked for, because the window system
  // may adjust it. Centring again on the second show would move the window away from here.
  const QPoint spostata = b.form1->pos();
  b.form1->hide();
  b.form1->show();
  QCOMPARE(b.form1->pos(), spostata);
}

// Places are relative to the central widget, not to the window, so the menu bar's height does not
// enter into them. Image3 at 521 by 441 covers the whole 520 by 433 area.
void TestLampoAspetto::controlli_data() {
  QTest::addColumn<QString>("nome");
  QTest::addColumn<QRect>("rettangolo");
  QTest::newRow("griglia") << "griglia" << QRect(39, 68, 441, 297);
  QTest::newRow("CheckBox1") << "CheckBox1" << QRect(170, 392, 73, 17);
  QTest::newRow("CheckBox2") << "CheckBox2" << QRect(278, 392, 81, 17);
  QTest::newRow("Image1") << "Image1" << QRect(31, 24, 457, 385);
  QTest::newRow("Image3") << "Image3" << QRect(0, 0, 521, 441);
}

void TestLampoAspetto::controlli() {
  QFETCH(QString, nome);
  QFETCH(QRect, rettangolo);
  BancoFinestra b;
  QVERIFY(b.mostra());
  b.form1->Iniziapartita1Click();
  // The temporary byte array lives until the end of this statement, so the pointer is valid for
  // the call but must not be kept.
  QWidget* w = b.figlio<QWidget>(nome.toLatin1().constData());
  QVERIFY(w);
  QCOMPARE(w->parentWidget(), b.form1->centralWidget());
  QCOMPARE(w->geometry(), rettangolo);
}

void TestLampoAspetto::sovrapposizioneETabulazione() {
  BancoFinestra b;
  QVERIFY(b.mostra());
  b.form1->Iniziapartita1Click();

  auto* label1 = b.figlio<QLabel>("Label1");
  QCOMPARE(label1->pos(), QPoint(152, 368));
  QCOMPARE(label1->size(), label1->sizeHint());
  QCOMPARE(label1->text(), QStringLiteral("Scegliere tra le seguenti opzioni"));

  // Children are painted in their order: the later one on top.
  QStringList ordine;
  for (QObject* figlio : b.form1->centralWidget()->children()) {
    // The list of children may also hold objects that are not widgets; these are never painted and
    // would spoil the comparison.
    if (qobject_cast<QWidget*>(figlio)) ordine << figlio->objectName();
  }
  QCOMPARE(ordine, (QStringList{"Image1", "Image3", "Label1", "griglia", "CheckBox1", "CheckBox2"}));
  // childAt() returns the topmost visible child. Image3 spans this point as well, so getting
  // Label1 shows that the text really lies over the picture.
  QCOMPARE(b.form1->centralWidget()->childAt(label1->geometry().center()), label1);

  // The Tab key follows this chain: from the board to the first box, then to the second.
  QCOMPARE(b.griglia().nextInFocusChain(), b.casella("CheckBox1"));
  QCOMPARE(b.casella("CheckBox1")->nextInFocusChain(), b.casella("CheckBox2"));

  QCOMPARE(b.griglia().toolTip(), QStringLiteral("Cliccare per inserire il simbolo"));
  QCOMPARE(b.casella("CheckBox1")->toolTip(), QStringLiteral("Cliccare per scegliere il simbolo"));
  QCOMPARE(b.casella("CheckBox2")->toolTip(), QStringLiteral("Cliccare per scegliere il simbolo"));
  QCOMPARE(b.casella("CheckBox1")->text(), QStringLiteral("Cerchio"));
  QCOMPARE(b.casella("CheckBox2")->text(), QStringLiteral("Croce"));
}

void TestLampoAspetto::caratteri_data() {
  QTest::addColumn<QString>("nome");
  QTest::addColumn<int>("pixel");
  QTest::addColumn<bool>("grassetto");
  QTest::newRow("griglia") << "griglia" << 16 << false;
  QTest::newRow("Label1") << "Label1" << 16 << false;
  QTest::newRow("CheckBox1") << "CheckBox1" << 13 << true;
  QTest::newRow("CheckBox2") << "CheckBox2" << 13 << true;
}

void TestLampoAspetto::caratteri() {
  QFETCH(QString, nome);
  QFETCH(int, pixel);
  QFETCH(bool, grassetto);
  BancoFinestra b;
  const QFont font = b.figlio<QWidget>(nome.toLatin1().constData())->font();
  QVERIFY2(FamigliaComic(font), qPrintable(QFontInfo(font).family()));
  QCOMPARE(font.pixelSize(), pixel);
  QCOMPARE(font.bold(), grassetto);
  // The same column serves twice: the two check boxes are bold and underlined, the board and the
  // label are neither.
  QCOMPARE(font.underline(), grassetto);
  // The window's own font stays at 11 pixels, so the controls above carry sizes of their own and
  // do not inherit them.
  QCOMPARE(b.form1->font().pixelSize(), 11);
}

void TestLampoAspetto::colori() {
  BancoFinestra b;
  QVERIFY(b.mostra());
  QCOMPARE(b.form1->centralWidget()->palette().color(QPalette::Window), lampo::kClTeal);
  QVERIFY(b.form1->centralWidget()->autoFillBackground());
  auto* label1 = b.figlio<QLabel>("Label1");
  QVERIFY(label1->autoFillBackground());
  QCOMPARE(label1->palette().color(QPalette::Window), lampo::kClTeal);

  // The strip at the right of the title picture shows the window's colour.
  const QImage foto = b.form1->centralWidget()->grab().toImage();
  // Image1 starts at (31, 24) and is 457 wide, but its picture covers 450. Column 453 is thus
  // inside the label and past the picture; it is also x = 484, clear of the board, which ends at
  // 39 + 441 = 480.
  QCOMPARE(QColor(foto.pixel(31 + 453, 24 + 100)), lampo::kClTeal);
}

void TestLampoAspetto::menu() {
  BancoFinestra b;
  QMenuBar* barra = b.form1->menuBar();
  QCOMPARE(barra->objectName(), QStringLiteral("MainMenu1"));

  // The documented menu: each item's caption and key.
  struct VoceAttesa {
    // The enum value gives the expected object name through lampo::Nome(); an empty key sequence
    // means that the item must have no shortcut.
    lampo::Voce voce;
    const char* testo;
    QKeySequence chiave;
  };
  using V = lampo::Voce;
  // Order matters, as the menus are compared with this table index by index. The submenu under
  // Opzionisalva1 is one level deeper than the table goes and is checked at the end.
  const QList<QPair<VoceAttesa, QList<VoceAttesa>>> atteso = {
      {{V::File1, "File", {}},
       {{V::Nuovapartita1, "Nuova partita", {}},
        {V::Apri1, "Apri", {}},
        {V::Salva1, "Salva", QKeySequence(Qt::Key_F2)},
        {V::Opzionisalva1, "Opzioni salva", {}},
        {V::Esci1, "Esci", QKeySequence(Qt::CTRL | Qt::Key_X)}}},
      {{V::Opzionigioco1, "Opzioni gioco", {}},
       {{V::Iniziapartita1, "Inizia partita", QKeySequence(Qt::Key_F9)},
        {V::Infpartita1, "Inf. partita", {}},
        {V::Annullamossa1, "Annulla mossa", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {V::Suggeriscimossa1, "Suggerisci mossa", QKeySequence(Qt::CTRL | Qt::Key_H)},
        {V::Controilcomputer1, "Contro il computer", {}},
        {V::Facile1, "Facile", {}},
        {V::Medio1, "Medio", {}},
        {V::Difficile1, "Difficile", {}}}},
      {{V::Utilit1, "Utility per le partite", {}},
       {{V::Cancellafile1, "Cancella file partite", {}},
        {V::Creacartellaperlepartite1, "Crea cartella per le partite", {}}}},
      {{V::N1, "?", {}}, {{V::Guida1, "Guida", QKeySequence(Qt::Key_F1)}, {V::InfLampo51, "Inf. Lampo 5", {}}}},
  };

  const QList<QAction*> alto = barra->actions();
  QCOMPARE(alto.size(), atteso.size());
  for (qsizetype i = 0; i < alto.size(); ++i) {
    QCOMPARE(alto[i]->objectName(), QString::fromLatin1(lampo::Nome(atteso[i].first.voce)));
    QCOMPARE(alto[i]->text(), QString::fromLatin1(atteso[i].first.testo));
    QMenu* sotto = alto[i]->menu();
    QVERIFY(sotto);
    QList<QAction*> voci = sotto->actions();
    // Separators are taken out of a copy of the list, so the menu keeps them and the indices still
    // match the table.
    voci.removeIf([](const QAction* a) { return a->isSeparator(); });
    QCOMPARE(voci.size(), atteso[i].second.size());
    for (qsizetype j = 0; j < voci.size(); ++j) {
      const VoceAttesa& v = atteso[i].second[j];
      QCOMPARE(voci[j]->objectName(), QString::fromLatin1(lampo::Nome(v.voce)));
      QCOMPARE(voci[j]->text(), QString::fromLatin1(v.testo));
      QCOMPARE(voci[j]->shortcut(), v.chiave);
      QVERIFY(!voci[j]->text().contains(QLatin1Char('&')));
      // The option and its levels are ticked, the levels one at a time.
      const bool spuntabile = v.voce == V::Controilcomputer1 || v.voce == V::Facile1 || v.voce == V::Medio1 ||
                              v.voce == V::Difficile1;
      QCOMPARE(voci[j]->isCheckable(), spuntabile);
      if (v.voce == V::Facile1 || v.voce == V::Medio1 || v.voce == V::Difficile1) {
        // An exclusive group unticks the previous level when another is chosen. Controilcomputer1
        // can be ticked too but is not held to this, being a switch and not a level.
        QVERIFY(voci[j]->actionGroup() && voci[j]->actionGroup()->isExclusive());
      }
    }
  }
  // The menu and the action that opens it carry the same object name, so the type asked for
  // decides which of them is found.
  QMenu* opzioni = b.figlio<QMenu>(lampo::Nome(V::Opzionisalva1));
  QCOMPARE(opzioni->actions().size(), 1);
  QCOMPARE(opzioni->actions()[0]->objectName(), QString::fromLatin1(lampo::Nome(V::Salvaconnome1)));
  QCOMPARE(opzioni->actions()[0]->text(), QStringLiteral("Salva con nome"));
  QCOMPARE(opzioni->actions()[0]->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F2));
}

// A screen reader names the board by its hint, not as a bare "table".
void TestLampoAspetto::nomeDellaGrigliaPerILettoriDiSchermo() {
  BancoFinestra b;
  QVERIFY(b.mostra());
  QAccessibleInterface* tavola = QAccessible::queryAccessibleInterface(&b.griglia());
  QVERIFY(tavola);
  QCOMPARE(tavola->role(), QAccessible::Table);
  // The name read aloud is the same text as the board's tooltip, so a change to one has to be
  // matched in the other.
  QCOMPARE(tavola->text(QAccessible::Name), u"Cliccare per inserire il simbolo"_qs);
}

void TestLampoAspetto::immagini() {
  BancoFinestra b;
  auto* image1 = b.figlio<QLabel>("Image1");
  auto* image3 = b.figlio<QLabel>("Image3");
  // The picture is 450 by 400 in a label of 457 by 385. Unscaled and held to the top left, it
  // loses its 15 bottom rows and leaves 7 columns free at the right, the strip that colori()
  // samples.
  QCOMPARE(image1->pixmap().size(), QSize(450, 400));
  QCOMPARE(image1->alignment(), Qt::AlignLeft | Qt::AlignTop);
  QVERIFY(!image1->hasScaledContents());
  QVERIFY(image3->pixmap().isNull());  // drawn on its first showing

  b.form1->Iniziapartita1Click();
  // Larger than its label of 521 by 441: 5 columns at the right and 40 rows at the bottom are cut
  // off, since it is not scaled either.
  QCOMPARE(image3->pixmap().size(), QSize(526, 481));
  QCOMPARE(image3->alignment(), Qt::AlignLeft | Qt::AlignTop);
  QVERIFY(!image3->hasScaledContents());
}

void TestLampoAspetto::fotografieDelleFasi() {
  const QString cartella = qEnvironmentVariable("LAMPO_SCREENSHOTS");
  // The pictures are for a person and are written on request; an ordinary run reports this test as
  // skipped, not as passed.
  if (cartella.isEmpty()) QSKIP("LAMPO_SCREENSHOTS is not set");
  QVERIFY(QDir().mkpath(cartella));
  // The lambda returns the result of save() so that the caller can check it: a QVERIFY in here
  // would leave the lambda and not the test.
  auto salva = [&](BancoFinestra& b, const char* fase) {
    const QString file = QDir(cartella).filePath(QStringLiteral("lampo_%1.png").arg(QLatin1String(fase)));
    return b.form1->grab().save(file);
  };

  // One bench goes through all the phases, so each picture depends on the steps before it and the
  // order cannot be changed. The number in the file name keeps the pictures in that order.
  BancoFinestra b;
  QVERIFY(b.mostra());
  QVERIFY(salva(b, "1_nessuna_partita"));
  b.nomi("Anna", "Bruno");
  b.form1->Iniziapartita1Click();
  QVERIFY(salva(b, "2_scelta_del_simbolo"));
  b.clicCasella("CheckBox1");
  for (int colonna : {7, 7, 8, 6}) b.clicColonna(colonna);
  QVERIFY(salva(b, "3_in_gioco"));
  b.giocaFinoAllaVittoria(true);
  TForm3* vittoria = b.vittoria();
  // Checked before use: if no victory window came up, the double click below would go through a
  // null pointer.
  QVERIFY(vittoria);
  QTest::mouseDClick(vittoria->Image1, Qt::LeftButton, {}, QPoint(8, 8));
  // The main window has to be on screen again after the double click, before its won board is
  // photographed.
  QVERIFY(b.form1->isVisible());
  QVERIFY(salva(b, "4_vinta"));
  // The answer is queued before the call, so that it is already waiting when the new game asks its
  // question; no person is there to give it.
  b.dialoghi.risposte.push_back(lampo::Risposta::No);
  b.form1->Nuovapartita1Click();
  QVERIFY(salva(b, "5_ferma"));
}

QTEST_MAIN(TestLampoAspetto)
#include "test_lampo_aspetto.moc"
