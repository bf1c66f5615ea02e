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
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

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
    results = []
    for env in envs:
        verdict, _, detail = rc.compare(path, env)
        if verdict == "FAIL" and opts.keep:
            os.makedirs(opts.keep, exist_ok=True)
            shutil.copy(path, os.path.join(opts.keep, name))
        results.append((verdict, name, detail))
    return results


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
    rc.TIMEOUT = opts.ref_timeout
    cflag_sets = opts.cflags or [""]
    envs = [dict(os.environ, KORVO_BIN=os.path.abspath(opts.bin), KORVO_E2E_CFLAGS=cflags,
                 KORVO_RUN_TIMEOUT=str(opts.ref_timeout * 3), KORVO_COMPILE_TIMEOUT=str(rc.COMPILE_TIMEOUT))
            for cflags in cflag_sets]
    with tempfile.TemporaryDirectory() as work:
        with concurrent.futures.ThreadPoolExecutor(max_workers=opts.j) as pool:
            per_seed = list(pool.map(lambda s: one_seed(s, work, envs, opts), csmith_diff.seed_list(opts.seeds)))
    failed = False
    for i, cflags in enumerate(cflag_sets):
        results = [r[i] for r in per_seed]
        for verdict, name, detail in results:
            if verdict != "PASS" and (verdict != "SKIP" or i == 0):
                print("%-5s %s: %s" % (verdict, name, detail))
        counts = {k: sum(1 for r in results if r[0] == k) for k in ("PASS", "XFAIL", "SKIP", "FAIL")}
        print("cxxgen %s(%s): %d seeds, %d passed, %d not compiled (not available yet), %d skipped "
              "(reference too slow), %d failed" %
              ("programs of cxxgen %s " % opts.gen if opts.gen else "", cflags or "no options", len(results),
               counts["PASS"], counts["XFAIL"], counts["SKIP"], counts["FAIL"]))
        failed = failed or counts["FAIL"] > 0
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
