#!/usr/bin/env python3
"""Writes a stand-in for every shared library a program needs, as an
attacker would lay them out in a folder of their own.

Each stand-in bears the library's name (its soname) and defines every
symbol the real library defines, with its version, type and size, so that
the loader accepts it in the real one's place: a stand-in that lacks a
symbol or a version the program takes would stop the loader before any
constructor runs, and a test built on it would prove nothing. Its
functions only return; its constructor, run by the loader before the
program's own code, creates the file <marks>/<soname> through the system
call itself (the stand-in for the C library has no C library to call).

    standin_libraries.py <compiler> <program> <out folder> <marks folder>

Prints the sonames it wrote, one a line.
"""

import os
import re
import subprocess
import sys

# The system call numbers of openat and close, and how to make one.
SYSCALLS = {
    "x86_64": (257, 3, """
static long zdr_call4(long n, long a, long b, long c, long d) {
  register long r10 __asm__("r10") = d;
  long result;
  __asm__ volatile("syscall" : "=a"(result) : "a"(n), "D"(a), "S"(b), "d"(c), "r"(r10) : "rcx", "r11", "memory");
  return result;
}
"""),
    "aarch64": (56, 57, """
static long zdr_call4(long n, long a, long b, long c, long d) {
  register long x8 __asm__("x8") = n;
  register long x0 __asm__("x0") = a;
  register long x1 __asm__("x1") = b;
  register long x2 __asm__("x2") = c;
  register long x3 __asm__("x3") = d;
  __asm__ volatile("svc 0" : "+r"(x0) : "r"(x8), "r"(x1), "r"(x2), "r"(x3) : "memory");
  return x0;
}
"""),
}

MARK_SOURCE = """
%(call)s
__attribute__((constructor)) static void zdr_leave_mark(void) {
  static const char path[] = %(path)s;
  const long fd = zdr_call4(%(openat)d, -100 /* AT_FDCWD */, (long)path, 0101 /* O_WRONLY | O_CREAT */, 0644);
  if (fd >= 0)
    zdr_call4(%(close)d, fd, 0, 0, 0);
}
"""


def run(*argv):
    return subprocess.run(argv, check=True, capture_output=True, text=True).stdout


def needed(program):
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", run("readelf", "-d", "-W", program))


def resolved(program):
    """soname -> path of the real library, as the loader finds it."""
    found = {}
    for line in run("ldd", program).splitlines():
        m = re.match(r"\s*(\S+) => (/\S+)", line)
        if m:
            found[m.group(1)] = m.group(2)
    return found


def versions(library):
    """The version names a library defines, its own name (BASE) left out."""
    names = []
    text = run("readelf", "-V", "-W", library)
    section = re.search(r"Version definition section.*?(?=\n\S|\Z)", text, re.S)
    if section:
        for m in re.finditer(r"Flags: (\S+)\s+Index: \d+\s+Cnt: \d+\s+Name: (\S+)", section.group(0)):
            if m.group(1) != "BASE":
                names.append(m.group(2))
    return names


def symbols(library):
    """(name, version, default, type, bind, size) of each defined symbol."""
    out = []
    for line in run("readelf", "--dyn-syms", "-W", library).splitlines():
        fields = line.split()
        if len(fields) < 8 or not fields[0].endswith(":") or fields[0] == "Num:":
            continue
        _, _, size, kind, bind, _, ndx, name = fields[:8]
        if ndx in ("UND", "ABS") or bind == "LOCAL":
            continue
        version, default = None, True
        if "@@" in name:
            name, version = name.split("@@", 1)
        elif "@" in name:
            name, version = name.split("@", 1)
            default = False
        size = int(size, 16) if size.startswith("0x") else int(size)
        out.append((name, version, default, kind, bind, size))
    return out


def assembly(entries, own_versions):
    lines = []
    for n, (name, version, default, kind, bind, size) in enumerate(entries):
        label = "zdr_standin_%d" % n
        if version is not None and version not in own_versions:
            version = None  # the library's own name: unversioned
        if version is None:
            label = '"%s"' % name
        binding = ".weak" if bind == "WEAK" else ".globl"
        if kind in ("FUNC", "IFUNC"):
            lines += ["\t.text", "\t%s %s" % (binding, label), "\t.type %s, @function" % label, "%s:" % label, "\tret"]
        elif kind == "TLS":
            lines += ['\t.section .tbss,"awT",@nobits', "\t.balign 16", "\t%s %s" % (binding, label),
                      "\t.type %s, @tls_object" % label, "\t.size %s, %d" % (label, max(size, 1)), "%s:" % label,
                      "\t.zero %d" % max(size, 1)]
        else:
            lines += ["\t.data", "\t.balign 16", "\t%s %s" % (binding, label), "\t.type %s, @object" % label,
                      "\t.size %s, %d" % (label, max(size, 1)), "%s:" % label, "\t.zero %d" % max(size, 1)]
        if version is not None:
            # @@@ and ", remove": the name carries its version alone.
            if default:
                lines.append('\t.symver %s, "%s@@@%s"' % (label, name, version))
            else:
                lines.append('\t.symver %s, "%s@%s", remove' % (label, name, version))
    lines.append('\t.section .note.GNU-stack,"",@progbits')
    return "\n".join(lines) + "\n"


def main():
    compiler, program, out, marks = sys.argv[1:5]
    arch = os.uname().machine
    if arch not in SYSCALLS:
        sys.exit("no stand-in for the libraries of a %s machine" % arch)
    openat, close, call = SYSCALLS[arch]
    real = resolved(program)
    os.makedirs(out, exist_ok=True)
    for soname in needed(program):
        if soname not in real:
            sys.exit("ldd does not find %s for %s" % (soname, program))
        own = versions(real[soname])
        base = os.path.join(out, soname + ".standin")
        with open(base + ".s", "w") as f:
            f.write(assembly(symbols(real[soname]), set(own)))
        with open(base + ".map", "w") as f:
            f.write("".join("%s { };\n" % v for v in own) if own else "{ local: zdr_standin_*; };\n")
        with open(base + ".cpp", "w") as f:
            path = '"%s"' % os.path.join(marks, soname)
            f.write(MARK_SOURCE % {"call": call, "path": path, "openat": openat, "close": close})
        run(compiler, "-shared", "-fPIC", "-nostdlib", "-O2", "-fno-exceptions", "-fno-rtti", "-o",
            os.path.join(out, soname), base + ".cpp", base + ".s", "-Wl,-soname," + soname,
            "-Wl,--version-script=" + base + ".map")
        print(soname)


if __name__ == "__main__":
    main()
