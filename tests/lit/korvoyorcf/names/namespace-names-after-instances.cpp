// A class template instantiated inside its own namespace, while that
// namespace is still being read, leaves the namespace's names in place:
// before, every name the namespace had declared so far (the template too)
// was gone after the first instance ("H" and "x" undefined, 20/261). g++
// -std=c++11 -pedantic-errors accepts the same unit.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | count 0
namespace N {
int x;
template <class T> struct H { T v; };
H<int> first;
int y = x;
H<int> second;
struct K { int g(const H<char>& h) { return h.v + x; } };
namespace M {
template <class T> struct G { T w; };
G<int> g1;
}  // namespace M
M::G<long> g2;
H<M::G<int>> nested;
}  // namespace N
namespace N {
H<short> again;
int z = y + x;
}  // namespace N
