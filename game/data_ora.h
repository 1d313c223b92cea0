// Date-time values: days since 30 December 1899 at midnight, the fraction
// being the time of day.
#pragma once

#include <optional>

namespace lampo {

struct Data {
  int anno = 1899, mese = 12, giorno = 30;
};
struct Ora {
  int ore = 0, minuti = 0, secondi = 0, millisecondi = 0;
};

double ValoreData(const Data& data);
double ValoreOra(const Ora& ora);

// Empty when the value is not a date of the years 1 to 9999 (NaN, infinite,
// huge): such a value cannot be shown.
std::optional<Data> DataDaValore(double valore);
std::optional<Ora> OraDaValore(double valore);

}  // namespace lampo
