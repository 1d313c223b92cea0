// The start-up benchmark's mark (bench/avvio), in the program and in the
// minimal window it is measured against alike. With LAMPO_BENCH_AVVIO set,
// the window's first expose is painted and then "LAMPO_AVVIO <ns>"
// (CLOCK_MONOTONIC) is written to standard error; with LAMPO_BENCH_AVVIO=esci
// the program then ends at once, so that a count of instructions stops at
// its first paint. Without the variable nothing is installed.
#pragma once

#include <QByteArray>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace lampo {

class PrimaPittura final : public QObject {
 public:
  // Before the window is first shown.
  static void Segna(QWidget& finestra) {
    const QByteArray modo = qgetenv("LAMPO_BENCH_AVVIO");
    if (modo.isEmpty() || modo == "0") return;
    finestra.winId();  // the native window, which show() would make first thing anyway
    finestra.windowHandle()->installEventFilter(new PrimaPittura(modo == "esci", &finestra));
  }

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    auto* finestra = qobject_cast<QWindow*>(oggetto);
    if (evento->type() != QEvent::Expose || finestra == nullptr || !finestra->isExposed())
      return QObject::eventFilter(oggetto, evento);
    oggetto->removeEventFilter(this);
    // The window paints and hands its pixels to the window system now; the
    // mark is taken after that.
    static_cast<QObject*>(finestra)->event(evento);
    timespec adesso{};
    clock_gettime(CLOCK_MONOTONIC, &adesso);
    std::fprintf(stderr, "LAMPO_AVVIO %lld\n", static_cast<long long>(adesso.tv_sec) * 1000000000LL + adesso.tv_nsec);
    std::fflush(stderr);
    if (esci_) std::_Exit(0);
    return true;
  }

 private:
  PrimaPittura(bool esci, QObject* genitore) : QObject(genitore), esci_(esci) {}
  bool esci_;
};

}  // namespace lampo
