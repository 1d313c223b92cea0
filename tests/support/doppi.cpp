/*
 * Lets a test check both the state that code under test leaves behind and the order of its calls.
 * The window operations store the new value and add an entry to chiamate, while the dialog methods
 * log their arguments before they look for a scripted answer. A computer's move stays pending as
 * two functions from pensa until finisciPausa runs them or annullaPensiero drops them.
 */
#include "tests/support/doppi.h"

#include <string>
#include <utility>

#include "comandi/fasi.h"

namespace lampo::test {

namespace {
// The leading space is part of the result, so callers append it straight to a name.
const char* OnOff(bool b) { return b ? " on" : " off"; }
}  // namespace

void FinestraRegistrata::abilitaGriglia(bool abilitata) {
  grigliaAbilitata = abilitata;
  chiamate.push_back(std::string("griglia abilitata") + OnOff(abilitata));
}
void FinestraRegistrata::abilitaVoce(Voce voce, bool abilitata) {
  voci[voce] = abilitata;
  chiamate.push_back(std::string("voce ") + std::string(Nome(voce)) + OnOff(abilitata));
}
void FinestraRegistrata::mostraControllo(Controllo controllo, bool visibile) {
  visibili[controllo] = visibile;
  chiamate.push_back(std::string("mostra ") + std::string(Nome(controllo)) + OnOff(visibile));
}
void FinestraRegistrata::spunta(Controllo casella, bool spuntata) {
  spunte[casella] = spuntata;
  chiamate.push_back(std::string("spunta ") + std::string(Nome(casella)) + OnOff(spuntata));
}
void FinestraRegistrata::mostraFinestra(bool visibile) {
  finestraVisibile = visibile;
  chiamate.push_back(std::string("finestra") + OnOff(visibile));
}
void FinestraRegistrata::apriVittoria() {
  ++vittorieAperte;
  chiamate.emplace_back("vittoria");
}
// A second request made before the pause ends replaces the first, which then never runs.
void FinestraRegistrata::pensa(std::function<int()> calcola, std::function<void(int)> gioca) {
  calcola_ = std::move(calcola);
  gioca_ = std::move(gioca);
  chiamate.emplace_back("pensa");
}
void FinestraRegistrata::annullaPensiero() {
  calcola_ = nullptr;
  gioca_ = nullptr;
  chiamate.emplace_back("pensiero annullato");
}
// The board is told only the column; the row is kept just here. For (7, 3, true) the entry is
// "suggerita 7,3".
void FinestraRegistrata::indicaCella(int colonna, int riga, bool suggerita) {
  cellaIndicataColonna = colonna;
  cellaIndicataRiga = riga;
  cellaSuggerita = suggerita;
  tabellone.impostaColonnaCorrente(colonna);
  chiamate.push_back((suggerita ? "suggerita " : "indicata ") + std::to_string(colonna) + "," + std::to_string(riga));
}
bool FinestraRegistrata::finisciPausa() {
  if (!gioca_) return false;
  // Both functions leave the members before either runs, so gioca may call pensa again and the new
  // request survives. The explicit nullptr is needed because a moved-from std::function has an
  // unspecified state.
  const auto calcola = std::move(calcola_);
  const auto gioca = std::move(gioca_);
  calcola_ = nullptr;
  gioca_ = nullptr;
  gioca(calcola());
  return true;
}

Risposta DialoghiScriptati::messaggio(const Testo& testo, TipoMessaggio tipo, Pulsanti pulsanti) {
  messaggi.push_back({testo.cp1252(), tipo, pulsanti});
  // Without a script the answer follows the buttons. A scripted answer is returned without being
  // checked against pulsanti.
  if (risposte.empty()) return pulsanti == Pulsanti::Ok ? Risposta::Ok
                              : pulsanti == Pulsanti::SiNo ? Risposta::No
                                                           : Risposta::Annulla;
  const Risposta r = risposte.front();
  risposte.pop_front();
  return r;
}

std::string DialoghiScriptati::inputBox(const Testo& caption, const Testo& prompt, const std::string& iniziale) {
  input.push_back({caption.cp1252(), prompt.cp1252(), iniziale});
  // An empty string in the queue is a real answer and is returned as such; only an empty queue
  // gives back iniziale.
  if (testi.empty()) return iniziale;
  std::string t = testi.front();
  testi.pop_front();
  return t;
}

bool DialoghiScriptati::esegui(DialogoFile& dialogo) {
  // Copied before fileName changes below, so the log never shows the path chosen in this call.
  dialoghiFile.push_back(dialogo);
  if (file.empty()) return false;
  const std::filesystem::path scelto = file.front();
  file.pop_front();
  // The empty path has already left the queue, so a test can cancel one dialog and answer the
  // next.
  if (scelto.empty()) return false;
  dialogo.fileName = scelto;
  return true;
}

void DialoghiScriptati::erroreApplicazione(const std::string& testo) { errori.push_back(testo); }

}  // namespace lampo::test
