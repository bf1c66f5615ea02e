#!/usr/bin/env python3
"""Runs each unit of a table through korvoyorcf linked with the leak checker
and reports the units whose run leaves memory unreachable at exit, valid
or not (error paths free what they made too). A table line is
"<language> <options> | <unit text>", the language "c" or "c++"; lines
starting with "#" are comments. In a unit, "\\n" is a new line, "@N" N
integers, "@@N" N braced pairs and "@s" a long string's text. Prints
"LEAK: line" with the first frames of the allocation per leaking unit,
then "cases=N leaking=M".

    leak_check.py korvoyorcf table workdir
"""
import os
import re
import subprocess
import sys


def expand(unit):
    unit = re.sub(r"@@(\d+)", lambda m: ", ".join("{%d, %d.5}" % (i, i) for i in range(int(m.group(1)))), unit)
    unit = re.sub(r"@(\d+)", lambda m: ", ".join(str(i % 1000) for i in range(int(m.group(1)))), unit)
    return unit.replace("@s", "text " * 3000).replace("\\n", "\n")


def main():
    ours, table, work = sys.argv[1:4]
    # A run without the checker would prove nothing.
    needed = subprocess.run(["readelf", "-d", ours], capture_output=True, text=True).stdout
    if not re.search(r"lib[al]san\.so", needed):
        print("NOT LEAK-CHECKED: %s links no leak checker" % ours)
        return 1
    os.makedirs(work, exist_ok=True)
    env = dict(os.environ, LSAN_OPTIONS="exitcode=23:fast_unwind_on_malloc=0", TMPDIR=work)
    env["ASAN_OPTIONS"] = "detect_leaks=1" + (":" + env["ASAN_OPTIONS"] if env.get("ASAN_OPTIONS") else "")
    cases = leaking = 0
    for number, line in enumerate(open(table), 1):
        line = line.rstrip("\n")
        if not line.strip() or line.startswith("#"):
            continue
        head, unit = line.split(" | ", 1)
        language, *options = head.split()
        source = os.path.join(work, "unit%d.%s" % (number, "cpp" if language == "c++" else "c"))
        with open(source, "w") as f:
            f.write(expand(unit) + "\n")
        run = subprocess.run([ours] + options + [source, "-s", source + ".o"], cwd=work, env=env,
                             capture_output=True, text=True, timeout=300)
        cases += 1
        if "LeakSanitizer" in run.stderr:
            leaking += 1
            frames = [l.split(" in ", 1)[1] for l in run.stderr.splitlines() if re.match(r"\s+#\d+ ", l)]
            frames = [f for f in frames if "san_" not in f and "fe_xmalloc" not in f]
            print("LEAK: %s\n  %s" % (line[:160], "\n  ".join(frames[:6])))
    print("cases=%d leaking=%d" % (cases, leaking))
    return 0


if __name__ == "__main__":
    sys.exit(main())
