// The external names of unnamed classes and enumerations and of their
// members: a typedef that declares one gives it its name for linkage; in a
// class, or in a function, the others are "Ut" [n] "_" by their place among
// that scope's unnamed types (anonymous unions count, typedef-named types
// and closures do not); closures keep their own count. Our object's symbols
// must be the reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt

template <class T> int tf(T) { return sizeof(T); }

typedef struct {
  int a;
  int get() const { return a; }
} X;
int f(X x) { return x.get(); }

typedef enum { E1, E2 } En;
void g(En) {}

// The first typedef of the declaration names it; the attribute keeps it.
typedef struct {
  long long b __attribute__((aligned(8)));
} Y, *PY;
void py(PY, Y*) {}

struct S {
  union {
    int u;
    float v;
  };
  typedef struct {
    int z;
  } T;
  struct {
    int q;
    int get() { return q; }
  } m;
  enum { A, B } e;
  union {
    int i;
    float fl;
  } w;
};
void h(decltype(S::m)*, decltype(S::e), decltype(S::w)*, S::T) {}

template <class T> struct TT {
  struct {
    T v;
  } m;
  enum { K } e;
};

void use() {
  S s;
  s.m.get();
  tf(s.m);
  tf(s.e);
  TT<int> ti;
  tf(ti.m);
  tf(ti.e);
  {
    struct {
      int r;
    } l1;
    tf(l1);
  }
  {
    struct {
      short r;
    } l2;
    tf(l2);
    enum { EA } ee;
    tf(ee);
    auto la = [] {};
    tf(la);
  }
  auto lb = [](int) {};
  tf(lb);
}

inline int iu() {
  struct {
    int r;
  } l1;
  struct {
    int k;
    int m() { return k; }
  } l2 = {3};
  return tf(l1) + l2.m();
}
int c() { return iu(); }
