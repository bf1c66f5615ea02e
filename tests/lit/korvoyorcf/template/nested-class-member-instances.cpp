// A member of a class nested in a class template, defined outside the
// class ("template<class T> int A<T>::B::d = g();"), is made for an
// instance only when that member is used, or when the instance is
// explicitly instantiated; a virtual function and a constructor whenever
// their class is.
// A<long>::B::d's initializer ran (and its symbol was defined) though the
// program uses only A<long>::B::s: the definition named only "B", no member.
// Output and symbols must be the reference compiler's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/ours
// RUN: diff %t/ref %t/ours
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm --defined-only %t/ours.o | sed -n 's/^.* \([A-Za-z]\) \.\{0,1\}\(_Z.*\)$/\2/p' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm --defined-only %t/ref.o | grep -v ' n ' | sed -n 's/^.* \([A-Za-z]\) \(_Z.*\)$/\2/p' | grep -v static_initialization | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt

extern "C" int printf(const char*, ...);
int calls;
int g(int v) {
  calls = calls * 10 + v;
  return v;
}
template <class T> struct A {
  struct B {
    static int d;
    static int s;
    static int f();
    int h();
    struct C {
      static int e;
      static int k;
    };
  };
};
template <class T> struct W {
  struct V {
    virtual int v();
    V();
  };
};
template <class T> int A<T>::B::d = g(1);
template <class T> int A<T>::B::s = g(2);
template <class T> int A<T>::B::f() { return g(3); }
template <class T> int A<T>::B::h() { return g(4); }
template <class T> int A<T>::B::C::e = g(5);
template <class T> int A<T>::B::C::k = g(6);
template <class T> int W<T>::V::v() { return g(7); }
template <class T> W<T>::V::V() {}
template struct W<char>;
template struct A<char>;

int main() {
  int r = A<long>::B::s;
  A<int>::B b;
  int x = b.h() + A<short>::B::C::k;
  W<int>::V w;
  W<int>::V& rw = w;
  printf("%d %d %d %d\n", r, x, rw.v(), calls);
  return 0;
}
