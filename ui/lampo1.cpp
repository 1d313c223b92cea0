/*
 * Lays out a fixed window of five captions and five value labels over a picture; the values start
 * empty. The picture sends its mouse moves through eventFilter to Image1MouseMove, which rereads
 * the game's record, rewrites the title and refills the values. That refresh also writes to the
 * shared Gioco, copying both names into nome1 and nome2. Date and time go through TestoData and
 * TestoOra, which turn the record's numbers into locale text, and the time pattern is first
 * reshaped by FormatoOraLungo.
 */
#include "ui/lampo1.h"

#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QTime>
#include <algorithm>
#include <string>

#include "game/data_ora.h"
#include "ui/finestre.h"
#include "ui/immagini.h"
#include "ui/testo_qt.h"

namespace lampo {

namespace {

constexpr int kColonnaValori = 260;
constexpr int kLarghezzaVuota = 7;
constexpr int kAltezzaEtichetta = 21;

// A value label grows and shrinks with its text, never below its empty size.
void Mostra(QLabel* etichetta, const QString& testo) {
  // The text goes in first because sizeHint measures what the label holds now. An empty label
  // stays at 7 by 21.
  etichetta->setText(testo);
  const QSize misura = etichetta->sizeHint();
  etichetta->resize(std::max(kLarghezzaVuota, misura.width()), std::max(kAltezzaEtichetta, misura.height()));
}

bool Separa(QChar c) {
  return c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char('(') || c == QLatin1Char('[');
}

}  // namespace

QString FormatoOraLungo(const QString& formato) {
  QString risultato;
  // Inside quotes the letters are literal text, so a t, s or m there is copied and not taken for a
  // field. A doubled quote flips the flag twice and leaves it as it was.
  bool citato = false;
  bool secondi = false;
  qsizetype dopoMinuti = -1;  // where the seconds go when the format has none
  for (qsizetype i = 0; i < formato.size(); ++i) {
    const QChar c = formato[i];
    if (c == QLatin1Char('\'')) {
      citato = !citato;
      risultato += c;
      continue;
    }
    // With "HH:mm:ss (t)" the bracket and the blank already copied are chopped, a run of t counts
    // as one zone, and the closing bracket is skipped, which leaves "HH:mm:ss". Chopping stops at
    // the minutes' own m, so dopoMinuti stays inside the text.
    if (!citato && c == QLatin1Char('t')) {
      // The zone goes with the blanks, commas and brackets that set it apart.
      while (!risultato.isEmpty() && Separa(risultato.back())) risultato.chop(1);
      while (i + 1 < formato.size() && formato[i + 1] == QLatin1Char('t')) ++i;
      while (i + 1 < formato.size() && (formato[i + 1] == QLatin1Char(')') || formato[i + 1] == QLatin1Char(']')))
        ++i;
      // A zone at the very start also takes the blanks after it. Elsewhere they stay, as they
      // separate what follows.
      if (risultato.isEmpty()) {
        while (i + 1 < formato.size() && formato[i + 1].isSpace()) ++i;
      }
      continue;
    }
    if (!citato && c == QLatin1Char('s')) secondi = true;
    risultato += c;
    if (!citato && c == QLatin1Char('m')) dopoMinuti = risultato.size();
  }
  // "h:mm AP" has dopoMinuti at 4 and becomes "h:mm:ss AP". A pattern with no minutes keeps -1 and
  // gets no seconds.
  if (!secondi && dopoMinuti >= 0) risultato.insert(dopoMinuti, QStringLiteral(":ss"));
  return risultato.trimmed();
}

QString TestoData(double valore, const QLocale& locale) {
  const auto data = DataDaValore(valore);
  if (!data) return {};
  return locale.toString(QDate(data->anno, data->mese, data->giorno), QLocale::ShortFormat);
}

QString TestoOra(double valore, const QLocale& locale) {
  const auto ora = OraDaValore(valore);
  if (!ora) return {};
  return locale.toString(QTime(ora->ore, ora->minuti, ora->secondi, ora->millisecondi),
                         FormatoOraLungo(locale.timeFormat(QLocale::LongFormat)));
}

TForm2::TForm2(Gioco& gioco, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      gioco_(gioco) {
  PreparaFinestra(*this, {"Form2", QString(), immagini::IconaInformazioni(), {434, 273}, {193, 226}});

  // Created first, so it lies below every label.
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  // Spans x from -8 to 441, so it overhangs the 434 wide window on both sides.
  Image1->setGeometry(-8, 0, 449, 273);
  Image1->setPixmap(immagini::Informazioni());
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setScaledContents(false);
  // Without tracking, Qt reports moves only while a button is held, and the values would not
  // refresh on a plain hover.
  Image1->setMouseTracking(true);
  Image1->installEventFilter(this);

  struct Fissa {
    QLabel** etichetta;
    const char* nome;
    int top;
    QString testo;
  };
  // Each row carries the address of a member pointer, so the loop fills the public fields
  // themselves.
  const Fissa fisse[] = {
      {&Label1, "Label1", 72, tr("Giocatore n° 1 :")},
      {&Label2, "Label2", 112, tr("Giocatore n°2 :")},
      {&Label3, "Label3", 152, tr("Data partita :")},
      {&Label4, "Label4", 192, tr("Ora fine partita :")},
      {&Label5, "Label5", 232, tr("Ultimo segno  giocato :")},
  };
  for (const Fissa& f : fisse) {
    *f.etichetta = Etichetta(this, f.nome);
    (*f.etichetta)->setText(f.testo);
    (*f.etichetta)->setGeometry(40, f.top, 200, kAltezzaEtichetta);
  }

  struct Valore {
    QLabel** etichetta;
    const char* nome;
    int top;
  };
  // The tops repeat those of the captions, which end at x 240, so each value stands on its
  // caption's row.
  const Valore valori[] = {
      {&Label6, "Label6", 72}, {&Label7, "Label7", 112}, {&Label8, "Label8", 152},
      {&Label9, "Label9", 192}, {&Label10, "Label10", 232},
  };
  for (const Valore& v : valori) {
    *v.etichetta = Etichetta(this, v.nome);
    (*v.etichetta)->move(kColonnaValori, v.top);
    Mostra(*v.etichetta, QString());
  }
}

void TForm2::Image1MouseMove() {
  const TPartita& partita = gioco_.partita;
  // Both names in one call: neither is read for places.
  ImpostaTitolo(*this, tr("Informazioni partita %1 contro %2")
                           .arg(DaCp1252(partita.giocatore1.testo()), DaCp1252(partita.giocatore2.testo())));
  gioco_.nome1 = partita.giocatore1.testo();
  gioco_.nome2 = partita.giocatore2.testo();
  Mostra(Label6, DaCp1252(gioco_.nome1));
  Mostra(Label7, DaCp1252(gioco_.nome2));
  const QLocale locale = QLocale::system();
  Mostra(Label8, TestoData(partita.data, locale));
  Mostra(Label9, TestoOra(partita.ora, locale));
  Mostra(Label10, DaCp1252(gioco_.segno));
}

bool TForm2::eventFilter(QObject* oggetto, QEvent* evento) {
  // The move is observed, not consumed: the base class's answer is returned.
  if (oggetto == Image1 && evento->type() == QEvent::MouseMove) Image1MouseMove();
  return QWidget::eventFilter(oggetto, evento);
}

}  // namespace lampo
