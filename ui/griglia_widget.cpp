// The board widget: painting like a string grid, the click contract of the
// mouse and the keys, and the cells as seen by screen readers.
#include "ui/griglia_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimerEvent>
#include <QWindow>
#include <algorithm>

#include "ui/disegno_griglia.h"
#include "ui/testo_qt.h"

namespace lampo {
namespace {

constexpr int kNumeroCelle = kColonne * kRighe;

int IndiceCella(int colonna, int riga) { return riga * kColonne + colonna; }

// -1 before the first cell, numero past the last one, else the cell under the coordinate.
int CellaSulAsse(int coordinata, int numero) {
  const int dentro = coordinata - GrigliaWidget::kBordo;
  if (dentro < 0) return -1;
  return std::min(dentro / GrigliaWidget::kPasso, numero);
}

int Direzione(int cella, int numero) { return cella < 0 ? -1 : (cella >= numero ? 1 : 0); }

QString NomeCella(int colonna, int riga) {
  return QStringLiteral("colonna %1, riga %2").arg(colonna + 1).arg(riga + 1);
}

// One cell for screen readers; it lives in Qt's cache, owned by the board's interface.
class CellaAccessibile final : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  CellaAccessibile(GrigliaWidget* griglia, int colonna, int riga)
      : griglia_(griglia), colonna_(colonna), riga_(riga) {}

  bool isValid() const override { return !griglia_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return griglia_ ? griglia_->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return griglia_ ? QAccessible::queryAccessibleInterface(griglia_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text tipo) const override {
    if (!griglia_) return {};
    switch (tipo) {
      case QAccessible::Name:
        return NomeCella(colonna_, riga_);
      case QAccessible::Value:
      case QAccessible::Description: {
        const std::string testo = griglia_->cella(colonna_, riga_);
        return testo.empty() ? QStringLiteral("vuota") : DaCp1252(testo);
      }
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}  // only the program writes cells

  QRect rect() const override {
    if (!griglia_) return {};
    const QRect locale = GrigliaWidget::rettangoloCella(colonna_, riga_);
    return QRect(griglia_->mapToGlobal(locale.topLeft()), locale.size());
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  void* interface_cast(QAccessible::InterfaceType tipo) override {
    if (tipo == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
  }
  QAccessible::State state() const override {
    QAccessible::State stato;
    if (!griglia_) return stato;
    stato.readOnly = true;
    stato.focusable = true;
    stato.selectable = true;
    const bool corrente =
        griglia_->colonnaCorrente() == colonna_ && griglia_->rigaCorrente() == riga_;
    stato.selected = corrente && griglia_->isEnabled();
    stato.focused = corrente && griglia_->hasFocus();
    stato.disabled = !griglia_->isEnabled();
    stato.invisible = !griglia_->isVisible();
    return stato;
  }

  bool isSelected() const override { return state().selected; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return colonna_; }
  int rowIndex() const override { return riga_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  QPointer<GrigliaWidget> griglia_;
  int colonna_;
  int riga_;
};

// The board for screen readers: a table whose 150 children are the cells,
// row by row from the top left.
class GrigliaAccessibile final : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit GrigliaAccessibile(GrigliaWidget* griglia)
      : QAccessibleWidget(griglia, QAccessible::Table) {}
  ~GrigliaAccessibile() override {
    for (QAccessible::Id id : celle_) {
      if (id != 0) QAccessible::deleteAccessibleInterface(id);
    }
  }

  int childCount() const override { return kNumeroCelle; }
  QAccessibleInterface* child(int indice) const override {
    if (indice < 0 || indice >= kNumeroCelle) return nullptr;
    QAccessible::Id& id = celle_[static_cast<std::size_t>(indice)];
    if (id == 0) {
      id = QAccessible::registerAccessibleInterface(
          new CellaAccessibile(griglia(), indice % kColonne, indice / kColonne));
    }
    return QAccessible::accessibleInterface(id);
  }
  int indexOfChild(const QAccessibleInterface* figlio) const override {
    for (int indice = 0; indice < kNumeroCelle; ++indice) {
      const QAccessible::Id id = celle_[static_cast<std::size_t>(indice)];
      if (id != 0 && QAccessible::accessibleInterface(id) == figlio) return indice;
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint locale = griglia()->mapFromGlobal(QPoint(x, y));
    const int colonna = CellaSulAsse(locale.x(), kColonne);
    const int riga = CellaSulAsse(locale.y(), kRighe);
    if (colonna < 0 || colonna >= kColonne || riga < 0 || riga >= kRighe) return nullptr;
    return child(IndiceCella(colonna, riga));
  }
  QAccessibleInterface* focusChild() const override {
    if (!griglia()->hasFocus()) return nullptr;
    return corrente();
  }
  void* interface_cast(QAccessible::InterfaceType tipo) override {
    if (tipo == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(tipo);
  }

  // The table as a whole; the only selection is the current cell, which the user moves
  // with the mouse and the keys, never through the screen reader.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int riga, int colonna) const override {
    if (colonna < 0 || colonna >= kColonne || riga < 0 || riga >= kRighe) return nullptr;
    return child(IndiceCella(colonna, riga));
  }
  int selectedCellCount() const override { return griglia()->isEnabled() ? 1 : 0; }
  QList<QAccessibleInterface*> selectedCells() const override {
    if (!griglia()->isEnabled()) return {};
    return {corrente()};
  }
  QString columnDescription(int colonna) const override {
    return QStringLiteral("colonna %1").arg(colonna + 1);
  }
  QString rowDescription(int riga) const override { return QStringLiteral("riga %1").arg(riga + 1); }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return kColonne; }
  int rowCount() const override { return kRighe; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  GrigliaWidget* griglia() const { return static_cast<GrigliaWidget*>(widget()); }
  QAccessibleInterface* corrente() const {
    return child(IndiceCella(griglia()->colonnaCorrente(), griglia()->rigaCorrente()));
  }

  mutable std::array<QAccessible::Id, kNumeroCelle> celle_{};
};

QAccessibleInterface* FabbricaAccessibile(const QString& classe, QObject* oggetto) {
  if (classe == QLatin1String(GrigliaWidget::staticMetaObject.className()) && oggetto &&
      oggetto->isWidgetType()) {
    return new GrigliaAccessibile(static_cast<GrigliaWidget*>(oggetto));
  }
  return nullptr;
}

}  // namespace

GrigliaWidget::GrigliaWidget(QWidget* parent) : QWidget(parent) {
  static const bool fabbricaInstallata = [] {
    QAccessible::installFactory(FabbricaAccessibile);
    return true;
  }();
  (void)fabbricaInstallata;
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFont(disegno_griglia::Font());
}

QSize GrigliaWidget::sizeHint() const { return {disegno_griglia::kLarghezza, disegno_griglia::kAltezza}; }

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
  if (QAccessible::isActive()) {
    QAccessibleValueChangeEvent valore(this, testo.empty() ? QStringLiteral("vuota") : DaCp1252(testo));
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
  const int colonna = CellaSulAsse(posizione.x(), kColonne);
  const int riga = CellaSulAsse(posizione.y(), kRighe);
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
  const int colonna = CellaSulAsse(posizione.x(), kColonne);
  const int riga = CellaSulAsse(posizione.y(), kRighe);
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
