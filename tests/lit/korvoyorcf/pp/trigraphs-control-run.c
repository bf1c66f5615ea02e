// Control trigraphs (off by default, as in GNU C) replaces the nine
// trigraphs as the lines are read, like the option "trigraphs": given on
// the command line (a front-end option given there still wins) or by
// "#pragma control trigraphs=1" before the first declaration, which
// replaces them from the next line on. With it off, the first trigraph of
// the unit is warned about once and left alone. The program gives the
// results of gcc -trigraphs at -O0 and -O2.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: printf 'a ??= ??( ??) ??< ??> ??! ??- ??'"'"' "??/??/" ??%%%% ??\n' > tri.c
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xtrigraphs -E tri.c > on.i 2> on.err
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xtrigraphs=0 -E tri.c > off.i 2> off.err
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xtrigraphs --no_trigraphs -E tri.c > fe.i 2> /dev/null
// RUN: powerpc-linux-gnu-gcc -trigraphs -E -P tri.c > gcc.i
// RUN: grep -v '^#' on.i | grep . > ours.i && diff gcc.i ours.i
// RUN: cmp off.i fe.i
// RUN: FileCheck --check-prefix=ON --input-file=on.i %s
// RUN: FileCheck --check-prefix=OFF --input-file=off.i %s
// RUN: FileCheck --check-prefix=WARN --input-file=off.err %s
// RUN: count 0 < on.err
// ON:  a # [ ] { } | ~ ^ "\\" ??% ??
// OFF: a ??= ??( ??) ??< ??> ??! ??- ??' "??/??/" ??% ??
// WARN: tri.c(1,2): warning: support for trigraphs is disabled
// WARN-NOT: warning
//
// The pragma before the first declaration; one after it is refused
// (warning 1794) and leaves them as they were.
// RUN: printf '#pragma control trigraphs=1\nint a??(2??) = ??< 1, 2 ??>;\n' > first.c
// RUN: printf 'int x;\n#pragma control trigraphs=1\nint a??(2??);\n' > late.c
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -s first.s first.c
// RUN: FileCheck --check-prefix=FIRST --input-file=first.s %s
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -s late.o late.c 2> late.err
// RUN: FileCheck --check-prefix=LATE --input-file=late.err %s
// FIRST:      .size a,8
// FIRST-NEXT: .long 0x1
// FIRST-NEXT: .long 0x2
// LATE: late.c(2, 9): warning 1794: File scope control trigraphs can not be specified here
// LATE: late.c(3,5): warning: support for trigraphs is disabled
//
// RUN: KORVO_REF_CFLAGS=-trigraphs %S/../../../e2e/run-ref.sh %s > ref.out
// RUN: { echo '#pragma control trigraphs=1'; cat %s; } > pragma.c
// RUN: for o in "-O0 -Xtrigraphs:%s" "-O2 -Xtrigraphs:%s" "-O2:pragma.c"; do \
// RUN:   KORVO_E2E_CFLAGS="${o%%%%:*}" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh "${o#*:}" > ours.out && \
// RUN:   diff ref.out ours.out && echo "${o%%%%:*} ${o##*[:/]}: same"; done > runs.out
// RUN: FileCheck --check-prefix=RAN --input-file=runs.out %s
// RUN: FileCheck --check-prefix=OUT --input-file=ref.out %s
// RAN:      -O0 -Xtrigraphs trigraphs-control-run.c: same
// RAN-NEXT: -O2 -Xtrigraphs trigraphs-control-run.c: same
// RAN-NEXT: -O2 pragma.c: same
// OUT: [3] {1|2} ^~ x \ ??% 7{{$}}
#include <stdio.h>

??=define STR(x) ??=x
static int v??(3??) = ??< 1, 2, 4 ??>;

int main(void) ??<
  const char *s = "??(3??) ??<1??!2??> ??'??- " STR(x) " ??/??/ ??%";
  int n = v??(0??) ??! v??(1??) ??! v??(2??);
  printf("%s %d??/n", s, n);
  return ??-n != -8;
??>
