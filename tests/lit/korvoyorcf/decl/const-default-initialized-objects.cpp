// A const object without an initializer is valid when its class has a
// user-provided default constructor, or its bases are such classes and each
// of its members has a default member initializer or is of such a class: a
// class without data members ("struct S {}; const S s;", with a defaulted
// default constructor too, or a destructor, or a virtual function), an
// empty member or base, members all initialized, an unnamed bit-field, an
// anonymous union. Before, most were error 258 (or warning 813). Otherwise
// it is 258 for a class without constructors and 813 (a warning) for one
// with an implicit default constructor. g++ takes the valid ones.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsyntax-only -pedantic-errors %s
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck --check-prefix=GOOD --allow-empty %s --implicit-check-not='): error' --implicit-check-not='): warning'
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen -DBAD %s 2>&1 | FileCheck --check-prefix=BAD %s --implicit-check-not='): error' --implicit-check-not='): warning'
// GOOD-NOT: error
struct Empty {};
struct Defaulted { Defaulted() = default; };
struct WithDtor { ~WithDtor(); };
struct Virtual { virtual void f(); };
struct AllInit { int a = 1; double d{2.0}; };
struct EmptyMember { Empty e; Empty arr[2]; };
struct EmptyBase : Empty, virtual Defaulted {};
struct StaticOnly { static int s; };
struct BitPad { int : 3; };
struct AnonUnion { union { int a; int b; }; int c = 1; };
struct UserCtor { UserCtor() {} int a; };
struct HoldsUser { UserCtor u; };
const Empty c1;
const Defaulted c2;
const WithDtor c3;
const Virtual c4;
const AllInit c5;
const EmptyMember c6;
const EmptyBase c7;
const StaticOnly c8;
const BitPad c9;
const AnonUnion c10;
const HoldsUser c11;
const Empty c12[3];
void local() {
  const Empty l1;
  const AllInit l2;
  static const EmptyBase l3;
  (void)l1;
  (void)l2;
  (void)l3;
  (void)c12;
}
#ifdef BAD
struct Plain { int a; };
struct Partly { int a = 1; int b; };
struct PlainBase : Plain {};
struct PlainArray { int a[2]; };
struct DefaultedWithMember { int a; DefaultedWithMember() = default; };
// BAD: ([[@LINE+1]],12): error 258: const variable "b1" requires an initializer
const Plain b1;
// BAD: ([[@LINE+1]],16): error 258: const variable "b2" requires an initializer
const PlainBase b2;
// BAD: ([[@LINE+1]],17): error 258: const variable "b3" requires an initializer
const PlainArray b3;
// BAD: ([[@LINE+1]],13): warning 813: const variable "b4" requires an initializer -- class "Partly" has no user-provided default constructor
const Partly b4;
// BAD: ([[@LINE+1]],26): warning 813: const variable "b5" requires an initializer -- class "DefaultedWithMember" has no user-provided default constructor
const DefaultedWithMember b5;
#endif
