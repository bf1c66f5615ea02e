// With --remove_unneeded_entities an inline function or template instance
// nothing uses goes, and with it what only it reached: a static variable
// and routine named only by an unused inline function were written to the
// object under the option (and not without it). What the lowering comes
// to call stays though no source names it: constructors, destructors and
// assignments the implicit members call, virtual functions and the other
// members of a class with a table, a class's operator delete (the deleting
// destructor), a lambda's call operator behind its pointer conversion, a
// default argument of a constructor an implicit constructor calls;
// explicit instantiations (of a function or of a class: its inline
// members) and specializations are written unused. The
// object's symbols are those without the option (nm), and the program
// runs at -O0 and -O2: the exit status is the number of the first failed
// check, 42 when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=cp+bool+rtti+exceptions --c++11 --no_code_gen -tr1 --remove_unneeded_entities %s 2>/dev/null | FileCheck --check-prefix=REMOVE %s --implicit-check-not=unused_
// RUN: %korvoyorcf -Xc=cp+bool+rtti+exceptions --c++11 -O0 -s %t/plain.o %s
// RUN: %korvoyorcf -Xc=cp+bool+rtti+exceptions --c++11 -O0 --remove_unneeded_entities -s %t/removed.o %s
// RUN: powerpc64-linux-gnu-nm %t/plain.o | sed 's/^[0-9a-f]* *//' | sort > %t/plain.txt
// RUN: powerpc64-linux-gnu-nm %t/removed.o | sed 's/^[0-9a-f]* *//' | sort > %t/removed.txt
// RUN: diff %t/plain.txt %t/removed.txt
// RUN: FileCheck --check-prefix=SYMS %s < %t/removed.txt
// RUN: sh -c 'KORVO_E2E_CFLAGS="--remove_unneeded_entities -O0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s; test $? -eq 42'
// RUN: sh -c 'KORVO_E2E_CFLAGS="--remove_unneeded_entities -O2" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s; test $? -eq 42'

// REMOVE-DAG: ROUTINE {{.*}} via_default/
// REMOVE-DAG: ROUTINE {{.*}} via_template/
// REMOVE-DAG: ROUTINE {{.*}} Shape::helper/
// REMOVE-DAG: ROUTINE {{.*}} Shape::operatordelete/
// REMOVE-DAG: ROUTINE {{.*}} Part::operator=/

// SYMS-DAG: W ._Z8instanceIsEiT_
// SYMS-DAG: T ._Z8instanceIcEiT_
// SYMS-DAG: W ._ZNK5Shape6helperEv
// SYMS-DAG: W ._ZN4PartaSERKS_
// SYMS-DAG: W ._ZN5ShapedlEPv
// SYMS-DAG: W ._ZNK3BoxIiE13unused_memberEv

static int unused_counter;
static int unused_helper(int x) { return x * 9 + unused_counter; }
inline int unused_inline(int x) { return unused_helper(x); }
template <class T> T unused_template(T x) { return unused_inline((int)x); }
inline int unused_caller() { return unused_template(2.0); }
struct unused_plain { int m(int x) { return unused_inline(x); } };

static int calls;
inline int via_default() { return ++calls; }
inline int take_default(int v = via_default()) { return v; }
inline int via_init() { return 5; }
int initialized = via_init();
inline int via_template(int x) { return x + 1; }
template <class T> int instance(T x) { return via_template((int)x); }
template int instance<short>(short);
template <> int instance<char>(char) { return 70; }
inline int via_pointer(int x) { return x * 2; }
int (*pointer)(int) = via_pointer;

struct Part {
  int v = 0;
  Part() : v(3) {}
  Part& operator=(const Part& o) { v = o.v + 100; return *this; }
  ~Part() { ++calls; }
};
struct Whole { Part p; };

inline int from_default() { return 6; }
struct WithDefault { int e; WithDefault(int v = from_default()) : e(v) {} };
struct Outer { WithDefault inner; };
template <class T> struct Box { T v; T unused_member() const { return v * 100; } };
template struct Box<int>;

struct Shape {
  virtual int area() const { return 1; }
  int helper() const { return 11; }
  virtual ~Shape() {}
  static void operator delete(void* p) { ++calls; ::operator delete(p); }
};
struct Square : Shape { int area() const override { return helper() * 2; } };

int main() {
  if (take_default() != 1) return 1;
  if (initialized != 5 || instance(3) != 4 || pointer(4) != 8) return 2;
  { Whole a, b; b.p.v = 7; a = b; if (a.p.v != 107) return 3; }
  if (calls != 3) return 4;
  Shape* s = new Square;
  if (s->area() != 22) return 5;
  delete s;
  if (calls != 4) return 6;
  auto twice = [](int x) { return x * 2; };
  int (*fp)(int) = twice;
  if (fp(21) != 42) return 7;
  Outer o;
  if (o.inner.e != 6) return 8;
  return 42;
}
