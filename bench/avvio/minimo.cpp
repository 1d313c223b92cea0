// The smallest program that starts like Lampo 5 does: a main window with a
// menu bar and one menu, shown. The start-up benchmark measures lampo5
// against it.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// With LAMPO_BENCH_AVVIO=1, prints "LAMPO_AVVIO <ns>" (CLOCK_MONOTONIC) to
// stderr when the window is first exposed on screen.
class PrimaEsposizione final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    auto* finestra = qobject_cast<QWindow*>(oggetto);
    if (evento->type() == QEvent::Expose && finestra != nullptr && finestra->isExposed()) {
      timespec adesso{};
      clock_gettime(CLOCK_MONOTONIC, &adesso);
      std::fprintf(stderr, "LAMPO_AVVIO %lld\n",
                   static_cast<long long>(adesso.tv_sec) * 1000000000LL + adesso.tv_nsec);
      std::fflush(stderr);
      oggetto->removeEventFilter(this);
    }
    return QObject::eventFilter(oggetto, evento);
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow finestra;
  finestra.setWindowTitle(QStringLiteral("Minimo"));
  QMenu* menu = finestra.menuBar()->addMenu(QStringLiteral("File"));
  menu->addAction(QStringLiteral("Esci"), &app, &QApplication::quit);
  finestra.resize(520, 433);

  PrimaEsposizione spia;
  const char* avvio = std::getenv("LAMPO_BENCH_AVVIO");
  const bool misura = avvio != nullptr && std::strcmp(avvio, "1") == 0;
  if (misura) finestra.winId();  // the native window exists before it is shown
  if (misura) finestra.windowHandle()->installEventFilter(&spia);
  finestra.show();
  return QApplication::exec();
}
