// With --remove_unneeded_entities a C++ unit keeps everything its
// definitions and the lowered code reach: a class that is reached stays
// whole (its members, the members of a template instance, an odr-used
// constexpr static member, the virtual functions its table names and what
// those call, its generated members), and so do statics reached only from a
// virtual function, a default member initializer, the initializer of an
// instance's static member or an exception's destructor. Statics and
// classes nothing names go (the IL dump), and so do inline functions
// nothing uses (remove-unneeded-inline.cpp). The option
// changes no symbol of the object (nm), and the program runs at -O0 and
// -O2: the exit status is the number of the first failed check, 42 when all
// hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=cp+bool+rtti+exceptions --c++11 --no_code_gen -tr1 --remove_unneeded_entities %s 2>/dev/null | FileCheck --check-prefix=REMOVE %s --implicit-check-not=unused_
// RUN: %korvoyorcf -Xc=cp+bool+rtti+exceptions --c++11 --no_code_gen -tr1 %s 2>/dev/null | FileCheck --check-prefix=KEEP %s
// RUN: %korvoyorcf -Xc=cp+bool+rtti+exceptions --c++11 -O0 -s %t/plain.o %s
// RUN: %korvoyorcf -Xc=cp+bool+rtti+exceptions --c++11 -O0 --remove_unneeded_entities -s %t/removed.o %s
// RUN: powerpc64-linux-gnu-nm %t/plain.o | sed 's/^[0-9a-f]* *//' | sort > %t/plain.txt
// RUN: powerpc64-linux-gnu-nm %t/removed.o | sed 's/^[0-9a-f]* *//' | sort > %t/removed.txt
// RUN: diff %t/plain.txt %t/removed.txt
// RUN: FileCheck --check-prefix=SYMS %s < %t/removed.txt
// RUN: sh -c 'KORVO_E2E_CFLAGS="--remove_unneeded_entities -O0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s; test $? -eq 42'
// RUN: sh -c 'KORVO_E2E_CFLAGS="--remove_unneeded_entities -O2" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s; test $? -eq 42'
// EXCEPTIONS

// REMOVE-DAG: ROUTINE sc_static helper_virtual/
// REMOVE-DAG: ROUTINE sc_static helper_nsdmi/
// REMOVE-DAG: ROUTINE sc_static helper_static_member/
// REMOVE-DAG: ROUTINE sc_static helper_cleanup/
// REMOVE-DAG: ROUTINE sc_extern Kind::id/
// REMOVE-DAG: VARIABLE sc_extern {{.*}} Limits::n/
// REMOVE-DAG: VARIABLE sc_extern {{.*}} Limits::big/

// KEEP-DAG: ROUTINE sc_static unused_routine/
// KEEP-DAG: VARIABLE sc_static {{.*}} unused_variable/
// KEEP-DAG: unused_class/unused_class

// SYMS-DAG: W _ZN4KindIiE2idEv
// SYMS-DAG: R _ZN6Limits1nE
// SYMS-DAG: t ._ZNK12_GLOBAL__N_14Impl1fEi
// SYMS-DAG: t ._ZL14helper_virtuali

static int unused_variable = 3;
static int unused_routine() { return 1; }
struct unused_class { int u; };
namespace { struct unused_anon { virtual int f() { return 2; } }; }

static int helper_virtual(int x) { return x * 3; }
static int helper_nsdmi() { return 17; }
static int helper_static_member() { return 44; }
static int cleanups;
static void helper_cleanup() { ++cleanups; }

template <class T> struct Kind { static int id(); };
template <class T> int Kind<T>::id() { return (int)sizeof(T) + 10; }
struct Limits { static constexpr int n = 12; static constexpr long long big = 1LL << 40; };
constexpr int Limits::n;
constexpr long long Limits::big;
inline const int* address_of_n() { return &Limits::n; }
namespace {
struct Base { virtual int f(int) const = 0; virtual ~Base() {} };
struct Impl : Base { int f(int x) const override { return helper_virtual(x); } };
struct Defaults { int a = helper_nsdmi(); };
struct Guard { ~Guard() { helper_cleanup(); } };
}
template <class T> struct Counted { static int s; };
template <class T> int Counted<T>::s = helper_static_member();
static void throws(int x) { Guard g; if (x) throw x; }
Base* make() { return new Impl; }

int main() {
  Base* b = make();
  if (b->f(4) != 12) return 1;
  delete b;
  if (Kind<int>::id() != 14) return 2;
  const long long& big = Limits::big;
  if (*address_of_n() != 12 || big != 1LL << 40) return 3;
  Defaults d;
  if (d.a != 17) return 4;
  if (Counted<char>::s != 44) return 5;
  try { throws(1); } catch (int v) { if (v != 1 || cleanups != 1) return 6; }
  return 42;
}
