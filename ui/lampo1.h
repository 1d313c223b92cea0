// The game information window: the players, the date and time of the record
// and the current symbol, recomputed at every mouse move over its picture.
#pragma once

#include <QLocale>
#include <QString>
#include <QWidget>

#include "game/gioco.h"

class QLabel;

namespace lampo {

class TForm2 : public QWidget {
  Q_OBJECT

 public:
  // Top-level, without an owner; the caller shows it and keeps no reference.
  explicit TForm2(Gioco& gioco, QWidget* parent = nullptr);

  // Caption, nome1, nome2 and the five values from the record and segno as
  // they stand now.
  void Image1MouseMove();

  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label10 = nullptr;

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  Gioco& gioco_;
};

// A locale's long time format (Qt's pattern) without its time zone, and
// with seconds even where the locale leaves them out.
QString FormatoOraLungo(const QString& formatoDelLocale);
// A record's date in the short date format, its time in the long time
// format; empty for a value that is no date-time.
QString TestoData(double valore, const QLocale& locale);
QString TestoOra(double valore, const QLocale& locale);

}  // namespace lampo
