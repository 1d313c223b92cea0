#!/usr/bin/env python3
"""Packs PNG pictures into one Windows .ico: ico.py OUTPUT.ico PICTURE.png...

Windows (Vista on) and Wine read PNG pictures inside an .ico as they are,
so each picture goes in whole, with its size from its own header."""
import struct
import sys


def main():
    uscita, immagini = sys.argv[1], sys.argv[2:]
    dati = []
    for nome in immagini:
        with open(nome, "rb") as f:
            png = f.read()
        if png[:8] != b"\x89PNG\r\n\x1a\n" or png[12:16] != b"IHDR":
            sys.exit(f"{nome}: not a PNG picture")
        larghezza, altezza = struct.unpack(">II", png[16:24])
        if larghezza > 256 or altezza > 256:
            sys.exit(f"{nome}: an icon is at most 256 pixels a side")
        dati.append((larghezza, altezza, png))
    testa = struct.pack("<HHH", 0, 1, len(dati))
    posizione = len(testa) + 16 * len(dati)
    indice = b""
    for larghezza, altezza, png in dati:
        # 256 is written as 0.
        indice += struct.pack("<BBBBHHII", larghezza % 256, altezza % 256, 0, 0, 1, 32,
                              len(png), posizione)
        posizione += len(png)
    with open(uscita, "wb") as f:
        f.write(testa + indice + b"".join(png for _, _, png in dati))


if __name__ == "__main__":
    main()
