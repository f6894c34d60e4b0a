#!/usr/bin/env python3
"""Checks the source tree's layering and the program that is built from it.

  check_layers.py sources <src dir>
      Every #include of every file under src/ points down the layers
      (wire < sockets < icmp < runs < ui < main.cpp), never into sim/ (which
      itself may use sockets and wire only), never at a Qt private header;
      no SIGNAL()/SLOT() names a private slot (_q_...); no file is longer
      than 500 lines.
  check_layers.py program <nm> <program>
      The program holds nothing of the simulated network.
  check_layers.py self-test
      The source check finds each kind of problem in a tree made up for it,
      and nothing in a clean one.

Prints every problem found, one a line, and ends with status 1 when there
is any.
"""

import pathlib
import re
import subprocess
import sys

LAYERS = ["wire", "sockets", "icmp", "runs", "ui"]
RANK = {name: rank for rank, name in enumerate(LAYERS)}
# What each part of src/ may include besides itself.
ALLOWED = {name: set(LAYERS[:rank]) for rank, name in enumerate(LAYERS)}
ALLOWED["sim"] = {"wire", "sockets"}
ALLOWED["main.cpp"] = set(LAYERS)

MAX_LINES = 500
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
PRIVATE_SLOT = re.compile(r'\b(?:SIGNAL|SLOT)\s*\(\s*_q_')
SOURCE_SUFFIXES = {".cpp", ".h", ".hpp", ".cc", ".cxx", ".hxx", ".inl"}
SIM_SYMBOLS = re.compile(r"\bTIdSim\w*")


def part_of(path, src):
    """The layer (or "main.cpp") a file under src/ belongs to."""
    relative = path.relative_to(src)
    return relative.parts[0] if len(relative.parts) > 1 else relative.name


def included_part(name, including, src):
    """The part of src/ a quoted include names, or None when it is no file
    of src/ (a generated file, for one)."""
    first = pathlib.PurePosixPath(name).parts[0]
    if first in ALLOWED and first != "main.cpp":
        return first
    beside = (including.parent / name).resolve()
    try:
        beside.relative_to(src)
    except ValueError:
        return None
    return part_of(beside, src) if beside.exists() else None


def check_sources(src):
    src = pathlib.Path(src).resolve()
    problems = []
    files = sorted(p for p in src.rglob("*") if p.is_file() and p.suffix in SOURCE_SUFFIXES)
    if not files:
        return [f"{src}: no source files found"]
    for path in files:
        shown = path.relative_to(src.parent)
        part = part_of(path, src)
        if part not in ALLOWED:
            problems.append(f"{shown}: lies in '{part}', which is no layer ({', '.join(LAYERS)}, sim, main.cpp)")
            continue
        lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        if len(lines) > MAX_LINES:
            problems.append(f"{shown}: {len(lines)} lines, more than {MAX_LINES}")
        for number, line in enumerate(lines, 1):
            where = f"{shown}:{number}"
            match = INCLUDE.match(line)
            if match:
                bracket, name = match.groups()
                if name.endswith("_p.h") or "/private/" in name:
                    problems.append(f"{where}: includes the Qt private header {name}")
                if bracket == '"':
                    target = included_part(name, path, src)
                    if target is not None and target != part and target not in ALLOWED[part]:
                        if target == "sim":
                            why = "only tests and benchmarks may use the simulated network"
                        else:
                            why = f"'{part}' may include only {', '.join(sorted(ALLOWED[part], key=LAYERS.index)) or 'itself'}"
                        problems.append(f"{where}: includes {name} from '{target}': {why}")
            if PRIVATE_SLOT.search(line):
                problems.append(f"{where}: connects to a private Qt slot (_q_...) by name")
    return problems


def check_program(nm, program):
    result = subprocess.run([nm, "-C", program], capture_output=True, text=True)
    if result.returncode != 0:
        return [f"{nm} -C {program} failed: {result.stderr.strip()}"]
    symbols = result.stdout.splitlines()
    if not symbols:
        return [f"{program}: no symbols, so nothing can be told about it"]
    found = sorted({name for line in symbols for name in SIM_SYMBOLS.findall(line)})
    return [f"{program}: holds the simulated network's {name}" for name in found]


def self_test():
    """Problems of a made-up tree that the source check must report, each
    as the start of the line it prints (files under src/)."""
    import tempfile

    tree = {
        "wire/Clean.h": '#include <QtGlobal>\n#include "Clean2.h"\n',
        "wire/Clean2.h": "",
        "wire/Up.cpp": '#include "sockets/IdStack.h"\n',
        "sockets/IdStack.h": '#include "wire/Clean.h"\n',
        "icmp/Sim.cpp": '#include "sim/IdSimNetwork.h"\n',
        "sim/IdSimNetwork.h": '#include "sockets/IdStack.h"\n#include "icmp/Client.h"\n',
        "icmp/Client.h": '#include "../ui/Form.h"\n',
        "runs/Run.h": '#include "icmp/Client.h"\n',
        "ui/Form.h": '#include "runs/Run.h"\n#include <QtWidgets/private/qwidget_p.h>\n',
        "ui/Form.cpp": "connect(a, SIGNAL(clicked()), b, SLOT( _q_private()));\n" + "//\n" * 501,
        "main.cpp": '#include "ui/Form.h"\n',
        "extra/Odd.cpp": "",
    }
    expected = [
        "src/extra/Odd.cpp: lies in 'extra'",
        "src/icmp/Client.h:1: includes ../ui/Form.h from 'ui'",
        "src/icmp/Sim.cpp:1: includes sim/IdSimNetwork.h from 'sim'",
        "src/sim/IdSimNetwork.h:2: includes icmp/Client.h from 'icmp'",
        "src/ui/Form.cpp: 502 lines",
        "src/ui/Form.cpp:1: connects to a private Qt slot",
        "src/ui/Form.h:2: includes the Qt private header",
        "src/wire/Up.cpp:1: includes sockets/IdStack.h from 'sockets'",
    ]
    failures = []
    with tempfile.TemporaryDirectory() as root:
        src = pathlib.Path(root) / "src"
        for name, text in tree.items():
            (src / name).parent.mkdir(parents=True, exist_ok=True)
            (src / name).write_text(text)
        found = check_sources(src)
        for start in expected:
            if not any(problem.startswith(start) for problem in found):
                failures.append(f"not reported: {start}")
        for problem in found:
            if not any(problem.startswith(start) for start in expected):
                failures.append(f"reported, but no problem: {problem}")
        for name in ("extra/Odd.cpp", "icmp/Client.h", "icmp/Sim.cpp", "sim/IdSimNetwork.h", "ui/Form.cpp",
                     "ui/Form.h", "wire/Up.cpp"):
            (src / name).unlink()
        (src / "ui/Form.h").write_text('#include "runs/Run.h"\n')
        (src / "icmp/Client.h").write_text('#include "sockets/IdStack.h"\n')
        for problem in check_sources(src):
            failures.append(f"reported in the clean tree: {problem}")
    return failures


def main(argv):
    if len(argv) == 3 and argv[1] == "sources":
        problems = check_sources(argv[2])
        what = "the sources keep their layers"
    elif len(argv) == 2 and argv[1] == "self-test":
        problems = self_test()
        what = "the source check tells each kind of problem"
    elif len(argv) == 4 and argv[1] == "program":
        problems = check_program(argv[2], argv[3])
        what = "the program holds nothing of the simulated network"
    else:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} problem(s)")
        return 1
    print(f"OK: {what}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
