// The symbols of classes with constructors and destructors: the complete
// and base object variants ("C1"/"C2", "D1"/"D2") of defined and inline
// constructors and destructors, the variants that constructors of derived
// classes and objects of the unit call, local statics ("_ZZ") and their
// guards ("_ZGV"), and the allocation functions that new and delete call.
// The external and undefined names of our object must be the reference
// compiler's; its local names must be among the reference's (the
// reference has local helpers of its own, and names the groups of its
// inline routines, which we do not make).
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// A routine of ours is a descriptor and a code entry ".name".
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* \([A-Z]\) \.\{0,1\}\(_Z.*\)$/\2/p' | sort -u > %t/ours-global.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* \([A-Z]\) \(_Z.*\)$/\2/p' | sort -u > %t/ref-global.txt
// RUN: diff %t/ref-global.txt %t/ours-global.txt
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* \([a-z]\) \.\{0,1\}\(_Z.*\)$/\2/p' | sort -u > %t/ours-local.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* \([a-z]\) \(_Z.*\)$/\2/p' | sort -u > %t/ref-local.txt
// RUN: comm -23 %t/ours-local.txt %t/ref-local.txt > %t/extra-local.txt
// RUN: count 0 < %t/extra-local.txt
// RUN: grep -c . %t/ours-local.txt | FileCheck --check-prefix=LOCALS %s
// LOCALS: 8

struct Counted {
  int v;
  Counted(int x);
  Counted(const Counted &o);
  ~Counted();
};
Counted::Counted(int x) : v(x) {}
Counted::Counted(const Counted &o) : v(o.v) {}
Counted::~Counted() {}

struct Inline {
  int w;
  Inline() : w(1) {}
  explicit Inline(long) : w(2) {}
  ~Inline() { w = 0; }
};

// Declared here, defined in another unit: only the variants used.
struct Elsewhere {
  Elsewhere();
  ~Elsewhere();
};

struct Derived : Counted {
  Inline in;
  Derived() : Counted(3) {}
  ~Derived() {}
};

namespace space {
struct Member {
  Member(int, double);
  ~Member() {}
};
Member::Member(int, double) {}
}  // namespace space

Counted global(5);

int statics(int k) {
  static Counted first(k);
  static Inline second;
  return first.v + second.w;
}

int twice(int k) {
  if (k) {
    static Counted same(1);
    return same.v;
  }
  static Counted same(2);
  return same.v;
}

void use() {
  Elsewhere e;
  Derived d;
  Inline i(2L);
  space::Member m(1, 2.0);
  Counted c(d);
}

// The allocation and deallocation functions of new and delete.
Counted *made(int k) { return new Counted(k); }
void dropped(Counted *p) { delete p; }
Elsewhere *elsewhere() { return new Elsewhere; }
int *scalar(int n) { return new int(n); }
void scalar_dropped(int *p) { delete p; }
