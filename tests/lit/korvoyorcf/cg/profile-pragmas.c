// The profile pragmas mark routines hot or cold by name: "hot" and "cold"
// directly, "pgo" by the routine's entry count against the unit's total
// (hot above `hotpoint` millionths, cold when never entered). A hot
// routine keeps its register saves in line under -Xsaverestorefuncs; any
// other (and every cold one) would save them through the millicode
// routines, which stop the compilation by name. An entry count without
// block groups still counts (it does not make the routine cold), and a
// pragma without its leading string names nothing.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: for u in BUSY SOLO MARKED RECOOLED PLAIN IDLE UNNAMED; do \
// RUN:   if %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xsaverestorefuncs -D$u -s $u.s %s > $u.out 2>&1; \
// RUN:   then echo "$u: in line"; else echo "$u: status $?: $(head -1 $u.out)"; fi; \
// RUN: done > saves.out
// RUN: FileCheck --check-prefix=SAVES %s < saves.out
// SAVES:      BUSY: in line
// SAVES-NEXT: SOLO: in line
// SAVES-NEXT: MARKED: in line
// SAVES-NEXT: RECOOLED: status 4: korvoyorcf: register saves through millicode routines
// SAVES-NEXT: PLAIN: status 4: korvoyorcf: register saves through millicode routines
// SAVES-NEXT: IDLE: status 4: korvoyorcf: register saves through millicode routines
// SAVES-NEXT: UNNAMED: status 4: korvoyorcf: register saves through millicode routines
// A cold routine saves through the millicode routines even without the
// option.
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -DCOLD -s cold.s %s 2>&1 | FileCheck --check-prefix=COLD %s
// COLD: korvoyorcf: register saves through millicode routines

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
#elif defined IDLE
#pragma pgo "f" ; 0 ; 1 , 0
#pragma pgo "other" ; 50
#elif defined COLD
#pragma cold "f"
#elif defined UNNAMED
#pragma hot f
#endif
int f(int x) BODY
