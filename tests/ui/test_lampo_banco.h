// A real main window with scripted dialogs and a fixed clock, and the moves a
// user makes on it: keys, menu items, clicks on the board and on the check
// boxes, the victory window's double click.
#pragma once

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <memory>
#include <string>

#include "game/gioco.h"
#include "tests/support/doppi.h"
#include "ui/griglia_widget.h"
#include "ui/help.h"
#include "ui/lampo.h"
#include "ui/lampo2.h"

// Readable failures for the program's own texts.
template <>
inline char* QTest::toString(const std::string& testo) {
  return QTest::toString(QByteArray::fromStdString(testo));
}

using lampo::TForm3;
using lampo::TForm4;

namespace banco {

using lampo::Controllo;
using lampo::Voce;

template <typename T>
QList<T*> FinestreVisibili() {
  QList<T*> trovate;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* f = qobject_cast<T*>(w); f && f->isVisible()) trovate.append(f);
  }
  return trovate;
}

struct Banco {
  lampo::Gioco gioco;
  lampo::test::DialoghiScriptati dialoghi;
  lampo::test::OrologioFisso orologio;
  std::unique_ptr<TForm4> guidaIniziale = std::make_unique<TForm4>();
  std::unique_ptr<lampo::TForm1> form1;
  int uscite = 0;

  Banco() {
    form1 = std::make_unique<lampo::TForm1>(gioco, dialoghi, orologio);
    form1->impostaGuidaIniziale(*guidaIniziale);
    form1->impostaUscita([this] { ++uscite; });
  }
  ~Banco() {
    form1.reset();
    guidaIniziale.reset();
  }

  template <typename T>
  T* figlio(const char* nome) const {
    return form1->findChild<T*>(QString::fromLatin1(nome));
  }
  QAction* voce(const char* nome) const { return figlio<QAction>(nome); }
  QCheckBox* casella(const char* nome) const { return figlio<QCheckBox>(nome); }
  lampo::GrigliaWidget& griglia() const { return form1->grigliaWidget(); }

  bool mostra() {
    form1->show();
    return QTest::qWaitForWindowExposed(form1.get());
  }

  // Every dialog shown so far: messages, input boxes and file dialogs.
  int dialoghiMostrati() const {
    return static_cast<int>(dialoghi.messaggi.size() + dialoghi.input.size() + dialoghi.dialoghiFile.size());
  }

  void nomi(const std::string& nome1, const std::string& nome2) {
    dialoghi.testi.push_back(nome1);
    dialoghi.testi.push_back(nome2);
  }

  void clicColonna(int colonna, int riga = lampo::kRighe - 1) {
    QTest::mouseClick(&griglia(), Qt::LeftButton, {}, lampo::GrigliaWidget::rettangoloCella(colonna, riga).center());
  }
  void clicCasella(const char* nome) {
    QCheckBox* c = casella(nome);
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
  }

  // Player 1 fills column 0 while player 2 answers in column 1; with
  // vincePrimo false player 1 wastes the fifth move in column 2.
  void giocaFinoAllaVittoria(bool vincePrimo) {
    for (int mossa = 0; mossa < 4; ++mossa) {
      clicColonna(0);
      clicColonna(1);
    }
    clicColonna(vincePrimo ? 0 : 2);
    if (!vincePrimo) clicColonna(1);
  }

  TForm3* vittoria() const {
    const QList<TForm3*> aperte = FinestreVisibili<TForm3>();
    return aperte.isEmpty() ? nullptr : aperte.last();
  }

  // One word for each thing the command-state table sets.
  QString stato() const {
    auto onOff = [](bool b) { return b ? QStringLiteral("on") : QStringLiteral("off"); };
    auto mostrato = [](const QWidget* w) { return w->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"); };
    QStringList parti;
    for (const char* nome :
         {"Salva1", "Salvaconnome1", "Opzionisalva1", "Nuovapartita1", "Iniziapartita1", "Infpartita1"}) {
      parti << QString::fromLatin1(nome) + QLatin1Char(' ') + onOff(voce(nome)->isEnabled());
    }
    parti << QStringLiteral("griglia ") + mostrato(&griglia()) + QLatin1Char(' ') + onOff(griglia().isEnabled());
    for (const char* nome : {"CheckBox1", "CheckBox2", "Label1", "Image1", "Image3"}) {
      parti << QString::fromLatin1(nome) + QLatin1Char(' ') + mostrato(figlio<QWidget>(nome));
    }
    parti << QStringLiteral("Form1 ") + (form1->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
    return parti.join(QStringLiteral(", "));
  }
};

// What each phase shows and allows, written out here on its own: the tests'
// copy, so that a wrong row in the program's table cannot hide behind it.
struct FaseAttesa {
  lampo::Fase fase;
  // Salva1 Salvaconnome1 Opzionisalva1 Nuovapartita1 Iniziapartita1
  // Infpartita1, '1' enabled.
  const char* voci;
  bool grigliaVisibile, grigliaAbilitata, caselle, titolo, finestra;
};

inline constexpr FaseAttesa kFasiAttese[] = {
    {lampo::Fase::NessunaPartita, "010010", false, false, false, true, true},
    {lampo::Fase::SceltaSimbolo, "011101", true, true, true, false, true},
    {lampo::Fase::InGioco, "011101", true, true, false, false, true},
    {lampo::Fase::Ripristinata, "111101", true, true, false, false, true},
    {lampo::Fase::Vinta, "010100", true, false, false, false, false},
    {lampo::Fase::Ferma, "000100", false, false, false, true, true},
};

// The phase as Banco::stato() words it; the main window's visibility can be
// given, for a won game after the victory window's double click.
inline QString Atteso(lampo::Fase fase, int finestra = -1) {
  static const char* const kNomi[] = {"Salva1",        "Salvaconnome1",  "Opzionisalva1",
                                      "Nuovapartita1", "Iniziapartita1", "Infpartita1"};
  for (const FaseAttesa& f : kFasiAttese) {
    if (f.fase != fase) continue;
    QStringList parti;
    for (int i = 0; i < 6; ++i) {
      parti << QString::fromLatin1(kNomi[i]) + (f.voci[i] == '1' ? QStringLiteral(" on") : QStringLiteral(" off"));
    }
    const QString sh = QStringLiteral("shown"), hi = QStringLiteral("hidden");
    parti << QStringLiteral("griglia ") + (f.grigliaVisibile ? sh : hi) +
                 (f.grigliaAbilitata ? QStringLiteral(" on") : QStringLiteral(" off"));
    parti << QStringLiteral("CheckBox1 ") + (f.caselle ? sh : hi) << QStringLiteral("CheckBox2 ") + (f.caselle ? sh : hi)
          << QStringLiteral("Label1 ") + (f.caselle ? sh : hi);
    parti << QStringLiteral("Image1 ") + (f.titolo ? sh : hi) << QStringLiteral("Image3 ") + (f.titolo ? hi : sh);
    const bool mostrata = finestra < 0 ? f.finestra : finestra == 1;
    parti << QStringLiteral("Form1 ") + (mostrata ? sh : hi);
    return parti.join(QStringLiteral(", "));
  }
  return QStringLiteral("no such phase");
}

inline QString NessunaPartita() { return Atteso(lampo::Fase::NessunaPartita); }
inline QString SceltaSimbolo() { return Atteso(lampo::Fase::SceltaSimbolo); }
inline QString InGioco() { return Atteso(lampo::Fase::InGioco); }
inline QString Ripristinata() { return Atteso(lampo::Fase::Ripristinata); }
inline QString Vinta(bool finestra) { return Atteso(lampo::Fase::Vinta, finestra ? 1 : 0); }
inline QString Ferma() { return Atteso(lampo::Fase::Ferma); }

}  // namespace banco
