// The program's pictures and icons, drawn by the program itself at their
// exact sizes.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace lampo::immagini {

QPixmap Titolo();        // 450 x 400: the rainbow title on teal fading to black
QPixmap Sfondo();        // 526 x 481: cyan to black, small dark title at the top
QPixmap Vittoria();      // 412 x 302: the celebration, winner left, loser right
QPixmap Contatti();      // 275 x 214: the credits on red to yellow
QPixmap Informazioni();  // 441 x 273: teal gradient, the name in black capitals

// The title drawn afresh. Titolo() shows the copy drawn when the program was
// built, so start-up pays for no drawing and no large fonts.
QImage DisegnaTitolo();

// 32 x 32 window icons, one for each window, and the program's own.
QIcon IconaPrincipale();
QIcon IconaInformazioni();
QIcon IconaVittoria();
QIcon IconaGuida();
QIcon IconaContatti();
QIcon IconaProgramma();

}  // namespace lampo::immagini
