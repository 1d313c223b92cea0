// The victory window: the winner's and the loser's texts over a celebration
// picture. It is the only way back to the main window hidden by a win, so it
// has no title-bar buttons and refuses to be closed by the user.
#pragma once

#include <QWidget>

#include "game/gioco.h"

class QLabel;
class QScrollArea;

namespace lampo {

class TForm3 : public QWidget {
  Q_OBJECT

 public:
  // Top-level, without an owner; the caller shows it and keeps no reference.
  TForm3(Gioco& gioco, QWidget& principale);

  // Recompute both texts from the record and vincitore as they stand now.
  void Image1MouseMove();
  // Show the main window again; this window stays as it is.
  void Image1DblClick();

  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;

 protected:
  void closeEvent(QCloseEvent* evento) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  Gioco& gioco_;
  QWidget& principale_;
  QScrollArea* area_ = nullptr;
};

}  // namespace lampo
