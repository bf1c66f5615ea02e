// A reference parameter's array referent may be more qualified than the
// argument's array: "const int (&)[N]" deduces N from an int[2] (the
// constructor of std::sregex_token_iterator that takes a list of
// submatches), "const T (&)[N]" T and N from an int[3] and a two-level
// array. An argument more qualified than the parameter still deduces
// nothing. In partial ordering a bound that is the other template's
// parameter stands for any value: "const T (&)[N]" is more specialized
// than "T (&)[N]", "int (&)[N]" than "T (&)[N]", "T (&)[N][M]" than
// "T (&)[N]". Before, no candidate matched an array that was not const,
// and those pairs were ambiguous.
// The answers are g++'s (g++ -std=c++11 -fsyntax-only accepts the file
// without BAD).
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s --check-prefix=GOOD
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen -DBAD %s 2>&1 | FileCheck %s --check-prefix=BAD
// GOOD-NOT: error
// BAD: error: no instance of function template "plain" matches the argument list
// BAD-NEXT: argument types are: (const int [2])
typedef decltype(sizeof 0) size_t;
template <typename T, typename U> struct same { static constexpr bool value = false; };
template <typename T> struct same<T, T> { static constexpr bool value = true; };
template <size_t N> char (&count(const int (&)[N]))[N];
template <class T, size_t N> T first(const T (&)[N]);
template <class T, size_t N> char (&vcount(const volatile T (&)[N]))[N];
template <class T, size_t N, size_t M> char (&rows(const T (&)[N][M]))[N * 10 + M];
template <size_t N> char (&plain(int (&)[N]))[N];
template <class T, size_t N> char (&rank(T (&)[N]))[1];
template <class T, size_t N> char (&rank(const T (&)[N]))[2];
template <class T, size_t N> char (&h(T (&)[N]))[1];
template <size_t N> char (&h(int (&)[N]))[2];
template <class T, size_t N, size_t M> char (&k(T (&)[N][M]))[1];
template <class T, size_t N> char (&k(T (&)[N]))[2];
template <class T> char (&k(T &))[3];
template <size_t N> char (&lit(const char (&)[N]))[1];
template <class T> char (&lit(const T &))[2];
struct R {};
template <class C> struct tokens {
  int n;
  tokens(const R &, int = 0) : n(1) {}
  template <size_t N> tokens(const R &, const int (&)[N], int = 0) : n(N) {}
};
int two[2];
const int ctwo[2] = {1, 2};
long three[3];
short grid[2][3];
static_assert(sizeof(count(two)) == 2 && sizeof(count(ctwo)) == 2, "");
static_assert(same<decltype(first(three)), long>::value, "");
static_assert(sizeof(vcount(three)) == 3, "");
static_assert(sizeof(rows(grid)) == 23, "");
static_assert(sizeof(rank(two)) == 1 && sizeof(rank(ctwo)) == 2, "");
static_assert(sizeof(h(two)) == 2 && sizeof(h(three)) == 1, "");
static_assert(sizeof(k(grid)) == 1 && sizeof(k(three)) == 2 && sizeof(k(*three)) == 3, "");
static_assert(sizeof(lit("abc")) == 1 && sizeof(lit(3)) == 2, "");
int made() { return tokens<char>(R(), two).n; }
#ifdef BAD
int bad() { return sizeof(plain(ctwo)); }
#endif
