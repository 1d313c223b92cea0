#!/usr/bin/env python3
"""One game of Lampo 5 against the computer on a private X server.

The option "Contro il computer" is on in the settings file of a fresh home
folder, where the program keeps it between runs. With the keyboard and the
mouse (xdotool): starts a game, types player 1's name only, picks the cross,
saves under a new name, drops an X and waits for the computer's O, asks for
a hint and plays it, takes that move and its reply back with Ctrl+Z, and
plays on until a victory window opens; then quits with Ctrl+X. The saved
file, written again with F2 after each step, shows the board.

Exit status: 0 passed, 1 failed, 77 a needed tool is missing (skipped).
"""

import os
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from partita import ALTEZZA_CLIENT, CROCE, RECORD, TITOLO_PRINCIPALE, Fallito, attendi, cella, una_partita  # noqa: E402
import tracciato  # noqa: E402  (its folder is on the path through partita)

NOME = "Anna"


def impostazioni(casa):
    """The settings file where the program looks for the option: named after the program."""
    cartella = os.path.join(casa, ".config", "Lampo 5")
    os.makedirs(cartella)
    with open(os.path.join(cartella, "Lampo 5.conf"), "w") as f:
        f.write("[computer]\nattivo=true\nlivello=Difficile\n")


def leggi(percorso):
    """The saved record: the two names and the board as {(column, row): code}."""
    with open(percorso, "rb") as f:
        dati = f.read()
    if len(dati) != RECORD:
        raise Fallito("%s is %d bytes long, not %d" % (percorso, len(dati), RECORD))
    nomi = [dati[p + 1:p + 1 + dati[p]].decode("cp1252") for p in (tracciato.GIOCATORE1, tracciato.GIOCATORE2)]
    tabellone = {}
    for riga in range(tracciato.RIGHE):
        for colonna in range(tracciato.COLONNE):
            codice = struct.unpack_from("<i", dati, tracciato.cella(colonna, riga))[0]
            if codice:
                tabellone[(colonna, riga)] = codice
    return nomi, tabellone


def gioca(x, programma, casa):
    principale = x.finestra(TITOLO_PRINCIPALE, "main window at start-up", 30)
    px, py, _, altezza = x.geometria(principale)
    origine = (px, py + altezza - ALTEZZA_CLIENT)

    # F9: one name only, player 2 is the computer.
    x.tasti(principale, "F9")
    avviso = x.finestra("^Information$", "'Inserire il nome del giocatore'")
    x.tasti(avviso, "Return")
    x.sparita(avviso, "'Inserire il nome del giocatore'")
    casella = x.finestra("^Giocatore n.*1$", "name box of player 1")
    x.scrivi(casella, NOME)
    x.tasti(casella, "Return")
    x.sparita(casella, "name box of player 1")
    simbolo = x.finestra("^Information$", "'Il giocatore Anna deve scegliere il simbolo' (no name box for player 2)")
    if x.visibili("^Giocatore n.*2$"):
        raise Fallito("a name box for player 2 opened against the computer")
    x.foto("un-solo-nome")
    x.tasti(simbolo, "Return")
    x.sparita(simbolo, "the symbol message")
    x.clic(origine[0] + CROCE[0] + 8, origine[1] + CROCE[1] + CROCE[3] // 2)
    x.foto("croce")

    # A first save under a name, so F2 can write the board after every step.
    percorso = os.path.join(casa, "computer.lmp")
    prima = set(x.visibili("."))
    x.tasti(principale, "shift+F2")
    salva = x.nuova_finestra("^Save As$", prima, "save dialog after Shift+F2")
    x.tasti(salva, "ctrl+a")
    x.scrivi(salva, percorso)
    x.tasti(salva, "Return")
    prima.add(salva)
    domanda = attendi(lambda: next((i for i in x.visibili(".") if i not in prima), None)
                      or (os.path.exists(percorso) and "salvato"),
                      "the question to create %s, or the file itself" % percorso, 20)
    if domanda != "salvato":
        x.tasti(domanda, "Return")
    attendi(lambda: os.path.exists(percorso) and os.path.getsize(percorso) == RECORD,
            "%s to be written" % percorso, 20)
    x.sparita(salva, "save dialog")

    def tabellone(cosa, quanti):
        """F2 until the saved board holds quanti symbols: the computer's reply comes after its pause."""
        def salvato():
            firma = os.stat(percorso).st_mtime_ns
            x.tasti(principale, "F2")
            attendi(lambda: os.stat(percorso).st_mtime_ns != firma, "F2 to write %s" % percorso, 20)
            nomi, celle = leggi(percorso)
            return (nomi, celle) if len(celle) == quanti else None
        nomi, celle = attendi(salvato, "%d symbols on the board %s" % (quanti, cosa), 30)
        if nomi != [NOME, "Computer"]:
            raise Fallito("the record names %r, not %r" % (nomi, [NOME, "Computer"]))
        return celle

    def leggi_dopo_f2():
        firma = os.stat(percorso).st_mtime_ns
        x.tasti(principale, "F2")
        attendi(lambda: os.stat(percorso).st_mtime_ns != firma, "F2 to write %s" % percorso, 20)
        return leggi(percorso)[1]

    if leggi(percorso)[1]:
        raise Fallito("the board was not empty after the symbol choice")

    # X in column 7, the computer's O after the pause.
    x.clic(*cella(origine, 7, 9))
    dopo_uno = tabellone("after the first X and the computer's reply", 2)
    if dopo_uno.get((7, 9)) != 2 or sorted(dopo_uno.values()) != [1, 2]:
        raise Fallito("after one X and its reply the board is %r" % dopo_uno)
    x.foto("risposta")

    # Ctrl+H puts the current cell on the hint and plays nothing; Up then
    # moves the cell one row and so drops an X into the hint's column.
    x.tasti(principale, "ctrl+h")
    x.foto("suggerimento")
    if tabellone("after the hint", 2) != dopo_uno:
        raise Fallito("the hint changed the board")
    # A key reaches the board only once the window has taken the focus,
    # which a loaded machine may not have done yet: again until it did.
    for _ in range(5):
        x.tasti(principale, "Up")
        try:
            attendi(lambda: len(leggi_dopo_f2()) >= 3, "the hint's X", 3)
            break
        except Fallito:
            continue
    dopo_due = tabellone("after the hint's move and its reply", 4)
    nuove = {k: v for k, v in dopo_due.items() if k not in dopo_uno}
    if sorted(nuove.values()) != [1, 2]:
        raise Fallito("the hint's move and the reply left %r" % nuove)
    x.foto("mossa-suggerita")

    # Ctrl+Z takes back the X and the computer's reply together.
    x.tasti(principale, "ctrl+z")
    if tabellone("after Ctrl+Z", 2) != dopo_uno:
        raise Fallito("Ctrl+Z did not bring back the board after the first reply")
    x.foto("annullata")

    # On to a win: the player drops into the outer columns, the computer
    # builds its line.
    for colonna in [0, 14, 1, 13, 2, 12] * 12:
        if x.visibili("^Vittoria$"):
            break
        x.clic(*cella(origine, colonna, 0))
        # Past the pause and the search; a click while it thinks is no move.
        time.sleep(0.8)
    vittoria = x.finestra("^Vittoria$", "the victory window at the end of the game", 20)
    x.foto("vittoria")

    x.tasti(vittoria, "ctrl+x")
    esci = x.finestra("^Information$", "'Sei sicuro di voler uscire ?'")
    x.tasti(esci, "Return")
    try:
        codice = programma.wait(20)
    except subprocess.TimeoutExpired:
        raise Fallito("waited 20 s for lampo5 to end after Ctrl+X answered Yes")
    if codice != 0:
        raise Fallito("lampo5 ended with status %d" % codice)


def main():
    return una_partita(__doc__, "lampo5-e2e-computer-", gioca,
                       "one game against the computer with a hint and an undo, to a win", impostazioni)


if __name__ == "__main__":
    sys.exit(main())
