// For the POSIX tests of saved-game files: a body run in a child process,
// under an alarm and, when asked, as an ordinary user, since the suite runs
// as root and permissions mean nothing to root.
#pragma once

#include <filesystem>
#include <optional>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "storage/file_partita.h"

namespace lampo::test {

inline constexpr uid_t kUtente = 65534;
inline constexpr gid_t kGruppo = 65534;

inline bool Root() { return ::geteuid() == 0; }

// Becomes the ordinary user for good; false where that is refused.
inline bool DiventaUtente() {
  return ::setgroups(0, nullptr) == 0 && ::setgid(kGruppo) == 0 && ::setuid(kUtente) == 0;
}

// Runs `corpo` in a child, as the ordinary user when asked, and gives its
// exit status: 250 when it could not become that user, -1 when it had to be
// stopped (the alarm: it hung) or died.
template <class Corpo>
int InFiglio(bool comeUtente, Corpo corpo, unsigned secondi = 20) {
  const pid_t figlio = ::fork();
  if (figlio == 0) {
    ::alarm(secondi);
    if (comeUtente && !DiventaUtente()) ::_exit(250);
    ::_exit(corpo());
  }
  if (figlio < 0) return -2;
  int stato = 0;
  if (::waitpid(figlio, &stato, 0) != figlio) return -2;
  return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
}

// A save's outcome as an exit status: 0, or the error's number.
inline int Esito(const std::optional<ErroreIO>& errore) { return errore ? (errore->codice & 0xFF) : 0; }

inline struct stat Stat(const std::filesystem::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st;
}

}  // namespace lampo::test
