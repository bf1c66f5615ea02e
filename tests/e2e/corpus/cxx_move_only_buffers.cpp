// Move semantics: a buffer owning heap memory with copy and move
// constructors and assignments counted, static_cast<T&&> and a hand-written
// move/forward, moving into and out of functions, a move-only handle kept
// in an array, swap through moves, self-move-assignment guarded, and
// overloads on lvalue/rvalue references.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
// Follows heap buffers and an integer handle through copies and moves, with report printing the
// running counters after each stage. Buf gives every non-null block one owner: a move steals the
// pointer and empties the source, so release later finds nothing there to free. Handle cannot be
// copied and marks a moved-from source with -1. The relay and kind pair shows which reference
// category survives forwarding.
template <class T> struct rm_ref { typedef T type; };
template <class T> struct rm_ref<T&> { typedef T type; };
template <class T> struct rm_ref<T&&> { typedef T type; };
template <class T> typename rm_ref<T>::type&& move(T&& t) { return static_cast<typename rm_ref<T>::type&&>(t); }
// T cannot be deduced through rm_ref, so callers must name it; relay's T is Buf& for an lvalue,
// which collapses the cast back to an lvalue.
template <class T> T&& forward(typename rm_ref<T>::type& t) { return static_cast<T&&>(t); }
static int copies, moves, frees;
class Buf {
  char* p;
  size_t n;
 public:
  explicit Buf(const char* s) : p(nullptr), n(strlen(s)) { p = (char*)malloc(n + 1); memcpy(p, s, n + 1); }
  Buf(const Buf& o) : p((char*)malloc(o.n + 1)), n(o.n) { memcpy(p, o.p, n + 1); ++copies; }
  Buf(Buf&& o) noexcept : p(o.p), n(o.n) { o.p = nullptr; o.n = 0; ++moves; }
  Buf& operator=(const Buf& o) {
    // The copy is complete before the old block goes; moving from t then counts one copy and one
    // move.
    if (this != &o) { Buf t(o); *this = move(t); }
    return *this;
  }
  Buf& operator=(Buf&& o) noexcept {
    // Without the guard, a self-move would free the block and leave the buffer empty.
    if (this != &o) { release(); p = o.p; n = o.n; o.p = nullptr; o.n = 0; ++moves; }
    return *this;
  }
  ~Buf() { release(); }
  void release() { if (p) { free(p); ++frees; } p = nullptr; n = 0; }
  const char* str() const { return p ? p : "(empty)"; }
  size_t size() const { return n; }
  Buf operator+(const Buf& o) const {
    char tmp[128];
    strcpy(tmp, str()); strcat(tmp, o.str());
    return Buf(tmp);
  }
};
// Three moves and no allocation; t ends up empty, so its destructor adds nothing to frees.
template <class T> void swap_(T& a, T& b) { T t(move(a)); a = move(b); b = move(t); }
const char* kind(Buf&) { return "lvalue"; }
const char* kind(const Buf&) { return "const lvalue"; }
const char* kind(Buf&&) { return "rvalue"; }
template <class T> const char* relay(T&& t) { return kind(forward<T>(t)); }
Buf make(const char* s) { Buf b(s); return b; }
Buf pass_through(Buf b) { return b; }
class Handle {
  int fd;
 public:
  explicit Handle(int f = -1) : fd(f) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle(Handle&& o) : fd(o.fd) { o.fd = -1; }
  // Exchanges the values instead of resetting the source: hs[2] = move(h) with 5 and 4 leaves h
  // holding 5.
  Handle& operator=(Handle&& o) { int t = fd; fd = o.fd; o.fd = t; return *this; }
  int get() const { return fd; }
};
static void report(const char* at) { printf("%-10s copies %d moves %d frees %d\n", at, copies, moves, frees); }
int main() {
  Buf a("alpha"), b("beta");
  report("start");
  Buf c = a;
  report("copy");
  Buf d = move(c);
  printf("c=%s d=%s\n", c.str(), d.str());
  report("move");
  swap_(a, b);
  printf("a=%s b=%s\n", a.str(), b.str());
  report("swap");
  Buf e = make("made");
  Buf f = pass_through(move(e));
  printf("e=%s f=%s\n", e.str(), f.str());
  report("through");
  Buf g = a + b + f;
  printf("g=%s (%u)\n", g.str(), (unsigned)g.size());
  report("concat");
  g = g;
  g = move(g);
  printf("g=%s\n", g.str());
  a = d;
  report("assign");
  const Buf& cr = b;
  printf("%s %s %s %s\n", relay(a), relay(cr), relay(Buf("t")), relay(move(a)));
  Handle hs[3] = {Handle(3), Handle(4), Handle(5)};
  Handle h = move(hs[1]);
  hs[2] = move(h);
  printf("handles %d %d %d h %d\n", hs[0].get(), hs[1].get(), hs[2].get(), h.get());
  return 0;
}
