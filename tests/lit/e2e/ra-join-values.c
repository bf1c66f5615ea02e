// Values defined in more than one block and read after the join: returned
// conditionals of every width, nested conditionals, && and || as values,
// and a variable set on both arms of an if.  Each case that goes wrong
// gives its own exit status; 42 means all agreed.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

int pick_int(int c) { return c ? 5 : 9; }
// A static routine called from one declared before it is emitted later.
int via_static(int a);
static int ident(int a) { return a; }
int via_static(int a) { return ident(a) ? 7 : 8; }
long long pick_ll(int c) { return c ? 0x123456789LL : -7LL; }
char pick_char(int c) { return c ? 'a' : -3; }
unsigned char pick_uchar(int c) { return c ? 200 : 7; }
short pick_short(int c) { return c ? -300 : 300; }
double gd;
void pick_double(int c) { gd = c ? 1.5 : -2.25; }
int g1 = 11, g2 = 22;
int *pick_ptr(int c) { return c ? &g1 : &g2; }
int nested(int a, int b) { return a ? (b ? 1 : 2) : (b ? 3 : 4); }
int both(int a, int b) { return a && b; }
int either(int a, int b) { return a || b; }
int chain(int a, int b, int c) { return a && (b || c); }
int not_both(int a, int b) { return !(a && b); }
int sign(int x) { return x < 0 ? -1 : x > 0 ? 1 : 0; }
long long wide_sum(long long a, int c) { return (c ? a : -a) + 1; }
int after_join(int c, int x) {
  int r;
  if (c) r = x * 2;
  else r = x + 100;
  return r + 1;
}
int in_loop(int n) {
  int s = 0, i;
  for (i = 0; i < n; i++) s += (i & 1) ? i : -i;
  return s;
}
int as_argument(int c) { return pick_int(c ? 0 : 1) + (c > 2 ? 10 : 20); }

int main(void) {
  if (pick_int(1) != 5 || pick_int(0) != 9) return 1;
  if (pick_ll(1) != 0x123456789LL || pick_ll(0) != -7LL) return 2;
  if (pick_char(1) != 'a' || pick_char(0) != -3) return 3;
  if (pick_uchar(1) != 200 || pick_uchar(0) != 7) return 4;
  if (pick_short(1) != -300 || pick_short(0) != 300) return 5;
  pick_double(1);
  if (gd != 1.5) return 6;
  pick_double(0);
  if (gd != -2.25) return 6;
  if (pick_ptr(1) != &g1 || pick_ptr(0) != &g2) return 7;
  if (nested(1, 1) != 1 || nested(1, 0) != 2 || nested(0, 1) != 3 || nested(0, 0) != 4) return 8;
  if (both(1, 1) != 1 || both(1, 0) != 0 || both(0, 1) != 0 || both(5, 7) != 1) return 9;
  if (either(0, 0) != 0 || either(0, 3) != 1 || either(4, 0) != 1) return 10;
  if (chain(1, 0, 1) != 1 || chain(1, 0, 0) != 0 || chain(0, 1, 1) != 0) return 11;
  if (not_both(1, 1) != 0 || not_both(0, 1) != 1) return 12;
  if (sign(-8) != -1 || sign(0) != 0 || sign(9) != 1) return 13;
  if (wide_sum(0x100000000LL, 1) != 0x100000001LL || wide_sum(5, 0) != -4) return 14;
  if (after_join(1, 4) != 9 || after_join(0, 4) != 105) return 15;
  if (in_loop(6) != 3) return 16;
  if (as_argument(3) != 19 || as_argument(0) != 25) return 17;
  if (via_static(3) != 7 || via_static(0) != 8) return 18;
  return 42;
}
