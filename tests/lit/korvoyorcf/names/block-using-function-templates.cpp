// A using-declaration of a name whose functions include templates brings
// them all (in a block it hides the enclosing namespace's functions of the
// name): the templates of an overload set were left out, so the outer
// function was called or the name was undefined. The same as g++ -std=c++11.
// (Run-time: corpus cxx_using_function_templates.cpp.)
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1
// RUN: FileCheck %s --implicit-check-not=error < %t
namespace lib {
template <class T> char (&pick(T))[1];
template <class T> char (&pick(T*, int))[2];
char (&mix(double))[3];
template <class T> char (&mix(T))[4];
}  // namespace lib
namespace app {
char (&pick(long))[5];
char (&mix(long))[6];
void inner() {
  using lib::pick;
  using lib::mix;
  static_assert(sizeof(pick(1)) == 1 && sizeof(pick((int*)0, 1)) == 2, "");
  static_assert(sizeof(mix(1)) == 4 && sizeof(mix(1.0)) == 3, "");
}
}  // namespace app
namespace outer {
using lib::pick;
using lib::pick;
static_assert(sizeof(pick(2)) == 1, "");
void f() { pick(1, 2); }
// CHECK: ([[@LINE-1]],11): error 305: no instance of overloaded function "pick" matches the argument list
}  // namespace outer
