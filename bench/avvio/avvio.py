#!/usr/bin/env python3
"""Start-up of lampo5 against a minimal Qt main window with a menu, on a private Xvfb.

At scale 1 (96 dpi) and scale 2 (Xft.dpi 192, as a desktop sets it), on a
private Xvfb with a session bus of its own (neither program pays for starting
one), three figures for each program, and their ratios lampo5 / minimo:

- the time from starting the program to its first paint: both print
  "LAMPO_AVVIO <ns>" (CLOCK_MONOTONIC) on standard error once their window's
  first expose is painted and handed to the X server (ui/prima_pittura.h);
  runs interleaved, after one warm-up run each; the ratio is the median of
  the rounds' ratios, each round one start of each program back to back;
- the instructions up to that first paint, counted by callgrind, the program
  ending right after the mark (LAMPO_BENCH_AVVIO=esci);
- the resident memory (VmRSS) once it has settled after the first paint.

The goal: at most 1.05x the instructions and the time at both scales, at
most 1.10x the memory at scale 1 and 1.15x at scale 2. Prints the figures
and whether the goal is met; --rigoroso makes a miss exit 1.
"""

import argparse
import contextlib
import os
import re
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

LIMITE = 30  # seconds a single start may take before the run counts as failed
# The goal, by scale: (instructions, time, memory).
OBIETTIVO = {1: (1.05, 1.05, 1.10), 2: (1.05, 1.05, 1.15)}


class Errore(Exception):
    pass


def avvia_xvfb(log):
    lettura, scrittura = os.pipe()
    try:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(scrittura), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp", "-noreset"], pass_fds=(scrittura,), stdout=log, stderr=log)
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


def manca_uno_strumento(strumenti=("Xvfb", "xdotool")):
    """Says on standard error the first of the tools this machine lacks; True when one is."""
    for strumento in strumenti:
        if not shutil.which(strumento):
            print("missing %s" % strumento, file=sys.stderr)
            return True
    return False


def bus_di_sessione(env, log):
    """A session bus of the run's own: (process, address), or (None, None) without dbus-daemon."""
    if not shutil.which("dbus-daemon"):
        return None, None
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=env,
                           stdout=subprocess.PIPE, stderr=log)
    pronti = select.select([bus.stdout], [], [], 10)[0]
    indirizzo = bus.stdout.readline().decode().strip() if pronti else ""
    if not indirizzo:
        bus.kill()
        bus.wait()
        raise Errore("dbus-daemon gave no address")
    return bus, indirizzo


@contextlib.contextmanager
def schermo_privato(prefisso, dpi=96, **altre):
    """A fresh home folder, a private Xvfb at Xft.dpi dpi and a session bus; gives the environment of programs on it."""
    casa = tempfile.mkdtemp(prefix=prefisso)
    log = open(os.path.join(casa, "xvfb.log"), "w")
    processi = []
    try:
        xvfb, display = avvia_xvfb(log)
        processi.append(xvfb)
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", HOME=casa, XDG_RUNTIME_DIR=casa,
                   XDG_CONFIG_HOME=os.path.join(casa, ".config"), **altre)
        for variabile in ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
                          "DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY"):
            env.pop(variabile, None)
        if dpi != 96:
            # The density a desktop sets. The server keeps it when its last
            # client goes (-noreset): a reset would drop it, and a program
            # started then would run at scale 1.
            subprocess.run(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                            "Xft.dpi:\t%d\n" % dpi], env=env, check=True, stderr=log)
            letto = subprocess.run(["xprop", "-root", "RESOURCE_MANAGER"], env=env, capture_output=True, text=True)
            if "Xft.dpi:\\t%d" % dpi not in letto.stdout:  # xprop shows the tab as backslash-t
                raise Errore("the X server did not keep Xft.dpi %d: %r" % (dpi, letto.stdout))
        bus, indirizzo = bus_di_sessione(env, log)
        if bus:
            processi.append(bus)
            env["DBUS_SESSION_BUS_ADDRESS"] = indirizzo
        yield env
    finally:
        for processo in reversed(processi):
            if processo.poll() is None:
                processo.terminate()
                processo.wait()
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


def segno(processo, programma):
    """Reads the program's standard error up to its LAMPO_AVVIO line: the mark in ns."""
    fine = time.monotonic() + LIMITE
    dati = b""
    while time.monotonic() < fine:
        if select.select([processo.stderr], [], [], 0.5)[0]:
            pezzo = os.read(processo.stderr.fileno(), 4096)
            dati += pezzo
            trovato = re.search(rb"^LAMPO_AVVIO (\d+)$", dati, re.M)
            if trovato:
                return int(trovato.group(1))
            if not pezzo:
                break
        elif processo.poll() is not None:
            break
    if processo.poll() is not None:
        raise Errore("%s ended with status %d before its first paint: %r"
                     % (programma, processo.returncode, dati[-500:]))
    raise Errore("%s printed no LAMPO_AVVIO line within %d s" % (programma, LIMITE))


def assestata(pid):
    """VmRSS in KiB once it has settled: unchanged within 16 KiB over half a second (at most 5 s)."""
    ultima, uguali = rss_kib(pid), 0
    scadenza = time.monotonic() + 5
    while uguali < 5 and time.monotonic() < scadenza:
        time.sleep(0.1)
        adesso = rss_kib(pid)
        if adesso is None or ultima is None:
            return adesso
        uguali = uguali + 1 if abs(adesso - ultima) <= 16 else 0
        ultima = adesso
    return ultima


def corsa(programma, env):
    """One start: (milliseconds to the first paint, settled VmRSS in KiB)."""
    inizio = time.monotonic_ns()
    processo = subprocess.Popen([programma], env=dict(env, LAMPO_BENCH_AVVIO="1"),
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        ms = (segno(processo, programma) - inizio) / 1e6
        return ms, assestata(processo.pid)
    finally:
        ferma(processo)


def istruzioni(programma, env):
    """Instructions from the start to the first paint, counted by callgrind."""
    with tempfile.TemporaryDirectory() as cartella:
        uscita = os.path.join(cartella, "callgrind.out")
        esito = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + uscita, programma],
                               env=dict(env, LAMPO_BENCH_AVVIO="esci"), stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, timeout=600)
        if esito.returncode != 0 or b"LAMPO_AVVIO " not in esito.stderr:
            raise Errore("%s under callgrind: status %d, %r" % (programma, esito.returncode, esito.stderr[-500:]))
        with open(uscita) as f:
            for riga in f:
                if riga.startswith(("summary:", "totals:")):
                    return int(riga.split()[1])
    raise Errore("callgrind wrote no total for %s" % programma)


def misura_scala(programmi, scala, corse, callgrind):
    """The three figures of each program at one scale: {name: (instructions, ms, KiB)}."""
    with schermo_privato("lampo5-avvio-", dpi=96 * scala) as env:
        for _, percorso in programmi:
            corsa(percorso, env)  # warm-up: the file cache, the font cache
        tempi = {nome: [] for nome, _ in programmi}
        memorie = {nome: [] for nome, _ in programmi}
        for giro in range(corse):
            # Each program goes first in every other round.
            for nome, percorso in (programmi if giro % 2 == 0 else programmi[::-1]):
                ms, kib = corsa(percorso, env)
                tempi[nome].append(ms)
                if kib is not None:
                    memorie[nome].append(kib)
        conti = {nome: (istruzioni(percorso, env) if callgrind else float("nan")) for nome, percorso in programmi}
        cifre = {nome: (conti[nome], statistics.median(tempi[nome]),
                        statistics.median(memorie[nome]) if memorie[nome] else float("nan"),
                        min(tempi[nome]), max(tempi[nome]))
                 for nome, _ in programmi}
        # The two starts of a round ran back to back: the median of their
        # ratios leaves out what the machine's other load did to a whole round.
        (primo, _), (secondo, _) = programmi
        coppie = statistics.median(a / b for a, b in zip(tempi[primo], tempi[secondo]))
        return cifre, coppie


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--lampo5", required=True)
    parser.add_argument("--minimo", required=True)
    parser.add_argument("--corse", type=int, default=15, help="timed runs of each program at each scale (default 15)")
    parser.add_argument("--scale", default="1,2", help="the scales to measure (default 1,2)")
    parser.add_argument("--rigoroso", action="store_true", help="exit 1 when the goal is not met")
    args = parser.parse_args()

    if manca_uno_strumento(("Xvfb", "xprop")):
        return 2
    callgrind = shutil.which("valgrind") is not None
    if not callgrind:
        print("valgrind is missing: no instruction counts")
    if not shutil.which("dbus-daemon"):
        print("dbus-daemon is missing: the programs run without a session bus")

    programmi = [("lampo5", args.lampo5), ("minimo", args.minimo)]
    entro = True
    try:
        for scala in (int(x) for x in args.scale.split(",")):
            cifre, coppie = misura_scala(programmi, scala, args.corse, callgrind)
            print("\nscale %d" % scala)
            print("%-8s %16s %14s %12s" % ("", "instructions", "first paint ms", "VmRSS KiB"))
            for nome, _ in programmi:
                ir, ms, kib, minimo, massimo = cifre[nome]
                print("%-8s %16.0f %14.1f %12.0f   (time min %.1f, max %.1f)" % (nome, ir, ms, kib, minimo, massimo))
            rapporti = [cifre["lampo5"][0] / cifre["minimo"][0], coppie, cifre["lampo5"][2] / cifre["minimo"][2]]
            print("first paint, ratio of the medians: %.3fx" % (cifre["lampo5"][1] / cifre["minimo"][1]))
            obiettivo = OBIETTIVO.get(scala, OBIETTIVO[2])
            print("ratio lampo5/minimo: instructions %.3fx, first paint %.3fx (median of the rounds), memory %.3fx"
                  " (goal: at most %.2fx, %.2fx, %.2fx)" % (*rapporti, *obiettivo))
            # A ratio that could not be measured (nan) does not count as met.
            entro_qui = all(r <= o for r, o in zip(rapporti, obiettivo))
            print("goal met" if entro_qui else "goal NOT met")
            entro = entro and entro_qui
        return 0 if entro or not args.rigoroso else 1
    except Errore as errore:
        print("FAILED: %s" % errore, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
