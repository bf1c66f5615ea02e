// Library use: a recursive printer over nested containers chosen by SFINAE,
// type lists, a matrix template over vectors.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <vector>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <iterator>
// Turns nested containers into text and computes a few results with templates. A type counts as a
// container if it has a nested iterator type, and that test picks the dump overload; containers
// and pairs then call dump again for their parts until a string or number ends the recursion. show
// wraps this by supplying the output string. The type lists and factorial are resolved at compile
// time, while the matrix works at run time.
template<class T> struct is_container { template<class U> static char t(typename U::iterator*); template<class U> static long t(...); static const bool value = sizeof(t<T>(0)) == 1; };
template<class T> typename std::enable_if<!is_container<T>::value>::type dump(const T& v, std::string& out) { out += std::to_string(v); }
// std::string also has an iterator type; this non-template overload wins the tie and prints it
// quoted instead of as a list.
inline void dump(const std::string& s, std::string& out) { out += '"' + s + '"'; }
// Declared early because the container overload below calls it, and lookup through std::pair's own
// namespace would not find it here.
template<class A, class B> void dump(const std::pair<A, B>& p, std::string& out);
template<class C> typename std::enable_if<is_container<C>::value>::type dump(const C& c, std::string& out) { out += '['; bool first = true; for (auto& e : c) { if (!first) out += ','; first = false; dump(e, out); } out += ']'; }
template<class A, class B> void dump(const std::pair<A, B>& p, std::string& out) { dump(p.first, out); out += ':'; dump(p.second, out); }
template<class T> std::string show(const T& v) { std::string s; dump(v, s); return s; }
// The specialization for 0 ends the recursion.
template<int N> struct Fact { static const long value = N * Fact<N - 1>::value; }; template<> struct Fact<0> { static const long value = 1; };
template<class... T> struct TypeList {}; template<class L> struct Len; template<class... T> struct Len<TypeList<T...>> : std::integral_constant<int, sizeof...(T)> {};
// Matching TypeList<T...> exposes the pack so that X can be appended.
template<class L, class X> struct Push; template<class... T, class X> struct Push<TypeList<T...>, X> { typedef TypeList<T..., X> type; };
// Elements start at zero, which the += relies on. The left column count must equal the right row
// count, and the right matrix needs at least one row.
template<class T> struct Matrix { std::vector<std::vector<T>> d; Matrix(int r, int c) : d(r, std::vector<T>(c)) {} Matrix operator*(const Matrix& o) const { Matrix m(d.size(), o.d[0].size()); for (size_t i = 0; i < d.size(); ++i) for (size_t j = 0; j < o.d[0].size(); ++j) for (size_t k = 0; k < o.d.size(); ++k) m.d[i][j] += d[i][k] * o.d[k][j]; return m; } };
int main() {
  std::map<std::string, std::vector<std::pair<int, std::string>>> m{{"k", {{1, "a"}, {2, "b"}}}, {"e", {}}};
  // Map order puts "e" first: ["e":[],"k":[1:"a",2:"b"]].
  printf("%s\n", show(m).c_str());
  std::vector<std::vector<int>> vv{{1, 2}, {3}}; printf("%s %s\n", show(vv).c_str(), show(42).c_str());
  printf("%ld %d\n", Fact<12>::value, Len<Push<TypeList<int, char>, double>::type>::value);
  // Starting from a, 30 products give its 31st power, whose top left element is Fibonacci number
  // 32, 2178309.
  Matrix<long> a(2, 2); a.d = {{1, 1}, {1, 0}}; Matrix<long> r = a; for (int i = 0; i < 30; ++i) r = r * a; printf("%ld\n", r.d[0][0]);
  return 0;
}
