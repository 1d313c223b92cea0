// The contacts window: one picture crediting the makers of the game.
#pragma once

#include <QWidget>

class QLabel;

namespace lampo {

class TForm5 : public QWidget {
  Q_OBJECT

 public:
  // Top-level, without an owner; hidden until the caller shows it.
  TForm5();

  QLabel* Image1 = nullptr;
};

}  // namespace lampo
