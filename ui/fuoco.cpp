// The focus mark of the check boxes and of the board's current cell.
#include "ui/fuoco.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QPainter>
#include <QRect>
#include <QStyle>
#include <QStyleOptionButton>

#include "ui/disegno_griglia.h"

namespace lampo {

namespace {

// Paints the button as its style does, then the ring on top.
class FiltroFuoco final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    auto* pulsante = qobject_cast<QAbstractButton*>(oggetto);
    if (evento->type() != QEvent::Paint || pulsante == nullptr || !pulsante->hasFocus())
      return QObject::eventFilter(oggetto, evento);
    static_cast<QObject*>(pulsante)->event(evento);
    QStyleOptionButton opzione;
    opzione.initFrom(pulsante);
    opzione.text = pulsante->text();
    opzione.icon = pulsante->icon();
    opzione.iconSize = pulsante->iconSize();
    const QStyle::SubElement elemento =
        qobject_cast<QCheckBox*>(pulsante) ? QStyle::SE_CheckBoxFocusRect : QStyle::SE_PushButtonFocusRect;
    // Around the text, a pixel clear of it each side, from the button's top to
    // its bottom: an underlined text keeps its underline in view.
    const QRect testo = pulsante->style()->subElementRect(elemento, &opzione, pulsante);
    const QRect anello = QRect(testo.left() - 2, 0, testo.width() + 4, pulsante->height()) & pulsante->rect();
    QPainter pittore(pulsante);
    disegno_griglia::DisegnaAnelloFuoco(pittore, anello);
    return true;
  }
};

}  // namespace

void MostraFuoco(QAbstractButton& pulsante) {
  pulsante.installEventFilter(new FiltroFuoco(&pulsante));
}

}  // namespace lampo
