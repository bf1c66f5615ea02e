#!/usr/bin/env python3
"""Compares the instruction words of two objects assembled from one text
(GNU as, daroduvuza): every word of .text must be the same, except the
words a relocation patches in either object (daroduvuza writes the addend
there as well, and leaves a call to a label of the same section to the
linker where GNU as resolves it; relocations are compared elsewhere).

  same_words.py GNU_O OURS_O

Prints each differing word with its disassembly, then a count of the
words compared and of the VMX instructions among them.
"""
import re
import subprocess
import sys


def words(path):
    out = subprocess.run(["powerpc64-linux-gnu-objdump", "-d", "-r", "-j", ".text", path],
                         capture_output=True, text=True, check=True).stdout
    found, relocated = {}, set()
    for line in out.splitlines():
        m = re.match(r"\s+([0-9a-f]+):\s+((?:[0-9a-f]{2} ){4})\s*(.*)", line)
        if m:
            found[int(m.group(1), 16)] = (m.group(2).strip(), m.group(3).strip())
            continue
        m = re.match(r"\s+([0-9a-f]+): R_", line)
        if m:
            relocated.add(int(m.group(1), 16) & ~3)
    return found, relocated


def main():
    gnu, relocated = words(sys.argv[1])
    ours, also_relocated = words(sys.argv[2])
    relocated |= also_relocated
    if sorted(gnu) != sorted(ours):
        print("MISMATCH: %d words, GNU %d" % (len(ours), len(gnu)))
    same = vmx = bad = 0
    for at in sorted(gnu):
        if at in relocated or at not in ours:
            continue
        g, o = gnu[at], ours[at]
        if g[0] != o[0]:
            print("MISMATCH at %x: %s (%s), GNU %s (%s)" % (at, o[0], o[1], g[0], g[1]))
            bad += 1
            continue
        same += 1
        # Primary opcode 4 is the vector unit's; its loads and stores are 31.
        if g[1].split()[0].startswith(("v", "lv", "stv", "dst", "dss", "mfvscr", "mtvscr")):
            vmx += 1
    print("same words: %d, VMX instructions %d, differing %d" % (same, vmx, bad))


main()
