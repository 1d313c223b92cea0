// Saved-game files on POSIX systems. Every open is non-blocking and every
// decision is taken from fstat of the descriptor actually opened, so a pipe,
// a device, or a file swapped for one between a check and the open, never
// hangs a read; and the size alone decides what a read does, with at most
// one record read whatever the file's size. The writer resolves its target
// once and works relative to the folder it opened; all its system calls go
// through the seam of storage/chiamate_posix.h.
#include "storage/file_sistema.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <langinfo.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#endif

#include "game/testo.h"
#include "storage/chiamate_posix.h"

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

ChiamatePosix& C() { return Chiamate(); }

bool Stesso(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A descriptor that closes itself.
class Descrittore {
 public:
  Descrittore() = default;
  explicit Descrittore(int fd) : fd_(fd) {}
  ~Descrittore() { chiudi(); }
  Descrittore(Descrittore&& altro) noexcept : fd_(std::exchange(altro.fd_, -1)) {}
  Descrittore& operator=(Descrittore&& altro) noexcept {
    if (this != &altro) {
      chiudi();
      fd_ = std::exchange(altro.fd_, -1);
    }
    return *this;
  }
  int get() const { return fd_; }
  bool valido() const { return fd_ >= 0; }
  // Closes now; 0 or the system's error.
  int chiudi() {
    if (fd_ < 0) return 0;
    const int esito = C().close(std::exchange(fd_, -1));
    return esito == 0 ? 0 : errno;
  }

 private:
  int fd_ = -1;
};

#ifdef O_PATH
// Enough to look at a file and to walk from it, without the right to read it.
constexpr int kSoloPercorso = O_PATH;
#else
constexpr int kSoloPercorso = O_RDONLY | O_NONBLOCK | O_NOCTTY;
#endif

// The one save's target, resolved once: everything after acts relative to
// the folder opened here, on a name that was no link when it was checked.
struct Bersaglio {
  Descrittore cartella;
  std::string nome;
  bool esiste = false;
  struct stat st {};  // the file that was checked, when there is one
};

// What a step came to. `Cambiato`: the name no longer holds what was checked
// (someone swapped it meanwhile), so the save starts again from the check.
// `SulPosto` and `ConNome` send the save down another road.
struct Passo {
  enum Tipo { Fatto, Errore, Cambiato, SulPosto, ConNome } tipo = Fatto;
  std::optional<ErroreIO> errore;
};
Passo Fatto() { return {}; }
Passo Fallito(ErroreIO errore) { return {Passo::Errore, std::move(errore)}; }
Passo Cambiato() { return {Passo::Cambiato, {}}; }
Passo Strada(Passo::Tipo tipo) { return {tipo, {}}; }

// The kernel's own rule for links in shared folders (fs.protected_symlinks),
// kept whatever the system is set to: in a sticky folder that everyone may
// write, only a link of this user's or of the folder's owner is followed.
// Anyone else's could be pointed at any file of ours between two looks.
bool CollegamentoSeguibile(int cartella, const struct stat& collegamento) {
  struct stat c {};
  if (C().fstat(cartella, &c) != 0) return false;
  const bool condivisa = (c.st_mode & S_ISVTX) != 0 && (c.st_mode & S_IWOTH) != 0;
  return !condivisa || collegamento.st_uid == ::geteuid() || collegamento.st_uid == c.st_uid;
}

constexpr int kCollegamentiMassimi = 40;  // as the kernel's own walk

// One folder in `base`, never through a link. Read access is only needed to
// list and to sync it. Sets errno when it fails.
Descrittore ApriUnaCartella(int base, const char* nome) {
  constexpr int kFlag = O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  int fd = C().openat(base, nome, O_RDONLY | O_NONBLOCK | O_NOCTTY | kFlag, 0);
#ifdef O_PATH
  if (fd < 0 && errno == EACCES) fd = C().openat(base, nome, O_PATH | kFlag, 0);
#endif
  return Descrittore(fd);
}

// The text of a link; empty, with errno set, when it cannot be read whole.
std::optional<fs::path> TestoDelCollegamento(int cartella, const char* nome) {
  char testo[PATH_MAX];
  const ssize_t n = C().readlinkat(cartella, nome, testo, sizeof testo);
  if (n < 0) return std::nullopt;
  if (static_cast<std::size_t>(n) >= sizeof testo) {
    errno = ENAMETOOLONG;
    return std::nullopt;
  }
  return fs::path(std::string(testo, static_cast<std::size_t>(n)));
}

// Opens a folder one name at a time, from `base` or from the root for an
// absolute path, as the system's own walk would, but with the rule for
// links in shared folders kept for every link on the way. Sets errno when
// it fails: EACCES for a link the rule refuses.
Descrittore ApriCartella(int base, const fs::path& percorso, int& collegamenti) {
  Descrittore qui = percorso.is_absolute() ? ApriUnaCartella(AT_FDCWD, "/") : ApriUnaCartella(base, ".");
  for (const fs::path& parte : percorso.relative_path()) {
    if (!qui.valido()) break;
    const std::string& nome = parte.native();
    if (nome.empty() || nome == ".") continue;
    struct stat st {};
    if (nome != ".." && C().fstatat(qui.get(), nome.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
      if (++collegamenti > kCollegamentiMassimi) {
        errno = ELOOP;
        return {};
      }
      if (!CollegamentoSeguibile(qui.get(), st)) {
        errno = EACCES;
        return {};
      }
      const std::optional<fs::path> dove = TestoDelCollegamento(qui.get(), nome.c_str());
      if (!dove) return {};
      qui = ApriCartella(qui.get(), *dove, collegamenti);
    } else {
      // A name swapped for a link since it was looked at fails here (ELOOP).
      qui = ApriUnaCartella(qui.get(), nome.c_str());
    }
  }
  return qui;
}

// The kernel's own files (/proc, /sys and their kind) look like regular
// files, and writing a record into one changes the system: never a game.
bool FileDelKernel(int cartella) {
#if defined(__linux__)
  struct ::statfs fs {};
  if (C().fstatfs(cartella, &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case SELINUX_MAGIC:
    case SMACK_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case EFIVARFS_MAGIC:
    case PSTOREFS_MAGIC:
    case BPF_FS_MAGIC:
    case BINFMTFS_MAGIC:
    case DEVPTS_SUPER_MAGIC: return true;
    default: return false;
  }
#else
  (void)cartella;
  return false;
#endif
}

// Finds what a save of `percorso` would replace. A link is followed by the
// system's own walk first (its protections apply) to learn which file it
// leads to, and then link by link relative to opened folders, until a name
// holds that very file; a link anyone may have swapped in on the way is
// caught by that last comparison.
Passo Risolvi(const fs::path& percorso, Bersaglio& b) {
  if (percorso.empty() || !percorso.has_filename()) {
    std::error_code ec;
    return Fallito({fs::is_directory(percorso, ec) ? kAccessoNegato : kNomeNonValido});
  }
  int collegamenti = 0;
  b.cartella = ApriCartella(AT_FDCWD, Cartella(percorso), collegamenti);
  if (!b.cartella.valido()) return Fallito(DaErrno(errno, percorso));
  b.nome = percorso.filename().native();
  std::optional<struct stat> meta;  // the file the system's walk through the links reached
  while (collegamenti <= kCollegamentiMassimi) {
    struct stat st {};
    if (C().fstatat(b.cartella.get(), b.nome.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) return Fallito(DaErrno(errno, percorso));
      if (meta) return Cambiato();  // the file the links led to is gone
      if (FileDelKernel(b.cartella.get())) return Fallito({kAccessoNegato});
      return Fatto();  // a new file
    }
    if (S_ISLNK(st.st_mode)) {
      ++collegamenti;
      if (!CollegamentoSeguibile(b.cartella.get(), st)) return Fallito({kAccessoNegato});
      if (!meta) {
        Descrittore fd(C().openat(b.cartella.get(), b.nome.c_str(), kSoloPercorso | O_CLOEXEC, 0));
        if (!fd.valido()) {
          // A dangling link: nothing sensible to replace.
          return Fallito(errno == ENOENT ? ErroreIO{kNonTrovato} : DaErrno(errno, percorso));
        }
        struct stat t {};
        if (C().fstat(fd.get(), &t) != 0) return Fallito(DaErrno(errno, percorso));
        if (!S_ISREG(t.st_mode)) return Fallito({kAccessoNegato});
        meta = t;
      }
      const std::optional<fs::path> dove = TestoDelCollegamento(b.cartella.get(), b.nome.c_str());
      if (!dove) {
        if (errno == EINVAL || errno == ENOENT) return Cambiato();
        return Fallito(errno == ENAMETOOLONG ? ErroreIO{kNomeNonValido} : DaErrno(errno, percorso));
      }
      if (!dove->has_filename()) return Fallito({kAccessoNegato});  // it names a folder
      Descrittore cartella = ApriCartella(b.cartella.get(), Cartella(*dove), collegamenti);
      if (!cartella.valido()) {
        // A link on the way the rule refuses; else the system's walk went
        // through it a moment ago, and it has changed since.
        if (errno == EACCES) return Fallito({kAccessoNegato});
        return errno == ELOOP ? Fallito(DaErrno(ELOOP, percorso)) : Cambiato();
      }
      b.cartella = std::move(cartella);
      b.nome = dove->filename().native();
      continue;
    }
    if (!S_ISREG(st.st_mode) || FileDelKernel(b.cartella.get())) {
      return Fallito({kAccessoNegato});  // a folder, a device, a pipe, the kernel's
    }
    if (meta && !Stesso(st, *meta)) return Cambiato();
    // The owner's write bit marks a game read-only even for root; the rest is
    // the system's own judgement for the real user (bits, ACL, a read-only
    // file system).
    if ((st.st_mode & S_IWUSR) == 0 || C().faccessat(b.cartella.get(), b.nome.c_str(), W_OK, 0) != 0) {
      return Fallito({kAccessoNegato});
    }
    b.esiste = true;
    b.st = st;
    return Fatto();
  }
  return Fallito(DaErrno(ELOOP, percorso));
}

// The name still holds what was checked: the same file, or still nothing.
bool AncoraLui(const Bersaglio& b) {
  struct stat st {};
  if (C().fstatat(b.cartella.get(), b.nome.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return !b.esiste && errno == ENOENT;
  }
  return b.esiste && S_ISREG(st.st_mode) && Stesso(st, b.st);
}

// A folder that takes new names but lets none go (append-only, immutable):
// a rename there fails and leaves its temporary for good.
bool TrattieneINomi(int cartella) {
#if defined(__linux__)
  // statx needs no right to read the folder, which the flags' ioctl does.
  struct ::statx sx {};
  constexpr std::uint64_t kAttributi = STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE;
  if (C().statx(cartella, "", AT_EMPTY_PATH, 0, &sx) == 0 && (sx.stx_attributes_mask & kAttributi) == kAttributi) {
    return (sx.stx_attributes & kAttributi) != 0;
  }
  unsigned flag = 0;
  return C().flagInode(cartella, flag) == 0 && (flag & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
#else
  (void)cartella;
  return false;
#endif
}

// Reads exactly bytes.size() bytes at `offset`; fewer is a short read.
std::optional<ErroreIO> LeggiA(int fd, off_t offset, BytesRecord& bytes, const fs::path& percorso) {
  std::size_t letti = 0;
  while (letti < bytes.size()) {
    const ssize_t n = C().pread(fd, bytes.data() + letti, bytes.size() - letti, offset + static_cast<off_t>(letti));
    if (n < 0) {
      if (errno == EINTR) continue;
      return DaErrno(errno, percorso);
    }
    if (n == 0) return ErroreIO{kLetturaOltreFine, {}};  // cut short since fstat
    letti += static_cast<std::size_t>(n);
  }
  return std::nullopt;
}

// How long a save or an open waits for the other's lock: either holds it
// only while one record is written or read.
constexpr auto kAttesaBlocco = std::chrono::seconds(1);

// Takes the lock on a saved game for the length of one in-place write
// (LOCK_EX) or one read (LOCK_SH), so that a read never sees half of one
// record and half of the other, nor the file between two steps of a write.
// Waits a little, never for good: past that it goes on without the lock,
// which guards only against our own saves; anyone else holding it could
// otherwise stop every save and every open.
void AttendiBlocco(int fd, int tipo) {
  const auto fine = std::chrono::steady_clock::now() + kAttesaBlocco;
  while (C().flock(fd, tipo | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return;
    if (std::chrono::steady_clock::now() >= fine) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Writes the record at `posizione`, retrying short writes.
std::optional<ErroreIO> ScriviTutto(int fd, const BytesRecord& bytes, off_t posizione, const fs::path& percorso) {
  std::size_t scritti = 0;
  while (scritti < bytes.size()) {
    const ssize_t n = C().pwrite(fd, bytes.data() + scritti, bytes.size() - scritti,
                                 posizione + static_cast<off_t>(scritti));
    if (n < 0) {
      if (errno == EINTR) continue;
      return DaErrno(errno, percorso);
    }
    if (n == 0) return ErroreIO{kDiscoPieno};
    scritti += static_cast<std::size_t>(n);
  }
  return std::nullopt;
}

std::optional<ErroreIO> Sincronizza(int fd, const fs::path& percorso) {
  if (C().fsync(fd) != 0) return DaErrno(errno, percorso);
  return std::nullopt;
}

// Best effort: makes a rename or a new name durable. The new file is in
// place by now, so a failure here is not the save's failure.
void SincronizzaCartella(int cartella) {
  if (C().fsync(cartella) == 0 || errno != EBADF) return;
  // Opened without the right to read: a descriptor that may sync it.
  const int fd = C().openat(cartella, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK, 0);
  if (fd < 0) return;
  C().fsync(fd);
  C().close(fd);
}

// So many entries at most are looked at, so that a save never takes long
// in a crowded folder.
constexpr int kNomiSpazzati = 16384;

// Removes the temporaries of saves that were killed before they ended: a
// name exactly of the writer's form, of a process that no longer runs, and
// a file that can only be one: a regular file of this user's, with that one
// name, no larger than a record, held locked by nobody. A running save holds
// its temporary locked from its creation to its rename, which also guards it
// against a save of another machine or another process namespace sharing the
// folder, where its number means nothing. Never waits: the folder and each
// candidate open non-blocking, the lock is only tried.
void SpazzaTemporanei(int cartella) {
  const int dfd = C().openat(cartella, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK, 0);
  if (dfd < 0) return;
  DIR* d = ::fdopendir(dfd);
  if (d == nullptr) {
    C().close(dfd);
    return;
  }
  const long questoProcesso = static_cast<long>(::getpid());
  for (int nomi = 0; nomi < kNomiSpazzati; ++nomi) {
    const dirent* nome = ::readdir(d);
    if (nome == nullptr) break;
    const std::optional<long> pid = PidDelTemporaneo(nome->d_name);
    if (!pid || *pid == questoProcesso) continue;
    if (::kill(static_cast<pid_t>(*pid), 0) == 0 || errno != ESRCH) continue;
    Descrittore fd(C().openat(dfd, nome->d_name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY, 0));
    if (!fd.valido()) continue;
    struct stat st {};
    struct stat ancora {};
    if (C().fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1 &&
        st.st_size <= static_cast<off_t>(kDimensioneRecord) && C().flock(fd.get(), LOCK_EX | LOCK_NB) == 0 &&
        C().fstatat(dfd, nome->d_name, &ancora, AT_SYMLINK_NOFOLLOW) == 0 && Stesso(ancora, st)) {
      C().unlinkat(dfd, nome->d_name, 0);
    }
  }
  ::closedir(d);
}

#if defined(__linux__)
constexpr const char* kAcl = "system.posix_acl_access";

// The old file's extended attributes, its ACL among them, onto the new one,
// as far as the system lets them be copied; and no ACL that the folder's
// default gave the new file when the old one had none. Read from the very
// file that was checked, which needs no right to read it.
void CopiaAttributiEstesi(const Bersaglio& b, int fd) {
  Descrittore vecchio(C().openat(b.cartella.get(), b.nome.c_str(), kSoloPercorso | O_NOFOLLOW | O_CLOEXEC, 0));
  struct stat st {};
  if (!vecchio.valido() || C().fstat(vecchio.get(), &st) != 0 || !Stesso(st, b.st)) return;
  std::vector<char> nomi(65536);  // the system's limit for a list and for a value
  std::vector<char> valore(65536);
  const ssize_t n = C().flistxattr(vecchio.get(), nomi.data(), nomi.size());
  bool haAcl = false;
  for (ssize_t i = 0; n > 0 && i < n;) {
    const char* nome = nomi.data() + i;
    const std::size_t lunghezza = ::strnlen(nome, static_cast<std::size_t>(n - i));
    i += static_cast<ssize_t>(lunghezza) + 1;
    if (lunghezza == 0) continue;
    if (std::strcmp(nome, kAcl) == 0) haAcl = true;
    const ssize_t v = C().fgetxattr(vecchio.get(), nome, valore.data(), valore.size());
    if (v >= 0) C().fsetxattr(fd, nome, valore.data(), static_cast<std::size_t>(v), 0);
  }
  if (n >= 0 && !haAcl) C().fremovexattr(fd, kAcl);
}
#else
void CopiaAttributiEstesi(const Bersaglio&, int) {}
#endif

// The old file's owner, group, extended attributes and mode onto the new
// one. False when the owner or group cannot be kept: a rename would then
// hand the game to whoever saved it.
bool CopiaAttributi(int fd, const Bersaglio& b) {
  struct stat nuovo {};
  if (C().fstat(fd, &nuovo) != 0) return false;
  if ((nuovo.st_uid != b.st.st_uid || nuovo.st_gid != b.st.st_gid) &&
      C().fchown(fd, b.st.st_uid, b.st.st_gid) != 0) {
    return false;
  }
  CopiaAttributiEstesi(b, fd);
  // Last: a change of owner may clear set-id bits, and the mode's group bits
  // are the ACL's mask, the same as the old file's.
  C().fchmod(fd, b.st.st_mode & 07777);
  return true;
}

std::optional<ErroreIO> Accorcia(int fd, const fs::path& percorso) {
  if (C().ftruncate(fd, static_cast<off_t>(kDimensioneRecord)) != 0) return DaErrno(errno, percorso);
  return Sincronizza(fd, percorso);
}

// The record over the old one, in the checked file itself: for a file with
// more than one name, which a rename would split, and for a folder that
// allows no rename. A reader takes the last whole record, so the steps are
// ordered for it to find the old game or the new one at every moment: a
// file of several records is first cut to its last record alone (the old
// game), each step on the disk before the next, and the new record goes over
// that. Without the right to read the file, the new record goes over the
// last one first instead.
Passo ScriviSulPosto(const Bersaglio& b, const BytesRecord& bytes, const fs::path& percorso) {
  constexpr int kFlag = O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW;
  bool leggibile = true;
  Descrittore fd(C().openat(b.cartella.get(), b.nome.c_str(), O_RDWR | kFlag, 0));
  if (!fd.valido() && errno == EACCES) {
    leggibile = false;
    fd = Descrittore(C().openat(b.cartella.get(), b.nome.c_str(), O_WRONLY | kFlag, 0));
  }
  if (!fd.valido()) return errno == ELOOP || errno == ENOENT ? Cambiato() : Fallito(DaErrno(errno, percorso));
  struct stat st {};
  if (C().fstat(fd.get(), &st) != 0) return Fallito(DaErrno(errno, percorso));
  if (!S_ISREG(st.st_mode) || !Stesso(st, b.st)) return Cambiato();
  TogliNonBloccante(fd.get());
  AttendiBlocco(fd.get(), LOCK_EX);
  // The size as it is now that no read of ours is under way.
  if (C().fstat(fd.get(), &st) != 0) return Fallito(DaErrno(errno, percorso));

  const auto record = static_cast<std::uint64_t>(bytes.size());
  auto dimensione = static_cast<std::uint64_t>(st.st_size);
  std::optional<ErroreIO> errore;
  if (dimensione > record && dimensione % record == 0) {
    const auto ultimo = static_cast<off_t>(dimensione - record);
    if (leggibile) {
      BytesRecord vecchio{};
      errore = LeggiA(fd.get(), ultimo, vecchio, percorso);
      if (!errore) errore = ScriviTutto(fd.get(), vecchio, 0, percorso);
      if (!errore) errore = Sincronizza(fd.get(), percorso);
      if (!errore) errore = Accorcia(fd.get(), percorso);
      if (!errore) dimensione = record;
    } else {
      errore = ScriviTutto(fd.get(), bytes, ultimo, percorso);
      if (!errore) errore = Sincronizza(fd.get(), percorso);
    }
  }
  if (!errore) errore = ScriviTutto(fd.get(), bytes, 0, percorso);
  if (!errore) errore = Sincronizza(fd.get(), percorso);
  if (!errore && dimensione > record) errore = Accorcia(fd.get(), percorso);
  if (const int e = fd.chiudi(); e != 0 && !errore) errore = DaErrno(e, percorso);
  return errore ? Fallito(*errore) : Fatto();
}

// A new game in a folder that lets no name go: the file itself, written
// where it stands.
Passo CreaSulPosto(const Bersaglio& b, const BytesRecord& bytes, const fs::path& percorso) {
  Descrittore fd(C().openat(b.cartella.get(), b.nome.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666));
  if (!fd.valido()) return errno == EEXIST ? Cambiato() : Fallito(DaErrno(errno, percorso));
  AttendiBlocco(fd.get(), LOCK_EX);
  std::optional<ErroreIO> errore = ScriviTutto(fd.get(), bytes, 0, percorso);
  if (!errore) errore = Sincronizza(fd.get(), percorso);
  if (const int e = fd.chiudi(); e != 0 && !errore) errore = DaErrno(e, percorso);
  if (errore) return Fallito(*errore);
  SincronizzaCartella(b.cartella.get());
  return Fatto();
}

struct Temporaneo {
  Descrittore fd;
  std::string nome;  // empty while the file has no name
};

// Gone again, name and all.
void Abbandona(int cartella, Temporaneo& t) {
  if (!t.nome.empty()) C().unlinkat(cartella, t.nome.c_str(), 0);
  t.fd.chiudi();
  t.nome.clear();
}

// A file in the folder with no name yet, where the system offers one (a
// killed save then leaves nothing behind), or with a name nobody else will
// pick. 0 or the system's error; ENOTSUP when an unnamed one was asked for
// and the system has none.
int CreaTemporaneo(int cartella, bool senzaNome, Temporaneo& t) {
  if (senzaNome) {
#ifdef O_TMPFILE
    const int fd = C().openat(cartella, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) {
      t.fd = Descrittore(fd);
      return 0;
    }
    if (errno == EACCES || errno == EPERM || errno == EROFS || errno == ENOSPC) return errno;
#endif
    return ENOTSUP;
  }
  int e = EEXIST;
  for (int tentativo = 0; tentativo < 16 && e == EEXIST; ++tentativo) {
    std::string nome = NomeTemporaneo(static_cast<long>(::getpid()));
    const int fd = C().openat(cartella, nome.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0) {
      t.fd = Descrittore(fd);
      t.nome = std::move(nome);
      return 0;
    }
    e = errno;
  }
  return e;
}

// Gives the open, unnamed file the name `nome` in the folder: with the right
// to link any open file where the process has it, through /proc elsewhere.
// 0 or the system's error; EEXIST when the name is taken.
int Collega(int fd, int cartella, const char* nome) {
#ifdef AT_EMPTY_PATH
  if (C().linkat(fd, "", cartella, nome, AT_EMPTY_PATH) == 0) return 0;
  if (errno == EEXIST) return EEXIST;
#endif
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  if (C().linkat(AT_FDCWD, proc.c_str(), cartella, nome, AT_SYMLINK_FOLLOW) == 0) return 0;
  return errno;
}

// A temporary's name for the unnamed file, now that it is complete.
bool DaiNome(Temporaneo& t, int cartella) {
  for (int tentativo = 0; tentativo < 16; ++tentativo) {
    std::string nome = NomeTemporaneo(static_cast<long>(::getpid()));
    const int e = Collega(t.fd.get(), cartella, nome.c_str());
    if (e == 0) {
      t.nome = std::move(nome);
      return true;
    }
    if (e != EEXIST) return false;
  }
  return false;
}

// One try at the save through a temporary beside the file.
Passo ProvaConTemporaneo(const Bersaglio& b, const BytesRecord& bytes, bool senzaNome, const fs::path& percorso) {
  const int cartella = b.cartella.get();
  Temporaneo t;
  if (const int e = CreaTemporaneo(cartella, senzaNome, t); e != 0) {
    if (e == ENOTSUP) return Strada(Passo::ConNome);
    if (b.esiste && (e == EACCES || e == EPERM)) return Strada(Passo::SulPosto);
    return Fallito(DaErrno(e, percorso));
  }
  // Tells the sweep of another save that this temporary is in use.
  C().flock(t.fd.get(), LOCK_EX | LOCK_NB);
  std::optional<ErroreIO> errore = ScriviTutto(t.fd.get(), bytes, 0, percorso);
  if (!errore && b.esiste && !CopiaAttributi(t.fd.get(), b)) {
    Abbandona(cartella, t);
    return Strada(Passo::SulPosto);
  }
  if (!errore) errore = Sincronizza(t.fd.get(), percorso);
  if (errore) {
    Abbandona(cartella, t);
    return Fallito(*errore);
  }
  if (!b.esiste && t.nome.empty()) {
    // A new game appears whole under its own name, in one step.
    const int e = Collega(t.fd.get(), cartella, b.nome.c_str());
    t.fd.chiudi();
    if (e == EEXIST) return Cambiato();
    if (e != 0) return Strada(Passo::ConNome);
    SincronizzaCartella(cartella);
    return Fatto();
  }
  if (t.nome.empty() && !DaiNome(t, cartella)) {
    Abbandona(cartella, t);
    return Strada(Passo::ConNome);
  }
  if (!AncoraLui(b)) {
    Abbandona(cartella, t);
    return Cambiato();
  }
  if (C().renameat(cartella, t.nome.c_str(), cartella, b.nome.c_str()) != 0) {
    const int e = errno;
    Abbandona(cartella, t);
    // Another user's file in a sticky folder, say: it may still be written.
    if (b.esiste && (e == EPERM || e == EACCES)) return Strada(Passo::SulPosto);
    return Fallito(DaErrno(e, percorso));
  }
  // The record is on the disk and in place; only the lock goes with this.
  t.fd.chiudi();
  SincronizzaCartella(cartella);
  return Fatto();
}

Passo Salva(const fs::path& percorso, const BytesRecord& bytes) {
  Bersaglio b;
  if (Passo p = Risolvi(percorso, b); p.tipo != Passo::Fatto) return p;
  const int cartella = b.cartella.get();
  SpazzaTemporanei(cartella);
  const bool trattiene = TrattieneINomi(cartella);
  // A rename would leave the other names holding the old game.
  if (b.esiste && (b.st.st_nlink > 1 || trattiene)) return ScriviSulPosto(b, bytes, percorso);
  Passo p = ProvaConTemporaneo(b, bytes, true, percorso);
  if (p.tipo == Passo::ConNome) {
    p = trattiene ? CreaSulPosto(b, bytes, percorso) : ProvaConTemporaneo(b, bytes, false, percorso);
  }
  if (p.tipo == Passo::SulPosto) return ScriviSulPosto(b, bytes, percorso);
  return p;
}

// The outcome follows from the size: whole records or not, the last whole
// one being the game; only that one is read.
std::optional<ErroreIO> LeggiDescrittore(int fd, const fs::path& percorso, std::optional<BytesRecord>& ultimo) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return DaErrno(errno, percorso);
  // A folder, a pipe, a device: no saved game, and a read might never end.
  if (!S_ISREG(st.st_mode)) return ErroreIO{kAccessoNegato, {}};
  // Not in the middle of a save written in place; the size is then read again.
  AttendiBlocco(fd, LOCK_SH);
  if (::fstat(fd, &st) != 0) return DaErrno(errno, percorso);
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
  Bersaglio b;
  const Passo p = Risolvi(percorso, b);
  // Where there is nothing to replace, or the name changes as we look, the
  // save itself will say what it finds.
  return p.tipo != Passo::Errore || p.errore->codice != kAccessoNegato;
}

std::optional<ErroreIO> ScriviRecord(const fs::path& percorso, const BytesRecord& bytes) {
  // A name that keeps changing under the save is someone else's doing: a
  // few tries, then the save is refused.
  for (int tentativo = 0; tentativo < 8; ++tentativo) {
    const Passo p = Salva(percorso, bytes);
    if (p.tipo != Passo::Cambiato) return p.errore;
  }
  return ErroreIO{kAccessoNegato};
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
