#include "storage/cartella.h"

#include <cstdlib>

namespace lampo {

std::filesystem::path CartellaPartite() {
#ifdef _WIN32
  // Wide from the start, as every path is on Windows.
  return std::filesystem::path(L"c:\\Lampo_5");
#else
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / "Lampo_5";
#endif
}

}  // namespace lampo
