// The program's texts as the floors below the windows hand them on: a
// sentence of the program, marked for the catalogue, with what fills its
// places (%1, %2); or a text from outside (a name, a path), shown as it is.
// The window translates the sentence and fills it; nothing here knows a
// language.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A sentence of the program for the catalogue: lupdate reads this as Qt's
// QT_TRANSLATE_NOOP (see ui/CMakeLists.txt), with the context that the
// window looks it up in. The text is UTF-8, exactly the documented Italian.
#define LAMPO_TESTO(contesto, testo) (::lampo::Sorgente{contesto, testo})

namespace lampo {

struct Sorgente {
  const char* contesto;
  const char* testo;  // UTF-8
};

class Testo {
 public:
  Testo() = default;
  // A sentence of the program, its places filled by `argomenti` (Windows-1252).
  Testo(Sorgente sorgente, std::vector<std::string> argomenti = {})  // NOLINT: a sentence is a text
      : contesto_(sorgente.contesto), sorgente_(sorgente.testo), argomenti_(std::move(argomenti)) {}
  // A text from outside, Windows-1252, shown as it is: never translated.
  static Testo Letterale(std::string cp1252);

  bool vuoto() const { return sorgente_ == nullptr && letterale_.empty(); }
  bool letterale() const { return sorgente_ == nullptr; }
  const char* contesto() const { return contesto_; }
  const char* sorgente() const { return sorgente_; }
  const std::vector<std::string>& argomenti() const { return argomenti_; }
  const std::string& testoLetterale() const { return letterale_; }

  // The text as its source reads, places filled, in Windows-1252: what the
  // program shows where no translation applies.
  std::string cp1252() const;

  friend bool operator==(const Testo& a, const Testo& b);
  friend bool operator==(const Testo& a, std::string_view cp1252) { return a.cp1252() == cp1252; }
  friend std::ostream& operator<<(std::ostream& o, const Testo& t) { return o << t.cp1252(); }

 private:
  const char* contesto_ = nullptr;
  const char* sorgente_ = nullptr;
  std::vector<std::string> argomenti_;
  std::string letterale_;
};

// Fills %1 to %9 of `formato` in one pass, each with its argument; what an
// argument holds is never read as a place. A place without its argument
// stays as it is.
std::string Riempi(std::string_view formato, const std::vector<std::string>& argomenti);

}  // namespace lampo
