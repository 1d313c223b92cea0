// A fixed clock for the tests: the rules' own seam, with nothing above it.
#pragma once

#include "game/orologio.h"

namespace lampo::test {

class OrologioFisso final : public Orologio {
 public:
  double giorno = 36526;  // 1 January 2000
  double ora = 0.5;       // noon
  double oggi() const override { return giorno; }
  double oraDelGiorno() const override { return ora; }
};

}  // namespace lampo::test
