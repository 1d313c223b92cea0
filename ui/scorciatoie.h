// The main menu's short-cut keys, live from every window of the program.
// Qt drops the short-cuts of a hidden window's menu bar and does not look at
// the enabled state of the menus above an item, so the keys are caught here,
// application-wide, and the items' own short-cuts serve only for display.
#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QAction;
class QKeyEvent;
class QWidget;

namespace lampo {

class Scorciatoie final : public QObject {
  Q_OBJECT

 public:
  // Watches every key of the application while it lives. The keys are dead
  // while `principale` is disabled or a modal window is open.
  explicit Scorciatoie(QWidget& principale, QObject* parent = nullptr);
  ~Scorciatoie() override;

  // The item's shortcut() is its key. The menus above it are found through
  // its parents: an item is created by the menu that holds it.
  void aggiungi(QAction& voce);

  // True when the item and every menu above it are enabled.
  static bool raggiungibile(const QAction& voce);

 protected:
  bool eventFilter(QObject* destinatario, QEvent* evento) override;

 private:
  bool vive() const;
  QAction* voceDi(const QKeyEvent& tasto) const;

  QWidget& principale_;
  std::vector<QPointer<QAction>> voci_;
};

}  // namespace lampo
