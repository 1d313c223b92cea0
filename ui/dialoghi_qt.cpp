#include "ui/dialoghi_qt.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>

#include "ui/finestre.h"
#include "ui/testi_qt.h"
#include "ui/testo_qt.h"

namespace lampo {

namespace {

// The file dialogs' column of kinds: Qt's Italian catalogue lacks these, so
// the program's carries them.
struct TestoConCommento {
  const char* testo;
  const char* commento;
};
[[maybe_unused]] constexpr TestoConCommento kTipiDelDialogo[] = {
    QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "Folder", "All other platforms"),
    QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "File Folder", "Match Windows Explorer"),
    QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "Shortcut", "All other platforms")};
[[maybe_unused]] constexpr const char* kAltriTipiDelDialogo[] = {
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Drive"), QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Unknown")};

QMessageBox::Icon Icona(TipoMessaggio tipo) {
  switch (tipo) {
    case TipoMessaggio::Avviso: return QMessageBox::Warning;
    case TipoMessaggio::Errore: return QMessageBox::Critical;
    case TipoMessaggio::Informazione: return QMessageBox::Information;
    case TipoMessaggio::Conferma: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// The platform's captions, which Qt's catalogue lacks: from the program's,
// in the desktop's language (see CaricaTraduzioniDellaPiattaforma).
QString Caption(TipoMessaggio tipo) {
  switch (tipo) {
    case TipoMessaggio::Avviso: return QCoreApplication::translate("MessageDlg", "Warning");
    case TipoMessaggio::Errore: return QCoreApplication::translate("MessageDlg", "Error");
    case TipoMessaggio::Informazione: return QCoreApplication::translate("MessageDlg", "Information");
    case TipoMessaggio::Conferma: return QCoreApplication::translate("MessageDlg", "Confirm");
  }
  return {};
}

// A box that shows its text literally, whatever the text holds.
void Prepara(QMessageBox& box, QMessageBox::Icon icona, const QString& caption, const QString& testo) {
  box.setIcon(icona);
  ImpostaTitolo(box, caption);
  box.setTextFormat(Qt::PlainText);
  box.setText(testo);
}

// Qt's file dialog with the checks made before it may return a name. Open:
// every chosen file must exist. Save: the folder must exist, a read-only file
// is refused, replacing a file and creating a new one are asked. The dialog
// asks these itself rather than leaving them to Qt, whose boxes would read a
// name like "<b>.lmp" as markup. Their texts are the platform's: the
// context "Piattaforma" of the program's catalogue, where Qt's lacks them.
class FileDialogQt final : public QFileDialog {
 public:
  explicit FileDialogQt(std::function<bool(const std::filesystem::path&)> sostituibile)
      : sostituibile_(std::move(sostituibile)) {
    setOption(QFileDialog::DontConfirmOverwrite);
  }

  void accept() override {
    const bool approvato = acceptMode() == QFileDialog::AcceptSave ? approvaSalvataggio() : approvaApertura();
    if (approvato) QFileDialog::accept();
  }

 private:
  bool approvaApertura() {
    for (const QString& scelto : selectedFiles()) {
      const QFileInfo info(scelto);
      if (!info.exists()) {
        avvisa(QCoreApplication::translate("Piattaforma", "%1\nFile not found.\nCheck the file name and try again.")
                   .arg(QDir::toNativeSeparators(info.absoluteFilePath())));
        return false;
      }
    }
    return true;
  }

  bool approvaSalvataggio() {
    const QStringList scelti = selectedFiles();
    if (scelti.isEmpty()) return true;
    const QFileInfo info(scelti.first());
    // A folder typed as the name: Qt opens it.
    if (info.isDir()) return true;
    const QString nome = QDir::toNativeSeparators(info.absoluteFilePath());
    if (!info.absoluteDir().exists()) {
      avvisa(QCoreApplication::translate("Piattaforma", "%1\nThe folder does not exist.\nCheck the path and try again.")
                 .arg(nome));
      return false;
    }
    if (info.exists()) {
      if (sostituibile_ && !sostituibile_(InPercorso(info.absoluteFilePath()))) {
        avvisa(QCoreApplication::translate("Piattaforma",
                                           "%1\nThis file is read-only.\nTry again with a different file name.")
                   .arg(nome));
        return false;
      }
      // Qt's own dialog asks the same, and its catalogue has the sentence.
      return chiedi(QMessageBox::Warning,
                    //: Qt's own catalogue has this sentence: no translation is needed here.
                    QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
                        .arg(nome),
                    QMessageBox::No);
    }
    return chiedi(QMessageBox::Question,
                  QCoreApplication::translate("Piattaforma", "%1\nThis file does not exist.\nDo you want to create it?")
                      .arg(nome),
                  QMessageBox::Yes);
  }

  // Only Yes agrees; Escape and closing answer No.
  bool chiedi(QMessageBox::Icon icona, const QString& testo, QMessageBox::StandardButton predefinito) {
    QMessageBox box(this);
    Prepara(box, icona, TitoloDi(*this), testo);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(predefinito);
    box.setEscapeButton(QMessageBox::No);
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Yes);
  }

  void avvisa(const QString& testo) {
    QMessageBox box(this);
    Prepara(box, QMessageBox::Warning, TitoloDi(*this), testo);
    box.setStandardButtons(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
  }

  std::function<bool(const std::filesystem::path&)> sostituibile_;
};

// The folder itself where Qt can name it, else the nearest folder above it
// that Qt can name; empty when there is none.
std::filesystem::path CartellaPerQt(std::filesystem::path cartella) {
  std::error_code errore;
  for (;;) {
    if (PercorsoPerQt(cartella) && std::filesystem::is_directory(cartella, errore)) return cartella;
    std::filesystem::path sopra = cartella.parent_path();
    if (sopra.empty() || sopra == cartella) return {};
    cartella = std::move(sopra);
  }
}

}  // namespace

QStringList FiltriQt(const QString& filtro) {
  if (filtro.isEmpty()) return {};
  const QStringList pezzi = filtro.split(QLatin1Char('|'));
  QStringList filtri;
  for (qsizetype i = 0; i < pezzi.size(); i += 2) {
    const QString nome = pezzi[i];
    // A name without its pattern is taken as its own pattern.
    QString schema = i + 1 < pezzi.size() ? pezzi[i + 1] : nome;
    schema.replace(QLatin1Char(';'), QLatin1Char(' '));
    schema = schema.simplified();
    if (nome.isEmpty() && schema.isEmpty()) continue;
    filtri.append(nome + QStringLiteral(" (") + schema + QLatin1Char(')'));
  }
  return filtri;
}

Risposta DialoghiQt::messaggio(const Testo& testo, TipoMessaggio tipo, Pulsanti pulsanti) {
  QMessageBox box;
  box.setWindowModality(Qt::ApplicationModal);
  Prepara(box, Icona(tipo), Caption(tipo), Traduci(testo));
  Risposta allaFuga = Risposta::Ok;  // the answer of Escape and of closing the box
  switch (pulsanti) {
    case Pulsanti::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      box.setDefaultButton(QMessageBox::Ok);
      box.setEscapeButton(QMessageBox::Ok);
      break;
    case Pulsanti::SiNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::Yes);
      box.setEscapeButton(QMessageBox::No);
      allaFuga = Risposta::No;
      break;
    case Pulsanti::SiNoAnnulla:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Yes);
      box.setEscapeButton(QMessageBox::Cancel);
      allaFuga = Risposta::Annulla;
      break;
  }
  box.exec();
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return Risposta::Ok;
    case QMessageBox::Yes: return Risposta::Si;
    case QMessageBox::No: return Risposta::No;
    case QMessageBox::Cancel: return Risposta::Annulla;
    default: return allaFuga;
  }
}

std::string DialoghiQt::inputBox(const Testo& caption, const Testo& prompt, const std::string& iniziale) {
  QDialog dialogo;
  dialogo.setWindowModality(Qt::ApplicationModal);
  ImpostaTitolo(dialogo, Traduci(caption));

  auto* etichetta = new QLabel(&dialogo);
  etichetta->setObjectName(QStringLiteral("prompt"));
  etichetta->setTextFormat(Qt::PlainText);
  etichetta->setText(Traduci(prompt));

  auto* campo = new QLineEdit(&dialogo);
  campo->setObjectName(QStringLiteral("campo"));
  campo->setMaxLength(255);
  campo->setText(DaCp1252(iniziale));
  campo->selectAll();
  campo->setMinimumWidth(320);

  auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
  pulsanti->button(QDialogButtonBox::Ok)->setDefault(true);
  QObject::connect(pulsanti, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
  QObject::connect(pulsanti, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);

  auto* colonna = new QVBoxLayout(&dialogo);
  colonna->setSizeConstraint(QLayout::SetFixedSize);
  colonna->addWidget(etichetta);
  colonna->addWidget(campo);
  colonna->addWidget(pulsanti);
  campo->setFocus();

  if (dialogo.exec() != QDialog::Accepted) return iniziale;
  return InCp1252(campo->text());
}

bool DialoghiQt::esegui(DialogoFile& dialogo) {
  namespace fs = std::filesystem;
  const bool salva = dialogo.tipo == TipoDialogoFile::Salva;

  FileDialogQt finestra(dialogo.sostituibile);
  // Qt's own dialog looks the same on every system and honours accept().
  finestra.setOption(QFileDialog::DontUseNativeDialog);
  finestra.setOption(QFileDialog::HideNameFilterDetails);
  finestra.setWindowModality(Qt::ApplicationModal);
  finestra.setAcceptMode(salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  finestra.setFileMode(salva ? QFileDialog::AnyFile : QFileDialog::ExistingFiles);
  if (!dialogo.title.vuoto()) ImpostaTitolo(finestra, Traduci(dialogo.title));
  const QStringList filtri = FiltriQt(Traduci(dialogo.filter));
  if (!filtri.isEmpty()) finestra.setNameFilters(filtri);
  finestra.setDefaultSuffix(DaCp1252(dialogo.defaultExt));

  const fs::path cartella =
      dialogo.fileName.has_parent_path() ? dialogo.fileName.parent_path() : dialogo.initialDir;
  std::error_code errore;
  // Where the folder is not there (no ~/Lampo_5 yet), the home folder: Qt's
  // own start is the launching shell's folder, where a folder named like the
  // proposed file would turn "Salva" into "Apri".
  fs::path inizio;
  if (!cartella.empty() && fs::is_directory(cartella, errore)) inizio = CartellaPerQt(cartella);
  finestra.setDirectory(inizio.empty() ? QDir::homePath() : DaPercorso(inizio));
  if (!dialogo.fileName.empty()) finestra.selectFile(DaPercorso(dialogo.fileName.filename()));

  if (finestra.exec() != QDialog::Accepted) return false;
  const QStringList scelti = finestra.selectedFiles();
  if (scelti.isEmpty()) return false;
  dialogo.fileName = InPercorso(QFileInfo(scelti.first()).absoluteFilePath());
  return true;
}

void DialoghiQt::erroreApplicazione(const std::string& testo) {
  QMessageBox box;
  box.setWindowModality(Qt::ApplicationModal);
  Prepara(box, QMessageBox::Critical, QStringLiteral("Lampo 5"), DaCp1252(testo));
  box.setStandardButtons(QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
}

}  // namespace lampo
