// The board's interfaces for screen readers, built by Qt on demand: by an
// assistive tool that asks, or by a test.
#include "ui/griglia_accessibile.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QWindow>
#include <array>

#include "ui/griglia_widget.h"
#include "ui/testo_qt.h"

namespace lampo {
namespace {

// Both numbers are spoken from one, though the program counts from zero: colonna 0, riga 0 reads
// "colonna 1, riga 1". The context given to translate is the board widget's class, the one its own
// tr() uses, so "vuota" has a single translation for both.
QString NomeCella(int colonna, int riga) {
  return QCoreApplication::translate("lampo::GrigliaWidget", "colonna %1, riga %2").arg(colonna + 1).arg(riga + 1);
}

// One cell for screen readers; it lives in Qt's cache, owned by the board's interface.
class CellaAccessibile final : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  CellaAccessibile(GrigliaWidget* griglia, int colonna, int riga)
      : griglia_(griglia), colonna_(colonna), riga_(riga) {}

  // Turns false once the board widget is destroyed, since griglia_ is then null. A tool may still
  // hold the cell at that moment, so the methods that read the board test griglia_ first and
  // return an empty result.
  bool isValid() const override { return !griglia_.isNull(); }
  // A cell has no QObject of its own. That is why it is registered by hand and reached through an
  // id, and why the widget's events are raised on the board with the cell's index set by setChild.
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

  // The hint shows up in the description only, the value staying the bare symbol. For a hinted
  // cell at colonna 3, riga 2 holding "X", the name is "colonna 4, riga 3", the value "X" and the
  // description "X, mossa suggerita". With no hint suggerita() is (-1, -1), which matches no cell.
  QString text(QAccessible::Text tipo) const override {
    if (!griglia_) return {};
    switch (tipo) {
      case QAccessible::Name:
        return NomeCella(colonna_, riga_);
      case QAccessible::Value:
      case QAccessible::Description: {
        const std::string testo = griglia_->cella(colonna_, riga_);
        const QString valore =
            testo.empty() ? QCoreApplication::translate("lampo::GrigliaWidget", "vuota") : DaCp1252(testo);
        if (tipo == QAccessible::Description && griglia_->suggerita() == QPoint(colonna_, riga_)) {
          return QCoreApplication::translate("lampo::GrigliaWidget", "%1, mossa suggerita").arg(valore);
        }
        return valore;
      }
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}  // only the program writes cells

  // In screen pixels. Only the corner needs mapping, as the size does not change.
  QRect rect() const override {
    if (!griglia_) return {};
    const QRect locale = GrigliaWidget::rettangoloCella(colonna_, riga_);
    return QRect(griglia_->mapToGlobal(locale.topLeft()), locale.size());
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  // The cast to the table cell base must come before the conversion to void*: with two base
  // classes that part of the object has its own address, and the caller casts the pointer straight
  // back to it.
  void* interface_cast(QAccessible::InterfaceType tipo) override {
    if (tipo == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
  }
  // Selected follows the current cell while the board is enabled, with or without the keyboard
  // focus, just as the board paints it; focused needs the focus as well.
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
  // Does not own the board; it becomes null by itself when the widget is destroyed.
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
  // The cells were registered in Qt's cache, which does not drop them along with the board's
  // interface, so they are deleted here. An id of 0 is a cell that was never asked for.
  ~GrigliaAccessibile() override {
    for (QAccessible::Id id : celle_) {
      if (id != 0) QAccessible::deleteAccessibleInterface(id);
    }
  }

  // A table without a name is read out as "table" alone; the board's hint
  // says what it is for. A name given to the widget comes first.
  QString text(QAccessible::Text tipo) const override {
    const QString testo = QAccessibleWidget::text(tipo);
    if (tipo == QAccessible::Name && testo.isEmpty()) return griglia()->toolTip();
    return testo;
  }

  int childCount() const override { return kNumeroCelle; }
  // Builds a cell the first time it is asked for and returns the same object afterwards. The index
  // runs along the rows: 37 gives colonna 37 % 15 = 7 and riga 37 / 15 = 2. IndiceCella is the
  // inverse, and the two must stay in step.
  QAccessibleInterface* child(int indice) const override {
    if (indice < 0 || indice >= kNumeroCelle) return nullptr;
    QAccessible::Id& id = celle_[static_cast<std::size_t>(indice)];
    if (id == 0) {
      id = QAccessible::registerAccessibleInterface(
          new CellaAccessibile(griglia(), indice % kColonne, indice / kColonne));
    }
    return QAccessible::accessibleInterface(id);
  }
  // Searches only the cells already built, without building more: one that was never built cannot
  // be the one passed in.
  int indexOfChild(const QAccessibleInterface* figlio) const override {
    for (int indice = 0; indice < kNumeroCelle; ++indice) {
      const QAccessible::Id id = celle_[static_cast<std::size_t>(indice)];
      if (id != 0 && QAccessible::accessibleInterface(id) == figlio) return indice;
    }
    return -1;
  }
  // Takes screen coordinates. The lines after a cell count as that cell: at x = 28 in the board,
  // (28 - 2) / 29 is column 0, although its rect() ends at 26. The border before the cells gives
  // -1, and from x = 437 on the result is 15, so both are refused.
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint locale = griglia()->mapFromGlobal(QPoint(x, y));
    const int colonna = GrigliaWidget::cellaSulAsse(locale.x(), kColonne);
    const int riga = GrigliaWidget::cellaSulAsse(locale.y(), kRighe);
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
  // Qt passes the row first, while IndiceCella takes the column first: cellAt(2, 7) is child 2 *
  // 15 + 7 = 37.
  QAccessibleInterface* cellAt(int riga, int colonna) const override {
    if (colonna < 0 || colonna >= kColonne || riga < 0 || riga >= kRighe) return nullptr;
    return child(IndiceCella(colonna, riga));
  }
  // There is a current cell at all times, so an enabled board has exactly one selected cell. This
  // has to agree with selectedCells() and with the selected state of the cells.
  int selectedCellCount() const override { return griglia()->isEnabled() ? 1 : 0; }
  QList<QAccessibleInterface*> selectedCells() const override {
    if (!griglia()->isEnabled()) return {};
    return {corrente()};
  }
  QString columnDescription(int colonna) const override {
    return QCoreApplication::translate("lampo::GrigliaWidget", "colonna %1").arg(colonna + 1);
  }
  QString rowDescription(int riga) const override {
    return QCoreApplication::translate("lampo::GrigliaWidget", "riga %1").arg(riga + 1);
  }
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
  // The board keeps its size, so no row or column comes or goes and the ids stored by index stay
  // right.
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  // The constructor accepts only a GrigliaWidget, so the widget kept by the base class is one.
  GrigliaWidget* griglia() const { return static_cast<GrigliaWidget*>(widget()); }
  QAccessibleInterface* corrente() const {
    return child(IndiceCella(griglia()->colonnaCorrente(), griglia()->rigaCorrente()));
  }

  // The id of each cell by its child index, 0 until child() builds it; mutable because child() is
  // const.
  mutable std::array<QAccessible::Id, kNumeroCelle> celle_{};
};

// Qt calls this with a class name and the object. Null for any other class lets Qt go on to its
// other factories and its own interfaces; a new interface passes to Qt, which keeps it in its
// cache.
QAccessibleInterface* FabbricaAccessibile(const QString& classe, QObject* oggetto) {
  if (classe == QLatin1String(GrigliaWidget::staticMetaObject.className()) && oggetto &&
      oggetto->isWidgetType()) {
    return new GrigliaAccessibile(static_cast<GrigliaWidget*>(oggetto));
  }
  return nullptr;
}

}  // namespace

// Each board's constructor calls this, so the factory is in place before anyone can ask about a
// board. The initialiser of a local static runs once, which makes the later calls do nothing.
void InstallaGrigliaAccessibile() {
  static const bool installata = [] {
    QAccessible::installFactory(FabbricaAccessibile);
    return true;
  }();
  (void)installata;
}

}  // namespace lampo
