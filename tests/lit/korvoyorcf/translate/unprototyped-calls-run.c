// Calls through declarations without a prototype, to routines defined in
// another unit (Inputs/unprototyped-callee.c): the arguments are promoted
// (float to double, small integers to int) and travel as to a routine
// with those parameter types, so a prototyped definition of the promoted
// types receives them, and so does an old-style definition whose float,
// char and short formals are converted at entry, in registers and past
// them; a variadic definition finds its doubles as well (floating
// arguments also go where the ellipsis reads them). The exit status is
// the number of the first failed check, 42 when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -I%S/../../../e2e/include -s %t/callee.o %S/Inputs/unprototyped-callee.c
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/callee.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/callee.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

double add2();
double take_float();
int small_ints();
double many_floats();
int mixed();
int sum_doubles();
int local_old_style();

// An old-style definition in this unit, called before and after it.
int local_old_style(c, f) char c; float f; { return c + (int)(f * 4); }

int main(void) {
  if (add2(3.5, 1.25) != 4.75) return 1;
  float f = 3.1f;
  if (take_float(3.1) != f) return 2;
  if (take_float(f) != f) return 3;
  if (small_ints(300, 70000, 200) != 44044840) return 4;
  if (many_floats(1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0, 12.0, 13.0, 14.5, 15.5) != 17041.0) return 5;
  if (mixed(1, 2.5, 3, 4.5, 5) != 12345) return 6;
  if (sum_doubles(3, 1.5, 2.5, 4.0) != 80) return 7;
  if (local_old_style(257, 2.5) != 11) return 8;
  return 42;
}
