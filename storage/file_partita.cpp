// Saved-game files: the part both systems share. A read decodes into a
// temporary and touches the caller's record only once the whole file has
// proved sound.
#include "storage/file_partita.h"

#include <atomic>
#include <cstdio>
#include <random>
#include <string_view>
#include <system_error>

#include "storage/file_sistema.h"
#include "storage/formato.h"

namespace lampo {

namespace fs = std::filesystem;

namespace {

// Null for a number without a row, kErroreDiSistema among them; otherwise a literal that lasts as
// long as the program.
const char* TestoDellaTabella(int codice) {
  for (const auto& voce : kTestiErroreIO) {
    if (voce.codice == codice) return voce.testo;
  }
  return nullptr;
}

}  // namespace

std::string TestoErroreIO(int codice) {
  const char* testo = TestoDellaTabella(codice);
  return testo != nullptr ? testo : "I/O error " + std::to_string(codice);
}

std::string ErroreIO::testo() const {
  // The table wins over the description: code 2 reads "File not found" whatever words came with
  // it, while -1 shows its description, or "I/O error -1" if that is empty.
  if (TestoDellaTabella(codice) != nullptr || descrizione.empty()) return TestoErroreIO(codice);
  return descrizione;
}

// The base is built before `errore_`, so the text must come from the parameter; what() keeps its
// own copy.
EInOutError::EInOutError(ErroreIO errore) : std::runtime_error(errore.testo()), errore_(errore) {}

namespace sistema {

fs::path Cartella(const fs::path& percorso) {
  const fs::path cartella = percorso.parent_path();
  // A bare file name has an empty parent, which is_directory would not accept; "." keeps it
  // meaning the current folder.
  return cartella.empty() ? fs::path(".") : cartella;
}

bool CartellaEsiste(const fs::path& percorso) {
  std::error_code ec;
  // With `ec` this does not throw for a system error: a folder that cannot be examined counts as
  // missing.
  return fs::is_directory(Cartella(percorso), ec);
}

namespace {

constexpr std::size_t kCifreCasuali = 16;

// The decimal number at the start of `testo`, without a leading zero, up to
// the first character that is not a digit.
std::optional<unsigned long long> Numero(std::string_view& testo) {
  std::size_t n = 0;
  while (n < testo.size() && testo[n] >= '0' && testo[n] <= '9') ++n;
  // Nineteen digits at most reach 9999999999999999999, which still fits in 64 bits, so the sum
  // below cannot overflow. "0" passes, "07" does not, and a refusal leaves `testo` as it was.
  if (n == 0 || n > 19 || (n > 1 && testo[0] == '0')) return std::nullopt;
  unsigned long long valore = 0;
  for (std::size_t i = 0; i < n; ++i) valore = valore * 10 + static_cast<unsigned>(testo[i] - '0');
  testo.remove_prefix(n);
  return valore;
}

}  // namespace

std::string NomeTemporaneo(long pid) {
  // Atomic, so two threads saving at once draw different numbers.
  static std::atomic<unsigned> contatore{0};
  static const unsigned long long seme = [] {
    std::random_device rd;
    return (static_cast<unsigned long long>(rd()) << 32) ^ rd();
  }();
  const unsigned n = contatore.fetch_add(1);
  // Multiplying by an odd constant keeps different counters apart modulo 2^64, so each call in a
  // process seeds its generator differently.
  std::mt19937_64 gen(seme ^ (static_cast<unsigned long long>(n) * 0x9E3779B97F4A7C15ULL));
  char casuale[kCifreCasuali + 1];
  std::snprintf(casuale, sizeof casuale, "%016llx", static_cast<unsigned long long>(gen()));
  // For process 1234 the first name has "1234-0-" and sixteen hex digits between the fixed ends.
  // PidDelTemporaneo takes this form apart, so the two must change together.
  return std::string(kInizioTemporaneo) + std::to_string(pid) + "-" + std::to_string(n) + "-" + casuale +
         std::string(kFineTemporaneo);
}

// The POSIX sweep may delete a file on the strength of this answer, so a name that differs in any
// part from what NomeTemporaneo writes is refused.
std::optional<long> PidDelTemporaneo(std::string_view nome) {
  if (!nome.starts_with(kInizioTemporaneo) || !nome.ends_with(kFineTemporaneo)) return std::nullopt;
  nome.remove_prefix(kInizioTemporaneo.size());
  nome.remove_suffix(kFineTemporaneo.size());
  const auto pid = Numero(nome);
  // A pid of 0 would make the sweep's kill address its own process group, and one above 0x7FFFFFFF
  // could turn negative in a 32-bit pid_t.
  if (!pid || *pid == 0 || *pid > 0x7FFFFFFF || !nome.starts_with('-')) return std::nullopt;
  nome.remove_prefix(1);
  const auto contatore = Numero(nome);
  if (!contatore || *contatore > 0xFFFFFFFFull || !nome.starts_with('-')) return std::nullopt;
  nome.remove_prefix(1);
  // The format pads with zeros and 64 bits never need more than sixteen hex digits, so the length
  // is exact.
  if (nome.size() != kCifreCasuali) return std::nullopt;
  for (const char c : nome) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
  }
  return static_cast<long>(*pid);
}

}  // namespace sistema

std::optional<ErroreIO> ScriviPartita(const fs::path& percorso, const TPartita& partita) {
  // The record is encoded in full before ScriviRecord starts, so no file is touched until the
  // bytes are ready.
  return sistema::ScriviRecord(percorso, CodificaRecord(partita));
}

bool PuoSostituirePartita(const fs::path& percorso) { return sistema::Sostituibile(percorso); }

std::optional<ErroreIO> LeggiPartita(const fs::path& percorso, TPartita& partita) {
  // Caught here because Cartella turns an empty path into ".", and the POSIX error mapping would
  // then report a missing file instead of an invalid name.
  if (percorso.empty()) return ErroreIO{kNomeNonValido};
  std::optional<BytesRecord> ultimo;
  if (auto errore = sistema::LeggiUltimoRecord(percorso, ultimo)) return errore;
  // Success with `ultimo` still empty means an empty file, and `partita` stays as it is.
  if (ultimo) partita = DecodificaRecord(*ultimo);
  return std::nullopt;
}

}  // namespace lampo
