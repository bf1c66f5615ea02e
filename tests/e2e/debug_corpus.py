#!/usr/bin/env python3
"""Checks the debug information of the end-to-end corpus: every program of
tests/e2e/corpus is compiled by korvoyorcf to an object with and without
-g.  With -g the object must hold the debug sections, and readelf
(--debug-dump=info,abbrev,line,str,ranges,loc) and objdump --dwarf must
read them without a warning or an error; -g must not change the code: the
contents of every executable section are equal with and without it; and
every DW_AT_sibling names the DIE's next sibling (or the end of its
parent's children).

A program that does not compile without -g is left out (the corpus run
reports it); one that compiles without -g but not with it fails, unless
the debug information of one of its constructs "is not available yet"
(XFAIL, printed with the reason).

With --cflags the options are added to both compilations (-Xreg=2 checks
the location lists of register-allocated variables).  Each --debug-variant
adds one more compilation with -g and its options, checked in the same way
against the same object without -g: only for options that the debug
information writer alone reads (-tc191, linkonce units), which cannot
change an object without -g.

  debug_corpus.py --bin BUILD_DIR [-j N] [--cflags OPTIONS] [--debug-variant OPTIONS]... [names...]
"""
import argparse
import concurrent.futures
import os
import re
import struct
import subprocess
import sys
import tempfile

import sanitized_build

HERE = os.path.dirname(os.path.abspath(__file__))
C_FLAGS = ["-Xc=mixed+gnu_ext+c99", "-O0", "-I" + os.path.join(HERE, "include")]
CXX_FLAGS = ["-Xc=cp+bool+wchar_t+rtti+array_nd", "--c++11", "--implicit_noexcept", "-O0", "-I" + os.path.join(HERE, "include")]
DEBUG_SECTIONS = [".debug_info", ".debug_abbrev", ".debug_line", ".debug_str", ".debug_aranges",
                  ".debug_pubnames"]
SHF_EXECINSTR = 0x4
EXTRA = []
# Seconds one compile may take (run_corpus.py sets its own limit here).
COMPILE_TIMEOUT = 120
# The -g compilations, each by the options it adds to -g alone.
VARIANTS = [[]]
# The location of a thread-local object is its thread-local offset word,
# relocation 110 of the platform, which GNU readelf does not know (its own
# type 110 is another relocation): that warning alone is not a fault.
PLATFORM_RELOC = re.compile(r"unsupported reloc type 110 to section \.debug_info")
# A DIE's first line (depth, offset) or its DW_AT_sibling line in readelf's
# dump of .debug_info.
DIE_LINE = re.compile(r"^[ \t]*<(\d+)><([0-9a-f]+)>: Abbrev Number: \d+"
                      r"|^[ \t]*<[0-9a-f]+>[ \t]+DW_AT_sibling[ \t]*:[ \t]*<0x([0-9a-f]+)>", re.M)


def sections(path):
    """{name: (flags, bytes)} of an ELF64 big-endian object."""
    with open(path, "rb") as f:
        data = f.read()
    shoff, = struct.unpack_from(">Q", data, 0x28)
    shentsize, shnum, shstrndx = struct.unpack_from(">HHH", data, 0x3a)
    hdrs = [struct.unpack_from(">IIQQQQIIQQ", data, shoff + i * shentsize) for i in range(shnum)]
    names = hdrs[shstrndx]
    out = {}
    for h in hdrs:
        start = names[4] + h[0]
        name = data[start:data.index(b"\0", start)].decode()
        body = data[h[4]:h[4] + h[5]] if h[1] != 8 else b""  # SHT_NOBITS has no bytes
        out[name] = (h[2], body)
    return out


def program_flags(src):
    """The options of a program: its language's, then --cflags."""
    flags = CXX_FLAGS if src.endswith(".cpp") else C_FLAGS
    # A program with a line "// EXCEPTIONS" has exception handling on, as
    # in run-c.sh.
    with open(src, errors="replace") as f:
        if any(line.startswith("// EXCEPTIONS") for line in f):
            flags = [flags[0] + "+exceptions"] + flags[1:]
    return flags + EXTRA


def compile_to(src, obj, flags, work):
    cmd = [os.path.join(BIN, "korvoyorcf")] + flags + ["-s", obj, src]
    try:
        p = subprocess.run(cmd, capture_output=True, cwd=work, timeout=COMPILE_TIMEOUT)
    except subprocess.TimeoutExpired:
        return False, "compiling %s did not finish in %d s" % (src, COMPILE_TIMEOUT)
    return p.returncode == 0 and os.path.exists(obj), (p.stdout + p.stderr).decode(errors="replace")


def run_tool(cmd, keep_output):
    """The complaints of a dump tool and, when asked, its output."""
    p = subprocess.run(cmd, stdout=subprocess.PIPE if keep_output else subprocess.DEVNULL,
                       stderr=subprocess.PIPE, timeout=120)
    # The tools complain on standard error; the dump itself may hold the
    # words (a class named Error).
    text = p.stderr.decode(errors="replace")
    bad = [l for l in text.splitlines() if re.search(r"\b(warning|error)\b", l, re.I) and not PLATFORM_RELOC.search(l)]
    if p.returncode:
        bad.append("%s exited with %d" % (cmd[0], p.returncode))
    return bad, p.stdout.decode(errors="replace") if keep_output else ""


def sibling_faults(dump):
    """DIEs whose DW_AT_sibling is not the offset of the next entry at their
    depth (their next sibling, or the null entry that ends their parent's
    children), from readelf's dump (only its .debug_info part has such lines)."""
    entries = []  # (depth, offset, sibling or None)
    for m in DIE_LINE.finditer(dump):
        if m.group(1) is not None:
            entries.append([int(m.group(1)), int(m.group(2), 16), None])
        elif entries:
            entries[-1][2] = int(m.group(3), 16)
    faults = []
    for i, (depth, off, sib) in enumerate(entries):
        if sib is None:
            continue
        nxt = next((o for d, o, _ in entries[i + 1:] if d <= depth), None)
        if nxt is not None and nxt != sib:
            faults.append("DIE 0x%x: sibling 0x%x, next entry 0x%x" % (off, sib, nxt))
    return faults


def check_debug(src, name, plain, flags, variant, work):
    """The verdict of the -g object of one debug variant against the object
    compiled with flags alone (plain)."""
    debug = os.path.join(work, "debug.o")
    ok, log = compile_to(src, debug, flags + ["-g"] + variant, work)
    if not ok:
        # Debug information of a construct that is not built yet
        # stops by name: reported, like the corpus run's XFAIL.
        m = re.search(r"debug information of .* is not available yet", log)
        if m:
            return "XFAIL", name, m.group(0)
        return "FAIL", name, "does not compile with -g: " + log.strip()[-300:].replace("\n", " | ")
    with_g, without = sections(debug), sections(plain)
    missing = [s for s in DEBUG_SECTIONS if s not in with_g]
    if missing:
        return "FAIL", name, "no " + ", ".join(missing)
    if any(s.startswith(".debug") for s in without):
        return "FAIL", name, "debug sections without -g"
    for sec, (flags, body) in without.items():
        if flags & SHF_EXECINSTR and with_g.get(sec, (0, None))[1] != body:
            return "FAIL", name, "-g changes the code of " + sec
    # One readelf dump serves both its complaints and the sibling check;
    # objdump's dump itself is not read.
    for cmd in (["powerpc64-linux-gnu-readelf", "--debug-dump=info,abbrev,line,str,ranges,loc", debug],
                ["powerpc64-linux-gnu-objdump", "--dwarf", debug]):
        bad, dump = run_tool(cmd, "readelf" in cmd[0])
        if bad:
            return "FAIL", name, "%s: %s" % (os.path.basename(cmd[0]), " | ".join(bad[:3]))
        faults = sibling_faults(dump) if dump else []
        if faults:
            return "FAIL", name, "; ".join(faults[:3])
    return "PASS", name, ""


def check(src):
    """The verdicts of one program: one per debug variant, all against the
    one object compiled without -g."""
    name = os.path.basename(src)
    with tempfile.TemporaryDirectory() as work:
        plain = os.path.join(work, "plain.o")
        flags = program_flags(src)
        ok, log = compile_to(src, plain, flags, work)
        if not ok:
            return [("SKIP", name, "does not compile without -g")]
        return [check_debug(src, variant_name(name, v), plain, flags, v, work) for v in VARIANTS]


def variant_name(name, variant):
    return name + (" [-g %s]" % " ".join(variant) if variant else " [-g]")


def main():
    global BIN, EXTRA, VARIANTS, COMPILE_TIMEOUT
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("-j", type=int, default=3)
    ap.add_argument("--cflags", default="")
    ap.add_argument("--debug-variant", action="append", default=[])
    ap.add_argument("names", nargs="*")
    args = ap.parse_args()
    BIN = os.path.abspath(args.bin)
    COMPILE_TIMEOUT = sanitized_build.compile_limit(BIN, COMPILE_TIMEOUT)
    EXTRA = args.cflags.split()
    VARIANTS = [[]] + [v.split() for v in args.debug_variant]
    corpus = os.path.join(HERE, "corpus")
    progs = sorted(os.path.join(corpus, n) for n in os.listdir(corpus) if n.endswith((".c", ".cpp")))
    if args.names:
        progs = [p for p in progs if os.path.basename(p) in args.names or os.path.splitext(os.path.basename(p))[0] in args.names]
    counts = {}
    with concurrent.futures.ThreadPoolExecutor(args.j) as pool:
        for verdict, name, detail in (r for results in pool.map(check, progs) for r in results):
            counts[verdict] = counts.get(verdict, 0) + 1
            if verdict != "PASS":
                print("%s: %s%s" % (verdict, name, ": " + detail if detail else ""))
    print(", ".join("%d %s" % (n, v) for v, n in sorted(counts.items())))
    if counts.get("FAIL") or not counts.get("PASS"):
        sys.exit(1)


if __name__ == "__main__":
    main()
