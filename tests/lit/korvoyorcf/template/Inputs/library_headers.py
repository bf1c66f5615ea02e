# Reads each of the cross g++'s C++ library headers alone in a C++11 unit
# with --no_code_gen, from the include directories g++ lists (-v), and
# compares the outcome with the table: "header" must read with no message,
# "header | text" must stop with a first message containing text (a header
# the compiler cannot read yet). Prints one line per header and a summary;
# a header that reads where a stop is listed is reported too, so the table
# is moved on as the compiler grows.
#   library_headers.py OURS TABLE WORK
# tests/bench/library_headers_speed.py times the headers that read.
import os
import re
import subprocess
import sys

GXX = "powerpc-linux-gnu-g++"
OPTIONS = ["-Xc=cp+gnu_ext+bool+wchar_t+array_nd+exceptions+rtti+tmplname", "--c++11", "-Xgnuversion=470",
           # g++ 12's configuration header asks __has_builtin, which this
           # system answers only in its clang mode: the unit says none is there.
           "-D__has_builtin(x)=0",
           # g++ defines it for every C++ unit: the thread headers' waits
           # with a clock (pthread_cond_clockwait) are declared under it.
           "-D_GNU_SOURCE", "-w", "--no_code_gen"]


def include_dirs():
    run = subprocess.run([GXX, "-std=c++11", "-xc++", "-E", "-v", "/dev/null"], capture_output=True, text=True)
    text = run.stderr
    start = text.find("#include <...> search starts here:")
    end = text.find("End of search list.")
    return ["-I" + l.strip() for l in text[start:end].splitlines()[1:] if l.startswith(" /")]


def first_message(text):
    for line in text.splitlines():
        m = re.search(r"(?:error|catastrophic error): (.*)$", line) or re.match(r"korvoyorcf: (.*)$", line)
        if m:
            return m.group(1).strip()
    return text.strip().splitlines()[0] if text.strip() else ""


def main():
    ours, table, work = sys.argv[1:4]
    os.makedirs(work, exist_ok=True)
    incs = include_dirs()
    if not incs:
        print("SKIPPED: %s lists no include directories (is its C++ package installed?)" % GXX)
        return 0
    rows = []
    for line in open(table):
        line = line.strip()
        if line and not line.startswith("#"):
            header, _, stop = (p.strip() for p in line.partition("|"))
            rows.append((header, stop))
    unexpected = read = stopped = 0
    for header, stop in rows:
        unit = os.path.join(work, header.replace("/", "_") + ".cpp")
        with open(unit, "w") as f:
            f.write("#include <%s>\n" % header)
        run = subprocess.run([ours] + OPTIONS + incs + [unit], capture_output=True, text=True, timeout=300)
        message = first_message(run.stdout + run.stderr)
        if run.returncode == 0 and not message:
            read += 1
            print(("READ %s" if not stop else "UNEXPECTED READ %s (listed as stopping)") % header)
            unexpected += bool(stop)
        else:
            stopped += 1
            ok = bool(stop) and stop in message
            print("%sSTOP %s: %s" % ("" if ok else "UNEXPECTED ", header, message))
            unexpected += not ok
            if not ok:
                # The whole output, for a stop that comes and goes.
                with open(os.path.join(work, header.replace("/", "_") + ".out"), "w") as f:
                    f.write("status %d\n%s%s" % (run.returncode, run.stdout, run.stderr))
    print("headers=%d read=%d stopped=%d unexpected=%d" % (len(rows), read, stopped, unexpected))
    return 0


if __name__ == "__main__":
    sys.exit(main())
