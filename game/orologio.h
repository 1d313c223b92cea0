// The clock, as date-time values: days since 30 December 1899, the fraction
// being the time of day.
#pragma once

namespace lampo {

class Orologio {
 public:
  virtual ~Orologio() = default;
  virtual double oggi() const = 0;          // local date, fraction 0
  virtual double oraDelGiorno() const = 0;  // local time of day, whole part 0
};

class OrologioDiSistema final : public Orologio {
 public:
  double oggi() const override;
  double oraDelGiorno() const override;
};

}  // namespace lampo
