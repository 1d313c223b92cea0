#include "ui/lampo2.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QScrollArea>
#include <QString>

#include "ui/finestre.h"
#include "ui/immagini.h"
#include "ui/testo_qt.h"

namespace lampo {

namespace {

// The picture centred in a control of another size, the way the original
// form centres it: the offsets round towards zero, so a picture taller than
// its control by an odd number of rows loses one more at the bottom. What
// the picture does not cover stays transparent.
QPixmap Centrata(const QPixmap& quadro, QSize controllo) {
  // In the window's pixels, at the picture's own density.
  const qreal dpr = quadro.devicePixelRatio();
  const QSize misura = quadro.deviceIndependentSize().toSize();
  QPixmap tela(controllo * dpr);
  tela.setDevicePixelRatio(dpr);
  tela.fill(Qt::transparent);
  QPainter p(&tela);
  p.drawPixmap((controllo.width() - misura.width()) / 2, (controllo.height() - misura.height()) / 2, quadro);
  return tela;
}

// As the original form's automatic scroll range: it reaches every control
// on the form, the labels included, however far a long name takes them.
void CopriControlli(QWidget& contenuto) {
  QRect tutti(0, 0, 1, 1);
  for (const QWidget* controllo : contenuto.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!controllo->isHidden() || !controllo->testAttribute(Qt::WA_WState_ExplicitShowHide))
      tutti |= controllo->geometry();
  }
  contenuto.setFixedSize(tutti.right() + 1, tutti.bottom() + 1);
}

void Mostra(QLabel* etichetta, const QString& testo) {
  etichetta->setText(testo);
  etichetta->adjustSize();
  CopriControlli(*etichetta->parentWidget());
}

}  // namespace

TForm3::TForm3(Gioco& gioco, QWidget& principale)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      gioco_(gioco),
      principale_(principale) {
  PreparaFinestra(*this, {"Form3", tr("Vittoria"), immagini::IconaVittoria(), {415, 291}, {211, 196}});

  // The picture control is larger than the client area, and the window
  // scrolls to reach the rest of it.
  area_ = new QScrollArea(this);
  area_->setObjectName(QStringLiteral("ScrollBox"));
  area_->setFrameShape(QFrame::NoFrame);
  area_->setGeometry(0, 0, 415, 291);
  area_->setWidgetResizable(false);
  auto* contenuto = new QWidget;
  contenuto->setObjectName(QStringLiteral("Contenuto"));
  contenuto->setFixedSize(417, 297);

  Image1 = new QLabel(contenuto);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(0, 0, 417, 297);
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image1->setPixmap(Centrata(immagini::Vittoria(), Image1->size()));
  Image1->setToolTip(tr("Cliccare per uscire"));
  Image1->setMouseTracking(true);
  Image1->installEventFilter(this);

  // Siblings of the picture, not children: the pointer over a label's text
  // does not count as over the picture.
  Label1 = Etichetta(contenuto, "Label1");
  Label1->move(32, 120);
  Mostra(Label1, QString());
  Label2 = Etichetta(contenuto, "Label2");
  Label2->move(216, 120);
  Mostra(Label2, QString());
  area_->setWidget(contenuto);
}

void TForm3::Image1MouseMove() {
  const std::string nome1 = gioco_.partita.giocatore1.testo();
  const std::string nome2 = gioco_.partita.giocatore2.testo();
  // One argument each: a name's own "%1" stays as it is.
  if (gioco_.vincitore == nome1) {
    Mostra(Label1, tr("%1 ha vinto").arg(DaCp1252(nome1)));
    Mostra(Label2, tr("%1 ha perso").arg(DaCp1252(nome2)));
  } else {
    Mostra(Label2, tr("%1 ha perso").arg(DaCp1252(nome1)));
    Mostra(Label1, tr("%1 ha vinto").arg(DaCp1252(nome2)));
  }
}

void TForm3::Image1DblClick() {
  principale_.show();
  principale_.raise();
  principale_.activateWindow();
}

// The user cannot close it (the title bar has no close box, and Alt+F4 or the
// window manager's own close ask spontaneously); the application still can,
// when it ends.
void TForm3::closeEvent(QCloseEvent* evento) {
  if (evento->spontaneous())
    evento->ignore();
  else
    QWidget::closeEvent(evento);
}

bool TForm3::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto == Image1) {
    if (evento->type() == QEvent::MouseMove) {
      Image1MouseMove();
    } else if (evento->type() == QEvent::MouseButtonDblClick &&
               static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
      Image1DblClick();
      return true;
    }
  }
  return QWidget::eventFilter(oggetto, evento);
}

}  // namespace lampo
