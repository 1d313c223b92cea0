/*
 * Puts a window's state and a phase's expected state into one wording. Atteso finds the phase's
 * row, wraps it in an Aspetto whose functions read that row, and hands it to Descrizione, which
 * serves any other Aspetto too, so differing texts mean differing states.
 */
#include "tests/support/fasi_attese.h"

#include <stdexcept>

namespace lampo::test {

namespace {

// Never set stays distinct from hidden, so a control nobody touched does not match a row that
// wants it hidden.
std::string Mostrato(std::optional<bool> b) {
  if (!b) return "unset";
  return *b ? "shown" : "hidden";
}
std::string OnOff(bool b) { return b ? "on" : "off"; }

}  // namespace

std::string Descrizione(const Aspetto& aspetto) {
  std::string s;
  for (const Voce voce : kVociCheCambiano) s += std::string(Nome(voce)) + " " + OnOff(aspetto.abilitata(voce)) + ", ";
  s += "griglia " + Mostrato(aspetto.visibile(Controllo::Griglia)) + " " + OnOff(aspetto.grigliaAbilitata) + ", ";
  for (const Controllo c : {Controllo::CheckBox1, Controllo::CheckBox2, Controllo::Label1, Controllo::Image1,
                            Controllo::Image3}) {
    s += std::string(Nome(c)) + " " + Mostrato(aspetto.visibile(c)) + ", ";
  }
  s += "Form1 " + Mostrato(aspetto.finestra);
  return s;
}

std::string Atteso(Fase fase, std::optional<bool> finestra) {
  for (const FaseAttesa& f : kFasiAttese) {
    if (f.fase != fase) continue;
    Aspetto aspetto;
    // The item's position in kVociCheCambiano picks the character: for InGioco, "011101",
    // Iniziapartita1 is at index 4 and reads '0', off. The captured row is static, so the
    // reference stays valid.
    aspetto.abilitata = [&f](Voce voce) {
      for (std::size_t i = 0; i < kVociCheCambiano.size(); ++i) {
        if (kVociCheCambiano[i] == voce) return f.voci[i] == '1';
      }
      throw std::logic_error("not a switched item");
    };
    aspetto.visibile = [&f](Controllo c) -> std::optional<bool> {
      switch (c) {
        case Controllo::Griglia: return f.grigliaVisibile;
        case Controllo::CheckBox1:
        case Controllo::CheckBox2:
        case Controllo::Label1: return f.caselle;
        case Controllo::Image1: return f.titolo;
        case Controllo::Image3: return !f.titolo;
      }
      return std::nullopt;
    };
    aspetto.grigliaAbilitata = f.grigliaAbilitata;
    // A given value overrides the row: Vinta with true ends in "Form1 shown" instead of "Form1
    // hidden".
    aspetto.finestra = finestra.value_or(f.finestra);
    return Descrizione(aspetto);
  }
  // This text equals no description, so a phase without a row fails the comparison.
  return "no such phase";
}

}  // namespace lampo::test
