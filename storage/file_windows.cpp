// Saved-game files where there is no POSIX: the plain standard library.
#include "storage/file_sistema.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace lampo::sistema {

namespace fs = std::filesystem;

namespace {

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
    case ENFILE: return {kTroppiFileAperti};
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

std::optional<ErroreIO> ScriviAtomico(const Bersaglio& b, const BytesRecord& bytes) {
  const fs::path cartella = Cartella(b.percorso);
  fs::path temporaneo;
  std::FILE* f = nullptr;
  for (int tentativo = 0; tentativo < 16 && !f; ++tentativo) {
    temporaneo = cartella / NomeTemporaneo(0);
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
  return LeggiTutto(percorso, ultimo);
}

}  // namespace lampo::sistema
