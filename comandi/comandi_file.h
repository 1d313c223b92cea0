// The five file commands of the main window's menu: open, save, save as,
// delete a saved game and create the saved-game folder.
#pragma once

#include <filesystem>
#include <functional>
#include <utility>

#include "comandi/dialoghi.h"
#include "comandi/finestra_principale.h"
#include "game/gioco.h"
#include "game/orologio.h"

namespace lampo {

class ComandiFile {
 public:
  ComandiFile(Gioco& gioco, FinestraPrincipale& finestra, Dialoghi& dialoghi, const Orologio& orologio);

  void Apri1Click();
  // Opens a file as if it had just been chosen in the open dialog: the
  // symbol choice hidden, the dialog left with the open command's filter and
  // this file as its last choice, then what follows that choice. For a path
  // given from outside the menu, such as the command line.
  void ApriFile(const std::filesystem::path& percorso);
  // Both saves raise EInOutError when the file cannot be written; what was
  // done before the failure stays done and the old file is untouched.
  void Salva1Click();
  void Salvaconnome1Click();
  void Cancellafile1Click();
  void Creacartellaperlepartite1Click();

  // What follows a game opened and shown (the computer's side of the flow).
  void impostaDopoApertura(std::function<void()> dopo) { dopoApertura_ = std::move(dopo); }

  // The dialogs keep filter, title and last choice from one use to the next.
  DialogoFile& OpenDialog1() { return openDialog1_; }
  DialogoFile& SaveDialog1() { return saveDialog1_; }

 private:
  // What the open command does before its dialog, and after a choice.
  void PreparaApri();
  void ApriScelto(const std::filesystem::path& percorso);

  Gioco& gioco_;
  FinestraPrincipale& finestra_;
  Dialoghi& dialoghi_;
  const Orologio& orologio_;
  DialogoFile openDialog1_;
  DialogoFile saveDialog1_;
  std::function<void()> dopoApertura_;
};

}  // namespace lampo
