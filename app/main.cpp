// Lampo 5: the application, the main window, the hidden help window, the loop.
#include <QApplication>

#include "game/gioco.h"
#include "game/orologio.h"
#include "ui/avvio_qt.h"
#include "ui/dialoghi_qt.h"
#include "ui/help.h"
#include "ui/immagini.h"
#include "ui/lampo.h"

int main(int argc, char* argv[]) {
  // Laid out in pixels for 96 dots per inch, each of them a whole number of the screen's.
  lampo::PreparaScala();
  QApplication app(argc, argv);
  // The program's title; a display name would change every window's caption.
  QApplication::setApplicationName(QStringLiteral("Lampo 5"));
  QApplication::setWindowIcon(lampo::immagini::IconaProgramma());
  // The platform's buttons and dialogs in the desktop's language; the program speaks Italian anyway.
  lampo::CaricaTraduzioniDellaPiattaforma(app);

  lampo::Gioco gioco;
  lampo::DialoghiQt dialoghi;
  lampo::OrologioDiSistema orologio;
  lampo::TForm1 form1(gioco, dialoghi, orologio);
  lampo::TForm4 form4;  // never shown: the owner of every help window
  form1.impostaGuidaIniziale(form4);

  form1.show();
  return QApplication::exec();
}
