// The board as the rules see it: 15 columns by 10 rows of cell texts.
#pragma once

#include <array>
#include <string>

#include "game/partita.h"

namespace lampo {

class Griglia {
 public:
  virtual ~Griglia() = default;
  // colonna 0..14 from the left, riga 0..9 from the top; row 9 is the bottom.
  virtual std::string cella(int colonna, int riga) const = 0;
  virtual void scriviCella(int colonna, int riga, const std::string& testo) = 0;
  virtual int colonnaCorrente() const = 0;
};

// The board in memory, for a build without windows and for the tests.
class GrigliaInMemoria final : public Griglia {
 public:
  std::string cella(int colonna, int riga) const override { return celle_[riga][colonna]; }
  void scriviCella(int colonna, int riga, const std::string& testo) override {
    celle_[riga][colonna] = testo;
  }
  int colonnaCorrente() const override { return colonna_; }
  void impostaColonnaCorrente(int colonna) { colonna_ = colonna; }

 private:
  std::array<std::array<std::string, kColonne>, kRighe> celle_{};
  int colonna_ = 0;
};

}  // namespace lampo
