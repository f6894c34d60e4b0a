#!/usr/bin/env python3
"""Every shipped catalogue complete and in step with the sources.

lupdate reads the sources into a copy of the catalogues, as the refresh
does; then every message of every catalogue must be translated (a text new
in the sources arrives unfinished), none may be left over from a text the
sources no longer hold, a translation keeps the source's place markers
(%1 ...), and a caption with a mnemonic keeps one.

    check_translations.py <lupdate> <sources folder> <catalogues folder> <language>...

The languages are those the program ships: each must have its catalogue.
"""

import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

MARKER = re.compile(r"%L?(\d|n)")
# A mnemonic: one ampersand before a character other than an ampersand or
# a blank.
MNEMONIC = re.compile(r"(?<!&)&(?!&)(?=[^\s&])")


def text_of(element):
    """The text of a <source> or <translation>, with its <byte> characters."""
    if element is None:
        return ""
    text = element.text or ""
    for child in element:
        if child.tag == "byte":
            value = child.get("value", "")
            text += chr(int(value[1:], 16) if value.startswith("x") else int(value))
        text += child.tail or ""
    return text


def markers(text):
    return sorted(MARKER.findall(text))


def check(catalogue):
    problems = []
    root = ET.parse(catalogue).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = text_of(message.find("source"))
            where = f"{catalogue.name}: {name}: {source!r}"
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "unfinished"
            if kind in ("vanished", "obsolete"):
                problems.append(f"{where} is no longer in the sources (refresh the catalogue)")
                continue
            forms = translation.findall("numerusform") if translation is not None else []
            texts = [text_of(form) for form in forms] if forms else [text_of(translation)]
            if kind == "unfinished" or any(not text for text in texts):
                problems.append(f"{where} is not translated")
                continue
            for text in texts:
                if markers(text) != markers(source):
                    problems.append(f"{where}: the translation {text!r} has other place markers")
                if MNEMONIC.search(source) and not MNEMONIC.search(text):
                    problems.append(f"{where}: the translation {text!r} has no mnemonic")
    return problems


def main():
    lupdate, sources, catalogues, *languages = sys.argv[1:]
    problems = []
    with tempfile.TemporaryDirectory() as work:
        copies = []
        for language in languages:
            shipped = pathlib.Path(catalogues) / f"zeruzodevororaz_{language}.ts"
            if not shipped.is_file():
                problems.append(f"{shipped}: no catalogue for {language}")
                continue
            copy = pathlib.Path(work) / shipped.name
            shutil.copyfile(shipped, copy)
            copies.append(copy)
        unknown = sorted(
            path.name for path in pathlib.Path(catalogues).glob("*.ts")
            if path.stem.removeprefix("zeruzodevororaz_") not in languages)
        if unknown:
            problems.append(f"catalogues of languages the program does not ship: {', '.join(unknown)}")
        if copies:
            run = subprocess.run(
                [lupdate, "-locations", "none", "-no-ui-lines", sources, "-ts", *map(str, copies)],
                capture_output=True, text=True)
            if run.returncode != 0:
                print(run.stdout, run.stderr)
                problems.append(f"lupdate failed with status {run.returncode}")
            for copy in copies:
                problems.extend(check(copy))
    for problem in problems:
        print(problem)
    if problems:
        print(f"\nTo bring the catalogues in step: cmake --build <build folder> --target update_translations,"
              f" then translate what is unfinished (Qt Linguist, or the <translation> elements).")
        return 1
    print("Every catalogue is complete and in step with the sources.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
