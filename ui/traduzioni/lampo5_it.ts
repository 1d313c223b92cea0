<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>Comandi</name>
    <message>
        <source>Gioco lampo 5|*.lmp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il file %1 è stato danneggiato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attenzione, errore nella scrittura del file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancellare %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directory creata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserire i nomi dei due giocatori</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Giocatore n°1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserire il nome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Giocatore n°2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il giocatore %1 deve scegliere il simbolo (  X o O ) </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vuole iniziare un&apos;altra partita ? </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sei sicuro di voler uscire ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserire il nome del giocatore</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessageDlg</name>
    <message>
        <source>Warning</source>
        <translation>Avvertimento</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informazione</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Conferma</translation>
    </message>
</context>
<context>
    <name>Piattaforma</name>
    <message>
        <source>%1
File not found.
Check the file name and try again.</source>
        <translation>%1
File non trovato.
Controlla il nome del file e riprova.</translation>
    </message>
    <message>
        <source>%1
The folder does not exist.
Check the path and try again.</source>
        <translation>%1
La cartella non esiste.
Controlla il percorso e riprova.</translation>
    </message>
    <message>
        <source>%1
This file is read-only.
Try again with a different file name.</source>
        <translation>%1
Questo file è di sola lettura.
Riprova con un altro nome di file.</translation>
    </message>
    <message>
        <source>%1
This file does not exist.
Do you want to create it?</source>
        <translation>%1
Questo file non esiste.
Vuoi crearlo?</translation>
    </message>
    <message>
        <source>Five in a row for two players on one computer.</source>
        <translation>Cinque in fila per due giocatori su un solo computer.</translation>
    </message>
    <message>
        <source>A saved game (.lmp) to open.</source>
        <translation>Una partita salvata (.lmp) da aprire.</translation>
    </message>
    <message>
        <source>[file]</source>
        <translation>[file]</translation>
    </message>
    <message>
        <source>Only one file can be opened.</source>
        <translation>Si può aprire un solo file.</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <comment>All other platforms</comment>
        <translation>Cartella</translation>
    </message>
    <message>
        <source>File Folder</source>
        <comment>Match Windows Explorer</comment>
        <translation>Cartella di file</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <comment>All other platforms</comment>
        <translation>Collegamento</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Unità</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Sconosciuto</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Mostra la guida sulle opzioni della riga di comando.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Mostra la guida con le opzioni specifiche di Qt.</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <extracomment>Qt&apos;s own catalogue has this sentence: no translation is needed here.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lampo::GrigliaWidget</name>
    <message>
        <source>colonna %1, riga %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vuota</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>colonna %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>riga %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, mossa suggerita</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lampo::TForm1</name>
    <message>
        <source>Gioco Lampo 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scegliere tra le seguenti opzioni</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cliccare per inserire il simbolo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cliccare per scegliere il simbolo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cerchio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Croce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished">File</translation>
    </message>
    <message>
        <source>Nuova partita</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apri</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salva</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opzioni salva</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salva con nome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Esci</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opzioni gioco</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inizia partita</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inf. partita</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Utility per le partite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancella file partite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crea cartella per le partite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guida</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inf. Lampo 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annulla mossa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suggerisci mossa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contro il computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Facile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Difficile</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lampo::TForm2</name>
    <message>
        <source>Giocatore n° 1 :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Giocatore n°2 :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data partita :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ora fine partita :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ultimo segno  giocato :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informazioni partita %1 contro %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lampo::TForm3</name>
    <message>
        <source>Vittoria</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cliccare per uscire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ha vinto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ha perso</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lampo::TForm4</name>
    <message>
        <source>SCOPO DEL GIOCO:

In questo gioco bisogna cercare di 
posizionare
nelle righe o nelle colonne 5 simboli
uguali (simile a lampo 4).

Il gioco si svolge su un tabellone di
10 righe e 14 colonne.

OPZIONI DI GIOCO:

In questo gioco è possibile salvare la
partita, per poi proseguirla in futuro,
calcellarla, aprirla; inoltre, il gioco,
è dotato di un orologio e di un
calendario che memorizzano:
quando è stata giocata una parita,
i nomi dei giocatori e inoltre
memorizza l&apos;ultimo segno giocato.

TASTI DI SCELTA RAPIDA:

F9              : avvia la parita;
F2              : salva una partita;
CTRL+X        : esce dal gioco;
SHIFT+F2     : salva la partita
                 con un&apos;altro nome;

ATTENZIONE:

Per utilizzare tutte le funzioni
di questo gioco è necessario
seguire attentamente queste
istruzioni:

- Aprire il menù a tendina
  e in seguito, cliccare
  sull&apos;opzione utility per
  le partite e infine cliccare
  sul comando crea directoty.

- Eseguendo questa operazione
  si sfrutterà al meglio il
  gioco e così si potranno 
  conservare tutte le partite
  in un unica directory.

- Infine, se si vuole cancellare
  una partita, cliccare sempre
  su utility per le partire e
  sceglire il comando cancella
  partite; selezionando il file
  desiderato, la partita verrà
  cancellata autotomaticamente.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guida lampo 5</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lampo::TForm5</name>
    <message>
        <source>Contatti</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
