// Test doubles of the seams: a fixed clock, a main window that records what
// is done to it, and dialogs that answer from a script and log what they show.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "comandi/dialoghi.h"
#include "comandi/finestra_principale.h"
#include "game/griglia.h"
#include "game/orologio.h"
#include "tests/support/orologio_fisso.h"

namespace lampo::test {

// The state the main window would show, and the operations in their order.
class FinestraRegistrata final : public FinestraPrincipale {
 public:
  GrigliaInMemoria tabellone;
  std::map<Voce, bool> voci;          // absent: never set
  std::map<Controllo, bool> visibili;  // absent: never set
  std::map<Controllo, bool> spunte;
  bool grigliaAbilitata = false;
  bool finestraVisibile = true;
  int vittorieAperte = 0;
  std::vector<std::string> chiamate;  // e.g. "voce Salva1 on", "vittoria"
  // The state hook's commands, the program's own unless a test sets others.
  std::span<const ComandoDiStato> comandi = kComandiDiStato;

  std::span<const ComandoDiStato> comandiDiStato() const override { return comandi; }

  Griglia& griglia() override { return tabellone; }
  void abilitaGriglia(bool abilitata) override;
  void abilitaVoce(Voce voce, bool abilitata) override;
  void mostraControllo(Controllo controllo, bool visibile) override;
  void spunta(Controllo casella, bool spuntata) override;
  void mostraFinestra(bool visibile) override;
  void apriVittoria() override;

  // The computer's request waits here until the test ends the pause.
  void pensa(std::function<int()> calcola, std::function<void(int)> gioca) override;
  void annullaPensiero() override;
  void indicaCella(int colonna, int riga, bool suggerita) override;
  bool inAttesa() const { return static_cast<bool>(gioca_); }
  // The end of the pause: the column found and handed over. False when no
  // request waits.
  bool finisciPausa();
  int cellaIndicataColonna = -1, cellaIndicataRiga = -1;
  bool cellaSuggerita = false;

 private:
  std::function<int()> calcola_;
  std::function<void(int)> gioca_;
};

// Answers come from queues filled by the test; an empty queue answers as a
// user who presses Escape (Cancel, the initial text, no file).
class DialoghiScriptati final : public Dialoghi {
 public:
  // The texts as their source reads, places filled, in Windows-1252.
  struct Messaggio {
    std::string testo;
    TipoMessaggio tipo;
    Pulsanti pulsanti;
  };
  struct Input {
    std::string caption, prompt, iniziale;
  };

  std::deque<Risposta> risposte;
  std::deque<std::string> testi;  // input box answers
  // File dialog answers: a path chooses it, an empty path cancels.
  std::deque<std::filesystem::path> file;

  std::vector<Messaggio> messaggi;
  std::vector<Input> input;
  std::vector<DialogoFile> dialoghiFile;  // the settings as each was shown
  std::vector<std::string> errori;        // texts of the error box

  Risposta messaggio(const Testo& testo, TipoMessaggio tipo, Pulsanti pulsanti) override;
  std::string inputBox(const Testo& caption, const Testo& prompt, const std::string& iniziale) override;
  bool esegui(DialogoFile& dialogo) override;
  void erroreApplicazione(const std::string& testo) override;
};

}  // namespace lampo::test
