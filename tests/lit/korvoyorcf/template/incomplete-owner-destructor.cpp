// An owner's destructor over a class that is incomplete in this unit (a
// class keeping its implementation behind a pointer, its destructor
// defined in another unit) is never called here, so it is not made: its
// body needs the complete class. A destructor that is called is made.
// REQUIRES: powerpc64-linux-gnu-nm
// RUN: %korvoyorcf -Xc=cp --c++11 -c %s -s %t.o
// RUN: powerpc64-linux-gnu-nm %t.o | FileCheck %s --implicit-check-not=_ZN5OwnerI4ImplED
// CHECK-DAG: T ._Z9pimpl_getRK5Pimpl
// CHECK-DAG: W ._ZN5OwnerIiED2Ev
template <class T> struct Owner {
  T* p;
  ~Owner() {
    static_assert(sizeof(T) > 0, "T is complete");
    delete p;
  }
};
struct Impl;
struct Pimpl {
  Owner<Impl> o;
  Pimpl();
  ~Pimpl();
  int get() const;
};
int pimpl_get(const Pimpl& p) { return p.get(); }
int complete() {
  Owner<int> o = {nullptr};
  return o.p != nullptr;
}
