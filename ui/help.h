// The help window: a read-only text about the game, its options and keys.
#pragma once

#include <QString>
#include <QWidget>

class QPlainTextEdit;

namespace lampo {
// The help text, 55 lines joined with "\n", from the catalogue.
QString TestoGuida();

class TForm4 : public QWidget {
  Q_OBJECT

 public:
  // A window made with a proprietario is deleted together with it, but stays
  // a separate top-level window. Hidden until the caller shows it.
  explicit TForm4(TForm4* proprietario = nullptr);

  void FormCreate();

  QPlainTextEdit* Memo1 = nullptr;
};

}  // namespace lampo
