#!/usr/bin/env python3
"""The real program on screens of several densities (Xft.dpi), as a desktop sets them.

For each density a private Xvfb gets the desktop's Xft.dpi in its resources,
and the real lampo5 is started on it: at 96 and 120 dots per inch (a scale
of 1 and 1.25, which rounds to 1) the main window has its designed size; at
144 and 192 (1.5 rounds to 2, and 2) it is twice as wide and twice as high,
its layout scaled by a whole factor.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from partita import (SALTATO, Fallito, Schermo, Utente, ambiente_lampo5, mancano_strumenti,  # noqa: E402
                     muori_col_padre)

# Xft.dpi and the factor of the designed size the window must have.
DENSITA = [(96, 1), (120, 1), (144, 2), (192, 2)]


def misura(programma, dpi, cartella):
    schermo = Schermo(cartella)
    casa = tempfile.mkdtemp(prefix="lampo5-densita-")
    processi = []
    try:
        schermo.avvia()
        env = schermo.ambiente()
        # A client that stays connected, so the server keeps the resources set below.
        processi.append(subprocess.Popen(["xprop", "-root", "-spy", "RESOURCE_MANAGER"], env=env,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                         preexec_fn=muori_col_padre))
        schermo.esegui(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                        "Xft.dpi:\t%d\n" % dpi])
        env = ambiente_lampo5(schermo, casa)
        for variabile in ("QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING"):
            env.pop(variabile, None)
        processi.append(subprocess.Popen([os.path.abspath(programma)], env=env, cwd=casa,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                         preexec_fn=muori_col_padre))
        utente = Utente(schermo, cartella)
        wid = utente.finestra("^Gioco Lampo 5$", "the main window at %d dpi" % dpi)
        _, _, larghezza, altezza = utente.geometria(wid)
        return larghezza, altezza
    finally:
        for processo in reversed(processi):
            if processo.poll() is None:
                processo.kill()
                processo.wait()
        schermo.ferma()
        shutil.rmtree(casa, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--programma", required=True, help="the built lampo5")
    args = parser.parse_args()
    if mancano_strumenti("xprop"):
        return SALTATO

    cartella = tempfile.mkdtemp(prefix="lampo5-densita-log-")
    try:
        misure = {dpi: misura(args.programma, dpi, cartella) for dpi, _ in DENSITA}
        base = misure[96]
        sbagliate = []
        for dpi, fattore in DENSITA:
            attesa = (base[0] * fattore, base[1] * fattore)
            stato = "ok" if misure[dpi] == attesa else "WRONG, expected %dx%d" % attesa
            print("%3d dpi: main window %dx%d %s" % (dpi, misure[dpi][0], misure[dpi][1], stato))
            if misure[dpi] != attesa:
                sbagliate.append(dpi)
        if base[0] != 520:
            print("FAILED: the main window is %d wide at 96 dpi, not 520" % base[0], file=sys.stderr)
            return 1
        if sbagliate:
            print("FAILED: wrong window size at %s dpi" % ", ".join(map(str, sbagliate)), file=sys.stderr)
            return 1
        print("passed: the window keeps its layout and scales by whole factors")
        return 0
    except Fallito as errore:
        print("FAILED: %s" % errore, file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(cartella, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
