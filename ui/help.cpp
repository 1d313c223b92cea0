#include "ui/help.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <array>
#include <string_view>

#include "ui/finestre.h"
#include "ui/immagini.h"
#include "ui/stile.h"
#include "ui/testo_qt.h"

namespace lampo {

namespace {

// Windows-1252, one entry a line; the blanks, the spelling and the trailing
// spaces are the text's own.
constexpr std::array<std::string_view, 55> kRighe = {
    "SCOPO DEL GIOCO:",
    "",
    "In questo gioco bisogna cercare di ",
    "posizionare",
    "nelle righe o nelle colonne 5 simboli",
    "uguali (simile a lampo 4).",
    "",
    "Il gioco si svolge su un tabellone di",
    "10 righe e 14 colonne.",
    "",
    "OPZIONI DI GIOCO:",
    "",
    "In questo gioco \xE8 possibile salvare la",
    "partita, per poi proseguirla in futuro,",
    "calcellarla, aprirla; inoltre, il gioco,",
    "\xE8 dotato di un orologio e di un",
    "calendario che memorizzano:",
    "quando \xE8 stata giocata una parita,",
    "i nomi dei giocatori e inoltre",
    "memorizza l'ultimo segno giocato.",
    "",
    "TASTI DI SCELTA RAPIDA:",
    "",
    "F9              : avvia la parita;",
    "F2              : salva una partita;",
    "CTRL+X        : esce dal gioco;",
    "SHIFT+F2     : salva la partita",
    "                 con un'altro nome;",
    "",
    "ATTENZIONE:",
    "",
    "Per utilizzare tutte le funzioni",
    "di questo gioco \xE8 necessario",
    "seguire attentamente queste",
    "istruzioni:",
    "",
    "- Aprire il men\xF9 a tendina",
    "  e in seguito, cliccare",
    "  sull'opzione utility per",
    "  le partite e infine cliccare",
    "  sul comando crea directoty.",
    "",
    "- Eseguendo questa operazione",
    "  si sfrutter\xE0 al meglio il",
    "  gioco e cos\xEC si potranno ",
    "  conservare tutte le partite",
    "  in un unica directory.",
    "",
    "- Infine, se si vuole cancellare",
    "  una partita, cliccare sempre",
    "  su utility per le partire e",
    "  sceglire il comando cancella",
    "  partite; selezionando il file",
    "  desiderato, la partita verr\xE0",
    "  cancellata autotomaticamente."};

}  // namespace

std::string TestoGuida() {
  std::string testo;
  for (std::size_t i = 0; i < kRighe.size(); ++i) {
    if (i > 0) testo += '\n';
    testo += kRighe[i];
  }
  return testo;
}

TForm4::TForm4(TForm4* proprietario)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint) {
  PreparaFinestra(*this, {"Form4", QStringLiteral("Guida lampo 5"), immagini::IconaGuida(), {288, 347}, {255, 164}});

  // Owned, not parented: a parent would make it a transient of a window that
  // is never shown.
  if (proprietario != nullptr)
    connect(proprietario, &QObject::destroyed, this, [this] { delete this; });

  // One pixel wider than the client area, which cuts it off.
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(0, 0, 289, 345);
  Memo1->setFont(FontComic(13, true));
  Memo1->setReadOnly(true);
  Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  Memo1->setPlainText(DaCp1252(TestoGuida()));
  Memo1->verticalScrollBar()->setValue(0);

  FormCreate();
}

void TForm4::FormCreate() { Memo1->setVisible(true); }

}  // namespace lampo
