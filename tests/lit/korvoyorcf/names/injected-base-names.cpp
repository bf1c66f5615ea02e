// The injected name of a class template instance reached from a derived
// class. In a member of R<T>, "R::g()" and "R::newa::g()" name the class
// and its dependent base (they were reported as unexpanded parameter
// packs). Below GNU version 4.5 the bare base name "newa" in Q is the class
// template itself, named without its arguments (443, as in an expression);
// from 4.5 it is the base.
// RUN: %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck --check-prefix=OLD %s < %t
// RUN: %korvoyorcf -Xc=cp --c++11 -Xgnuversion=450 --display_error_number --no_code_gen %s > %t.new 2>&1 || true
// RUN: FileCheck --check-prefix=NEW --allow-empty %s < %t.new
// OLD-NOT: error 2074
// NEW-NOT: error
// NEW-NOT: warning
// NEW-NOT: is not available yet
template <class T> struct newa {
  T v;
  newa() : v(1) {}
  int g() { return 3; }
};
template <class T> struct R : newa<T> {
  int f() { return R::g() + R::newa::g(); }
  int h() { typename R::newa x; return x.g(); }
};
struct Q : newa<long> {
  int f() { return newa().g(); }
  // OLD: (25,19): error 443: argument list for class template "newa" is missing
  int h() { return sizeof(newa); }
  // OLD: (27,26): error 443: argument list for class template "newa" is missing
};
int use() {
  R<int> r;
  Q q;
  return r.f() + r.h() + q.f() + q.h();
}
// OLD-NOT: error
// OLD-NOT: is not available yet
