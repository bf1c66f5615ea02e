// A use of an alias template is described as the reference compiler
// describes it: a typedef named by the template ("V", not "V<int>"), in the
// template's namespace, over the type it names; one per template and type.
// A class template's member written with the alias keeps it in each
// instance. Without it a member was shown by the type itself ("Vec<int> v").
// A member alias template's use is a typedef of its class, which lists it
// (they were the bare type, and a class named only so was not described).
// REQUIRES: gdb-multiarch
// RUN: %korvoyorcf -Xc=cp+bool+rtti+array_nd --c++11 -O0 -g -s %t.o %s
// RUN: gdb-multiarch -q -batch -ex 'ptype S' -ex 'ptype H<double>' -ex 'whatis lib::Seq' \
// RUN:   -ex 'ptype lib::Seq' -ex 'whatis cv' -ex 'info types Seq' \
// RUN:   -ex 'ptype pick<false>' -ex 'whatis cond' -ex 'ptype Holder' -ex 'whatis hp' %t.o 2>&1 | FileCheck %s
template <class T> struct Vec { T* p; int n; };
template <class T> using V = Vec<T>;
template <class K, class T> struct Map { K k; T t; };
template <class T> using IntMap = Map<int, T>;
template <class T> using Ptr = T*;
typedef V<int> VI;
namespace lib { template <class T> using Seq = Vec<T>; }
struct S { V<int> v; IntMap<char> m; Ptr<long> p; VI vi; V<V<short>> vv; lib::Seq<int> s; };
template <class T> struct H { V<T> h; Ptr<T> q; };
S s;
H<double> hd;
const V<int> cv = {};
template <bool> struct pick { template <class A, class B> using type = A; };
template <> struct pick<false> { template <class A, class B> using type = B; };
template <bool C, class A, class B> using cond = typename pick<C>::template type<A, B>;
struct Holder { int h; template <class T> using ptr = T*; template <class T> using vec = Vec<T>; };
cond<false, int, double> cd;
Holder::ptr<int> hp;
Holder::vec<char> hv;
int main() { V<char> loc; loc.n = 0; return loc.n + cv.n; }

// CHECK:      type = struct S {
// CHECK-NEXT:     V v;
// CHECK-NEXT:     IntMap m;
// CHECK-NEXT:     Ptr p;
// CHECK-NEXT:     VI vi;
// CHECK-NEXT:     V vv;
// CHECK-NEXT:     lib::Seq s;
// CHECK-NEXT: }
// CHECK:      type = struct H<double> [with T = double] {
// CHECK-NEXT:     V h;
// CHECK-NEXT:     Ptr q;
// CHECK-NEXT: }
// CHECK:      type = Vec<int>
// CHECK:      type = struct Vec<int> [with T = int] {
// CHECK:      type = const V
// CHECK:      typedef Vec<int> lib::Seq;
// CHECK:      type = struct pick<false> {
// CHECK-NEXT:     typedef double type;
// CHECK-NEXT: }
// CHECK:      type = pick<false>::type
// CHECK:      type = struct Holder {
// CHECK-NEXT:     int h;
// CHECK-EMPTY:
// CHECK-NEXT:     typedef int *ptr;
// CHECK-NEXT:     typedef Vec<char> vec;
// CHECK-NEXT: }
// CHECK:      type = Holder::ptr
