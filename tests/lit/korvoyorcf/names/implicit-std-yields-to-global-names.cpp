// GNU C++ mode's own file-scope "using namespace std" must not join std's
// overloads to a name the global namespace declares itself: "::tolower" or
// plain "tolower" passed to an algorithm is the C function alone (a locale
// overload in std made it a set the algorithm's parameter cannot be
// deduced from), and a global variable "count" is not made ambiguous by
// std's algorithm. Names only std declares are still found through it.
// Written directives keep the standard rules, as g++ has them: "::f" is
// the global namespace's own f even when a directive brings another f
// (the directive is followed only when the namespace declares no f);
// unqualified "f" joins both (g++ gives the same values).
// RUN: %korvoyorcf -Xc=cp+gnu_ext+bool --c++11 --no_code_gen --display_error_number %s 2>&1 | FileCheck %s --allow-empty --implicit-check-not=error
extern "C" int tolower(int);
extern "C" int toupper(int);
namespace std {
using ::tolower;
struct locale {};
template <class C> C tolower(C, const locale&);
template <class C> C toupper(C, const locale&);
template <class I, class O, class F> O transform(I b, I e, O o, F f) {
  for (; b != e; ++b, ++o) *o = f(*b);
  return o;
}
template <class I, class T> int count(I, I, const T&) { return 0; }
constexpr int only_in_std(int x) { return x + 1; }
}

int count;

constexpr int f(int) { return 1; }
namespace N {
constexpr int f(double) { return 2; }
constexpr int g(int) { return 3; }
}
using namespace N;
constexpr int g(double) { return 4; }

static_assert(::f(2.5) == 1, "");
static_assert(f(2.5) == 2, "");
static_assert(::g(1) == 4, "");
static_assert(g(1) == 3, "");
static_assert(only_in_std(1) == 2 && ::only_in_std(2) == 3, "");

namespace inner {
int use(char* b) {
  std::transform(b, b + 3, b, tolower);
  return count + ::count;
}
}

int main() {
  char buf[4] = "AbC";
  std::transform(buf, buf + 3, buf, ::tolower);
  std::transform(buf, buf + 3, buf, ::toupper);
  std::transform(buf, buf + 3, buf, tolower);
  std::transform(buf, buf + 3, buf, toupper);
  count = std::count(buf, buf + 3, 'a');
  return ::count + inner::use(buf);
}
