#!/usr/bin/env python3
"""Every shipped catalogue complete and in step with the sources.

lupdate reads the sources into a copy of the catalogues, as the refresh
does; then every message of every catalogue must be translated (a text new
in the sources arrives unfinished), none may be left over from a text the
sources no longer hold, a translation keeps the source's place markers
(%1 ...), and a caption with a mnemonic keeps one.

Before that, the sources are searched for texts that reach the user without
passing through tr() at all (lupdate cannot see those): a literal string
(QStringLiteral, QLatin1String, ...) that reads like words, handed to a
caption, a label, a message box, an accessible name or the run log.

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


# A call that shows its text to the user, then a literal in its arguments
# that reads like words: with a blank, or starting with a capital (an
# option's name such as "ping" is no text).
SHOWN = re.compile(
    r"\b(setText|setWindowTitle|setTitle|addMenu|addAction|setAccessibleName|setAccessibleDescription|setToolTip"
    r"|setStatusTip|setWhatsThis|setPlaceholderText|setNameFilter|setLabelText|setApplicationDescription"
    r"|addPositionalArgument|QCommandLineOption|ShowMessageBox|ZdrMakeButton|QLabel|QPushButton|QAction"
    r"|QMessageBox::\w+|Mistake|Write|AppendRunLog|AppendLines|Say)\s*\([^;]*?"
    r"(?:QStringLiteral|QLatin1String|QLatin1StringView|QString::fromLatin1|QString::fromUtf8)"
    r"\(\s*\"((?=[^\"]*[A-Za-z]{2})(?:[^\"]* [^\"]*|[A-Z&*-][^\"]*))\"")


def untranslated_texts(sources):
    problems = []
    for path in sorted(pathlib.Path(sources).rglob("*.cpp")):
        code = path.read_text(encoding="utf-8")
        for match in SHOWN.finditer(code):
            line = code.count("\n", 0, match.start()) + 1
            problems.append(f"{path}:{line}: {match.group(1)} shows {match.group(2)!r} without tr()")
    return problems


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
    problems = untranslated_texts(sources)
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
        print("\nA text shown without tr(): pass it through tr() (QCoreApplication::translate outside a"
              " QObject). Then bring the catalogues in step: cmake --build <build folder> --target"
              " update_translations, and translate what is unfinished (docs/translations.md).")
        return 1
    print("Every catalogue is complete and in step with the sources.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
