#!/usr/bin/env python3
"""Encoding oracle for the PowerPC instruction table.

Every mnemonic of the table (the rows of ppc_opcodes.def and the generated
conditional branches) is written with representative operands of its form:
every register class, boundary immediates, negative displacements, branch
targets forward and back. daroduvuza assembles the lines; GNU as assembles
them too, each line with the cpu option that accepts it (-many, or the one
named by the template). Every line must give the same instruction word.

Lines that GNU does not accept at all (mnemonics or operand forms it does not
know) must be in ISA_WORDS, a table of the words the Power ISA gives for
them; a line that neither GNU nor the table can check is a failure too.

Operands that do not fit their field (OUT_OF_RANGE) must be errors in both:
each line is assembled on its own by daroduvuza and by GNU as, and a line
that either accepts is reported as ACCEPTED.

Every mismatch is reported by mnemonic; the exit status is 1 when there is
any, and the last lines count the checked lines.
"""
import argparse
import os
import re
import struct
import subprocess
import sys

# Operands by encoder. "ours|gnu" gives different spellings for the two
# assemblers; {F} and {B} are branch targets forward and back (constants for
# the absolute forms); a leading "@cpu " names the GNU cpu option; a
# leading '+' or '-' is a branch-prediction mark after the mnemonic, and
# "~+" or "~-" one that only daroduvuza is given (it sets no bits there).
FORMS = {
    "PpcEncNone": [""],
    "PpcEncBranch": ["{F}", "{B}"],
    "PpcEncBc": ["12,2,{F}", "16,0,{B}", "4,31,{F}", "@-mpower4 +12,2,{F}", "@-mpower4 -4,6,{B}",
                 "@-mpower4 +16,0,{F}", "@-mpower4 -18,0,{B}", "~+8,3,{F}", "~-0,3,{B}"],
    "PpcEncBcReg": ["12,2", "20,0", "4,31", "@-mpower4 +12,2", "@-mpower4 -16,0"],
    "PpcEncRdRaRb": ["3,4,5", "31,30,29", "%r7,%r8,%r9|7,8,9", "0,1,31"],
    "PpcEncSub": ["3,4,5", "31,0,17"],
    "PpcEncRdRa": ["3,4", "31,0"],
    "PpcEncRdRaSimm": ["3,1,-32768", "31,0,32767", "3,4,0x12345@l", "5,6,0x12348765@ha", "7,8,0x12345678@h"],
    "PpcEncRdRaNegSimm": ["3,3,1", "31,0,-32767", "3,4,32768"],
    "PpcEncRaRsUimm": ["3,4,0xFFFF", "31,0,0", "0,31,0x12345678@l", "5,6,0x12345678@h"],
    "PpcEncRaRsRb": ["3,4,5", "31,0,17"],
    "PpcEncRaRs": ["3,4", "0,31"],
    "PpcEncMr": ["3,4", "31,0"],
    "PpcEncNot": ["3,4", "31,0"],
    "PpcEncRaRsSh": ["3,4,0", "31,0,31"],
    "PpcEncRaRsSh6": ["3,4,0", "31,0,63", "5,6,32"],
    "PpcEncRaRsSh6Mb6": ["3,4,0,0", "31,0,63,63", "5,6,32,33", "7,8,1,31"],
    "PpcEncRaRsRbMb6": ["3,4,5,0", "31,0,17,63", "3,4,5,32"],
    "PpcEncRlwImm": ["3,4,0,0,31", "31,0,31,16,15", "3,4,5,0xFF", "3,4,1,0xF000000F", "3,4,2,0xFFFFFFFF"],
    "PpcEncRlwnm": ["3,4,5,0,31", "3,4,5,0xFFFF0000", "31,0,17,31,0"],
    "PpcEncExtlwi": ["3,4,8,0", "31,0,1,31"],
    "PpcEncExtrwi": ["3,4,8,24", "3,4,1,0"],
    "PpcEncInslwi": ["3,4,8,16", "31,0,1,31"],
    "PpcEncInsrwi": ["3,4,8,16", "31,0,1,0"],
    "PpcEncRotlwi": ["3,4,5", "31,0,31"],
    "PpcEncRotrwi": ["3,4,5", "31,0,31"],
    "PpcEncRotlw": ["3,4,5", "31,0,17"],
    "PpcEncSlwi": ["3,4,0", "31,0,31"],
    "PpcEncSrwi": ["3,4,1", "31,0,31"],
    "PpcEncClrlwi": ["3,4,16", "31,0,31"],
    "PpcEncClrrwi": ["3,4,16", "31,0,31"],
    "PpcEncClrlslwi": ["3,4,24,2", "31,0,31,31"],
    "PpcEncSrdi": ["3,4,1", "31,0,63"],
    "PpcEncSldi": ["3,4,1", "31,0,63"],
    "PpcEncClrldi": ["3,4,0", "31,0,63"],
    "PpcEncClrrdi": ["3,4,1", "31,0,63"],
    "PpcEncExtldi": ["3,4,8,0", "3,4,64,0", "31,0,1,63"],
    "PpcEncExtrdi": ["3,4,8,56", "3,4,64,0", "31,0,1,0"],
    "PpcEncInsrdi": ["3,4,8,56", "31,0,1,0"],
    "PpcEncClrlsldi": ["3,4,48,8", "31,0,63,63"],
    "PpcEncCmp": ["7,0,3,4", "0,1,31,0", "cr3,0,5,6"],
    "PpcEncCmpi": ["7,0,3,-32768", "0,1,31,32767", "cr1,0,3,0x12345@l"],
    "PpcEncCmpdi": ["3,-1", "7,3,32767", "cr7,31,-32768"],
    "PpcEncCmpw": ["3,4", "7,3,4", "cr7,31,0"],
    "PpcEncCmplw": ["3,4", "7,3,4", "cr7,31,0"],
    "PpcEncCmpwi": ["3,-1", "7,3,32767", "cr6,4,-32768", "5,0x12345@l"],
    "PpcEncCmplwi": ["3,0", "7,3,65535"],
    "PpcEncCmpli": ["7,0,3,65535", "0,1,31,0"],
    "PpcEncLoadStore": ["3,0(4)", "31,-32768(1)", "0,32767(31)", "5,(6)|5,0(6)", "3,0x12345@l(4)", "7,-8(%r1)|7,-8(1)"],
    "PpcEncLoadStoreDS": ["3,0(4)", "31,-32768(1)", "0,32764(31)", "5,(6)|5,0(6)", "7,0x12344@l(8)", "9,-8(%r1)|9,-8(1)"],
    "PpcEncFpLoadStore": ["1,-8(1)", "31,32767(31)", "0,0(2)", "%f5,-32768(%r6)|5,-32768(6)"],
    "PpcEncPsq": ["1,8(2),0,1", "31,-2048(31),1,7", "0,2047(3),0,0"],
    "PpcEncPsqIndexed": ["1,2,3,0,1", "31,4,31,1,7"],
    "PpcEncFpIndexed": ["1,2,3", "31,4,31", "%f0,%r5,%r6|0,5,6"],
    "PpcEncStringImm": ["3,20,8", "31,0,4", "5,20,1"],
    "PpcEncLa": ["3,8(4)", "31,-32768(1)", "3,0x12345@l(4)"],
    "PpcEncRaRb": ["3,4", "0,31"],
    "PpcEncDcbt": ["3,4", "0,31", "@-mpower4 3,4,8", "@-mpower4 3,4,10"],
    "PpcEncRb": ["4", "31"],
    "PpcEncRdRb": ["3,4", "31,0"],
    "PpcEncTrap": ["4,3,4", "31,0,31"],
    "PpcEncTrapImm": ["4,3,-32768", "31,0,32767"],
    "PpcEncRaSimm": ["3,-1", "31,32767", "0,-32768"],
    "PpcEncFrdFraFrb": ["1,2,3", "31,0,31", "%f4,%f5,%f6|4,5,6"],
    "PpcEncFrdFraFrc": ["1,2,3", "31,0,31"],
    "PpcEncFrdFraFrcFrb": ["1,2,3,4", "31,0,31,0"],
    "PpcEncFrdFrb": ["1,2", "31,0"],
    "PpcEncFrd": ["1", "31"],
    "PpcEncFcmp": ["7,1,2", "cr1,31,0", "0,0,31"],
    "PpcEncMcrf": ["7,0", "0,7", "cr2,cr5"],
    "PpcEncCrfD": ["7", "0"],
    "PpcEncMtfsfi": ["7,15", "0,0"],
    "PpcEncMtfsf": ["255,1", "0,31", "0x81,5"],
    "PpcEncCrbD": ["31", "0"],
    "PpcEncCrOp": ["1,2,3", "31,0,31"],
    "PpcEncCrMove": ["1,2", "31,0"],
    "PpcEncCrSet": ["5", "31"],
    "PpcEncRd": ["3", "31"],
    "PpcEncRs": ["3", "31"],
    "PpcEncMtcrf": ["0xFF,3", "0x80,31", "1,0"],
    "PpcEncMfocrf": ["3,0x80", "31,1"],
    "PpcEncMfspr": ["3,8", "31,287", "3,%lr|3,8", "4,%ctr|4,9", "5,1023"],
    "PpcEncMtspr": ["8,3", "287,31", "%ctr,4|9,4", "1023,0"],
    "PpcEncMftb": ["3", "31,269", "5,268"],
    "PpcEncMfsprg": ["3,0", "31,3"],
    "PpcEncMtsprg": ["0,3", "3,31"],
    "PpcEncMtmsrd": ["3,0", "31,1"],
    "PpcEncVdVaVb": ["1,2,3", "31,0,31", "%v4,%v5,%v6|4,5,6"],
    "PpcEncVdVaVbVc": ["1,2,3,4", "31,0,31,0"],
    "PpcEncVdVaVcVb": ["1,2,3,4", "31,0,31,0"],
    "PpcEncVsldoi": ["1,2,3,15", "31,0,31,0"],
    "PpcEncVdVb": ["1,2", "31,0"],
    "PpcEncVdVbUimm": ["1,2,31", "31,0,0"],
    "PpcEncVdSimm": ["1,-16", "31,15", "%v2,0|2,0"],
    "PpcEncVdRaRb": ["1,2,3", "31,0,31"],
    "PpcEncVd": ["1", "31"],
    "PpcEncVb": ["1", "31"],
    "PpcEncDst": ["3,4,0", "31,30,3", "%r5,%r6,2|5,6,2"],
    "PpcEncDss": ["0", "3"],
    "PpcEncNop": [""],
    "PpcEncTrapWord": [""],
    "PpcEncLi": ["3,-32768", "31,32767", "3,0x12345@l", "4,0x12348765@ha"],
    "PpcEncLis": ["3,0x1234", "31,-1", "3,0x12348765@ha", "5,0x12345678@h"],
}

# Operands of particular mnemonics where the form's defaults do not suit
# (update forms need rA other than 0 and rD; string and multiple-word forms
# must not load their own address register).
MNEMONIC_FORMS = {
    "lmw": ["29,-12(1)", "3,8(2)"],
    # bcctr cannot decrement the count register it branches to.
    "bcctr": ["12,2", "20,0", "4,31", "@-mpower4 +12,2", "@-mpower4 -4,5"],
    "bcctrl": ["12,2", "20,0", "4,31", "@-mpower4 +12,2", "@-mpower4 -4,5"],
    "cmpd": ["7,3,4", "0,31,0", "cr3,5,6"],
    "cmpld": ["7,3,4", "0,31,0", "cr3,5,6"],
    # UIMM of the splats is 4, 3 and 2 bits wide.
    "vspltb": ["1,2,15", "31,0,0"],
    "vsplth": ["1,2,7", "31,0,0"],
    "vspltw": ["1,2,3", "31,0,0"],
    "stmw": ["29,-12(1)", "0,32767(31)"],
    "lswi": ["3,20,8", "31,0,4", "5,20,32"],
    "lswx": ["3,20,21", "25,4,5"],
    "mtocrf": ["0x80,3", "1,31"],
    "mfocrf": ["3,0x80", "31,1"],
}
UPDATE_FORMS = {"lbzu", "lhau", "lhzu", "lwzu", "stbu", "sthu", "stwu", "ldu", "stdu", "lfdu", "lfsu",
                "stfdu", "stfsu", "psq_lu", "psq_stu"}
UPDATE_OPERANDS = {
    "PpcEncLoadStore": ["3,0(4)", "31,-32768(1)", "0,32767(31)", "7,-8(%r1)|7,-8(1)"],
    "PpcEncLoadStoreDS": ["3,0(4)", "31,-32768(1)", "0,32764(31)", "7,0x12344@l(8)"],
    "PpcEncFpLoadStore": ["1,-8(1)", "31,32767(31)", "0,0(2)"],
    "PpcEncPsq": ["1,8(2),0,1", "31,-2048(31),1,7"],
}
UPDATE_INDEXED = {"ldux", "lwaux", "lbzux", "lhaux", "lhzux", "lwzux", "stdux", "stbux", "sthux", "stwux"}

# The generated conditional branches: prefixes and suffixes.
DECREMENT_PREFIXES = ["bt", "bf", "bdnz", "bdnzt", "bdnzf", "bdz", "bdzt", "bdzf"]
DECREMENT_SUFFIXES = ["", "a", "lr", "l", "la", "lrl"]
CONDITION_PREFIXES = ["blt", "ble", "beq", "bge", "bgt", "bnl", "bne", "bng", "bso", "bns", "bun", "bnu"]
CONDITION_SUFFIXES = ["", "a", "l", "la", "ctr", "ctrl", "lr", "lrl"]


def generated_forms(prefix, suffix):
    absolute = suffix in ("a", "la")
    takes_bi = prefix not in ("bdnz", "bdz")
    if prefix in DECREMENT_PREFIXES:
        if suffix in ("lr", "lrl"):
            # GNU reads the operand of the decrement-only forms as BH; 0 gives
            # the same word.
            return ["5", "31"] if takes_bi else ["0"]
        if prefix in ("bt", "bf"):
            mark = "@-mpower4 -3,{F}"
        else:
            mark = "~-3,{F}"   # these forms have no prediction bits
        out = ["5,{F}", "31,{B}", mark] if takes_bi else ["{F}", "{B}", "@-mpower4 +{F}",
                                                                      "@-mpower4 -{B}"]
        return out
    if suffix in ("ctr", "ctrl", "lr", "lrl"):
        return ["", "cr1", "7", "%cr6|cr6", "@-mpower4 +", "@-mpower4 -cr3"]
    return ["{F}", "cr1,{B}", "7,{F}", "%cr5,{B}|cr5,{B}", "@-mpower4 +{F}", "@-mpower4 -cr2,{B}"]


# Words the Power ISA gives for lines GNU does not accept: mnemonics it does
# not know and operand forms it reads otherwise.
ISA_WORDS = {
    "mulhduo 3,4,5": 0x7C642C12,       # mulhdu with OE set
    "mulhduo. 3,4,5": 0x7C642C13,
    "mulhduo 31,30,29": 0x7FFEEC12,
    "mulhduo. 31,30,29": 0x7FFEEC13,
    "mulhduo %r7,%r8,%r9": 0x7CE84C12,
    "mulhduo. %r7,%r8,%r9": 0x7CE84C13,
    "mulhduo 0,1,31": 0x7C01FC12,
    "mulhduo. 0,1,31": 0x7C01FC13,
    "td. 4,3,4": 0x7C832089,           # td with Rc set
    "td. 31,0,31": 0x7FE0F889,
    "cmp 7,3,4": 0x7F832000,           # L omitted: 0
    "cmpl 7,3,4": 0x7F832040,
    "cmpd 7,3,4": 0x7FA32000,
    "cmpld 7,3,4": 0x7FA32040,
    "cmpi 7,3,-1": 0x2F83FFFF,
    "cmpdi 7,1,3,5": 0x2FA30005,       # L given explicitly
    "cmpldi 7,1,3,5": 0x2BA30005,
    "mfsprg 3,5": 0x7C7542A6,          # SPRG 4-15: SPR 276-287
    "mfsprg 31,15": 0x7FFF42A6,
    "mtsprg 4,3": 0x7C7443A6,
    "mtsprg 15,31": 0x7FFF43A6,
    "dcbt 3": 0x7C03022C,              # rB omitted: 0
    "btctr": 0x4D800420,               # bcctr 12,0
    "btctrl": 0x4D800421,
    "bfctr": 0x4C800420,               # bcctr 4,0
    "bfctrl": 0x4C800421,
    "extrdi 3,4,64,0": 0x78830000,     # rldicl 3,4,0,0
    "cmpd 7,0,3,4": 0x7FA32000,        # L is preset: an explicit 0 keeps it
    "cmpld 7,1,3,4": 0x7FA32040,
    "lswi 3,4,32": 0x7C6404AA,         # NB 32 is written as 0
}
EXTRA_LINES = list(ISA_WORDS)

# Operands outside their field, one per field kind: registers, condition
# fields and bits, 5- and 6-bit counts, masks, special-register numbers,
# splat element numbers, immediates and displacements (also when their
# value is known only later), branch targets. A ';' separates statements.
OUT_OF_RANGE = [
    "add 32,4,5", "add 3,-1,5", "fadd 32,1,2", "vaddubm 32,1,2",
    "cmpw 8,3,4", "cmpw %r8,3,4", "fcmpu 8,1,2", "mcrf 8,0", "mcrf 0,8", "mcrfs 0,8", "mcrxr 8",
    "mtfsfi 8,0", "crand 32,1,2", "crmove 32,1", "crset 32", "mtfsb0 32",
    "cmp 0,2,3,4", "cmpi 0,2,3,4", "cmpli 0,2,3,4", "mtmsrd 3,2",
    "srawi 3,4,32", "srawi 3,4,-1", "sradi 3,4,64", "rldicl 3,4,0,64", "rldcl 3,4,5,64",
    "sldi 3,4,64", "srdi 3,4,64", "clrldi 3,4,64", "clrrdi 3,4,64", "extldi 3,4,65,0",
    "slwi 3,4,32", "srwi 3,4,32", "rotlwi 3,4,32", "rotrwi 3,4,32", "clrlwi 3,4,32",
    "clrrwi 3,4,32", "extlwi 3,4,33,0",
    "rlwinm 3,4,0,0", "rlwinm 3,4,0,32,31", "rlwinm 3,4,32,0,31",
    "mtspr 1024,3", "mtspr -1,3", "mfspr 3,1024", "mfspr 3,-1", "mftb 3,1024", "mtspr x,3; x = 1024",
    "mtsprg 16,3", "mfsprg 3,16",
    "dst 3,4,4", "dss 4", "dstt 3,4,-1",
    "vspltb 1,2,16", "vsplth 1,2,8", "vspltw 1,2,4", "vcfux 1,2,32",
    "vspltisb 1,16", "vspltisw 1,16", "vspltisw 1,-17", "vsldoi 1,2,3,16",
    "mtfsfi 7,16", "mtfsf 256,1", "mtcrf 256,3", "mfocrf 3,256",
    "lswi 3,4,33", "tw 32,3,4", "twi 32,3,4", "dcbt 3,4,32",
    "psq_l 1,2048(2),0,0", "psq_l 1,8(2),2,0", "psq_l 1,8(2),0,8", "psq_lx 1,2,3,2,0", "psq_lx 1,2,3,0,8",
    "addi 3,4,65536", "addi 3,4,-32769", "ori 3,4,65536", "li 3,65536", "cmplwi 3,65536",
    "addi 3,4,x; x = 65536",
    "lwz 3,32768(4)", "lhz 3,-32769(4)", "stfd 1,32768(1)", "lwz 3,0(32)", "ld 3,32768(4)", "ld 3,6(4)",
    "la 3,32768(4)", "lwz 3,x(4); x = 40000", "ld 3,x(4); x = 32768", "la 3,x(4); x = 32768",
    "bc 32,0,0", "bc 0,32,0", "bclr 32,0", "bcctr 4,32", "bdnzt 32,0", "bdnzlr 32",
    "beq 8,0", "beq %r8,0", "beqlr 8",
    "ba 0x2000000", "ba 3", "bca 12,2,0x8000", "ba x; x = 0x2000000", "bca 12,2,x; x = 0x8000",
]


def refused_lines(cmd, lines, path, pattern):
    """Assembles the lines as one file; the set of their indexes that an
    error names (pattern: the line number in a message)."""
    with open(path, "w") as f:
        f.write("\t.text\n")
        for line in lines:
            f.write("\t%s\n" % line)
    p = subprocess.run(cmd + [path], capture_output=True, text=True)
    return {int(m) - 2 for m in re.findall(pattern, p.stdout + p.stderr)}


def check_out_of_range(ours, gnu, tmp):
    """Each line of OUT_OF_RANGE must be refused by both assemblers."""
    ours_cmd = [ours, "-o", os.path.join(tmp, "range-ours.o")]
    gnu_cmd = [gnu, "-a64", "-mbig", "-many", "-o", os.path.join(tmp, "range-gnu.o")]
    ours_pattern, gnu_pattern = r"\((\d+)\) : error", r":(\d+): Error"
    # Lines that define their own symbols are assembled one at a time; the
    # others together. daroduvuza resolves patches only after statements
    # without errors, so a line it let pass there is tried alone as well.
    alone = [i for i, line in enumerate(OUT_OF_RANGE) if ";" in line]
    together = [i for i in range(len(OUT_OF_RANGE)) if i not in alone]
    refused = {"daroduvuza": set(), "GNU as": set()}
    for name, cmd, pattern in (("daroduvuza", ours_cmd, ours_pattern), ("GNU as", gnu_cmd, gnu_pattern)):
        got = refused_lines(cmd, [OUT_OF_RANGE[i] for i in together], os.path.join(tmp, "range.s"), pattern)
        refused[name] = {together[k] for k in got if 0 <= k < len(together)}
        retry = alone + ([i for i in together if i not in refused[name]] if name == "daroduvuza" else [])
        for i in retry:
            if refused_lines(cmd, [OUT_OF_RANGE[i]], os.path.join(tmp, "range-%d.s" % i), pattern):
                refused[name].add(i)
    failures = 0
    for i, line in enumerate(OUT_OF_RANGE):
        for name in ("daroduvuza", "GNU as"):
            if i not in refused[name]:
                print("ACCEPTED %-10s %-30s by %s" % (line.split()[0], line, name))
                failures += 1
    print("checked %d out-of-range lines, %d accepted" % (len(OUT_OF_RANGE), failures))
    return failures


def parse_def(path):
    rows = {}
    order = []
    for line in open(path):
        m = re.match(r'PPC_INSN\("([^"]+)", (\w+), (0x[0-9A-F]+)\)', line)
        if m:
            name, enc, base = m.group(1), m.group(2), int(m.group(3), 16)
        else:
            m = re.match(r'PPC_INSN_FIXED\("([^"]+)", (\w+)\)', line)
            if not m:
                continue
            name, enc, base = m.group(1), m.group(2), None
        if name not in rows:
            order.append(name)
        rows[name] = (enc, base)
    return [(n, rows[n][0], rows[n][1]) for n in order]


def lines_for(name, enc, base):
    forms = MNEMONIC_FORMS.get(name)
    if forms is None and name in UPDATE_FORMS:
        forms = UPDATE_OPERANDS[enc]
    if forms is None and name in UPDATE_INDEXED:
        forms = ["3,4,5", "31,30,29", "0,1,31"]
    if forms is None:
        if enc not in FORMS:
            raise SystemExit("no operand forms for encoder %s (%s)" % (enc, name))
        forms = FORMS[enc]
    absolute = base is not None and enc in ("PpcEncBranch", "PpcEncBc") and base & 2
    return [expand(name, f, absolute) for f in forms]


def expand(name, form, absolute):
    cpu = "-many"
    if form.startswith("@"):
        cpu, form = form[1:].split(" ", 1)
    hint = gnu_hint = ""
    if form[:1] == "~":
        hint, form = form[1], form[2:]
    elif form[:1] in "+-" and form[:1]:
        hint = gnu_hint = form[0]
        form = form[1:]
    ours, _, gnu = form.partition("|")
    if not gnu:
        gnu = ours
    fwd, back = ("0x100", "0x7FFC") if absolute else ("..Lend", "..Lstart")
    ours = ours.replace("{F}", fwd).replace("{B}", back)
    gnu = gnu.replace("{F}", fwd).replace("{B}", back)
    return ("%s%s %s" % (name, hint, ours)).strip(), ("%s%s %s" % (name, gnu_hint, gnu)).strip(), cpu


def text_words(path):
    data = open(path, "rb").read()
    if data[:4] != b"\x7fELF" or data[5] != 2:
        raise SystemExit("%s: not a big-endian ELF file" % path)
    shoff, = struct.unpack(">Q", data[0x28:0x30])
    shentsize, shnum, shstrndx = struct.unpack(">HHH", data[0x3A:0x40])
    headers = [struct.unpack(">IIQQQQIIQQ", data[shoff + i * shentsize: shoff + (i + 1) * shentsize])
               for i in range(shnum)]
    strtab = headers[shstrndx]
    for h in headers:
        name = data[strtab[4] + h[0]: data.index(b"\0", strtab[4] + h[0])].decode()
        if name == ".text":
            body = data[h[4]: h[4] + h[5]]
            return [struct.unpack(">I", body[i:i + 4])[0] for i in range(0, len(body) - len(body) % 4, 4)]
    return []


def assemble_gnu(gnu, cpu, lines, tmp, tag):
    """Assembles lines with GNU as; returns {index: word} for the lines it
    accepted. A rejected line is replaced by a plain word, so that every
    line keeps its position."""
    src = os.path.join(tmp, "gnu-%s.s" % tag)
    obj = os.path.join(tmp, "gnu-%s.o" % tag)
    lines = list(lines)
    rejected = set()
    while True:
        with open(src, "w") as f:
            f.write("\t.text\n..Lstart:\n")
            for line in lines:
                f.write("\t%s\n" % line)
            f.write("..Lend:\n")
        p = subprocess.run([gnu, "-a64", "-mbig", cpu, src, "-o", obj], capture_output=True, text=True)
        bad = set()
        for m in re.finditer(r":(\d+): Error", p.stderr):
            n = int(m.group(1)) - 3   # two header lines, lines count from 1
            if 0 <= n < len(lines):
                bad.add(n)
        if p.returncode == 0 and not bad:
            words = text_words(obj)
            return {i: w for i, w in enumerate(words) if i not in rejected}
        if not bad:
            raise SystemExit("GNU as failed on %s without naming a line:\n%s" % (src, p.stderr))
        for n in bad:
            lines[n] = ".long 0"
            rejected.add(n)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--ours", required=True)
    ap.add_argument("--gnu", required=True)
    ap.add_argument("--table", required=True)
    ap.add_argument("--tmp", required=True)
    args = ap.parse_args()
    os.makedirs(args.tmp, exist_ok=True)

    entries = []   # (mnemonic, ours, gnu, cpu)
    for name, enc, base in parse_def(args.table):
        for ours, gnu, cpu in lines_for(name, enc, base):
            entries.append((name, ours, gnu, cpu))
    for p in DECREMENT_PREFIXES:
        for s in DECREMENT_SUFFIXES:
            for f in generated_forms(p, s):
                ours, gnu, cpu = expand(p + s, f, s in ("a", "la"))
                entries.append((p + s, ours, gnu, cpu))
    for p in CONDITION_PREFIXES:
        for s in CONDITION_SUFFIXES:
            for f in generated_forms(p, s):
                ours, gnu, cpu = expand(p + s, f, s in ("a", "la"))
                entries.append((p + s, ours, gnu, cpu))
    for line in EXTRA_LINES:
        entries.append((line.split()[0], line, line, "-many"))

    src = os.path.join(args.tmp, "ours.s")
    obj = os.path.join(args.tmp, "ours.o")
    with open(src, "w") as f:
        f.write("\t.text\n..Lstart:\n")
        for e in entries:
            f.write("\t%s\n" % e[1])
        f.write("..Lend:\n")
    p = subprocess.run([args.ours, "-o", obj, src], capture_output=True, text=True)
    if p.returncode != 0:
        sys.stdout.write(p.stdout + p.stderr)
        print("daroduvuza failed (status %d)" % p.returncode)
        return 1
    ours_words = text_words(obj)
    if len(ours_words) != len(entries):
        print("daroduvuza gave %d words for %d lines" % (len(ours_words), len(entries)))
        return 1

    # GNU words, by cpu option; branch targets are relative to labels at the
    # ends of the file, so every line keeps its position: each group is
    # assembled in place with the other lines turned into plain words.
    gnu_words = {}
    cpus = sorted(set(e[3] for e in entries))
    for cpu in cpus:
        lines = [e[2] if e[3] == cpu else ".long 0" for e in entries]
        got = assemble_gnu(args.gnu, cpu, lines, args.tmp, cpu.strip("-"))
        for i, w in got.items():
            if entries[i][3] == cpu:
                gnu_words[i] = w

    mismatches = 0
    checked = 0
    for i, (name, ours, gnu, cpu) in enumerate(entries):
        want = gnu_words.get(i)
        source = "GNU as " + cpu
        if ours in ISA_WORDS:
            want = ISA_WORDS[ours]
            source = "ISA table"
        if want is None:
            print("NO ORACLE %-10s %s (GNU as %s rejects it and the ISA table has no word)" % (name, ours, cpu))
            mismatches += 1
            continue
        checked += 1
        if ours_words[i] != want:
            print("MISMATCH %-10s %-30s ours %08X, %s %08X" % (name, ours, ours_words[i], source, want))
            mismatches += 1
    print("checked %d lines of %d mnemonics, %d mismatches" %
          (checked, len(set(e[0] for e in entries)), mismatches))
    accepted = check_out_of_range(args.ours, args.gnu, args.tmp)
    return 1 if mismatches or accepted else 0


if __name__ == "__main__":
    sys.exit(main())
