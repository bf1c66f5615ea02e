// Library use: a counting allocator in vector, map, list, set and
// allocate_shared; allocator_traits; balanced allocation.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <vector>
#include <map>
#include <list>
#include <string>
#include <memory>
#include <set>
// Counts bytes and live blocks for a group of containers, then checks that everything allocated
// was released. The counters are at file level so that all instantiations of the allocator
// template share them, whatever type they allocate. The containers live in an inner block, and the
// final balance is read after that block has run their destructors. Counts printed in between are
// cumulative across the containers still alive.
static long allocated, freed, live_blocks;
template<class T> struct Counting {
  typedef T value_type;
  int tag;
  Counting(int t = 0) : tag(t) {}
  // Containers such as map and list allocate nodes rather than plain elements, so they convert the
  // allocator to another type; the tag must survive that.
  template<class U> Counting(const Counting<U>& o) : tag(o.tag) {}
  T* allocate(size_t n) { allocated += n * sizeof(T); ++live_blocks; return static_cast<T*>(::operator new(n * sizeof(T))); }
  // n must match the count given to allocate, or the byte totals drift apart.
  void deallocate(T* p, size_t n) { freed += n * sizeof(T); --live_blocks; ::operator delete(p); }
};
// Equal allocators promise that each can free the other's memory; here the tag alone decides.
template<class T, class U> bool operator==(const Counting<T>& a, const Counting<U>& b) { return a.tag == b.tag; }
template<class T, class U> bool operator!=(const Counting<T>& a, const Counting<U>& b) { return !(a == b); }
int main() {
  {
    std::vector<int, Counting<int>> v(Counting<int>(1));
    for (int i = 0; i < 100; ++i) v.push_back(i);
    // The byte total includes buffers already discarded during growth, hence a lower bound.
    printf("vec live %ld allocated>=400 %d tag %d\n", live_blocks, allocated >= 400, v.get_allocator().tag);
    std::map<int, std::string, std::less<int>, Counting<std::pair<const int, std::string>>> m;
    for (int i = 0; i < 10; ++i) m[i] = "v";
    printf("map live %ld\n", live_blocks);
    std::list<double, Counting<double>> l(5, 1.5); l.pop_front(); printf("list live %ld sum %g\n", live_blocks, l.front() * l.size());
    std::set<int, std::less<int>, Counting<int>> s{3, 1, 2}; printf("set live %ld\n", live_blocks);
    // The string object and its reference counts share a single counted block.
    auto sp = std::allocate_shared<std::string>(Counting<std::string>(2), "shared"); printf("sp live %ld %s\n", live_blocks, sp->c_str());
    // The copy inherits tag 1, so both allocators are equal, as swap requires when allocators are
    // not exchanged.
    std::vector<int, Counting<int>> w(v); w.swap(v); printf("%u\n", (unsigned)w.size());
    // Counting has no construct or destroy, so the traits supply defaults.
    typedef std::allocator_traits<Counting<int>> tr; Counting<int> al; int* p = tr::allocate(al, 4); tr::construct(al, p, 5); printf("%d\n", *p); tr::destroy(al, p); tr::deallocate(al, p, 4);
  }
  printf("end live %ld balanced %d\n", live_blocks, allocated == freed);
  return 0;
}
