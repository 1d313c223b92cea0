#!/usr/bin/env python3
"""One game of Lampo 5 played on a private X server the way a person plays it.

Starts Xvfb, runs the real program with a fresh home folder, and with the
keyboard and the mouse (xdotool): starts a game, types both names, picks the
cross, plays to a win, brings the main window back from the victory window,
saves under a new name, checks the record's bytes in the file, opens it again,
saves it with F2 and quits with Ctrl+X. A screenshot of every step lands in
the folder given with --schermate.

Exit status: 0 passed, 1 failed, 77 a needed tool is missing (skipped).
"""

import argparse
import datetime
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import tracciato  # noqa: E402
from xml.etree import ElementTree

SALTATO = 77

# The main window's client area as designed; the menu bar sits above it.
LARGHEZZA_CLIENT, ALTEZZA_CLIENT = tracciato.LARGHEZZA_CLIENT, tracciato.ALTEZZA_CLIENT
GRIGLIA = tracciato.GRIGLIA
CROCE = (278, 392, 81, 17)
TITOLO_PRINCIPALE = "^Gioco Lampo 5$"

NOME1 = "Anna Maria Bellavista Rossi"  # 27 characters: the record keeps 20
NOME2 = "Niccol\u00f2"                   # a character outside ASCII: o-grave
RECORD = tracciato.RECORD


def muori_col_padre():
    """Child set-up: the kernel ends the child when this script dies, even by SIGKILL."""
    try:
        import ctypes
        ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    except (OSError, AttributeError):
        pass


def mancano_strumenti(*altri):
    """Prints the skip line and gives True when a tool the X tests need is missing."""
    mancanti = [t for t in ("Xvfb", "xdotool", "xwininfo", "timeout") + altri if not shutil.which(t)]
    if mancanti:
        print("skipped: missing %s" % ", ".join(mancanti))
    return bool(mancanti)


def ambiente_lampo5(schermo, casa):
    """The environment of lampo5 on schermo, with casa as its home and no scale forced on it."""
    env = schermo.ambiente()
    env.update(HOME=casa, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=casa, XDG_CONFIG_HOME=os.path.join(casa, ".config"))
    env.pop("QT_SCALE_FACTOR", None)
    return env


class Fallito(Exception):
    """A step that did not happen; the text says what was awaited."""


def attendi(condizione, cosa, limite):
    """Polls condizione() until it gives something true, at most limite seconds."""
    fine = time.monotonic() + limite
    while True:
        valore = condizione()
        if valore:
            return valore
        if time.monotonic() >= fine:
            raise Fallito("waited %.0f s for %s" % (limite, cosa))
        time.sleep(0.05)


class Schermo:
    """A private Xvfb and the X tools that talk to it."""

    def __init__(self, cartella_log):
        self.processo = None
        self.display = None
        self.log = open(os.path.join(cartella_log, "xvfb.log"), "w")

    def avvia(self):
        lettura, scrittura = os.pipe()
        try:
            # -displayfd: Xvfb picks a free display number itself and writes it back.
            self.processo = subprocess.Popen(
                ["Xvfb", "-displayfd", str(scrittura), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                pass_fds=(scrittura,), stdout=self.log, stderr=self.log, start_new_session=True,
                preexec_fn=muori_col_padre)
        finally:
            os.close(scrittura)
        testo = b""
        fine = time.monotonic() + 20
        with os.fdopen(lettura, "rb", buffering=0) as tubo:
            while not testo.endswith(b"\n"):
                resto = fine - time.monotonic()
                if resto <= 0 or self.processo.poll() is not None:
                    raise Fallito("waited for Xvfb to report its display number (see xvfb.log)")
                pronti, _, _ = select.select([tubo], [], [], resto)
                if pronti:
                    pezzo = tubo.read(64)
                    if not pezzo:
                        raise Fallito("Xvfb closed its display pipe without a number (see xvfb.log)")
                    testo += pezzo
        self.display = ":" + testo.decode().strip()
        attendi(lambda: self.esegui(["xwininfo", "-root"], controlla=False).returncode == 0,
                "the X server on %s to accept clients" % self.display, 20)

    def ambiente(self):
        # One locale whatever the caller's: xdotool types no accented letter in
        # plain C, and the platform's dialogs would take their titles from it.
        env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANGUAGE"}
        env["LANG"] = "C.UTF-8"
        env["DISPLAY"] = self.display
        return env

    def esegui(self, comando, controlla=True, limite=20):
        try:
            esito = subprocess.run(comando, env=self.ambiente(), capture_output=True, text=True, timeout=limite)
        except subprocess.TimeoutExpired:
            raise Fallito("%s did not finish within %d s" % (" ".join(comando), limite))
        if controlla and esito.returncode != 0:
            raise Fallito("%s failed (%d): %s" % (" ".join(comando), esito.returncode, esito.stderr.strip()))
        return esito

    def ferma(self):
        if self.processo and self.processo.poll() is None:
            self.processo.terminate()
            try:
                self.processo.wait(10)
            except subprocess.TimeoutExpired:
                self.processo.kill()
                self.processo.wait()
        self.log.close()


class Utente:
    """What a person does: looks for windows, clicks, types, presses keys."""

    def __init__(self, schermo, cartella_schermate):
        self.x = schermo
        self.schermate = cartella_schermate
        self.passo = 0
        self.importa = shutil.which("import")

    def xdo(self, *argomenti, limite=20):
        return self.x.esegui(["xdotool"] + [str(a) for a in argomenti], limite=limite).stdout

    def visibili(self, regex):
        esito = self.x.esegui(["xdotool", "search", "--onlyvisible", "--name", regex], controlla=False)
        return [riga for riga in esito.stdout.split() if riga]

    def finestra(self, regex, cosa, limite=20):
        """The id of the visible window whose title matches regex, waiting for it."""
        esito = self.x.esegui(["timeout", str(limite), "xdotool", "search", "--sync", "--onlyvisible",
                               "--name", regex], controlla=False, limite=limite + 5)
        ids = esito.stdout.split()
        if esito.returncode != 0 or not ids:
            raise Fallito("waited %d s for the window %s (title %s)" % (limite, cosa, regex))
        return ids[-1]

    def nuova_finestra(self, regex, prima, cosa, limite=20):
        """A visible window matching regex that was not among prima."""
        return attendi(lambda: next((i for i in self.visibili(regex) if i not in prima), None),
                       "a new window %s (title %s)" % (cosa, regex), limite)

    def sparita(self, wid, cosa, limite=20):
        attendi(lambda: wid not in self.visibili("."), "the window %s to close" % cosa, limite)

    def geometria(self, wid):
        valori = {}
        for riga in self.xdo("getwindowgeometry", "--shell", wid).splitlines():
            chiave, _, valore = riga.partition("=")
            valori[chiave] = int(valore) if valore.lstrip("-").isdigit() else valore
        return valori["X"], valori["Y"], valori["WIDTH"], valori["HEIGHT"]

    def fuoco(self, wid):
        # No window manager: give the focus directly, as activation needs one.
        self.xdo("windowfocus", "--sync", wid)

    def tasti(self, wid, *tasti):
        self.fuoco(wid)
        self.xdo("key", "--clearmodifiers", "--delay", 40, *tasti)

    def premi(self, *tasti):
        self.xdo("key", "--clearmodifiers", "--delay", 40, *tasti)

    def scrivi(self, wid, testo):
        self.fuoco(wid)
        self.xdo("type", "--clearmodifiers", "--delay", 40, testo, limite=60)

    def clic(self, x, y, volte=1):
        self.xdo("mousemove", "--sync", x, y)
        if volte == 1:
            self.xdo("click", 1)
        else:
            self.xdo("click", "--repeat", volte, "--delay", 120, 1)

    def foto(self, nome):
        self.passo += 1
        if not self.importa:
            return
        percorso = os.path.join(self.schermate, "%02d-%s.png" % (self.passo, nome))
        self.x.esegui([self.importa, "-window", "root", percorso], controlla=False, limite=30)


    def foto_finestra(self, wid, nome):
        """The window alone, for the AppStream screenshots (appstream/NAME.png); its path, or None without import."""
        if not self.importa:
            return None
        cartella = os.path.join(self.schermate, "appstream")
        os.makedirs(cartella, exist_ok=True)
        percorso = os.path.join(cartella, nome + ".png")
        self.x.esegui([self.importa, "-window", wid, percorso], limite=30)
        return percorso


def misura_png(percorso):
    """Width and height from a PNG's header."""
    with open(percorso, "rb") as f:
        testa = f.read(24)
    if testa[:8] != b"\x89PNG\r\n\x1a\n":
        raise Fallito("%s is not a PNG" % percorso)
    return struct.unpack(">II", testa[16:24])


def schermate_appstream():
    """{file name: (width, height)} of the screenshots the AppStream component names."""
    componente = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                              "org.example.lampo5.metainfo.xml")
    radice = ElementTree.parse(componente).getroot()
    schermate = {}
    for immagine in radice.iter("image"):
        schermate[immagine.text.strip().rsplit("/", 1)[-1]] = (int(immagine.get("width")), int(immagine.get("height")))
    return schermate


def controlla_schermata(utente, wid, nome):
    """The window as the software centres show it: the AppStream component gives its
    real size, and the tree keeps a copy of the same size (data/schermate)."""
    percorso = utente.foto_finestra(wid, nome)
    if percorso is None:
        return
    attesa = schermate_appstream().get(nome + ".png")
    if attesa is None:
        raise Fallito("the AppStream component names no screenshot %s.png" % nome)
    if misura_png(percorso) != attesa:
        raise Fallito("the %s window is %dx%d, the AppStream component says %dx%d" % (nome, *misura_png(percorso), *attesa))
    copia = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "schermate", nome + ".png")
    if not os.path.exists(copia) or misura_png(copia) != attesa:
        raise Fallito("data/schermate/%s.png is missing or not %dx%d: copy %s there" % (nome, *attesa, percorso))


def cella(origine, colonna, riga):
    """Screen point at the centre of a board cell, given the client origin."""
    t = tracciato
    return (origine[0] + GRIGLIA[0] + t.BORDO + colonna * t.PASSO + t.LATO_CELLA // 2,
            origine[1] + GRIGLIA[1] + t.BORDO + riga * t.PASSO + t.LATO_CELLA // 2)


def giorni_da_1899(giorno):
    return (giorno - datetime.date(1899, 12, 30)).days


def controlla_file(percorso, giorni_ammessi, attesa_tabellone):
    """The saved record, field by field; gives back its time of day."""
    with open(percorso, "rb") as f:
        dati = f.read()
    errori = []
    if len(dati) != RECORD:
        raise Fallito("%s is %d bytes long, not %d" % (percorso, len(dati), RECORD))
    ora, data = struct.unpack_from("<dd", dati, 0)
    if data not in giorni_ammessi:
        errori.append("date %r is not today (%s days since 1899-12-30)" % (data, sorted(giorni_ammessi)))
    if not 0 <= ora < 1:
        errori.append("time of day %r is not a fraction of a day" % ora)
    atteso1 = NOME1.encode("cp1252")[:20]
    atteso2 = NOME2.encode("cp1252")[:20]
    for nome, posizione, atteso in (("player 1", tracciato.GIOCATORE1, atteso1),
                                    ("player 2", tracciato.GIOCATORE2, atteso2)):
        lunghezza = dati[posizione]
        letto = dati[posizione + 1:posizione + 1 + lunghezza]
        if lunghezza != len(atteso) or letto != atteso:
            errori.append("%s stored as %d %r, expected %d %r" % (nome, lunghezza, letto, len(atteso), atteso))
    for riga in range(tracciato.RIGHE):
        for colonna in range(tracciato.COLONNE):
            codice = struct.unpack_from("<i", dati, tracciato.cella(colonna, riga))[0]
            atteso = attesa_tabellone.get((colonna, riga), 0)
            if codice != atteso:
                errori.append("cell (%d,%d) has code %d, expected %d" % (colonna, riga, codice, atteso))
    ultimo = dati[tracciato.ULTIMO_SEGNO:tracciato.ULTIMO_SEGNO + 3]
    if ultimo != b"\0\0\0":
        errori.append("last symbol bytes at %d are %r, not zero" % (tracciato.ULTIMO_SEGNO, ultimo))
    if errori:
        raise Fallito("%s: %s" % (percorso, "; ".join(errori)))
    return ora


def gioca(utente, programma, cartella):
    x = utente
    giorni = {giorni_da_1899(datetime.date.today())}

    principale = x.finestra(TITOLO_PRINCIPALE, "main window at start-up", 30)
    px, py, larghezza, altezza = x.geometria(principale)
    barra = altezza - ALTEZZA_CLIENT
    if larghezza != LARGHEZZA_CLIENT or not 10 <= barra <= 60:
        raise Fallito("main window is %dx%d; expected %d wide and %d plus a menu bar high"
                      % (larghezza, altezza, LARGHEZZA_CLIENT, ALTEZZA_CLIENT))
    origine = (px, py + barra)
    x.foto("avvio")
    controlla_schermata(x, principale, "principale")

    # F9: the names first, then the symbol.
    x.tasti(principale, "F9")
    avviso = x.finestra("^Information$", "'Inserire i nomi dei due giocatori'")
    x.foto("inserire-nomi")
    x.tasti(avviso, "Return")
    x.sparita(avviso, "'Inserire i nomi dei due giocatori'")

    for numero, nome in ((1, NOME1), (2, NOME2)):
        casella = x.finestra("^Giocatore n.*%d$" % numero, "name box of player %d" % numero)
        x.scrivi(casella, nome)
        x.foto("nome-%d" % numero)
        x.tasti(casella, "Return")
        x.sparita(casella, "name box of player %d" % numero)

    simbolo = x.finestra("^Information$", "'Il giocatore ... deve scegliere il simbolo'")
    x.foto("scegliere-simbolo")
    x.tasti(simbolo, "Return")
    x.sparita(simbolo, "the symbol message")

    x.clic(origine[0] + CROCE[0] + 8, origine[1] + CROCE[1] + CROCE[3] // 2)
    x.foto("croce")

    # Player 1 has the cross and places first: X along the bottom row from
    # column 0, O answering from column 10.
    for i in range(4):
        x.clic(*cella(origine, i, 9))
        x.clic(*cella(origine, 10 + i, 9))
    tabellone = {(c, 9): 2 for c in range(4)}
    tabellone.update({(c, 9): 1 for c in range(10, 14)})
    x.foto("quattro-a-testa")
    controlla_schermata(x, principale, "partita")

    # Shift+F2 while playing (after a win "Opzioni salva" is off): a new
    # file in the test's folder.
    percorso = os.path.join(cartella, "partita.lmp")
    prima = set(x.visibili("."))
    x.tasti(principale, "shift+F2")
    salva = x.nuova_finestra("^Save As$", prima, "save dialog after Shift+F2")
    x.foto("salva-con-nome")
    x.tasti(salva, "ctrl+a")
    x.scrivi(salva, percorso)
    x.tasti(salva, "Return")
    prima.add(salva)
    # The dialog asks before it creates a new file; Yes is its default.
    domanda = attendi(lambda: next((i for i in x.visibili(".") if i not in prima), None)
                      or (os.path.exists(percorso) and "salvato"),
                      "the question to create %s, or the file itself" % percorso, 20)
    if domanda != "salvato":
        x.foto("crea-file")
        x.tasti(domanda, "Return")
    attendi(lambda: os.path.exists(percorso) and os.path.getsize(percorso) == RECORD,
            "%s to be written with %d bytes" % (percorso, RECORD), 20)
    x.sparita(salva, "save dialog")
    giorni.add(giorni_da_1899(datetime.date.today()))
    ora1 = controlla_file(percorso, giorni, tabellone)
    x.foto("salvato")

    # The fifth X wins.
    x.clic(*cella(origine, 4, 9))
    vittoria = x.finestra("^Vittoria$", "victory window after the fifth X")
    attendi(lambda: principale not in x.visibili("."), "the main window to hide after the win", 10)
    vx, vy, _, _ = x.geometria(vittoria)
    x.xdo("mousemove", "--sync", vx + 200, vy + 240)
    x.xdo("mousemove", "--sync", vx + 300, vy + 250)
    x.foto("vittoria")
    controlla_schermata(x, vittoria, "vittoria")
    x.clic(vx + 300, vy + 250, volte=2)
    attendi(lambda: principale in x.visibili(TITOLO_PRINCIPALE),
            "the main window to come back after the double click on the victory picture", 20)
    x.foto("di-nuovo-principale")

    # Apri: click "File" on the menu bar, then down to its second item.
    prima = set(x.visibili("."))
    x.fuoco(principale)
    x.clic(origine[0] + 18, py + barra // 2)
    x.foto("menu-file")
    # The open menu holds the keyboard: no focus change, or it would close.
    x.premi("Down", "Down", "Return")
    apri = x.nuova_finestra("^Open$", prima, "open dialog from File -> Apri")
    x.foto("apri")
    x.tasti(apri, "ctrl+a")
    x.scrivi(apri, percorso)
    x.tasti(apri, "Return")
    try:
        x.sparita(apri, "open dialog", 5)
    except Fallito:
        # The name completer may take the first Return for itself.
        x.tasti(apri, "Return")
        x.sparita(apri, "open dialog after a second Return")
    x.foto("aperto")

    # F2 writes the opened game back to the same file, with a later time.
    def salva_con_f2(cosa):
        firma = os.stat(percorso).st_mtime_ns
        x.tasti(principale, "F2")
        attendi(lambda: os.stat(percorso).st_mtime_ns != firma and os.path.getsize(percorso) == RECORD,
                "F2 to write %s again %s" % (percorso, cosa), 20)
        giorni.add(giorni_da_1899(datetime.date.today()))
        return controlla_file(percorso, giorni, tabellone)

    ora2 = salva_con_f2("right after the open")
    if ora2 == ora1:
        raise Fallito("F2 kept the time of the first save (%r)" % ora1)
    x.foto("salvato-f2")

    # An opened game goes on with O, whoever moved last.
    x.clic(*cella(origine, 4, 9))
    tabellone[(4, 9)] = 1
    salva_con_f2("after O was placed in column 4")
    x.foto("o-dopo-apri")

    # Ctrl+X, answered with Return: Yes is the default.
    x.tasti(principale, "ctrl+x")
    esci = x.finestra("^Information$", "'Sei sicuro di voler uscire ?'")
    x.foto("esci")
    x.tasti(esci, "Return")
    try:
        codice = programma.wait(20)
    except subprocess.TimeoutExpired:
        raise Fallito("waited 20 s for lampo5 to end after Ctrl+X answered Yes")
    if codice != 0:
        raise Fallito("lampo5 ended with status %d" % codice)


def una_partita(descrizione, prefisso, gioca, riuscita, prepara_casa=None):
    """The whole run of one script that plays one game on the real program:
    its arguments, a private X server, a fresh home folder (`prepara_casa`
    may put files in it first), lampo5 started there, `gioca(utente,
    programma, casa)`, and the clean-up on every road out; the exit status."""
    parser = argparse.ArgumentParser(description=descrizione.splitlines()[0])
    parser.add_argument("--programma", required=True, help="the built lampo5")
    parser.add_argument("--schermate", required=True, help="folder for the screenshots and logs")
    args = parser.parse_args()

    if mancano_strumenti():
        return SALTATO
    if not shutil.which("import"):
        print("note: ImageMagick's import is missing, no screenshots")

    shutil.rmtree(args.schermate, ignore_errors=True)
    os.makedirs(args.schermate)
    schermo = Schermo(args.schermate)
    programma = None
    log_programma = open(os.path.join(args.schermate, "lampo5.log"), "w")
    casa = tempfile.mkdtemp(prefix=prefisso)

    def pulisci(*_):
        if programma and programma.poll() is None:
            programma.kill()
            programma.wait()
        schermo.ferma()
        shutil.rmtree(casa, ignore_errors=True)

    signal.signal(signal.SIGTERM, lambda *_: (pulisci(), sys.exit(1)))
    utente = None
    try:
        if prepara_casa:
            prepara_casa(casa)
        schermo.avvia()
        env = ambiente_lampo5(schermo, casa)
        programma = subprocess.Popen([os.path.abspath(args.programma)], env=env, cwd=casa,
                                     stdout=log_programma, stderr=subprocess.STDOUT,
                                     preexec_fn=muori_col_padre)
        utente = Utente(schermo, args.schermate)
        gioca(utente, programma, casa)
        print("passed: %s; screenshots in %s" % (riuscita, args.schermate))
        return 0
    except Fallito as errore:
        if utente:
            utente.foto("fallito")
            finestre = []
            for wid in utente.visibili("."):
                nome = schermo.esegui(["xdotool", "getwindowname", wid], controlla=False).stdout.strip()
                finestre.append("%s %r" % (wid, nome))
            print("visible windows: %s" % (", ".join(finestre) or "none"), file=sys.stderr)
        if programma and programma.poll() is not None:
            print("lampo5 had ended with status %d" % programma.returncode, file=sys.stderr)
        print("FAILED: %s" % errore, file=sys.stderr)
        print("screenshots and logs in %s" % args.schermate, file=sys.stderr)
        return 1
    finally:
        pulisci()
        log_programma.close()


def main():
    return una_partita(__doc__, "lampo5-e2e-", gioca,
                       "one game started, saved, won, opened, saved again, played on and quit")


if __name__ == "__main__":
    sys.exit(main())
