// One header of the cross g++'s C++ library and a use of its main
// templates, chosen by the macro named after it (USE_random, ...).
#if defined(USE_random)
#include <random>
// Both ends of the integer distribution are included, so d(g) gives 1 to 6.
int use() { std::mt19937 g(5); std::uniform_int_distribution<int> d(1, 6); std::normal_distribution<double> n;
            std::minstd_rand m; return d(g) + (int)n(g) + (int)m(); }
#elif defined(USE_complex)
#include <complex>
// The product with the conjugate is 5+0i, so the three terms are 5 each and the sum is 15.
double use() { std::complex<double> a(1, 2), b = a * std::conj(a); return std::abs(b) + std::norm(a) + b.real(); }
#elif defined(USE_iostream)
#include <iostream>
int use() { std::cout << 1 << ' ' << 2.5 << "x" << std::endl; int i; std::cin >> i; return i; }
#elif defined(USE_sstream)
#include <sstream>
// The number goes out as text and is parsed back, giving 42.
int use() { std::ostringstream o; o << 42; std::istringstream i(o.str()); int v; i >> v; return v; }
#elif defined(USE_ostream)
#include <ostream>
void use(std::ostream& o) { o << 1 << 'c' << 2.0 << std::flush; }
#elif defined(USE_istream)
#include <istream>
// Formatted extraction skips white space, also before the char.
int use(std::istream& i) { int v; char c; i >> v >> c; return v + c; }
#elif defined(USE_chrono)
#include <chrono>
// duration_cast truncates 1500 ms to 1 s; the mixed sum is kept in milliseconds, 3500, so the
// result is 3501.
long long use() { std::chrono::milliseconds ms(1500); auto s = std::chrono::duration_cast<std::chrono::seconds>(ms);
                  return s.count() + (ms + std::chrono::seconds(2)).count(); }
#elif defined(USE_thread)
#include <thread>
// The count is only a hint and may be 0; no thread is started.
unsigned use() { return std::thread::hardware_concurrency(); }
#elif defined(USE_iomanip)
#include <iomanip>
#include <ostream>
// The width holds for the next output only, while the fill and the base stay set on the stream:
// 255 is written as 000ff.
void use(std::ostream& o) { o << std::setw(5) << std::setfill('0') << std::hex << 255; }
#elif defined(USE_functional)
#include <functional>
int use() { std::function<int(int)> f = [](int x) { return x + 1; }; return f(2) + std::plus<int>()(1, 2); }
#elif defined(USE_tuple)
#include <tuple>
int use() { std::tuple<int, char, double> t(1, 'a', 2.5); return std::get<0>(t) + std::get<1>(t) + std::tuple_size<decltype(t)>::value; }
#elif defined(USE_array)
#include <array>
// The outer braces are for the std::array, the inner ones for the array it holds.
int use() { std::array<int, 3> a = {{1, 2, 3}}; return a[0] + a.back() + (int)a.size(); }
#elif defined(USE_bitset)
#include <bitset>
// Flipping bit 0 clears it: 7 bits stay set and the value is 0x0f0e, so 7 + 3854 = 3861.
unsigned long use() { std::bitset<16> b(0x0f0f); b.flip(0); return b.count() + b.to_ulong(); }
#elif defined(USE_numeric)
#include <numeric>
// The sum is 6 and the inner product 1 + 4 + 9 = 14, together 20.
int use() { int a[] = {1, 2, 3}; return std::accumulate(a, a + 3, 0) + std::inner_product(a, a + 3, a, 0); }
#elif defined(USE_iterator)
#include <iterator>
// A reverse iterator refers to the element before its base, so one made from the end pointer reads
// 3.
int use() { int a[] = {1, 2, 3}; std::reverse_iterator<int*> r(a + 3); return *r + (int)std::distance(a, a + 3); }
#elif defined(USE_unordered_set)
#include <unordered_set>
// The second insert finds an equal key and changes nothing, so size and count are both 1.
int use() { std::unordered_set<int> s; s.insert(3); s.insert(3); return (int)s.size() + (int)s.count(3); }
#elif defined(USE_forward_list)
#include <forward_list>
int use() { std::forward_list<int> l; l.push_front(1); l.push_front(2); return l.front(); }
#elif defined(USE_queue)
#include <queue>
// The priority queue keeps its largest element on top: 5 + 1 = 6.
int use() { std::priority_queue<int> q; q.push(2); q.push(5); std::queue<int> f; f.push(1); return q.top() + f.front(); }
#elif defined(USE_stack)
#include <stack>
int use() { std::stack<int> s; s.push(4); return s.top(); }
#elif defined(USE_type_traits)
#include <type_traits>
int use() { return std::is_same<std::remove_const<const int>::type, int>::value + std::common_type<int, long, char>::type(1); }
#elif defined(USE_limits)
#include <limits>
int use() { return std::numeric_limits<int>::max() + std::numeric_limits<unsigned short>::digits; }
#elif defined(USE_utility)
#include <utility>
int use() { std::pair<int, int> p = std::make_pair(1, 2); std::swap(p.first, p.second); return p.first; }
#elif defined(USE_memory)
#include <memory>
// Each pointer owns its int and frees it on return, after the sum 7 is computed.
int use() { std::unique_ptr<int> u(new int(3)); std::shared_ptr<int> s = std::make_shared<int>(4); return *u + *s; }
#elif defined(USE_algorithm)
#include <algorithm>
int use() { int a[] = {3, 1, 2}; std::sort(a, a + 3); return *std::max_element(a, a + 3) + a[0]; }
#elif defined(USE_cstring)
#include <cstring>
// Only the sign of the memcmp result is specified, so the sum is some value below 3.
int use() { return (int)std::strlen("abc") + std::memcmp("a", "b", 1); }
#elif defined(USE_cstdlib)
#include <cstdlib>
int use() { return std::abs(-3) + std::atoi("4"); }
#elif defined(USE_cstdio)
#include <cstdio>
// printf returns the number of characters written, here 2 with the newline.
int use() { return std::printf("%d\n", 1); }
#elif defined(USE_climits)
#include <climits>
int use() { return INT_MAX + CHAR_BIT; }
#elif defined(USE_cassert)
#include <cassert>
// With NDEBUG defined the assert expands to nothing and x is returned unchecked.
int use(int x) { assert(x > 0); return x; }
#elif defined(USE_valarray)
#include <valarray>
// The value comes before the count: three elements of 1.0, doubled, sum to 6.
double use() { std::valarray<double> v(1.0, 3); return (v * 2.0).sum(); }
#elif defined(USE_regex)
#include <regex>
// regex_match must match the whole string, not a part of it; the dot takes the b.
bool use() { return std::regex_match("ab", std::regex("a.")); }
#endif
