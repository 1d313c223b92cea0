// Lampo 5: the application, the main window, the hidden help window, the loop.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "game/gioco.h"
#include "game/orologio.h"
#include "ui/avvio_qt.h"
#include "ui/dialoghi_qt.h"
#include "ui/help.h"
#include "ui/immagini.h"
#include "ui/lampo.h"
#include "ui/prima_pittura.h"
#include "ui/testo_qt.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

#ifdef _WIN32
// On Windows the program has no console of its own (it is a GUI program):
// --help, --version and the command line's errors go to the console of the
// program that started it, if there is one, unless its output was already
// given somewhere (a pipe, a file). Qt's parser would still show a message
// box whenever it was not started from a console, even with its output
// given: where there is somewhere to write, the program writes itself (see
// RigaDiComando). Without either, as from Explorer, Qt's message box is the
// only way to be seen.
bool UsaLaConsoleDelPadre() {
  const HANDLE uscita = GetStdHandle(STD_OUTPUT_HANDLE);
  if (uscita != nullptr && uscita != INVALID_HANDLE_VALUE) return true;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
  return std::freopen("CONOUT$", "w", stdout) != nullptr && std::freopen("CONOUT$", "w", stderr) != nullptr;
}
const bool kConsole = UsaLaConsoleDelPadre();
#else
constexpr bool kConsole = false;
#endif

// The options that Qt's application object takes for itself (-platform,
// -style, -display, ...), with whether each takes a value: known here so
// that they pass, hidden from --help as Qt's own.
constexpr std::pair<const char*, bool> kOpzioniDiQt[] = {
    {"platform", true},     {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"geometry", true},        {"qwindowicon", true},   {"icon", true},
    {"qwindowtitle", true}, {"title", true},              {"session", true},       {"style", true},
    {"stylesheet", true},   {"display", true},            {"name", true},          {"visual", true},
    {"qmljsdebugger", true}, {"reverse", false},          {"testability", false},  {"widgetcount", false},
    {"nograb", false},      {"dograb", false},            {"qdevel", false},       {"qdebug", false}};

// Texts of Qt's parser that Qt's Italian catalogue lacks, listed here so
// that the program's catalogue carries them.
[[maybe_unused]] constexpr const char* kTestiDelParser[] = {
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help on commandline options."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help including Qt specific options.")};

// The parser of the command line, its texts from the catalogue: one built
// once the translations are loaded speaks the desktop's language.
struct Parser {
  QCommandLineParser parser;
  QCommandLineOption aiuto, versione;

  Parser() : aiuto(parser.addHelpOption()), versione(parser.addVersionOption()) {
    // Qt's options are words after one dash; -h and -v stay what they are.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QCoreApplication::translate("Piattaforma", "Five in a row for two players on one computer."));
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QCoreApplication::translate("Piattaforma", "A saved game (.lmp) to open."),
                                 QCoreApplication::translate("Piattaforma", "[file]"));
    for (const auto& [nome, valore] : kOpzioniDiQt) {
      QCommandLineOption opzione(QString::fromLatin1(nome));
      if (valore) opzione.setValueName(QStringLiteral("value"));
      opzione.setFlags(QCommandLineOption::HiddenFromHelp);
      parser.addOption(opzione);
    }
  }
};

// Answers --help and --version, or tells what is wrong with the command line
// and exits with status 1, as QCommandLineParser does, in the desktop's
// language: the one road that needs the translations before the program's
// application object, and so makes a plain one of its own.
[[noreturn]] void RispondiEdEsci(const QStringList& argomenti, char* programma) {
  int argc = 1;
  char* argv[] = {programma, nullptr};
  QCoreApplication app(argc, argv);
  lampo::CaricaTraduzioniDellaPiattaforma(app);
  Parser p;
  QCommandLineParser& parser = p.parser;
  const QString aiutoScritto = parser.helpText();
  if (parser.parse(argomenti)) {
    if (parser.isSet(p.versione)) {
      if (kConsole) {
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                    qPrintable(QCoreApplication::applicationVersion()));
        std::exit(0);
      }
      parser.showVersion();
    }
    // --help-all too: Qt's own options it would add are listed only by the
    // program's application object, which is not made to print a text.
    if (parser.isSet(p.aiuto) || parser.isSet(QStringLiteral("help-all"))) {
      std::fputs(qPrintable(aiutoScritto), stdout);
      std::exit(0);
    }
  } else if (kConsole) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(parser.errorText()));
    std::exit(1);
  }
  parser.process(argomenti);
  std::fprintf(stderr, "%s\n\n%s",
               qPrintable(QCoreApplication::translate("Piattaforma", "Only one file can be opened.")),
               qPrintable(aiutoScritto));
  std::exit(1);
}

// Whether `opzione` (without its dashes) is one of Qt's that takes the next
// argument as its value.
bool ConValore(std::string_view opzione) {
  for (const auto& [nome, valore] : kOpzioniDiQt) {
    if (valore && opzione == nome) return true;
  }
  return false;
}

// The first argument that is neither an option nor an option's value, as
// the system gave it: the file, read the way the parser reads it.
const char* PrimoFile(int argc, char* argv[]) {
  bool soloFile = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view a(argv[i]);
    if (!soloFile && a == "--") {
      soloFile = true;
    } else if (soloFile || a.size() < 2 || a[0] != '-') {
      return argv[i];
    } else {
      a.remove_prefix(a[1] == '-' ? 2 : 1);
      if (a.find('=') == std::string_view::npos && ConValore(a)) ++i;
    }
  }
  return "";
}

// The command line, read before the application object exists, so that
// nothing here needs a display: --help and --version are answered, and a
// bad option or a second file ends the program with a message and status 1.
// A file that cannot be opened at all is told on standard error and the
// program starts without it. Gives the file to open, as the open dialog
// would: an absolute path.
std::optional<std::filesystem::path> RigaDiComando(const QStringList& argomenti, const char* file1, char* programma) {
  Parser p;
  QCommandLineParser& parser = p.parser;
  const bool letta = parser.parse(argomenti);
  if (!letta || parser.isSet(p.versione) || parser.isSet(p.aiuto) || parser.isSet(QStringLiteral("help-all")) ||
      parser.positionalArguments().size() > 1) {
    RispondiEdEsci(argomenti, programma);
  }
  const QStringList file = parser.positionalArguments();
  if (file.isEmpty()) return std::nullopt;

  std::error_code ec;
#ifdef _WIN32
  // The name as the QString has it: Windows hands the program its command
  // line in the ANSI code page.
  (void)file1;
  const std::filesystem::path percorso = lampo::InPercorso(QDir::cleanPath(QFileInfo(file[0]).absoluteFilePath()));
#else
  // From the command line's own bytes: a name that is not valid in the
  // locale's encoding would not survive the way through a QString.
  const std::filesystem::path percorso = std::filesystem::absolute(file1, ec).lexically_normal();
#endif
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
  // Docks group the window under its launcher: by the desktop entry's name on
  // Wayland (the window's app id), by its StartupWMClass, the window's class
  // "Lampo 5", on X11.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.lampo5"));
  QStringList argomenti;
  for (int i = 0; i < argc; ++i) argomenti << QString::fromLocal8Bit(argv[i]);
  const std::optional<std::filesystem::path> file = RigaDiComando(argomenti, PrimoFile(argc, argv), argv[0]);
#ifdef _WIN32
  // Qt's own font rasterizer (FreeType, inside the program), so that the
  // board's symbols and every text are drawn as on Linux, not thinner and
  // greyer as by Windows' or Wine's.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
  // Laid out in pixels for 96 dots per inch, each of them a whole number of the screen's.
  lampo::PreparaScala();
  QApplication app(argc, argv);
  // The platform's buttons and dialogs in the desktop's language; the program speaks Italian anyway.
  lampo::CaricaTraduzioniDellaPiattaforma(app);

  lampo::Gioco gioco;
  lampo::DialoghiQt dialoghi;
  lampo::OrologioDiSistema orologio;
  lampo::TForm1 form1(gioco, dialoghi, orologio);
  // Never shown: the owner of every help window, made when the first one opens.
  std::optional<lampo::TForm4> form4;
  form1.impostaGuidaIniziale([&form4]() -> lampo::TForm4& { return form4.emplace(); });

  lampo::PrimaPittura::Segna(form1);
  form1.show();
  // The icon of the windows without one of their own, the boxes and dialogs.
  // Set once the main window is there, which has its own: set before, it
  // would be drawn at every size for the main window and then replaced.
  QApplication::setWindowIcon(lampo::immagini::IconaProgramma());
  // From the loop, once the window is on screen, as a choice in "Apri" would be.
  if (file) QTimer::singleShot(0, &form1, [&form1, &file] { form1.ApriFile(*file); });
  return QApplication::exec();
}
