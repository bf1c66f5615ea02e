#!/usr/bin/env python3
"""Outputs and side files of korvoyorcf under hostile conditions: an output
named like an input, a full disk, an unwritable folder, an interruption at
any moment, an object too large for the target. Each case ends with its
message and status, leaves no partial output and no scratch file, and never
changes an input. Prints "PASS name" or "FAIL name: why" per case.

    outputs.py korvoyorcf workdir
"""
import os
import resource
import shutil
import signal
import stat
import subprocess
import sys
import time

UNIT = "int g = 7;\nint arr[3] = {1, 2, 3};\nint f(void) { return g + arr[1]; }\n"


def big_unit(n):
    return ("int arr[%d] = {%s};\nint g = 7;\nint f(void) { return g + arr[5]; }\n" %
            (n, ",".join(str(i) for i in range(n))))


class Case:
    def __init__(self, ours, root, name):
        self.ours, self.name = ours, name
        self.dir = os.path.join(root, name)
        os.makedirs(self.dir)
        # The compiler's scratch files go to a folder of the case's own.
        self.tmp = os.path.join(self.dir, "tmp")
        os.makedirs(self.tmp)
        self.env = dict(os.environ, TMPDIR=self.tmp)

    def write(self, path, text):
        full = os.path.join(self.dir, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)

    def read(self, path):
        with open(os.path.join(self.dir, path)) as f:
            return f.read()

    def exists(self, path):
        return os.path.lexists(os.path.join(self.dir, path))

    def run(self, args, cwd=None, limit=None, timeout=300):
        def pre():
            if limit is not None:
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
                resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
        r = subprocess.run([self.ours] + args, cwd=cwd or self.dir, env=self.env, capture_output=True,
                           preexec_fn=pre, timeout=timeout)
        return r.returncode, r.stderr.decode(errors="replace")

    def scratch_left(self):
        return os.listdir(self.tmp)


def expect(status, err, want_status, want_text):
    if want_status == "nonzero" and status == 0:
        return "status 0, expected a failure: %s" % err[-300:]
    if want_status != "nonzero" and status != want_status:
        return "status %d, expected %d: %s" % (status, want_status, err[-300:])
    if want_text and want_text not in err:
        return "missing in the messages: %r (got %r)" % (want_text, err[-300:])
    if "Internal Compiler Exception" in err:
        return "crashed: %s" % err[-300:]
    return None


# ---- an output that is an input --------------------------------------------

def same_file_outputs(c):
    """Every kind of output, named as the source or a header by any name."""
    c.write("same.c", '#include "inc.h"\n' + UNIT)
    c.write("inc.h", "int from_header;\n")
    os.symlink("same.c", os.path.join(c.dir, "alias.c"))
    os.link(os.path.join(c.dir, "same.c"), os.path.join(c.dir, "hard.c"))
    tries = [
        (["-s", "same.c", "same.c"], "Can't open file (same.c: it is an input of this compilation)"),
        (["-s", "./same.c", "same.c"], "it is an input of this compilation"),
        (["-s", "alias.c", "same.c"], "it is an input of this compilation"),
        (["-s", "hard.c", "same.c"], "it is an input of this compilation"),
        (["-s", "inc.h", "same.c"], "it is an input of this compilation"),
        (["-E", "--output=./same.c", "same.c"], 'cannot open preprocessing output file "./same.c"'),
        # The header is read after the preprocessed output is begun.
        (["-E", "--output=inc.h", "same.c"], 'cannot open preprocessing output file "inc.h"'),
        (["-M2", "inc.h", "-s", "out.s", "same.c"], "Can't open file (inc.h)"),
        (["-Xxref", "-x", "alias.c", "-s", "out.s", "same.c"], "Can't open file (alias.c)"),
    ]
    for args, text in tries:
        status, err = c.run(args)
        why = expect(status, err, "nonzero", text)
        if why:
            return "%s: %s" % (" ".join(args), why)
        if c.read("same.c") != '#include "inc.h"\n' + UNIT or c.read("inc.h") != "int from_header;\n":
            return "%s: an input was changed" % " ".join(args)
    if c.exists("out.s"):
        return "an output of a refused run is left behind"
    return None


def object_over_source(c):
    """The integrated assembler's object named as the source (a C file named .o)."""
    c.write("prog.o", UNIT)
    status, err = c.run(["-s", "prog.o", "prog.o"])
    return expect(status, err, "nonzero", "it is an input of this compilation") or (
        None if c.read("prog.o") == UNIT else "the source was overwritten")


# ---- unopenable and unwritable outputs ---------------------------------------

def directory_output(c):
    c.write("x.c", UNIT)
    os.makedirs(os.path.join(c.dir, "d"))
    status, err = c.run(["-s", "d", "x.c"])
    return expect(status, err, "nonzero", "Can't open file (d: Is a directory)") or (
        "the temporary-file message" if "temporary" in err else None)


def dev_full_assembly(c):
    c.write("x.c", UNIT)
    status, err = c.run(["-s", "/dev/full", "x.c"])
    return expect(status, err, "nonzero", "Could not write to /dev/full")


def full_disk_small_assembly(c):
    """A small .s fails only when it is closed: no 0-byte file with status 0."""
    c.write("x.c", UNIT)
    status, err = c.run(["-s", "out.s", "x.c"], limit=600)
    return expect(status, err, "nonzero", "") or ("out.s left behind" if c.exists("out.s") else None)


def full_disk_large_assembly(c):
    c.write("big.c", big_unit(30000))
    status, err = c.run(["-s", "out.s", "big.c"], limit=300000)
    return expect(status, err, "nonzero", "") or ("the truncated out.s is left" if c.exists("out.s") else None)


def full_disk_static_data(c):
    """The static data's scratch file fills up first: never an object without
    its data (g and arr undefined) and status 0."""
    c.write("big.c", big_unit(30000))
    status, err = c.run(["-s", "out.o", "big.c"], limit=200000)
    why = expect(status, err, "nonzero", "Error writing file")
    if why:
        return why
    if c.exists("out.o"):
        return "an object was left"
    return "scratch files left: %s" % c.scratch_left() if c.scratch_left() else None


def read_only_working_folder(c):
    """Nothing is written in the working folder when the output goes elsewhere."""
    c.write("src/x.c", UNIT)
    os.makedirs(os.path.join(c.dir, "out"))
    work = os.path.join(c.dir, "src")
    os.chmod(work, stat.S_IRUSR | stat.S_IXUSR)
    try:
        obj = os.path.join(c.dir, "out", "x.o")
        if os.access(work, os.W_OK):
            # A user no mode keeps out (root): /proc takes no new file.
            status, err = c.run(["-s", obj, os.path.join(work, "x.c")], cwd="/proc")
        else:
            status, err = c.run(["-s", obj, "x.c"], cwd=work)
    finally:
        os.chmod(work, stat.S_IRWXU)
    return expect(status, err, 0, "") or (None if c.exists("out/x.o") else "no object")


def users_side_file_kept(c):
    c.write("x.c", UNIT)
    c.write("x.D", "notes\n")
    status, err = c.run(["-s", "x.o", "x.c"])
    why = expect(status, err, 0, "")
    if why:
        return why
    if c.read("x.D") != "notes\n":
        return "the user's x.D was changed"
    return "scratch files left: %s" % c.scratch_left() if c.scratch_left() else None


def scratch_named_by_option(c):
    """-d names the scratch file: an existing file is refused, not emptied."""
    c.write("x.c", UNIT)
    c.write("mine.D", "keep\n")
    status, err = c.run(["-d", "mine.D", "-s", "x.o", "x.c"])
    why = expect(status, err, "nonzero", "Can't open temporary file (mine.D)")
    if why:
        return why
    if c.read("mine.D") != "keep\n" or c.exists("x.o"):
        return "mine.D changed or an object made"
    status, err = c.run(["-d", "fresh.D", "-s", "x.o", "x.c"])
    return expect(status, err, 0, "") or ("fresh.D left behind" if c.exists("fresh.D") else None)


# ---- interruptions -------------------------------------------------------------

def interrupted(c):
    """A signal at any moment of a compilation: the object is either whole
    (equal to one built without interruption) or absent, never a 0-byte or
    cut file, and no scratch file stays. Also after SIGKILL."""
    c.write("big.c", big_unit(40000))
    status, err = c.run(["-s", "ref.o", "big.c"])
    if status != 0:
        return "the reference build failed: %s" % err[-300:]
    with open(os.path.join(c.dir, "ref.o"), "rb") as f:
        ref = f.read()
    start = time.monotonic()
    c.run(["-s", "timing.o", "big.c"])
    whole = time.monotonic() - start
    for sig in (signal.SIGINT, signal.SIGHUP, signal.SIGQUIT, signal.SIGTERM, signal.SIGKILL):
        handled = raw = 0
        for fraction in (0.2, 0.5, 0.8, 0.9, 0.95, 0.99):
            out = os.path.join(c.dir, "out.o")
            if os.path.exists(out):
                os.unlink(out)
            p = subprocess.Popen([c.ours, "-s", "out.o", "big.c"], cwd=c.dir, env=c.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            time.sleep(whole * fraction)
            p.send_signal(sig)
            _, err = p.communicate(timeout=300)
            err = err.decode(errors="replace")
            if p.returncode == 0:
                with open(out, "rb") as f:
                    if f.read() != ref:
                        return "%s at %.0f%%: status 0 with an object unlike the reference" % (sig.name, fraction * 100)
            else:
                # A signal after the object was put in place (leak checking
                # at exit runs late) leaves it whole: that is fine.
                if os.path.exists(out):
                    with open(out, "rb") as f:
                        left = f.read()
                    if left != ref:
                        return "%s at %.0f%%: status %d and %d bytes of object left, unlike the reference" % (
                            sig.name, fraction * 100, p.returncode, len(left))
                # A signal that comes before the handlers are set up ends the
                # run by itself, before anything was written. Under a loaded
                # machine or the sanitizers a start can outlast the whole timed
                # run, so any fraction may be early; at least one must not be.
                early = p.returncode == -sig and not os.path.exists(out)
                if "Compilation terminated." in err:
                    handled += 1
                elif early:
                    raw += 1
                elif sig != signal.SIGKILL and not early and not os.path.exists(out):
                    return "%s at %.0f%%: status %d without \"Compilation terminated.\": %r" % (
                        sig.name, fraction * 100, p.returncode, err[-200:])
            if c.scratch_left():
                return "%s at %.0f%%: scratch files left: %s" % (sig.name, fraction * 100, c.scratch_left())
        if sig != signal.SIGKILL and raw and not handled:
            # Every timed signal came before the handlers (the start of an
            # instrumented run on a loaded machine can outlast the timed
            # run): one more run waits until the handler is in place.
            why = signal_once_caught(c, sig, ref)
            if why:
                return why
    return None


def signal_once_caught(c, sig, ref):
    out = os.path.join(c.dir, "out.o")
    if os.path.exists(out):
        os.unlink(out)
    p = subprocess.Popen([c.ours, "-s", "out.o", "big.c"], cwd=c.dir, env=c.env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    caught = False
    while p.poll() is None and not caught:
        caught = catches(p.pid, sig)
        time.sleep(0.001)
    if p.poll() is None:
        p.send_signal(sig)
    _, err = p.communicate(timeout=300)
    err = err.decode(errors="replace")
    if not caught:
        return "%s: the run ended without ever handling the signal" % sig.name
    # Either the run ended before the signal came, or the handler ended it.
    if p.returncode != 0 and "Compilation terminated." not in err:
        return "%s with its handler in place: status %d without \"Compilation terminated.\": %r" % (
            sig.name, p.returncode, err[-200:])
    if os.path.exists(out):
        with open(out, "rb") as f:
            if f.read() != ref:
                return "%s with its handler in place: status %d and an object unlike the reference" % (
                    sig.name, p.returncode)
    elif p.returncode == 0:
        return "%s with its handler in place: status 0 and no object" % sig.name
    return None


def catches(pid, sig):
    """Whether the process has a handler for the signal (SigCgt of its status)."""
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("SigCgt:"):
                    return int(line.split()[1], 16) >> (sig - 1) & 1
    except OSError:
        pass
    return False


def interrupted_error_output(c):
    """With --error_output the diagnostics kept for the file are written out
    when the run is interrupted, with the handler's last lines: the unit
    waits to open a header that is a pipe (no writer ever comes), with its
    handler in place, and then gets the signal. An error output named like a header
    the unit has read is refused as at exit: its text goes to standard
    error, the header is left as it was."""
    head = "int w = (1 << 40);\n"
    c.write("plain.h", "")
    c.write("h.h", "int from_header;\n")
    c.write("ref.c", head + '#include "plain.h"\nint z;\n')
    status, err = c.run(["--error_output=ref.txt", "-s", "ref.o", "ref.c"])
    if status != 0 or "shift count is too large" not in c.read("ref.txt"):
        return "the reference run: status %d, %r" % (status, err[-300:])
    # The reference names its own source: the same text for "unit.c".
    ref = c.read("ref.txt").replace("ref.c", "unit.c")
    fifo = os.path.join(c.dir, "wait.h")
    os.mkfifo(fifo)
    c.write("unit.c", head + '#include "h.h"\n#include "wait.h"\nint z;\n')
    for sig in (signal.SIGINT, signal.SIGHUP, signal.SIGQUIT, signal.SIGTERM):
        for name, refused in (("err.txt", False), ("h.h", True)):
            for left in ("err.txt", "out.o"):
                if c.exists(left):
                    os.unlink(os.path.join(c.dir, left))
            # A signal the caller ignores (a test runner's workers ignore
            # SIGINT) stays ignored in the run: here each is caught.
            p = subprocess.Popen([c.ours, "--error_output=" + name, "-s", "out.o", "unit.c"], cwd=c.dir,
                                 env=c.env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                 preexec_fn=lambda: signal.signal(sig, signal.SIG_DFL))
            if not waits_in_pipe(p, sig):
                p.kill()
                p.communicate()
                return "%s: the run never waited in the header with its handler in place" % sig.name
            p.send_signal(sig)
            _, err = p.communicate(timeout=60)
            err = err.decode(errors="replace")
            what = "%s, --error_output=%s" % (sig.name, name)
            if p.returncode != 4:
                return "%s: status %d: %r" % (what, p.returncode, err[-300:])
            if c.exists("out.o") or c.scratch_left():
                return "%s: an object or scratch file left" % what
            if not refused:
                if err:
                    return "%s: messages on standard error: %r" % (what, err[-300:])
                if c.read("err.txt") != ref + "\nCompilation terminated.\n":
                    return "%s: the error output holds %r, expected %r" % (
                        what, c.read("err.txt"), ref + "\nCompilation terminated.\n")
            else:
                if c.read("h.h") != "int from_header;\n":
                    return "%s: the header was written over" % what
                want = ref + 'Error 1853: cannot open error file "h.h": '
                if not err.startswith(want) or not err.endswith("\nCompilation terminated.\n"):
                    return "%s: standard error holds %r" % (what, err)
    return None


def waits_in_pipe(p, sig):
    """Whether the run, its handlers in place, comes to wait in the opening
    of a pipe (a thread's wait channel)."""
    deadline = time.monotonic() + 60
    while p.poll() is None and time.monotonic() < deadline:
        if catches(p.pid, sig):
            try:
                for task in os.listdir("/proc/%d/task" % p.pid):
                    with open("/proc/%d/task/%s/wchan" % (p.pid, task)) as f:
                        if f.read().strip() in ("wait_for_partner", "fifo_open"):
                            return True
            except OSError:
                pass
        time.sleep(0.001)
    return False


def killed_while_writing(c):
    """A kill no handler sees, in the middle of writing the object (here the
    file-size limit's SIGXFSZ at its default action): the output's name holds
    no cut object. A whole object gets the usual permissions."""
    src = "".join("int f%d(int x) { return x * %d + %d; }\n" % (i, i, i) for i in range(400))
    c.write("many.c", src)

    def limited():
        resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))
    r = subprocess.run([c.ours, "-Xc=mixed+gnu_ext+c99", "-O0", "-s", "out.o", "many.c"], cwd=c.dir, env=c.env,
                       capture_output=True, preexec_fn=limited, timeout=300)
    if r.returncode != -signal.SIGXFSZ:
        return "status %d, expected death by SIGXFSZ: %r" % (r.returncode, r.stderr[-200:])
    if c.exists("out.o"):
        return "a cut object of %d bytes under the output's name" % os.path.getsize(os.path.join(c.dir, "out.o"))
    status, err = c.run(["-Xc=mixed+gnu_ext+c99", "-O0", "-s", "out.o", "many.c"])
    if status != 0:
        return "the whole build failed: %s" % err[-300:]
    c.write("plain", "")
    mode = os.stat(os.path.join(c.dir, "out.o")).st_mode & 0o777
    want = os.stat(os.path.join(c.dir, "plain")).st_mode & 0o777
    if mode != want:
        return "object mode %o, a plain new file gets %o" % (mode, want)
    return None


# ---- objects too large for the target ---------------------------------------------

def too_large_objects(c):
    """Above 2147483647 bytes: a numbered error, never a wrapped size."""
    c.write("huge.c", "double a[268435456];\n")
    c.write("huge_struct.c", "struct S { char a[0x7fffffff]; char b; } s;\n")
    c.write("huge_dims.c", "char m[65536][32768];\n")
    c.write("largest.c", "char ok[0x7fffffff];\n")
    for src, text in (("huge.c", "error 96: array is too large"),
                      ("huge_struct.c", "error 105: struct or union is too large"),
                      ("huge_dims.c", "error 96: array is too large")):
        status, err = c.run(["--display_error_number", "-Xc=mixed+gnu_ext+c99", "-s", "out.s", src])
        why = expect(status, err, 2, text)
        if why:
            return "%s: %s" % (src, why)
        if c.exists("out.s"):
            return "%s: an assembly file was written" % src
    status, err = c.run(["-Xc=mixed+gnu_ext+c99", "-s", "out.s", "largest.c"])
    why = expect(status, err, 0, "")
    if why:
        return "largest.c: " + why
    text = c.read("out.s")
    return None if ".comm\tok,2147483647" in text else "largest.c: no .comm of 2147483647 bytes"


# ---- source names ------------------------------------------------------------------------

def odd_source_names(c):
    """File names holding a line end, a quote, a tab or a backslash compile
    to an object, with and without debug information: the name in the
    header comments of the assembly never ends its line early."""
    for name in ["new\nline.c", 'q"uote.c', "tab\t.c", "cr\rx.c", "back\\slash.c"]:
        c.write(name, UNIT)
        for extra in [[], ["-g"]]:
            status, err = c.run(["-Xc=mixed+gnu_ext+c99"] + extra + ["-s", "out.o", name])
            why = expect(status, err, 0, "")
            if why:
                return "%r %s: %s" % (name, " ".join(extra), why)
            if not c.exists("out.o"):
                return "%r: no object" % name
            os.remove(os.path.join(c.dir, "out.o"))
    return None


# ---- the command line ------------------------------------------------------------------

def wrapped_trace_number(c):
    c.write("x.c", UNIT)
    status, err = c.run(["-tr999999999999", "-s", "out.s", "x.c"])
    why = expect(status, err, "nonzero", "Number too large in -t* flag: '999999999999'")
    return why or ("a wrapped pass number" if "Illegal trace pass (-" in err else None)


CASES = [same_file_outputs, object_over_source, directory_output, dev_full_assembly, full_disk_small_assembly,
         full_disk_large_assembly, full_disk_static_data, read_only_working_folder, users_side_file_kept,
         scratch_named_by_option, interrupted, interrupted_error_output, killed_while_writing, too_large_objects, odd_source_names,
         wrapped_trace_number]


def main():
    ours, root = os.path.abspath(sys.argv[1]), sys.argv[2]
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(root)
    failed = []
    for case in CASES:
        c = Case(ours, root, case.__name__)
        try:
            why = case(c)
        except subprocess.TimeoutExpired:
            why = "timed out"
        if why is None and case is not interrupted and c.scratch_left():
            why = "scratch files left: %s" % c.scratch_left()
        print("PASS %s" % case.__name__ if why is None else "FAIL %s: %s" % (case.__name__, why))
        if why is not None:
            failed.append("FAIL %s: %s" % (case.__name__, why))
    # A count of PASS lines in the check would step over a FAIL between them.
    if failed:
        sys.stderr.write("\n".join(failed) + "\n")
        sys.exit(1)


if __name__ == "__main__":
    main()
