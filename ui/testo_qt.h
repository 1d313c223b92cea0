// The one place where the program's Windows-1252 texts meet Qt's Unicode.
#pragma once

#include <QString>
#include <filesystem>
#include <string>

#include "game/testo.h"

namespace lampo {

inline QString DaCp1252(const std::string& testo) { return QString::fromStdString(Utf8DaCp1252(testo)); }
inline std::string InCp1252(const QString& testo) { return Cp1252DaUtf8(testo.toStdString()); }

inline QString DaPercorso(const std::filesystem::path& percorso) {
  return QString::fromStdU16String(percorso.u16string());
}
inline std::filesystem::path InPercorso(const QString& percorso) {
  return std::filesystem::path(percorso.toStdU16String());
}

}  // namespace lampo
