// Saved-game files. A save never empties the old file first: the record goes
// to a temporary file beside it, reaches the disk and then replaces the old
// file in one rename, or, where a rename cannot serve, is written over the
// old record in place. A read decodes into a temporary and touches the
// caller's record only once the whole file has proved sound.
#include "storage/file_partita.h"

#include <atomic>
#include <cstdio>
#include <random>
#include <system_error>

#include "storage/file_sistema.h"
#include "storage/formato.h"

namespace lampo {

namespace fs = std::filesystem;

std::string TestoErroreIO(int codice) {
  switch (codice) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    case 100: return "Read beyond end of file";
    case 101: return "Disk full";
    default: return "I/O error " + std::to_string(codice);
  }
}

std::string ErroreIO::testo() const {
  switch (codice) {
    case 2: case 3: case 4: case 5: case 100: case 101: return TestoErroreIO(codice);
    default: return descrizione.empty() ? TestoErroreIO(codice) : descrizione;
  }
}

EInOutError::EInOutError(ErroreIO errore) : std::runtime_error(errore.testo()), errore_(errore) {}

namespace sistema {

fs::path Cartella(const fs::path& percorso) {
  const fs::path cartella = percorso.parent_path();
  return cartella.empty() ? fs::path(".") : cartella;
}

bool CartellaEsiste(const fs::path& percorso) {
  std::error_code ec;
  return fs::is_directory(Cartella(percorso), ec);
}

std::string NomeTemporaneo(long pid) {
  static std::atomic<unsigned> contatore{0};
  static const unsigned long long seme = [] {
    std::random_device rd;
    return (static_cast<unsigned long long>(rd()) << 32) ^ rd();
  }();
  const unsigned n = contatore.fetch_add(1);
  std::mt19937_64 gen(seme ^ (static_cast<unsigned long long>(n) * 0x9E3779B97F4A7C15ULL));
  char nome[96];
  std::snprintf(nome, sizeof nome, ".lampo5-%ld-%u-%016llx.tmp", pid, n,
                static_cast<unsigned long long>(gen()));
  return nome;
}

void RimuoviInSilenzio(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
}

}  // namespace sistema

std::optional<ErroreIO> ScriviPartita(const fs::path& percorso, const TPartita& partita) {
  return sistema::ScriviRecord(percorso, CodificaRecord(partita));
}

bool PuoSostituirePartita(const fs::path& percorso) { return sistema::Sostituibile(percorso); }

std::optional<ErroreIO> LeggiPartita(const fs::path& percorso, TPartita& partita) {
  if (percorso.empty()) return ErroreIO{sistema::kNomeNonValido};
  std::optional<BytesRecord> ultimo;
  if (auto errore = sistema::LeggiUltimoRecord(percorso, ultimo)) return errore;
  if (ultimo) partita = DecodificaRecord(*ultimo);
  return std::nullopt;
}

}  // namespace lampo
