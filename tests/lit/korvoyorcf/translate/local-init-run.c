// Local aggregates initialised in a body, run: partial lists with zero
// fill, designators in any order, strings into char arrays (shorter, and
// exactly as long as the array without its terminator), images of 11 and
// more constants, bit-fields, unions, arrays of structures and run-time
// values. memcpy and memset come from an assembly file so that the run
// does not depend on compiled library code. The exit status is the
// number of the first failed check, 42 when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: %daroduvuza -o %t/mem.o %S/Inputs/memfns.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o %t/mem.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o %t/mem.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

struct S { int a; short b; char c[5]; };
struct B { unsigned x : 3; signed y : 5; unsigned z : 12; int w; };
union U { char c[8]; int i; };
struct In { char c; short s; };
struct Out { int a; struct In in[3]; char tail; };

// Fills the stack with garbage so that a missing clear shows.
int dirty(void) {
  int junk[64];
  for (int i = 0; i < 64; i++) junk[i] = -1 - i;
  return junk[63];
}

int check(int x) {
  int arr[5] = {1, 2, x};
  if (arr[0] != 1 || arr[1] != 2 || arr[2] != x || arr[3] != 0 || arr[4] != 0) return 1;
  struct S s = { .b = 3, .c = "hi" };
  if (s.a != 0 || s.b != 3 || s.c[0] != 'h' || s.c[1] != 'i' || s.c[2] || s.c[4]) return 2;
  char str[10] = "abc";
  if (str[0] != 'a' || str[2] != 'c' || str[3] != 0 || str[9] != 0) return 3;
  int big[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  if (big[0] != 1 || big[11] != 12 || big[5] != 6) return 4;
  struct B b = { 5, -3, 4000 };
  if (b.x != 5 || b.y != -3 || b.z != 4000 || b.w != 0) return 5;
  int desig[8] = { [5] = 7, [2] = x, 9 };
  if (desig[0] || desig[1] || desig[2] != x || desig[3] != 9 || desig[4] || desig[5] != 7 || desig[7]) return 6;
  union U u = { .i = 0x01020304 };
  if (u.c[0] != 1 || u.c[3] != 4 || u.c[4] != 0 || u.c[7] != 0) return 7;
  struct S ss[2] = { {1, 2, "ab"}, [1].b = x };
  if (ss[0].a != 1 || ss[0].c[1] != 'b' || ss[1].a || ss[1].b != x || ss[1].c[0]) return 8;
  char exact[3] = "abc";
  char after = 'q';
  if (exact[0] != 'a' || exact[2] != 'c' || after != 'q') return 9;
  int zeros[40] = {0};
  for (int i = 0; i < 40; i++)
    if (zeros[i]) return 10;
  char m[2][4] = {"ab", "xyz"};
  if (m[0][1] != 'b' || m[0][2] || m[1][2] != 'z' || m[1][3]) return 11;
  struct B bx = { .z = x, .x = 2 };
  if (bx.x != 2 || bx.y != 0 || bx.z != x || bx.w) return 12;
  // A member designated again keeps what the earlier designation set.
  struct Out o = { .in[1].s = 7, .in[2] = { 'z', -1 }, .tail = 'T', .a = x, .in[1].c = 'c' };
  if (o.a != x || o.in[0].c || o.in[0].s || o.in[1].c != 'c' || o.in[1].s != 7 || o.in[2].c != 'z' ||
      o.in[2].s != -1 || o.tail != 'T')
    return 13;
  struct Out oa[2] = { [1].in[0].c = 'q', [1].tail = 'u', [0] = { 9 } };
  if (oa[0].a != 9 || oa[1].in[0].c != 'q' || oa[1].tail != 'u' || oa[1].a || oa[1].in[2].s) return 14;
  return 0;
}

int main(void) {
  dirty();
  int r = check(42);
  if (r) return r;
  return 42;
}
