// Saved-game files on POSIX systems. Every open is non-blocking and every
// decision is taken from fstat of the descriptor actually opened, so a pipe,
// a device, or a file swapped for one between a check and the open, never
// hangs a read; and the size alone decides what a read does, with at most
// one record read whatever the file's size.
#include "storage/file_sistema.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <langinfo.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/xattr.h>
#endif

#include "game/testo.h"

namespace lampo::sistema {

namespace fs = std::filesystem;

namespace {

[[maybe_unused]] const char* TestoStrerror(int esito, const char* buffer) { return esito == 0 ? buffer : nullptr; }
[[maybe_unused]] const char* TestoStrerror(const char* esito, const char*) { return esito; }

// The system's own words for an error, in Windows-1252 like every text
// below the windows.
std::string Descrizione(int e) {
  char buffer[256] = {};
  const char* testo = TestoStrerror(::strerror_r(e, buffer, sizeof buffer), buffer);
  if (testo == nullptr || *testo == '\0') return "System error " + std::to_string(e);
  const std::string_view parole(testo);
  const char* codifica = ::nl_langinfo(CODESET);
  if (codifica != nullptr && std::strcmp(codifica, "UTF-8") == 0) return Cp1252DaUtf8(parole);
  std::string ascii(parole);
  for (char& c : ascii) {
    if (static_cast<unsigned char>(c) >= 0x80) c = '?';
  }
  return ascii;
}

// The system's error number in the run-time library's terms. A missing file
// and a missing folder both come as ENOENT; only the folder tells them apart.
// An error without a place in the table keeps its own description.
ErroreIO DaErrno(int e, const fs::path& percorso) {
  switch (e) {
    case ENOENT: return {CartellaEsiste(percorso) ? kNonTrovato : kNomeNonValido, {}};
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return {kNomeNonValido, {}};
    case EMFILE:
    case ENFILE: return {kTroppiFileAperti, {}};
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EISDIR: return {kAccessoNegato, {}};
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG: return {kDiscoPieno, {}};
    default: return {kErroreDiSistema, Descrizione(e)};
  }
}

void TogliNonBloccante(int fd) {
  const int flag = ::fcntl(fd, F_GETFL);
  if (flag >= 0) ::fcntl(fd, F_SETFL, flag & ~O_NONBLOCK);
}

// Whether this user may replace the file: the system's own judgement for
// the real user (its bits, its ACL, a read-only file system), and the
// owner's write bit besides, which marks a game read-only even for root.
bool Sostituibile(const struct stat& st, const fs::path& percorso) {
  if ((st.st_mode & S_IWUSR) == 0) return false;
  return ::faccessat(AT_FDCWD, percorso.c_str(), W_OK, 0) == 0;
}

// What the target is before we write: refused outright, or fine, with what
// the new file must keep of the old one when there is one.
struct Bersaglio {
  std::optional<ErroreIO> errore;
  fs::path percorso;  // symbolic links followed, so the link itself survives
  bool esiste = false;
  struct stat st {};
};

Bersaglio EsaminaBersaglio(const fs::path& percorso) {
  Bersaglio b;
  b.percorso = percorso;
  if (percorso.empty() || !percorso.has_filename()) {
    std::error_code ec;
    b.errore = ErroreIO{fs::is_directory(percorso, ec) ? kAccessoNegato : kNomeNonValido, {}};
    return b;
  }
  std::error_code ec;
  const fs::file_status stato = fs::status(percorso, ec);
  if (ec && stato.type() != fs::file_type::not_found) {
    b.errore = DaErrno(ec.value(), percorso);
    return b;
  }
  if (stato.type() == fs::file_type::not_found) {
    std::error_code ec_link;
    if (fs::is_symlink(fs::symlink_status(percorso, ec_link))) {
      b.errore = ErroreIO{kNonTrovato, {}};  // a dangling link: nothing sensible to replace
      return b;
    }
    const fs::file_status cartella = fs::status(Cartella(percorso), ec);
    if (!fs::is_directory(cartella)) b.errore = ErroreIO{kNomeNonValido, {}};
    return b;
  }
  if (stato.type() != fs::file_type::regular) {
    b.errore = ErroreIO{kAccessoNegato, {}};  // a folder, a device, a pipe: not ours to replace
    return b;
  }
  fs::path reale = fs::canonical(percorso, ec);
  if (!ec) b.percorso = reale;
  if (::stat(b.percorso.c_str(), &b.st) != 0) {
    b.errore = DaErrno(errno, percorso);
    return b;
  }
  if (!S_ISREG(b.st.st_mode) || !Sostituibile(b.st, b.percorso)) {
    b.errore = ErroreIO{kAccessoNegato, {}};
    return b;
  }
  b.esiste = true;
  return b;
}

// Writes the record at the start of the file, retrying short writes.
std::optional<ErroreIO> ScriviTutto(int fd, const BytesRecord& bytes, const fs::path& percorso) {
  std::size_t scritti = 0;
  while (scritti < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + scritti, bytes.size() - scritti, static_cast<off_t>(scritti));
    if (n < 0) {
      if (errno == EINTR) continue;
      return DaErrno(errno, percorso);
    }
    if (n == 0) return ErroreIO{kDiscoPieno, {}};
    scritti += static_cast<std::size_t>(n);
  }
  return std::nullopt;
}

// Best effort: makes the rename itself durable. The new file is in place by
// now, so a failure here is not the save's failure.
void SincronizzaCartella(const fs::path& cartella) {
  const int fd = ::open(cartella.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// ".lampo5-<pid>-..." ending in ".tmp": the name NomeTemporaneo gives.
bool PidDelTemporaneo(const char* nome, long& pid) {
  constexpr std::string_view kInizio = ".lampo5-";
  constexpr std::string_view kFine = ".tmp";
  const std::string_view n(nome);
  if (n.size() <= kInizio.size() + kFine.size() || n.substr(0, kInizio.size()) != kInizio ||
      n.substr(n.size() - kFine.size()) != kFine) {
    return false;
  }
  const char* cifre = nome + kInizio.size();
  if (*cifre < '0' || *cifre > '9') return false;
  char* fine = nullptr;
  errno = 0;
  pid = std::strtol(cifre, &fine, 10);
  return errno == 0 && fine != nullptr && *fine == '-' && pid > 0;
}

// So many entries at most are looked at, so that a save never takes long
// in a crowded folder.
constexpr int kVociSpazzate = 16384;

// Removes the temporaries of saves that were killed before they ended: ours
// (the same user's), named after a process that no longer runs, and held
// locked by nobody. A running save holds its temporary locked from its
// creation to its rename, which also guards it against a save of another
// machine or another process namespace sharing the folder, where its
// number means nothing. Another user's temporaries are left alone. Never
// waits: the folder and each candidate open non-blocking, the lock is only
// tried.
void SpazzaTemporanei(const fs::path& cartella) {
  const int dfd = ::open(cartella.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
  if (dfd < 0) return;
  DIR* d = ::fdopendir(dfd);
  if (d == nullptr) {
    ::close(dfd);
    return;
  }
  const long io = static_cast<long>(::getpid());
  for (int voci = 0; voci < kVociSpazzate; ++voci) {
    const dirent* voce = ::readdir(d);
    if (voce == nullptr) break;
    long pid = 0;
    if (!PidDelTemporaneo(voce->d_name, pid) || pid == io) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    const int fd = ::openat(dfd, voce->d_name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlinkat(dfd, voce->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(d);
}

#if defined(__linux__)
constexpr const char* kAcl = "system.posix_acl_access";

// The old file's extended attributes, its ACL among them, onto the new one,
// as far as the system lets them be copied; and no ACL that the folder's
// default gave the new file when the old one had none.
void CopiaAttributiEstesi(const fs::path& da, int fd) {
  std::vector<char> nomi(65536);  // the system's limit for a list and for a value
  std::vector<char> valore(65536);
  const ssize_t n = ::listxattr(da.c_str(), nomi.data(), nomi.size());
  bool haAcl = false;
  for (ssize_t i = 0; n > 0 && i < n;) {
    const char* nome = nomi.data() + i;
    const std::size_t lunghezza = ::strnlen(nome, static_cast<std::size_t>(n - i));
    i += static_cast<ssize_t>(lunghezza) + 1;
    if (lunghezza == 0) continue;
    if (std::strcmp(nome, kAcl) == 0) haAcl = true;
    const ssize_t v = ::getxattr(da.c_str(), nome, valore.data(), valore.size());
    if (v >= 0) ::fsetxattr(fd, nome, valore.data(), static_cast<std::size_t>(v), 0);
  }
  if (n >= 0 && !haAcl) ::fremovexattr(fd, kAcl);
}
#else
void CopiaAttributiEstesi(const fs::path&, int) {}
#endif

// The old file's owner, group, extended attributes and mode onto the new
// one. False when the owner or group cannot be kept: a rename would then
// hand the game to whoever saved it.
bool CopiaAttributi(int fd, const Bersaglio& b) {
  struct stat nuovo {};
  if (::fstat(fd, &nuovo) != 0) return false;
  if ((nuovo.st_uid != b.st.st_uid || nuovo.st_gid != b.st.st_gid) &&
      ::fchown(fd, b.st.st_uid, b.st.st_gid) != 0) {
    return false;
  }
  CopiaAttributiEstesi(b.percorso, fd);
  // Last: a change of owner may clear set-id bits, and the mode's group bits
  // are the ACL's mask, the same as the old file's.
  ::fchmod(fd, b.st.st_mode & 07777);
  return true;
}

// The record over the old one, in the file itself: for a file with more
// than one name, which a rename would split, or where no temporary can be
// made beside it. Never emptied first: the old record stays whole until the
// new one is written over it, and only once that is on the disk is anything
// past it cut.
std::optional<ErroreIO> ScriviSulPosto(const Bersaglio& b, const BytesRecord& bytes) {
  const int fd = ::open(b.percorso.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
  if (fd < 0) return DaErrno(errno, b.percorso);
  std::optional<ErroreIO> errore;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    errore = DaErrno(errno, b.percorso);
  } else if (!S_ISREG(st.st_mode)) {
    errore = ErroreIO{kAccessoNegato, {}};
  } else {
    TogliNonBloccante(fd);
    errore = ScriviTutto(fd, bytes, b.percorso);
  }
  if (!errore && ::fsync(fd) != 0) errore = DaErrno(errno, b.percorso);
  if (!errore && st.st_size > static_cast<off_t>(bytes.size())) {
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0) {
      errore = DaErrno(errno, b.percorso);
    }
  }
  if (::close(fd) != 0 && !errore) errore = DaErrno(errno, b.percorso);
  return errore;
}

struct Temporaneo {
  int fd = -1;
  fs::path nome;  // empty while the file has no name
};

// Gone again, name and all.
void Abbandona(Temporaneo& t) {
  if (!t.nome.empty()) ::unlink(t.nome.c_str());
  if (t.fd >= 0) ::close(t.fd);
  t = Temporaneo{};
}

// An unnamed file in the folder where the system offers one (a killed save
// then leaves nothing behind), or one with a name nobody else will pick.
// Returns 0 or the system's error.
int CreaTemporaneo(const fs::path& cartella, bool senzaNome, Temporaneo& t) {
#ifdef O_TMPFILE
  if (senzaNome) {
    t.fd = ::open(cartella.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (t.fd >= 0) return 0;
  }
#else
  (void)senzaNome;
#endif
  for (int tentativo = 0; tentativo < 16; ++tentativo) {
    t.nome = cartella / NomeTemporaneo(static_cast<long>(::getpid()));
    t.fd = ::open(t.nome.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (t.fd >= 0) return 0;
    if (errno != EEXIST) break;
  }
  const int e = errno;
  t.nome.clear();
  return e;
}

// A name for the unnamed file, now that it is complete: with the right to
// link any open file where the process has it, through /proc elsewhere.
bool DaiNome(Temporaneo& t, const fs::path& cartella) {
  const std::string proc = "/proc/self/fd/" + std::to_string(t.fd);
  for (int tentativo = 0; tentativo < 16; ++tentativo) {
    const fs::path nome = cartella / NomeTemporaneo(static_cast<long>(::getpid()));
#ifdef AT_EMPTY_PATH
    if (::linkat(t.fd, "", AT_FDCWD, nome.c_str(), AT_EMPTY_PATH) == 0) {
      t.nome = nome;
      return true;
    }
    if (errno == EEXIST) continue;
#endif
    if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, nome.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      t.nome = nome;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

enum class Esito { Fatto, Errore, SulPosto, ConNome };

// One try at the save through a temporary beside the file.
Esito ProvaConTemporaneo(const Bersaglio& b, const BytesRecord& bytes, bool senzaNome,
                         std::optional<ErroreIO>& errore) {
  const fs::path cartella = Cartella(b.percorso);
  Temporaneo t;
  if (const int e = CreaTemporaneo(cartella, senzaNome, t); e != 0) {
    if (b.esiste && (e == EACCES || e == EPERM)) return Esito::SulPosto;
    errore = DaErrno(e, b.percorso);
    return Esito::Errore;
  }
  // Tells the sweep of another save that this temporary is in use.
  ::flock(t.fd, LOCK_EX | LOCK_NB);
  errore = ScriviTutto(t.fd, bytes, b.percorso);
  if (!errore && b.esiste && !CopiaAttributi(t.fd, b)) {
    Abbandona(t);
    return Esito::SulPosto;
  }
  if (!errore && ::fsync(t.fd) != 0) errore = DaErrno(errno, b.percorso);
  if (!errore && t.nome.empty() && !DaiNome(t, cartella)) {
    Abbandona(t);
    return Esito::ConNome;
  }
  if (!errore && ::rename(t.nome.c_str(), b.percorso.c_str()) != 0) errore = DaErrno(errno, b.percorso);
  if (errore) {
    Abbandona(t);
    return Esito::Errore;
  }
  // The record is on the disk and in place; only the lock goes with this.
  ::close(t.fd);
  SincronizzaCartella(cartella);
  return Esito::Fatto;
}

std::optional<ErroreIO> ScriviAtomico(const Bersaglio& b, const BytesRecord& bytes) {
  std::optional<ErroreIO> errore;
  Esito esito = ProvaConTemporaneo(b, bytes, true, errore);
  if (esito == Esito::ConNome) esito = ProvaConTemporaneo(b, bytes, false, errore);
  if (esito == Esito::SulPosto) return ScriviSulPosto(b, bytes);
  return errore;
}

// Reads exactly bytes.size() bytes at `offset`; fewer is a short read.
std::optional<ErroreIO> LeggiA(int fd, off_t offset, BytesRecord& bytes, const fs::path& percorso) {
  std::size_t letti = 0;
  while (letti < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + letti, bytes.size() - letti, offset + static_cast<off_t>(letti));
    if (n < 0) {
      if (errno == EINTR) continue;
      return DaErrno(errno, percorso);
    }
    if (n == 0) return ErroreIO{kLetturaOltreFine, {}};  // cut short since fstat
    letti += static_cast<std::size_t>(n);
  }
  return std::nullopt;
}

// The outcome follows from the size: whole records or not, the last whole
// one being the game; only that one is read.
std::optional<ErroreIO> LeggiDescrittore(int fd, const fs::path& percorso, std::optional<BytesRecord>& ultimo) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return DaErrno(errno, percorso);
  // A folder, a pipe, a device: no saved game, and a read might never end.
  if (!S_ISREG(st.st_mode)) return ErroreIO{kAccessoNegato, {}};
  const auto dimensione = static_cast<std::uint64_t>(st.st_size);
  if (dimensione % kDimensioneRecord != 0) return ErroreIO{kLetturaOltreFine, {}};
  if (dimensione == 0) {
    // The kernel's own files (/proc, /sys) say 0 and hold something all the
    // same, sometimes without end: those are no saved game. Still
    // non-blocking, so one that has nothing yet cannot hold us either.
    // A few bytes, not one: some of them take only whole 8-byte entries.
    unsigned char prova[64];
    ssize_t n = 0;
    do {
      n = ::pread(fd, prova, sizeof prova, 0);
    } while (n < 0 && errno == EINTR);
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return DaErrno(errno, percorso);
    if (n != 0) return ErroreIO{kAccessoNegato, {}};
    return std::nullopt;
  }
  TogliNonBloccante(fd);
  BytesRecord record{};
  if (auto errore = LeggiA(fd, static_cast<off_t>(dimensione - kDimensioneRecord), record, percorso)) {
    return errore;
  }
  ultimo = record;
  return std::nullopt;
}

}  // namespace

bool Sostituibile(const fs::path& percorso) {
  struct stat st {};
  if (percorso.empty() || ::stat(percorso.c_str(), &st) != 0) return true;  // nothing there to replace
  return S_ISREG(st.st_mode) && Sostituibile(st, percorso);
}

std::optional<ErroreIO> ScriviRecord(const fs::path& percorso, const BytesRecord& bytes) {
  const Bersaglio b = EsaminaBersaglio(percorso);
  if (b.errore) return b.errore;
  SpazzaTemporanei(Cartella(b.percorso));
  // A rename would leave the other names holding the old game.
  if (b.esiste && b.st.st_nlink > 1) return ScriviSulPosto(b, bytes);
  return ScriviAtomico(b, bytes);
}

std::optional<ErroreIO> LeggiUltimoRecord(const fs::path& percorso, std::optional<BytesRecord>& ultimo) {
  const int fd = ::open(percorso.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return DaErrno(errno, percorso);
  std::optional<BytesRecord> letto;
  std::optional<ErroreIO> errore = LeggiDescrittore(fd, percorso, letto);
  if (::close(fd) != 0 && !errore) errore = DaErrno(errno, percorso);
  if (!errore) ultimo = letto;
  return errore;
}

}  // namespace lampo::sistema
