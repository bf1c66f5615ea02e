#!/usr/bin/env python3
"""Compiles each given source many times at once with one korvoyorcf and
checks that every object is byte for byte the object of the same compile
run alone. A difference is reported with the sections it is in; the two
objects are kept (--keep DIR) for a closer look. Exits 1 on a difference.

The compiles run together so that the compiler and its assembler thread
are starved of processor time at unlucky moments, the way a loaded machine
runs them; --no-aslr runs every compile under "setarch -R" (the same
addresses in each run), which tells a dependence on addresses (an order
taken from pointers) from a race.

    tests/bench/determinism_stress.py BUILD/korvoyorcf FILE... [-n 40] [-j 8]
        [--levels "-O0 -g;-O2 -g"] [--no-aslr] [--keep DIR] [--corpus] [--reference-jobs N]
"""
import argparse
import concurrent.futures
import os
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import same_objects  # noqa: E402  (the options each kind of unit takes)


def sections(data):
    """name -> bytes of each section of a big-endian ELF64 object (the
    header under the name "<elf header>", the section headers under
    "<section headers>")."""
    if data[:4] != b"\x7fELF" or data[4] != 2:
        return {"<file>": data}
    shoff, = struct.unpack_from(">Q", data, 0x28)
    shentsize, shnum, shstrndx = struct.unpack_from(">HHH", data, 0x3A)
    heads = [struct.unpack_from(">IIQQQQIIQQ", data, shoff + i * shentsize) for i in range(shnum)]
    strtab = heads[shstrndx]
    names = data[strtab[4]:strtab[4] + strtab[5]]
    out = {"<elf header>": data[:64], "<section headers>": data[shoff:shoff + shnum * shentsize]}
    for i, h in enumerate(heads):
        name = names[h[0]:names.index(b"\0", h[0])].decode(errors="replace")
        body = b"" if h[1] == 8 else data[h[4]:h[4] + h[5]]   # SHT_NOBITS has no bytes
        out["%s [%d]" % (name, i)] = body
    return out


def differing_sections(a, b):
    sa, sb = sections(a), sections(b)
    return sorted(k for k in set(sa) | set(sb) if sa.get(k) != sb.get(k))


def compile_one(binary, flags, level, src, out, no_aslr):
    # Many compiles share the machine here: a longer timeout than alone.
    status, data = same_objects.compile_one(binary, flags, level, src, out,
                                            ["setarch", "-R"] if no_aslr else (), timeout=600)
    if os.path.exists(out):
        os.remove(out)
    return status, data


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("binary")
    ap.add_argument("files", nargs="*")
    ap.add_argument("-n", type=int, default=40, help="compiles of each file and level")
    ap.add_argument("-j", type=int, default=8)
    ap.add_argument("--levels", default="-O0 -g;-O2 -g")
    ap.add_argument("--reference-jobs", type=int, default=1, help="reference compiles at once")
    ap.add_argument("--no-aslr", action="store_true")
    ap.add_argument("--keep", help="directory for the objects that differ")
    ap.add_argument("--corpus", action="store_true", help="every program of tests/e2e/corpus")
    a = ap.parse_args()
    binary = os.path.abspath(a.binary)
    files = [os.path.abspath(f) for f in a.files]
    if a.corpus:
        corpus = os.path.join(os.path.dirname(HERE), "e2e", "corpus")
        files += [os.path.join(corpus, f) for f in sorted(os.listdir(corpus)) if f.endswith((".c", ".cpp"))]
    if not files:
        sys.exit("determinism_stress.py: no files")
    library = same_objects.cxx_library_flags()
    levels = a.levels.split(";")
    bad = 0
    with tempfile.TemporaryDirectory() as work, concurrent.futures.ThreadPoolExecutor(a.j) as pool:
        # The reference objects, each compile alone (or --reference-jobs at
        # once, for a whole corpus: a difference between any two compiles
        # still shows).
        def make_reference(job):
            src, lvl, k = job
            return (src, lvl), compile_one(binary, same_objects.unit_flags(src, library), lvl, src,
                                           os.path.join(work, "ref%d.o" % k), a.no_aslr)

        ref_jobs = [(src, lvl, k) for k, (src, lvl) in enumerate((s, l) for s in files for l in levels)]
        with concurrent.futures.ThreadPoolExecutor(a.reference_jobs) as refs:
            reference = dict(refs.map(make_reference, ref_jobs))
        jobs = [(src, lvl, i) for i in range(a.n) for src in files for lvl in levels
                if reference[src, lvl][0] == "ok"]

        def run(job):
            src, lvl, i = job
            out = os.path.join(work, "%d-%d.o" % (i, abs(hash((src, lvl)))))
            return job, compile_one(binary, same_objects.unit_flags(src, library), lvl, src, out, a.no_aslr)

        compared = 0
        for (src, lvl, i), (status, data) in pool.map(run, jobs):
            compared += 1
            ref = reference[src, lvl][1]
            if status == "ok" and data == ref:
                continue
            bad += 1
            name = os.path.relpath(src, os.path.dirname(HERE))
            if status != "ok":
                print("%s %s run %d: %s" % (lvl, name, i, status), flush=True)
                continue
            print("%s %s run %d: differs in %s" % (lvl, name, i, ", ".join(differing_sections(ref, data))),
                  flush=True)
            if a.keep:
                os.makedirs(a.keep, exist_ok=True)
                stem = os.path.join(a.keep, "%s%s" % (os.path.basename(src), lvl.replace(" ", "")))
                with open(stem + ".alone.o", "wb") as f:
                    f.write(ref)
                with open(stem + ".run%d.o" % i, "wb") as f:
                    f.write(data)
    failed = sum(1 for r in reference.values() if r[0] != "ok")
    print("%d compiles, %d differ from the compile alone; %d of %d references failed to compile" %
          (compared, bad, failed, len(reference)))
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
