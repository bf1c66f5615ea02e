// constexpr functions of template instances in constant expressions: their
// definitions are made when the evaluation needs them; the calls that are
// no constants still are not (g++ -std=c++11 -pedantic-errors
// -fsyntax-only accepts and rejects the same lines). A run-time array
// bound that calls a member function of a temporary is evaluated at run time.
// (Run-time uses: corpus cxx_constexpr_template_members.cpp.)
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
// RUN: printf 'struct T { int v; int get() const { return v; } };\nint f(int n) { int b[T{n}.get()]; return sizeof b; }\n' > %t.cpp
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -s %t.o %t.cpp 2>&1 | count 0
// RUN: powerpc64-linux-gnu-objdump -dr %t.o | FileCheck --check-prefix=BOUND %s
// BOUND: R_PPC64_REL24 ._ZNK1T3getEv
int global = 3;
template <class T> struct W {
  T v;
  constexpr T get() const { return v; }
  constexpr T with_global() const { return v + global; }
  T slow() const { return v; }
  constexpr operator T() const { return v; }
};
template <class T> constexpr T sq(T v) { return v * v; }
template <class T> T not_constexpr(T v) { return v; }
constexpr W<int> w{2};
W<int> runtime{2};
static_assert(w.get() + sq(3) + w == 13, "");
int bad1[w.with_global()];
// CHECK: ([[@LINE-1]],9): error 28: expression must have a constant value
int bad2[w.slow()];
// CHECK: ([[@LINE-1]],9): error 28: expression must have a constant value
int bad3[runtime.get()];
// CHECK: ([[@LINE-1]],9): error 28: expression must have a constant value
int bad4[not_constexpr(2)];
// CHECK: ([[@LINE-1]],22): error 2563: function call must have a constant value in a constant expression
int f(int n) {
  switch (n) {
    case W<long>{4}.get(): return 1;
    case sq(n): return 2;
    // CHECK: ([[@LINE-1]],12): error 28: expression must have a constant value
  }
  return 0;
}
