/*
 * Completes a message with a full stop, judging by its last byte.
 */
#include "comandi/dialoghi.h"

namespace lampo {

std::string TestoConPunto(const std::string& testo) {
  // Unsigned, so accented letters such as 0xE0 don't compare as negative; "!" (0x21) gets no stop.
  if (!testo.empty() && static_cast<unsigned char>(testo.back()) > static_cast<unsigned char>('.')) {
    return testo + ".";
  }
  return testo;
}

}  // namespace lampo
