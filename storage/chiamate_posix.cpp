// The system's own calls behind the POSIX writer's seam.
#include "storage/chiamate_posix.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#if defined(__linux__)
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#endif

namespace lampo::sistema {

namespace {

// Built on first use, so it is ready even when another static object's constructor reaches
// Chiamate() first; C++ makes that construction thread-safe.
ChiamatePosix& DelSistema() {
  static ChiamatePosix sistema;
  return sistema;
}

// Null stands for the system's own calls. The pointer is borrowed and never deleted here, so the
// object must outlive its use; there is no lock, so change it only while no other thread is making
// calls.
ChiamatePosix* inUso = nullptr;

#if defined(__linux__) && defined(O_PATH)
// A descriptor opened only as a path takes no f*xattr call; its /proc name
// leads to the very same file, whoever may read it.
bool SoloPercorso(int fd) {
  const int flag = ::fcntl(fd, F_GETFL);
  // The sign test comes first because a failed fcntl gives -1, whose bits are all set and would
  // pass for O_PATH.
  return flag >= 0 && (flag & O_PATH) != 0;
}
std::string NomeInProc(int fd) { return "/proc/self/fd/" + std::to_string(fd); }
#endif

}  // namespace

// The choice is made afresh at each call, so a reference kept across UsaChiamate still leads to
// the earlier object.
ChiamatePosix& Chiamate() { return inUso != nullptr ? *inUso : DelSistema(); }
void UsaChiamate(ChiamatePosix* chiamate) { inUso = chiamate; }

// The leading `::` is essential in these forwarders: the bare name would find the member and call
// itself without end. Result and errno pass through unchanged, since callers read errno right
// after a failure.
int ChiamatePosix::openat(int cartella, const char* nome, int flag, mode_t modo) {
  return ::openat(cartella, nome, flag, modo);
}
// A failure is not retried: Linux has freed the number even after EINTR, and a second close could
// hit a file another thread has just opened.
int ChiamatePosix::close(int fd) { return ::close(fd); }
int ChiamatePosix::fstat(int fd, struct stat* st) { return ::fstat(fd, st); }
int ChiamatePosix::fstatat(int cartella, const char* nome, struct stat* st, int flag) {
  return ::fstatat(cartella, nome, st, flag);
}
// The text comes back without a closing zero, and a count equal to `dimensione` may mean it was
// cut.
ssize_t ChiamatePosix::readlinkat(int cartella, const char* nome, char* testo, std::size_t dimensione) {
  return ::readlinkat(cartella, nome, testo, dimensione);
}
int ChiamatePosix::faccessat(int cartella, const char* nome, int modo, int flag) {
  return ::faccessat(cartella, nome, modo, flag);
}
ssize_t ChiamatePosix::pread(int fd, void* dati, std::size_t n, off_t posizione) {
  return ::pread(fd, dati, n, posizione);
}
ssize_t ChiamatePosix::pwrite(int fd, const void* dati, std::size_t n, off_t posizione) {
  return ::pwrite(fd, dati, n, posizione);
}
int ChiamatePosix::fsync(int fd) { return ::fsync(fd); }
int ChiamatePosix::ftruncate(int fd, off_t lunghezza) { return ::ftruncate(fd, lunghezza); }
int ChiamatePosix::renameat(int da_cartella, const char* da, int a_cartella, const char* a) {
  return ::renameat(da_cartella, da, a_cartella, a);
}
int ChiamatePosix::linkat(int da_cartella, const char* da, int a_cartella, const char* a, int flag) {
  return ::linkat(da_cartella, da, a_cartella, a, flag);
}
int ChiamatePosix::unlinkat(int cartella, const char* nome, int flag) { return ::unlinkat(cartella, nome, flag); }
int ChiamatePosix::fchown(int fd, uid_t utente, gid_t gruppo) { return ::fchown(fd, utente, gruppo); }
int ChiamatePosix::fchmod(int fd, mode_t modo) { return ::fchmod(fd, modo); }
int ChiamatePosix::flock(int fd, int operazione) { return ::flock(fd, operazione); }

#if defined(__linux__)
int ChiamatePosix::flagInode(int fd, unsigned& flag) {
  int valore = 0;  // the kernel reads and writes an int, whatever the macro says
  // On failure `flag` keeps its old value and errno tells why.
  if (::ioctl(fd, FS_IOC_GETFLAGS, &valore) != 0) return -1;
  flag = static_cast<unsigned>(valore);
  return 0;
}
int ChiamatePosix::statx(int cartella, const char* nome, int flag, unsigned maschera, struct ::statx* st) {
  return ::statx(cartella, nome, flag, maschera, st);
}
int ChiamatePosix::fstatfs(int fd, struct ::statfs* st) { return ::fstatfs(fd, st); }
ssize_t ChiamatePosix::flistxattr(int fd, char* nomi, std::size_t dimensione) {
#ifdef O_PATH
  // listxattr follows the /proc link to the file; the l form, llistxattr, would ask about the link
  // itself.
  if (SoloPercorso(fd)) return ::listxattr(NomeInProc(fd).c_str(), nomi, dimensione);
#endif
  return ::flistxattr(fd, nomi, dimensione);
}
ssize_t ChiamatePosix::fgetxattr(int fd, const char* nome, void* valore, std::size_t dimensione) {
#ifdef O_PATH
  if (SoloPercorso(fd)) return ::getxattr(NomeInProc(fd).c_str(), nome, valore, dimensione);
#endif
  return ::fgetxattr(fd, nome, valore, dimensione);
}
// No detour through /proc here: `fd` must be a real open descriptor, as one opened with O_PATH
// fails with EBADF.
int ChiamatePosix::fsetxattr(int fd, const char* nome, const void* valore, std::size_t dimensione, int flag) {
  return ::fsetxattr(fd, nome, valore, dimensione, flag);
}
int ChiamatePosix::fremovexattr(int fd, const char* nome) { return ::fremovexattr(fd, nome); }
#else
// Outside Linux the attribute calls fail just as a real call would, -1 with errno set, so callers
// need no separate case.
int ChiamatePosix::flagInode(int, unsigned&) {
  errno = ENOTSUP;
  return -1;
}
ssize_t ChiamatePosix::flistxattr(int, char*, std::size_t) {
  errno = ENOTSUP;
  return -1;
}
ssize_t ChiamatePosix::fgetxattr(int, const char*, void*, std::size_t) {
  errno = ENOTSUP;
  return -1;
}
int ChiamatePosix::fsetxattr(int, const char*, const void*, std::size_t, int) {
  errno = ENOTSUP;
  return -1;
}
int ChiamatePosix::fremovexattr(int, const char*) {
  errno = ENOTSUP;
  return -1;
}
#endif

}  // namespace lampo::sistema
