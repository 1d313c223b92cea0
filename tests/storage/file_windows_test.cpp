// Saved-game files where only Windows can say what happens: names outside
// the ANSI code page, the read-only attribute, another program holding the
// file without sharing it, the device names every folder has, and the
// system's own error codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <cstdint>
#include <string>
#include <vector>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <winioctl.h>

#include "storage/file_partita.h"
#include "storage/file_sistema.h"
#include "storage/formato.h"
#include "tests/support/cartella_temporanea.h"

namespace lampo {
namespace {

namespace fs = std::filesystem;
using test::Byte;
using test::CartellaTemporanea;
using test::Esempio;
using test::StessiByte;

using Bytes = std::vector<std::uint8_t>;

// Through Win32 alone, so neither side leans on the code under test nor on
// the run-time library's narrowing of names.
Bytes LeggiW(const fs::path& p) {
  HANDLE h = ::CreateFileW(p.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  Bytes tutto;
  std::uint8_t blocco[4096];
  DWORD n = 0;
  while (::ReadFile(h, blocco, sizeof blocco, &n, nullptr) && n > 0) tutto.insert(tutto.end(), blocco, blocco + n);
  ::CloseHandle(h);
  return tutto;
}

void ScriviW(const fs::path& p, const Bytes& bytes) {
  HANDLE h = ::CreateFileW(p.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << "error " << ::GetLastError();
  DWORD n = 0;
  const BOOL ok = ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
  ::CloseHandle(h);
  ASSERT_TRUE(ok && n == bytes.size());
}

// The names in a folder as the system spells them, wide.
std::vector<std::wstring> Nomi(const fs::path& cartella) {
  std::vector<std::wstring> nomi;
  WIN32_FIND_DATAW dati{};
  HANDLE h = ::FindFirstFileW((cartella / L"*").c_str(), &dati);
  if (h == INVALID_HANDLE_VALUE) return nomi;
  do {
    const std::wstring nome = dati.cFileName;
    if (nome != L"." && nome != L"..") nomi.push_back(nome);
  } while (::FindNextFileW(h, &dati));
  ::FindClose(h);
  return nomi;
}

// --- names outside the ANSI code page ---

// "è" and "ò" are in Windows-1252, "ł" and "Ω" in no Western code page: a
// name narrowed on the way would lose them, or fail to open.
TEST(NomiLarghi, SalvaERileggeInUnaCartellaConLettereAccentate) {
  CartellaTemporanea base;
  const fs::path cartella = base.percorso() / L"Lampo_5 di Niccol\u00F2 e Jos\u00E8";
  ASSERT_TRUE(::CreateDirectoryW(cartella.c_str(), nullptr));
  const std::wstring nome = L"partita \u00E8 \u00F2 \u0142 \u03A9.lmp";
  const fs::path file = cartella / nome;
  const TPartita partita = Esempio("Niccol\xF2", 4);

  ASSERT_FALSE(ScriviPartita(file, partita));

  EXPECT_EQ(Nomi(cartella), std::vector<std::wstring>{nome});
  EXPECT_EQ(LeggiW(file), Byte(partita));
  TPartita letta;
  ASSERT_FALSE(LeggiPartita(file, letta));
  EXPECT_TRUE(StessiByte(letta, partita));

  const TPartita seconda = Esempio("Jos\xE8", 9);
  ASSERT_FALSE(ScriviPartita(file, seconda)) << "a save over the file the first one made";
  EXPECT_EQ(Nomi(cartella), std::vector<std::wstring>{nome});
  EXPECT_EQ(LeggiW(file), Byte(seconda));
}

// --- the read-only attribute ---

TEST(SolaLettura, LAttributoRifiutaIlSalvataggioELasciaIlFile) {
  CartellaTemporanea cartella;
  const fs::path file = cartella.percorso() / L"protetta \u00E8.lmp";
  const Bytes vecchio = Byte(Esempio("Vecchia", 1));
  ScriviW(file, vecchio);
  ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));

  const auto errore = ScriviPartita(file, Esempio("Nuova", 2));

  ASSERT_TRUE(errore.has_value());
  EXPECT_EQ(errore->codice, 5);
  EXPECT_EQ(errore->testo(), "File access denied");
  EXPECT_EQ(LeggiW(file), vecchio);
  EXPECT_EQ(Nomi(cartella.percorso()).size(), 1u) << "no temporary left behind";
  const DWORD attributi = ::GetFileAttributesW(file.c_str());
  EXPECT_NE(attributi & FILE_ATTRIBUTE_READONLY, 0u);

  // Read-only is for writing: the game still opens.
  TPartita letta;
  ASSERT_FALSE(LeggiPartita(file, letta));
  EXPECT_EQ(letta.giocatore1.testo(), "Vecchia");
  ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(Attributi, UnFileNascostoRestaNascostoDopoIlSalvataggio) {
  CartellaTemporanea cartella;
  const fs::path file = cartella.percorso() / L"nascosta.lmp";
  ScriviW(file, Byte(Esempio("Vecchia", 1)));
  ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  if ((::GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN) == 0) {
    GTEST_SKIP() << "this file system keeps no hidden attribute";
  }

  ASSERT_FALSE(ScriviPartita(file, Esempio("Nuova", 2)));

  EXPECT_EQ(LeggiW(file), Byte(Esempio("Nuova", 2)));
  EXPECT_NE(::GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

// --- another program holding the file ---

// Opened for reading with no share mode at all, as some editors and copy
// tools do: the save is refused with access denied, the old record stays
// whole, and the temporary is gone; once the other program lets go, the
// same save succeeds.
TEST(FileInUso, UnAltroProgrammaCheNonLoCondivideRifiutaSalvataggioELettura) {
  CartellaTemporanea cartella;
  const fs::path file = cartella.percorso() / L"in uso \u00F2.lmp";
  const Bytes vecchio = Byte(Esempio("Vecchia", 1));
  ScriviW(file, vecchio);
  HANDLE altro = ::CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(altro, INVALID_HANDLE_VALUE);

  const auto errore = ScriviPartita(file, Esempio("Nuova", 2));
  TPartita partita = Esempio("Intatta", 3);
  const TPartita prima = partita;
  const auto erroreLettura = LeggiPartita(file, partita);
  ::CloseHandle(altro);

  ASSERT_TRUE(errore.has_value());
  EXPECT_EQ(errore->codice, 5) << errore->testo();
  ASSERT_TRUE(erroreLettura.has_value());
  EXPECT_EQ(erroreLettura->codice, 5) << erroreLettura->testo();
  EXPECT_TRUE(StessiByte(partita, prima));
  EXPECT_EQ(LeggiW(file), vecchio);
  EXPECT_EQ(Nomi(cartella.percorso()), std::vector<std::wstring>{file.filename().native()});

  ASSERT_FALSE(ScriviPartita(file, Esempio("Nuova", 2)));
  EXPECT_EQ(LeggiW(file), Byte(Esempio("Nuova", 2)));
}

// Held by a program that lets others read and write but not delete or
// rename, as most editors do: the game opens, but no move may take the
// file's name, so the save is refused, the old record stays and the
// temporary is gone.
TEST(FileInUso, UnAltroProgrammaCheNonNeCedeIlNomeRifiutaSoloIlSalvataggio) {
  CartellaTemporanea cartella;
  const fs::path file = cartella.percorso() / L"condivisa \u00E8.lmp";
  const TPartita vecchia = Esempio("Vecchia", 1);
  ScriviW(file, Byte(vecchia));
  HANDLE altro = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(altro, INVALID_HANDLE_VALUE);

  const auto errore = ScriviPartita(file, Esempio("Nuova", 2));
  TPartita letta;
  const auto erroreLettura = LeggiPartita(file, letta);
  const std::vector<std::wstring> nomi = Nomi(cartella.percorso());
  ::CloseHandle(altro);

  ASSERT_TRUE(errore.has_value());
  EXPECT_EQ(errore->codice, 5) << errore->testo();
  EXPECT_EQ(nomi, std::vector<std::wstring>{file.filename().native()}) << "no temporary left behind";
  ASSERT_FALSE(erroreLettura.has_value()) << erroreLettura->testo();
  EXPECT_TRUE(StessiByte(letta, vecchia));
  EXPECT_EQ(LeggiW(file), Byte(vecchia));
}

// --- device names ---

struct CasoNome {
  const char* caso;
  const wchar_t* nome;
  bool dispositivo;
};
void PrintTo(const CasoNome& c, std::ostream* os) { *os << c.caso; }

class NomiDiDispositivo : public ::testing::TestWithParam<CasoNome> {};

// A device is in every folder, under any extension: neither a save nor an
// open may reach it. Names that only look alike are plain files.
TEST_P(NomiDiDispositivo, SoloIDispositiviSonoRifiutati) {
  CartellaTemporanea cartella;
  const fs::path percorso = cartella.percorso() / GetParam().nome;
  const TPartita partita = Esempio("Dispositivo", 5);

  const auto errore = ScriviPartita(percorso, partita);
  TPartita letta = Esempio("Intatta", 6);
  const TPartita prima = letta;
  const auto erroreLettura = LeggiPartita(percorso, letta);

  if (GetParam().dispositivo) {
    ASSERT_TRUE(errore.has_value());
    EXPECT_EQ(errore->codice, 5) << errore->testo();
    ASSERT_TRUE(erroreLettura.has_value());
    EXPECT_EQ(erroreLettura->codice, 5) << erroreLettura->testo();
    EXPECT_TRUE(StessiByte(letta, prima));
    EXPECT_TRUE(Nomi(cartella.percorso()).empty());
  } else {
    ASSERT_FALSE(errore.has_value()) << errore->testo();
    ASSERT_FALSE(erroreLettura.has_value()) << erroreLettura->testo();
    EXPECT_TRUE(StessiByte(letta, partita));
    EXPECT_EQ(Nomi(cartella.percorso()).size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Nomi, NomiDiDispositivo,
    ::testing::Values(CasoNome{"CON", L"CON", true}, CasoNome{"NUL", L"NUL", true},
                      CasoNome{"nul_minuscolo", L"nul", true}, CasoNome{"PRN", L"PRN", true},
                      CasoNome{"AUX", L"AUX", true}, CasoNome{"COM1", L"COM1", true},
                      CasoNome{"com9_lmp", L"com9.lmp", true}, CasoNome{"LPT1", L"LPT1", true},
                      CasoNome{"con_lmp", L"con.lmp", true}, CasoNome{"NUL_con_spazio", L"NUL .lmp", true},
                      CasoNome{"CONOUT", L"CONOUT$", true},
                      CasoNome{"COM_apice_uno", L"COM\u00B9.lmp", true},
                      CasoNome{"CONSOLE", L"CONSOLE.lmp", false}, CasoNome{"NULLA", L"nulla.lmp", false},
                      CasoNome{"COM10", L"COM10.lmp", false}, CasoNome{"LPT_senza_cifra", L"LPT.lmp", false},
                      CasoNome{"prefisso_con", L"icon.lmp", false}),
    [](const auto& riga) { return std::string(riga.param.caso); });

// --- a huge file ---

struct CasoGrande {
  const char* caso;
  std::uint64_t dimensione;
  bool recordInFondo;  // the game sits in the last 664 bytes
};
void PrintTo(const CasoGrande& c, std::ostream* os) { *os << c.caso; }

class FileEnorme : public ::testing::TestWithParam<CasoGrande> {};

// The size decides: whole records give the last one, a piece left over
// is a short read. Only the end of the file is read, so tens of gigabytes
// open as fast as one record.
TEST_P(FileEnorme, DecideLaDimensioneELeggeSoloLUltimoRecord) {
  const CasoGrande& c = GetParam();
  CartellaTemporanea cartella;
  const fs::path file = cartella.percorso() / L"enorme.lmp";
  HANDLE h = ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD restituiti = 0;
  ::DeviceIoControl(h, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &restituiti, nullptr);
  const TPartita inFondo = Esempio("In fondo", 13);
  LARGE_INTEGER posizione{};
  posizione.QuadPart = static_cast<LONGLONG>(c.dimensione);
  bool ok = ::SetFilePointerEx(h, posizione, nullptr, FILE_BEGIN) && ::SetEndOfFile(h);
  if (ok && c.recordInFondo) {
    posizione.QuadPart = static_cast<LONGLONG>(c.dimensione - kDimensioneRecord);
    const BytesRecord b = CodificaRecord(inFondo);
    DWORD n = 0;
    ok = ::SetFilePointerEx(h, posizione, nullptr, FILE_BEGIN) &&
         ::WriteFile(h, b.data(), static_cast<DWORD>(b.size()), &n, nullptr) && n == b.size();
  }
  ::CloseHandle(h);
  if (!ok) GTEST_SKIP() << "this file system makes no file of " << c.dimensione << " bytes";

  TPartita partita = Esempio("Prima", 2);
  const TPartita prima = partita;
  const auto inizio = std::chrono::steady_clock::now();
  const auto errore = LeggiPartita(file, partita);
  const auto durata = std::chrono::steady_clock::now() - inizio;

  if (c.dimensione % kDimensioneRecord != 0) {
    ASSERT_TRUE(errore.has_value());
    EXPECT_EQ(errore->codice, 100);
    EXPECT_TRUE(StessiByte(partita, prima));
  } else {
    ASSERT_FALSE(errore.has_value()) << errore->testo();
    EXPECT_TRUE(StessiByte(partita, c.recordInFondo ? inFondo : TPartita{}));
  }
  EXPECT_LT(durata, std::chrono::seconds(2));
}

constexpr std::uint64_t kRecordInUnFileEnorme = 100'000'000;  // 66.4 GB

INSTANTIATE_TEST_SUITE_P(
    Dimensioni, FileEnorme,
    ::testing::Values(CasoGrande{"record_interi", kRecordInUnFileEnorme * kDimensioneRecord, true},
                      CasoGrande{"record_interi_tutti_zero", kRecordInUnFileEnorme * kDimensioneRecord, false},
                      CasoGrande{"un_byte_in_piu", kRecordInUnFileEnorme * kDimensioneRecord + 1, false}),
    [](const auto& riga) { return std::string(riga.param.caso); });

// --- killed saves ---

// Set only in the child that the test below starts: the file it saves to,
// over and over, until it is killed.
constexpr wchar_t kVariabileFiglio[] = L"LAMPO_SALVA_FINO_ALLA_MORTE";

TEST(Figlio, SalvaFinoAllaMorte) {
  wchar_t percorso[MAX_PATH * 4];
  const DWORD n = ::GetEnvironmentVariableW(kVariabileFiglio, percorso, MAX_PATH * 4);
  if (n == 0 || n >= MAX_PATH * 4) GTEST_SKIP() << "run by the killed-save test only";
  for (int i = 0;; ++i) (void)ScriviPartita(fs::path(percorso), Esempio("Figlio", i % kColonne));
}

// A save killed at any point leaves the old record or the new one, whole,
// and no temporary: the system removes it with the killed process.
TEST(SalvataggioUcciso, LasciaUnRecordInteroENessunTemporaneo) {
  CartellaTemporanea cartella;
  const fs::path file = cartella.percorso() / L"uccisa \u00F2.lmp";
  ScriviW(file, Byte(Esempio("Vecchia", 1)));
  std::vector<Bytes> ammessi{Byte(Esempio("Vecchia", 1))};
  for (int c = 0; c < kColonne; ++c) ammessi.push_back(Byte(Esempio("Figlio", c)));

  wchar_t programma[MAX_PATH * 4];
  ASSERT_GT(::GetModuleFileNameW(nullptr, programma, MAX_PATH * 4), 0u);
  std::wstring riga = L"\"" + std::wstring(programma) + L"\" --gtest_filter=Figlio.SalvaFinoAllaMorte";
  ASSERT_TRUE(::SetEnvironmentVariableW(kVariabileFiglio, file.c_str()));
  std::mt19937 gen(11);
  std::uniform_int_distribution<DWORD> attesa(0, 150);
  for (int giro = 0; giro < 12; ++giro) {
    STARTUPINFOW avvio{};
    avvio.cb = sizeof avvio;
    PROCESS_INFORMATION figlio{};
    ASSERT_TRUE(::CreateProcessW(nullptr, riga.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 nullptr, &avvio, &figlio));
    ::Sleep(150 + attesa(gen));
    ::TerminateProcess(figlio.hProcess, 9);
    ::WaitForSingleObject(figlio.hProcess, INFINITE);
    ::CloseHandle(figlio.hThread);
    ::CloseHandle(figlio.hProcess);

    const Bytes ora = LeggiW(file);
    EXPECT_NE(std::find(ammessi.begin(), ammessi.end(), ora), ammessi.end())
        << "round " << giro << ": " << ora.size() << " bytes";
    // A kill between taking the mark back and the move may leave one;
    // the next child's first save sweeps it.
    EXPECT_LE(Nomi(cartella.percorso()).size(), 2u) << "round " << giro;
  }
  ::SetEnvironmentVariableW(kVariabileFiglio, nullptr);

  ASSERT_FALSE(ScriviPartita(file, Esempio("Ultima", 0)));
  EXPECT_EQ(Nomi(cartella.percorso()), std::vector<std::wstring>{file.filename().native()});
  EXPECT_EQ(LeggiW(file), Byte(Esempio("Ultima", 0)));
}

// What a killed process left in the folder goes at the next save; a
// temporary of a process that runs stays, since its save may be under way.
TEST(SalvataggioUcciso, IlSalvataggioDopoSpazzaSoloITemporaneiDiProcessiFiniti) {
  CartellaTemporanea cartella;
  const fs::path file = cartella.percorso() / L"partita.lmp";
  STARTUPINFOW avvio{};
  avvio.cb = sizeof avvio;
  PROCESS_INFORMATION finito{};
  wchar_t programma[MAX_PATH * 4];
  ASSERT_GT(::GetModuleFileNameW(nullptr, programma, MAX_PATH * 4), 0u);
  std::wstring riga = L"\"" + std::wstring(programma) + L"\" --gtest_list_tests --gtest_filter=Nessuno.Nessuno";
  ASSERT_TRUE(::CreateProcessW(nullptr, riga.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &avvio,
                               &finito));
  ::WaitForSingleObject(finito.hProcess, INFINITE);
  // The process is gone, its number not yet free while this handle stays.
  const std::wstring morto = L".lampo5-" + std::to_wstring(finito.dwProcessId) + L"-0-0123456789abcdef.tmp";
  const std::wstring vivo = L".lampo5-" + std::to_wstring(::GetCurrentProcessId()) + L"-0-fedcba9876543210.tmp";
  const std::wstring altro = L".lampo5-appunti.tmp";
  for (const auto& nome : {morto, vivo, altro}) ScriviW(cartella.percorso() / nome, Bytes(100, 7));

  ASSERT_FALSE(ScriviPartita(file, Esempio("Nuova", 3)));
  ::CloseHandle(finito.hThread);
  ::CloseHandle(finito.hProcess);

  std::vector<std::wstring> nomi = Nomi(cartella.percorso());
  std::sort(nomi.begin(), nomi.end());
  std::vector<std::wstring> attesi{vivo, altro, L"partita.lmp"};
  std::sort(attesi.begin(), attesi.end());
  EXPECT_EQ(nomi, attesi);
}

// --- handles ---

// Every road closes what it opened: many failing and succeeding calls leave
// the process with as many handles as before.
TEST(Maniglie, NessunFileRestaAperto) {
  CartellaTemporanea cartella;
  const fs::path corto = cartella.percorso() / L"corto.lmp";
  const fs::path buono = cartella.percorso() / L"buono \u00E8.lmp";
  const fs::path protetto = cartella.percorso() / L"protetto.lmp";
  const fs::path sottocartella = cartella.percorso() / L"cartella.lmp";
  ScriviW(corto, Bytes(700, 1));
  ScriviW(buono, Byte(Esempio("Buono", 1)));
  ScriviW(protetto, Byte(Esempio("Protetto", 1)));
  ASSERT_TRUE(::SetFileAttributesW(protetto.c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(::CreateDirectoryW(sottocartella.c_str(), nullptr));
  auto conta = [] {
    DWORD n = 0;
    return ::GetProcessHandleCount(::GetCurrentProcess(), &n) ? static_cast<long>(n) : -1L;
  };
  // One round first: whatever the system opens once for good is counted.
  TPartita p;
  (void)LeggiPartita(buono, p);
  (void)ScriviPartita(buono, p);
  const long prima = conta();
  if (prima < 0) GTEST_SKIP() << "the system does not count this process's handles";
  // A leak on any road shows in ten rounds; every save flushes to the
  // disk, so a round is not free.
  for (int i = 0; i < 10; ++i) {
    (void)LeggiPartita(corto, p);
    (void)LeggiPartita(buono, p);
    (void)LeggiPartita(sottocartella, p);
    (void)LeggiPartita(cartella.percorso() / L"NUL", p);
    (void)ScriviPartita(buono, p);
    (void)ScriviPartita(protetto, p);
    (void)ScriviPartita(sottocartella, p);
    (void)ScriviPartita(cartella.percorso() / L"manca" / L"x.lmp", p);
  }
  EXPECT_EQ(conta(), prima);
  ::SetFileAttributesW(protetto.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// --- the system's error codes ---

struct CasoCodice {
  const char* caso;
  unsigned long windows;
  int codice;
};
void PrintTo(const CasoCodice& c, std::ostream* os) { *os << c.caso; }

class CodiciDiWindows : public ::testing::TestWithParam<CasoCodice> {};

TEST_P(CodiciDiWindows, NumeroDellaTabella) {
  const ErroreIO errore = sistema::DaErroreWindows(GetParam().windows);
  EXPECT_EQ(errore.codice, GetParam().codice);
  if (GetParam().codice == kErroreDiSistema) {
    // Its own words, never the text of another error of the table.
    EXPECT_FALSE(errore.descrizione.empty());
    for (const int numero : {2, 3, 4, 5, 100, 101}) EXPECT_NE(errore.testo(), TestoErroreIO(numero));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Codici, CodiciDiWindows,
    ::testing::Values(CasoCodice{"file_non_trovato", ERROR_FILE_NOT_FOUND, 2},
                      CasoCodice{"percorso_non_trovato", ERROR_PATH_NOT_FOUND, 3},
                      CasoCodice{"nome_non_valido", ERROR_INVALID_NAME, 3},
                      CasoCodice{"nome_troppo_lungo", ERROR_FILENAME_EXCED_RANGE, 3},
                      CasoCodice{"unita_mancante", ERROR_INVALID_DRIVE, 3},
                      CasoCodice{"unita_non_pronta", ERROR_NOT_READY, 3},
                      CasoCodice{"non_una_cartella", ERROR_DIRECTORY, 3},
                      CasoCodice{"troppi_file_aperti", ERROR_TOO_MANY_OPEN_FILES, 4},
                      CasoCodice{"accesso_negato", ERROR_ACCESS_DENIED, 5},
                      CasoCodice{"file_condiviso", ERROR_SHARING_VIOLATION, 5},
                      CasoCodice{"parte_bloccata", ERROR_LOCK_VIOLATION, 5},
                      CasoCodice{"disco_protetto", ERROR_WRITE_PROTECT, 5},
                      CasoCodice{"cancellazione_in_corso", ERROR_DELETE_PENDING, 5},
                      CasoCodice{"fine_del_file", ERROR_HANDLE_EOF, 100},
                      CasoCodice{"disco_pieno", ERROR_DISK_FULL, 101},
                      CasoCodice{"disco_pieno_maniglia", ERROR_HANDLE_DISK_FULL, 101},
                      CasoCodice{"quota_superata", 1295, 101},
                      CasoCodice{"errore_del_dispositivo", ERROR_IO_DEVICE, kErroreDiSistema},
                      CasoCodice{"crc", ERROR_CRC, kErroreDiSistema}),
    [](const auto& riga) { return std::string(riga.param.caso); });

}  // namespace
}  // namespace lampo
