/*
 * Converts calendar dates and times of day to date-time values and back, and reads the system
 * clock in that form. ValoreData yields whole days and ValoreOra a fraction of a day; DataDaValore
 * and OraDaValore take one value apart again, both behind the same range test. The clock methods
 * pass local time through the first two.
 */
#include "game/data_ora.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "game/orologio.h"

namespace lampo {

namespace {

using namespace std::chrono;

constexpr sys_days kEpoca = sys_days{year{1899} / December / 30};
constexpr double kMillisecondiAlGiorno = 86'400'000.0;
// 1 January 0001 and 31 December 9999, the range a date-time can show.
constexpr double kPrimoGiorno = -693'593.0;
constexpr double kUltimoGiorno = 2'958'465.0;

bool Mostrabile(double valore) {
  // The bounds lie a day outside the range, exclusive, because the fraction is cut later:
  // 2958465.9 is still 31 December 9999. The test also keeps the casts to long within range.
  return std::isfinite(valore) && valore > kPrimoGiorno - 1 && valore < kUltimoGiorno + 1;
}

}  // namespace

double ValoreData(const Data& d) {
  // Nothing is validated here, so the month must be 1 to 12. 1 January 1900 gives 2.
  const sys_days giorno{year{d.anno} / month{static_cast<unsigned>(d.mese)} /
                        day{static_cast<unsigned>(d.giorno)}};
  return static_cast<double>((giorno - kEpoca).count());
}

double ValoreOra(const Ora& o) {
  const double ms = o.ore * 3'600'000.0 + o.minuti * 60'000.0 + o.secondi * 1'000.0 + o.millisecondi;
  return ms / kMillisecondiAlGiorno;
}

std::optional<Data> DataDaValore(double valore) {
  if (!Mostrabile(valore)) return std::nullopt;
  // The whole part counts days, cut towards zero like the time part's sign.
  const auto giorni = static_cast<long>(std::trunc(valore));
  const year_month_day ymd{kEpoca + days{giorni}};
  if (!ymd.ok() || int(ymd.year()) < 1 || int(ymd.year()) > 9999) return std::nullopt;
  return Data{int(ymd.year()), static_cast<int>(unsigned(ymd.month())),
              static_cast<int>(unsigned(ymd.day()))};
}

std::optional<Ora> OraDaValore(double valore) {
  if (!Mostrabile(valore)) return std::nullopt;
  double intera = 0;
  // The sign belongs to the day alone: -1.25 is 29 December 1899 at 06:00.
  auto ms = static_cast<long>(std::lround(std::fabs(std::modf(valore, &intera)) * kMillisecondiAlGiorno));
  // Without this cap the hour would be 24, while DataDaValore stays on the same day.
  if (ms >= 86'400'000L) ms = 86'399'999L;  // a fraction that rounds up to midnight
  Ora o;
  o.ore = static_cast<int>(ms / 3'600'000L);
  o.minuti = static_cast<int>(ms / 60'000L % 60);
  o.secondi = static_cast<int>(ms / 1'000L % 60);
  o.millisecondi = static_cast<int>(ms % 1'000L);
  return o;
}

namespace {

struct Adesso {
  std::tm locale{};
  int millisecondi = 0;
};

Adesso LeggiOrologio() {
  const auto adesso = system_clock::now();
  const std::time_t secondi = system_clock::to_time_t(adesso);
  Adesso a;
  // One thread only: the static buffer of localtime is safe here.
  if (const std::tm* t = std::localtime(&secondi)) a.locale = *t;
  a.millisecondi = static_cast<int>(
      duration_cast<milliseconds>(adesso.time_since_epoch()).count() % 1000);
  return a;
}

}  // namespace

double OrologioDiSistema::oggi() const {
  const Adesso a = LeggiOrologio();
  return ValoreData({a.locale.tm_year + 1900, a.locale.tm_mon + 1, a.locale.tm_mday});
}

double OrologioDiSistema::oraDelGiorno() const {
  const Adesso a = LeggiOrologio();
  // A leap second, 60, at 23:59 would otherwise reach 1.0 and break the zero whole part.
  return ValoreOra({a.locale.tm_hour, a.locale.tm_min, std::min(a.locale.tm_sec, 59), a.millisecondi});
}

}  // namespace lampo
