// Explicit destructor calls that are errors (g++ -fsyntax-only rejects each
// line too): a type that is not the object's, a name that is not a type, a
// pseudo-destructor that is not called, an object that is not a pointer, a
// namespace-qualified destructor of another class; on a template instance,
// a misspelt name, another instance, and the template's name used on an
// object of another class (found neither in that class nor around it).
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
struct S { ~S(); };
struct T { ~T(); };
typedef int I;
typedef long L;
int value;
void errors(S *p, S s, int i) {
  p->~T();
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 480: type used as destructor name does not match type "S"
  i.~L();
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 480: type used as destructor name does not match type "int"
  s.~value();
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 263: not a class or struct name
  i.~I;
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 126: expected a "("
  s->~S();
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 132: expression must have pointer-to-class type
}
namespace N { struct U { ~U(); }; }
void qualified(T* p, N::U* q) {
  p->N::U::~U();
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 480: type used as destructor name does not match type "T"
  q->N::U::~T();
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 824: invalid destructor name for type "N::U"
}
template <class X> struct VBox { VBox(X); ~VBox(); };
void instances(VBox<int>& v, S* p) {
  v.~VBax();
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 263: not a class or struct name
  v.~VBox<long>();
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 480: type used as destructor name does not match type "VBox<int>"
  p->~VBox();
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 263: not a class or struct name
  v.~S();
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 480: type used as destructor name does not match type "VBox<int>"
}
