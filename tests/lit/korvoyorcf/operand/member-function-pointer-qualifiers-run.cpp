// A pointer to a const member function converts to no pointer to a member
// function of another qualification, either way. Before, dropping const
// was taken as a conversion: "int (L::*)(int) = &L::get;" compiled and
// overload resolution chose the candidate over the pointer of the other
// qualification (WRONG CODE: 8 where g++ gives 9). Errors are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen --display_error_number -DBAD %s > %t/bad.out 2>&1
// RUN: FileCheck %s < %t/bad.out --implicit-check-not='): error'
// RUN: not powerpc-linux-gnu-g++ -std=c++11 -fsyntax-only -DBAD %s > %t/gxx-bad.out 2>&1
// RUN: grep -c 'error:' %t/gxx-bad.out | grep -qx 2
extern "C" int printf(const char*, ...);
struct L { int get(int) const { return 2; } int set(int) { return 1; } };
#ifdef BAD
int (L::*p)(int) = &L::get;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 145: a value of type "int (L::*)(int) const" cannot be used to initialize an entity of type "int (L::*)(int)"
int (L::*q)(int) const = &L::set;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 145: a value of type "int (L::*)(int)" cannot be used to initialize an entity of type "int (L::*)(int) const"
#else
int plain(int (L::*)(int)) { return 8; }
int plain(...) { return 9; }
int as_const(int (L::*)(int) const) { return 10; }
int as_const(...) { return 11; }
template <class C> int deduced(int (C::*)(int)) { return 12; }
template <class C> int deduced(...) { return 13; }
int main() {
  int (L::*held)(int) const = &L::get;
  printf("%d %d %d %d %d\n", plain(&L::get), plain(held), as_const(&L::set), as_const(held), deduced<L>(&L::get));
  L l;
  printf("%d\n", (l.*held)(0));
  return 0;
}
#endif
