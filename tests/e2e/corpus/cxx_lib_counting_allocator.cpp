// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// A user's counting allocator (the C++11 minimal form, rebound by each
// container to its node type) under std::vector, std::list, std::map,
// std::deque, std::unordered_map and a std::basic_string; the counts of
// allocations and of bytes still held are checked after each container
// ends, and an unordered_map's bucket counts as it grows, after rehash
// and after reserve (the steps of the library's bucket policy). Beside
// it: operator new with std::nothrow, placement new into
// std::aligned_storage, std::uninitialized_copy/uninitialized_fill_n with
// explicit destruction, std::addressof on a type with its own operator&,
// and std::allocator_traits.
#include <cstdio>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

// Checks that containers return all the memory they take, then exercises raw storage and manual
// lifetimes on Odd. Each Counting instance writes to the one global stats, whatever type it was
// rebound to. A container lives in its own block and report follows the closing brace, so allocs
// and frees should match and live should be 0; report then clears stats for the next container.
struct Stats { long allocs, frees, live_bytes, peak_bytes; };
static Stats stats;

template <class T> struct Counting {
  typedef T value_type;
  Counting() {}
  // Containers need this conversion to turn the allocator they are given into one for their node
  // type.
  template <class U> Counting(const Counting<U>&) {}
  T* allocate(std::size_t n) {
    ++stats.allocs;
    stats.live_bytes += long(n * sizeof(T));
    if (stats.live_bytes > stats.peak_bytes) stats.peak_bytes = stats.live_bytes;
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  // n must be the count passed to allocate for this block, or live_bytes would not return to 0.
  void deallocate(T* p, std::size_t n) {
    ++stats.frees;
    stats.live_bytes -= long(n * sizeof(T));
    ::operator delete(p);
  }
};
// Any instance may free what another allocated, because the allocator holds no state.
template <class T, class U> bool operator==(const Counting<T>&, const Counting<U>&) { return true; }
template <class T, class U> bool operator!=(const Counting<T>&, const Counting<U>&) { return false; }

static void report(const char* what) {
  std::printf("%-10s allocs %ld frees %ld live %ld peak>0 %d\n", what, stats.allocs, stats.frees, stats.live_bytes,
              stats.peak_bytes > 0);
  stats = Stats();
}

// Its operator& hides the real address, so generic code must use std::addressof. destroyed counts
// destructor runs, which main uses to follow manual lifetimes.
struct Odd {
  int v;
  explicit Odd(int x) : v(x) {}
  Odd* operator&() { return nullptr; }
  ~Odd() { ++destroyed; }
  static int destroyed;
};
int Odd::destroyed = 0;

int main() {
  {
    std::vector<int, Counting<int>> v;
    for (int i = 0; i < 100; ++i) v.push_back(i * i);
    long sum = 0;
    for (int x : v) sum += x;
    std::printf("vector sum %ld size %u\n", sum, unsigned(v.size()));
    v.shrink_to_fit();
  }
  report("vector");
  {
    std::list<std::pair<int, double>, Counting<std::pair<int, double>>> l;
    for (int i = 0; i < 10; ++i) l.emplace_back(i, i / 4.0);
    // Drops 0, 3, 6 and 9, leaving six elements with 8 at the back, stored with 2.00.
    l.remove_if([](const std::pair<int, double>& p) { return p.first % 3 == 0; });
    std::printf("list size %u back %.2f\n", unsigned(l.size()), l.back().second);
  }
  report("list");
  {
    typedef std::map<int, int, std::less<int>, Counting<std::pair<const int, int>>> Map;
    Map m;
    // Twenty values fall on seven keys; key 6 collects 6 + 13 = 19.
    for (int i = 0; i < 20; ++i) m[i % 7] += i;
    Map copy = m;
    copy.erase(3);
    std::printf("map size %u copy %u m[6] %d\n", unsigned(m.size()), unsigned(copy.size()), m[6]);
  }
  report("map");
  {
    std::deque<long, Counting<long>> d;
    // Even numbers go to the front and odd ones to the back, so the ends are 298 and 299.
    for (int i = 0; i < 300; ++i) (i % 2 ? d.push_back(i) : d.push_front(i));
    std::printf("deque front %ld back %ld\n", d.front(), d.back());
  }
  report("deque");
  {
    std::unordered_map<int, int, std::hash<int>, std::equal_to<int>, Counting<std::pair<const int, int>>> h;
    // Evaluated as (i * 31) % 17, which reaches all 17 residues. Key 0 is hit by 0, 17 and 34, so
    // it ends as 34.
    for (int i = 0; i < 50; ++i) h[i * 31 % 17] = i;
    std::printf("unordered size %u h[0] %d\n", unsigned(h.size()), h[0]);
    // This map and sized use the default allocator, so they don't add to stats.
    std::unordered_map<int, int> grow;
    std::size_t buckets = grow.bucket_count();
    std::printf("buckets %u", unsigned(buckets));
    for (int i = 0; i < 300; ++i) {
      grow[i] = i;
      // buckets is updated inside the call, so a pair is printed only when the count changes.
      if (grow.bucket_count() != buckets) std::printf(" %d:%u", i, unsigned(buckets = grow.bucket_count()));
    }
    grow.clear();
    // With no elements left, 20 is the lower bound that matters, so the table may shrink.
    grow.rehash(20);
    std::printf(" | cleared %u", unsigned(grow.bucket_count()));
    std::unordered_map<int, int> sized(40);
    // reserve counts elements, not buckets; at the default load factor of 1.0 it needs at least
    // 1000 buckets.
    sized.reserve(1000);
    std::printf(" sized %u max_load %.1f\n", unsigned(sized.bucket_count()), sized.max_load_factor());
  }
  report("unordered");
  {
    typedef std::basic_string<char, std::char_traits<char>, Counting<char>> CString;
    CString s("short");
    CString big(100, 'x');
    big += s;
    // Of the 105 characters, substr(98) keeps the last two x's and the appended word: "xxshort".
    std::printf("string %u %s\n", unsigned(big.size()), big.substr(98).c_str());
  }
  report("string");

  // The trailing () zeroes the array, which the p[3] test relies on.
  int* p = new (std::nothrow) int[4]();
  std::printf("nothrow ok %d zeroed %d\n", p != nullptr, p[3] == 0);
  delete[] p;
  typename std::aligned_storage<sizeof(Odd), alignof(Odd)>::type raw;
  // raw is not an Odd, so & here is the built-in operator and gives the true address.
  Odd* placed = new (&raw) Odd(77);
  std::printf("placed %d addressof ok %d operator& %d\n", placed->v, std::addressof(*placed) == placed,
              &*placed == nullptr);
  // Only the destructor is run, since the storage is a local variable and must not be deleted.
  placed->~Odd();
  std::allocator<Odd> alloc;
  typedef std::allocator_traits<std::allocator<Odd>> Traits;
  Odd* arr = Traits::allocate(alloc, 3);
  Odd proto(5);
  // The memory is raw, so the elements are copy-constructed in place; plain assignment would need
  // live objects.
  std::uninitialized_fill_n(arr, 3, proto);
  std::printf("filled %d %d %d\n", arr[0].v, arr[1].v, arr[2].v);
  for (int i = 0; i < 3; ++i) Traits::destroy(alloc, arr + i);
  Traits::deallocate(alloc, arr, 3);
  std::vector<Odd> src;
  // Room for both elements avoids a reallocation, whose destructor calls would change the count
  // printed below.
  src.reserve(2);
  src.emplace_back(1);
  src.emplace_back(2);
  Odd* copies = static_cast<Odd*>(::operator new(2 * sizeof(Odd)));
  std::uninitialized_copy(src.begin(), src.end(), copies);
  std::printf("copied %d %d destroyed so far %d\n", copies[0].v, copies[1].v, Odd::destroyed);
  copies[0].~Odd();
  copies[1].~Odd();
  ::operator delete(copies);
  // Prints 6: one placed, three filled and two copied objects. proto and the elements of src are
  // still alive.
  std::printf("destroyed %d max_size>0 %d\n", Odd::destroyed, Traits::max_size(alloc) > 0);
  return 0;
}
