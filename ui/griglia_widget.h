// The board on screen: 15 x 10 text cells of 25 x 25 pixels between 4-pixel
// silver lines. It turns mouse and keys into clicks with a current column,
// and nothing else: the rules run in grigliaClick.
#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "game/griglia.h"

namespace lampo {

class GrigliaWidget : public QWidget, public Griglia {
  Q_OBJECT

 public:
  explicit GrigliaWidget(QWidget* parent = nullptr);

  std::string cella(int colonna, int riga) const override;
  void scriviCella(int colonna, int riga, const std::string& testo) override;
  int colonnaCorrente() const override { return colonna_; }
  int rigaCorrente() const { return riga_; }

 signals:
  // A press and release that started on a cell, or a keyboard move of the
  // current cell. Never raised while hidden or disabled.
  void click();

 private:
  std::array<std::array<std::string, kColonne>, kRighe> celle_{};
  int colonna_ = 0;
  int riga_ = 0;
  // The implementation adds its own private members and overrides below.
};

}  // namespace lampo
