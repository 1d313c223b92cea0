/*
 * Renders a Testo as Windows-1252: a literal comes back untouched, while a source sentence is
 * converted from UTF-8 before its places are filled, because the arguments are already
 * Windows-1252.
 */
#include "comandi/testi.h"

#include <cstring>

#include "game/testo.h"

namespace lampo {

Testo Testo::Letterale(std::string cp1252) {
  Testo t;
  t.letterale_ = std::move(cp1252);
  return t;
}

std::string Testo::cp1252() const {
  if (letterale()) return letterale_;
  return Riempi(Cp1252DaUtf8(sorgente_), argomenti_);
}

bool operator==(const Testo& a, const Testo& b) {
  // Either side may have null pointers here, so this must come before strcmp; a default Testo
  // counts as an empty literal.
  if (a.letterale() || b.letterale()) return a.letterale() == b.letterale() && a.letterale_ == b.letterale_;
  return std::strcmp(a.contesto_, b.contesto_) == 0 && std::strcmp(a.sorgente_, b.sorgente_) == 0 &&
         a.argomenti_ == b.argomenti_;
}

std::string Riempi(std::string_view formato, const std::vector<std::string>& argomenti) {
  std::string risultato;
  for (std::size_t i = 0; i < formato.size(); ++i) {
    // With two arguments "%2" takes argomenti[1], "%3" stays as written, and "%12" is place 1
    // followed by a 2.
    if (formato[i] == '%' && i + 1 < formato.size() && formato[i + 1] >= '1' && formato[i + 1] <= '9') {
      const auto n = static_cast<std::size_t>(formato[i + 1] - '1');
      if (n < argomenti.size()) {
        risultato += argomenti[n];
        ++i;
        continue;
      }
    }
    risultato += formato[i];
  }
  return risultato;
}

}  // namespace lampo
