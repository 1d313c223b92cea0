#!/usr/bin/env python3
"""One game of the real lampo5.exe under Wine, played as a person plays it.

Runs inside cmake/wine-finestre.sh, which gives it an X server and a Wine
prefix with a virtual desktop (DISPLAY, WINEPREFIX). Keys and clicks go in
through the X server (xdotool); which windows are up, where, and which has
the keyboard is asked of Windows itself (finestre_wine.exe), since inside
the desktop a dialog is no window of X's own. One game: F9, both names, the
cross, four moves each, "Crea cartella per le partite", Shift+F2 into
C:\\Lampo_5 with the proposed name, the file's 664 bytes, the win, the
victory window, the double click back, Apri, F2, Ctrl+X and Yes.

Exit status: 0 passed, 1 failed, 77 a needed tool is missing (skipped).
"""

import argparse
import datetime
import os
import re
import shutil
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import tracciato  # noqa: E402

SALTATO = 77

# The main window's client area as designed, under the menu bar; the
# board's cells and the cross's box in it.
LARGHEZZA_CLIENT, ALTEZZA_CLIENT = tracciato.LARGHEZZA_CLIENT, tracciato.ALTEZZA_CLIENT
GRIGLIA = tracciato.GRIGLIA
CROCE = (278, 392, 81, 17)

NOME1 = "Anna Maria Bellavista Rossi"  # 27 characters: the record keeps 20
NOME2 = "Niccol\u00f2"                   # a character outside ASCII
RECORD = tracciato.RECORD


class Fallito(Exception):
    """A step that did not happen; the text says what was awaited."""


def attendi(condizione, cosa, limite=30):
    fine = time.monotonic() + limite
    while True:
        valore = condizione()
        if valore:
            return valore
        if time.monotonic() >= fine:
            raise Fallito("waited %.0f s for %s" % (limite, cosa))
        time.sleep(0.1)


class Finestra:
    def __init__(self, campi):
        self.id = campi[0]
        self.sx, self.su, self.dx, self.giu = map(int, campi[1].split())
        self.cx, self.cy, self.cl, self.ca = map(int, campi[2].split())
        self.classe = campi[3]
        self.titolo = campi[4] if len(campi) > 4 else ""

    def __repr__(self):
        return "%r (%s, %d,%d %dx%d)" % (self.titolo, self.classe, self.sx, self.su,
                                         self.dx - self.sx, self.giu - self.su)


class Utente:
    def __init__(self, finestre_exe, schermate):
        self.finestre_exe = finestre_exe
        self.schermate = schermate
        self.passo = 0

    def elenco(self):
        """The visible top-level windows and the foreground window's handle."""
        esito = subprocess.run(["wine", self.finestre_exe], capture_output=True, timeout=60)
        finestre, davanti = [], None
        for riga in esito.stdout.decode("utf-8", "replace").splitlines():
            campi = riga.rstrip("\r").split("\t")
            if campi[0] == "foreground":
                davanti = campi[1]
            elif len(campi) >= 4:
                finestre.append(Finestra(campi))
        return finestre, davanti

    def cerca(self, regex):
        finestre, _ = self.elenco()
        return [f for f in finestre if re.search(regex, f.titolo)]

    def finestra(self, regex, cosa, limite=30):
        """The window whose title matches, once it is up and has the keyboard."""
        def pronta():
            finestre, davanti = self.elenco()
            for f in finestre:
                if re.search(regex, f.titolo) and f.id == davanti:
                    return f
            return None
        return attendi(pronta, cosa, limite)

    def sparita(self, f, cosa, limite=30):
        attendi(lambda: all(g.id != f.id for g in self.elenco()[0]), "%s to close" % cosa, limite)

    def xdo(self, *argomenti):
        subprocess.run(["xdotool"] + [str(a) for a in argomenti], check=True, timeout=60)

    def tasti(self, *tasti):
        self.xdo("key", "--delay", 80, *tasti)

    def scrivi(self, testo):
        self.xdo("type", "--delay", 60, testo)

    def clic(self, x, y, volte=1):
        self.xdo("mousemove", "--sync", x, y)
        time.sleep(0.1)  # Wine picks the pointer's place up from its own event queue
        self.xdo("click", "--repeat", volte, "--delay", 120, 1)

    def foto(self, nome):
        self.passo += 1
        if shutil.which("import"):
            subprocess.run(["import", "-window", "root",
                            os.path.join(self.schermate, "%02d-%s.png" % (self.passo, nome))],
                           timeout=60, check=False)


def giorni_da_1899(giorno):
    return (giorno - datetime.date(1899, 12, 30)).days


def controlla_file(percorso, giorni_ammessi, attesa):
    """The saved record, field by field; gives back its time of day."""
    with open(percorso, "rb") as f:
        dati = f.read()
    if len(dati) != RECORD:
        raise Fallito("%s is %d bytes long, not %d" % (percorso, len(dati), RECORD))
    errori = []
    ora, data = struct.unpack_from("<dd", dati, 0)
    if data not in giorni_ammessi:
        errori.append("date %r is not today" % data)
    if not 0 <= ora < 1:
        errori.append("time of day %r is not a fraction of a day" % ora)
    for nome, posizione, atteso in (("player 1", tracciato.GIOCATORE1, NOME1.encode("cp1252")[:20]),
                                    ("player 2", tracciato.GIOCATORE2, NOME2.encode("cp1252")[:20])):
        letto = dati[posizione + 1:posizione + 1 + dati[posizione]]
        if letto != atteso:
            errori.append("%s stored as %r, expected %r" % (nome, letto, atteso))
    for riga in range(tracciato.RIGHE):
        for colonna in range(tracciato.COLONNE):
            codice = struct.unpack_from("<i", dati, tracciato.cella(colonna, riga))[0]
            if codice != attesa.get((colonna, riga), 0):
                errori.append("cell (%d,%d) has code %d" % (colonna, riga, codice))
    segno = dati[tracciato.ULTIMO_SEGNO:tracciato.ULTIMO_SEGNO + 3]
    if segno != b"\0\0\0":
        errori.append("bytes %d..%d are %r, not zero" % (tracciato.ULTIMO_SEGNO, tracciato.ULTIMO_SEGNO + 2, segno))
    if errori:
        raise Fallito("%s: %s" % (percorso, "; ".join(errori)))
    return ora


def gioca(x, programma, c_lampo):
    giorni = {giorni_da_1899(datetime.date.today())}
    principale = x.finestra(r"^Gioco Lampo 5$", "the main window at start-up", 60)
    barra = principale.ca - ALTEZZA_CLIENT
    if principale.cl != LARGHEZZA_CLIENT or not 10 <= barra <= 60:
        raise Fallito("main window's client is %dx%d; expected %d wide and %d plus a menu bar high"
                      % (principale.cl, principale.ca, LARGHEZZA_CLIENT, ALTEZZA_CLIENT))
    origine = (principale.cx, principale.cy + barra)

    def cella(colonna, riga):
        t = tracciato
        return (origine[0] + GRIGLIA[0] + t.BORDO + colonna * t.PASSO + t.LATO_CELLA // 2,
                origine[1] + GRIGLIA[1] + t.BORDO + riga * t.PASSO + t.LATO_CELLA // 2)

    def menu(colonna_x, giu):
        """Opens a menu of the bar by a click and picks its item `giu` places down."""
        x.clic(principale.cx + colonna_x, principale.cy + barra // 2)
        time.sleep(0.5)
        x.tasti(*(["Down"] * giu), "Return")

    x.foto("avvio")
    x.tasti("F9")
    avviso = x.finestra(r"^(Information|Informazione)$", "'Inserire i nomi dei due giocatori'")
    x.tasti("Return")
    x.sparita(avviso, "'Inserire i nomi dei due giocatori'")
    for numero, nome in ((1, NOME1), (2, NOME2)):
        casella = x.finestra(r"^Giocatore n.*%d$" % numero, "the name box of player %d" % numero)
        x.scrivi(nome)
        x.foto("nome-%d" % numero)
        x.tasti("Return")
        x.sparita(casella, "the name box of player %d" % numero)
    simbolo = x.finestra(r"^(Information|Informazione)$", "'... deve scegliere il simbolo'")
    x.tasti("Return")
    x.sparita(simbolo, "the symbol message")
    x.clic(origine[0] + CROCE[0] + 8, origine[1] + CROCE[1] + CROCE[3] // 2)
    x.foto("croce")

    # X along the bottom row from column 0, O answering from column 10.
    for i in range(4):
        x.clic(*cella(i, 9))
        x.clic(*cella(10 + i, 9))
    tabellone = {(c, 9): 2 for c in range(4)}
    tabellone.update({(c, 9): 1 for c in range(10, 14)})
    x.foto("quattro-a-testa")

    # Utility per le partite (the third menu), its second item.
    menu(200, 2)
    creata = x.finestra(r".", "'Directory creata'")
    x.foto("directory-creata")
    x.tasti("Return")
    x.sparita(creata, "'Directory creata'")
    attendi(lambda: os.path.isdir(c_lampo), "%s to be made" % c_lampo, 10)

    # Shift+F2 while playing (after a win saving is off): Windows' own save
    # dialog, in C:\Lampo_5, proposing "lampo5".
    x.tasti("shift+F2")
    salva = x.finestra(r"^(Save As|Salva con nome)$", "the save dialog after Shift+F2")
    x.foto("salva-con-nome")
    x.tasti("Return")
    percorso = os.path.join(c_lampo, "lampo5.lmp")
    # The dialog asks before it makes a new file; Yes is its default.
    domanda = attendi(lambda: (os.path.exists(percorso) and "salvato")
                      or next((f for f in x.cerca(r"^(Save As|Salva con nome)$") if f.id != salva.id), None),
                      "the question to create %s, or the file itself" % percorso)
    if domanda != "salvato":
        x.foto("crea-file")
        x.finestra(r"^(Save As|Salva con nome)$", "the question to have the keyboard")
        x.tasti("Return")
    attendi(lambda: os.path.exists(percorso) and os.path.getsize(percorso) == RECORD,
            "%s to be written with %d bytes" % (percorso, RECORD))
    x.sparita(salva, "the save dialog")
    giorni.add(giorni_da_1899(datetime.date.today()))
    ora1 = controlla_file(percorso, giorni, tabellone)

    # The fifth X wins: the victory window, the main window hidden.
    x.clic(*cella(4, 9))
    vittoria = x.finestra(r"^Vittoria$", "the victory window after the fifth X")
    attendi(lambda: not x.cerca(r"^Gioco Lampo 5$"), "the main window to hide after the win", 10)
    x.foto("vittoria")
    x.clic(vittoria.cx + 300, vittoria.cy + 250, volte=2)
    principale = x.finestra(r"^Gioco Lampo 5$", "the main window back after the double click")
    x.foto("di-nuovo-principale")

    # File -> Apri, the game just saved.
    menu(18, 2)
    apri = x.finestra(r"^(Open|Apri)$", "the open dialog from File -> Apri")
    x.foto("apri")
    x.scrivi("C:\\Lampo_5\\lampo5.lmp")
    x.tasti("Return")
    x.sparita(apri, "the open dialog")
    x.foto("aperto")

    # F2 writes the opened game back, with a later time.
    firma = os.stat(percorso).st_mtime_ns
    time.sleep(0.05)
    x.finestra(r"^Gioco Lampo 5$", "the main window after the open")
    x.tasti("F2")
    attendi(lambda: os.stat(percorso).st_mtime_ns != firma and os.path.getsize(percorso) == RECORD,
            "F2 to write %s again" % percorso)
    giorni.add(giorni_da_1899(datetime.date.today()))
    if controlla_file(percorso, giorni, tabellone) == ora1:
        raise Fallito("F2 kept the time of the first save")

    x.tasti("ctrl+x")
    esci = x.finestra(r".", "'Sei sicuro di voler uscire ?'")
    x.foto("esci")
    x.tasti("Return")
    try:
        codice = programma.wait(30)
    except subprocess.TimeoutExpired:
        raise Fallito("waited 30 s for lampo5.exe to end after Ctrl+X answered Yes")
    if codice != 0:
        raise Fallito("lampo5.exe ended with status %d" % codice)
    del esci


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--programma", required=True, help="lampo5.exe")
    parser.add_argument("--finestre", required=True, help="finestre_wine.exe")
    parser.add_argument("--schermate", required=True, help="folder for screenshots and logs")
    args = parser.parse_args()
    mancanti = [t for t in ("wine", "xdotool", "xwininfo") if not shutil.which(t)]
    if mancanti or "WINEPREFIX" not in os.environ or "DISPLAY" not in os.environ:
        print("skipped: needs cmake/wine-finestre.sh and %s" % (", ".join(mancanti) or "nothing else"))
        return SALTATO
    shutil.rmtree(args.schermate, ignore_errors=True)
    os.makedirs(args.schermate)
    c_lampo = os.path.join(os.environ["WINEPREFIX"], "drive_c", "Lampo_5")
    shutil.rmtree(c_lampo, ignore_errors=True)

    # The desktop's X window holds X's keyboard focus; Wine hands the keys on
    # to whichever Windows window is in front.
    log = open(os.path.join(args.schermate, "lampo5.log"), "w")
    programma = subprocess.Popen(["wine", os.path.abspath(args.programma)], stdout=log, stderr=subprocess.STDOUT)
    x = Utente(args.finestre, args.schermate)
    try:
        desktop = attendi(lambda: subprocess.run(["xdotool", "search", "--name", "Wine desktop$"],
                                                 capture_output=True, text=True).stdout.split(),
                          "Wine's desktop", 60)
        subprocess.run(["xdotool", "windowfocus", "--sync", desktop[0]], check=False, timeout=30)
        gioca(x, programma, c_lampo)
        print("passed: one game under Wine, saved in C:\\Lampo_5, won, opened, saved with F2 and quit")
        return 0
    except (Fallito, subprocess.SubprocessError) as errore:
        x.foto("fallito")
        try:
            print("windows: %s" % x.elenco()[0], file=sys.stderr)
        except subprocess.SubprocessError:
            pass
        print("FAILED: %s\nscreenshots in %s" % (errore, args.schermate), file=sys.stderr)
        return 1
    finally:
        if programma.poll() is None:
            programma.kill()
            programma.wait()
        log.close()


if __name__ == "__main__":
    sys.exit(main())
