#!/usr/bin/env python3
"""Runs the end-to-end corpus: every program of tests/e2e/corpus (C, and
C++ in .cpp files), the random integer programs of exprgen.py, the
register-pressure programs of pressuregen.py and the csmith programs of the seeds
below, each compiled by korvoyorcf and run under qemu-ppc64 (run-c.sh),
against the reference build under qemu-ppc (run-ref.sh).  Standard output
and exit status must be equal.

With --library-check, the programs are instead built by the reference
compiler against the test library (include/, lib/*.c, selftest/
ppc32_start.c) in place of the GNU C library: this checks the corpus and
the library's output against the GNU C library's while the compiler cannot
build them yet.

A program that korvoyorcf cannot compile because a part of the compiler
"is not available yet" is reported XFAIL with that reason (it did not run);
every other difference or failure is FAIL and fails the run.  A comment
line "// ARGS: ..." in a program gives its command-line arguments, a line
"// ENV: NAME=value" a variable of its environment (both runs).  A
line "// NO-LIBRARY-CHECK: why" leaves the program out of --library-check
(it needs what the GNU C library's start-up does and the test library's
does not, e.g. running ifunc resolvers).

A known fault of the compiler is marked in the program that shows it,
until it is fixed: "// BUG: owner: what goes wrong".  Such a program that
fails is BUG (printed with the mark, does not fail the run); one that
passes is FIXED (printed, so the mark is taken away).  A mark written
"// BUG-BLOCKS-ALL: ..." is a fault every program meets (in the start file
or the test library): while that program fails, every other failure is
BLOCKED by it and printed, not counted; once it passes, they count again.

A program whose output rests on exact IEEE rounding or signed zeros carries
"// EXACT-FP: why".  Under options that allow the optimiser to relax
floating-point semantics (-Xfastmath, and -Xvectorize, which turns it on:
reassociation, constant folding in the compiler's own precision, x + 0.0
taken as x) such a program that differs from the reference is RELAXED
(printed with the difference, does not fail the run).

  run_corpus.py --bin BUILD_DIR [-j N] [--cflags "-Xmopt=1"] [--cxx-only]
                [--debug-check [--debug-variant OPTIONS]...] [names...]

--debug-check also checks the debug information of the programs of the
corpus (of those over the C++ library headers a fixed sample, all with
--debug-cxx-library): each is compiled again
with -g (and once more for each --debug-variant) and checked as
debug_corpus.py does, against the very object its run used; the -g
compilation of each is a row of its own (name [-g ...]).

--cflags gives the compiler more options for the programs (not for the
test library): the same programs are then checked at that level.
--all-built makes a program that stops on a part not available yet a
failure, for settings where every part is built.
"""
import argparse
import concurrent.futures
import fcntl
import hashlib
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

import debug_corpus
import sanitized_build

HERE = os.path.dirname(os.path.abspath(__file__))
# run-c.sh starts python3 for every program: this interpreter, not a
# version manager's shim in front of it (seconds of CPU per start).
os.environ["PATH"] = os.path.dirname(sys.executable) + os.pathsep + os.environ.get("PATH", "")
# Seeds whose reference build runs in well under a second under qemu (many
# csmith seeds loop for minutes and are left out).
CSMITH_SEEDS = [6, 11, 17, 19, 22, 23, 24, 25, 27, 31, 35, 42, 100, 101, 102, 327, 1234, 2025, 31337, 65537, 99991, 123456]
EXPRGEN_SEEDS = list(range(1, 25))
# Register-pressure programs of pressuregen.py (many values live across
# calls, loops and switches).
PRESSUREGEN_SEEDS = list(range(1, 13))
CSMITH_OPTS = ["--no-packed-struct", "--no-bitfields", "--max-funcs", "4", "--max-block-depth", "3"]
# Programs with bit-fields (smaller, so that their references run quickly).
CSMITH_BITFIELD_SEEDS = list(range(1, 9)) + [100, 101, 102]
CSMITH_BITFIELD_OPTS = ["--no-packed-struct", "--max-funcs", "3", "--max-block-depth", "3"]
TIMEOUT = 60
# Seconds one compile may take (run-c.sh stops a longer one: a failure).
COMPILE_TIMEOUT = 120
# The status of a run that run-c.sh or run-ref.sh stopped at its time limit.
KILLED = 137


def run(cmd, args, env, timeout=None):
    """Runs the script in a session of its own, so that on a timeout the
    whole group (the compiler or qemu it started) ends with it and no child
    keeps the output pipes open."""
    limit = timeout or TIMEOUT + COMPILE_TIMEOUT
    # Each run in a folder of its own: a program that makes a file by a
    # relative name (lib_stream_orientation.c) would otherwise share it
    # with the same program run at once by another corpus test or level.
    with tempfile.TemporaryDirectory() as cwd:
        p = subprocess.Popen(cmd + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env,
                             start_new_session=True, cwd=cwd)
        try:
            out, err = p.communicate(timeout=limit)
            return p.returncode, out, err.decode(errors="replace")
        except subprocess.TimeoutExpired:
            try:
                os.killpg(p.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            p.communicate()
            return None, b"", "timed out after %d s" % limit


def mark_reason(path, mark):
    """The reason given on the program's "// MARK: why" line, or None."""
    with open(path, errors="replace") as f:
        for line in f:
            m = re.match(r"\s*//\s*" + mark + r":\s*(.*)", line)
            if m:
                return m.group(1).strip() or "marked"
    return None


def marked_no_library_check(path):
    return mark_reason(path, "NO-LIBRARY-CHECK")


def uses_cxx_library(path):
    """A program with a line "// CXX_LIBRARY" reads the C++ library headers (run-c.sh)."""
    with open(path, errors="replace") as f:
        return path.endswith(".cpp") and any(line.startswith("// CXX_LIBRARY") for line in f)


def is_c11(path):
    """A C program with a line "// C11" is C11 (run-c.sh, run-ref.sh)."""
    with open(path, errors="replace") as f:
        return path.endswith(".c") and any(line.startswith("// C11") and line.strip() == "// C11" for line in f)


def program_args(path):
    with open(path, errors="replace") as f:
        for line in f:
            m = re.match(r"\s*//\s*ARGS:(.*)", line)
            if m:
                return m.group(1).split()
    return []


def program_env(path, env):
    """env with the variables of the program's lines "// ENV: NAME=value"
    (the value is the rest of the line), for both of its runs."""
    extra = {}
    with open(path, errors="replace") as f:
        for line in f:
            m = re.match(r"\s*//\s*ENV:\s*([A-Za-z_][A-Za-z_0-9]*)=(.*)$", line.rstrip("\n"))
            if m:
                extra[m.group(1)] = m.group(2)
    return dict(env, **extra) if extra else env


LIBRARY_FLAGS = ["-O0", "-std=gnu99", "-w", "-nostdinc", "-fno-builtin", "-ffreestanding", "-mlong-double-64",
                 "-fsigned-char", "-funsigned-bitfields", "-fshort-wchar"]
library_objects = []


def build_library(work, env):
    """The test library and the 32-bit start, built once by the reference compiler."""
    inc = ["-isystem", os.path.join(HERE, "include")]
    lib = os.path.join(HERE, "lib")
    units = sorted(os.path.join(lib, n) for n in os.listdir(lib) if n.endswith(".c"))
    for src in [os.path.join(HERE, "selftest", "ppc32_start.c")] + units:
        obj = os.path.join(work, os.path.basename(src) + ".o")
        p = subprocess.run(["powerpc-linux-gnu-gcc"] + LIBRARY_FLAGS + inc + ["-c", "-o", obj, src], capture_output=True)
        if p.returncode:
            sys.stderr.write(p.stderr.decode(errors="replace"))
            sys.exit("building the test library with the reference compiler failed")
        library_objects.append(obj)


def run_with_library(path, args, env):
    """The program built by the reference compiler with the test library."""
    with tempfile.TemporaryDirectory() as work:
        exe = os.path.join(work, "prog")
        cmd = ["powerpc-linux-gnu-gcc"] + LIBRARY_FLAGS + ["-isystem", os.path.join(HERE, "include")]
        if is_c11(path):
            cmd.append("-std=gnu11")
        extra = env.get("KORVO_E2E_EXTRA_INCLUDE")
        if extra:
            cmd += ["-isystem", extra]
        cmd += ["-static", "-nostdlib", "-o", exe] + library_objects + [path, "-lgcc"]
        p = subprocess.run(cmd, capture_output=True)
        if p.returncode:
            return 125, b"", p.stderr.decode(errors="replace")
        status, out, err = run(["qemu-ppc", exe], args, env, TIMEOUT)
        # A program ended by a signal: the status a shell gives it, as the
        # reference script's is.
        if status is not None and status < 0:
            status = 128 - status
        return status, out, err


def reference(path, args, env):
    """The reference run, kept in the cache directory by the texts of the
    program, its units and headers, its arguments and the reference script."""
    key = hashlib.sha256()
    headers = [os.path.join(d, n) for d in (os.path.dirname(path), env.get("KORVO_E2E_EXTRA_INCLUDE", ""))
               if d and os.path.isdir(d) for n in sorted(os.listdir(d)) if n.endswith(".h")]
    # The units named by "// UNIT:" lines and the handler every reference
    # program links are built with it too.
    units = []
    with open(path, errors="replace") as fh:
        for line in fh:
            m = re.match(r"// UNIT: *(\S+)", line)
            if m:
                units.append(os.path.join(os.path.dirname(path), m.group(1)))
    for f in [path, os.path.join(HERE, "run-ref.sh"), os.path.join(HERE, "selftest", "ref_mffsl.c")] + units + headers:
        with open(f, "rb") as fh:
            key.update(fh.read())
    key.update(repr(args).encode())
    key.update(env.get("KORVO_E2E_EXTRA_INCLUDE", "").encode())
    key.update(env.get("KORVO_REF_CFLAGS", "").encode())
    cache = os.path.join(env["KORVO_BIN"], "e2e", "ref-cache")
    entry = os.path.join(cache, key.hexdigest())
    if os.path.exists(entry + ".status"):
        return cached_reference(entry)
    # The levels run side by side from the start: the first to need a
    # reference builds it while the others wait for it here.
    os.makedirs(cache, exist_ok=True)
    with open(entry + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if os.path.exists(entry + ".status"):
            return cached_reference(entry)
        return build_reference(path, args, env, cache, entry)


def cached_reference(entry):
    with open(entry + ".status") as fh, open(entry + ".out", "rb") as out:
        return int(fh.read()), out.read(), ""


def build_reference(path, args, env, cache, entry):
    status, out, err = run([os.path.join(HERE, "run-ref.sh"), path], args, env)
    # qemu that could not start (e.g. under a virtual-memory limit) is no
    # answer of the program: it is reported, never kept.
    if "qemu-ppc:" in err:
        return 125, out, err
    # Killed by its time limit (timeout's SIGKILL is 137): no answer of the
    # program, and kept it would stand as one in every later run.
    if status in (None, KILLED):
        return None, out, "the reference run did not end in %s s" % env.get("KORVO_RUN_TIMEOUT", "300")
    if status != 125:
        # Each file appears whole, the status last (a run that reads the
        # cache without the lock sees a reference whole or not at all).
        for suffix, data in ((".out", out), (".status", str(status).encode())):
            fd, tmp = tempfile.mkstemp(dir=cache)
            with os.fdopen(fd, "wb") as fh:
                fh.write(data)
            os.replace(tmp, entry + suffix)
    return status, out, err


# Known faults met by generated programs, which carry no mark of their own:
# the same meaning as a "// BUG:" line in a program of the corpus.
GENERATED_BUGS = {
}


def relaxed_fp_option(cflags):
    """The option of cflags under which floating-point results may differ
    from strict IEEE evaluation, or None.  -Xvectorize forces -Xfastmath
    on; the last setting of each control counts, and an empty value is 1."""
    last = {}
    for m in re.finditer(r"(?:^|\s)-X(fastmath|vectorize)(?:=(\S*))?(?=\s|$)", cflags):
        value = (m.group(2) or "1").split(",")[0]
        last[m.group(1)] = (m.group(0).strip(), value not in ("", "0"))
    for control in ("vectorize", "fastmath"):
        if control in last and last[control][1]:
            return last[control][0]
    return None


def bug_mark(path):
    """(blocks_all, text) of the program's "// BUG:" mark, or None."""
    known = GENERATED_BUGS.get(os.path.basename(path))
    if known and "/corpus/" not in path:
        return False, known
    with open(path, errors="replace") as f:
        for line in f:
            m = re.match(r"\s*//\s*BUG(-BLOCKS-ALL)?:\s*(.*)", line)
            if m:
                return bool(m.group(1)), m.group(2).strip()
    return None


DEBUG_ALL_CXX_LIBRARY = False


def check(path, env, library_check=False, relaxed=None, debug_variants=None):
    """The rows of one program: its run's verdict, then with debug_variants
    one per -g compilation of the debug information check."""
    if debug_variants is None or not wants_debug_check(path, DEBUG_ALL_CXX_LIBRARY):
        return [check_run(path, env, library_check, relaxed)]
    with tempfile.TemporaryDirectory() as keep:
        row = check_run(path, dict(env, KORVO_E2E_KEEP_PROGRAM=keep), library_check, relaxed)
        plain = os.path.join(keep, "program.o")
        # A program that did not compile has its run's verdict alone.
        if not os.path.exists(plain):
            return [row]
        with open(os.path.join(keep, "program.flags")) as f:
            flags = f.read().split("\n")[:-1]
        name = os.path.basename(path)
        # (A fault every run meets does not block these rows: None.)
        return [row] + [debug_corpus.check_debug(path, debug_corpus.variant_name(name, v), plain, flags, v, keep) + (None,)
                        for v in debug_variants]


# The programs over the C++ library headers whose debug information every
# --debug-check reads: compiling and reading those of the whole set costs
# most of a level's time (--debug-cxx-library checks them all). A few
# containers, strings, streams, smart pointers and std::function.
DEBUG_CXX_LIBRARY_SAMPLE = {"cxx_lib_map.cpp", "cxx_lib_string.cpp", "cxx_lib_iostream.cpp",
                            "cxx_lib_shared_ptr.cpp", "cxx_lib_function_targets.cpp", "cxx_lib_tuple_pair.cpp"}


def wants_debug_check(path, all_cxx_library=False):
    """The programs of the corpus have their debug information checked; of
    those over the C++ library headers the sample alone unless all are asked for."""
    if "/corpus/" not in path:
        return False
    return all_cxx_library or not uses_cxx_library(path) or os.path.basename(path) in DEBUG_CXX_LIBRARY_SAMPLE


def check_run(path, env, library_check=False, relaxed=None):
    verdict, name, detail = compare(path, env, library_check)
    # Only a finished run whose output differs: a crash, a changed exit
    # status or a failed build is a failure whatever the options.
    if verdict == "FAIL" and relaxed and re.match(r"status (\S+) \(reference \1\);", detail):
        reason = mark_reason(path, "EXACT-FP")
        if reason:
            return "RELAXED", name, "%s [%s: %s]" % (reason, relaxed, detail), False
    mark = None if library_check else bug_mark(path)
    if mark and verdict == "FAIL":
        return "BUG", name, "%s [%s]" % (mark[1], detail), mark[0]
    if mark and verdict == "PASS":
        return "FIXED", name, "passes now: take the mark away (%s)" % mark[1], mark[0]
    return verdict, name, detail, bool(mark and mark[0])


def compare(path, env, library_check=False):
    name = os.path.basename(path)
    args = program_args(path)
    env = program_env(path, env)
    if library_check:
        status, out, err = run_with_library(path, args, env)
        if status == 125:
            return "FAIL", name, "building with the test library failed: " + err.strip()[-400:]
    else:
        status, out, err = run([os.path.join(HERE, "run-c.sh"), path], args, env)
    if status == 125:
        m = re.search(r"korvoyorcf: (.* is not available yet)", err)
        if m:
            return "XFAIL", name, m.group(1)
        return "FAIL", name, "compile or link failed: " + err.strip()[-400:].replace("\n", " | ")
    if status is None:
        return "FAIL", name, err
    ref_status, ref_out, ref_err = reference(path, args, env)
    if ref_status is None:
        return "FAIL", name, ref_err
    if ref_status == 125:
        return "FAIL", name, "reference build failed: " + ref_err.strip()[-400:]
    if status == KILLED:
        return "FAIL", name, "the program did not end in %s s (the reference's status %s)" % (
            env.get("KORVO_RUN_TIMEOUT", "300"), ref_status)
    if (status, out) != (ref_status, ref_out):
        detail = "status %s (reference %s)" % (status, ref_status)
        if out != ref_out:
            a, b = out.decode(errors="replace").splitlines(), ref_out.decode(errors="replace").splitlines()
            for i in range(max(len(a), len(b))):
                x = a[i] if i < len(a) else "<end>"
                y = b[i] if i < len(b) else "<end>"
                if x != y:
                    detail += "; line %d: %r, reference %r" % (i + 1, x[:120], y[:120])
                    break
        return "FAIL", name, detail
    return "PASS", name, ""


def csmith_programs(workdir):
    """The csmith programs of the seeds above, with the runtime in csmith/."""
    csmith = shutil.which("csmith")
    if not csmith:
        return None
    progs = []
    for name, seeds, opts in (("csmith-%d.c", CSMITH_SEEDS, CSMITH_OPTS),
                              ("csmith-bf-%d.c", CSMITH_BITFIELD_SEEDS, CSMITH_BITFIELD_OPTS)):
        for seed in seeds:
            path = os.path.join(workdir, name % seed)
            with open(path, "w") as f:
                # csmith leaves platform.info in its working directory.
                subprocess.run([csmith, "--seed", str(seed)] + opts, stdout=f, check=True, cwd=workdir)
            progs.append(path)
    return progs, os.path.join(HERE, "csmith")


def exprgen_programs(workdir):
    """The random programs of exprgen.py and pressuregen.py for the seeds
    above, beside a copy of the corpus's output header."""
    shutil.copy(os.path.join(HERE, "corpus", "kout.h"), workdir)
    progs = []
    for script, seeds in (("exprgen", EXPRGEN_SEEDS), ("pressuregen", PRESSUREGEN_SEEDS)):
        for seed in seeds:
            path = os.path.join(workdir, "%s-%d.c" % (script, seed))
            with open(path, "w") as f:
                subprocess.run([sys.executable, os.path.join(HERE, script + ".py"), str(seed)], stdout=f, check=True)
            progs.append(path)
    return progs


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("-j", type=int, default=4)
    ap.add_argument("--no-csmith", action="store_true")
    ap.add_argument("--library-check", action="store_true")
    ap.add_argument("--cflags", default="", help="more korvoyorcf options for the programs")
    ap.add_argument("--all-built", action="store_true",
                    help="a program that stops on a part not available yet fails (for settings that build everything)")
    ap.add_argument("--references-only", action="store_true",
                    help="only fill the reference cache (ctest runs this once before the levels)")
    ap.add_argument("--cxx-only", action="store_true", help="only the C++ programs (for options of C++ alone)")
    ap.add_argument("--no-cxx-library", action="store_true",
                    help="leave out the programs that read the C++ library headers (for levels whose steps "
                         "-O2 runs too: those programs cost most of a level's time)")
    ap.add_argument("--debug-check", action="store_true",
                    help="also compile each program of the corpus with -g and check its debug information "
                         "against the object the run used (debug_corpus.py)")
    ap.add_argument("--debug-variant", action="append", default=[],
                    help="one more -g compilation with these options (options the debug writer alone reads)")
    ap.add_argument("--debug-cxx-library", action="store_true",
                    help="with --debug-check, check every program over the C++ library headers, not the sample")
    ap.add_argument("names", nargs="*")
    opts = ap.parse_args()
    global DEBUG_ALL_CXX_LIBRARY, COMPILE_TIMEOUT
    DEBUG_ALL_CXX_LIBRARY = opts.debug_cxx_library
    debug_corpus.BIN = os.path.abspath(opts.bin)
    COMPILE_TIMEOUT = sanitized_build.compile_limit(opts.bin, COMPILE_TIMEOUT)
    debug_corpus.COMPILE_TIMEOUT = COMPILE_TIMEOUT
    debug_variants = [[]] + [v.split() for v in opts.debug_variant] if opts.debug_check else None
    env = dict(os.environ, KORVO_BIN=os.path.abspath(opts.bin), KORVO_E2E_CFLAGS=opts.cflags,
               KORVO_RUN_TIMEOUT=str(TIMEOUT), KORVO_COMPILE_TIMEOUT=str(COMPILE_TIMEOUT))
    corpus = os.path.join(HERE, "corpus")
    # The C++ programs (.cpp) are left out of the library check: the
    # reference C++ build needs its own run-time library.
    suffixes = (".c",) if opts.library_check else (".cpp",) if opts.cxx_only else (".c", ".cpp")
    progs = sorted(os.path.join(corpus, n) for n in os.listdir(corpus) if n.endswith(suffixes))
    with tempfile.TemporaryDirectory() as work:
        if not opts.names and not opts.cxx_only:
            gen_dir = os.path.join(work, "exprgen")
            os.makedirs(gen_dir)
            progs += exprgen_programs(gen_dir)
        if not opts.no_csmith and not opts.names and not opts.cxx_only:
            found = csmith_programs(work)
            if not found:
                print("NOTE  csmith programs not run: csmith is not installed")
            if found:
                cs, runtime = found
                progs += cs
                env["KORVO_E2E_EXTRA_INCLUDE"] = runtime
        if opts.names:
            progs = [p for p in progs if os.path.basename(p) in opts.names]
        if opts.no_cxx_library:
            progs = [p for p in progs if not uses_cxx_library(p)]
        if opts.references_only:
            with concurrent.futures.ThreadPoolExecutor(max_workers=opts.j) as pool:
                kept = list(pool.map(lambda p: reference(p, program_args(p), program_env(p, env))[0] not in (None, 125), progs))
            print("reference cache: %d programs, %d references kept" % (len(progs), sum(kept)))
            return 0
        if opts.library_check:
            left_out = [p for p in progs if marked_no_library_check(p)]
            for p in left_out:
                print("NOTE  %s left out of the library check: %s" % (os.path.basename(p), marked_no_library_check(p)))
            progs = [p for p in progs if p not in left_out]
            build_library(work, env)
        with concurrent.futures.ThreadPoolExecutor(max_workers=opts.j) as pool:
            relaxed = None if opts.library_check else relaxed_fp_option(opts.cflags)
            results = [row for rows in pool.map(lambda p: check(p, env, opts.library_check, relaxed, debug_variants),
                                                progs) for row in rows]
    blockers = ["%s (%s)" % (r[1], r[2]) for r in results if r[3] and r[0] == "BUG"]
    if blockers:
        results = [("BLOCKED", r[1], "by " + blockers[0].split(" (")[0] + ": " + r[2], r[3])
                   if r[0] == "FAIL" and r[3] is not None else r for r in results]
    for r in results:
        print("%-7s %s%s" % (r[0], r[1], (": " + r[2]) if r[2] else ""))
    kinds = ("PASS", "XFAIL", "BUG", "FIXED", "BLOCKED", "RELAXED", "FAIL")
    counts = {k: sum(1 for r in results if r[0] == k) for k in kinds}
    what = "test library against the GNU C library" if opts.library_check else "end-to-end corpus"
    print(what + ": %d programs, %d passed, %d expected to fail (not compiled: a part of the "
          "compiler is not available yet), %d known faults (BUG), %d marked but passing (FIXED), "
          "%d blocked by a fault every program meets, %d differing under relaxed floating point (RELAXED), "
          "%d failed" %
          (len(progs), counts["PASS"], counts["XFAIL"], counts["BUG"], counts["FIXED"], counts["BLOCKED"],
           counts["RELAXED"], counts["FAIL"]))
    if debug_variants is not None:
        print("of the rows, %d are -g compilations of the debug information check"
              % sum(1 for r in results if r[3] is None))
    reasons = {}
    for r in results:
        if r[0] == "XFAIL":
            reasons.setdefault(r[2], []).append(r[1])
    for reason, names in sorted(reasons.items()):
        print("XFAIL reason: %s (%d: %s)" % (reason, len(names), " ".join(names)))
    for b in blockers:
        print("BLOCKING fault: " + b)
    if opts.all_built and counts["XFAIL"]:
        print("FAIL: %d programs stopped on a part not available yet (--all-built)" % counts["XFAIL"])
        return 1
    return 1 if counts["FAIL"] else 0


if __name__ == "__main__":
    sys.exit(main())
