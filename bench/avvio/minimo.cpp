// The smallest program that starts like Lampo 5 does: a main window with a
// menu bar and one menu, shown. The start-up benchmark measures lampo5
// against it.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "ui/prima_pittura.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow finestra;
  finestra.setWindowTitle(QStringLiteral("Minimo"));
  QMenu* menu = finestra.menuBar()->addMenu(QStringLiteral("File"));
  menu->addAction(QStringLiteral("Esci"), &app, &QApplication::quit);
  finestra.resize(520, 433);

  lampo::PrimaPittura::Segna(finestra);
  finestra.show();
  return QApplication::exec();
}
