// Date-time values: days since 30 December 1899, the fraction the time of day.
#include <gtest/gtest.h>

#include <ostream>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "game/data_ora.h"
#include "game/orologio.h"

namespace lampo {
namespace {

// Checks the conversion between calendar dates, times of day and a single double, then the system
// clock built on the same values. Three tables pair dates, times and combined values with their
// numbers, and two loops sweep the range of days and the seconds of a day. The clock tests then
// read the date and time as such numbers and, where TZ can be set, compare them with the C
// library's local time under zones forced by a guard object that restores the old one.
struct Giorno {
  // Becomes part of the GoogleTest name, so it has to be unique within its table and hold only
  // letters, digits and underscores.
  const char* nome;
  friend std::ostream& operator<<(std::ostream& o, const Giorno& x) { return o << x.nome; }
  Data data;
  double valore;
};

class GiornoTest : public testing::TestWithParam<Giorno> {};

TEST_P(GiornoTest, DateAndValueConvertBothWays) {
  const Giorno& caso = GetParam();
  // Exact comparison is right here, because whole days of this size have an exact double.
  EXPECT_EQ(ValoreData(caso.data), caso.valore);
  const std::optional<Data> d = DataDaValore(caso.valore);
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->anno, caso.data.anno);
  EXPECT_EQ(d->mese, caso.data.mese);
  EXPECT_EQ(d->giorno, caso.data.giorno);
}

// 1 January 1900 is 2, since 31 December 1899 is 1. Adding 31 days of January and 28 of February
// gives 61 for 1 March; counting 1900 as a leap year would give 62.
INSTANTIATE_TEST_SUITE_P(Date, GiornoTest,
                         testing::Values(Giorno{"epoca", {1899, 12, 30}, 0}, Giorno{"giorno_prima", {1899, 12, 29}, -1},
                                         Giorno{"primo_del_1900", {1900, 1, 1}, 2},
                                         Giorno{"marzo_1900_senza_29_febbraio", {1900, 3, 1}, 61},
                                         Giorno{"duemila", {2000, 1, 1}, 36526},
                                         Giorno{"bisestile_2000", {2000, 2, 29}, 36585},
                                         Giorno{"bisestile_2024", {2024, 2, 29}, 45351},
                                         Giorno{"anno_uno", {1, 1, 1}, -693593},
                                         Giorno{"ultimo_giorno", {9999, 12, 31}, 2958465}),
                         [](const auto& riga) { return std::string(riga.param.nome); });

struct Momento {
  const char* nome;
  friend std::ostream& operator<<(std::ostream& o, const Momento& x) { return o << x.nome; }
  Ora ora;
  double valore;
};

class MomentoTest : public testing::TestWithParam<Momento> {};

TEST_P(MomentoTest, TimeAndValueConvertBothWays) {
  const Momento& caso = GetParam();
  // Most fractions of a day have no exact binary form, so the value is compared within a few units
  // in the last place; the fields read back from it must still match exactly.
  EXPECT_DOUBLE_EQ(ValoreOra(caso.ora), caso.valore);
  const std::optional<Ora> o = OraDaValore(caso.valore);
  ASSERT_TRUE(o.has_value());
  EXPECT_EQ(o->ore, caso.ora.ore);
  EXPECT_EQ(o->minuti, caso.ora.minuti);
  EXPECT_EQ(o->secondi, caso.ora.secondi);
  EXPECT_EQ(o->millisecondi, caso.ora.millisecondi);
}

INSTANTIATE_TEST_SUITE_P(Ore, MomentoTest,
                         testing::Values(Momento{"mezzanotte", {0, 0, 0, 0}, 0}, Momento{"mezzogiorno", {12, 0, 0, 0}, 0.5},
                                         Momento{"sei", {6, 0, 0, 0}, 0.25}, Momento{"diciotto", {18, 0, 0, 0}, 0.75},
                                         Momento{"un_millisecondo", {0, 0, 0, 1}, 1.0 / 86'400'000},
                                         Momento{"un_secondo", {0, 0, 1, 0}, 1.0 / 86'400},
                                         Momento{"ultimo_millisecondo", {23, 59, 59, 999}, 86'399'999.0 / 86'400'000}),
                         [](const auto& riga) { return std::string(riga.param.nome); });

TEST(DataOraTest, ExactValuesOfTheWellKnownMoments) {
  EXPECT_EQ(ValoreData({2000, 1, 1}), 36526.0);
  EXPECT_EQ(ValoreOra({12, 0, 0, 0}), 0.5);
}

// An empty data or ora means that the conversion must refuse the value. In the table the two are
// empty together: a value whose day is out of range has no time either.
struct Valore {
  const char* nome;
  friend std::ostream& operator<<(std::ostream& o, const Valore& x) { return o << x.nome; }
  double valore;
  std::optional<Data> data;
  std::optional<Ora> ora;
};

class ValoreTest : public testing::TestWithParam<Valore> {};

TEST_P(ValoreTest, AValueSplitsIntoItsDateAndItsTime) {
  const Valore& caso = GetParam();
  const auto d = DataDaValore(caso.valore);
  const auto o = OraDaValore(caso.valore);
  // Presence is compared first and ends the test on a mismatch, so the expected optionals below
  // are dereferenced only when they hold something.
  ASSERT_EQ(d.has_value(), caso.data.has_value());
  ASSERT_EQ(o.has_value(), caso.ora.has_value());
  if (d) {
    EXPECT_EQ(d->anno, caso.data->anno);
    EXPECT_EQ(d->mese, caso.data->mese);
    EXPECT_EQ(d->giorno, caso.data->giorno);
  }
  if (o) {
    EXPECT_EQ(o->ore, caso.ora->ore);
    EXPECT_EQ(o->minuti, caso.ora->minuti);
    EXPECT_EQ(o->secondi, caso.ora->secondi);
    EXPECT_EQ(o->millisecondi, caso.ora->millisecondi);
  }
}

// 0.999999999999 of a day is about 86,399,999.9999 milliseconds; rounding to the nearest would
// reach 24:00, so 23:59:59.999 is expected. Both -0.5 and 0.5 stand for noon on 30 December 1899,
// so a value before the epoch does not always convert back to itself.
INSTANTIATE_TEST_SUITE_P(
    Valori, ValoreTest,
    testing::Values(
        Valore{"pomeriggio_del_duemila", 36526.75, Data{2000, 1, 1}, Ora{18, 0, 0, 0}},
        // Before the epoch the whole part is the day and the fraction, taken
        // without its sign, the time: -1.25 is 29 December 1899 at 6:00.
        Valore{"prima_dell_epoca", -1.25, Data{1899, 12, 29}, Ora{6, 0, 0, 0}},
        Valore{"mezza_giornata_prima", -0.5, Data{1899, 12, 30}, Ora{12, 0, 0, 0}},
        Valore{"quasi_mezzanotte", 0.999999999999, Data{1899, 12, 30}, Ora{23, 59, 59, 999}},
        Valore{"ultimo_istante", 2958465.5, Data{9999, 12, 31}, Ora{12, 0, 0, 0}},
        Valore{"dopo_l_anno_9999", 2958466.0, std::nullopt, std::nullopt},
        Valore{"prima_dell_anno_uno", -693594.0, std::nullopt, std::nullopt},
        Valore{"nan", std::numeric_limits<double>::quiet_NaN(), std::nullopt, std::nullopt},
        Valore{"infinito", std::numeric_limits<double>::infinity(), std::nullopt, std::nullopt},
        Valore{"meno_infinito", -std::numeric_limits<double>::infinity(), std::nullopt, std::nullopt},
        Valore{"enorme", 1e300, std::nullopt, std::nullopt},
        Valore{"meno_un_miliardo", -1e9, std::nullopt, std::nullopt}),
    [](const auto& riga) { return std::string(riga.param.nome); });

TEST(DataOraTest, EveryThousandthDayOfTheRangeRoundTrips) {
  // The step of 997 stops at 2958418, 47 days short of the end, which is why the last day has its
  // own check after the loop.
  for (double giorno = -693593; giorno <= 2958465; giorno += 997) {
    const auto d = DataDaValore(giorno);
    ASSERT_TRUE(d.has_value()) << giorno;
    ASSERT_EQ(ValoreData(*d), giorno);
    // The time of day moves a value away from the epoch, on either side.
    const double conOra = giorno < 0 ? giorno - 0.75 : giorno + 0.75;
    // Day -1 becomes -1.75, whose whole part is still -1; rounding down would give -2, the day
    // before.
    ASSERT_EQ(DataDaValore(conOra)->giorno, d->giorno) << giorno;
  }
  ASSERT_EQ(ValoreData(*DataDaValore(2958465)), 2958465);
}

// Near 45000 neighbouring doubles lie about 0.0006 milliseconds apart, so the sum can fall just
// below a whole millisecond, and plain truncation would then lose one.
TEST(DataOraTest, EverySecondOfTheDayRoundTripsWithItsMilliseconds) {
  for (int secondo = 0; secondo < 86'400; ++secondo) {
    // Second 3725 gives 01:02:05 and 3725 * 7 % 1000 = 75 milliseconds. As 7 shares no factor with
    // 1000, each run of 1000 seconds goes through every millisecond value once.
    const Ora ora{secondo / 3600, secondo / 60 % 60, secondo % 60, secondo * 7 % 1000};
    const auto o = OraDaValore(ValoreOra(ora));
    ASSERT_TRUE(o.has_value());
    ASSERT_EQ(o->ore, ora.ore);
    ASSERT_EQ(o->minuti, ora.minuti);
    ASSERT_EQ(o->secondi, ora.secondi);
    ASSERT_EQ(o->millisecondi, ora.millisecondi) << secondo;
    // The same time on a day far from the epoch keeps its milliseconds.
    ASSERT_EQ(OraDaValore(45000 + ValoreOra(ora))->millisecondi, ora.millisecondi) << secondo;
  }
}

TEST(OrologioDiSistemaTest, GivesAWholeDateAndATimeWithinTheDay) {
  const OrologioDiSistema orologio;
  const double oggi = orologio.oggi();
  const double ora = orologio.oraDelGiorno();
  EXPECT_EQ(oggi, std::floor(oggi));
  EXPECT_TRUE(DataDaValore(oggi).has_value());
  // Days counted from 1970 would be far below 43831, the value of 1 January 2020, so a wrong epoch
  // shows here.
  EXPECT_GT(oggi, ValoreData({2020, 1, 1}));
  EXPECT_GE(ora, 0.0);
  EXPECT_LT(ora, 1.0);
}

#if !defined(_WIN32)
// Sets TZ for one test, and puts the old one back after.
class FusoOrario {
 public:
  // TZ belongs to the whole process, so the change reaches all code that runs while the object
  // lives.
  explicit FusoOrario(const char* tz) {
    // Copied into a string before setenv runs, because that call may invalidate the pointer getenv
    // returned.
    if (const char* vecchio = std::getenv("TZ")) vecchio_ = vecchio;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  // An unset TZ is removed again instead of being set to an empty string, which the C library can
  // read as a different zone.
  ~FusoOrario() {
    if (vecchio_) {
      ::setenv("TZ", vecchio_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  // A copy would restore TZ a second time, perhaps while another zone is meant to be in force.
  FusoOrario(const FusoOrario&) = delete;
  FusoOrario& operator=(const FusoOrario&) = delete;

 private:
  std::optional<std::string> vecchio_;
};

// Far from UTC either way, so that at any moment one of the two has another
// day than UTC, and both another hour.
class OrologioLocale : public ::testing::TestWithParam<const char*> {};

// The date and time of a save are the local ones: the clock gives the day,
// month, year and hour that localtime gives for the same moment, never
// UTC's.
TEST_P(OrologioLocale, DaIlGiornoEOraLocali) {
  // Declared before the clock is read and alive until the function ends, so TZ is also put back
  // when an ASSERT leaves early.
  FusoOrario fuso(GetParam());
  const OrologioDiSistema orologio;
  for (int tentativo = 0; tentativo < 3; ++tentativo) {
    const std::time_t prima = std::time(nullptr);
    const double oggi = orologio.oggi();
    const double ora = orologio.oraDelGiorno();
    const std::time_t dopo = std::time(nullptr);
    // Both zones are whole hours from UTC, so an unchanged minute also means an unchanged hour and
    // day. The seconds may differ and are not compared.
    if (dopo / 60 != prima / 60) continue;  // a minute turned between the readings
    std::tm locale{};
    std::tm utc{};
    ASSERT_TRUE(::localtime_r(&prima, &locale));
    ASSERT_TRUE(::gmtime_r(&prima, &utc));
    const auto data = DataDaValore(oggi);
    const auto o = OraDaValore(ora);
    ASSERT_TRUE(data && o);
    // tm_year counts from 1900 and tm_mon from 0, unlike the fields of Data.
    EXPECT_EQ(data->anno, locale.tm_year + 1900);
    EXPECT_EQ(data->mese, locale.tm_mon + 1);
    EXPECT_EQ(data->giorno, locale.tm_mday);
    EXPECT_EQ(o->ore, locale.tm_hour);
    EXPECT_EQ(o->minuti, locale.tm_min);
    EXPECT_NE(o->ore, utc.tm_hour) << "the zone is not in force";
    return;
  }
  FAIL() << "the minute kept turning";
}

// POSIX zone strings count westward: LMP-13 is 13 hours ahead of UTC and LMP+11 is 11 behind. The
// name is chosen by index, so a third zone would need a name of its own here.
INSTANTIATE_TEST_SUITE_P(Fusi, OrologioLocale, ::testing::Values("LMP-13", "LMP+11"),
                         [](const auto& riga) { return riga.index == 0 ? "tredici_ore_avanti" : "undici_ore_indietro"; });

// Between the two zones, at least one has another date than UTC now.
TEST(OrologioLocaleTest, UnoDeiDueFusiHaUnAltroGiorno) {
  // Each lambda reads the day before its guard is destroyed, so the zones never overlap.
  const double utc = [] {
    FusoOrario fuso("UTC0");
    return OrologioDiSistema().oggi();
  }();
  const double avanti = [] {
    FusoOrario fuso("LMP-13");
    return OrologioDiSistema().oggi();
  }();
  const double indietro = [] {
    FusoOrario fuso("LMP+11");
    return OrologioDiSistema().oggi();
  }();
  EXPECT_TRUE(avanti != utc || indietro != utc);
}
#endif

}  // namespace
}  // namespace lampo
