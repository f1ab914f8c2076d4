#!/usr/bin/python3
"""Walks Lirenza's whole accessibility tree over AT-SPI, as a screen reader sees it, in each
state of the window, and checks names, roles and what is reported as showing against a table.
The window is driven through AT-SPI itself: its buttons are pressed by their actions."""
import sys
import time

import pyatspi

# Roles of the nodes a user meets; each needs a name. Fillers and scroll bars are structure.
NAMED_ROLES = {
    "push button", "radio button", "check box", "spin button", "text", "label", "image",
    "panel", "dialog", "animation",
}

# (state, role, name, showing): a node of that role and name is in the tree in that state, and
# every node of that role and name is reported as showing, or none is; with showing None, no
# such node is in the tree. A guide page has no contents until it is first shown, and opens at
# its top: what lies below its view is not showing.
TABLE = [
    ("start", "push button", "Options >>>", True),
    ("start", "push button", "Transpose", True),
    ("start", "text", "Chord text", True),
    ("start", "label", "Transposing", False),
    ("start", "label", "Please wait...", False),
    ("start", "image", "Lirenza", True),
    ("start", "panel", "Transpose", False),
    ("start", "panel", "Use:", False),
    ("start", "radio button", "B", False),
    ("start", "radio button", "Sharp (#)", False),
    ("start", "push button", "<<< Hide options", False),
    ("start", "label", "Help me to use Lirenza:", None),
    ("start", "image", "Fig. 1", None),
    ("drawer open", "push button", "Options <<<", True),
    ("drawer open", "radio button", "Sharp (#)", True),
    ("drawer open", "radio button", "Downwards", True),
    ("drawer open", "spin button", "Transpose by how many semitones", True),
    ("drawer open", "panel", "Use:", True),
    ("drawer open", "push button", "<<< Hide options", True),
    ("help page", "push button", "Options >>>", True),
    ("help page", "label", "Help me to use Lirenza:", True),
    ("help page", "text", "Help me to use Lirenza", True),
    ("help page", "text", "Inserting chords in Lirenza", True),
    ("help page", "label", "About writing chords in NoteWorthy Composer:", None),
    ("help page", "text", "Chord text", False),
    ("help page", "label", "Transposing and exporting the chords:", False),
    ("NWC page", "label", "About writing chords in NoteWorthy Composer:", True),
    ("NWC page", "text", "About writing chords in NoteWorthy Composer", True),
    ("NWC page", "image", "Fig. 1", True),
    ("NWC page", "image", "Fig. 2 and Fig. 3", False),
    ("NWC page", "image", "Fig. 4", False),
    ("NWC page", "label", "Help me to use Lirenza:", False),
    ("NWC page", "text", "Chord text", False),
    ("NWC page", "label", "Good luck, composing!", False),
    ("notice up", "label", "Transposing", True),
    ("notice up", "label", "Please wait...", True),
    ("notice up", "image", "Transposing", True),
    ("About box", "dialog", "About...", True),
    ("About box", "push button", "OK", True),
    ("About box", "animation", "Turning cogwheels", True),
    ("About box", "image", "Fenwold", True),
    ("About box", "label", "lirenza@fenwold.example", True),
    ("About box", "label", "https://fenwold.example", True),
]


def spoken(name):
    """A name as a screen reader speaks it: line breaks and runs of spaces as one space."""
    return " ".join(name.split())


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(200):
        for app in desktop:
            if app is not None and app.name == "Lirenza":
                return app
        time.sleep(0.1)
    sys.exit("FAIL: Lirenza did not appear on the accessibility bus")


def walk(node, ancestors_showing=True, found=None):
    """Every node below node as (role, name, showing, ancestors showing)."""
    if found is None:
        found = []
    for child in node:
        if child is None:
            continue
        showing = child.getState().contains(pyatspi.STATE_SHOWING)
        found.append((child.getRoleName(), spoken(child.name), showing, ancestors_showing))
        walk(child, ancestors_showing and showing, found)
    return found


def find(app, role, name, required=True):
    for _ in range(50):
        for node in pyatspi.findAllDescendants(app, lambda n: n is not None
                                               and n.getRoleName() == role
                                               and spoken(n.name) == name):
            return node
        time.sleep(0.1)
    if required:
        sys.exit(f"FAIL: no {role} '{name}'")
    return None


def press(app, name):
    button = find(app, "push button", name)
    actions = button.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) in ("Press", "press", "click"):
            actions.doAction(i)
            return
    sys.exit(f"FAIL: '{name}' has no press action")


def settle():
    time.sleep(0.6)


def check(state, nodes):
    failures = []
    for role, name, showing, ancestors in nodes:
        if role in NAMED_ROLES and not name:
            failures.append(f"{state}: a {role} without a name")
        if showing and not ancestors:
            failures.append(f"{state}: {role} '{name}' showing inside a hidden parent")
    for row_state, role, name, showing in TABLE:
        if row_state != state:
            continue
        matches = [n for n in nodes if n[0] == role and n[1] == name]
        if showing is None:
            if matches:
                failures.append(f"{state}: {role} '{name}' should not be in the tree yet")
        elif not matches:
            failures.append(f"{state}: no {role} '{name}'")
        elif any(n[2] != showing for n in matches):
            failures.append(f"{state}: {role} '{name}' showing should be {showing}")
    return failures


def main():
    app = application()
    failures = []

    failures += check("start", walk(app))

    press(app, "Options >>>")
    find(app, "push button", "Options <<<", required=False)
    failures += check("drawer open", walk(app))
    if any(n[:2] == ("push button", "Options >>>") for n in walk(app)):
        failures.append("drawer open: the Options button still says 'Options >>>'")

    press(app, "Help")
    settle()
    failures += check("help page", walk(app))

    press(app, "Chords and NWC")
    settle()
    failures += check("NWC page", walk(app))
    press(app, "Chords and NWC")
    settle()

    editor = find(app, "text", "Chord text")
    editor.queryEditableText().setTextContents("Am F C G")
    press(app, "Transpose")
    time.sleep(0.3)
    failures += check("notice up", walk(app))
    time.sleep(2)

    press(app, "About")
    find(app, "dialog", "About...")
    settle()
    failures += check("About box", walk(app))
    press(app, "OK")

    for failure in dict.fromkeys(failures):
        print("FAIL:", failure)
    if failures:
        sys.exit(1)
    print("accessibility tree as expected in every state")


if __name__ == "__main__":
    main()
