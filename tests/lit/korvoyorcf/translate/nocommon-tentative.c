// A tentative definition marked nocommon is a definition in .bss, not a
// common symbol, as the cross gcc has it; so is every tentative definition
// under --default_nocommon_tentative_definitions, except one marked common.
// Before, the attribute and the option were accepted and the symbols left
// common.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -s %t.o %s
// RUN: powerpc64-linux-gnu-objdump -t %t.o | FileCheck --check-prefix=PLAIN %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --default_nocommon_tentative_definitions -s %t.nc.o %s
// RUN: powerpc64-linux-gnu-objdump -t %t.nc.o | FileCheck --check-prefix=NOCOMMON %s
// PLAIN-DAG: O *COM* {{0+}}4 plain
// PLAIN-DAG: g O .bss {{0+}}4 marked
// PLAIN-DAG: O *COM* {{0+}}4 kept
// NOCOMMON-DAG: g O .bss {{0+}}4 plain
// NOCOMMON-DAG: g O .bss {{0+}}4 marked
// NOCOMMON-DAG: O *COM* {{0+}}4 kept
int plain;
int __attribute__((nocommon)) marked;
int __attribute__((common)) kept;
int use(void) { return plain + marked + kept; }
