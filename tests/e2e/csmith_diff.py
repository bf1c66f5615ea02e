#!/usr/bin/env python3
"""Differential testing at scale: csmith programs of many seeds, each
compiled by korvoyorcf (with the options given) and run under qemu-ppc64,
against the reference build under qemu-ppc, as run_corpus.py does for the
corpus's few seeds.  Not part of ctest: a few hundred seeds take long.

  csmith_diff.py --bin BUILD_DIR [--seeds 1-300] [--cflags "-O1"]... [-j N]
                 [--keep DIR] [--bitfields | --large | --csmith "OPTIONS"]

--cflags may be given more than once: each seed's program is generated and
run by the reference once and compiled with each set of options.  --csmith
gives the generator's options in place of the preset ones (the names of the
programs then carry "opt-").

A seed whose reference run does not end within --ref-timeout seconds (many
csmith programs loop for minutes) or does not build is skipped and counted.
A program korvoyorcf stops on with "... is not available yet" is XFAIL.
Every other difference is FAIL; with --keep, its source goes to DIR.  The
last line gives the counts; the exit status is 1 when any seed failed.
"""
import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

import run_corpus as rc
import sanitized_build


# csmith's own limits (larger programs than the corpus's), packed
# structures left out as there.
LARGE_OPTS = ["--no-packed-struct"]


def seed_list(text):
    seeds = []
    for part in text.split(","):
        lo, _, hi = part.partition("-")
        seeds += list(range(int(lo), int(hi or lo) + 1))
    return seeds


def kind(opts):
    return "opt-" if opts.csmith is not None else "bf-" if opts.bitfields else "large-" if opts.large else ""


def generator_options(opts):
    if opts.csmith is not None:
        return opts.csmith.split()
    return rc.CSMITH_BITFIELD_OPTS if opts.bitfields else LARGE_OPTS if opts.large else rc.CSMITH_OPTS


def one_seed(seed, work, envs, opts):
    """[(verdict, name, detail)], one per set of options."""
    name = "csmith-%s%d.c" % (kind(opts), seed)
    path = os.path.join(work, name)
    flags = generator_options(opts)
    # The generator is deterministic for a seed; on a loaded machine it has
    # been seen to exit non-zero now and then, so a seed gets three tries.
    for _ in range(3):
        with open(path, "w") as f:
            p = subprocess.run(["csmith", "--seed", str(seed)] + flags, stdout=f, cwd=work)
        if p.returncode == 0:
            break
    if p.returncode:
        return [("SKIP", name, "csmith failed (status %d)" % p.returncode)] * len(envs)
    status, _, err = rc.reference(path, [], envs[0])
    if status is None:
        return [("SKIP", name, "the reference run did not end")] * len(envs)
    if status == 125:
        return [("SKIP", name, "the reference build failed: " + err.strip()[-200:])] * len(envs)
    return compare_levels(path, name, envs, opts.keep)


def compare_levels(path, name, envs, keep):
    """[(verdict, name, detail)] of the program built with each set of
    options against its reference; with keep, a failing source goes there."""
    results = []
    for env in envs:
        verdict, _, detail = rc.compare(path, env)
        if verdict == "FAIL" and keep:
            os.makedirs(keep, exist_ok=True)
            shutil.copy(path, os.path.join(keep, name))
        results.append((verdict, name, detail))
    return results


def level_envs(bin_dir, cflag_sets, ref_timeout, **extra):
    """The environment of each set of options: the reference decides which
    seeds count, so it gets the short limit; our build gets the same limit
    for running plus the compile limit."""
    rc.TIMEOUT = ref_timeout
    rc.COMPILE_TIMEOUT = sanitized_build.compile_limit(bin_dir, rc.COMPILE_TIMEOUT)
    return [dict(os.environ, KORVO_BIN=os.path.abspath(bin_dir), KORVO_E2E_CFLAGS=cflags,
                 KORVO_RUN_TIMEOUT=str(ref_timeout * 3), KORVO_COMPILE_TIMEOUT=str(rc.COMPILE_TIMEOUT), **extra)
            for cflags in cflag_sets]


def run_and_report(tool, what, skipped, seeds, one, cflag_sets, jobs):
    """Runs one(seed, work) for every seed and prints each set of options'
    verdicts and counts; 1 when any failed."""
    with tempfile.TemporaryDirectory() as work:
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            per_seed = list(pool.map(lambda s: one(s, work), seeds))
    failed = False
    for i, cflags in enumerate(cflag_sets):
        results = [r[i] for r in per_seed]
        for verdict, name, detail in results:
            # A skipped seed is skipped for every set: said once.
            if verdict != "PASS" and (verdict != "SKIP" or i == 0):
                print("%-5s %s: %s" % (verdict, name, detail))
        counts = {k: sum(1 for r in results if r[0] == k) for k in ("PASS", "XFAIL", "SKIP", "FAIL")}
        print("%s %s(%s): %d seeds, %d passed, %d not compiled (not available yet), %d skipped "
              "(%s), %d failed" %
              (tool, what, cflags or "no options", len(results),
               counts["PASS"], counts["XFAIL"], counts["SKIP"], skipped, counts["FAIL"]))
        failed = failed or counts["FAIL"] > 0
    return 1 if failed else 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("--seeds", default="1-100", help="seed list, e.g. 1-300,1000-1010")
    ap.add_argument("--cflags", action="append", help="korvoyorcf options for the programs (repeatable)")
    ap.add_argument("-j", type=int, default=4)
    ap.add_argument("--ref-timeout", type=int, default=10, help="seconds a reference run may take")
    ap.add_argument("--keep", help="folder for the sources of failing seeds")
    ap.add_argument("--bitfields", action="store_true", help="csmith's bit-field programs")
    ap.add_argument("--large", action="store_true", help="programs of csmith's own size limits")
    ap.add_argument("--csmith", help="the generator's options, in place of the preset ones")
    opts = ap.parse_args()
    if not shutil.which("csmith"):
        sys.exit("csmith is not installed")
    cflag_sets = opts.cflags or [""]
    envs = level_envs(opts.bin, cflag_sets, opts.ref_timeout,
                      KORVO_E2E_EXTRA_INCLUDE=os.path.join(rc.HERE, "csmith"))
    what = {"opt-": "programs of csmith %s " % opts.csmith, "bf-": "bit-field programs ",
            "large-": "large programs ", "": ""}[kind(opts)]
    return run_and_report("csmith", what, "reference too slow or not built", seed_list(opts.seeds),
                          lambda s, work: one_seed(s, work, envs, opts), cflag_sets, opts.j)

if __name__ == "__main__":
    sys.exit(main())
