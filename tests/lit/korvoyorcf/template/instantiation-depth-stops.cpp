// A template whose instance needs deeper instances without end, three
// distinct ones a level (the library's <valarray> closures, where each
// unary operator's result is a deeper closure): at the instantiation limit
// the run stops with error 458 for the template. Before, the error was
// given and each level's other members went on to the next level, for 3^64
// instances: the compiler ran for hours.
// RUN: not timeout 120 %korvoyorcf --c++11 --no_code_gen %s > %t.out 2>&1
// RUN: FileCheck %s < %t.out
// CHECK: error 458: excessive recursion at instantiation of class template "E"
// CHECK-NOT: error
// CHECK: Compilation terminated.
// RUN: not timeout 120 %korvoyorcf --c++11 --no_code_gen --pending_instantiations=8 %s 2>&1 | FileCheck --check-prefix=EIGHT %s
// EIGHT: error 458
// EIGHT: detected during instantiation of class template "E<int, E<int, E<int, E<int, E<int, E<int, E<int, E<int, int>>>>>>>> [with O=int, C=E<int, E<int, E<int, E<int, E<int, E<int, E<int, int>>>>>>>]"
template<class O, class C> struct E {
  typedef typename E<int, E<O, C> >::a a;
  typedef typename E<char, E<O, C> >::a b;
  typedef typename E<long, E<O, C> >::a c;
};
E<int, int>::a x;
