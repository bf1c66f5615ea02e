"""Whole csmith programs must be accepted by korvoyorcf in GNU C with no
error, as the cross gcc accepts them, and their IL dump must be produced.
csmith's runtime header is not installed: a stand-in is generated for each
program, with a static inline function for every safe-math wrapper the
program calls and the few runtime routines its main uses, so that gcc and
korvoyorcf read the same complete program."""
import argparse
import os
import re
import subprocess
import sys
import tempfile

UNSIGNED_SHIFT = "unsigned int"


def wrapper(name, op, ty, lkind, rkind):
    if op == "unary_minus":
        return "static inline %s %s(%s si) { return -si; }\n" % (ty, name, ty)
    if op in ("lshift", "rshift"):
        right = UNSIGNED_SHIFT if rkind == "u" else "int"
        sym = "<<" if op == "lshift" else ">>"
        return ("static inline %s %s(%s left, %s right)\n{\n"
                "  if (right >= 32) return left;\n"
                "  return (%s)(left %s right);\n}\n") % (ty, name, ty, right, ty, sym)
    sym = {"add": "+", "sub": "-", "mul": "*", "div": "/", "mod": "%"}[op]
    if op in ("div", "mod"):
        return ("static inline %s %s(%s si1, %s si2)\n{\n"
                "  return (si2 == 0) ? si1 : (%s)(si1 %s si2);\n}\n") % (ty, name, ty, ty, ty, sym)
    return "static inline %s %s(%s si1, %s si2) { return (%s)(si1 %s si2); }\n" % (ty, name, ty, ty, ty, sym)


def runtime_header(program):
    out = ["#include <stdint.h>\n#include <stdio.h>\n#include <string.h>\n",
           "static uint32_t crc32_tab[256];\nstatic uint32_t crc32_context = 0xFFFFFFFFUL;\n",
           "static void crc32_gentab(void)\n{\n  uint32_t crc; int i, j;\n"
           "  for (i = 0; i < 256; i++) {\n    crc = i;\n"
           "    for (j = 8; j > 0; j--) { if (crc & 1) crc = (crc >> 1) ^ 0xEDB88320UL; else crc >>= 1; }\n"
           "    crc32_tab[i] = crc;\n  }\n}\n",
           "static void transparent_crc(uint64_t val, char *vname, int flag)\n{\n  int i;\n"
           "  for (i = 0; i < 8; i++) crc32_context = ((crc32_context >> 8) & 0x00FFFFFF) ^ "
           "crc32_tab[(crc32_context ^ (uint8_t)(val >> (i * 8))) & 0xFF];\n"
           "  if (flag) printf(\"...checksum after hashing %s : %lX\\n\", vname, crc32_context ^ 0xFFFFFFFFUL);\n}\n",
           "static void transparent_crc_bytes(char *ptr, int nbytes, char *vname, int flag)\n{\n"
           "  int i;\n  for (i = 0; i < nbytes; i++) transparent_crc(ptr[i], vname, 0);\n  (void)flag;\n}\n",
           "static void platform_main_begin(void) { }\n",
           "static void platform_main_end(uint32_t crc, int flag) { (void)flag; printf(\"checksum = %X\\n\", crc); }\n"]
    seen = set()
    for m in re.finditer(r"\bsafe_(add|sub|mul|div|mod|lshift|rshift|unary_minus)_func_(u?int\d+_t)_([su])(?:_([su]))?\b",
                         program):
        name = m.group(0)
        if name in seen:
            continue
        seen.add(name)
        out.append(wrapper(name, m.group(1), m.group(2), m.group(3), m.group(4)))
    return "".join(out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ours", required=True)
    parser.add_argument("--freestanding", required=True)
    parser.add_argument("seeds", nargs="+", type=int)
    args = parser.parse_args()
    problems = 0
    with tempfile.TemporaryDirectory() as work:
        for seed in args.seeds:
            # csmith writes platform.info into its working directory.
            program = subprocess.run(["csmith", "--no-packed-struct", "--seed", str(seed)], capture_output=True,
                                     text=True, cwd=work).stdout
            with open(os.path.join(work, "csmith.h"), "w") as f:
                f.write(runtime_header(program))
            path = os.path.join(work, "seed%d.c" % seed)
            with open(path, "w") as f:
                f.write(program)
            gcc = subprocess.run(["powerpc-linux-gnu-gcc", "-fsyntax-only", "-std=gnu99", "-I" + work, path],
                                 capture_output=True, text=True)
            ours = subprocess.run([args.ours, "-Xc=mixed+gnu_ext+c99", "--no_code_gen", "-tr1",
                                   "-I/usr/powerpc-linux-gnu/include", "-I" + args.freestanding, "-I" + work, path],
                                  capture_output=True, text=True, timeout=120)  # a hang fails the test
            text = ours.stderr
            dumped = "STMT-block" in ours.stdout or "STMT " in ours.stdout
            if gcc.returncode != 0 or ours.returncode != 0 or "error" in text or not dumped:
                problems += 1
                first = [l for l in text.splitlines() if "error" in l or "not available" in l][:2]
                print("PROBLEM seed=%d gcc=%d ours=%d dumped=%d %s" % (seed, gcc.returncode, ours.returncode, dumped,
                                                                       " | ".join(first)))
    print("seeds=%d problems=%d" % (len(args.seeds), problems))


if __name__ == "__main__":
    sys.exit(main())
