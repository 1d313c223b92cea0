// Saved-game files. A save never empties the old file first: the record goes
// to a temporary file beside it, reaches the disk and then replaces the old
// file in one rename. A read decodes into a temporary and touches the
// caller's record only once the whole file has proved sound.
#include "storage/file_partita.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

#include "storage/formato.h"

#if defined(__unix__) || defined(__APPLE__)
#define LAMPO_POSIX 1
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#define LAMPO_POSIX 0
#endif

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

std::string ErroreIO::testo() const { return TestoErroreIO(codice); }

EInOutError::EInOutError(ErroreIO errore) : std::runtime_error(errore.testo()), errore_(errore) {}

namespace {

constexpr int kNonTrovato = 2;
constexpr int kNomeNonValido = 3;
constexpr int kAccessoNegato = 5;
constexpr int kLetturaOltreFine = 100;
constexpr int kDiscoPieno = 101;

fs::path Cartella(const fs::path& percorso) {
  const fs::path cartella = percorso.parent_path();
  return cartella.empty() ? fs::path(".") : cartella;
}

bool CartellaEsiste(const fs::path& percorso) {
  std::error_code ec;
  return fs::is_directory(Cartella(percorso), ec);
}

// The system's error number in the run-time library's terms. A missing file
// and a missing folder both come as ENOENT; only the folder tells them apart.
ErroreIO DaErrno(int e, const fs::path& percorso) {
  switch (e) {
    case ENOENT: return {CartellaEsiste(percorso) ? kNonTrovato : kNomeNonValido};
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return {kNomeNonValido};
    case EMFILE:
    case ENFILE: return {4};
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return {kAccessoNegato};
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG: return {kDiscoPieno};
    default: return {e};
  }
}

// A name nobody else will pick: process, counter and a random part.
std::string NomeTemporaneo() {
  static std::atomic<unsigned> contatore{0};
  static const unsigned long long seme = [] {
    std::random_device rd;
    return (static_cast<unsigned long long>(rd()) << 32) ^ rd();
  }();
  const unsigned n = contatore.fetch_add(1);
  std::mt19937_64 gen(seme ^ (static_cast<unsigned long long>(n) * 0x9E3779B97F4A7C15ULL));
  char nome[96];
#if LAMPO_POSIX
  const long pid = static_cast<long>(::getpid());
#else
  const long pid = 0;
#endif
  std::snprintf(nome, sizeof nome, ".lampo5-%ld-%u-%016llx.tmp", pid, n,
                static_cast<unsigned long long>(gen()));
  return nome;
}

// What the target is before we write: refused outright, or fine, with the
// permissions to hand on when it exists.
struct Bersaglio {
  std::optional<ErroreIO> errore;
  fs::path percorso;  // symbolic links followed, so the link itself survives
  std::optional<fs::perms> permessi;
};

Bersaglio EsaminaBersaglio(const fs::path& percorso) {
  Bersaglio b{std::nullopt, percorso, std::nullopt};
  if (percorso.empty() || !percorso.has_filename()) {
    std::error_code ec;
    b.errore = ErroreIO{fs::is_directory(percorso, ec) ? kAccessoNegato : kNomeNonValido};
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
      b.errore = ErroreIO{kNonTrovato};  // a dangling link: nothing sensible to replace
      return b;
    }
    const fs::file_status cartella = fs::status(Cartella(percorso), ec);
    if (!fs::is_directory(cartella)) b.errore = ErroreIO{kNomeNonValido};
    return b;
  }
  if (stato.type() != fs::file_type::regular) {
    b.errore = ErroreIO{kAccessoNegato};  // a folder, a device, a pipe: not ours to replace
    return b;
  }
  // Checked by hand: a process run by root could open it for writing anyway.
  if ((stato.permissions() & fs::perms::owner_write) == fs::perms::none) {
    b.errore = ErroreIO{kAccessoNegato};
    return b;
  }
  b.permessi = stato.permissions();
  fs::path reale = fs::canonical(percorso, ec);
  if (!ec) b.percorso = reale;
  return b;
}

void RimuoviInSilenzio(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
}

#if LAMPO_POSIX

std::optional<ErroreIO> ScriviTutto(int fd, const BytesRecord& bytes, const fs::path& percorso) {
  std::size_t scritti = 0;
  while (scritti < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + scritti, bytes.size() - scritti);
    if (n < 0) {
      if (errno == EINTR) continue;
      return DaErrno(errno, percorso);
    }
    if (n == 0) return ErroreIO{kDiscoPieno};
    scritti += static_cast<std::size_t>(n);
  }
  return std::nullopt;
}

// Best effort: makes the rename itself durable. The new file is in place by
// now, so a failure here is not the save's failure.
void SincronizzaCartella(const fs::path& cartella) {
  const int fd = ::open(cartella.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::optional<ErroreIO> ScriviAtomico(const Bersaglio& b, const BytesRecord& bytes) {
  const fs::path cartella = Cartella(b.percorso);
  fs::path temporaneo;
  int fd = -1;
  for (int tentativo = 0; tentativo < 16 && fd < 0; ++tentativo) {
    temporaneo = cartella / NomeTemporaneo();
    fd = ::open(temporaneo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return DaErrno(errno, b.percorso);
  }
  if (fd < 0) return DaErrno(EEXIST, b.percorso);

  std::optional<ErroreIO> errore = ScriviTutto(fd, bytes, b.percorso);
  if (!errore && b.permessi) {
    ::fchmod(fd, static_cast<mode_t>(*b.permessi) & 07777);
  }
  if (!errore && ::fsync(fd) != 0) errore = DaErrno(errno, b.percorso);
  if (::close(fd) != 0 && !errore) errore = DaErrno(errno, b.percorso);
  if (!errore && ::rename(temporaneo.c_str(), b.percorso.c_str()) != 0) {
    errore = DaErrno(errno, b.percorso);
  }
  if (errore) {
    RimuoviInSilenzio(temporaneo);
    return errore;
  }
  SincronizzaCartella(cartella);
  return std::nullopt;
}

// Reads up to bytes.size() bytes, fewer only at the end of the file.
std::optional<ErroreIO> LeggiBlocco(int fd, BytesRecord& bytes, std::size_t& letti, const fs::path& percorso) {
  letti = 0;
  while (letti < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + letti, bytes.size() - letti);
    if (n < 0) {
      if (errno == EINTR) continue;
      return DaErrno(errno, percorso);
    }
    if (n == 0) break;
    letti += static_cast<std::size_t>(n);
  }
  return std::nullopt;
}

std::optional<ErroreIO> LeggiTutto(const fs::path& percorso, std::optional<BytesRecord>& ultimo) {
  const int fd = ::open(percorso.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return DaErrno(errno, percorso);

  std::optional<ErroreIO> errore;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    errore = DaErrno(errno, percorso);
  } else if (S_ISDIR(st.st_mode)) {
    errore = ErroreIO{kAccessoNegato};
  }
  BytesRecord blocco{};
  while (!errore) {
    std::size_t letti = 0;
    errore = LeggiBlocco(fd, blocco, letti, percorso);
    if (errore || letti == 0) break;
    if (letti < blocco.size()) {
      errore = ErroreIO{kLetturaOltreFine};
      break;
    }
    ultimo = blocco;
  }
  if (::close(fd) != 0 && !errore) errore = DaErrno(errno, percorso);
  return errore;
}

#else  // plain standard library

std::optional<ErroreIO> ScriviAtomico(const Bersaglio& b, const BytesRecord& bytes) {
  const fs::path cartella = Cartella(b.percorso);
  fs::path temporaneo;
  std::FILE* f = nullptr;
  for (int tentativo = 0; tentativo < 16 && !f; ++tentativo) {
    temporaneo = cartella / NomeTemporaneo();
    errno = 0;
    f = std::fopen(temporaneo.string().c_str(), "wbx");
    if (!f && errno != EEXIST) return DaErrno(errno ? errno : EACCES, b.percorso);
  }
  if (!f) return DaErrno(EEXIST, b.percorso);

  std::optional<ErroreIO> errore;
  if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) errore = ErroreIO{kDiscoPieno};
  if (!errore && std::fflush(f) != 0) errore = ErroreIO{kDiscoPieno};
  if (std::fclose(f) != 0 && !errore) errore = ErroreIO{kDiscoPieno};
  std::error_code ec;
  if (!errore && b.permessi) fs::permissions(temporaneo, *b.permessi, ec);
  if (!errore) {
    fs::rename(temporaneo, b.percorso, ec);
    if (ec) errore = DaErrno(ec.value(), b.percorso);
  }
  if (errore) RimuoviInSilenzio(temporaneo);
  return errore;
}

std::optional<ErroreIO> LeggiTutto(const fs::path& percorso, std::optional<BytesRecord>& ultimo) {
  std::error_code ec;
  if (fs::is_directory(percorso, ec)) return ErroreIO{kAccessoNegato};
  errno = 0;
  std::FILE* f = std::fopen(percorso.string().c_str(), "rb");
  if (!f) return DaErrno(errno ? errno : ENOENT, percorso);

  std::optional<ErroreIO> errore;
  BytesRecord blocco{};
  for (;;) {
    const std::size_t letti = std::fread(blocco.data(), 1, blocco.size(), f);
    if (letti == blocco.size()) {
      ultimo = blocco;
      continue;
    }
    if (std::ferror(f)) errore = DaErrno(errno ? errno : EIO, percorso);
    else if (letti > 0) errore = ErroreIO{kLetturaOltreFine};
    break;
  }
  if (std::fclose(f) != 0 && !errore) errore = DaErrno(errno ? errno : EIO, percorso);
  return errore;
}

#endif

}  // namespace

std::optional<ErroreIO> ScriviPartita(const fs::path& percorso, const TPartita& partita) {
  const Bersaglio b = EsaminaBersaglio(percorso);
  if (b.errore) return b.errore;
  return ScriviAtomico(b, CodificaRecord(partita));
}

std::optional<ErroreIO> LeggiPartita(const fs::path& percorso, TPartita& partita) {
  if (percorso.empty()) return ErroreIO{kNomeNonValido};
  std::optional<BytesRecord> ultimo;
  if (auto errore = LeggiTutto(percorso, ultimo)) return errore;
  if (ultimo) partita = DecodificaRecord(*ultimo);
  return std::nullopt;
}

}  // namespace lampo
