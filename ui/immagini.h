// The program's pictures and icons, drawn by the program itself at their
// exact sizes.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QList>
#include <QSize>
#include <cstdint>
#include <span>

namespace lampo::immagini {

// Each picture's size, in the windows' pixels.
inline constexpr QSize kMisuraTitolo{450, 400};
inline constexpr QSize kMisuraSfondo{526, 481};
inline constexpr QSize kMisuraVittoria{412, 302};
inline constexpr QSize kMisuraContatti{275, 214};
inline constexpr QSize kMisuraInformazioni{441, 273};

QPixmap Titolo();        // the rainbow title on teal fading to black
QPixmap Sfondo();        // cyan to black, small dark title at the top
QPixmap Vittoria();      // the celebration, winner left, loser right
QPixmap Contatti();      // the credits on red to yellow
QPixmap Informazioni();  // teal gradient, the name in black capitals

// Each picture is drawn at the highest density of the screens (their device
// pixel ratio), so that it is as sharp as the screen: a window scaled by 2
// shows it from twice the pixels, not stretched.

// The screens' highest density (1 before the application exists): a picture
// drawn for it is sharp there and scaled down, not up, on any other screen.
qreal Densita();

// The title drawn afresh at dpr. Titolo() shows a copy drawn when the
// program was built, at a density of 1 or 2, so start-up pays for no drawing
// and no large fonts; a screen of any other density has it drawn, once.
QImage DisegnaTitolo(qreal dpr = 1);

// 32 x 32 window icons, one for each window, and the program's own, from 16
// to 256 pixels. The main window's and the program's, the same drawing,
// show the sizes that the main window asks at start (32 pixels, 64 at a
// density of 2) as they were drawn when the program was built (incorporate.cpp).
QIcon IconaPrincipale();
QIcon IconaInformazioni();
QIcon IconaVittoria();
QIcon IconaGuida();
QIcon IconaContatti();
QIcon IconaProgramma();

// A size of an icon drawn when the program was built: lato x lato pixels of
// premultiplied ARGB, in the program's read-only data.
struct Incorporata {
  int lato;
  const std::uint32_t* pixel;
};
// The main window's and the program's drawing, offered at misure, showing
// the sizes of `incorporate` as they are and drawing any other.
QIcon IconaCinque(QList<QSize> misure, std::span<const Incorporata> incorporate);
// That drawing afresh, lato x lato, as the build keeps it.
QImage DisegnaIconaCinque(int lato);

}  // namespace lampo::immagini
