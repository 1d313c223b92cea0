// The program's pictures, drawn afresh at a density (dpr pixels of their own
// to each of the windows' pixels). immagini.h keeps what is drawn, and
// declares the title's, which the build draws too.
#pragma once

#include <QImage>

namespace lampo::immagini {

QImage DisegnaSfondo(qreal dpr);
QImage DisegnaVittoria(qreal dpr);
QImage DisegnaContatti(qreal dpr);
QImage DisegnaInformazioni(qreal dpr);

}  // namespace lampo::immagini
