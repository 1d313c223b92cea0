// The main window: the board, the pictures, the symbol check boxes and the
// menu. The game flow and the file commands (comandi/) do the work; this
// class builds the widgets, wires the events to them and shows what they
// decide.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "comandi/comandi_file.h"
#include "comandi/comandi_gioco.h"
#include "comandi/dialoghi.h"
#include "comandi/fasi.h"
#include "comandi/finestra_principale.h"
#include "game/gioco.h"
#include "game/orologio.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QTimer;
namespace lampo {

class TForm4;

class GrigliaWidget;
class Scorciatoie;

class TForm1 : public QMainWindow, public FinestraPrincipale {
  Q_OBJECT

 public:
  // Builds the window and runs FormCreate; the window is left hidden.
  TForm1(Gioco& gioco, Dialoghi& dialoghi, const Orologio& orologio, QWidget* parent = nullptr);
  ~TForm1() override;

  // The hidden help window created at start-up, owner of every help window
  // opened later. Without one, help windows have no owner.
  void impostaGuidaIniziale(TForm4& form4);
  // The same, made by `crea` when the first help window opens.
  void impostaGuidaIniziale(std::function<TForm4&()> crea);
  // What ends the program ("Esci" answered Yes, the window closed). By
  // default it leaves the application's event loop.
  void impostaUscita(std::function<void()> uscita);

  // The main-window seam.
  Griglia& griglia() override;
  void abilitaGriglia(bool abilitata) override;
  void abilitaVoce(Voce voce, bool abilitata) override;
  void mostraControllo(Controllo controllo, bool visibile) override;
  void spunta(Controllo casella, bool spuntata) override;
  void mostraFinestra(bool visibile) override;
  void apriVittoria() override;
  void pensa(std::function<int()> calcola, std::function<void(int)> gioca) override;
  void annullaPensiero() override;
  void indicaCella(int colonna, int riga, bool suggerita) override;

  // How long the computer's symbol waits after the player's move at least.
  static constexpr int kPausaMs = 300;

  // The handlers, each a forward to comandi/. A handler runs whether or not
  // its menu item is enabled; the menu and the short-cut keys check that. An
  // exception that leaves a handler is shown in the application's error box.
  void FormCreate();
  void Nuovapartita1Click();
  void Apri1Click();
  // A file named from outside the menu (the command line), opened as if
  // chosen in the open dialog.
  void ApriFile(const std::filesystem::path& percorso);
  void Salva1Click();
  void Salvaconnome1Click();
  void Esci1Click();
  void Iniziapartita1Click();
  void Infpartita1Click();
  void Cancellafile1Click();
  void Creacartellaperlepartite1Click();
  void Guida1Click();
  void InfLampo51Click();
  void Annullamossa1Click();
  void Suggeriscimossa1Click();
  // "Contro il computer" and the levels: kept between runs.
  void Controilcomputer1Click();
  void impostaLivello(Livello livello);
  void grigliaClick();
  void CheckBox1Click();
  void CheckBox2Click();

  GrigliaWidget& grigliaWidget() { return *griglia_; }
  QAction& azione(Voce voce);

 protected:
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  void costruisciControlli();
  void costruisciMenu();
  // Runs a handler's body; an exception is shown and the program goes on.
  void protetto(const std::function<void()>& corpo);
  // Windows opened by commands, deleted with the main window at the latest.
  void ricorda(QWidget* finestra);
  void leggiImpostazioni();
  void scriviImpostazioni() const;
  // The end of the pause: the computer's column, once it is found.
  void finePausa();

  Gioco& gioco_;
  Dialoghi& dialoghi_;
  ComandiFile comandi_;
  ComandiGioco flusso_;
  TForm4* guidaIniziale_ = nullptr;
  std::function<TForm4&()> creaGuida_;
  std::function<void()> uscita_;
  bool centrata_ = false;

  GrigliaWidget* griglia_ = nullptr;
  QCheckBox* checkBox1_ = nullptr;
  QCheckBox* checkBox2_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* image1_ = nullptr;
  QLabel* image3_ = nullptr;

  // Every item of the menu, in the order of Voce.
  std::array<QAction*, kNumeroVoci> voci_{};

  // The computer's move being found on another thread: only this is shared.
  struct Pensiero {
    std::atomic<bool> pronto{false};
    std::atomic<int> colonna{-1};
  };
  std::shared_ptr<Pensiero> pensiero_;
  std::function<void(int)> gioca_;
  QTimer* pausa_ = nullptr;
  bool fuocoDaRendere_ = false;

  Scorciatoie* scorciatoie_ = nullptr;
  std::vector<QPointer<QWidget>> aperte_;
};

}  // namespace lampo
