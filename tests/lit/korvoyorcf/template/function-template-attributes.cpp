// The attributes of a function template's declarations go to each of its
// instances, as a plain function's do: a call of a deprecated instance is
// reported (also one only declared, and one made deprecated by a later
// declaration, as for a plain function; the cross g++ keeps only the first
// declaration's attributes there), a format is checked, a noreturn
// instance ends its path, a section places the instance. An attribute that
// does not apply is reported once, not for each instance. The cross g++
// drops a section on template instances, so there is no oracle for the
// placement.
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 --display_error_number -s %t.o %s 2> %t.err
// RUN: FileCheck --check-prefix=WARN %s < %t.err
// RUN: powerpc64-linux-gnu-objdump -t %t.o | FileCheck --check-prefix=SYM %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -Wall -fsyntax-only %s 2>&1 | FileCheck --check-prefix=GXX %s
// REQUIRES: powerpc64-linux-gnu-objdump

// WARN-DAG: (40,31): warning 1229: function "plain(int)" (declared at line 26) was declared deprecated
// WARN-DAG: (40,42): warning 1229: function "old(int)" (declared at line 27) was declared deprecated
// WARN-DAG: (40,51): warning 1229: function "old(long)" (declared at line 27) was declared deprecated
// WARN-DAG: (40,61): warning 1459: function "why(int)" (declared at line 28) was declared deprecated ("use new")
// WARN-DAG: (40,70): warning 1229: function "later(int)" (declared at line 29) was declared deprecated
// WARN-DAG: (40,93): warning 1229: function "N::f(int)" (declared at line 32) was declared deprecated
// WARN-DAG: (41,36): warning 182: argument is incompatible with corresponding format string conversion
// WARN-DAG: (41,55): warning 182: argument is incompatible with corresponding format string conversion
// WARN-DAG: (35,34): warning 1990: attribute "packed" does not apply here
// WARN-NOT: warning
__attribute__((deprecated)) int plain(int v);
template <class T> __attribute__((deprecated)) T old(T v) { return v; }
template <class T> T why(T v) __attribute__((deprecated("use new")));
template <class T> T later(T v);
template <class T> __attribute__((deprecated)) T later(T v);
template <class T> T fresh(T v) { return v; }
namespace N { template <class T> __attribute__((deprecated)) void f(T) {} }
__attribute__((format(printf, 1, 2))) int pf(const char* f, ...);
template <class T> __attribute__((format(printf, 2, 3))) int tf(T tag, const char* f, ...);
template <class T> __attribute__((packed)) T pk(T v) { return v; }
template <class T> __attribute__((noreturn)) void stop(T v);
template <class T> __attribute__((section("tmpl.sec"))) T placed(T v) { return v + 1; }
template <class T> T placed_later(T v);
template <class T> __attribute__((section("later.sec"))) T placed_later(T v) { return v + 2; }
int deprecated_uses() { return plain(1) + old(1) + old(2L) + why(1) + later(1) + fresh(1) + (N::f(1), 0); }
int format_uses() { return pf("%d", "x") + tf(0, "%d", "x"); }
int other_uses(int a) { return pk(1) + pk(2L) + placed(3) + placed('c') + placed_later(4) + (a ? 0 : (stop(a), 0)); }
int ends(int a) {
  if (a) return a;
  stop(a);
}

// SYM-DAG: w F tmpl.sec {{[0-9a-f]+}} {{\.?}}_Z6placedIiET_S0_
// SYM-DAG: w F tmpl.sec {{[0-9a-f]+}} {{\.?}}_Z6placedIcET_S0_
// SYM-DAG: w F later.sec {{[0-9a-f]+}} {{\.?}}_Z12placed_laterIiET_S0_

// GXX-DAG: :40:{{[0-9]+}}: warning: {{.*}}plain(int){{.*}} is deprecated
// GXX-DAG: :40:{{[0-9]+}}: warning: {{.*}}old(T) [with T = int]{{.*}} is deprecated
// GXX-DAG: :40:{{[0-9]+}}: warning: {{.*}}old(T) [with T = long int]{{.*}} is deprecated
// GXX-DAG: :40:{{[0-9]+}}: warning: {{.*}}why(T) [with T = int]{{.*}} is deprecated: use new
// GXX-DAG: :40:{{[0-9]+}}: warning: {{.*}}N::f(T) [with T = int]{{.*}} is deprecated
// GXX-DAG: :41:33: warning: format
// GXX-DAG: :41:52: warning: format
