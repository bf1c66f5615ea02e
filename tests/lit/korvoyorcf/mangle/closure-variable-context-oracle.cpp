// Closures of a namespace-scope variable's initializer are named in the
// variable's context ("7add_oneM" before "UliE_"), numbered per variable,
// with the internal-linkage mark of a static variable's name; instances
// over them and their members are weak for an external variable (another
// unit may define them alike) and local for a static one or one of the
// unnamed namespace. Names and bindings must be the reference compiler's
// (global, weak or local).
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++14 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++14 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* \([A-Za-z]\) \.\{0,1\}\([_A-Za-z].*\)$/\2 \1/p' | grep -E '^(_Z|[a-z])' | grep -v static_initialization | sed 's/ [VW]$/ weak/; s/ [A-Z]$/ global/; s/ [a-z]$/ local/' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* \([A-Za-z]\) \([_A-Za-z].*\)$/\2 \1/p' | grep -E '^(_Z|[a-z])' | grep -v static_initialization | sed 's/ [VW]$/ weak/; s/ [A-Z]$/ global/; s/ [a-z]$/ local/' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt

template <class F> int apply(F f, int x) { return f(x); }
auto add_one = [](int x) { return x + 1; };
namespace ns {
auto twice = [](int x) { return 2 * x; };
int v = [] { return 3; }();
}
static auto hidden = [](int x) { return x + 4; };
namespace {
auto unnamed = [](int x) { return x + 5; };
}
auto nested = [](int x) {
  auto inner = [](int y) { return y; };
  return inner(x) + 6;
};
int use() {
  return apply(add_one, 1) + apply(ns::twice, 2) + apply(hidden, 3) + apply(unnamed, 4) + apply(nested, 5);
}
