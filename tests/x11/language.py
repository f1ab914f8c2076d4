#!/usr/bin/python3
"""The language of Lirenza's window as a screen reader meets it: the names of its controls over
AT-SPI, at start, with the drawer open, with the help page shown and in the About box.
    language.py german|english"""
import sys

from accessibility import application, find, press, settle, walk

# (state, role, name) for each language; each table's names are absent in the other language.
NAMES = {
    "german": [
        ("start", "push button", "Datei öffnen"),
        ("start", "push button", "Einfügen"),
        ("start", "push button", "Kopieren"),
        ("start", "push button", "Rückgängig"),
        ("start", "push button", "Optionen >>>"),
        ("start", "push button", "Akkorde und NWC"),
        ("start", "push button", "Hilfe"),
        ("start", "push button", "Umsetzen"),
        ("start", "push button", "Info"),
        ("start", "text", "Akkordtext"),
        ("start", "label", "Lirenza von Fenwold"),
        ("start", "label", "Wird transponiert"),
        ("start", "label", "Bitte warten …"),
        ("drawer open", "push button", "Optionen <<<"),
        ("drawer open", "radio button", "Kreuz (#)"),
        ("drawer open", "radio button", "Be (b)"),
        ("drawer open", "radio button", "Aufwärts"),
        ("drawer open", "radio button", "Abwärts"),
        ("drawer open", "radio button", "B"),
        ("drawer open", "radio button", "H"),
        ("drawer open", "spin button", "Um wie viele Halbtöne transponieren"),
        ("drawer open", "panel", "Ton H als:"),
        ("drawer open", "push button", "<<< Ausblenden"),
        ("help page", "label", "So benutzen Sie Lirenza:"),
        ("help page", "text", "Akkorde in Lirenza einfügen"),
        ("About box", "dialog", "Über Lirenza"),
        ("About box", "animation", "Drehende Zahnräder"),
        ("About box", "push button", "OK"),
    ],
    "english": [
        ("start", "push button", "Open file"),
        ("start", "push button", "Paste from clipboard"),
        ("start", "push button", "Copy to clipboard"),
        ("start", "push button", "Undo"),
        ("start", "push button", "Options >>>"),
        ("start", "push button", "Chords and NWC"),
        ("start", "push button", "Help"),
        ("start", "push button", "Transpose"),
        ("start", "push button", "About"),
        ("start", "text", "Chord text"),
        ("start", "label", "Lirenza by Fenwold"),
        ("start", "label", "Transposing"),
        ("start", "label", "Please wait..."),
        ("drawer open", "push button", "Options <<<"),
        ("drawer open", "radio button", "Sharp (#)"),
        ("drawer open", "radio button", "Flat (b)"),
        ("drawer open", "radio button", "Upwards"),
        ("drawer open", "radio button", "Downwards"),
        ("drawer open", "radio button", "B"),
        ("drawer open", "radio button", "H"),
        ("drawer open", "spin button", "Transpose by how many semitones"),
        ("drawer open", "panel", "Use:"),
        ("drawer open", "push button", "<<< Hide options"),
        ("help page", "label", "Help me to use Lirenza:"),
        ("help page", "text", "Inserting chords in Lirenza"),
        ("About box", "dialog", "About..."),
        ("About box", "animation", "Turning cogwheels"),
        ("About box", "push button", "OK"),
    ],
}

# The commands that lead from one state to the next, by each language's caption.
STEPS = {
    "german": [("drawer open", "Optionen >>>"), ("help page", "Hilfe"), ("About box", "Info")],
    "english": [("drawer open", "Options >>>"), ("help page", "Help"), ("About box", "About")],
}


def check(language, state, nodes):
    other = "english" if language == "german" else "german"
    shown = {(role, name) for role, name, _, _ in nodes}
    failures = []
    for row_state, role, name in NAMES[language]:
        if row_state == state and (role, name) not in shown:
            failures.append(f"{state}: no {role} '{name}'")
    expected = {(role, name) for s, role, name in NAMES[language] if s == state}
    for row_state, role, name in NAMES[other]:
        if row_state == state and (role, name) in shown and (role, name) not in expected:
            failures.append(f"{state}: {role} '{name}' of the other language")
    return failures


def main():
    language = sys.argv[1]
    app = application()
    find(app, "push button", NAMES[language][0][2])
    failures = check(language, "start", walk(app))
    for state, caption in STEPS[language]:
        press(app, caption)
        settle()
        failures += check(language, state, walk(app))
    press(app, "OK")

    for failure in dict.fromkeys(failures):
        print("FAIL:", failure)
    if failures:
        sys.exit(1)
    print(f"the window speaks {language.capitalize()}")


main()
