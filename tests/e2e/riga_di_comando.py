#!/usr/bin/env python3
"""The command line of the real program on a private X server.

`lampo5 FILE.lmp` with a good file (then F2 writes the same game back to that
file, as after "Apri"), a damaged one (the damaged-file box, and F2 still
disabled, as "Apri" leaves it at start) and a missing one (a line on
standard error, no box, the program runs with no game); and --help,
--version, Qt's own options, a bad option and two files.

Exit status: 0 passed, 1 failed, 77 a needed tool is missing (skipped).
"""

import argparse
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

from partita import (RECORD, SALTATO, TITOLO_PRINCIPALE, Fallito, Schermo, Utente, ambiente_lampo5, attendi,
                     mancano_strumenti, muori_col_padre)
import tracciato  # partita puts tests/support on the path

# The saved game of the good case: Carla (X) against Dario, three pieces.
CELLE = {(3, 9): 2, (4, 9): 1, (3, 8): 2}


def record(ora):
    dati = bytearray(RECORD)
    struct.pack_into("<dd", dati, tracciato.ORA, ora, 40000.0)
    for posizione, nome in ((tracciato.GIOCATORE1, b"Carla"), (tracciato.GIOCATORE2, b"Dario")):
        dati[posizione] = len(nome)
        dati[posizione + 1:posizione + 1 + len(nome)] = nome
    for (colonna, riga), codice in CELLE.items():
        struct.pack_into("<i", dati, tracciato.cella(colonna, riga), codice)
    return bytes(dati)


class Programma:
    """One run of lampo5 with its own standard error."""

    def __init__(self, eseguibile, argomenti, env, casa):
        self.errori = tempfile.TemporaryFile(mode="w+")
        self.processo = subprocess.Popen([eseguibile] + argomenti, env=env, cwd=casa,
                                         stdout=subprocess.DEVNULL, stderr=self.errori,
                                         preexec_fn=muori_col_padre)

    def stderr(self):
        self.errori.seek(0)
        return self.errori.read()

    def ferma(self):
        if self.processo.poll() is None:
            self.processo.kill()
            self.processo.wait()
        self.errori.close()


def nessuna_finestra(utente, regex, cosa, attesa=1.5):
    """Nothing matching regex shows up within attesa seconds."""
    fine = time.monotonic() + attesa
    while time.monotonic() < fine:
        if utente.visibili(regex):
            raise Fallito("a window %s (title %s) appeared" % (cosa, regex))
        time.sleep(0.1)


def controlla_opzioni(eseguibile, env, casa):
    def esegui(*argomenti, display=True, lingua=None):
        ambiente = dict(env)
        if lingua:
            for variabile in ("LC_ALL", "LC_MESSAGES", "LANGUAGE"):
                ambiente.pop(variabile, None)
            ambiente["LANG"] = lingua
        if not display:
            ambiente.pop("DISPLAY", None)
            ambiente.pop("QT_QPA_PLATFORM", None)
        try:
            return subprocess.run([eseguibile] + list(argomenti), env=ambiente, cwd=casa,
                                  capture_output=True, encoding="utf-8", errors="replace", timeout=20)
        except subprocess.TimeoutExpired:
            raise Fallito("lampo5 %s did not end within 20 s" % " ".join(argomenti))

    for argomenti, display in ((["--version"], False), (["-v"], True), (["-platform", "offscreen", "--version"], True)):
        esito = esegui(*argomenti, display=display)
        if esito.returncode != 0 or esito.stdout != "Lampo 5 1.0.0\n":
            raise Fallito("lampo5 %s%s: status %d, output %r %r" % (" ".join(argomenti), "" if display else " (no display)",
                                                                    esito.returncode, esito.stdout, esito.stderr))
    for argomenti, display in ((["--help"], False), (["-h"], True), (["-style", "fusion", "--help"], True)):
        esito = esegui(*argomenti, display=display)
        if (esito.returncode != 0 or "Usage: " not in esito.stdout or "[file]" not in esito.stdout
                or "--version" not in esito.stdout):
            raise Fallito("lampo5 %s%s: status %d, output %r" % (" ".join(argomenti), "" if display else " (no display)",
                                                                 esito.returncode, esito.stdout))
    # On an Italian desktop the help and the errors speak Italian: Qt's words
    # from Qt's catalogue, the rest from the program's; on a plain one, English.
    for lingua, attesi in (("it_IT.UTF-8", ("Utilizzo: ", "Una partita salvata (.lmp) da aprire.",
                                            "Mostra la guida sulle opzioni della riga di comando.",
                                            "Mostra le informazioni sulla versione.")),
                           ("C", ("Usage: ", "A saved game (.lmp) to open.", "Displays help on commandline options.",
                                  "Displays version information."))):
        esito = esegui("--help", display=False, lingua=lingua)
        if esito.returncode != 0 or not all(atteso in esito.stdout for atteso in attesi):
            raise Fallito("lampo5 --help under LANG=%s: status %d, expected %r, got %r"
                          % (lingua, esito.returncode, attesi, esito.stdout))
    for argomenti, atteso in ((["--nonsense"], "Opzione sconosciuta 'nonsense'"),
                              (["uno.lmp", "due.lmp"], "Si pu\u00f2 aprire un solo file")):
        esito = esegui(*argomenti, display=False, lingua="it_IT.UTF-8")
        if esito.returncode != 1 or atteso not in esito.stderr:
            raise Fallito("lampo5 %s under LANG=it_IT.UTF-8: status %d, expected 1 and %r, got %r"
                          % (" ".join(argomenti), esito.returncode, atteso, esito.stderr))
    # The manual page promises status 1, with a display or without one: the
    # command line is read before anything opens the display.
    for argomenti, atteso in ((["--nonsense"], "Unknown option 'nonsense'"), (["-z"], "Unknown option 'z'"),
                              (["-platform"], "Missing value after '-platform'"),
                              (["uno.lmp", "due.lmp"], "Only one file can be opened")):
        for display in (True, False):
            esito = esegui(*argomenti, display=display)
            if esito.returncode != 1 or atteso not in esito.stderr:
                raise Fallito("lampo5 %s%s: status %d, expected 1 and %r on standard error, got %r"
                              % (" ".join(argomenti), "" if display else " (no display)", esito.returncode, atteso,
                                 esito.stderr))
    esito = esegui("--help-all", display=False)
    if esito.returncode != 0 or "<executable_name>" in esito.stdout or "[file]" not in esito.stdout:
        raise Fallito("lampo5 --help-all (no display): status %d, output %r" % (esito.returncode, esito.stdout))


def caso_buono(utente, avvia, casa):
    # A relative name, with a byte that is no UTF-8 (it reaches the file as it
    # is), and a Qt option with its value before it.
    nome = os.fsdecode(b"buona\xff.lmp")
    percorso = os.path.join(casa, nome)
    with open(percorso, "wb") as f:
        f.write(record(0.25))
    programma = avvia(["-style", "fusion", nome])
    try:
        principale = utente.finestra(TITOLO_PRINCIPALE, "main window with a good file", 30)
        nessuna_finestra(utente, "^Error$", "'Il file ... danneggiato' for a good file")
        utente.foto("riga-buona")
        classe_della_voce(utente, principale)
        firma = os.stat(percorso).st_mtime_ns
        # F2 works only once a game is open, and writes to the file opened.
        utente.tasti(principale, "F2")
        attendi(lambda: os.stat(percorso).st_mtime_ns != firma, "F2 to write %s again" % percorso, 20)
        with open(percorso, "rb") as f:
            dati = f.read()
        # The names and the board as opened; the time and date are today's.
        nomi = tracciato.GIOCATORE1
        if len(dati) != RECORD or dati[nomi:] != record(0.25)[nomi:] or dati[:nomi] == record(0.25)[:nomi]:
            raise Fallito("F2 after `lampo5 buona\\xff.lmp` did not write the same game with a new time")
        if programma.stderr().count("buona"):
            raise Fallito("a good file named on standard error: %r" % programma.stderr())
    finally:
        programma.ferma()


def classe_della_voce(utente, finestra):
    """The window's X class is the desktop entry's StartupWMClass, which docks group it by."""
    voce = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "org.example.lampo5.desktop")
    with open(voce, encoding="utf-8") as f:
        classi = [riga.strip().partition("=")[2] for riga in f if riga.startswith("StartupWMClass=")]
    esito = utente.x.esegui(["xprop", "-id", finestra, "WM_CLASS"])
    # WM_CLASS(STRING) = "lampo5", "Lampo 5": the instance, then the class.
    valori = re.findall(r'"([^"]*)"', esito.stdout)
    if len(classi) != 1 or len(valori) != 2 or valori[1] != classi[0]:
        raise Fallito("the main window's WM_CLASS %r against StartupWMClass %r of the desktop entry"
                      % (esito.stdout.strip(), classi))


def caso_danneggiato(utente, avvia, casa):
    percorso = os.path.join(casa, "rotta.lmp")
    contenuto = record(0.25) + b"A" * 36  # a record and a piece
    with open(percorso, "wb") as f:
        f.write(contenuto)
    programma = avvia([percorso])
    try:
        principale = utente.finestra(TITOLO_PRINCIPALE, "main window with a damaged file", 30)
        box = utente.finestra("^Error$", "'Il file %s è stato danneggiato'" % percorso, 20)
        utente.foto("riga-danneggiata")
        utente.tasti(box, "Return")
        utente.sparita(box, "the damaged-file box")
        # As after "Apri" at start: no game, so F2 stays disabled.
        utente.tasti(principale, "F2")
        time.sleep(1)
        with open(percorso, "rb") as f:
            if f.read() != contenuto:
                raise Fallito("F2 wrote to the damaged file although no game was open")
        if programma.processo.poll() is not None:
            raise Fallito("lampo5 ended (%d) after the damaged-file box" % programma.processo.returncode)
    finally:
        programma.ferma()


def caso_mancante(utente, avvia, casa):
    percorso = os.path.join(casa, "mancante.lmp")
    programma = avvia(["mancante.lmp"])
    try:
        principale = utente.finestra(TITOLO_PRINCIPALE, "main window with a missing file", 30)
        nessuna_finestra(utente, "^Error$", "a box for a missing file")
        attendi(lambda: "mancante.lmp: No such file or directory" in programma.stderr(),
                "'mancante.lmp: No such file or directory' on standard error", 10)
        utente.foto("riga-mancante")
        utente.tasti(principale, "F2")
        time.sleep(1)
        if os.path.exists(percorso):
            raise Fallito("F2 created %s" % percorso)
        if programma.processo.poll() is not None:
            raise Fallito("lampo5 ended (%d) for a missing file" % programma.processo.returncode)
    finally:
        programma.ferma()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--programma", required=True, help="the built lampo5")
    parser.add_argument("--schermate", required=True, help="folder for the screenshots and logs")
    args = parser.parse_args()

    if mancano_strumenti():
        return SALTATO

    shutil.rmtree(args.schermate, ignore_errors=True)
    os.makedirs(args.schermate)
    schermo = Schermo(args.schermate)
    casa = tempfile.mkdtemp(prefix="lampo5-riga-")
    eseguibile = os.path.abspath(args.programma)

    def pulisci(*_):
        schermo.ferma()
        shutil.rmtree(casa, ignore_errors=True)

    signal.signal(signal.SIGTERM, lambda *_: (pulisci(), sys.exit(1)))
    utente = None
    try:
        schermo.avvia()
        env = ambiente_lampo5(schermo, casa)
        utente = Utente(schermo, args.schermate)

        def avvia(argomenti):
            return Programma(eseguibile, argomenti, env, casa)

        controlla_opzioni(eseguibile, env, casa)
        caso_buono(utente, avvia, casa)
        caso_danneggiato(utente, avvia, casa)
        caso_mancante(utente, avvia, casa)
        print("passed: --help, --version, Qt's options, bad options; a good, a damaged and a missing file")
        return 0
    except Fallito as errore:
        if utente:
            utente.foto("fallito")
        print("FAILED: %s" % errore, file=sys.stderr)
        print("screenshots and logs in %s" % args.schermate, file=sys.stderr)
        return 1
    finally:
        pulisci()


if __name__ == "__main__":
    sys.exit(main())
