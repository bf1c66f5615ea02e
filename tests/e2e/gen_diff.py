#!/usr/bin/env python3
"""Differential testing with the project's C program generators
(exprgen.py, loopgen.py, pressuregen.py): programs of many seeds, each
compiled by korvoyorcf (with the options given) and run under qemu-ppc64,
against the reference build under qemu-ppc.  Not part of ctest: a few
hundred seeds take long (the corpus runs a few fixed seeds of each).

  gen_diff.py --gen exprgen|loopgen|pressuregen --bin BUILD_DIR
              [--seeds 1-300] [--cflags "-O2"]... [-j N] [--keep DIR]

Verdicts and counts as csmith_diff.py gives them: a stop with "... is not
available yet" is XFAIL, every other difference FAIL; with --keep, a
failing program's source (and the kout.h it includes) goes to DIR.
"""
import argparse
import os
import shutil
import subprocess
import sys

import csmith_diff
import run_corpus as rc

GENERATORS = ("exprgen", "loopgen", "pressuregen")


def one_seed(gen, seed, work, envs, opts):
    """[(verdict, name, detail)], one per set of options."""
    name = "%s-%d.c" % (gen, seed)
    path = os.path.join(work, name)
    # The programs print through corpus/kout.h, included from their folder.
    if not os.path.exists(os.path.join(work, "kout.h")):
        shutil.copy(os.path.join(rc.HERE, "corpus", "kout.h"), work)
    with open(path, "w") as f:
        subprocess.run([sys.executable, os.path.join(rc.HERE, gen + ".py"), str(seed)], stdout=f, check=True)
    status, _, err = rc.reference(path, [], envs[0])
    if status is None:
        return [("SKIP", name, "the reference run did not end")] * len(envs)
    if status == 125:
        # The generators' programs are meant to build: a failure is theirs.
        return [("FAIL", name, "the reference build failed: " + err.strip()[-300:])] * len(envs)
    res = csmith_diff.compare_levels(path, name, envs, opts.keep)
    if opts.keep and any(r[0] == "FAIL" for r in res):
        shutil.copy(os.path.join(work, "kout.h"), opts.keep)
    return res


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--gen", required=True, choices=GENERATORS)
    ap.add_argument("--bin", required=True)
    ap.add_argument("--seeds", default="1-100", help="seed list, e.g. 1-300,1000-1010")
    ap.add_argument("--cflags", action="append", help="korvoyorcf options for the programs (repeatable)")
    ap.add_argument("-j", type=int, default=2)
    ap.add_argument("--ref-timeout", type=int, default=20, help="seconds a reference run may take")
    ap.add_argument("--keep", help="folder for the sources of failing seeds")
    opts = ap.parse_args()
    cflag_sets = opts.cflags or [""]
    envs = csmith_diff.level_envs(opts.bin, cflag_sets, opts.ref_timeout)
    return csmith_diff.run_and_report(opts.gen, "", "reference too slow", csmith_diff.seed_list(opts.seeds),
                                      lambda s, work: one_seed(opts.gen, s, work, envs, opts), cflag_sets, opts.j)


if __name__ == "__main__":
    sys.exit(main())
