// What the secondary windows share: their set-up and their labels.
#pragma once

#include <QIcon>
#include <QPoint>
#include <QSize>
#include <QString>

class QLabel;
class QWidget;

namespace lampo {

struct ImpostazioniFinestra {
  const char* nome;    // the window's object name, "Form2" to "Form5"
  QString titolo;      // its caption at creation
  QIcon icona;
  QSize cliente;       // a client area of fixed size
  QPoint posizione;    // where it was designed, on the screen
};

// Sets a secondary window up as designed. None keeps the program running on
// its own: only the main window does.
void PreparaFinestra(QWidget& finestra, const ImpostazioniFinestra& impostazioni);

// Gives the window the caption `titolo`, shown exactly as it is. Qt reads
// "[*]" in a title as the mark of a modified document and drops it, and its
// platforms show the program's name for an empty title; here "[*]" stays
// and an empty caption shows an empty title bar. windowTitle() then holds
// Qt's form of the caption, TitoloDi() the caption itself.
void ImpostaTitolo(QWidget& finestra, const QString& titolo);
// The caption as ImpostaTitolo was given it (Qt's own titles as they are).
QString TitoloDi(const QWidget& finestra);

// A label of the information and victory windows: plain text, whatever the
// text holds, in bold Comic of 15 pixels, over what lies beneath it.
QLabel* Etichetta(QWidget* genitore, const char* nome);

}  // namespace lampo
