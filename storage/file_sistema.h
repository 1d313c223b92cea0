// The system's side of saved-game files, one source a system: file_posix.cpp
// where there is POSIX, file_windows.cpp elsewhere. Only storage and its
// tests include it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "storage/file_partita.h"
#include "storage/formato.h"

namespace lampo::sistema {

// The folder a path names its file in; "." for a bare name.
std::filesystem::path Cartella(const std::filesystem::path& percorso);
bool CartellaEsiste(const std::filesystem::path& percorso);

// How every temporary's name begins and ends.
inline constexpr std::string_view kInizioTemporaneo = ".lampo5-";
inline constexpr std::string_view kFineTemporaneo = ".tmp";

// A temporary's name nobody else will pick: ".lampo5-<pid>-<counter>-<16
// hexadecimal digits>.tmp".
std::string NomeTemporaneo(long pid);

// The process of a name NomeTemporaneo gives, exactly that form and nothing
// like it; empty for any other name.
std::optional<long> PidDelTemporaneo(std::string_view nome);

// False for an existing file this user may not replace; true where there is
// nothing yet.
bool Sostituibile(const std::filesystem::path& percorso);

#ifdef _WIN32
// A Win32 error code (GetLastError) as a number of the table.
ErroreIO DaErroreWindows(unsigned long codice);
#endif

// The whole save, as ScriviPartita promises it.
std::optional<ErroreIO> ScriviRecord(const std::filesystem::path& percorso, const BytesRecord& bytes);

// The last whole record of the file, if it has one; a piece shorter than a
// record at the end is a failure.
std::optional<ErroreIO> LeggiUltimoRecord(const std::filesystem::path& percorso,
                                          std::optional<BytesRecord>& ultimo);

}  // namespace lampo::sistema
