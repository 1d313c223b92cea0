/*
 * Filters the events of the whole application and runs the menu item whose short-cut matches a
 * key. A key may come first as a ShortcutOverride and then as a KeyPress; both pass through voceDi
 * and vive, and only the press triggers the item. Items match in the order aggiungi received them,
 * so the first of two with the same key wins.
 */
#include "ui/scorciatoie.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace lampo {

Scorciatoie::Scorciatoie(QWidget& principale, QObject* parent) : QObject(parent), principale_(principale) {
  qApp->installEventFilter(this);
}

Scorciatoie::~Scorciatoie() {
  // qApp is null once the application object is gone, and there is then no filter to remove.
  if (qApp) qApp->removeEventFilter(this);
}

void Scorciatoie::aggiungi(QAction& voce) { voci_.emplace_back(&voce); }

bool Scorciatoie::raggiungibile(const QAction& voce) {
  if (!voce.isEnabled()) return false;
  for (QObject* sopra = voce.parent(); sopra; sopra = sopra->parent()) {
    const auto* menu = qobject_cast<const QMenu*>(sopra);
    if (!menu) break;
    if (!menu->menuAction()->isEnabled()) return false;
  }
  return true;
}

bool Scorciatoie::vive() const {
  return principale_.isEnabled() && !QApplication::activeModalWidget() && !QGuiApplication::modalWindow();
}

QAction* Scorciatoie::voceDi(const QKeyEvent& tasto) const {
  constexpr Qt::KeyboardModifiers kRilevanti = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  // The mask drops the keypad flag, so Ctrl+5 on the keypad matches a plain Ctrl+5.
  const QKeyCombination premuto(tasto.modifiers() & kRilevanti, static_cast<Qt::Key>(tasto.key()));
  for (const QPointer<QAction>& voce : voci_) {
    if (!voce) continue;
    const QKeySequence chiave = voce->shortcut();
    // An item without a short-cut has count 0 and never matches; nor does a sequence of several
    // keys.
    if (chiave.count() == 1 && chiave[0] == premuto) return voce;
  }
  return nullptr;
}

bool Scorciatoie::eventFilter(QObject* destinatario, QEvent* evento) {
  const QEvent::Type tipo = evento->type();
  if (tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride) {
    return QObject::eventFilter(destinatario, evento);
  }
  const auto& tasto = *static_cast<QKeyEvent*>(evento);
  QAction* voce = voceDi(tasto);
  if (!voce || !vive()) return QObject::eventFilter(destinatario, evento);

  // Claiming the override keeps every Qt short-cut away from the key; the
  // command itself runs on the key press that follows.
  evento->accept();
  if (tipo == QEvent::ShortcutOverride) return true;

  // A disabled item still consumes its key: nothing runs, and the focused widget never sees the
  // press.
  if (raggiungibile(*voce)) {
    // An open menu would stay open over the command's dialogs.
    while (QWidget* aperto = QApplication::activePopupWidget()) aperto->close();
    voce->trigger();
  }
  return true;
}

}  // namespace lampo
