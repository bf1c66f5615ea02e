// The external names of member functions of local classes: "Z" <the
// function's encoding> "E" <the name inside>, the discriminator of a second
// class of one name in one function, substitutions shared with the
// function's encoding, classes local to a namespace member's function and
// local enumerations in parameter types. Our object's symbols must be the
// reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt

struct A {};
int f(A *) {
  {
    struct L {
      int g(L *) { return 7; }
    };
    L l;
    l.g(0);
  }
  {
    struct L {
      int g() { return 8; }
      struct N {
        void h() {}
      };
    };
    L l;
    l.g();
    L::N n;
    n.h();
  }
  struct L {
    int k() { return 1; }
  };
  L l;
  return l.k();
}
namespace Q {
int k() {
  struct L {
    void g() {}
  };
  L l;
  l.g();
  enum E { e };
  struct M {
    void m(E) {}
    int local() {
      struct In {
        int v() { return 3; }
      };
      In i;
      return i.v();
    }
  };
  M m;
  m.m(e);
  return m.local();
}
}  // namespace Q
