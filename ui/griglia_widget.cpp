// The board widget: painting like a string grid and the click contract of the
// mouse and the keys. Screen readers see it through griglia_accessibile.
#include "ui/griglia_widget.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QTimerEvent>
#include <algorithm>

#include "ui/disegno_griglia.h"
#include "ui/griglia_accessibile.h"
#include "ui/testo_qt.h"

namespace lampo {
namespace {

int Direzione(int cella, int numero) { return cella < 0 ? -1 : (cella >= numero ? 1 : 0); }

}  // namespace

GrigliaWidget::GrigliaWidget(QWidget* parent) : QWidget(parent) {
  InstallaGrigliaAccessibile();
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFont(disegno_griglia::Font());
}

QSize GrigliaWidget::sizeHint() const { return {kLarghezza, kAltezza}; }

int GrigliaWidget::cellaSulAsse(int coordinata, int numero) {
  const int dentro = coordinata - kBordo;
  if (dentro < 0) return -1;
  return std::min(dentro / kPasso, numero);
}

QRect GrigliaWidget::rettangoloCella(int colonna, int riga) {
  return disegno_griglia::RettangoloCella(colonna, riga);
}

std::string GrigliaWidget::cella(int colonna, int riga) const {
  return celle_[static_cast<std::size_t>(riga)][static_cast<std::size_t>(colonna)];
}

void GrigliaWidget::scriviCella(int colonna, int riga, const std::string& testo) {
  std::string& cella = celle_[static_cast<std::size_t>(riga)][static_cast<std::size_t>(colonna)];
  if (cella == testo) return;
  cella = testo;
  update(rettangoloCella(colonna, riga));
  // A hint is for the board it was given on.
  if (suggerita_.x() >= 0) {
    update(rettangoloCella(suggerita_.x(), suggerita_.y()));
    suggerita_ = {-1, -1};
  }
  if (QAccessible::isActive()) {
    QAccessibleValueChangeEvent valore(this, testo.empty() ? tr("vuota") : DaCp1252(testo));
    valore.setChild(IndiceCella(colonna, riga));
    QAccessible::updateAccessibility(&valore);
    QAccessibleEvent descrizione(this, QAccessible::DescriptionChanged);
    descrizione.setChild(IndiceCella(colonna, riga));
    QAccessible::updateAccessibility(&descrizione);
  }
}

void GrigliaWidget::paintEvent(QPaintEvent*) {
  QPainter pittore(this);
  disegno_griglia::CellaCorrente corrente;
  if (isEnabled()) corrente = {colonna_, riga_, hasFocus()};
  disegno_griglia::Disegna(pittore, rect(), palette(), font(), celle_, corrente);
  if (suggerita_.x() >= 0) {
    // A thick frame inside the cell, apart from the selection's colours.
    pittore.setPen(QPen(QColor(255, 200, 0), 3));
    pittore.setBrush(Qt::NoBrush);
    pittore.drawRect(rettangoloCella(suggerita_.x(), suggerita_.y()).adjusted(1, 1, -2, -2));
  }
}

void GrigliaWidget::indica(int colonna, int riga, bool suggerita) {
  if (suggerita_.x() >= 0) update(rettangoloCella(suggerita_.x(), suggerita_.y()));
  const bool spostata = impostaCorrente(colonna, riga);
  suggerita_ = suggerita ? QPoint(colonna_, riga_) : QPoint(-1, -1);
  update(rettangoloCella(colonna_, riga_));
  if (!QAccessible::isActive()) return;
  // The cell is read out as it is now, its hint included, even when the
  // current cell did not move.
  if (!spostata || !hasFocus()) {
    QAccessibleEvent fuoco(this, hasFocus() ? QAccessible::Focus : QAccessible::Selection);
    fuoco.setChild(IndiceCella(colonna_, riga_));
    QAccessible::updateAccessibility(&fuoco);
  }
  QAccessibleEvent descrizione(this, QAccessible::DescriptionChanged);
  descrizione.setChild(IndiceCella(colonna_, riga_));
  QAccessible::updateAccessibility(&descrizione);
}

bool GrigliaWidget::impostaCorrente(int colonna, int riga) {
  colonna = std::clamp(colonna, 0, kColonne - 1);
  riga = std::clamp(riga, 0, kRighe - 1);
  if (colonna == colonna_ && riga == riga_) return false;
  update(rettangoloCella(colonna_, riga_));
  colonna_ = colonna;
  riga_ = riga;
  update(rettangoloCella(colonna_, riga_));
  if (QAccessible::isActive() && hasFocus()) {
    QAccessibleEvent evento(this, QAccessible::Focus);
    evento.setChild(IndiceCella(colonna_, riga_));
    QAccessible::updateAccessibility(&evento);
  }
  return true;
}

void GrigliaWidget::mousePressEvent(QMouseEvent* evento) {
  if (evento->button() != Qt::LeftButton || !puoReagire()) {
    QWidget::mousePressEvent(evento);
    return;
  }
  const QPoint posizione = evento->position().toPoint();
  const int colonna = cellaSulAsse(posizione.x(), kColonne);
  const int riga = cellaSulAsse(posizione.y(), kRighe);
  if (colonna < 0 || colonna >= kColonne || riga < 0 || riga >= kRighe) {
    // The border and the strip past the last lines are no cell: no click.
    interrompiTrascinamento();
    return;
  }
  setFocus(Qt::MouseFocusReason);
  impostaCorrente(colonna, riga);
  trascinando_ = true;
  direzioneColonna_ = 0;
  direzioneRiga_ = 0;
  scorrimento_.stop();
}

void GrigliaWidget::seguiPuntatore(QPoint posizione) {
  const int colonna = cellaSulAsse(posizione.x(), kColonne);
  const int riga = cellaSulAsse(posizione.y(), kRighe);
  direzioneColonna_ = Direzione(colonna, kColonne);
  direzioneRiga_ = Direzione(riga, kRighe);
  // On an axis where the pointer is over the cells the current cell follows it at once;
  // on an axis where it is beyond an edge the timer walks it.
  impostaCorrente(direzioneColonna_ == 0 ? colonna : colonna_, direzioneRiga_ == 0 ? riga : riga_);
  if (direzioneColonna_ != 0 || direzioneRiga_ != 0) {
    if (!scorrimento_.isActive()) scorrimento_.start(kPeriodoScorrimentoMs, this);
  } else {
    scorrimento_.stop();
  }
}

void GrigliaWidget::mouseMoveEvent(QMouseEvent* evento) {
  if (!trascinando_ || !(evento->buttons() & Qt::LeftButton) || !puoReagire()) {
    QWidget::mouseMoveEvent(evento);
    return;
  }
  seguiPuntatore(evento->position().toPoint());
}

void GrigliaWidget::timerEvent(QTimerEvent* evento) {
  if (evento->timerId() != scorrimento_.timerId()) {
    QWidget::timerEvent(evento);
    return;
  }
  if (!trascinando_ || !puoReagire()) {
    interrompiTrascinamento();
    return;
  }
  impostaCorrente(colonna_ + direzioneColonna_, riga_ + direzioneRiga_);
}

void GrigliaWidget::mouseReleaseEvent(QMouseEvent* evento) {
  if (evento->button() != Qt::LeftButton || !trascinando_) {
    QWidget::mouseReleaseEvent(evento);
    return;
  }
  interrompiTrascinamento();
  if (puoReagire()) emit click();
}

void GrigliaWidget::mouseDoubleClickEvent(QMouseEvent* evento) {
  // The second press of a double click: neither it nor its release is a click.
  // The base class would treat it as a press, so it is not called.
  evento->accept();
}

void GrigliaWidget::keyPressEvent(QKeyEvent* evento) {
  const Qt::KeyboardModifiers modificatori = evento->modifiers() & ~Qt::KeypadModifier;
  const bool ctrl = modificatori == Qt::ControlModifier;
  if (!puoReagire() || !(modificatori == Qt::NoModifier || ctrl)) {
    QWidget::keyPressEvent(evento);
    return;
  }
  int colonna = colonna_;
  int riga = riga_;
  switch (evento->key()) {
    case Qt::Key_Left: colonna = ctrl ? 0 : colonna - 1; break;
    case Qt::Key_Right: colonna = ctrl ? kColonne - 1 : colonna + 1; break;
    case Qt::Key_Up: riga = ctrl ? 0 : riga - 1; break;
    case Qt::Key_Down: riga = ctrl ? kRighe - 1 : riga + 1; break;
    // Every row is visible, so a page is the whole board.
    case Qt::Key_PageUp: riga = 0; break;
    case Qt::Key_PageDown: riga = kRighe - 1; break;
    case Qt::Key_Home:
      colonna = 0;
      if (ctrl) riga = 0;
      break;
    case Qt::Key_End:
      colonna = kColonne - 1;
      if (ctrl) riga = kRighe - 1;
      break;
    default:
      QWidget::keyPressEvent(evento);
      return;
  }
  evento->accept();
  if (colonna < 0 || colonna >= kColonne || riga < 0 || riga >= kRighe) return;
  if (impostaCorrente(colonna, riga)) emit click();
}

void GrigliaWidget::interrompiTrascinamento() {
  trascinando_ = false;
  direzioneColonna_ = 0;
  direzioneRiga_ = 0;
  scorrimento_.stop();
}

void GrigliaWidget::focusInEvent(QFocusEvent* evento) {
  update(rettangoloCella(colonna_, riga_));
  QWidget::focusInEvent(evento);
}

void GrigliaWidget::focusOutEvent(QFocusEvent* evento) {
  // Losing the focus in the middle of a drag cancels it, as losing the mouse capture
  // does on Windows: the release that may follow is no click.
  interrompiTrascinamento();
  update(rettangoloCella(colonna_, riga_));
  QWidget::focusOutEvent(evento);
}

void GrigliaWidget::changeEvent(QEvent* evento) {
  if (evento->type() == QEvent::EnabledChange) {
    if (!isEnabled()) interrompiTrascinamento();
    update(rettangoloCella(colonna_, riga_));
  }
  QWidget::changeEvent(evento);
}

void GrigliaWidget::hideEvent(QHideEvent* evento) {
  interrompiTrascinamento();
  QWidget::hideEvent(evento);
}

}  // namespace lampo
