// The game flow on the recording window: what each command leaves the main
// window showing and allowing, and what shows behind each of its dialogs.
#include "comandi/comandi_gioco.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/gioco.h"
#include "tests/support/doppi.h"
#include "tests/support/fasi_attese.h"

namespace lampo {
namespace {

using test::DialoghiScriptati;
using test::FinestraRegistrata;
using test::Atteso;
using test::OrologioFisso;

std::string Mostrato(bool b) { return b ? "shown" : "hidden"; }
std::string OnOff(bool b) { return b ? "on" : "off"; }

// The recording window in the words of the tests' table. An item never set
// keeps its design state, enabled; a control never set reads "unset".
std::string Stato(const FinestraRegistrata& f) {
  // The callbacks let Descrizione do the wording, so the text from the recorded window and the
  // text Atteso gives for a phase can be compared as plain strings. They capture f by reference,
  // which is enough because the description is built before this function returns.
  test::Aspetto aspetto;
  aspetto.abilitata = [&](Voce voce) {
    const auto it = f.voci.find(voce);
    return it == f.voci.end() || it->second;
  };
  // A missing entry comes back as nullopt, not as false, so a control that no command has set
  // cannot pass for one that was hidden on purpose.
  aspetto.visibile = [&](Controllo c) -> std::optional<bool> {
    const auto it = f.visibili.find(c);
    if (it == f.visibili.end()) return std::nullopt;
    return it->second;
  };
  aspetto.grigliaAbilitata = f.grigliaAbilitata;
  aspetto.finestra = f.finestraVisibile;
  return test::Descrizione(aspetto);
}

// What shows on the window behind a dialog: the board, the symbol choice
// and the pictures. The menu cannot be opened while a dialog is up.
std::string Dietro(const FinestraRegistrata& f) {
  // As in Stato, "unset" is kept apart from "hidden", so an expected string with "hidden" also
  // proves that the control was set explicitly.
  auto visibile = [&](Controllo c) {
    const auto it = f.visibili.find(c);
    return it == f.visibili.end() ? std::string("unset") : Mostrato(it->second);
  };
  // A missing tick and a cleared one both add nothing. An expected string without " ticked"
  // therefore asserts that the box carries no tick.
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
  // Both objects are borrowed and must outlive this one. The script gives the answers, and the
  // window is only read.
  DialoghiCheGuardano(DialoghiScriptati& copione, const FinestraRegistrata& finestra)
      : copione_(copione), finestra_(finestra) {}
  std::vector<std::string> dietro;

  Risposta messaggio(const Testo& testo, TipoMessaggio tipo, Pulsanti pulsanti) override {
    // The note is taken before the script answers, so it shows the window as the dialog opens. The
    // three methods that take a note append exactly one entry per call, which makes the index in
    // dietro the order of the dialogs.
    dietro.push_back(Dietro(finestra_));
    return copione_.messaggio(testo, tipo, pulsanti);
  }
  std::string inputBox(const Testo& caption, const Testo& prompt, const std::string& iniziale) override {
    dietro.push_back(Dietro(finestra_));
    return copione_.inputBox(caption, prompt, iniziale);
  }
  bool esegui(DialogoFile& dialogo) override {
    dietro.push_back(Dietro(finestra_));
    return copione_.esegui(dialogo);
  }
  // Passed on without a note, so an application error does not shift the indexes in dietro.
  void erroreApplicazione(const std::string& testo) override { copione_.erroreApplicazione(testo); }

 private:
  DialoghiScriptati& copione_;
  const FinestraRegistrata& finestra_;
};

// One complete game on test doubles. Members are built in declaration order: copione and finestra
// come before dialoghi, which refers to them, and all four collaborators come before comandi. Keep
// that order when adding a member.
struct BancoFlusso {
  Gioco gioco;
  FinestraRegistrata finestra;
  DialoghiScriptati copione;
  DialoghiCheGuardano dialoghi{copione, finestra};
  OrologioFisso orologio;
  ComandiGioco comandi{gioco, finestra, dialoghi, orologio};

  // The creation handler runs here, so a test starts from a created form, and whatever that
  // handler did to the window is already recorded.
  BancoFlusso() { comandi.FormCreate(); }

  // Player 1 fills column 0 while player 2 answers in column 1.
  void Vinci() {
    // Ten clicks at most. From an empty board the ninth is the winning one: clicks 1, 3, 5, 7 and
    // 9 fall in column 0, and the four between them in column 1.
    for (int mossa = 0; mossa < 5; ++mossa) {
      for (const int colonna : {0, 1}) {
        // Checked before every click, so nothing is placed after the win, and a call made on a
        // game already won does nothing.
        if (gioco.vittoria) return;
        finestra.tabellone.impostaColonnaCorrente(colonna);
        comandi.grigliaClick();
      }
    }
  }
  // The answer has to be queued first, because the question is asked and answered inside the
  // click. After a Si the same click goes on to start the next game.
  void Nuova(Risposta risposta) {
    copione.risposte.push_back(risposta);
    comandi.Nuovapartita1Click();
  }
};

// --- what each road leaves the window in ------------------------------------

struct Strada {
  // One row of the table: the steps to play on a fresh bench and the phase they must end in. The
  // stream operator makes a failure print the row's name.
  const char* nome;
  friend std::ostream& operator<<(std::ostream& o, const Strada& x) { return o << x.nome; }
  std::function<void(BancoFlusso&)> passi;
  Fase fase;
};

class StradaTest : public testing::TestWithParam<Strada> {};

TEST_P(StradaTest, LeavesTheWindowInThePhaseItEnters) {
  BancoFlusso b;
  GetParam().passi(b);
  // The whole description is compared, so a row fails on a wrong menu item as well as on a wrong
  // control, even one that its steps never mention.
  EXPECT_EQ(Stato(b.finestra), Atteso(GetParam().fase));
}

// Names must be unique and made of letters, digits and underscores, since they become the names of
// the test cases.
const Strada kStrade[] = {
    {"creazione", [](BancoFlusso&) {}, Fase::NessunaPartita},
    {"inizia", [](BancoFlusso& b) { b.comandi.Iniziapartita1Click(); }, Fase::SceltaSimbolo},
    {"cerchio",
     [](BancoFlusso& b) {
       b.comandi.Iniziapartita1Click();
       b.comandi.CheckBox1Click();
     },
     Fase::InGioco},
    {"croce",
     [](BancoFlusso& b) {
       b.comandi.Iniziapartita1Click();
       b.comandi.CheckBox2Click();
     },
     Fase::InGioco},
    {"vittoria",
     [](BancoFlusso& b) {
       b.comandi.Iniziapartita1Click();
       b.comandi.CheckBox1Click();
       b.Vinci();
     },
     Fase::Vinta},
    {"nuova_si",
     [](BancoFlusso& b) {
       b.comandi.Iniziapartita1Click();
       b.comandi.CheckBox1Click();
       // No second Iniziapartita1Click follows: a Si by itself leads through the start to the
       // symbol choice.
       b.Nuova(Risposta::Si);
     },
     Fase::SceltaSimbolo},
    {"nuova_no",
     [](BancoFlusso& b) {
       b.comandi.Iniziapartita1Click();
       b.comandi.CheckBox1Click();
       b.Nuova(Risposta::No);
     },
     Fase::Ferma},
    {"nuova_annullata",
     [](BancoFlusso& b) {
       b.comandi.Iniziapartita1Click();
       // Asked while the symbol is still to be chosen. Cancelling ends in the same phase as a No.
       b.Nuova(Risposta::Annulla);
     },
     Fase::Ferma},
    {"nuova_no_poi_si",
     [](BancoFlusso& b) {
       b.comandi.Iniziapartita1Click();
       b.Nuova(Risposta::No);
       // The second question is asked with no game running, so this row covers leaving Ferma
       // again.
       b.Nuova(Risposta::Si);
     },
     Fase::SceltaSimbolo},
    {"nuova_si_dopo_una_vittoria",
     [](BancoFlusso& b) {
       b.comandi.Iniziapartita1Click();
       b.comandi.CheckBox2Click();
       b.Vinci();
       b.finestra.mostraFinestra(true);  // the victory window's double click
       b.Nuova(Risposta::Si);
     },
     Fase::SceltaSimbolo},
    {"nuova_no_dopo_una_vittoria",
     [](BancoFlusso& b) {
       b.comandi.Iniziapartita1Click();
       b.comandi.CheckBox2Click();
       b.Vinci();
       // The window's own visibility is part of what Stato describes, so the step that brings it
       // back has to be played by hand here too.
       b.finestra.mostraFinestra(true);
       b.Nuova(Risposta::No);
     },
     Fase::Ferma},
    {"ripristinata_all_avvio", [](BancoFlusso& b) { MostraPartita(b.gioco, b.finestra); }, Fase::Ripristinata},
    {"ripristinata_in_gioco",
     [](BancoFlusso& b) {
       b.comandi.Iniziapartita1Click();
       b.comandi.CheckBox1Click();
       // Opens a game over one in progress. The result must match the row that opens at startup,
       // so nothing of the earlier phase may linger.
       MostraPartita(b.gioco, b.finestra);
     },
     Fase::Ripristinata},
    {"ripristinata_quando_ferma",
     [](BancoFlusso& b) {
       b.comandi.Iniziapartita1Click();
       b.Nuova(Risposta::No);
       MostraPartita(b.gioco, b.finestra);
     },
     Fase::Ripristinata},
};

INSTANTIATE_TEST_SUITE_P(Strade, StradaTest, testing::ValuesIn(kStrade),
                         [](const auto& riga) { return std::string(riga.param.nome); });

TEST(ComandiGiocoTest, AWinOpensOneVictoryWindowAndNothingElseOpensOne) {
  BancoFlusso b;
  b.comandi.Iniziapartita1Click();
  b.comandi.CheckBox1Click();
  b.Nuova(Risposta::No);
  // The Si brings the symbol choice back, which is what lets CheckBox2 start the second game
  // below.
  b.Nuova(Risposta::Si);
  b.comandi.CheckBox2Click();
  EXPECT_EQ(b.finestra.vittorieAperte, 0);
  b.Vinci();
  // Without a real win the count below would prove nothing, so the test stops here if Vinci() did
  // not reach one.
  ASSERT_TRUE(b.gioco.vittoria);
  EXPECT_EQ(b.finestra.vittorieAperte, 1);
}

// --- the state hook -------------------------------------------------------------

// What the hook was asked: the phase and the pieces on the board.
struct Domanda {
  Fase fase;
  int pezzi;
  bool operator==(const Domanda&) const = default;
  friend std::ostream& operator<<(std::ostream& o, const Domanda& d) {
    return o << "(phase " << static_cast<int>(d.fase) << ", " << d.pezzi << " pieces)";
  }
};
// The hook below captures nothing and so has to write to a variable at namespace scope. It
// outlives each test, hence the clear() at the start of those that read it.
std::vector<Domanda> domande;

// Counts the record in gioco, not the window's cells, so the hook tests also show that the record
// is up to date when the question is put. Any code other than kVuoto counts as a piece.
int Pezzi(const Gioco& gioco) {
  int n = 0;
  for (const auto& riga : gioco.partita.tabellone) {
    for (const auto codice : riga) n += codice != kVuoto;
  }
  return n;
}

// A command possible while playing once a piece is down, as an undo is.
constexpr ComandoDiStato kAnnullaDiProva[] = {{Voce::Guida1, [](Fase fase, const Gioco& gioco) {
                                                 domande.push_back({fase, Pezzi(gioco)});
                                                 return fase == Fase::InGioco && Pezzi(gioco) > 0;
                                               }}};

TEST(StatoTest, TheHookIsAskedAfterEveryPhaseEnteredAndEveryMove) {
  domande.clear();
  BancoFlusso b;
  // Installed after the bench has run FormCreate, so the phase entered at creation is not in the
  // expected list.
  b.finestra.comandi = kAnnullaDiProva;
  b.comandi.Iniziapartita1Click();
  b.comandi.CheckBox1Click();
  // The phase is right but the board is empty, so the item is off. One piece in column 3 turns it
  // on, and the win turns it off again although the pieces are still there.
  EXPECT_FALSE(b.finestra.voci.at(Voce::Guida1));
  b.finestra.tabellone.impostaColonnaCorrente(3);
  b.comandi.grigliaClick();
  EXPECT_TRUE(b.finestra.voci.at(Voce::Guida1));
  b.Vinci();
  EXPECT_FALSE(b.finestra.voci.at(Voce::Guida1));
  b.finestra.mostraFinestra(true);
  b.Nuova(Risposta::No);

  // One start enters two phases, the names and then the symbol choice, and each puts its own
  // question. The fourth entry is the piece in column 3.
  std::vector<Domanda> attese = {{Fase::InserimentoNomi, 0}, {Fase::SceltaSimbolo, 0}, {Fase::InGioco, 0},
                                 {Fase::InGioco, 1}};
  // Vinci() places in columns 0 and 1 until player 1 has five in column 0.
  for (int pezzi = 2; pezzi <= 9; ++pezzi) attese.push_back({Fase::InGioco, pezzi});
  // The piece in column 3 plus the nine clicks of Vinci() make 10. The winning move asks once,
  // already as Vinta, so there is no InGioco entry with 10 pieces.
  attese.push_back({Fase::Vinta, 10});
  // Zero pieces: the record has been emptied by the time the hook is asked about Ferma.
  attese.push_back({Fase::Ferma, 0});
  EXPECT_EQ(domande, attese);
}

TEST(StatoTest, AnOpenedGameAsksTheHookWithItsPiecesInPlace) {
  domande.clear();
  BancoFlusso b;
  b.finestra.comandi = kAnnullaDiProva;
  b.gioco.partita.tabellone[kRighe - 1][2] = kCodiceO;
  MostraPartita(b.gioco, b.finestra);
  // Exactly one question is expected, so opening a game must not pass through another phase that
  // also asks.
  EXPECT_EQ(domande, std::vector<Domanda>({{Fase::Ripristinata, 1}}));
}

// --- behind the dialogs --------------------------------------------------------

TEST(ComandiGiocoTest, TheNamesAreAskedOverTheBoardStillDisabledAndTheBackground) {
  BancoFlusso b;
  b.comandi.Iniziapartita1Click();
  const std::string dietro =
      "griglia shown off, CheckBox1 hidden, CheckBox2 hidden, Label1 hidden, Image1 hidden, Image3 shown";
  // The same picture four times: the start opens four dialogs, and the window must not change
  // between them.
  EXPECT_EQ(b.dialoghi.dietro, std::vector<std::string>(4, dietro));
}

TEST(ComandiGiocoTest, NuovaPartitaAsksOverTheTitlePictureWithNoTickLeft) {
  BancoFlusso b;
  b.comandi.Iniziapartita1Click();
  b.comandi.CheckBox1Click();
  b.finestra.spunta(Controllo::CheckBox1, true);  // the user's tick, as the real box keeps it
  // Drops the four notes of the first start, so that index 0 is the question asked by Nuova().
  b.dialoghi.dietro.clear();
  b.Nuova(Risposta::Si);
  ASSERT_EQ(b.dialoghi.dietro.size(), 5u);  // the question, then the start's four
  EXPECT_EQ(b.dialoghi.dietro[0],
            "griglia hidden off, CheckBox1 hidden, CheckBox2 hidden, Label1 hidden, Image1 shown, Image3 hidden");
  // The script's messages were not cleared, so the two from the earlier steps still come first and
  // the question is at index 2.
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
    BancoFlusso b;
    b.comandi.Iniziapartita1Click();
    if (cerchio) {
      b.comandi.CheckBox1Click();
    } else {
      b.comandi.CheckBox2Click();
    }
    // segno holds the opposite of the symbol about to be placed. When player 1 takes O it is "X",
    // and the first click then puts an "O" on the board.
    EXPECT_EQ(b.gioco.segno, cerchio ? "X" : "O");
    EXPECT_EQ(b.gioco.segnoGiocatore1, cerchio ? "O" : "X");
    b.finestra.tabellone.impostaColonnaCorrente(4);
    b.comandi.grigliaClick();
    // Cells are addressed by column and then row, and row 9 is the bottom one, where the first
    // piece in a column lands.
    EXPECT_EQ(b.finestra.tabellone.cella(4, 9), cerchio ? "O" : "X");
  }
}

TEST(ComandiGiocoTest, EsciEndsOnlyOnYes) {
  for (const Risposta risposta : {Risposta::Si, Risposta::No, Risposta::Annulla}) {
    BancoFlusso b;
    b.copione.risposte.push_back(risposta);
    // Copied after creation, so the comparison below shows that asking to leave makes no call on
    // the window, whatever the answer.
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
