// The debugger lists a class as it lists the reference compiler's: a class
// with its own virtual-table pointer describes it (an artificial member
// "_vptr$" at its offset, a pointer to the table's entries, which the
// debugger leaves out of the listing but which makes it label the data
// members' access); the allocation operators
// are spelt "operator new"; a constructor or destructor of a class with
// virtual bases shows its declared parameters, not the VTT and in-charge
// flag the lowering adds; a conversion function template's instance is
// named by the type it converts to, and "operator<"'s instance keeps a
// space before its arguments.
// REQUIRES: powerpc64-linux-gnu-readelf, gdb-multiarch
// RUN: %korvoyorcf -Xc=cp+bool+rtti+array_nd --c++14 -O0 -g -s %t.o %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t.o | FileCheck --check-prefix=DIE %s
// RUN: gdb-multiarch -q -batch -ex 'ptype Counter' -ex 'ptype Loud' -ex 'ptype Pool' -ex 'ptype Joined' -ex 'ptype Num' -ex 'whatis Counter::_vptr$' \
// RUN:   %t.o 2>&1 | FileCheck %s
// Without the control the pointer is not described.
// RUN: %korvoyorcf -Xc=cp+bool+rtti+array_nd --c++14 -O0 -g -Xdebugvtbl=0 -s %t0.o %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t0.o | FileCheck --check-prefix=NONE %s
typedef unsigned int size_t;
struct Counter {
  int calls;
  Counter() : calls(0) {}
  virtual void hit(int n) { calls += n; }
};
struct Loud : Counter {
  void hit(int n) override { calls += 2 * n; }
};
static char arena[64];
struct Pool {
  int used;
  static void *operator new(size_t) { return arena; }
  static void operator delete(void *) {}
  static void *operator new[](size_t) { return arena; }
  static void operator delete[](void *) {}
};
struct Root { int id; };
struct Joined : virtual Root {
  int j;
  Joined() : j(1) {}
  ~Joined() {}
};
struct Num {
  int v;
  template <class T> operator T() const { return T(v); }
  template <class T> bool operator<(const T &o) const { return v < o.v; }
};
int main() {
  Num n1 = {1}, n2 = {2};
  double d = n1;
  if (n1 < n2) d += 1;
  Loud l;
  Counter *c = &l;
  c->hit(2);
  Pool *p = new Pool;
  delete p;
  Pool *ps = new Pool[2];
  delete[] ps;
  Joined jn;
  return c->calls + jn.j + (int)d;
}

// DIE:      DW_AT_name {{.*}}: Counter
// DIE:      DW_TAG_member
// DIE-NEXT: DW_AT_decl_file
// DIE-NEXT: DW_AT_decl_line
// DIE-NEXT: DW_AT_name {{.*}}: _vptr$
// DIE:      DW_AT_data_member_location: 2 byte block: 23 0
// DIE-NEXT: DW_AT_artificial : 1
// DIE:      DW_AT_name {{.*}}: calls
// DIE:      DW_AT_data_member_location: 2 byte block: 23 4
// NONE-NOT: _vptr

// CHECK:      type = struct Counter {
// CHECK-NEXT:   public:
// CHECK-NEXT:     int calls;
// CHECK-EMPTY:
// CHECK-NEXT:     Counter(void);
// CHECK-NEXT:     virtual void hit(int);
// CHECK-NEXT: }
// CHECK-NEXT: type = struct Loud : public Counter {
// CHECK-NEXT:   public:
// CHECK-NEXT:     virtual void hit(int);
// CHECK-NEXT: }
// CHECK-NEXT: type = struct Pool {
// CHECK-NEXT:     int used;
// CHECK-NEXT:   public:
// CHECK-NEXT:     static void * operator new(size_t);
// CHECK-NEXT:     static void operator delete(void *);
// CHECK-NEXT:     static void * operator new [](size_t);
// CHECK-NEXT:     static void operator delete [](void *);
// CHECK-NEXT: }
// CHECK-NEXT: type = struct Joined : public virtual Root {
// CHECK-NEXT:   public:
// CHECK-NEXT:     int j;
// CHECK-EMPTY:
// CHECK-NEXT:     Joined(void);
// CHECK-NEXT:     ~Joined(void);
// CHECK-NEXT: }
// CHECK-NEXT: type = struct Num {
// CHECK-NEXT:     int v;
// CHECK-NEXT:   public:
// CHECK-NEXT:     bool operator< <Num>(const Num &) const;
// CHECK-NEXT:     operator double<double>(void) const;
// CHECK-NEXT: }
// CHECK-NEXT: type = const int *
