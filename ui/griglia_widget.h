// The board on screen: 15 x 10 text cells of 25 x 25 pixels between 4-pixel
// silver lines. It turns mouse and keys into clicks with a current column,
// and nothing else: the rules run in grigliaClick.
#pragma once

#include <QBasicTimer>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <array>
#include <string>

#include "game/griglia.h"
#include "ui/disegno_griglia.h"

namespace lampo {

class GrigliaWidget : public QWidget, public Griglia {
  Q_OBJECT

 public:
  // Geometry of the cells, in widget pixels: cell (c, r) starts at
  // (kBordo + c * kPasso, kBordo + r * kPasso) and is followed by its lines.
  static constexpr int kBordo = disegno_griglia::kBordo;
  static constexpr int kPasso = disegno_griglia::kPasso;
  // The board's own size, which the main window gives it too.
  static constexpr int kLarghezza = disegno_griglia::kLarghezza;
  static constexpr int kAltezza = disegno_griglia::kAltezza;
  // Period of the walk of the current cell while the pointer is held beyond an edge.
  static constexpr int kPeriodoScorrimentoMs = 60;

  explicit GrigliaWidget(QWidget* parent = nullptr);

  std::string cella(int colonna, int riga) const override;
  void scriviCella(int colonna, int riga, const std::string& testo) override;
  int colonnaCorrente() const override { return colonna_; }
  int rigaCorrente() const { return riga_; }
  // Makes the cell current, as the program and not the user does: no click.
  // `suggerita` marks it as the hint, visibly and for screen readers, until
  // a cell next changes.
  void indica(int colonna, int riga, bool suggerita);
  // The cell marked as the hint; colonna -1 while none is.
  QPoint suggerita() const { return suggerita_; }

  // The rectangle of cell (colonna, riga) without its lines.
  static QRect rettangoloCella(int colonna, int riga);
  // The cell under a coordinate of one axis: -1 before the first, numero
  // past the last one.
  static int cellaSulAsse(int coordinata, int numero);
  QSize sizeHint() const override;

 signals:
  // A press and release that started on a cell, or a keyboard move of the
  // current cell. Never raised while hidden or disabled.
  void click();

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  void mouseMoveEvent(QMouseEvent* evento) override;
  void mouseReleaseEvent(QMouseEvent* evento) override;
  void mouseDoubleClickEvent(QMouseEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void timerEvent(QTimerEvent* evento) override;
  void focusInEvent(QFocusEvent* evento) override;
  void focusOutEvent(QFocusEvent* evento) override;
  void changeEvent(QEvent* evento) override;
  void hideEvent(QHideEvent* evento) override;

 private:
  bool puoReagire() const { return isEnabled() && isVisible(); }
  // Makes (colonna, riga) current, repaints and tells screen readers; false if it already was.
  bool impostaCorrente(int colonna, int riga);
  // Follows the pointer during a drag; beyond an edge it sets the walk direction.
  void seguiPuntatore(QPoint posizione);
  void interrompiTrascinamento();

  disegno_griglia::TestiCelle celle_{};
  int colonna_ = 0;
  int riga_ = 0;
  QPoint suggerita_{-1, -1};
  bool trascinando_ = false;  // a left press started on a cell and is not released yet
  int direzioneColonna_ = 0;  // -1, 0 or +1 while the pointer is beyond a side
  int direzioneRiga_ = 0;
  QBasicTimer scorrimento_;
};

}  // namespace lampo
