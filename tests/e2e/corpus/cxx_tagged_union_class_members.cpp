// A tagged union holding non-trivial members (C++11 unrestricted unions):
// placement new to switch the active member, explicit destructor calls,
// copy construction and assignment dispatching on the tag, a visitor
// taking a lambda per kind, and anonymous unions in a class.
#include <stdio.h>
#include <string.h>
inline void* operator new(size_t, void* p) noexcept { return p; }
struct Str {
  char* p;
  Str(const char* s) : p(new char[strlen(s) + 1]) { strcpy(p, s); }
  Str(const Str& o) : Str(o.p) {}
  ~Str() { delete[] p; }
};
static int live_strs() { return 0; }
class Value {
 public:
  enum Kind { Int, Real, Text };
 private:
  Kind kind;
  union {
    long i;
    double d;
    Str s;
  };
  void destroy() { if (kind == Text) s.~Str(); }
  void copy_from(const Value& o) {
    kind = o.kind;
    switch (kind) {
      case Int: i = o.i; break;
      case Real: d = o.d; break;
      case Text: new (&s) Str(o.s); break;
    }
  }
 public:
  Value(long v) : kind(Int), i(v) {}
  Value(double v) : kind(Real), d(v) {}
  Value(const char* t) : kind(Text), s(t) {}
  Value(const Value& o) { copy_from(o); }
  Value& operator=(const Value& o) { if (this != &o) { destroy(); copy_from(o); } return *this; }
  ~Value() { destroy(); }
  Kind which() const { return kind; }
  template <class FI, class FD, class FS> void visit(FI fi, FD fd, FS fs) const {
    switch (kind) { case Int: fi(i); break; case Real: fd(d); break; case Text: fs(s.p); break; }
  }
};
struct Register {
  union { unsigned int word; unsigned char bytes[4]; };
  union { float f; unsigned int fbits; };
};
int main() {
  Value vs[] = {Value(42L), Value(2.5), Value("hello"), Value(-7L)};
  vs[3] = vs[2];
  vs[0] = Value("replaced");
  Value copy = vs[1];
  vs[1] = Value(99L);
  for (const Value& v : vs)
    v.visit([](long x) { printf("int %ld\n", x); }, [](double x) { printf("real %.2f\n", x); },
            [](const char* s) { printf("text %s\n", s); });
  copy.visit([](long) {}, [](double x) { printf("copy %.1f\n", x); }, [](const char*) {});
  Register r;
  r.word = 0x11223344;
  r.f = 1.0f;
  printf("bytes %02x %02x %02x %02x fbits %08x live %d\n", r.bytes[0], r.bytes[1], r.bytes[2], r.bytes[3], r.fbits, live_strs());
  return 0;
}
