#!/usr/bin/env python3
"""Differential testing of the C++ lowering: cxxgen.py programs of many
seeds, each compiled by korvoyorcf (with the options given) and run under
qemu-ppc64, against the reference C++ build under qemu-ppc.  Not part of
ctest: a few hundred seeds take long.

  cxxgen_diff.py --bin BUILD_DIR [--seeds 1-300] [--cflags "-O2"]... [-j N]
                 [--keep DIR] [--gen "--no-dtor-throw ..."]

--gen passes options to the generator (leaving constructs out; the names
of the programs then carry "opt-").  Verdicts and counts as csmith_diff.py
gives them: a stop with "... is not available yet" is XFAIL, every other
difference FAIL; with --keep, a failing program's source goes to DIR.
"""
import argparse
import os
import subprocess
import sys

import csmith_diff
import run_corpus as rc


def one_seed(seed, work, envs, opts):
    """[(verdict, name, detail)], one per set of options."""
    name = "cxxgen-%s%d.cpp" % ("opt-" if opts.gen else "", seed)
    path = os.path.join(work, name)
    with open(path, "w") as f:
        subprocess.run([sys.executable, os.path.join(rc.HERE, "cxxgen.py"), str(seed)] + opts.gen.split(),
                       stdout=f, check=True)
    status, _, err = rc.reference(path, [], envs[0])
    if status is None:
        return [("SKIP", name, "the reference run did not end")] * len(envs)
    if status == 125:
        # The generator's programs are meant to build: a failure is its fault.
        return [("FAIL", name, "the reference build failed: " + err.strip()[-300:])] * len(envs)
    return csmith_diff.compare_levels(path, name, envs, opts.keep)

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("--seeds", default="1-100", help="seed list, e.g. 1-300,1000-1010")
    ap.add_argument("--cflags", action="append", help="korvoyorcf options for the programs (repeatable)")
    ap.add_argument("-j", type=int, default=2)
    ap.add_argument("--ref-timeout", type=int, default=20, help="seconds a reference run may take")
    ap.add_argument("--keep", help="folder for the sources of failing seeds")
    ap.add_argument("--gen", default="", help="the generator's options")
    opts = ap.parse_args()
    cflag_sets = opts.cflags or [""]
    envs = csmith_diff.level_envs(opts.bin, cflag_sets, opts.ref_timeout)
    what = "programs of cxxgen %s " % opts.gen if opts.gen else ""
    return csmith_diff.run_and_report("cxxgen", what, "reference too slow", csmith_diff.seed_list(opts.seeds),
                                      lambda s, work: one_seed(s, work, envs, opts), cflag_sets, opts.j)

if __name__ == "__main__":
    sys.exit(main())
