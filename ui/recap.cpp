#include "ui/recap.h"

#include <QLabel>

#include "ui/finestre.h"
#include "ui/immagini.h"

namespace lampo {

TForm5::TForm5()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  PreparaFinestra(*this, {"Form5", tr("Contatti"), immagini::IconaContatti(), {276, 214}, {218, 205}});

  // Larger than the client area and clipped by it; the window never scrolls.
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(0, 0, 313, 225);
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image1->setPixmap(immagini::Contatti());
}

}  // namespace lampo
