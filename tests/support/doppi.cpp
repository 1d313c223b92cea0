#include "tests/support/doppi.h"

namespace lampo::test {

const char* Nome(Voce voce) {
  switch (voce) {
    case Voce::Salva1: return "Salva1";
    case Voce::Salvaconnome1: return "Salvaconnome1";
    case Voce::Opzionisalva1: return "Opzionisalva1";
    case Voce::Nuovapartita1: return "Nuovapartita1";
    case Voce::Iniziapartita1: return "Iniziapartita1";
    case Voce::Infpartita1: return "Infpartita1";
  }
  return "?";
}

const char* Nome(Controllo controllo) {
  switch (controllo) {
    case Controllo::Griglia: return "griglia";
    case Controllo::CheckBox1: return "CheckBox1";
    case Controllo::CheckBox2: return "CheckBox2";
    case Controllo::Label1: return "Label1";
    case Controllo::Image1: return "Image1";
    case Controllo::Image3: return "Image3";
  }
  return "?";
}

namespace {
const char* OnOff(bool b) { return b ? " on" : " off"; }
}  // namespace

void FinestraRegistrata::abilitaGriglia(bool abilitata) {
  grigliaAbilitata = abilitata;
  chiamate.push_back(std::string("griglia abilitata") + OnOff(abilitata));
}
void FinestraRegistrata::abilitaVoce(Voce voce, bool abilitata) {
  voci[voce] = abilitata;
  chiamate.push_back(std::string("voce ") + Nome(voce) + OnOff(abilitata));
}
void FinestraRegistrata::mostraControllo(Controllo controllo, bool visibile) {
  visibili[controllo] = visibile;
  chiamate.push_back(std::string("mostra ") + Nome(controllo) + OnOff(visibile));
}
void FinestraRegistrata::spunta(Controllo casella, bool spuntata) {
  spunte[casella] = spuntata;
  chiamate.push_back(std::string("spunta ") + Nome(casella) + OnOff(spuntata));
}
void FinestraRegistrata::mostraFinestra(bool visibile) {
  finestraVisibile = visibile;
  chiamate.push_back(std::string("finestra") + OnOff(visibile));
}
void FinestraRegistrata::apriVittoria() {
  ++vittorieAperte;
  chiamate.emplace_back("vittoria");
}

Risposta DialoghiScriptati::messaggio(const std::string& testo, TipoMessaggio tipo, Pulsanti pulsanti) {
  messaggi.push_back({testo, tipo, pulsanti});
  if (risposte.empty()) return pulsanti == Pulsanti::Ok ? Risposta::Ok
                              : pulsanti == Pulsanti::SiNo ? Risposta::No
                                                           : Risposta::Annulla;
  const Risposta r = risposte.front();
  risposte.pop_front();
  return r;
}

std::string DialoghiScriptati::inputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& iniziale) {
  input.push_back({caption, prompt, iniziale});
  if (testi.empty()) return iniziale;
  std::string t = testi.front();
  testi.pop_front();
  return t;
}

bool DialoghiScriptati::esegui(DialogoFile& dialogo) {
  dialoghiFile.push_back(dialogo);
  if (file.empty()) return false;
  const std::filesystem::path scelto = file.front();
  file.pop_front();
  if (scelto.empty()) return false;
  dialogo.fileName = scelto;
  return true;
}

void DialoghiScriptati::erroreApplicazione(const std::string& testo) { errori.push_back(testo); }

}  // namespace lampo::test
