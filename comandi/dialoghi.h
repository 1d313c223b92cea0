// The modal dialogs the commands use: message boxes, the input box, the two
// file dialogs and the error box of a failed command. The program's texts
// come as Testo, for the window to translate; what the user types and the
// error box's text are Windows-1252.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "comandi/testi.h"

namespace lampo {

enum class TipoMessaggio { Avviso, Errore, Informazione, Conferma };
enum class Pulsanti { Ok, SiNo, SiNoAnnulla };
enum class Risposta { Ok, Si, No, Annulla };

enum class TipoDialogoFile { Apri, Salva };

// A file dialog keeps its settings and its last choice from one use to the
// next, as the commands leave them.
struct DialogoFile {
  TipoDialogoFile tipo = TipoDialogoFile::Apri;
  std::filesystem::path fileName;   // last choice; proposed at the next showing
  Testo filter;                     // "shown name|pattern"
  Testo title;                      // empty: the toolkit's own caption
  std::string defaultExt = "lmp";
  std::filesystem::path initialDir;
  // Save: whether an existing file chosen may be replaced, asked before the
  // dialog returns it (the writer's own test, set by the commands). Empty:
  // every file may.
  std::function<bool(const std::filesystem::path&)> sostituibile;
};

class Dialoghi {
 public:
  virtual ~Dialoghi() = default;

  virtual Risposta messaggio(const Testo& testo, TipoMessaggio tipo, Pulsanti pulsanti) = 0;
  // The text on OK; `iniziale` on Cancel, Escape or closing.
  virtual std::string inputBox(const Testo& caption, const Testo& prompt, const std::string& iniziale) = 0;
  // True when a file was chosen; then dialogo.fileName holds it.
  virtual bool esegui(DialogoFile& dialogo) = 0;
  // The application's error box for a command that failed: the text as
  // given (see TestoConPunto) under the program's title, error icon, OK.
  virtual void erroreApplicazione(const std::string& testo) = 0;
};

// The error box's text: a full stop follows when the last character sorts
// after ".".
std::string TestoConPunto(const std::string& testo);

}  // namespace lampo
