#include "comandi/comandi_file.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "comandi/comandi_gioco.h"
#include "game/regole.h"
#include "game/testo.h"
#include "storage/cartella.h"
#include "storage/file_partita.h"

namespace lampo {

namespace {

namespace fs = std::filesystem;

// The path as the messages show it: the full path in Windows-1252.
std::string TestoPercorso(const fs::path& percorso) {
  const std::u8string utf8 = percorso.u8string();
  return Cp1252DaUtf8(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

// True only for an existing regular file: false for an empty name, a missing
// file and a folder. Never throws.
bool EsisteFile(const fs::path& percorso) {
  if (percorso.empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(percorso, ec);
}

// A file whose owner may not write it counts as read-only, whoever runs the
// program (root ignores the bits when opening, so they are read here).
bool SolaLettura(const fs::path& percorso) {
  std::error_code ec;
  const fs::file_status stato = fs::status(percorso, ec);
  if (ec) return false;
  return (stato.permissions() & fs::perms::owner_write) == fs::perms::none;
}

// Deletes a file, never a folder, never a read-only file; failures are
// silent.
void CancellaFile(const fs::path& percorso) {
  std::error_code ec;
  const fs::file_status proprio = fs::symlink_status(percorso, ec);
  if (ec || !fs::exists(proprio) || fs::is_directory(proprio)) return;
  if (fs::is_regular_file(proprio) && SolaLettura(percorso)) return;
  fs::remove(percorso, ec);
}

DialogoFile DialogoDiProgetto(TipoDialogoFile tipo) {
  DialogoFile dialogo;
  dialogo.tipo = tipo;
  dialogo.filter = Testo::Letterale("*.lmp|*.lmp");
  dialogo.defaultExt = "lmp";
  dialogo.initialDir = CartellaPartite();
  return dialogo;
}

}  // namespace

ComandiFile::ComandiFile(Gioco& gioco, FinestraPrincipale& finestra, Dialoghi& dialoghi,
                         const Orologio& orologio)
    : gioco_(gioco),
      finestra_(finestra),
      dialoghi_(dialoghi),
      orologio_(orologio),
      openDialog1_(DialogoDiProgetto(TipoDialogoFile::Apri)),
      saveDialog1_(DialogoDiProgetto(TipoDialogoFile::Salva)) {
  saveDialog1_.fileName = "lampo5";
  // Refused by the dialog is refused by the writer.
  saveDialog1_.sostituibile = PuoSostituirePartita;
}

void ComandiFile::Apri1Click() {
  PreparaApri();
  if (!dialoghi_.esegui(openDialog1_)) return;
  ApriScelto(openDialog1_.fileName);
}

void ComandiFile::ApriFile(const fs::path& percorso) {
  PreparaApri();
  openDialog1_.fileName = percorso;
  ApriScelto(percorso);
}

void ComandiFile::PreparaApri() {
  // Hidden before the dialog, whatever follows: a cancelled open keeps them
  // hidden.
  finestra_.mostraControllo(Controllo::CheckBox1, false);
  finestra_.mostraControllo(Controllo::CheckBox2, false);
  finestra_.mostraControllo(Controllo::Label1, false);
  openDialog1_.filter = LAMPO_TESTO("Comandi", "Gioco lampo 5|*.lmp");
}

void ComandiFile::ApriScelto(const fs::path& percorso) {
  if (!EsisteFile(percorso)) return;

  // Read into a copy and take it only when the whole file was good: a
  // damaged file leaves the record exactly as it was.
  TPartita letta = gioco_.partita;
  const auto errore = LeggiPartita(percorso, letta);
  // Gone, or no longer a regular file, by the time it was opened: as above.
  if (errore && !EsisteFile(percorso)) return;
  // Set before the message, so a damaged file can still be overwritten by F2.
  gioco_.nomeFile = percorso;
  if (errore) {
    dialoghi_.messaggio(Testo(LAMPO_TESTO("Comandi", "Il file %1 è stato danneggiato"), {TestoPercorso(percorso)}),
                        TipoMessaggio::Errore, Pulsanti::Ok);
    return;
  }
  gioco_.partita = letta;

  MostraPartita(gioco_, finestra_);
  // One advance past the stored symbol: "X" for every file this program
  // writes, so "O" moves next.
  CambiaSegno(gioco_.segno);
  if (dopoApertura_) dopoApertura_();
}

void ComandiFile::Salva1Click() {
  if (!EsisteFile(gioco_.nomeFile)) {
    dialoghi_.messaggio(LAMPO_TESTO("Comandi", "Attenzione, errore nella scrittura del file"), TipoMessaggio::Avviso,
                        Pulsanti::Ok);
    return;
  }
  LeggiGriglia(gioco_, finestra_.griglia(), orologio_);
  if (const auto errore = ScriviPartita(gioco_.nomeFile, gioco_.partita)) {
    throw EInOutError(*errore);
  }
}

void ComandiFile::Salvaconnome1Click() {
  if (!dialoghi_.esegui(saveDialog1_)) return;
  LeggiGriglia(gioco_, finestra_.griglia(), orologio_);
  // Set before writing: after a failed save-as F2 aims at the new name.
  gioco_.nomeFile = saveDialog1_.fileName;
  if (const auto errore = ScriviPartita(gioco_.nomeFile, gioco_.partita)) {
    throw EInOutError(*errore);
  }
  gioco_.salvato = true;
  finestra_.abilitaVoce(Voce::Salva1, true);
  // In memory only: the file just written keeps the field empty.
  gioco_.partita.ultimoSegno.assegna(gioco_.segno);
}

void ComandiFile::Cancellafile1Click() {
  // Nothing sets the title back, so later opens bear it too.
  openDialog1_.title = LAMPO_TESTO("Comandi", "Delete File");
  if (!dialoghi_.esegui(openDialog1_)) return;
  const fs::path percorso = openDialog1_.fileName;
  const Risposta risposta = dialoghi_.messaggio(Testo(LAMPO_TESTO("Comandi", "Cancellare %1?"), {TestoPercorso(percorso)}),
                                                TipoMessaggio::Conferma, Pulsanti::SiNo);
  if (risposta == Risposta::Si) CancellaFile(percorso);
}

void ComandiFile::Creacartellaperlepartite1Click() {
  std::error_code ec;
  // One level only: the parent must exist already.
  if (fs::create_directory(CartellaPartite(), ec) && !ec) {
    dialoghi_.messaggio(LAMPO_TESTO("Comandi", "Directory creata"), TipoMessaggio::Informazione, Pulsanti::Ok);
  }
}

}  // namespace lampo
