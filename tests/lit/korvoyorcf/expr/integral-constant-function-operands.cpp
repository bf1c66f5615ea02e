// Under the C++11 rules an integral constant expression (static_assert,
// an array bound, an enumerator, a template argument) is folded whole: a
// function name, "&", "*" and a string literal may appear inside it (were
// 158, 60 and 849, as before C++11, where they stay). The same table as g++ -std=c++11 and
// -std=c++03 -pedantic-errors.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | count 0
// RUN: %korvoyorcf -Xc=cp+bool --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck --check-prefix=CXX03 %s --implicit-check-not=error < %t
int g();
#ifdef __cpp_constexpr
constexpr int seven() { return 7; }
constexpr int apply(int (*p)()) { return p(); }
constexpr int k = 3;
constexpr const int* kp = &k;
static_assert(apply(seven) == 7, "");
static_assert(apply(&seven) == 7 && *&k == 3 && *kp == 3, "");
int arr[apply(seven)];
enum { E = apply(*&seven) };
template <int N> struct T { static const int n = N; };
int z = T<apply(seven)>::n;
static_assert(sizeof(arr) == 7 * sizeof(int) && E == 7, "");
constexpr unsigned length(const char* s) { return *s ? 1 + length(s + 1) : 0; }
static_assert(length("hello") == 5 && "abc"[1] == 'b', "");
char bytes[length("abc")];
enum { L = length("ab") };
int w = T<length("four")>::n;
static_assert(sizeof(bytes) == 3 && L == 2, "");
#else
enum { E = sizeof(g()) + (&g != 0) };
// CXX03: ([[@LINE-1]],26): error 60: this operator is not allowed in an integral constant expression
// CXX03: ([[@LINE-2]],27): error 158: expression must be an integral constant expression
enum { F = "ab"[0] };
// CXX03: ([[@LINE-1]],11): error 849: expression must have integral or enum type
// CXX03: ([[@LINE-2]],15): error 60: this operator is not allowed in an integral constant expression
#endif
