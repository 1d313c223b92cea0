// Saved-game files on Windows, through Win32 itself: wide-character paths
// from end to end (a name outside the ANSI code page opens and saves like
// any other), a record flushed to the disk before it replaces the old file
// in one write-through move, and the system's own error codes, most of which
// are the numbers of the table already.
#include "storage/file_sistema.h"

#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <string>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace lampo::sistema {

namespace fs = std::filesystem;

namespace {

// Not in every SDK's headers.
constexpr DWORD kQuotaDelDiscoSuperata = 1295;  // ERROR_DISK_QUOTA_EXCEEDED

// The system's own words for an error, in Windows-1252 like every text below
// the windows; its number where the system has none.
std::string Descrizione(DWORD codice) {
  wchar_t* parole = nullptr;
  const DWORD lunghezza = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      codice, 0, reinterpret_cast<wchar_t*>(&parole), 0, nullptr);
  std::wstring testo(parole != nullptr ? parole : L"", parole != nullptr ? lunghezza : 0);
  if (parole != nullptr) ::LocalFree(parole);
  while (!testo.empty() && (std::iswspace(testo.back()) || testo.back() == L'.')) testo.pop_back();
  if (testo.empty()) return "System error " + std::to_string(codice);
  const int n = ::WideCharToMultiByte(1252, 0, testo.data(), static_cast<int>(testo.size()), nullptr, 0,
                                      "?", nullptr);
  std::string cp1252(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) {
    ::WideCharToMultiByte(1252, 0, testo.data(), static_cast<int>(testo.size()), cp1252.data(), n, "?",
                          nullptr);
  }
  return cp1252.empty() ? "System error " + std::to_string(codice) : cp1252;
}

}  // namespace

ErroreIO DaErroreWindows(unsigned long codice) {
  switch (codice) {
    case ERROR_FILE_NOT_FOUND: return {kNonTrovato};
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_READY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY: return {kNomeNonValido};
    case ERROR_TOO_MANY_OPEN_FILES: return {kTroppiFileAperti};
    // Another program holding the file, a write-protected medium, a file
    // being deleted: all refuse this one access, as a read-only file does.
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_DELETE_PENDING:
    case ERROR_USER_MAPPED_FILE:
    case ERROR_PRIVILEGE_NOT_HELD: return {kAccessoNegato};
    case ERROR_HANDLE_EOF: return {kLetturaOltreFine};
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
    case kQuotaDelDiscoSuperata:
    case ERROR_FILE_TOO_LARGE: return {kDiscoPieno};
    // One without a place in the table keeps its own description.
    default: return {kErroreDiSistema, Descrizione(codice)};
  }
}

namespace {

ErroreIO UltimoErrore() { return DaErroreWindows(::GetLastError()); }

// A handle closed on every road out of a function.
class Maniglia {
 public:
  explicit Maniglia(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
  ~Maniglia() { Chiudi(); }
  Maniglia(const Maniglia&) = delete;
  Maniglia& operator=(const Maniglia&) = delete;

  void Reimposta(HANDLE h) {
    Chiudi();
    h_ = h;
  }
  bool valida() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return h_; }
  // False when the system reports a failure of the close itself.
  bool Chiudi() {
    if (!valida()) return true;
    const bool ok = ::CloseHandle(h_) != 0;
    h_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE h_;
};

// CON, PRN, AUX, NUL, COM0 to COM9 and LPT0 to LPT9 (with the superscript
// digits Windows also reserves), CONIN$ and CONOUT$ name a device in every
// folder, whatever extension follows and whatever blanks end the name. Such
// a name is never opened: a serial port or the console is no saved game,
// and opening one may wait on the device.
bool NomeDiDispositivo(const fs::path& percorso) {
  std::wstring nome = percorso.filename().native();
  const auto punto = nome.find(L'.');
  if (punto != std::wstring::npos) nome.resize(punto);
  while (!nome.empty() && (nome.back() == L' ' || nome.back() == L'.')) nome.pop_back();
  if (nome.size() == 6 || nome.size() == 7) {
    std::wstring maiuscolo = nome;
    for (auto& c : maiuscolo) c = static_cast<wchar_t>(::towupper(c));
    return maiuscolo == L"CONIN$" || maiuscolo == L"CONOUT$";
  }
  if (nome.size() != 3 && nome.size() != 4) return false;
  std::wstring radice = nome.substr(0, 3);
  for (auto& c : radice) c = static_cast<wchar_t>(::towupper(c));
  if (nome.size() == 3) return radice == L"CON" || radice == L"PRN" || radice == L"AUX" || radice == L"NUL";
  const wchar_t cifra = nome[3];
  const bool numerata = (cifra >= L'0' && cifra <= L'9') || cifra == L'\u00B9' || cifra == L'\u00B2' ||
                        cifra == L'\u00B3';
  return numerata && (radice == L"COM" || radice == L"LPT");
}

bool EUnaCartella(const fs::path& percorso) {
  const DWORD attributi = ::GetFileAttributesW(percorso.c_str());
  return attributi != INVALID_FILE_ATTRIBUTES && (attributi & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// What a name that is not there means: a new file in an existing folder is
// fine; a link that leads nowhere is nothing sensible to replace.
std::optional<ErroreIO> NomeLibero(const fs::path& percorso) {
  if (::GetFileAttributesW(percorso.c_str()) != INVALID_FILE_ATTRIBUTES) return ErroreIO{kNonTrovato};
  if (!EUnaCartella(Cartella(percorso))) return ErroreIO{kNomeNonValido};
  return std::nullopt;
}

// What the target is before we write: refused outright, or fine, with the
// attributes to hand on when it exists.
struct Bersaglio {
  std::optional<ErroreIO> errore;
  fs::path percorso;  // links followed, so the link itself survives
  DWORD attributi = 0;
};

// The path a handle reaches, as "\\?\C:\..." or "\\?\UNC\...": a form
// that every call below takes, however long the path.
std::optional<fs::path> PercorsoFinale(HANDLE h) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (int tentativo = 0; tentativo < 2; ++tentativo) {
    const DWORD n = ::GetFinalPathNameByHandleW(h, buffer.data(), static_cast<DWORD>(buffer.size()),
                                                FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) return std::nullopt;
    if (n < buffer.size()) {
      buffer.resize(n);
      return fs::path(buffer);
    }
    buffer.assign(n, L'\0');
  }
  return std::nullopt;
}

Bersaglio EsaminaBersaglio(const fs::path& percorso) {
  Bersaglio b{std::nullopt, percorso, 0};
  if (percorso.empty() || !percorso.has_filename()) {
    b.errore = ErroreIO{EUnaCartella(percorso) ? kAccessoNegato : kNomeNonValido};
    return b;
  }
  if (NomeDiDispositivo(percorso)) {
    b.errore = ErroreIO{kAccessoNegato};
    return b;
  }
  // Asking for the attributes alone: no data access, so no other program's
  // share mode stands in the way, and a folder opens too, to be refused.
  Maniglia h(::CreateFileW(percorso.c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!h.valida()) {
    const DWORD e = ::GetLastError();
    b.errore = e == ERROR_FILE_NOT_FOUND ? NomeLibero(percorso) : DaErroreWindows(e);
    return b;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileType(h.get()) != FILE_TYPE_DISK) {
    b.errore = ErroreIO{kAccessoNegato};  // a device or a pipe: not ours to replace
    return b;
  }
  if (!::GetFileInformationByHandle(h.get(), &info)) {
    b.errore = UltimoErrore();
    return b;
  }
  // A folder is not ours to replace; a read-only file is the user's "do not
  // write", which the move below would otherwise override.
  if ((info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
    b.errore = ErroreIO{kAccessoNegato};
    return b;
  }
  // The file's own access list may refuse this user a write that the folder
  // would let the move do anyway: asked as the system judges it, without
  // touching a byte.
  Maniglia scrittura(::CreateFileW(percorso.c_str(), FILE_WRITE_DATA,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!scrittura.valida()) {
    b.errore = UltimoErrore();
    return b;
  }
  b.attributi = info.dwFileAttributes;
  const DWORD proprio = ::GetFileAttributesW(percorso.c_str());
  if (proprio != INVALID_FILE_ATTRIBUTES && (proprio & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    if (auto reale = PercorsoFinale(h.get())) b.percorso = *reale;
  }
  return b;
}

std::optional<ErroreIO> ScriviTutto(HANDLE h, const BytesRecord& bytes) {
  std::size_t scritti = 0;
  while (scritti < bytes.size()) {
    DWORD n = 0;
    if (!::WriteFile(h, bytes.data() + scritti, static_cast<DWORD>(bytes.size() - scritti), &n, nullptr)) {
      return UltimoErrore();
    }
    if (n == 0) return ErroreIO{kDiscoPieno};
    scritti += n;
  }
  return std::nullopt;
}

// The attributes a user may have given the old file (hidden, archive, not
// indexed) stay with the file that takes its place.
void PassaAttributi(HANDLE h, DWORD attributi) {
  constexpr DWORD kDaPassare = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                               FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  const DWORD scelti = attributi & kDaPassare;
  if (scelti == 0) return;
  FILE_BASIC_INFO base{};  // times left at zero: the system keeps its own
  base.FileAttributes = scelti;
  ::SetFileInformationByHandle(h, FileBasicInfo, &base, sizeof base);
}

// Marks the temporary to go when its last handle closes, or takes the mark
// back. A save killed with the mark set loses its temporary with its
// handles, so no killed save leaves one behind.
bool SegnaDaCancellare(HANDLE h, bool cancella) {
  FILE_DISPOSITION_INFO disposizione{};
  disposizione.DeleteFile = cancella ? TRUE : FALSE;
  return ::SetFileInformationByHandle(h, FileDispositionInfo, &disposizione, sizeof disposizione) != 0;
}

// True while a process of this number runs; a number the system does not
// know, or a process that has ended, is false.
bool ProcessoVivo(DWORD pid) {
  HANDLE p = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (p == nullptr) return ::GetLastError() != ERROR_INVALID_PARAMETER;  // denied: someone's, running
  const bool vivo = ::WaitForSingleObject(p, 0) == WAIT_TIMEOUT;
  ::CloseHandle(p);
  return vivo;
}

// The temporaries of saves killed in the few instants the system could not
// take them away (between taking the mark back and the move): their names
// carry the saving process's number, and a process that no longer runs has
// no save in progress. A number reused by a running process keeps its
// file; the next save after that process ends removes it.
void SpazzaTemporanei(const fs::path& cartella) {
  WIN32_FIND_DATAW trovato{};
  const std::wstring modello = std::wstring(kInizioTemporaneo.begin(), kInizioTemporaneo.end()) + L"*" +
                               std::wstring(kFineTemporaneo.begin(), kFineTemporaneo.end());
  HANDLE ricerca = ::FindFirstFileExW((cartella / modello).c_str(), FindExInfoBasic, &trovato,
                                      FindExSearchNameMatch, nullptr, 0);
  if (ricerca == INVALID_HANDLE_VALUE) return;
  const DWORD questoProcesso = ::GetCurrentProcessId();
  do {
    // Only what can be one of our temporaries: a file no larger than a
    // record, whose name is exactly of the writer's form (all ASCII).
    if ((trovato.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) continue;
    if (trovato.nFileSizeHigh != 0 || trovato.nFileSizeLow > kDimensioneRecord) continue;
    std::string nome;
    for (const wchar_t* c = trovato.cFileName; *c != L'\0' && nome.size() < 128; ++c) {
      nome.push_back(*c < 0x80 ? static_cast<char>(*c) : '?');
    }
    const std::optional<long> pid = PidDelTemporaneo(nome);
    if (!pid || static_cast<DWORD>(*pid) == questoProcesso) continue;
    if (!ProcessoVivo(static_cast<DWORD>(*pid))) ::DeleteFileW((cartella / trovato.cFileName).c_str());
  } while (::FindNextFileW(ricerca, &trovato));
  ::FindClose(ricerca);
}

std::optional<ErroreIO> ScriviAtomico(const Bersaglio& b, const BytesRecord& bytes) {
  const fs::path cartella = Cartella(b.percorso);
  SpazzaTemporanei(cartella);
  fs::path temporaneo;
  Maniglia h;
  for (int tentativo = 0; tentativo < 16 && !h.valida(); ++tentativo) {
    temporaneo = cartella / NomeTemporaneo(static_cast<long>(::GetCurrentProcessId()));
    // Nobody else has any business with a half-written temporary.
    h.Reimposta(::CreateFileW(temporaneo.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.valida()) {
      const DWORD e = ::GetLastError();
      if (e != ERROR_FILE_EXISTS && e != ERROR_ALREADY_EXISTS) return DaErroreWindows(e);
    }
  }
  if (!h.valida()) return ErroreIO{kAccessoNegato};
  // Where the system cannot mark it, the save goes on all the same, and the
  // next save sweeps what a kill leaves.
  const bool segnato = SegnaDaCancellare(h.get(), true);

  std::optional<ErroreIO> errore = ScriviTutto(h.get(), bytes);
  if (!errore) PassaAttributi(h.get(), b.attributi);
  // The record on the disk before its name moves: a power cut after the
  // move must find the new record, not an empty file.
  if (!errore && !::FlushFileBuffers(h.get())) errore = UltimoErrore();
  // On a failure the mark stays and the close removes the temporary.
  if (!errore && segnato && !SegnaDaCancellare(h.get(), false)) errore = UltimoErrore();
  if (!h.Chiudi() && !errore) errore = UltimoErrore();
  // One move that either leaves the old file or puts the new one in its
  // place, and returns only once the move itself is on the disk.
  if (!errore && !::MoveFileExW(temporaneo.c_str(), b.percorso.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    errore = UltimoErrore();
  }
  if (errore) ::DeleteFileW(temporaneo.c_str());
  return errore;
}

// The file's size decides the outcome; at most the last record is read, so
// a file of a terabyte opens as fast as one of a record.
std::optional<ErroreIO> LeggiUltimo(const fs::path& percorso, std::optional<BytesRecord>& ultimo) {
  if (!percorso.has_filename()) return ErroreIO{EUnaCartella(percorso) ? kAccessoNegato : kNomeNonValido};
  if (NomeDiDispositivo(percorso)) return ErroreIO{kAccessoNegato};
  // For reading only, and letting other programs read, write and delete
  // meanwhile, as the open command promises.
  Maniglia h(::CreateFileW(percorso.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h.valida()) {
    const DWORD e = ::GetLastError();
    // A folder opened without backup semantics says access denied, which
    // is what a folder gets here; a missing file in a missing folder says
    // path not found.
    return DaErroreWindows(e);
  }
  if (::GetFileType(h.get()) != FILE_TYPE_DISK) return ErroreIO{kAccessoNegato};
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(h.get(), &info)) return UltimoErrore();
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return ErroreIO{kAccessoNegato};

  const std::uint64_t dimensione = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  const std::uint64_t record = kDimensioneRecord;
  std::optional<ErroreIO> errore;
  if (dimensione % record != 0) {
    errore = ErroreIO{kLetturaOltreFine};
  } else if (dimensione > 0) {
    LARGE_INTEGER posizione{};
    posizione.QuadPart = static_cast<LONGLONG>(dimensione - record);
    BytesRecord blocco{};
    if (!::SetFilePointerEx(h.get(), posizione, nullptr, FILE_BEGIN)) {
      errore = UltimoErrore();
    } else {
      std::size_t letti = 0;
      while (!errore && letti < blocco.size()) {
        DWORD n = 0;
        if (!::ReadFile(h.get(), blocco.data() + letti, static_cast<DWORD>(blocco.size() - letti), &n, nullptr)) {
          errore = UltimoErrore();
        } else if (n == 0) {
          errore = ErroreIO{kLetturaOltreFine};  // cut short since its size was taken
        }
        letti += n;
      }
    }
    if (!errore) ultimo = blocco;
  }
  if (!h.Chiudi() && !errore) errore = UltimoErrore();
  return errore;
}

}  // namespace

bool Sostituibile(const fs::path& percorso) {
  std::error_code ec;
  const fs::file_status stato = fs::status(percorso, ec);
  if (ec || !fs::exists(stato)) return true;
  return fs::is_regular_file(stato) && (stato.permissions() & fs::perms::owner_write) != fs::perms::none;
}

std::optional<ErroreIO> ScriviRecord(const fs::path& percorso, const BytesRecord& bytes) {
  const Bersaglio b = EsaminaBersaglio(percorso);
  if (b.errore) return b.errore;
  return ScriviAtomico(b, bytes);
}

std::optional<ErroreIO> LeggiUltimoRecord(const fs::path& percorso, std::optional<BytesRecord>& ultimo) {
  return LeggiUltimo(percorso, ultimo);
}

}  // namespace lampo::sistema
