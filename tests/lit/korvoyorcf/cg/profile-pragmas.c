// The profile pragmas mark routines hot or cold by name: "hot" and "cold"
// directly, "pgo" by the routine's entry count against the unit's total
// (hot above `hotpoint` millionths, cold when never entered). A hot
// routine keeps its register saves in line under -Xsaverestorefuncs; any
// other (and every cold one) saves them through the out-of-line routines.
// An entry count without block groups still counts (it does not make the
// routine cold), and a pragma without its leading string names nothing.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: for u in BUSY SOLO MARKED RECOOLED PLAIN IDLE UNNAMED; do \
// RUN:   %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xsaverestorefuncs -D$u -s $u.s %s && \
// RUN:   if grep -q '_savegpr' $u.s; then echo "$u: millicode"; else echo "$u: in line"; fi; \
// RUN: done > saves.out
// RUN: FileCheck --check-prefix=SAVES %s < saves.out
// SAVES:      BUSY: in line
// SAVES-NEXT: SOLO: in line
// SAVES-NEXT: MARKED: in line
// SAVES-NEXT: RECOOLED: millicode
// SAVES-NEXT: PLAIN: millicode
// SAVES-NEXT: IDLE: millicode
// SAVES-NEXT: UNNAMED: millicode
// A cold routine saves through the out-of-line routines even without the
// option: the link register is read before the save call, the stack is
// allocated after it and released before the restore, which returns in
// the routine's place.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -DCOLD -s cold.s %s
// RUN: FileCheck --check-prefix=COLD %s < cold.s
// COLD:      {{^}}.f:
// COLD-NEXT:   mflr %r0
// COLD-NEXT:   bl ._savegpr0_[[G:[0-9]+]]
// COLD-NEXT:   stdu %sp,-[[F:[0-9]+]](%sp)
// COLD-NEXT:   std %r0,{{[0-9]+}}(%sp)
// COLD-NOT:    std %r{{1[4-9]|2[0-9]|3[01]}},
// COLD:        addi %sp,%sp,[[F]]
// COLD-NEXT:   b ._restgpr0_[[G]]
// COLD-NEXT:   .size

// -Xhotpoint moves the hot line (BUSY has 900000 millionths of the entries);
// a routine counted but entered no more than -Xwarmpoint millionths of the
// unit's entries is cold (RARE has 500 millionths: cold at the default
// 1000, normal at 100), and one never entered stays cold at warmpoint 0.
// RUN: for o in -Xhotpoint=899999 -Xhotpoint=900000; do \
// RUN:   %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xsaverestorefuncs $o -DBUSY -s busy.s %s && \
// RUN:   if grep -q '_savegpr' busy.s; then echo "BUSY $o: millicode"; else echo "BUSY $o: in line"; fi; \
// RUN: done > points.out
// RUN: for o in -Xwarmpoint=1000 -Xwarmpoint=100 "-DIDLE -Xwarmpoint=0" "-DPLAIN -Xwarmpoint=0"; do \
// RUN:   %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -DRARE $o -s rare.s %s && \
// RUN:   if grep -q '_savegpr' rare.s; then echo "RARE $o: millicode"; else echo "RARE $o: in line"; fi; \
// RUN: done >> points.out
// RUN: FileCheck --check-prefix=POINTS %s < points.out
// POINTS:      BUSY -Xhotpoint=899999: in line
// POINTS-NEXT: BUSY -Xhotpoint=900000: millicode
// POINTS-NEXT: RARE -Xwarmpoint=1000: millicode
// POINTS-NEXT: RARE -Xwarmpoint=100: in line
// POINTS-NEXT: RARE -DIDLE -Xwarmpoint=0: millicode
// POINTS-NEXT: RARE -DPLAIN -Xwarmpoint=0: in line

int g(int);
#define BODY { int a = g(x), b = g(a); return a + b + g(b); }

#if defined BUSY
// 900 of the 1000 entries of the unit: hot.
#pragma pgo "f" ; 900 ; 2 , 40 ; 5000 , 1
#pragma pgo "other" ; 100
#elif defined SOLO
#pragma pgo "f" ; 100
#elif defined MARKED
#pragma hot "f"
#elif defined RECOOLED
#pragma hot "f"
#pragma cold "f"
#elif defined RARE && !defined IDLE && !defined PLAIN
#pragma pgo "f" ; 5
#pragma pgo "other" ; 9995
#elif defined IDLE
#pragma pgo "f" ; 0 ; 1 , 0
#pragma pgo "other" ; 50
#elif defined COLD
#pragma cold "f"
#elif defined UNNAMED
#pragma hot f
#endif
int f(int x) BODY
