/*
 * Turns a Testo into the text on screen. A literal is only decoded from Windows-1252; otherwise
 * the sentence is translated first and filled by Riempi afterwards, so a translation may reorder
 * its places.
 */
#include "ui/testi_qt.h"

#include <QCoreApplication>

#include "ui/testo_qt.h"

namespace lampo {

QString Traduci(const Testo& testo) {
  if (testo.letterale()) return DaCp1252(testo.testoLetterale());
  QStringList argomenti;
  for (const std::string& a : testo.argomenti()) argomenti.append(DaCp1252(a));
  return Riempi(QCoreApplication::translate(testo.contesto(), testo.sorgente()), argomenti);
}

QString Riempi(const QString& formato, const QStringList& argomenti) {
  QString risultato;
  risultato.reserve(formato.size());
  for (qsizetype i = 0; i < formato.size(); ++i) {
    const QChar c = formato[i];
    if (c == QLatin1Char('%') && i + 1 < formato.size()) {
      const QChar cifra = formato[i + 1];
      const qsizetype n = cifra.unicode() - u'1';
      // With two arguments, %2 gives n = 1 and is filled, while %3 gives n = 2 and stays as
      // written.
      if (cifra >= QLatin1Char('1') && cifra <= QLatin1Char('9') && n < argomenti.size()) {
        risultato += argomenti[n];
        ++i;
        continue;
      }
    }
    risultato += c;
  }
  return risultato;
}

}  // namespace lampo
