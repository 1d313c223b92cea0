/*
 * Builds the guide window entirely in its constructor: the frame is prepared first, then a text
 * box is laid over it and filled with one fixed text looked up in the translations. FormCreate
 * runs last because it uses that box. After that the window reacts to one outside event, the
 * destruction of its owner, which deletes it too.
 */
#include "ui/help.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "ui/finestre.h"
#include "ui/immagini.h"
#include "ui/stile.h"
#include "ui/testo_qt.h"

namespace lampo {

// The whole text is a single lookup key: if one letter or trailing space changes here, an existing
// translation no longer matches and Qt returns the text as written. The same happens when no
// translator is installed.
QString TestoGuida() {
  // One line of the text a line here: the blanks, the spelling and the
  // trailing spaces are the text's own.
  return QCoreApplication::translate(
      "lampo::TForm4",
      "SCOPO DEL GIOCO:\n"
      "\n"
      "In questo gioco bisogna cercare di \n"
      "posizionare\n"
      "nelle righe o nelle colonne 5 simboli\n"
      "uguali (simile a lampo 4).\n"
      "\n"
      "Il gioco si svolge su un tabellone di\n"
      "10 righe e 14 colonne.\n"
      "\n"
      "OPZIONI DI GIOCO:\n"
      "\n"
      "In questo gioco è possibile salvare la\n"
      "partita, per poi proseguirla in futuro,\n"
      "calcellarla, aprirla; inoltre, il gioco,\n"
      "è dotato di un orologio e di un\n"
      "calendario che memorizzano:\n"
      "quando è stata giocata una parita,\n"
      "i nomi dei giocatori e inoltre\n"
      "memorizza l'ultimo segno giocato.\n"
      "\n"
      "TASTI DI SCELTA RAPIDA:\n"
      "\n"
      "F9              : avvia la parita;\n"
      "F2              : salva una partita;\n"
      "CTRL+X        : esce dal gioco;\n"
      "SHIFT+F2     : salva la partita\n"
      "                 con un'altro nome;\n"
      "\n"
      "ATTENZIONE:\n"
      "\n"
      "Per utilizzare tutte le funzioni\n"
      "di questo gioco è necessario\n"
      "seguire attentamente queste\n"
      "istruzioni:\n"
      "\n"
      "- Aprire il menù a tendina\n"
      "  e in seguito, cliccare\n"
      "  sull'opzione utility per\n"
      "  le partite e infine cliccare\n"
      "  sul comando crea directoty.\n"
      "\n"
      "- Eseguendo questa operazione\n"
      "  si sfrutterà al meglio il\n"
      "  gioco e così si potranno \n"
      "  conservare tutte le partite\n"
      "  in un unica directory.\n"
      "\n"
      "- Infine, se si vuole cancellare\n"
      "  una partita, cliccare sempre\n"
      "  su utility per le partire e\n"
      "  sceglire il comando cancella\n"
      "  partite; selezionando il file\n"
      "  desiderato, la partita verrà\n"
      "  cancellata autotomaticamente.");
}

// The owner's destroyed signal runs delete this, so a window given an owner must be created with
// new. Having this window as the connection's context drops the link if it is deleted first.
TForm4::TForm4(TForm4* proprietario)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint) {
  PreparaFinestra(*this, {"Form4", tr("Guida lampo 5"), immagini::IconaGuida(), {288, 347}, {255, 164}});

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
  // Must follow setReadOnly, which sets these flags itself and would overwrite them.
  Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // A bar that is always there keeps the wrapping width constant, whatever the length of the text.
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Without a horizontal bar an overlong word could not be scrolled into view, so it is broken
  // where no word boundary fits.
  Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  Memo1->setPlainText(TestoGuida());
  Memo1->verticalScrollBar()->setValue(0);

  FormCreate();
}

// Shows the box only within its window, which stays hidden until its own show().
void TForm4::FormCreate() { Memo1->setVisible(true); }

}  // namespace lampo
