#!/usr/bin/env python3
"""One thumbnail of a saved game against one start and stop of lampo5.

The thumbnail is timed from the start of lampo5-anteprima to its exit, with
its PNG written; the program from its start, through its main window shown on
a private Xvfb (polled as bench/avvio does), to its exit once told to end.
Prints the medians and the ratio thumbnail / program.

  bench/anteprima/anteprima.py --lampo5 build/app/lampo5 \\
      --anteprima build/anteprima/lampo5-anteprima
"""

import argparse
import os
import statistics
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "avvio"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "support"))
import avvio  # noqa: E402
import tracciato  # noqa: E402


def partita(percorso):
    """A game in progress: one record with a few symbols at the bottom."""
    record = bytearray(tracciato.RECORD)
    x, o = tracciato.CODICE_X, tracciato.CODICE_O
    for riga, colonna, codice in [(9, 0, x), (9, 1, o), (8, 0, x), (9, 2, o), (9, 7, x), (8, 7, o)]:
        struct.pack_into("<i", record, tracciato.cella(colonna, riga), codice)
    with open(percorso, "wb") as f:
        f.write(record)


def anteprima(programma, lmp, png, lato, env):
    inizio = time.monotonic_ns()
    esito = subprocess.run([programma, "-s", str(lato), lmp, png], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=avvio.LIMITE)
    fine = time.monotonic_ns()
    if esito.returncode != 0 or not os.path.exists(png):
        raise avvio.Errore("%s gave status %d and no thumbnail" % (programma, esito.returncode))
    os.remove(png)
    return (fine - inizio) / 1e6


def avvio_e_fine(programma, env):
    inizio = time.monotonic_ns()
    processo = subprocess.Popen([programma], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        scadenza = time.monotonic() + avvio.LIMITE
        while not avvio.visibile(env, "^Gioco Lampo 5$"):
            if processo.poll() is not None or time.monotonic() > scadenza:
                stato = processo.poll()
                if stato is not None:
                    errori = processo.stderr.read().decode(errors="replace").strip().splitlines()[-3:]
                    raise avvio.Errore("%s ended with status %d before its main window showed: %s"
                                       % (programma, stato, " / ".join(errori)))
                raise avvio.Errore("%s showed no main window within %d s" % (programma, avvio.LIMITE))
            time.sleep(0.005)
    finally:
        avvio.ferma(processo)
    return (time.monotonic_ns() - inizio) / 1e6


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--lampo5", required=True)
    parser.add_argument("--anteprima", required=True)
    parser.add_argument("--corse", type=int, default=15, help="runs of each (default 15)")
    parser.add_argument("--lato", type=int, default=256, help="thumbnail size (default 256)")
    args = parser.parse_args()
    if avvio.manca_uno_strumento():
        return 2

    try:
        with avvio.schermo_privato("lampo5-anteprima-") as env:
            lmp = os.path.join(env["HOME"], "partita.lmp")
            png = os.path.join(env["HOME"], "partita.png")
            partita(lmp)
            anteprima(args.anteprima, lmp, png, args.lato, env)  # warm-up runs
            avvio_e_fine(args.lampo5, env)
            miniature, programma = [], []
            for _ in range(args.corse):
                miniature.append(anteprima(args.anteprima, lmp, png, args.lato, env))
                programma.append(avvio_e_fine(args.lampo5, env))
            m = statistics.median(miniature)
            p = statistics.median(programma)
            print("%-34s %8.1f ms (min %.1f, max %.1f)" % ("one %dpx thumbnail, start to exit" % args.lato,
                                                            m, min(miniature), max(miniature)))
            print("%-34s %8.1f ms (min %.1f, max %.1f)" % ("lampo5 start, window shown, stop", p,
                                                            min(programma), max(programma)))
            print("ratio thumbnail / program start-stop: %.2f" % (m / p))
            return 0
    except (avvio.Errore, subprocess.TimeoutExpired) as errore:
        print("FAILED: %s" % errore, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
