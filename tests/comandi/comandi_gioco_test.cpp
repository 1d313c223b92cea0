// The game flow on the recording window: what each command leaves the main
// window showing and allowing, and what shows behind each of its dialogs.
#include "comandi/comandi_gioco.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/gioco.h"
#include "tests/support/doppi.h"

namespace lampo {
namespace {

using test::DialoghiScriptati;
using test::FinestraRegistrata;
using test::OrologioFisso;

// What each phase shows and allows, written out here on its own: the tests'
// copy, so that a wrong row in the program's table cannot hide behind it.
struct FaseAttesa {
  Fase fase;
  // Salva1 Salvaconnome1 Opzionisalva1 Nuovapartita1 Iniziapartita1
  // Infpartita1, '1' enabled.
  const char* voci;
  bool grigliaVisibile, grigliaAbilitata, caselle, titolo, finestra;
};

const FaseAttesa kFasiAttese[] = {
    {Fase::NessunaPartita, "010010", false, false, false, true, true},
    {Fase::SceltaSimbolo, "011101", true, true, true, false, true},
    {Fase::InGioco, "011101", true, true, false, false, true},
    {Fase::Ripristinata, "111101", true, true, false, false, true},
    {Fase::Vinta, "010100", true, false, false, false, false},
    {Fase::Ferma, "000100", false, false, false, true, true},
};

const char* const kVoci[] = {"Salva1", "Salvaconnome1", "Opzionisalva1", "Nuovapartita1", "Iniziapartita1",
                             "Infpartita1"};

std::string Mostrato(bool b) { return b ? "shown" : "hidden"; }
std::string OnOff(bool b) { return b ? "on" : "off"; }

std::string Atteso(Fase fase) {
  for (const FaseAttesa& f : kFasiAttese) {
    if (f.fase != fase) continue;
    std::string s;
    for (int i = 0; i < 6; ++i) s += std::string(kVoci[i]) + " " + OnOff(f.voci[i] == '1') + ", ";
    s += "griglia " + Mostrato(f.grigliaVisibile) + " " + OnOff(f.grigliaAbilitata) + ", ";
    s += "CheckBox1 " + Mostrato(f.caselle) + ", CheckBox2 " + Mostrato(f.caselle) + ", Label1 " +
         Mostrato(f.caselle) + ", ";
    s += "Image1 " + Mostrato(f.titolo) + ", Image3 " + Mostrato(!f.titolo) + ", ";
    s += "Form1 " + Mostrato(f.finestra);
    return s;
  }
  return "no such phase";
}

// The recording window as the same words. An item never set keeps its
// design state, enabled; a control never set reads "unset".
std::string Stato(const FinestraRegistrata& f) {
  const Voce voci[] = {Voce::Salva1,        Voce::Salvaconnome1,  Voce::Opzionisalva1,
                       Voce::Nuovapartita1, Voce::Iniziapartita1, Voce::Infpartita1};
  auto visibile = [&](Controllo c) {
    const auto it = f.visibili.find(c);
    return it == f.visibili.end() ? std::string("unset") : Mostrato(it->second);
  };
  std::string s;
  for (int i = 0; i < 6; ++i) {
    const auto it = f.voci.find(voci[i]);
    s += std::string(kVoci[i]) + " " + OnOff(it == f.voci.end() || it->second) + ", ";
  }
  s += "griglia " + visibile(Controllo::Griglia) + " " + OnOff(f.grigliaAbilitata) + ", ";
  s += "CheckBox1 " + visibile(Controllo::CheckBox1) + ", CheckBox2 " + visibile(Controllo::CheckBox2) +
       ", Label1 " + visibile(Controllo::Label1) + ", ";
  s += "Image1 " + visibile(Controllo::Image1) + ", Image3 " + visibile(Controllo::Image3) + ", ";
  s += "Form1 " + Mostrato(f.finestraVisibile);
  return s;
}

// What shows on the window behind a dialog: the board, the symbol choice
// and the pictures. The menu cannot be opened while a dialog is up.
std::string Dietro(const FinestraRegistrata& f) {
  auto visibile = [&](Controllo c) {
    const auto it = f.visibili.find(c);
    return it == f.visibili.end() ? std::string("unset") : Mostrato(it->second);
  };
  auto spunta = [&](Controllo c) {
    const auto it = f.spunte.find(c);
    return it != f.spunte.end() && it->second ? std::string(" ticked") : std::string();
  };
  return "griglia " + visibile(Controllo::Griglia) + " " + OnOff(f.grigliaAbilitata) + ", CheckBox1 " +
         visibile(Controllo::CheckBox1) + spunta(Controllo::CheckBox1) + ", CheckBox2 " +
         visibile(Controllo::CheckBox2) + spunta(Controllo::CheckBox2) + ", Label1 " +
         visibile(Controllo::Label1) + ", Image1 " + visibile(Controllo::Image1) + ", Image3 " +
         visibile(Controllo::Image3);
}

// Scripted dialogs that also note what the window showed behind each one.
class DialoghiCheGuardano final : public Dialoghi {
 public:
  DialoghiCheGuardano(DialoghiScriptati& copione, const FinestraRegistrata& finestra)
      : copione_(copione), finestra_(finestra) {}
  std::vector<std::string> dietro;

  Risposta messaggio(const std::string& testo, TipoMessaggio tipo, Pulsanti pulsanti) override {
    dietro.push_back(Dietro(finestra_));
    return copione_.messaggio(testo, tipo, pulsanti);
  }
  std::string inputBox(const std::string& caption, const std::string& prompt,
                       const std::string& iniziale) override {
    dietro.push_back(Dietro(finestra_));
    return copione_.inputBox(caption, prompt, iniziale);
  }
  bool esegui(DialogoFile& dialogo) override {
    dietro.push_back(Dietro(finestra_));
    return copione_.esegui(dialogo);
  }
  void erroreApplicazione(const std::string& testo) override { copione_.erroreApplicazione(testo); }

 private:
  DialoghiScriptati& copione_;
  const FinestraRegistrata& finestra_;
};

struct Banco {
  Gioco gioco;
  FinestraRegistrata finestra;
  DialoghiScriptati copione;
  DialoghiCheGuardano dialoghi{copione, finestra};
  OrologioFisso orologio;
  ComandiGioco comandi{gioco, finestra, dialoghi, orologio};

  Banco() { comandi.FormCreate(); }

  // Player 1 fills column 0 while player 2 answers in column 1.
  void Vinci() {
    for (int mossa = 0; mossa < 5; ++mossa) {
      for (const int colonna : {0, 1}) {
        if (gioco.vittoria) return;
        finestra.tabellone.impostaColonnaCorrente(colonna);
        comandi.grigliaClick();
      }
    }
  }
  void Nuova(Risposta risposta) {
    copione.risposte.push_back(risposta);
    comandi.Nuovapartita1Click();
  }
};

// --- what each road leaves the window in ------------------------------------

struct Strada {
  const char* nome;
  friend std::ostream& operator<<(std::ostream& o, const Strada& x) { return o << x.nome; }
  std::function<void(Banco&)> passi;
  Fase fase;
};

class StradaTest : public testing::TestWithParam<Strada> {};

TEST_P(StradaTest, LeavesTheWindowInThePhaseItEnters) {
  Banco b;
  GetParam().passi(b);
  EXPECT_EQ(Stato(b.finestra), Atteso(GetParam().fase));
}

const Strada kStrade[] = {
    {"creazione", [](Banco&) {}, Fase::NessunaPartita},
    {"inizia", [](Banco& b) { b.comandi.Iniziapartita1Click(); }, Fase::SceltaSimbolo},
    {"cerchio",
     [](Banco& b) {
       b.comandi.Iniziapartita1Click();
       b.comandi.CheckBox1Click();
     },
     Fase::InGioco},
    {"croce",
     [](Banco& b) {
       b.comandi.Iniziapartita1Click();
       b.comandi.CheckBox2Click();
     },
     Fase::InGioco},
    {"vittoria",
     [](Banco& b) {
       b.comandi.Iniziapartita1Click();
       b.comandi.CheckBox1Click();
       b.Vinci();
     },
     Fase::Vinta},
    {"nuova_si",
     [](Banco& b) {
       b.comandi.Iniziapartita1Click();
       b.comandi.CheckBox1Click();
       b.Nuova(Risposta::Si);
     },
     Fase::SceltaSimbolo},
    {"nuova_no",
     [](Banco& b) {
       b.comandi.Iniziapartita1Click();
       b.comandi.CheckBox1Click();
       b.Nuova(Risposta::No);
     },
     Fase::Ferma},
    {"nuova_annullata",
     [](Banco& b) {
       b.comandi.Iniziapartita1Click();
       b.Nuova(Risposta::Annulla);
     },
     Fase::Ferma},
    {"nuova_no_poi_si",
     [](Banco& b) {
       b.comandi.Iniziapartita1Click();
       b.Nuova(Risposta::No);
       b.Nuova(Risposta::Si);
     },
     Fase::SceltaSimbolo},
    {"nuova_si_dopo_una_vittoria",
     [](Banco& b) {
       b.comandi.Iniziapartita1Click();
       b.comandi.CheckBox2Click();
       b.Vinci();
       b.finestra.mostraFinestra(true);  // the victory window's double click
       b.Nuova(Risposta::Si);
     },
     Fase::SceltaSimbolo},
    {"nuova_no_dopo_una_vittoria",
     [](Banco& b) {
       b.comandi.Iniziapartita1Click();
       b.comandi.CheckBox2Click();
       b.Vinci();
       b.finestra.mostraFinestra(true);
       b.Nuova(Risposta::No);
     },
     Fase::Ferma},
    {"ripristinata_all_avvio", [](Banco& b) { MostraPartita(b.gioco, b.finestra); }, Fase::Ripristinata},
    {"ripristinata_in_gioco",
     [](Banco& b) {
       b.comandi.Iniziapartita1Click();
       b.comandi.CheckBox1Click();
       MostraPartita(b.gioco, b.finestra);
     },
     Fase::Ripristinata},
    {"ripristinata_quando_ferma",
     [](Banco& b) {
       b.comandi.Iniziapartita1Click();
       b.Nuova(Risposta::No);
       MostraPartita(b.gioco, b.finestra);
     },
     Fase::Ripristinata},
};

INSTANTIATE_TEST_SUITE_P(Strade, StradaTest, testing::ValuesIn(kStrade),
                         [](const auto& riga) { return std::string(riga.param.nome); });

TEST(ComandiGiocoTest, AWinOpensOneVictoryWindowAndNothingElseOpensOne) {
  Banco b;
  b.comandi.Iniziapartita1Click();
  b.comandi.CheckBox1Click();
  b.Nuova(Risposta::No);
  b.Nuova(Risposta::Si);
  b.comandi.CheckBox2Click();
  EXPECT_EQ(b.finestra.vittorieAperte, 0);
  b.Vinci();
  ASSERT_TRUE(b.gioco.vittoria);
  EXPECT_EQ(b.finestra.vittorieAperte, 1);
}

// --- behind the dialogs --------------------------------------------------------

TEST(ComandiGiocoTest, TheNamesAreAskedOverTheBoardStillDisabledAndTheBackground) {
  Banco b;
  b.comandi.Iniziapartita1Click();
  const std::string dietro =
      "griglia shown off, CheckBox1 hidden, CheckBox2 hidden, Label1 hidden, Image1 hidden, Image3 shown";
  EXPECT_EQ(b.dialoghi.dietro, std::vector<std::string>(4, dietro));
}

TEST(ComandiGiocoTest, NuovaPartitaAsksOverTheTitlePictureWithNoTickLeft) {
  Banco b;
  b.comandi.Iniziapartita1Click();
  b.comandi.CheckBox1Click();
  b.finestra.spunta(Controllo::CheckBox1, true);  // the user's tick, as the real box keeps it
  b.dialoghi.dietro.clear();
  b.Nuova(Risposta::Si);
  ASSERT_EQ(b.dialoghi.dietro.size(), 5u);  // the question, then the start's four
  EXPECT_EQ(b.dialoghi.dietro[0],
            "griglia hidden off, CheckBox1 hidden, CheckBox2 hidden, Label1 hidden, Image1 shown, Image3 hidden");
  EXPECT_EQ(b.copione.messaggi[2].testo, "Vuole iniziare un'altra partita ? ");
  for (std::size_t i = 1; i < 5; ++i) {
    EXPECT_EQ(b.dialoghi.dietro[i],
              "griglia shown off, CheckBox1 hidden, CheckBox2 hidden, Label1 hidden, Image1 hidden, Image3 shown");
  }
}

// --- the game variables ----------------------------------------------------------

TEST(ComandiGiocoTest, TheSymbolChoiceSetsWhoPlacesFirst) {
  for (const bool cerchio : {true, false}) {
    SCOPED_TRACE(cerchio);
    Banco b;
    b.comandi.Iniziapartita1Click();
    if (cerchio) {
      b.comandi.CheckBox1Click();
    } else {
      b.comandi.CheckBox2Click();
    }
    EXPECT_EQ(b.gioco.segno, cerchio ? "X" : "O");
    EXPECT_EQ(b.gioco.segnoGiocatore1, cerchio ? "O" : "X");
    b.finestra.tabellone.impostaColonnaCorrente(4);
    b.comandi.grigliaClick();
    EXPECT_EQ(b.finestra.tabellone.cella(4, 9), cerchio ? "O" : "X");
  }
}

TEST(ComandiGiocoTest, EsciEndsOnlyOnYes) {
  for (const Risposta risposta : {Risposta::Si, Risposta::No, Risposta::Annulla}) {
    Banco b;
    b.copione.risposte.push_back(risposta);
    const std::vector<std::string> prima = b.finestra.chiamate;
    EXPECT_EQ(b.comandi.Esci1Click(), risposta == Risposta::Si);
    ASSERT_EQ(b.copione.messaggi.size(), 1u);
    EXPECT_EQ(b.copione.messaggi[0].testo, "Sei sicuro di voler uscire ?");
    EXPECT_EQ(b.copione.messaggi[0].pulsanti, Pulsanti::SiNoAnnulla);
    EXPECT_EQ(b.finestra.chiamate, prima);
  }
}

}  // namespace
}  // namespace lampo
