// Generic lambdas over a parameter pack whose signature names the pack
// (a trailing result type, an array bound): the call operator template is
// named over the pack ("sZfp_", "spfp_", "DpDtfp_E"), not after the
// instance's element types, and the closure keeps its "auto..." name
// ("UlDpT_E_"), also for a pack given no element and after other
// parameters. Our object's symbols must be the reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++14 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++14 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
template <class... T> struct tup {};
template <class... T> int take(T...) { return 0; }
int sink;
void counts() {
  auto f = [](auto... xs) -> decltype(sizeof...(xs)) { return sizeof...(xs); };
  sink += f(1, 2.0);
  auto g = [](auto x, auto... xs) -> decltype(sizeof...(xs) + x) { return x; };
  sink += g(1, 2.0, 3);
}
void bounds() {
  auto f = [](auto... xs) -> int (*)[sizeof...(xs) + 1] { return nullptr; };
  f(1, 'c');
  auto g = [](const auto&... xs) -> int (*)[sizeof...(xs)] { return nullptr; };
  g(1, 2);
}
void expansions() {
  auto f = [](auto... xs) -> decltype(take(xs...)) { return take(xs...); };
  sink += f(1, 2.0) + f();
  auto g = [](auto x, auto... xs) -> decltype(take(x, xs...)) { return 0; };
  sink += g(1, 2.0);
  auto h = [](int a, auto... xs) -> decltype(take(a, xs...)) { return 0; };
  sink += h(1, 2L);
  auto k = [](auto... xs) -> decltype(take(xs + 1 ...)) { return 0; };
  sink += k(1, 2L);
  auto m = [](auto&&... xs) -> decltype(take(static_cast<decltype(xs)&&>(xs)...)) { return 0; };
  int i = 0;
  sink += m(i, 2.0);
}
void types() {
  auto f = [](auto... xs) -> tup<decltype(xs)...> { return {}; };
  f(1, 'c');
}
// A pack only counted in the body leaves the names alone.
void body_only() {
  auto f = [](auto... xs) { int a[sizeof...(xs) + 1] = {}; return a[0]; };
  sink += f(1, 'c');
}
int main() {
  counts(); bounds(); expansions(); types(); body_only();
  return sink;
}
