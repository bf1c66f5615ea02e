// The type information of closures: typeid of a lambda's closure names the
// closure as g++ does (its call operator's parameter types, top-level
// const dropped, its number among its function's lambdas), in a function,
// a member function and a lambda; two closures are different types, a
// closure and its copy the same.
#include <stdio.h>
#include <typeinfo>
struct Holder {
  int v;
  const std::type_info& member() { auto m = [this](double d) { return v + d; }; return typeid(m); }
};
int main() {
  int k = 1;
  auto none = [] { return 1; };
  auto param = [](int x, char c) { return x + c; };
  auto konst = [](const int x) { return x; };
  auto captures = [k, &none](long l) { return k + l + none(); };
  auto outer = [](int x) { auto inner = [x](short s) { return x + s; }; return typeid(inner).name(); };
  auto copy = param;
  printf("%s\n%s\n%s\n%s\n%s\n", typeid(none).name(), typeid(param).name(), typeid(konst).name(),
         typeid(captures).name(), outer(1));
  Holder h{2};
  printf("%s\n", h.member().name());
  printf("same %d %d\n", typeid(copy) == typeid(param), typeid(none) == typeid(param));
  return none() + param(1, 'a') + konst(2) + (int)captures(3) - 'a';
}
