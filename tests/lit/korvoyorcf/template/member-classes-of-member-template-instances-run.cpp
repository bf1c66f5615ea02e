// "template<> template<> struct X<int>::In<char>::B {...}": the member class
// B of the instance In<char> of X<int>'s member class template is the
// program's own class (also one nested in it, "In<char>::B::C"; B defined
// outside its template; In<char> read from a partial specialization of
// In); the other instances keep the template's. Its members defined
// outside have g++'s symbols. Before, the form stopped as not available.
// A name that is no member class is 245, a second definition 248, one
// after the class was used 795 (g++: specialization after instantiation),
// a union for a struct 469; g++ refuses each.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -s %t/ours.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TW] \.\{0,1\}\(_ZN1[WXYZ].*\)/\1/p' | sort -u > %t/ours.sym
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsigned-char -w -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TW] \(_ZN1[WXYZ].*\)/\1/p' | sort -u > %t/gxx.sym
// RUN: diff %t/gxx.sym %t/ours.sym
// RUN: FileCheck --check-prefix=SYMS %s < %t/ours.sym
// SYMS: _ZN1XIiE2InIcE1B1gEv
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen -DERRORS %s 2>&1 | FileCheck --check-prefix=ERRORS %s --implicit-check-not='): error'
// RUN: not powerpc-linux-gnu-g++ -std=c++11 -fsyntax-only -DERRORS %s > %t/gxx-errors.out 2>&1
// RUN: grep -c 'error:' %t/gxx-errors.out | grep -qx 4
template <class T> struct X {
  template <class U> struct In {
    struct B { int f() { return 1; } int z[2]; };
    struct Keep { int k() { return 7; } };
  };
};
#ifdef ERRORS
template <> template <> struct X<int>::In<char>::B { int f() { return 2; } };
template <> template <> struct X<int>::In<char>::B { int f() { return 3; } };
// ERRORS: ([[@LINE-1]],{{[0-9]+}}): error 248: class "X<int>::In<char>::B" has already been defined
X<int>::In<long>::B used;
template <> template <> struct X<int>::In<long>::B { int f() { return 2; } };
// ERRORS: ([[@LINE-1]],{{[0-9]+}}): error 795: explicit specialization of class "X<int>::In<long>::B" must precede its first use
template <> template <> struct X<int>::In<short>::f { int g; };
// ERRORS: ([[@LINE-1]],{{[0-9]+}}): error 245: qualified name is not a member of class "X<int>::In<short>" or its base classes
template <> template <> union X<int>::In<int>::B { int g; };
// ERRORS: ([[@LINE-1]],{{[0-9]+}}): error 469: invalid reference to class "X<int>::In<int>::B" (union/nonunion mismatch)
#else
extern "C" int printf(const char*, ...);
template <> template <> struct X<int>::In<char>::B { int f() { return 2; } int g(); char c; };
int X<int>::In<char>::B::g() { return 20; }
// B defined outside its template.
template <class T> struct Y {
  template <class U> struct In { struct B; U u; };
};
template <class T> template <class U> struct Y<T>::In<U>::B { int f() { return 3; } };
template <> template <> struct Y<long>::In<short>::B { int f() { return 4; } };
// In<int, int*> read from a partial specialization of In.
template <class T> struct Z {
  template <class U, class V> struct In { struct B { int f() { return 5; } }; };
  template <class U> struct In<U, U*> { struct B { int f() { return 6; } }; };
};
template <> template <> struct Z<char>::In<int, int*>::B { int f() { return 8; } };
template <> template <> struct Z<char>::In<int, long>::B { int f() { return 9; } };
// A class nested in the member class, defined in its template and outside,
// two of one instance's B too (the second was refused, 248, as B had been
// made for the first).
template <class T> struct W {
  template <class U> struct In {
    struct B { struct C { int f() { return 1; } }; struct D { int f() { return 3; } }; struct E; };
  };
};
template <class T> template <class U> struct W<T>::In<U>::B::E { int f() { return 4; } };
template <> template <> struct W<int>::In<char>::B::C { int f() { return 2; } };
template <> template <> struct W<int>::In<char>::B::D { int f() { return 6; } };
template <> template <> struct W<int>::In<long>::B::E { int f() { return 5; } };
int main() {
  X<int>::In<char>::B a; X<int>::In<int>::B b; X<char>::In<char>::B c; X<int>::In<char>::Keep k;
  printf("%d %d %d %d %d %d %d\n", a.f(), a.g(), b.f(), c.f(), k.k(), (int)sizeof a, (int)sizeof b);
  Y<long>::In<short>::B d; Y<long>::In<int>::B e; Y<int>::In<short>::B f;
  printf("%d %d %d\n", d.f(), e.f(), f.f());
  Z<char>::In<int, int*>::B g; Z<char>::In<int, long>::B h; Z<char>::In<long, long*>::B i; Z<int>::In<int, int*>::B j;
  printf("%d %d %d %d\n", g.f(), h.f(), i.f(), j.f());
  W<int>::In<char>::B::C wc; W<int>::In<int>::B::C wi; W<int>::In<char>::B::D wd;
  W<int>::In<long>::B::E we; W<int>::In<char>::B::E wf;
  printf("%d %d %d %d %d\n", wc.f(), wi.f(), wd.f(), we.f(), wf.f());
  return 0;
}
#endif
