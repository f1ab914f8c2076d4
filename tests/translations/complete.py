#!/usr/bin/python3
"""Every text that the code marks for translation has a finished translation in each .ts file:
lupdate, run over the code into a copy of the file, must find no text that is new, unfinished,
empty or no longer in the code.
    complete.py LUPDATE TS_FILE [SOURCE_DIR...]"""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def problems(ts_file):
    found = []
    for context in ET.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "missing"
            if kind in ("unfinished", "vanished", "obsolete", "missing"):
                found.append(f"{name}: {source!r} is {kind}")
            elif not (translation.text or "").strip():
                found.append(f"{name}: {source!r} has an empty translation")
    return found


def main():
    lupdate, ts_file, *sources = sys.argv[1:]
    failures = problems(ts_file)
    with tempfile.TemporaryDirectory() as work:
        copy = os.path.join(work, os.path.basename(ts_file))
        shutil.copy(ts_file, copy)
        subprocess.run([lupdate, "-silent", "-extensions", "cpp,h", "-locations", "none",
                        *sources, "-ts", copy], check=True)
        failures += [f"in the code now: {p}" for p in problems(copy)]
    for failure in dict.fromkeys(failures):
        print("FAIL:", failure)
    if failures:
        sys.exit(1)
    print(f"{os.path.basename(ts_file)}: every text of the code has its translation")


main()
