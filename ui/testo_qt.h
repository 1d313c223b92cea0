// The one place where the program's Windows-1252 texts and the system's
// paths meet Qt's Unicode.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <filesystem>
#include <string>

#include "game/testo.h"

namespace lampo {

inline QString DaCp1252(const std::string& testo) { return QString::fromStdString(Utf8DaCp1252(testo)); }
inline std::string InCp1252(const QString& testo) { return Cp1252DaUtf8(testo.toStdString()); }

// A path is the system's bytes (on Windows its UTF-16). Qt 6 reads every file
// name as UTF-8 whatever the locale, and turns each byte that is not UTF-8
// into U+FFFD: a path holding such a byte has no QString, and Qt can neither
// show nor reach it. These conversions never throw; PercorsoPerQt says
// whether a path comes back from Qt as it went.
inline QString DaPercorso(const std::filesystem::path& percorso) {
#ifdef _WIN32
  return QString::fromStdWString(percorso.native());
#else
  return QFile::decodeName(QByteArray::fromStdString(percorso.native()));
#endif
}
inline std::filesystem::path InPercorso(const QString& percorso) {
#ifdef _WIN32
  return std::filesystem::path(percorso.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(percorso).toStdString());
#endif
}
inline bool PercorsoPerQt(const std::filesystem::path& percorso) {
  return InPercorso(DaPercorso(percorso)).native() == percorso.native();
}

}  // namespace lampo
