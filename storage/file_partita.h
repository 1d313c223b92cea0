// Writing and reading saved-game files: a plain sequence of 664-byte records.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/partita.h"

namespace lampo {

// An input/output failure by its number: 2 file not found, 3 invalid file
// name, 4 too many open files, 5 access denied, 100 short read, 101 short
// write, any other the system's own number.
struct ErroreIO {
  int codice = 0;
  std::string testo() const;  // "File not found", ..., "I/O error 28"
  bool operator==(const ErroreIO&) const = default;
};

std::string TestoErroreIO(int codice);

// What a failing save raises; the program shows its text in an error box and
// goes on.
class EInOutError : public std::runtime_error {
 public:
  explicit EInOutError(ErroreIO errore);
  int codice() const { return errore_.codice; }
  const ErroreIO& errore() const { return errore_; }

 private:
  ErroreIO errore_;
};

// Writes the one record. The new record goes to a temporary file in the same
// folder, reaches the disk, and only then takes the place of the old file:
// on any failure the old file is untouched and no temporary file is left.
// A file marked read-only is refused with access denied.
std::optional<ErroreIO> ScriviPartita(const std::filesystem::path& percorso, const TPartita& partita);

// Reads every whole record of the file, for reading only; the last one
// replaces `partita`. An empty file changes nothing and succeeds. On any
// failure (a piece shorter than a record at the end among them) `partita`
// is exactly as it was.
std::optional<ErroreIO> LeggiPartita(const std::filesystem::path& percorso, TPartita& partita);

}  // namespace lampo
