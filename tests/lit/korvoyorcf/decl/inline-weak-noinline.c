// "inline" meets "weak" (1805: the routine stays out of line, as a weak
// definition may be replaced at link time) or "noinline" (1724: inline
// stays), whichever comes first.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number -s %t.s %s 2>&1 | FileCheck %s --implicit-check-not=warning --implicit-check-not=error
// RUN: FileCheck --check-prefix=ASM %s < %t.s

inline __attribute__((weak)) int weak_after(void) { return 1; }
// CHECK: inline-weak-noinline.c([[@LINE-1]],22): warning 1805: routine is both "inline" and "weak" ("weak" assumed)
__attribute__((weak)) int weak_first(void);
inline int weak_first(void) { return 2; }
// CHECK: inline-weak-noinline.c([[@LINE-1]],11): warning 1805: routine is both "inline" and "weak" ("weak" assumed)
__attribute__((noinline)) inline int noinline_first(void) { return 3; }
// CHECK: inline-weak-noinline.c([[@LINE-1]],15): warning 1724: routine is both "inline" and "noinline"
int main(void) { return weak_after() + weak_first() + noinline_first(); }

// ASM-DAG: .weak weak_after
// ASM-DAG: .weak weak_first
