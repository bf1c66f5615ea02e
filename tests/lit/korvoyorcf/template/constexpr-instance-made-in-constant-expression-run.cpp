// A constexpr function template whose first instance a constant expression
// asks for (static_assert, an array bound) has its body read right there:
// the body is a definition of its own, not part of the asking expression.
// A reference parameter read in a local's initializer, a reference local and
// a range-based for (its hidden range reference) were refused with 28 and
// 2547 as if the body stood inside the constant expression. g++ -std=c++14
// accepts the unit; the values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool --c++14 --display_error_number --no_code_gen %s 2>&1 | FileCheck --allow-empty --check-prefix=QUIET %s
// QUIET-NOT: error
// QUIET-NOT: warning
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS=--c++14 %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++14 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
extern "C" int printf(const char*, ...);

struct R {
  int a[3];
  constexpr const int* begin() const { return a; }
  constexpr const int* end() const { return a + 3; }
};

template <class C> constexpr int first(const C& r) { int q = r; return q; }
template <class C> constexpr int twice(const C& r) { const C& s = r; return s + r; }
template <class C> constexpr int total(const C& r) { int s = 0; for (int x : r) s += x; return s; }
template <class T, int N> constexpr T sum(const T (&a)[N]) { T s = 0; for (auto x : a) s += x; return s; }

constexpr R rr{{4, 5, 6}};
constexpr int arr[4] = {1, 2, 3, 4};
static_assert(first(5) == 5, "reference parameter read by a local");
static_assert(twice(4) == 8, "reference local");
static_assert(total(rr) == 15, "range-based for over a class");
int bound[sum(arr)];

int main() {
  R local{{1, 1, 1}};
  int b[2] = {7, 8};
  printf("%d %d %d %d %u\n", first(9), twice(3), total(local), sum(b), (unsigned)sizeof bound);
  return 0;
}
