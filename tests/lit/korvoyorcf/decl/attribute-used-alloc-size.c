// "used" keeps a static routine or variable that nothing references in
// the object (at -O2 too) and marks it referenced: no message 178, as the
// GNU C compiler says nothing; an unmarked one still gets it. The
// parameter numbers of "alloc_size" must name parameters: a number past
// the last or below 1 is refused (1113), as the GNU compiler rejects it.
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xgnuversion=470 --display_error_number -DREFUSED --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=warning --implicit-check-not=error
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xgnuversion=470 -O2 -s %t.o %s
// RUN: powerpc64-linux-gnu-nm %t.o | FileCheck --check-prefix=NM %s
// NM-DAG: t .kept_routine
// NM-DAG: d kept_variable
// NM-NOT: dropped_routine

static void kept_routine(void) __attribute__((used));
static void kept_routine(void) {}
static int kept_variable __attribute__((used)) = 3;

__attribute__((alloc_size(1))) void *one(int n);
__attribute__((alloc_size(1, 2))) void *two(int n, int m);
#ifdef REFUSED
// CHECK: attribute-used-alloc-size.c([[@LINE+1]],{{[0-9]+}}): error 1113: invalid argument to attribute "alloc_size"
__attribute__((alloc_size(2))) void *past(int n);
// CHECK: attribute-used-alloc-size.c([[@LINE+1]],{{[0-9]+}}): error 1113: invalid argument to attribute "alloc_size"
__attribute__((alloc_size(0))) void *zero(int n);
// CHECK: attribute-used-alloc-size.c([[@LINE+1]],{{[0-9]+}}): error 1113: invalid argument to attribute "alloc_size"
__attribute__((alloc_size(1, 3))) void *second_past(int n, int m);
#endif

// Reported at the end of the unit.
// CHECK: attribute-used-alloc-size.c([[@LINE+1]],{{[0-9]+}}): warning 178: function "dropped_routine(void)" was declared but never referenced
static void dropped_routine(void) {}
