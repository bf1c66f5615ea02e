// Brace elision in a declaration's direct list-initialization ("B b{4, 5}")
// follows the GNU C++ version emulated: refused below 4.8 (the default
// 4.1.1), accepted from 4.8 on like g++ 12, for variables and default
// member initializers alike. A functional cast's list goes through the
// conversion layer, which never elides. The exit status is the number of
// the first failed check, 42 when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s > %t/old 2>&1 || true
// RUN: FileCheck --check-prefix=OLD %s < %t/old
// RUN: %korvoyorcf -Xc=cp --c++11 -Xgnuversion=480 -DCAST --display_error_number --no_code_gen %s > %t/cast 2>&1 || true
// RUN: FileCheck --check-prefix=CAST %s < %t/cast
// RUN: %korvoyorcf -Xc=cp --c++11 -Xgnuversion=480 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'
struct A { int x[2]; };
struct B { A a; int c; };
B b{4, 5, 6};
// OLD: direct-list-brace-elision.cpp([[@LINE-1]],4): error 2519: braces cannot be omitted for this subobject initializer
B b1{{7, 8}, 9};
// OLD: direct-list-brace-elision.cpp([[@LINE-1]],6): error 2519: braces cannot be omitted for this subobject initializer
int x2[2][2]{1, 2, 3};
// OLD: direct-list-brace-elision.cpp([[@LINE-1]],13): error 2519: braces cannot be omitted for this subobject initializer
struct M { B m{10, 11}; };
// OLD: direct-list-brace-elision.cpp([[@LINE-1]],15): error 2519: braces cannot be omitted for this subobject initializer
#ifdef CAST
B t = B{4, 5};
// CAST: direct-list-brace-elision.cpp([[@LINE-1]],8): error 2519: braces cannot be omitted for this subobject initializer
#endif
// CAST-NOT: error
extern "C" void exit(int);
int main() {
  B l{1, 2, 3};
  M m;
  if (b.a.x[0] != 4 || b.a.x[1] != 5 || b.c != 6) exit(1);
  if (b1.a.x[0] != 7 || b1.a.x[1] != 8 || b1.c != 9) exit(2);
  if (x2[0][0] != 1 || x2[0][1] != 2 || x2[1][0] != 3 || x2[1][1] != 0) exit(3);
  if (l.a.x[0] != 1 || l.a.x[1] != 2 || l.c != 3) exit(4);
  if (m.m.a.x[0] != 10 || m.m.a.x[1] != 11 || m.m.c != 0) exit(5);
  return 42;
}
// OLD: direct-list-brace-elision.cpp([[@LINE-9]],6): error 2519: braces cannot be omitted for this subobject initializer
