// A focus mark that shows on every background: the style's own focus frame
// is a thin line of the selection colour, which the main window's teal all
// but hides.
#pragma once

class QAbstractButton;

namespace lampo {

// While the button has the keyboard focus, the ring around its text, over
// whatever the style draws.
void MostraFuoco(QAbstractButton& pulsante);

}  // namespace lampo
