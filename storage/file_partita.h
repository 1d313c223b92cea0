// Writing and reading saved-game files: a plain sequence of 664-byte records.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "game/partita.h"

namespace lampo {

// A failure of the system that none of the numbers below stands for; its
// description says what it was.
inline constexpr int kErroreDiSistema = -1;

// An input/output failure by its number: 2 file not found, 3 invalid file
// name, 4 too many open files, 5 access denied, 100 short read, 101 short
// write, or kErroreDiSistema with the system's own description of the
// failure (Windows-1252, like every text here). Each system maps its own
// errors onto these numbers; one without a place among them never borrows
// another's number, and so never another's text.
struct ErroreIO {
  ErroreIO() = default;
  ErroreIO(int codice_, std::string descrizione_ = {}) : codice(codice_), descrizione(std::move(descrizione_)) {}

  int codice = 0;
  std::string descrizione;  // the system's words; used only outside the table
  // "File not found", ..., the description, or "I/O error 28" without one.
  std::string testo() const;
  bool operator==(const ErroreIO&) const = default;
};

// The table's text for a number: "File not found", ..., "I/O error 28".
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
// The new file keeps the old one's owner, group, mode and, where the system
// has them, extended attributes. A file this user may not replace (see
// PuoSostituirePartita) is refused with access denied. Where a rename cannot
// serve (the file has other names, the folder takes no temporary, the owner
// could not be kept) the record is written over the old one in place.
std::optional<ErroreIO> ScriviPartita(const std::filesystem::path& percorso, const TPartita& partita);

// Whether this user may replace the saved game at `percorso`: false for a
// file the system would not let them write, and for one marked read-only
// (its owner may not write it) whoever they are; true where there is no
// file yet. The writer refuses the same files, and the save dialog asks this.
bool PuoSostituirePartita(const std::filesystem::path& percorso);

// Reads the file for reading only; its last whole record replaces
// `partita`. The size alone decides, and only that record is read, so any
// file opens in the same short time; anything but a regular file is refused
// without waiting. An empty file changes nothing and succeeds. On any
// failure (a piece shorter than a record at the end among them) `partita`
// is exactly as it was.
std::optional<ErroreIO> LeggiPartita(const std::filesystem::path& percorso, TPartita& partita);

}  // namespace lampo
