// std::nullptr_t values: parameters, results, variables (automatic, static,
// members; read even when never written, their value is null), their
// conversions to object, function and member pointers and to bool, overloads
// on them, comparisons, sizes, variable arguments, template arguments and
// a thrown nullptr caught as a pointer or member pointer.
// EXCEPTIONS
#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>

typedef decltype(nullptr) nullptr_type;

struct A {
  int x, y;
  int get() const { return x; }
};
struct Holder {
  int before;
  nullptr_type n;
  int after;
};

static nullptr_type global_null;
static int calls;

nullptr_type pass(nullptr_type n) {
  ++calls;
  return n;
}
nullptr_type side(int* counter) {
  ++*counter;
  return nullptr;
}
const char* which(int*) { return "int*"; }
const char* which(nullptr_type) { return "nullptr_t"; }
template <class T> const char* kind(T*) { return "pointer"; }
template <class T> const char* kind(T) { return "other"; }

int count_nulls(int n, ...) {
  va_list ap;
  va_start(ap, n);
  int nulls = 0;
  for (int i = 0; i < n; ++i)
    if (va_arg(ap, void*) == 0) ++nulls;
  va_end(ap);
  return nulls;
}

int main() {
  nullptr_type local;  // never written: still null when converted
  memset(&local, 0x5a, sizeof local);
  nullptr_type other = nullptr;
  int* p = local;
  const char* s = pass(other);
  void (*f)() = pass(local);
  int A::*pm = local;
  int (A::*pmf)() const = pass(nullptr);
  bool b(local);
  printf("%d %d %d %d %d %d\n", p == 0, s == 0, f == 0, pm == 0, pmf == 0, b);
  A a = {7, 8};
  pm = &A::y;
  printf("%d %d\n", pm ? a.*pm : -1, (pm = global_null) ? 1 : 0);
  Holder h = {1, nullptr, 2};
  int* q = h.n;
  printf("%u %u %d %d %d\n", (unsigned)sizeof(nullptr_type), (unsigned)sizeof(Holder), h.before, h.after, q == 0);
  printf("%s %s %s %s\n", which(nullptr), which(local), which(p), which(pass(nullptr)));
  printf("%s %s\n", kind(nullptr), kind(&a));
  int counter = 0;
  int* r = side(&counter);
  printf("%d %d %d %d\n", r == 0, counter, other == nullptr, p == local);
  printf("%d %d\n", count_nulls(3, nullptr, local, (void*)&a), calls);
  try {
    throw nullptr;
  } catch (int* e) {
    printf("caught int* %d\n", e == 0);
  }
  try {
    throw local;
  } catch (int A::*m) {
    printf("caught int A::* %d\n", m == 0);
  }
  try {
    throw nullptr;
  } catch (int (A::*m)() const) {
    printf("caught int (A::*)() const %d\n", m == 0);
  }
  try {
    throw nullptr;
  } catch (nullptr_type) {
    printf("caught nullptr_t\n");
  }
  return 0;
}
