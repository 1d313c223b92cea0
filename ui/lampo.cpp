#include "ui/lampo.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QScreen>
#include <QSettings>
#include <QShowEvent>
#include <QThreadPool>
#include <QTimer>
#include <exception>
#include <utility>

#include "ui/fuoco.h"
#include "ui/griglia_widget.h"
#include "ui/help.h"
#include "ui/immagini.h"
#include "ui/lampo1.h"
#include "ui/lampo2.h"
#include "ui/recap.h"
#include "ui/scorciatoie.h"
#include "ui/stile.h"
#include "ui/testo_qt.h"

namespace lampo {

namespace {

// The window laid out around the board: the board at its designed place,
// the client area leaving the designed margins to its right and below it,
// the instruction label and the check boxes at their distance under it, and
// the background picture's control a little past the client area on both
// sides, as designed.
constexpr int kSinistraGriglia = 39;
constexpr int kAltoGriglia = 68;
constexpr int kSottoGriglia = kAltoGriglia + GrigliaWidget::kAltezza;
constexpr int kLarghezzaCliente = kSinistraGriglia + GrigliaWidget::kLarghezza + 40;
constexpr int kAltezzaCliente = kSottoGriglia + 68;
constexpr int kAltoEtichetta = kSottoGriglia + 3;
constexpr int kAltoCaselle = kSottoGriglia + 27;
constexpr QSize kMisuraSfondo{kLarghezzaCliente + 1, kAltezzaCliente + 8};

// While the column is not found yet, the end of the pause looks again this often.
constexpr int kRiprovaMs = 10;

// The platform's usual place for this program's settings, named after the
// application, so each test program keeps its own.
std::unique_ptr<QSettings> Impostazioni() {
  const QString programma = QCoreApplication::applicationName();
  const QString organizzazione = QCoreApplication::organizationName();
  return std::make_unique<QSettings>(QSettings::UserScope, organizzazione.isEmpty() ? programma : organizzazione,
                                     programma);
}

constexpr std::array<std::pair<Livello, const char*>, 3> kLivelli = {
    {{Livello::Facile, "Facile"}, {Livello::Medio, "Medio"}, {Livello::Difficile, "Difficile"}}};

}  // namespace

TForm1::TForm1(Gioco& gioco, Dialoghi& dialoghi, const Orologio& orologio, QWidget* parent)
    : QMainWindow(parent),
      gioco_(gioco),
      dialoghi_(dialoghi),
      comandi_(gioco, *this, dialoghi, orologio),
      flusso_(gioco, *this, dialoghi, orologio),
      uscita_([] { QCoreApplication::exit(0); }) {
  // The program ends through uscita_ alone: "Esci" answered Yes or this
  // window closed. Qt's own rule would end it when the last shown window
  // closes, such as a box answered No while a win keeps this one hidden.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(tr("Gioco Lampo 5"));
  setWindowIcon(immagini::IconaPrincipale());
  // Fixed border: title, system menu, minimise and close, never maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(FontSansSerif(11));

  pausa_ = new QTimer(this);
  pausa_->setSingleShot(true);
  connect(pausa_, &QTimer::timeout, this, &TForm1::finePausa);
  gioco_.computer.seme = QRandomGenerator::global()->generate64();

  costruisciControlli();
  costruisciMenu();
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  leggiImpostazioni();
  comandi_.impostaDopoApertura([this] { flusso_.PartitaAperta(); });

  FormCreate();
}

TForm1::~TForm1() {
  for (const QPointer<QWidget>& finestra : aperte_) delete finestra.data();
}

void TForm1::costruisciControlli() {
  auto* cliente = new QWidget(this);
  cliente->setObjectName(QStringLiteral("cliente"));
  cliente->setFixedSize(kLarghezzaCliente, kAltezzaCliente);
  cliente->setAutoFillBackground(true);
  QPalette sfondo = cliente->palette();
  sfondo.setColor(QPalette::Window, kClTeal);
  cliente->setPalette(sfondo);
  setCentralWidget(cliente);

  // Created bottom to top: a later sibling is drawn over an earlier one.
  image1_ = new QLabel(cliente);
  image1_->setObjectName(QStringLiteral("Image1"));
  image1_->setGeometry(31, 24, 457, 385);
  image1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  image1_->setPixmap(immagini::Titolo());

  // Its picture is drawn the first time it is shown, to keep start-up fast.
  image3_ = new QLabel(cliente);
  image3_->setObjectName(QStringLiteral("Image3"));
  image3_->setGeometry(QRect(QPoint(0, 0), kMisuraSfondo));
  image3_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  label1_ = new QLabel(cliente);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setTextFormat(Qt::PlainText);
  label1_->setFont(FontComic(16));
  label1_->setText(tr("Scegliere tra le seguenti opzioni"));
  label1_->setAutoFillBackground(true);
  QPalette etichetta = label1_->palette();
  etichetta.setColor(QPalette::Window, kClTeal);
  label1_->setPalette(etichetta);
  // Sized to its text when first shown: measuring it would load its font at
  // start-up, for a label that start-up hides.
  label1_->move(152, kAltoEtichetta);

  griglia_ = new GrigliaWidget(cliente);
  griglia_->setObjectName(QStringLiteral("griglia"));
  griglia_->setGeometry(kSinistraGriglia, kAltoGriglia, GrigliaWidget::kLarghezza, GrigliaWidget::kAltezza);
  griglia_->setFont(FontComic(16));
  griglia_->setToolTip(tr("Cliccare per inserire il simbolo"));
  connect(griglia_, &GrigliaWidget::click, this, &TForm1::grigliaClick);

  const QString suggerimento = tr("Cliccare per scegliere il simbolo");
  checkBox1_ = new QCheckBox(tr("Cerchio"), cliente);
  checkBox1_->setObjectName(QStringLiteral("CheckBox1"));
  checkBox1_->setGeometry(170, kAltoCaselle, 73, 17);
  checkBox2_ = new QCheckBox(tr("Croce"), cliente);
  checkBox2_->setObjectName(QStringLiteral("CheckBox2"));
  checkBox2_->setGeometry(278, kAltoCaselle, 81, 17);
  for (QCheckBox* casella : {checkBox1_, checkBox2_}) {
    casella->setFont(FontComic(13, true, true));
    casella->setToolTip(suggerimento);
    MostraFuoco(*casella);
  }
  // clicked, not toggled: a tick cleared by the program is never a choice.
  connect(checkBox1_, &QCheckBox::clicked, this, &TForm1::CheckBox1Click);
  connect(checkBox2_, &QCheckBox::clicked, this, &TForm1::CheckBox2Click);

  setTabOrder(griglia_, checkBox1_);
  setTabOrder(checkBox1_, checkBox2_);
}

void TForm1::costruisciMenu() {
  QMenuBar* barra = menuBar();
  barra->setObjectName(QStringLiteral("MainMenu1"));
  // Menus keep the system's font, not the window's.
  barra->setFont(QFont());

  scorciatoie_ = new Scorciatoie(*this, this);

  // Every item is named and kept by its value in the vocabulary.
  auto registra = [this](QAction* a, Voce v) {
    a->setObjectName(QString::fromLatin1(Nome(v)));
    voci_[Indice(v)] = a;
  };
  auto menu = [registra](auto* sopra, Voce v, const QString& testo) {
    QMenu* m = sopra->addMenu(testo);
    m->setObjectName(QString::fromLatin1(Nome(v)));
    registra(m->menuAction(), v);
    return m;
  };
  auto voce = [this, registra](QMenu* sopra, Voce v, const QString& testo, void (TForm1::*gestore)(),
                               QKeySequence chiave = {}) {
    QAction* a = sopra->addAction(testo);
    registra(a, v);
    if (!chiave.isEmpty()) {
      // Shown in the menu only; Scorciatoie runs the key.
      a->setShortcut(chiave);
      a->setShortcutContext(Qt::WidgetShortcut);
      scorciatoie_->aggiungi(*a);
    }
    connect(a, &QAction::triggered, this, gestore);
  };

  QMenu* file1 = menu(barra, Voce::File1, tr("File"));
  voce(file1, Voce::Nuovapartita1, tr("Nuova partita"), &TForm1::Nuovapartita1Click);
  voce(file1, Voce::Apri1, tr("Apri"), &TForm1::Apri1Click);
  voce(file1, Voce::Salva1, tr("Salva"), &TForm1::Salva1Click, QKeySequence(Qt::Key_F2));
  QMenu* opzionisalva1 = menu(file1, Voce::Opzionisalva1, tr("Opzioni salva"));
  voce(opzionisalva1, Voce::Salvaconnome1, tr("Salva con nome"), &TForm1::Salvaconnome1Click,
       QKeySequence(Qt::SHIFT | Qt::Key_F2));
  voce(file1, Voce::Esci1, tr("Esci"), &TForm1::Esci1Click, QKeySequence(Qt::CTRL | Qt::Key_X));

  QMenu* opzionigioco1 = menu(barra, Voce::Opzionigioco1, tr("Opzioni gioco"));
  voce(opzionigioco1, Voce::Iniziapartita1, tr("Inizia partita"), &TForm1::Iniziapartita1Click,
       QKeySequence(Qt::Key_F9));
  voce(opzionigioco1, Voce::Infpartita1, tr("Inf. partita"), &TForm1::Infpartita1Click);
  opzionigioco1->addSeparator();
  voce(opzionigioco1, Voce::Annullamossa1, tr("Annulla mossa"), &TForm1::Annullamossa1Click,
       QKeySequence(Qt::CTRL | Qt::Key_Z));
  voce(opzionigioco1, Voce::Suggeriscimossa1, tr("Suggerisci mossa"), &TForm1::Suggeriscimossa1Click,
       QKeySequence(Qt::CTRL | Qt::Key_H));
  opzionigioco1->addSeparator();
  voce(opzionigioco1, Voce::Controilcomputer1, tr("Contro il computer"), &TForm1::Controilcomputer1Click);
  azione(Voce::Controilcomputer1).setCheckable(true);
  auto* livelli = new QActionGroup(this);
  livelli->setExclusive(true);
  const std::array<std::pair<Voce, QString>, 3> vociLivelli = {
      {{Voce::Facile1, tr("Facile")}, {Voce::Medio1, tr("Medio")}, {Voce::Difficile1, tr("Difficile")}}};
  for (std::size_t i = 0; i < kLivelli.size(); ++i) {
    QAction* a = opzionigioco1->addAction(vociLivelli[i].second);
    registra(a, vociLivelli[i].first);
    a->setCheckable(true);
    livelli->addAction(a);
    const Livello livello = kLivelli[i].first;
    connect(a, &QAction::triggered, this, [this, livello] { impostaLivello(livello); });
  }

  QMenu* utilit1 = menu(barra, Voce::Utilit1, tr("Utility per le partite"));
  voce(utilit1, Voce::Cancellafile1, tr("Cancella file partite"), &TForm1::Cancellafile1Click);
  voce(utilit1, Voce::Creacartellaperlepartite1, tr("Crea cartella per le partite"),
       &TForm1::Creacartellaperlepartite1Click);

  QMenu* n1 = menu(barra, Voce::N1, tr("?"));
  voce(n1, Voce::Guida1, tr("Guida"), &TForm1::Guida1Click, QKeySequence(Qt::Key_F1));
  voce(n1, Voce::InfLampo51, tr("Inf. Lampo 5"), &TForm1::InfLampo51Click);

  for (QAction* a : voci_) Q_ASSERT(a);
}

void TForm1::impostaGuidaIniziale(TForm4& form4) { guidaIniziale_ = &form4; }

void TForm1::impostaGuidaIniziale(std::function<TForm4&()> crea) { creaGuida_ = std::move(crea); }

void TForm1::impostaUscita(std::function<void()> uscita) { uscita_ = std::move(uscita); }

QAction& TForm1::azione(Voce voce) { return *voci_[static_cast<std::size_t>(voce)]; }

void TForm1::leggiImpostazioni() {
  const auto impostazioni = Impostazioni();
  gioco_.computer.attivo = impostazioni->value(QStringLiteral("computer/attivo"), false).toBool();
  const QString livello = impostazioni->value(QStringLiteral("computer/livello")).toString();
  gioco_.computer.livello = Livello::Medio;
  for (const auto& [valore, nome] : kLivelli) {
    if (livello == QLatin1String(nome)) gioco_.computer.livello = valore;
  }
  azione(Voce::Controilcomputer1).setChecked(gioco_.computer.attivo);
  const Voce voce = gioco_.computer.livello == Livello::Facile ? Voce::Facile1
                    : gioco_.computer.livello == Livello::Difficile ? Voce::Difficile1
                                                                    : Voce::Medio1;
  azione(voce).setChecked(true);
}

void TForm1::scriviImpostazioni() const {
  const auto impostazioni = Impostazioni();
  impostazioni->setValue(QStringLiteral("computer/attivo"), gioco_.computer.attivo);
  for (const auto& [valore, nome] : kLivelli) {
    if (valore == gioco_.computer.livello) impostazioni->setValue(QStringLiteral("computer/livello"), QLatin1String(nome));
  }
}

void TForm1::pensa(std::function<int()> calcola, std::function<void(int)> gioca) {
  annullaPensiero();
  auto pensiero = std::make_shared<Pensiero>();
  pensiero_ = pensiero;
  gioca_ = std::move(gioca);
  // The search works on its own copy of the board and hands back only the
  // column: the window may be gone by the time it ends.
  QThreadPool::globalInstance()->start([pensiero, calcola = std::move(calcola)] {
    int colonna = -1;
    try {
      colonna = calcola();
    } catch (...) {
      colonna = -1;  // no memory for its table: the player goes on
    }
    pensiero->colonna = colonna;
    pensiero->pronto = true;
  });
  pausa_->start(kPausaMs);
}

void TForm1::annullaPensiero() {
  pausa_->stop();
  pensiero_.reset();
  gioca_ = nullptr;
}

void TForm1::finePausa() {
  if (!pensiero_) return;
  if (!pensiero_->pronto) {
    pausa_->start(kRiprovaMs);
    return;
  }
  const int colonna = pensiero_->colonna;
  const std::function<void(int)> gioca = std::move(gioca_);
  annullaPensiero();
  protetto([&] { gioca(colonna); });
}

void TForm1::indicaCella(int colonna, int riga, bool suggerita) { griglia_->indica(colonna, riga, suggerita); }

Griglia& TForm1::griglia() { return *griglia_; }

void TForm1::abilitaGriglia(bool abilitata) {
  // Qt takes the focus from a board it disables: one that had it while the
  // computer thinks gets it back with its clicks, so that the keys and
  // screen readers go on from the computer's cell.
  // A window that is not active keeps its focus widget for when it is.
  if (!abilitata) fuocoDaRendere_ = gioco_.computer.pensando && (griglia_->hasFocus() || focusWidget() == griglia_);
  griglia_->setEnabled(abilitata);
  if (abilitata && std::exchange(fuocoDaRendere_, false)) griglia_->setFocus(Qt::OtherFocusReason);
}

void TForm1::abilitaVoce(Voce voce, bool abilitata) { azione(voce).setEnabled(abilitata); }

void TForm1::mostraControllo(Controllo controllo, bool visibile) {
  QWidget* widget = nullptr;
  switch (controllo) {
    case Controllo::Griglia: widget = griglia_; break;
    case Controllo::CheckBox1: widget = checkBox1_; break;
    case Controllo::CheckBox2: widget = checkBox2_; break;
    case Controllo::Label1:
      if (visibile) label1_->adjustSize();
      widget = label1_;
      break;
    case Controllo::Image1: widget = image1_; break;
    case Controllo::Image3:
      if (visibile && image3_->pixmap().isNull()) image3_->setPixmap(immagini::Sfondo());
      widget = image3_;
      break;
  }
  widget->setVisible(visibile);
}

void TForm1::spunta(Controllo casella, bool spuntata) {
  if (casella == Controllo::CheckBox1) checkBox1_->setChecked(spuntata);
  if (casella == Controllo::CheckBox2) checkBox2_->setChecked(spuntata);
}

void TForm1::mostraFinestra(bool visibile) { setVisible(visibile); }

void TForm1::apriVittoria() {
  auto* vittoria = new TForm3(gioco_, *this);
  ricorda(vittoria);
  vittoria->show();
  vittoria->raise();
  vittoria->activateWindow();
}

void TForm1::ricorda(QWidget* finestra) {
  std::erase_if(aperte_, [](const QPointer<QWidget>& p) { return p.isNull(); });
  aperte_.emplace_back(finestra);
}

void TForm1::protetto(const std::function<void()>& corpo) {
  try {
    corpo();
  } catch (const std::exception& errore) {
    dialoghi_.erroreApplicazione(TestoConPunto(errore.what()));
  }
}

void TForm1::FormCreate() { flusso_.FormCreate(); }

void TForm1::Iniziapartita1Click() {
  protetto([this] { flusso_.Iniziapartita1Click(); });
}

void TForm1::CheckBox1Click() {
  protetto([this] { flusso_.CheckBox1Click(); });
}

void TForm1::CheckBox2Click() {
  protetto([this] { flusso_.CheckBox2Click(); });
}

void TForm1::Nuovapartita1Click() {
  protetto([this] { flusso_.Nuovapartita1Click(); });
}

void TForm1::Esci1Click() {
  protetto([this] { if (flusso_.Esci1Click()) uscita_(); });
}

void TForm1::Apri1Click() {
  protetto([this] { comandi_.Apri1Click(); });
}

void TForm1::ApriFile(const std::filesystem::path& percorso) {
  protetto([this, &percorso] { comandi_.ApriFile(percorso); });
}

void TForm1::Salva1Click() {
  protetto([this] { comandi_.Salva1Click(); });
}

void TForm1::Salvaconnome1Click() {
  protetto([this] { comandi_.Salvaconnome1Click(); });
}

void TForm1::Cancellafile1Click() {
  protetto([this] { comandi_.Cancellafile1Click(); });
}

void TForm1::Creacartellaperlepartite1Click() {
  protetto([this] { comandi_.Creacartellaperlepartite1Click(); });
}

void TForm1::Infpartita1Click() {
  protetto([this] {
    auto* informazioni = new TForm2(gioco_);
    ricorda(informazioni);
    informazioni->show();
  });
}

void TForm1::Guida1Click() {
  protetto([this] {
    if (guidaIniziale_ == nullptr && creaGuida_) guidaIniziale_ = &creaGuida_();
    auto* guida = new TForm4(guidaIniziale_);
    ricorda(guida);
    guida->show();
  });
}

void TForm1::InfLampo51Click() {
  protetto([this] {
    auto* contatti = new TForm5();
    ricorda(contatti);
    contatti->show();
  });
}

void TForm1::grigliaClick() {
  protetto([this] { flusso_.grigliaClick(); });
}

void TForm1::Annullamossa1Click() {
  protetto([this] { flusso_.Annullamossa1Click(); });
}

void TForm1::Suggeriscimossa1Click() {
  protetto([this] { flusso_.Suggeriscimossa1Click(); });
}

void TForm1::Controilcomputer1Click() {
  gioco_.computer.attivo = azione(Voce::Controilcomputer1).isChecked();
  scriviImpostazioni();
}

void TForm1::impostaLivello(Livello livello) {
  gioco_.computer.livello = livello;
  scriviImpostazioni();
}

void TForm1::showEvent(QShowEvent* evento) {
  if (!centrata_ && !evento->spontaneous()) {
    centrata_ = true;
    if (const QScreen* schermo = screen()) {
      QRect cornice = frameGeometry();
      cornice.moveCenter(schermo->availableGeometry().center());
      move(cornice.topLeft());
    }
  }
  QMainWindow::showEvent(evento);
}

// Closing the main window ends the program, asking nothing.
void TForm1::closeEvent(QCloseEvent* evento) {
  evento->accept();
  uscita_();
}

}  // namespace lampo
