// Lampo 5: the application, the main window, the hidden help window, the loop.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "game/gioco.h"
#include "game/orologio.h"
#include "ui/avvio_qt.h"
#include "ui/dialoghi_qt.h"
#include "ui/help.h"
#include "ui/immagini.h"
#include "ui/lampo.h"
#include "ui/testo_qt.h"

namespace {

// The command line, read twice. Before the application object exists
// (`completa` false) only a clean --help or --version is answered, so that
// neither needs a display; everything else waits. After it, Qt's own options
// (-platform, -style, ...) are gone from the arguments, and a bad option or a
// second file ends the program with a message and status 1, as
// QCommandLineParser does. A file that cannot be opened at all is told on
// standard error and the program starts without it. Gives the file to open,
// as the open dialog would: an absolute path.
std::optional<std::filesystem::path> RigaDiComando(const QStringList& argomenti, bool completa) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Five in a row for two players on one computer."));
  const QCommandLineOption aiuto = parser.addHelpOption();
  const QCommandLineOption versione = parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A saved game (.lmp) to open."),
                               QStringLiteral("[file]"));
  if (!completa) {
    if (!parser.parse(argomenti)) return std::nullopt;
    if (parser.isSet(versione)) parser.showVersion();
    if (parser.isSet(aiuto)) {
      // Without an application object Qt cannot name the program itself.
      std::fputs(qPrintable(parser.helpText().replace(QStringLiteral("<executable_name>"), argomenti.value(0))),
                 stdout);
      std::exit(0);
    }
    return std::nullopt;
  }
  parser.process(argomenti);
  const QStringList file = parser.positionalArguments();
  if (file.size() > 1) {
    std::fprintf(stderr, "%s\n\n%s", "Only one file can be opened.", qPrintable(parser.helpText()));
    std::exit(1);
  }
  if (file.isEmpty()) return std::nullopt;

  const std::filesystem::path percorso = lampo::InPercorso(QDir::cleanPath(QFileInfo(file[0]).absoluteFilePath()));
  std::error_code ec;
  const std::filesystem::file_status stato = std::filesystem::status(percorso, ec);
  if (!ec && std::filesystem::is_directory(stato)) ec = std::make_error_code(std::errc::is_a_directory);
  if (!ec && !std::filesystem::is_regular_file(stato)) ec = std::make_error_code(std::errc::invalid_argument);
  if (ec) {
    std::fprintf(stderr, "%s: %s: %s\n", qPrintable(QFileInfo(argomenti.value(0)).fileName()),
                 qPrintable(file[0]), ec.message().c_str());
    return std::nullopt;
  }
  return percorso;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The program's title; a display name would change every window's caption.
  QApplication::setApplicationName(QStringLiteral("Lampo 5"));
  QApplication::setApplicationVersion(QStringLiteral(LAMPO_VERSION));
  {
    QStringList argomenti;
    for (int i = 0; i < argc; ++i) argomenti << QString::fromLocal8Bit(argv[i]);
    RigaDiComando(argomenti, false);
  }
  // Laid out in pixels for 96 dots per inch, each of them a whole number of the screen's.
  lampo::PreparaScala();
  QApplication app(argc, argv);
  QApplication::setWindowIcon(lampo::immagini::IconaProgramma());
  // The platform's buttons and dialogs in the desktop's language; the program speaks Italian anyway.
  lampo::CaricaTraduzioniDellaPiattaforma(app);
  const std::optional<std::filesystem::path> file = RigaDiComando(QApplication::arguments(), true);

  lampo::Gioco gioco;
  lampo::DialoghiQt dialoghi;
  lampo::OrologioDiSistema orologio;
  lampo::TForm1 form1(gioco, dialoghi, orologio);
  lampo::TForm4 form4;  // never shown: the owner of every help window
  form1.impostaGuidaIniziale(form4);

  form1.show();
  // From the loop, once the window is on screen, as a choice in "Apri" would be.
  if (file) QTimer::singleShot(0, &form1, [&form1, &file] { form1.ApriFile(*file); });
  return QApplication::exec();
}
