// A partial specialization of a member class template of a class template,
// written outside after an instance it would match was made, is refused
// (error 847, as for a class template's own partial specialization); an
// instance only named (a pointer to it) or not matching takes no part, and
// instances made afterwards take the partial specialization. Before, it was
// accepted and the instance made earlier kept the primary template
// (g++ accepts it and keeps the primary; the program is ill-formed).
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: FileCheck --check-prefix=OUT %s < %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen -DBAD %s 2>&1 | FileCheck %s
// OUT: 1 2 2 1
extern "C" int printf(const char *, ...);
template <class T> struct O {
  template <class U> struct I { static int v() { return 1; } };
};
O<int>::I<char> made;
O<int>::I<short *> *named;
#ifdef BAD
O<long>::I<char *> early;
O<long>::I<int *> also;
O<short>::I<long *> third;
#endif
template <class T> template <class U> struct O<T>::I<U *> { static int v() { return 2; } };
// CHECK: ([[@LINE-1]],51): error 847: this partial specialization would have been used to instantiate class template "O<long>::I<char *>"
// CHECK: ([[@LINE-2]],51): error 847: this partial specialization would have been used to instantiate class template "O<long>::I<int *>"
// CHECK: ([[@LINE-3]],51): error 847: this partial specialization would have been used to instantiate class template "O<short>::I<long *>"
// CHECK-NOT: error
int main() {
  printf("%d %d %d %d\n", O<int>::I<char>::v(), O<int>::I<short *>::v(), O<char>::I<int *>::v(),
         O<char>::I<int>::v());
  return 0;
}
