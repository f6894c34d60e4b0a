#!/usr/bin/env python3
"""Checks the source tree's layering and the program that is built from it.

  check_layers.py sources <src dir>
      Every #include of every file under src/ points down the layers
      (in the order of src/layers.txt, then main.cpp), never into sim/ (which
      itself may use sockets and wire only), never at a Qt private header;
      no SIGNAL()/SLOT() names a private slot (_q_...); no file is longer
      than 500 lines.
      helper/ is the prober, a program of its own that holds a capability:
      it includes no Qt header and of the other folders only wire/ (the
      probe messages and the rules of what answers a probe); nothing else
      includes any file of helper/.
      No file names SCM_RIGHTS: no socket ever leaves a process.
      wire/, the packet codec, includes no Qt header either: the prober's
      plain C++ links it.
  check_layers.py program <nm> <program>
      The program holds nothing of the simulated network nor of its
      datagram builders.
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

# The layer order, from the bottom up, in one place: src/layers.txt.
LAYER_ORDER = pathlib.Path(__file__).resolve().parents[2] / "src" / "layers.txt"


def read_layers(path):
    """The layer names of the order file, bottom first."""
    names = []
    for line in path.read_text().splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            names.append(line)
    return names


LAYERS = read_layers(LAYER_ORDER)
RANK = {name: rank for rank, name in enumerate(LAYERS)}
# What each part of src/ may include besides itself.
ALLOWED = {name: set(LAYERS[:rank]) for rank, name in enumerate(LAYERS)}
ALLOWED["sim"] = {"wire", "sockets"}
ALLOWED["main.cpp"] = set(LAYERS)
ALLOWED["helper"] = {"wire"}
PASSED_DESCRIPTOR = re.compile(r"\bSCM_RIGHTS\b")
# The parts written in plain C++, and what each is called in a problem.
QT_FREE = {"helper": "the prober", "wire": "the packet codec"}

MAX_LINES = 500
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
PRIVATE_SLOT = re.compile(r'\b(?:SIGNAL|SLOT)\s*\(\s*_q_')
SOURCE_SUFFIXES = {".cpp", ".h", ".hpp", ".cc", ".cxx", ".hxx", ".inl"}
SIM_SYMBOLS = re.compile(r"\bTIdSim\w*|\bIdIcmp(?:v6)?Builders\b")
# Qt's headers: <QString>, <QtCore/qglobal.h>, <qstring.h>.
QT_HEADER = re.compile(r"^(?:Q[A-Za-z]|q\w*\.h$)")


def part_of(path, src):
    """The layer (or "main.cpp") a file under src/ belongs to."""
    relative = path.relative_to(src)
    return relative.parts[0] if len(relative.parts) > 1 else relative.name


def included_file(name, including, src):
    """The part of src/ a quoted include names and the file's path relative
    to src/, or (None, None) when it is no file of src/ (a generated file,
    for one)."""
    path = pathlib.PurePosixPath(name)
    if path.parts[0] in ALLOWED and path.parts[0] != "main.cpp":
        return path.parts[0], str(path)
    beside = (including.parent / name).resolve()
    try:
        relative = beside.relative_to(src)
    except ValueError:
        return None, None
    if not beside.exists():
        return None, None
    return part_of(beside, src), relative.as_posix()


def include_problem(part, target, relative):
    """Why a file of `part` may not include the file `relative` of `target`,
    or None when it may."""
    if target is None or target == part:
        return None
    if target == "helper":
        return "nothing outside the prober includes its files"
    if part == "helper" and target != "wire":
        return "the prober includes nothing of the other folders but wire"
    if target in ALLOWED[part]:
        return None
    if target == "sim":
        return "only tests and benchmarks may use the simulated network"
    return f"'{part}' may include only {', '.join(sorted(ALLOWED[part], key=LAYERS.index)) or 'itself'}"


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
            problems.append(f"{shown}: lies in '{part}', which is no layer ({', '.join(LAYERS)}, sim, helper, main.cpp)")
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
                    target, relative = included_file(name, path, src)
                    why = include_problem(part, target, relative)
                    if why:
                        problems.append(f"{where}: includes {name} from '{target}': {why}")
                if part in QT_FREE and QT_HEADER.match(pathlib.PurePosixPath(name).name if bracket == '"' else name):
                    written = f"<{name}>" if bracket == "<" else f'"{name}"'
                    problems.append(f"{where}: includes the Qt header {written} into {QT_FREE[part]}")
            if PASSED_DESCRIPTOR.search(line):
                problems.append(f"{where}: names SCM_RIGHTS: no descriptor is ever passed")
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
        "wire/Pure.h": '#include <cstdint>\n',
        "helper/Serve.cpp": '#include "wire/Pure.h"\n#include <QString>\n#include "sockets/IdStack.h"\n',
        "helper/Main.cpp": '#include "helper/Serve.h"\n#include <qglobal.h>\n',
        "helper/Serve.h": "",
        "sockets/Helper.cpp": '#include "helper/Serve.h"\nint k = SCM_RIGHTS;\n',
    }
    expected = [
        "src/extra/Odd.cpp: lies in 'extra'",
        "src/helper/Main.cpp:2: includes the Qt header <qglobal.h>",
        "src/helper/Serve.cpp:2: includes the Qt header <QString>",
        "src/helper/Serve.cpp:3: includes sockets/IdStack.h from 'sockets'",
        "src/wire/Clean.h:1: includes the Qt header <QtGlobal> into the packet codec",
        "src/sockets/Helper.cpp:1: includes helper/Serve.h from 'helper'",
        "src/sockets/Helper.cpp:2: names SCM_RIGHTS",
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
                     "ui/Form.h", "wire/Up.cpp", "sockets/Helper.cpp"):
            (src / name).unlink()
        (src / "helper/Serve.cpp").write_text('#include "wire/Pure.h"\n#include <sys/socket.h>\n')
        (src / "helper/Main.cpp").write_text('#include "Serve.h"\n#include <unistd.h>\n')
        (src / "wire/Clean.h").write_text('#include <cstdint>\n#include "Clean2.h"\n')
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
