// A function named only in an unevaluated operand (sizeof, alignof,
// decltype, noexcept, typeid of a non-polymorphic operand) is not called:
// a static function or a local class member declared and never defined is
// accepted there, as g++ does. A call, an address or the typeid of a
// polymorphic glvalue still needs the definition.
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+gnu_ext+rtti --c++11 --display_error_number -s %t.o %s 2>&1 | FileCheck %s --implicit-check-not=error
namespace std {
class type_info {
 public:
  const char* name() const;
};
}  // namespace std
static int g();
static int h();
struct S { int m(); };
static S s;
decltype(g()) a = sizeof(g()) + alignof(decltype(g())) + noexcept(g());
decltype(s.m()) b = sizeof(s.m());
const char* c = typeid(g()).name();
template <class T> struct W { static const int v = sizeof(g()); };
int d = W<int>::v;
int f() {
  struct L { int m(); static int sm(); };
  L l;
  return sizeof(l.m()) + sizeof(L::sm()) + noexcept(l.m()) + typeid(l.m()).name()[0];
}
struct P { virtual ~P(); };
static P& poly();
// CHECK-DAG: ([[@LINE-1]],{{[0-9]+}}): error 115: function "poly()" was referenced but not defined
const char* e = typeid(poly()).name();
static int called();
// CHECK-DAG: ([[@LINE-1]],{{[0-9]+}}): error 115: function "called()" was referenced but not defined
int u = sizeof(called()) + called();
int (*p)() = h;
// CHECK-DAG: (14,{{[0-9]+}}): error 115: function "h()" was referenced but not defined
int k() {
  struct M { int m(); };
  M x;
  // CHECK-DAG: ([[@LINE-2]],{{[0-9]+}}): error 330: local class member function "M::m()" requires a definition
  return typeid(x.m()).name()[0] + x.m();
}
