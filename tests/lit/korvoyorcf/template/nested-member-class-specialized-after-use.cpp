// An explicit specialization of a class nested in a member class of an
// instance after a use that needed that class is refused with the use's
// position, as g++ refuses it ("specialization after instantiation").
// Here naming the class as a type already makes it ("O<long>::A::B*"),
// where g++ waits for a use that needs it complete and accepts the
// specialization. The specialization of the member class itself after the
// instance was made is refused too (248): member classes are made with
// their instance here, where g++ waits for a use of the member class.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
template <class T> struct O {
  struct A { struct B { int f() { return 1; } }; struct C { int g(); }; };
  struct M { int m; };
};
O<int>::A::B used;
template <> struct O<int>::A::B { int f() { return 2; } };
// CHECK: ([[@LINE-1]],19): error 1464: explicit specialization of class "O<int>::A::B" must precede its first use (at line [[@LINE-2]])
int size_of() { return sizeof(O<char>::A::C); }
template <> struct O<char>::A::C { int h(); };
// CHECK: ([[@LINE-1]],19): error 1464: explicit specialization of class "O<char>::A::C" must precede its first use (at line [[@LINE-2]])
O<long>::A::B* named;
template <> struct O<long>::A::B { int f() { return 3; } };
// CHECK: ([[@LINE-1]],19): error 1464: explicit specialization of class "O<long>::A::B" must precede its first use (at line [[@LINE-2]])
O<short> made;
template <> struct O<short>::M { int n; };
// CHECK: ([[@LINE-1]],19): error 248: class "O<short>::M" has already been defined
