// Any bytes at all, as one record and as a whole file: the reader must never
// crash, must succeed exactly for whole records, must leave the record alone
// on failure and take the last record on success, and a record it read must
// be written and read back byte for byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "storage/file_partita.h"
#include "storage/formato.h"

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using lampo::BytesRecord;
using lampo::kDimensioneRecord;

// Aborting is what makes the fuzzer count the input as a crash and keep it.
[[noreturn]] void Violazione(const char* che) {
  std::fprintf(stderr, "invariant broken: %s\n", che);
  std::abort();
}

struct Cartella {
  fs::path percorso;
  Cartella() {
#if defined(__unix__) || defined(__APPLE__)
    // The process id keeps fuzzers running side by side out of each other's files.
    const long pid = static_cast<long>(::getpid());
#else
    const long pid = 0;
#endif
    percorso = fs::temp_directory_path() / ("lampo5-fuzz-" + std::to_string(pid));
    fs::create_directories(percorso);
  }
  ~Cartella() {
    // The error_code overload reports failure without throwing, which would end the process from a
    // destructor.
    std::error_code ec;
    fs::remove_all(percorso, ec);
  }
};

const Cartella& LaCartella() {
  // Made on the first call and removed at normal exit; abort() skips the destructor, so a
  // violation leaves the folder behind.
  static const Cartella c;
  return c;
}

// Decoding drops the gap bytes and encoding writes them as 0, so the expected bytes need the same
// zeros before a comparison.
BytesRecord SenzaGap(BytesRecord b) {
  for (const std::size_t buco : lampo::tracciato::kBuchi) b[buco] = 0;
  return b;
}

// A record unlike anything a short input decodes to.
lampo::TPartita Iniziale() {
  BytesRecord b;
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(0xA5 ^ i);
  return lampo::DecodificaRecord(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  if (n >= kDimensioneRecord) {
    BytesRecord b;
    std::copy(dati, dati + kDimensioneRecord, b.begin());
    if (lampo::CodificaRecord(lampo::DecodificaRecord(b)) != SenzaGap(b)) Violazione("decode then encode");
  }

  const fs::path file = LaCartella().percorso / "ingresso.lmp";
  {
    // The inner scope closes the stream, so the bytes are flushed before LeggiPartita opens the
    // file.
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(dati), static_cast<std::streamsize>(n));
    if (!f) Violazione("cannot prepare the input file");
  }

  lampo::TPartita partita = Iniziale();
  // The snapshots before and after the read are compared as encoded bytes.
  const BytesRecord prima = lampo::CodificaRecord(partita);
  const auto errore = lampo::LeggiPartita(file, partita);
  const BytesRecord dopo = lampo::CodificaRecord(partita);

  // One record plus one byte must fail too, even though its first record is whole.
  if (n % kDimensioneRecord != 0) {
    if (!errore || errore->codice != lampo::kLetturaOltreFine) Violazione("a piece shorter than a record must fail with 100");
    if (dopo != prima) Violazione("a failed read changed the record");
    return 0;
  }
  if (errore) Violazione("a file of whole records must read");
  // Zero is a multiple of the record size, so an empty file reads without error but has no record
  // to deliver.
  if (n == 0) {
    if (dopo != prima) Violazione("an empty file changed the record");
    return 0;
  }
  BytesRecord ultimo;
  std::copy(dati + n - kDimensioneRecord, dati + n, ultimo.begin());
  if (dopo != SenzaGap(ultimo)) Violazione("the record is not the file's last one");

  const fs::path copia = LaCartella().percorso / "copia.lmp";
  if (lampo::ScriviPartita(copia, partita)) Violazione("cannot write a record back");
  // Starts from the pattern rather than from partita, so a read that delivered nothing would show
  // up as a difference.
  lampo::TPartita riletta = Iniziale();
  if (lampo::LeggiPartita(copia, riletta)) Violazione("cannot read a written record");
  if (lampo::CodificaRecord(riletta) != dopo) Violazione("written and read back differ");
  // The same file is reused for every input, so this also catches a write that appends or leaves
  // an older tail.
  if (fs::file_size(copia) != kDimensioneRecord) Violazione("a written file is not one record");
  return 0;
}
