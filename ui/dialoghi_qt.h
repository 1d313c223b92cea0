// The dialogs of the commands on screen: Qt's message box, a small input box
// and Qt's own (non-native) file dialog, each parentless and application-modal.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "comandi/dialoghi.h"

namespace lampo {

class DialoghiQt final : public Dialoghi {
 public:
  DialoghiQt() = default;

  Risposta messaggio(const Testo& testo, TipoMessaggio tipo, Pulsanti pulsanti) override;
  std::string inputBox(const Testo& caption, const Testo& prompt, const std::string& iniziale) override;
  bool esegui(DialogoFile& dialogo) override;
  void erroreApplicazione(const std::string& testo) override;
};

// A filter of "shown|pattern" pairs as Qt's "shown (pattern)" entries, in
// their order. Patterns separated by ";" become Qt's blank-separated list.
QStringList FiltriQt(const QString& filtro);

}  // namespace lampo
