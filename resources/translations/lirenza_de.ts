<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>GuidePage</name>
    <message>
        <source>&lt;&lt;&lt; Hide</source>
        <translation>&lt;&lt;&lt; Ausblenden</translation>
    </message>
</context>
<context>
    <name>OpenFileDialog</name>
    <message>
        <source>Text (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>TAB file (*.tab)</source>
        <translation>Tab-Dateien (*.tab)</translation>
    </message>
    <message>
        <source>Other (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About...</source>
        <translation>Über Lirenza</translation>
    </message>
    <message>
        <source>Turning cogwheels</source>
        <translation>Drehende Zahnräder</translation>
    </message>
    <message>
        <source>Visit website</source>
        <translation>Website besuchen</translation>
    </message>
    <message>
        <source>Product Name: </source>
        <translation>Produktname: </translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Copyright:</source>
        <translation>Copyright:</translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation>Kommentare:</translation>
    </message>
    <message>
        <source>E-mail: </source>
        <translation>E-Mail: </translation>
    </message>
    <message>
        <source>Send me an email</source>
        <translation>Schreiben Sie mir eine E-Mail</translation>
    </message>
    <message>
        <source>Website:</source>
        <translation>Website:</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
</context>
<context>
    <name>THelpFrame</name>
    <message>
        <source>Help me to use Lirenza:</source>
        <translation>So benutzen Sie Lirenza:</translation>
    </message>
    <message>
        <source>Inserting chords in Lirenza:</source>
        <translation>Akkorde in Lirenza einfügen:</translation>
    </message>
    <message>
        <source>Changing the transposing-options.</source>
        <translation>Die Optionen zum Transponieren ändern.</translation>
    </message>
    <message>
        <source>Transposing and exporting the chords:</source>
        <translation>Akkorde transponieren und exportieren:</translation>
    </message>
    <message>
        <source>Help me to use Lirenza</source>
        <translation>So benutzen Sie Lirenza</translation>
    </message>
    <message>
        <source>Inserting chords in Lirenza</source>
        <translation>Akkorde in Lirenza einfügen</translation>
    </message>
    <message>
        <source>Changing the transposing-options</source>
        <translation>Die Optionen zum Transponieren ändern</translation>
    </message>
    <message>
        <source>Transposing and exporting the chords</source>
        <translation>Akkorde transponieren und exportieren</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>&amp;Options &gt;&gt;&gt;</source>
        <translation>&amp;Optionen &gt;&gt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Options &lt;&lt;&lt;</source>
        <translation>&amp;Optionen &lt;&lt;&lt;</translation>
    </message>
    <message>
        <source>No chords inserted!</source>
        <translation>Keine Akkorde eingegeben!</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <source>Lirenza by Fenwold</source>
        <translation>Lirenza von Fenwold</translation>
    </message>
    <message>
        <source>Version %1 - %2</source>
        <translation>Version %1 - %2</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>About Lirenza</source>
        <translation>Über Lirenza</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>&amp;Paste from
clipboard</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Clear textbox and paste from clipboard</source>
        <translation>Textfeld leeren und aus der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>&amp;Copy to
clipboard</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy chords to clipboard</source>
        <translation>Akkorde in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Undo the last changes</source>
        <translation>Das letzte Transponieren rückgängig machen</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Chords
and &amp;NWC</source>
        <translation>Akkorde
und &amp;NWC</translation>
    </message>
    <message>
        <source>About writing chords in NoteWorthy Composer</source>
        <translation>Akkorde in NoteWorthy Composer schreiben</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>I need some assistance</source>
        <translation>Anleitung zu Lirenza anzeigen</translation>
    </message>
    <message>
        <source>&amp;Transpose</source>
        <translation>&amp;Umsetzen</translation>
    </message>
    <message>
        <source>Transpose chords</source>
        <translation>Akkorde transponieren</translation>
    </message>
    <message>
        <source>Chord text</source>
        <translation>Akkordtext</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>Sharp/Flat</source>
        <translation>Kreuz/Be</translation>
    </message>
    <message>
        <source>&amp;Sharp (#)</source>
        <translation>K&amp;reuz (#)</translation>
    </message>
    <message>
        <source>Mainly use sharps (#)</source>
        <translation>Vorwiegend Kreuze (#) setzen</translation>
    </message>
    <message>
        <source>&amp;Flat (b)</source>
        <translation>&amp;Be (b)</translation>
    </message>
    <message>
        <source>Mainly use flats (b)</source>
        <translation>Vorwiegend Bes (b) setzen</translation>
    </message>
    <message>
        <source>Select this option
if you want the
transposer to use
mainly sharps/flats.</source>
        <extracomment>Four lines of at most 20 characters.</extracomment>
        <translation>Wählen Sie hier, ob
vorwiegend Kreuze
oder Bes gesetzt
werden sollen.</translation>
    </message>
    <message>
        <source>&lt;&lt;&lt; Hide options</source>
        <translation>&lt;&lt;&lt; Ausblenden</translation>
    </message>
    <message>
        <source>Transpose</source>
        <translation>Transponieren</translation>
    </message>
    <message>
        <source>&amp;Upwards</source>
        <translation>&amp;Aufwärts</translation>
    </message>
    <message>
        <source>Transpose upwards</source>
        <translation>Aufwärts transponieren</translation>
    </message>
    <message>
        <source>&amp;Downwards </source>
        <translation>Ab&amp;wärts </translation>
    </message>
    <message>
        <source>Transpose downwards</source>
        <translation>Abwärts transponieren</translation>
    </message>
    <message>
        <source>Transpose by how
many semitones:</source>
        <translation>Um wie viele
Halbtöne:</translation>
    </message>
    <message>
        <source>Transpose by how many semitones</source>
        <translation>Um wie viele Halbtöne transponieren</translation>
    </message>
    <message>
        <source>Use:</source>
        <translation>Ton H als:</translation>
    </message>
    <message>
        <source>Transposing</source>
        <translation>Wird transponiert</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Bitte warten …</translation>
    </message>
</context>
<context>
    <name>TNWCFrame</name>
    <message>
        <source>About writing chords in NoteWorthy Composer:</source>
        <translation>Akkorde in NoteWorthy Composer schreiben:</translation>
    </message>
    <message>
        <source>Fig. 1</source>
        <translation>Abb. 1</translation>
    </message>
    <message>
        <source> Fig. 2 </source>
        <translation> Abb. 2 </translation>
    </message>
    <message>
        <source> Fig. 3 </source>
        <translation> Abb. 3 </translation>
    </message>
    <message>
        <source>Fig.4</source>
        <translation>Abb. 4</translation>
    </message>
    <message>
        <source>Remember to mute the &quot;chords-staff&quot; before starting playback.</source>
        <translation>Denken Sie daran, die Akkordzeile vor dem Abspielen stummzuschalten.</translation>
    </message>
    <message>
        <source>Good luck, composing!</source>
        <translation>Viel Erfolg beim Komponieren!</translation>
    </message>
    <message>
        <source>About writing chords in NoteWorthy Composer</source>
        <translation>Akkorde in NoteWorthy Composer schreiben</translation>
    </message>
    <message>
        <source>1) Setting up a melody staff and a chord staff</source>
        <translation>1) Eine Melodie- und eine Akkordzeile anlegen</translation>
    </message>
    <message>
        <source>Writing the chords as lyrics</source>
        <translation>Die Akkorde als Liedtext schreiben</translation>
    </message>
    <message>
        <source>Layering the chord staff with the melody staff</source>
        <translation>Akkordzeile und Melodiezeile übereinanderlegen</translation>
    </message>
    <message>
        <source>Fig. 2 and Fig. 3</source>
        <translation>Abb. 2 und Abb. 3</translation>
    </message>
    <message>
        <source>Fig. 4</source>
        <translation>Abb. 4</translation>
    </message>
</context>
<context>
    <name>lirenza::EditorCapacity</name>
    <message>
        <source>Text exceeds memo capacity</source>
        <translation>Der Text ist zu groß für das Textfeld</translation>
    </message>
</context>
<context>
    <name>lirenza::Failure</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
</context>
<context>
    <name>lirenza::TextFile</name>
    <message>
        <source>Cannot open file %1</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden</translation>
    </message>
</context>
</TS>
