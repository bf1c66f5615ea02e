"""The declarations of csmith programs (everything before their function
definitions: structure types with bit fields, global objects with their
initializers, prototypes) must be accepted by korvoyorcf in GNU C with no
error, as the cross gcc accepts them. csmith's own header is replaced by
<stdint.h>, which is all the declarations use. With --whole the programs
are read whole (functions too), with the project's csmith header."""
import argparse
import os
import subprocess
import sys
import tempfile


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ours", required=True)
    parser.add_argument("--freestanding", required=True)
    parser.add_argument("--whole", help="the folder of the project's csmith.h: read whole programs")
    parser.add_argument("seeds", nargs="+", type=int)
    args = parser.parse_args()
    problems = 0
    with tempfile.TemporaryDirectory() as work:
        for seed in args.seeds:
            # csmith writes platform.info into its working directory: keep it in the temporary one.
            program = subprocess.run(["csmith", "--seed", str(seed)], capture_output=True, text=True,
                                     cwd=work).stdout
            if args.whole:
                prefix = program
            else:
                prefix = program.split("/* --- FUNCTIONS --- */")[0]
                prefix = prefix.replace('#include "csmith.h"', "#include <stdint.h>")
            includes = ["-I" + args.whole] if args.whole else []
            path = os.path.join(work, "seed%d.c" % seed)
            with open(path, "w") as f:
                f.write(prefix)
            gcc = subprocess.run(["powerpc-linux-gnu-gcc", "-fsyntax-only", "-std=gnu99"] + includes + [path],
                                 capture_output=True, text=True)
            ours = subprocess.run([args.ours, "-Xc=mixed+gnu_ext+c99", "--no_code_gen"] + includes +
                                  ["-I/usr/powerpc-linux-gnu/include", "-I" + args.freestanding, path],
                                  capture_output=True, text=True, timeout=120)  # a hang fails the test
            text = ours.stdout + ours.stderr
            if gcc.returncode != 0 or ours.returncode != 0 or "error" in text or "not available" in text:
                problems += 1
                first = [l for l in text.splitlines() if "error" in l or "not available" in l][:2]
                print("PROBLEM seed=%d gcc=%d ours=%d %s" % (seed, gcc.returncode, ours.returncode, " | ".join(first)))
    print("seeds=%d problems=%d" % (len(args.seeds), problems))


if __name__ == "__main__":
    sys.exit(main())
