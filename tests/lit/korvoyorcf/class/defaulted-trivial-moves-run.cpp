// Copy and move members defaulted in their class with nothing to do are
// trivial, as the implicit ones: moving copies the bytes and no function is
// made for them (g++ makes none). A member "int&&" deletes the copy but
// leaves the move trivial, as in std::tuple<int&&>'s element base (before,
// forward_as_tuple with an int&& argument made the element's move
// constructor). A class assigned by a trivial operator= needs no copy
// constructor (a deleted one was refused). The names and values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fno-exceptions -w -c -o %t/gxx.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sort > %t/ours.names
// RUN: powerpc-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sort > %t/gxx.names
// RUN: diff %t/gxx.names %t/ours.names
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: head 5 5 9 9
// CHECK-NEXT: both 7 7 7 8
// CHECK-NEXT: assign 4 4 6 6 8
// CHECK-NEXT: members 3 3 2 2
extern "C" int printf(const char*, ...);

// The shape of std::tuple<int&&>: a base holding the reference with both
// copies defaulted, and a class whose own move constructor moves the base.
struct HeadBase {
  constexpr HeadBase(int&& h) : head(static_cast<int&&>(h)) {}
  constexpr HeadBase(const HeadBase&) = default;
  constexpr HeadBase(HeadBase&&) = default;
  int&& head;
};
struct TupleImpl : HeadBase {
  TupleImpl(int&& h) : HeadBase(static_cast<int&&>(h)) {}
  TupleImpl(TupleImpl&& in) : HeadBase(static_cast<HeadBase&&>(in)) {}
};
struct Ref { int&& r; };           // implicit move only
struct HoldsRef { Ref ref; int k; };
struct Both {
  Both(int v) : m(v), n(v + 1) {}
  Both(const Both&) = default;
  Both(Both&&) = default;
  Both& operator=(const Both&) = default;
  Both& operator=(Both&&) = default;
  int m, n;
};
struct AssignOnly {  // its copy constructor is deleted by the move assignment
  AssignOnly(int v) : m(v) {}
  AssignOnly& operator=(const AssignOnly&) = default;
  AssignOnly& operator=(AssignOnly&&) = default;
  int m;
};
struct NoCopy {
  NoCopy(int v) : m(v) {}
  NoCopy(const NoCopy&) = delete;
  NoCopy& operator=(const NoCopy&) = default;
  int m;
};
struct Members { Both b; AssignOnly a; Members(int v) : b(v), a(v) {} };

int main() {
  int i = 5, j = 9;
  TupleImpl t(static_cast<int&&>(i));
  TupleImpl t2(static_cast<TupleImpl&&>(t));
  HeadBase h(static_cast<HeadBase&&>(t2));
  Ref r{static_cast<int&&>(j)};
  Ref r2(static_cast<Ref&&>(r));
  HoldsRef hr{{static_cast<int&&>(j)}, 1};
  HoldsRef hr2(static_cast<HoldsRef&&>(hr));
  printf("head %d %d %d %d\n", t2.head, h.head, r2.r, hr2.ref.r);
  Both b(7);
  Both b2(static_cast<Both&&>(b));
  Both b3(b2);
  Both b4(1);
  b4 = static_cast<Both&&>(b3);
  printf("both %d %d %d %d\n", b2.m, b3.m, b4.m, b4.n);
  AssignOnly a(4), a2(0), a3(6), a4(0);
  a2 = a;
  a4 = static_cast<AssignOnly&&>(a3);
  NoCopy n(8), n2(0);
  n2 = n;
  printf("assign %d %d %d %d %d\n", a.m, a2.m, a3.m, a4.m, n2.m);
  Members m(3), m2(2);
  m2 = m;
  Members m3(2);
  printf("members %d %d %d %d\n", m2.b.m, m2.a.m, m3.b.m, m3.a.m);
  return 0;
}
