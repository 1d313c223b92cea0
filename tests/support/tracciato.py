"""The saved game's record and the board's geometry, for the tests and benchmarks
written in Python and shell: written here once, from the documented board, and
derived as the program derives them (game/partita.h, ui/disegno_griglia.h), so
that no script spells an offset or a size of its own.

From Python: import it (its folder on sys.path). From shell:
    python3 tests/support/tracciato.py RECORD      prints 664
"""

import sys

# The documented board.
RIGHE, COLONNE = 10, 15

# Cell codes in the record.
VUOTO, CODICE_O, CODICE_X = 0, 1, 2


def _allinea(posizione, allineamento):
    return (posizione + allineamento - 1) // allineamento * allineamento


# The record: each field at the next multiple of its alignment (8 for the two
# doubles, 4 for the cells, 1 for the texts), the whole rounded up to 8.
ORA = 0
DATA = ORA + 8
GIOCATORE1 = DATA + 8          # a length byte and 20 characters
GIOCATORE2 = GIOCATORE1 + 21
_FINE_NOMI = GIOCATORE2 + 21
TABELLONE = _allinea(_FINE_NOMI, 4)
ULTIMO_SEGNO = TABELLONE + 4 * RIGHE * COLONNE   # a length byte and 2 characters
_FINE_ULTIMO_SEGNO = ULTIMO_SEGNO + 3
RECORD = _allinea(_FINE_ULTIMO_SEGNO, 8)
BUCHI = tuple(range(_FINE_NOMI, TABELLONE)) + tuple(range(_FINE_ULTIMO_SEGNO, RECORD))


def cella(colonna, riga):
    """The offset of the cell's 32-bit code; rows one after the other, row 0 at the top."""
    return TABELLONE + 4 * (riga * COLONNE + colonna)


# The board in pixels: cell (c, r) starts at BORDO + c * PASSO, each followed
# by its line; past the last line the designed bounds leave a strip.
BORDO, LATO_CELLA, LINEA = 2, 25, 4
PASSO = LATO_CELLA + LINEA
AVANZO_DESTRO, AVANZO_SOTTO = 2, 3
LARGHEZZA_GRIGLIA = 2 * BORDO + COLONNE * PASSO + AVANZO_DESTRO
ALTEZZA_GRIGLIA = 2 * BORDO + RIGHE * PASSO + AVANZO_SOTTO

# The main window as designed: the board's place in its client area, and the
# client area around it; the menu bar sits above it.
GRIGLIA = (39, 68)
LARGHEZZA_CLIENT = GRIGLIA[0] + LARGHEZZA_GRIGLIA + 40
ALTEZZA_CLIENT = GRIGLIA[1] + ALTEZZA_GRIGLIA + 68


if __name__ == "__main__":
    for nome in sys.argv[1:]:
        print(globals()[nome])
