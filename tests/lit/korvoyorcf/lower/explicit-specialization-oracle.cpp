// Explicit specializations are defined once, as any function or variable:
// their symbols are global (a second definition is a link error), unless
// declared inline; members of an explicitly specialized class likewise.
// "template<> int S<int>::si;" without an initializer only declares the
// specialization. Instances made from the templates stay weak. Bindings
// must be the reference compiler's (global, weak or local).
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++14 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++14 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* \([A-Za-z]\) \.\{0,1\}\([_A-Za-z].*\)$/\2 \1/p' | grep -E '^(_Z|[a-z])' | grep -v static_initialization | sed 's/ [VWu]$/ weak/; s/ [A-Z]$/ global/; s/ [a-z]$/ local/' | grep -v '^memset ' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* \([A-Za-z]\) \([_A-Za-z].*\)$/\2 \1/p' | grep -E '^(_Z|[a-z])' | grep -v static_initialization | sed 's/ [VWu]$/ weak/; s/ [A-Z]$/ global/; s/ [a-z]$/ local/' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt

int g();
template <class T> int f(T) { return 1; }
template <class T> inline int fi(T) { return 1; }
template <> int f<int>(int) { return 2; }
template <> inline int f<char>(char) { return 3; }
template <> int fi<int>(int) { return 2; }
template <> constexpr int fi<char>(char) { return 3; }
template <> int fi<long>(long);
template <> inline int fi<long>(long) { return 4; }

template <class T> struct S {
  int m() { return 1; }
  int n();
  static int sd;
  static int si;
};
template <class T> int S<T>::n() { return 1; }
template <class T> int S<T>::sd = 5;
template <class T> int S<T>::si;
template <> int S<int>::m() { return 2; }
template <> int S<int>::n() { return 2; }
template <> inline int S<long>::n() { return 2; }
template <> int S<int>::sd = 7;
template <> int S<int>::si;
template <> int S<long>::si = 0;
template <> struct S<short> {
  int q();
  int r() { return 1; }
  static int z;
};
int S<short>::q() { return 9; }
int S<short>::z = 3;

template <class T> int vt = 3;
template <> int vt<int> = 4;
template <> int vt<long> = 0;

// Members of a class nested in an instance are the instance's.
template <class T> struct A {
  struct B {
    static int s;
    static int d;
    int f();
  };
};
template <class T> int A<T>::B::s = 1;
template <class T> int A<T>::B::d = g();
template <class T> int A<T>::B::f() { return s; }
template <> struct A<short> {
  struct B {
    static int s;
    static int d;
    int f();
  };
};
int A<short>::B::s = 2;
int A<short>::B::d = g();
int A<short>::B::f() { return 3; }

int use() {
  return f(1) + f('a') + fi(1) + fi('a') + fi(2L) + fi(1.0) + S<int>().m() + S<int>().n() + S<long>().n() +
         S<int>::sd + S<int>::si + S<long>::si + S<char>::sd + S<char>::si + S<char>().m() + S<char>().n() +
         S<short>().q() + S<short>().r() + S<short>::z + vt<int> + vt<long> + vt<char> + A<int>::B().f() +
         A<int>::B::d + A<short>::B().f() + A<short>::B::d;
}
