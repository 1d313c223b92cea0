#!/usr/bin/env python3
"""Start-up of lampo5 against a minimal Qt main window, on one private Xvfb.

Runs the two programs in turn (interleaved, after one warm-up run each) and
measures for every run the time from process start to its main window first
on screen, and the resident memory (VmRSS) at that moment. Prints the medians
and the ratios lampo5 / minimo; the goal is at most 1.2 for both.

A program that prints "LAMPO_AVVIO <ns>" (CLOCK_MONOTONIC) on stderr when
LAMPO_BENCH_AVVIO=1 is timed by that line; when either program does not, both
are timed by polling the X server for their visible window every 5 ms, so the
two figures are always taken the same way.
"""

import argparse
import contextlib
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

LIMITE = 30  # seconds a single start may take before the run counts as failed


class Errore(Exception):
    pass


def avvia_xvfb(log):
    lettura, scrittura = os.pipe()
    try:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(scrittura), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp"], pass_fds=(scrittura,), stdout=log, stderr=log)
    finally:
        os.close(scrittura)
    testo = b""
    fine = time.monotonic() + 20
    with os.fdopen(lettura, "rb", buffering=0) as tubo:
        while not testo.endswith(b"\n"):
            resto = fine - time.monotonic()
            if resto <= 0 or xvfb.poll() is not None:
                xvfb.kill()
                raise Errore("Xvfb did not report a display number")
            if select.select([tubo], [], [], resto)[0]:
                pezzo = tubo.read(64)
                if not pezzo:
                    raise Errore("Xvfb closed its display pipe")
                testo += pezzo
    return xvfb, ":" + testo.decode().strip()


def manca_uno_strumento():
    """Says on standard error the first of Xvfb and xdotool this machine lacks; True when one is."""
    for strumento in ("Xvfb", "xdotool"):
        if not shutil.which(strumento):
            print("missing %s" % strumento, file=sys.stderr)
            return True
    return False


@contextlib.contextmanager
def schermo_privato(prefisso, **altre):
    """A fresh home folder and a private Xvfb; gives the environment of programs on it."""
    casa = tempfile.mkdtemp(prefix=prefisso)
    log = open(os.path.join(casa, "xvfb.log"), "w")
    xvfb = None
    try:
        xvfb, display = avvia_xvfb(log)
        yield dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", HOME=casa, XDG_RUNTIME_DIR=casa,
                   XDG_CONFIG_HOME=os.path.join(casa, ".config"), **altre)
    finally:
        if xvfb and xvfb.poll() is None:
            xvfb.terminate()
            xvfb.wait()
        log.close()
        shutil.rmtree(casa, ignore_errors=True)


def rss_kib(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for riga in f:
                if riga.startswith("VmRSS:"):
                    return int(riga.split()[1])
    except OSError:
        pass
    return None


def visibile(env, titolo):
    esito = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", titolo],
                           env=env, capture_output=True, text=True)
    return esito.returncode == 0 and esito.stdout.strip() != ""


def ferma(processo):
    """Ends a started program, by force if it does not go within 10 s."""
    processo.terminate()
    try:
        processo.wait(10)
    except subprocess.TimeoutExpired:
        processo.kill()
        processo.wait()
    processo.stderr.close()


def corsa(programma, titolo, env, con_segnale):
    """One start: (milliseconds to the first shown window, VmRSS in KiB, marker seen)."""
    inizio = time.monotonic_ns()
    processo = subprocess.Popen([programma], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        fine = time.monotonic() + LIMITE
        resto = b""
        segnale = None
        mostrato = None
        rss = None
        while time.monotonic() < fine:
            if processo.poll() is not None:
                raise Errore("%s ended with status %d before showing its window" % (programma, processo.returncode))
            if select.select([processo.stderr], [], [], 0.005)[0]:
                pezzo = os.read(processo.stderr.fileno(), 4096)
                resto += pezzo
                for riga in resto.split(b"\n"):
                    if riga.startswith(b"LAMPO_AVVIO ") and segnale is None:
                        segnale = int(riga.split()[1])
                        rss = rss_kib(processo.pid)
            if con_segnale:
                if segnale is not None:
                    return (segnale - inizio) / 1e6, rss, True
                continue
            if visibile(env, titolo):
                mostrato = time.monotonic_ns()
                rss = rss_kib(processo.pid)
                return (mostrato - inizio) / 1e6, rss, segnale is not None
        raise Errore("%s showed no window titled %s within %d s" % (programma, titolo, LIMITE))
    finally:
        ferma(processo)


def ha_segnale(programma, titolo, env):
    """Whether the program prints the start-up line: one warm-up run, polled."""
    processo = subprocess.Popen([programma], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        fine = time.monotonic() + LIMITE
        while time.monotonic() < fine and not visibile(env, titolo):
            if processo.poll() is not None:
                raise Errore("%s ended with status %d at its warm-up run" % (programma, processo.returncode))
            time.sleep(0.005)
        else:
            if time.monotonic() >= fine:
                raise Errore("%s showed no window titled %s within %d s" % (programma, titolo, LIMITE))
        dati = b""
        scadenza = time.monotonic() + 1.0
        while b"LAMPO_AVVIO " not in dati and time.monotonic() < scadenza:
            if select.select([processo.stderr], [], [], 0.05)[0]:
                pezzo = os.read(processo.stderr.fileno(), 4096)
                if not pezzo:
                    break
                dati += pezzo
        return b"LAMPO_AVVIO " in dati
    finally:
        ferma(processo)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--lampo5", required=True)
    parser.add_argument("--minimo", required=True)
    parser.add_argument("--corse", type=int, default=15, help="runs of each program (default 15)")
    parser.add_argument("--rigoroso", action="store_true", help="exit 1 when a ratio is over 1.2")
    args = parser.parse_args()

    if manca_uno_strumento():
        return 2

    try:
        with schermo_privato("lampo5-avvio-", LAMPO_BENCH_AVVIO="1") as env:
            programmi = [("lampo5", args.lampo5, "^Gioco Lampo 5$"), ("minimo", args.minimo, "^Minimo$")]
            segnali = {nome: ha_segnale(percorso, titolo, env) for nome, percorso, titolo in programmi}
            con_segnale = all(segnali.values())
            metodo = ("the programs' own first-exposure line" if con_segnale
                      else "polling the X server for the visible window every 5 ms")
            print("timing by %s" % metodo)
            for nome, presente in segnali.items():
                if not presente:
                    print("  %s prints no LAMPO_AVVIO line" % nome)

            tempi = {nome: [] for nome, _, _ in programmi}
            memorie = {nome: [] for nome, _, _ in programmi}
            for _ in range(args.corse):
                for nome, percorso, titolo in programmi:
                    ms, rss, _ = corsa(percorso, titolo, env, con_segnale)
                    tempi[nome].append(ms)
                    if rss is not None:
                        memorie[nome].append(rss)

            print("%-8s %14s %14s %10s" % ("", "start ms (med)", "VmRSS KiB", "runs"))
            mediane = {}
            for nome, _, _ in programmi:
                t = statistics.median(tempi[nome])
                m = statistics.median(memorie[nome]) if memorie[nome] else float("nan")
                mediane[nome] = (t, m)
                print("%-8s %14.1f %14.0f %10d   (min %.1f, max %.1f ms)"
                      % (nome, t, m, len(tempi[nome]), min(tempi[nome]), max(tempi[nome])))
            rapporto_t = mediane["lampo5"][0] / mediane["minimo"][0]
            rapporto_m = mediane["lampo5"][1] / mediane["minimo"][1]
            print("ratio lampo5/minimo: start %.2fx, memory %.2fx (goal: at most 1.20x each)"
                  % (rapporto_t, rapporto_m))
            entro = rapporto_t <= 1.2 and rapporto_m <= 1.2
            print("goal met" if entro else "goal NOT met")
            return 0 if entro or not args.rigoroso else 1
    except Errore as errore:
        print("FAILED: %s" % errore, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
