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
#include <optional>
#include <string>
#include <string_view>

#include "game/gioco.h"
#include "tests/support/doppi.h"
#include "tests/support/fasi_attese.h"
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

struct BancoFinestra {
  lampo::Gioco gioco;
  lampo::test::DialoghiScriptati dialoghi;
  lampo::test::OrologioFisso orologio;
  std::unique_ptr<TForm4> guidaIniziale = std::make_unique<TForm4>();
  std::unique_ptr<lampo::TForm1> form1;
  int uscite = 0;

  BancoFinestra() {
    form1 = std::make_unique<lampo::TForm1>(gioco, dialoghi, orologio);
    form1->impostaGuidaIniziale(*guidaIniziale);
    form1->impostaUscita([this] { ++uscite; });
  }
  ~BancoFinestra() {
    form1.reset();
    guidaIniziale.reset();
  }

  template <typename T>
  T* figlio(std::string_view nome) const {
    return form1->findChild<T*>(QString::fromLatin1(nome));
  }
  // Found by the object name the vocabulary gives it.
  QAction* voce(Voce v) const { return figlio<QAction>(lampo::Nome(v)); }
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

  // The window in the words of the tests' table of phases.
  QString stato() const {
    lampo::test::Aspetto aspetto;
    aspetto.abilitata = [this](Voce v) { return voce(v)->isEnabled(); };
    aspetto.visibile = [this](Controllo c) -> std::optional<bool> { return !figlio<QWidget>(lampo::Nome(c))->isHidden(); };
    aspetto.grigliaAbilitata = griglia().isEnabled();
    aspetto.finestra = form1->isVisible();
    return QString::fromStdString(lampo::test::Descrizione(aspetto));
  }
};

inline QString Atteso(lampo::Fase fase, std::optional<bool> finestra = std::nullopt) {
  return QString::fromStdString(lampo::test::Atteso(fase, finestra));
}

inline QString NessunaPartita() { return Atteso(lampo::Fase::NessunaPartita); }
inline QString SceltaSimbolo() { return Atteso(lampo::Fase::SceltaSimbolo); }
inline QString InGioco() { return Atteso(lampo::Fase::InGioco); }
inline QString Ripristinata() { return Atteso(lampo::Fase::Ripristinata); }
inline QString Vinta(bool finestra) { return Atteso(lampo::Fase::Vinta, finestra); }
inline QString Ferma() { return Atteso(lampo::Fase::Ferma); }

}  // namespace banco
