// A fresh folder under the system's temporary folder for one test, removed
// with everything in it when the test ends; and small helpers for the tests
// of saved-game files, shared by the storage and the command tests.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/partita.h"
#include "storage/formato.h"

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace lampo::test {

class CartellaTemporanea {
 public:
  CartellaTemporanea() {
    static std::atomic<unsigned> contatore{0};
    std::random_device rd;
#if defined(__unix__) || defined(__APPLE__)
    const long pid = static_cast<long>(::getpid());
#else
    const long pid = 0;
#endif
    percorso_ = std::filesystem::temp_directory_path() /
                ("lampo5-prova-" + std::to_string(pid) + "-" + std::to_string(contatore++) + "-" +
                 std::to_string(rd()));
    std::filesystem::create_directory(percorso_);
  }
  ~CartellaTemporanea() {
    std::error_code ec;
    // A test may have left something read-only inside.
    for (const auto& voce : std::filesystem::recursive_directory_iterator(percorso_, ec)) {
      std::filesystem::permissions(voce.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    }
    std::filesystem::remove_all(percorso_, ec);
  }
  CartellaTemporanea(const CartellaTemporanea&) = delete;
  CartellaTemporanea& operator=(const CartellaTemporanea&) = delete;

  const std::filesystem::path& percorso() const { return percorso_; }
  std::filesystem::path operator/(const std::string& nome) const { return percorso_ / nome; }

  // The names in the folder, sorted.
  std::set<std::string> elenco() const {
    std::set<std::string> nomi;
    for (const auto& voce : std::filesystem::directory_iterator(percorso_)) {
      nomi.insert(voce.path().filename().string());
    }
    return nomi;
  }

 private:
  std::filesystem::path percorso_;
};

inline void ScriviFile(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(f.good()) << p;
}

inline std::vector<std::uint8_t> LeggiFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The one record a save of `p` writes.
inline std::vector<std::uint8_t> Byte(const TPartita& p) {
  const BytesRecord b = CodificaRecord(p);
  return {b.begin(), b.end()};
}

// A small game that differs from the empty one and, with another name or
// column, from every other example.
inline TPartita Esempio(const std::string& nome1, int colonna) {
  TPartita p;
  p.ora = 0.25;
  p.data = 40000 + colonna;
  p.giocatore1.assegna(nome1);
  p.giocatore2.assegna("Altro");
  p.tabellone[9][colonna] = kCodiceO;
  return p;
}

// Field by field and bit for bit (a NaN equals the same NaN), the bytes
// after a text's length included; independent of the encoder under test.
inline ::testing::AssertionResult StessiByte(const TPartita& a, const TPartita& b) {
  auto bits = [](double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
  };
  if (bits(a.ora) != bits(b.ora)) return ::testing::AssertionFailure() << "ora differs";
  if (bits(a.data) != bits(b.data)) return ::testing::AssertionFailure() << "data differs";
  if (a.giocatore1.lunghezza != b.giocatore1.lunghezza || a.giocatore1.caratteri != b.giocatore1.caratteri)
    return ::testing::AssertionFailure() << "giocatore1 differs";
  if (a.giocatore2.lunghezza != b.giocatore2.lunghezza || a.giocatore2.caratteri != b.giocatore2.caratteri)
    return ::testing::AssertionFailure() << "giocatore2 differs";
  for (int r = 0; r < kRighe; ++r)
    for (int c = 0; c < kColonne; ++c)
      if (a.tabellone[r][c] != b.tabellone[r][c])
        return ::testing::AssertionFailure() << "tabellone row " << r << " column " << c << " differs";
  if (a.ultimoSegno.lunghezza != b.ultimoSegno.lunghezza || a.ultimoSegno.caratteri != b.ultimoSegno.caratteri)
    return ::testing::AssertionFailure() << "ultimoSegno differs";
  return ::testing::AssertionSuccess();
}

// A record whose every meaningful byte is drawn at random: any double bits,
// any length byte (also above the field's size), any board code.
inline TPartita RecordCasuale(std::mt19937& gen) {
  std::uniform_int_distribution<unsigned> byte(0, 255);
  auto riempi = [&](auto& s) {
    s.lunghezza = static_cast<std::uint8_t>(byte(gen));
    for (auto& c : s.caratteri) c = static_cast<char>(byte(gen));
  };
  auto doppio = [&] {
    std::uint64_t u = (static_cast<std::uint64_t>(gen()) << 32) | gen();
    double d;
    std::memcpy(&d, &u, sizeof d);
    return d;
  };
  TPartita p;
  p.ora = doppio();
  p.data = doppio();
  riempi(p.giocatore1);
  riempi(p.giocatore2);
  for (auto& riga : p.tabellone)
    for (auto& cella : riga) cella = static_cast<std::int32_t>(gen());
  riempi(p.ultimoSegno);
  return p;
}

}  // namespace lampo::test
