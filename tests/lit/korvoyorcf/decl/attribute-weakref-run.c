// The weakref attribute: a static routine or variable that names another
// symbol. Its uses are uses of that symbol, weak (a null address when no
// unit defines it) unless this unit defines the target or uses it by its own
// name; no symbol of the reference's own name is written, and no comparison
// of its address is decided while the unit is read. The exit status
// is the number of the first failed check, 42 when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --gnu_version=40300 --display_error_number -O0 -s %t/prog.o %s 2>&1 | FileCheck --allow-empty --check-prefix=MSG %s
// RUN: powerpc64-linux-gnu-nm %t/prog.o | FileCheck --check-prefix=NM %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --gnu_version=40300 -O2 -s %t/prog2.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/targets.o %S/Inputs/weakref-targets.c
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/prog2.o %t/targets.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/targets.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog2 %t/crt0.o %t/prog2.o %t/targets.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog2; test $? -eq 42'

// MSG-NOT: {{warning|error}}
// NM-DAG: w .wr_absent_routine
// NM-DAG: w wr_absent_routine
// NM-DAG: w wr_absent_variable
// NM-DAG: w .wr_present_routine
// NM-DAG: w wr_present_variable
// NM-DAG: w .wr_present_routine2
// NM-DAG: T .here
// NM-DAG: U .used_directly
// NM-NOT: {{absent_f|present_f|absent_v|present_v|local_f|both_f|strong_f}}

static int absent_f(int) __attribute__((weakref("wr_absent_routine")));
static int present_f(int) __attribute__((weakref("wr_present_routine")));
static int absent_v __attribute__((weakref("wr_absent_variable")));
static int present_v __attribute__((weakref("wr_present_variable")));
// The target defined here: an ordinary reference, the definition stays strong.
static int local_f(int) __attribute__((weakref("here")));
// The target named by an alias attribute beside a bare weakref.
static int both_f(int) __attribute__((weakref, alias("wr_present_routine2")));
// A target this unit also calls by its own name is referenced strongly.
extern int used_directly(int);
static int strong_f(int) __attribute__((weakref("used_directly")));
extern int read_present(void);

int here(int x) { return x * 3; }

int main(void) {
  if (absent_f) return 1;
  if (&absent_v) return 2;
  if (!present_f || present_f(4) != 5) return 3;
  if (!&present_v || present_v != 7) return 4;
  present_v = 9;
  if (read_present() != 9) return 5;
  if (local_f(2) != 6) return 6;
  if (both_f(1) != 11) return 7;
  if (strong_f(3) != used_directly(3) || strong_f(3) != 9) return 8;
  // A reference is declared static, yet its address may be null: no
  // comparison of it is decided while the unit is read.
  if (!(&absent_v == 0) || &absent_v != 0 || !!&absent_v || (&absent_v ? 1 : 0)) return 9;
  if (!(absent_f == 0) || absent_f != 0 || !!absent_f) return 10;
  if (&present_v == 0 || !&present_v || present_f == 0) return 11;
  return 42;
}
