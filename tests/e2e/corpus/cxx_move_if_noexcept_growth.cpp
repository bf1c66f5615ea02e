// EXCEPTIONS
// A growable array that, like the standard containers, moves its elements
// to new storage only when their move constructor cannot throw and copies
// them otherwise: elements whose move is implicit (a class of members with
// noexcept moves), defaulted, user-written noexcept, and one that may
// throw; the copies and moves counted show which was chosen.
#include <stdio.h>
#include <stdlib.h>
template <class T> T&& declval() noexcept;
template <class T> struct rm { typedef T type; };
template <class T> struct rm<T&> { typedef T type; };
template <class T> typename rm<T>::type&& move(T&& t) noexcept { return static_cast<typename rm<T>::type&&>(t); }
template <bool B> struct Tag {};
template <class T> T&& move_or_copy(T& t, Tag<true>) { return move(t); }
template <class T> const T& move_or_copy(T& t, Tag<false>) { return t; }
inline void* operator new(size_t, void* p) noexcept { return p; }
static int copies, moves;
struct Tracked {
  int v;
  explicit Tracked(int x = 0) : v(x) {}
  Tracked(const Tracked& o) : v(o.v) { ++copies; }
  Tracked(Tracked&& o) noexcept : v(o.v) { ++moves; }
  Tracked& operator=(const Tracked& o) { v = o.v; ++copies; return *this; }
  ~Tracked() {}
};
struct Pair { Tracked a, b; };                  // implicit move: noexcept
struct Named { Tracked t; Named() = default; Named(Named&&) = default; Named(const Named&) = default; };
struct Risky {
  Tracked t;
  Risky() {}
  Risky(const Risky& o) : t(o.t) {}
  Risky(Risky&& o) : t(move(o.t)) {}                // may throw: copied on growth
};
struct Inherits : Pair { int extra = 0; Inherits() {} };
template <class T> class Grow {
  T* data = nullptr;
  int n = 0, cap = 0;
 public:
  ~Grow() { for (int i = 0; i < n; ++i) data[i].~T(); free(data); }
  void push(const T& v) {
    if (n == cap) {
      int nc = cap ? cap * 2 : 1;
      T* nd = static_cast<T*>(malloc(sizeof(T) * nc));
      for (int i = 0; i < n; ++i) {
        new (nd + i) T(move_or_copy(data[i], Tag<noexcept(T(declval<T>()))>()));
        data[i].~T();
      }
      free(data);
      data = nd;
      cap = nc;
    }
    new (data + n++) T(v);
  }
};
template <class T> void run(const char* name) {
  copies = moves = 0;
  {
    Grow<T> g;
    T item;
    for (int i = 0; i < 9; ++i) g.push(item);
  }
  printf("%-8s noexcept move %d: copies %d moves %d\n", name, (int)noexcept(T(declval<T>())), copies, moves);
}
int main() {
  run<Tracked>("tracked");
  run<Pair>("pair");
  run<Named>("named");
  run<Risky>("risky");
  run<Inherits>("inherits");
  return 0;
}
