// Library use: a stateful arena allocator without a default constructor in
// vector, list, map, basic_string, unordered_map, deque.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <vector>
#include <list>
#include <map>
#include <string>
#include <memory>
#include <unordered_map>
#include <deque>
// Hands out memory from one fixed buffer to several containers through an allocator that carries a
// pointer to its arena. Each request advances the used offset by its size rounded up to a multiple
// of 8, so 20 bytes take 24, and blocks are never reused. main declares the arena before the
// containers, which are thus destroyed first, while their storage still exists.
struct Arena { char buf[1 << 16]; size_t used = 0; int allocs = 0; void* get(size_t n) { n = (n + 7) & ~size_t(7); void* p = buf + used; used += n; ++allocs; return p; } };
template<class T> struct ArenaAlloc {
  typedef T value_type; Arena* a;
  explicit ArenaAlloc(Arena* x) : a(x) {}
  // Containers convert the allocator to their node types through this constructor; copying the
  // pointer keeps those allocations in the same arena.
  template<class U> ArenaAlloc(const ArenaAlloc<U>& o) : a(o.a) {}
  T* allocate(size_t n) { return static_cast<T*>(a->get(n * sizeof(T))); }
  // Nothing is given back, so blocks a vector outgrows still count in used.
  void deallocate(T*, size_t) {}
  template<class U> struct rebind { typedef ArenaAlloc<U> other; };
};
// Allocators are equal when they share an arena, whatever their element types.
template<class T, class U> bool operator==(const ArenaAlloc<T>& x, const ArenaAlloc<U>& y) { return x.a == y.a; }
template<class T, class U> bool operator!=(const ArenaAlloc<T>& x, const ArenaAlloc<U>& y) { return x.a != y.a; }
typedef std::basic_string<char, std::char_traits<char>, ArenaAlloc<char>> astring;
int main() {
  Arena ar;
  std::vector<int, ArenaAlloc<int>> v{ArenaAlloc<int>(&ar)}; for (int i = 0; i < 50; ++i) v.push_back(i * i);
  printf("%d %d in-arena %d\n", v[49], ar.allocs > 0, (char*)v.data() >= ar.buf && (char*)v.data() < ar.buf + sizeof ar.buf);
  // The list nodes come from the arena, but the std::string elements keep their own default
  // allocator.
  std::list<std::string, ArenaAlloc<std::string>> l{ArenaAlloc<std::string>(&ar)}; l.push_back("a"); l.push_back("b"); l.sort(); printf("%u\n", (unsigned)l.size());
  typedef std::pair<const int, double> P; std::map<int, double, std::less<int>, ArenaAlloc<P>> m{std::less<int>(), ArenaAlloc<P>(&ar)}; for (int i = 0; i < 10; ++i) m[i] = i / 2.0; printf("%g\n", m[9]);
  astring s("arena string that is long enough to need the heap", ArenaAlloc<char>(&ar)); s += " and more"; printf("%s %u\n", s.c_str() + 40, (unsigned)s.size());
  std::unordered_map<int, int, std::hash<int>, std::equal_to<int>, ArenaAlloc<std::pair<const int, int>>> um(8, std::hash<int>(), std::equal_to<int>(), ArenaAlloc<std::pair<const int, int>>(&ar));
  for (int i = 0; i < 30; ++i) um[i] = -i; printf("%d %u\n", um[17], (unsigned)um.size());
  std::deque<long, ArenaAlloc<long>> dq{ArenaAlloc<long>(&ar)}; for (int i = 0; i < 300; ++i) dq.push_front(i); printf("%ld\n", dq[0] + dq[299]);
  // The shared vector object and its reference count go in the arena; its three ints use the
  // default allocator.
  auto sp = std::allocate_shared<std::vector<int>>(ArenaAlloc<std::vector<int>>(&ar), 3, 7); printf("%d\n", (*sp)[2]);
  std::vector<int, ArenaAlloc<int>> v2(v); printf("%d %d\n", v2.get_allocator() == v.get_allocator(), v2[7]);
  // Exact totals depend on the library's growth and node sizes, so thresholds are printed instead.
  printf("used>0 %d allocs>10 %d\n", ar.used > 0, ar.allocs > 10);
  return 0;
}
