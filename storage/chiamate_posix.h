// The system calls of the POSIX writer, behind one seam: the program uses the
// system's own, and a test can put a recorder in their place that logs each
// call, makes one fail or stops the process at a chosen step. Only storage
// and its tests include it.
#pragma once

#include <cstddef>

#include <sys/stat.h>
#include <sys/types.h>
#if defined(__linux__)
#include <sys/statfs.h>
#endif

namespace lampo::sistema {

class ChiamatePosix {
 public:
  virtual ~ChiamatePosix() = default;

  virtual int openat(int cartella, const char* nome, int flag, mode_t modo);
  virtual int close(int fd);
  virtual int fstat(int fd, struct stat* st);
  virtual int fstatat(int cartella, const char* nome, struct stat* st, int flag);
  virtual ssize_t readlinkat(int cartella, const char* nome, char* testo, std::size_t dimensione);
  virtual int faccessat(int cartella, const char* nome, int modo, int flag);
  virtual ssize_t pread(int fd, void* dati, std::size_t n, off_t posizione);
  virtual ssize_t pwrite(int fd, const void* dati, std::size_t n, off_t posizione);
  virtual int fsync(int fd);
  virtual int ftruncate(int fd, off_t lunghezza);
  virtual int renameat(int da_cartella, const char* da, int a_cartella, const char* a);
  virtual int linkat(int da_cartella, const char* da, int a_cartella, const char* a, int flag);
  virtual int unlinkat(int cartella, const char* nome, int flag);
  virtual int fchown(int fd, uid_t utente, gid_t gruppo);
  virtual int fchmod(int fd, mode_t modo);
  virtual int flock(int fd, int operazione);
  // The folder's inode flags (FS_IOC_GETFLAGS); -1 where the system has none.
  virtual int flagInode(int fd, unsigned& flag);
#if defined(__linux__)
  virtual int statx(int cartella, const char* nome, int flag, unsigned maschera, struct ::statx* st);
  virtual int fstatfs(int fd, struct ::statfs* st);
#endif
  virtual ssize_t flistxattr(int fd, char* nomi, std::size_t dimensione);
  virtual ssize_t fgetxattr(int fd, const char* nome, void* valore, std::size_t dimensione);
  virtual int fsetxattr(int fd, const char* nome, const void* valore, std::size_t dimensione, int flag);
  virtual int fremovexattr(int fd, const char* nome);
};

// The calls in use: the system's own unless a test has put others in place.
ChiamatePosix& Chiamate();

// Puts `chiamate` in place until the next call; nullptr brings back the
// system's own. For tests: the program never calls it.
void UsaChiamate(ChiamatePosix* chiamate);

}  // namespace lampo::sistema
