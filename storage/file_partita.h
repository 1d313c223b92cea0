// Writing and reading saved-game files: a plain sequence of 664-byte records.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "game/partita.h"

namespace lampo {

// The run-time library's numbers for input/output failures. Each system
// maps its own errors onto them; one without a place among them is
// kErroreDiSistema with the system's own words, and never borrows another's
// number, and so never another's text.
enum CodiceIO : int {
  kErroreDiSistema = -1,
  kNonTrovato = 2,
  kNomeNonValido = 3,
  kTroppiFileAperti = 4,
  kAccessoNegato = 5,
  kLetturaOltreFine = 100,  // a short read, or a piece shorter than a record
  kDiscoPieno = 101,        // a short write
};

// The one table of their texts.
struct TestoCodiceIO {
  CodiceIO codice;
  const char* testo;
};
inline constexpr TestoCodiceIO kTestiErroreIO[] = {
    {kNonTrovato, "File not found"},
    {kNomeNonValido, "Invalid filename"},
    {kTroppiFileAperti, "Too many open files"},
    {kAccessoNegato, "File access denied"},
    {kLetturaOltreFine, "Read beyond end of file"},
    {kDiscoPieno, "Disk full"},
};

struct ErroreIO {
  ErroreIO() = default;
  ErroreIO(int codice_, std::string descrizione_ = {}) : codice(codice_), descrizione(std::move(descrizione_)) {}

  int codice = 0;
  std::string descrizione;  // the system's words; used only outside the table
  // The table's text, else the description, else "I/O error 28".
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

// Writes the one record, and never harms the previous game: at every moment,
// a kill or a failure included, the file holds the old game or the new one,
// and no temporary stays behind.
// - The target is resolved once: a symbolic link is followed only where the
//   system lets this user follow it (not another user's link in a sticky,
//   world-writable folder), and the file that is replaced or written in
//   place is the one that was checked (same device and inode), whatever is
//   swapped in under the name meanwhile.
// - The new record goes to a temporary file in the same folder, reaches the
//   disk, and only then takes the old file's place; the folder is then
//   synced. A new file appears whole, under its name, in one step.
// - The new file keeps the old one's owner, group, mode and, where the
//   system has them, extended attributes.
// - Where a rename cannot serve (the file has other names, the folder takes
//   no temporary or allows no rename, the owner could not be kept) the
//   record is written over the old one in place, ordered so that the file
//   always reads as one game or the other.
// - A file this user may not replace (see PuoSostituirePartita) is refused
//   with access denied, and so is anything but a regular file.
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
