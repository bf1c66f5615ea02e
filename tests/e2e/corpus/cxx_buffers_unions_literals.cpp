// CXX_LIBRARY
#include <stdio.h>
#include <stddef.h>
#include <new>
// Buffers and handles: delegating and inheriting constructors, class
// operator new/delete, placement new, an unrestricted union with a
// discriminator, alignas, nullptr overloads, raw strings, char16_t.
struct Pool {
  static unsigned char arena[256];
  static size_t used;
  static int news, deletes;
};
unsigned char Pool::arena[256];
size_t Pool::used = 0;
int Pool::news = 0, Pool::deletes = 0;

struct Buffer {
  int size;
  int fill;
  Buffer(int n, int f) : size(n), fill(f) {}
  // Each shorter constructor delegates to the next, so Buffer() becomes Buffer(16), then
  // Buffer(16, 0); only the two-argument form sets the fields.
  Buffer(int n) : Buffer(n, 0) {}
  Buffer() : Buffer(16) {}
  virtual ~Buffer() {}
  virtual const char* kind() const { return "buffer"; }
  static void* operator new(size_t n) {
    ++Pool::news;
    // Rounds up to a multiple of 16 so every object starts at an aligned offset: with used at 20,
    // 35 & ~15 gives 32.
    size_t at = (Pool::used + 15) & ~size_t(15);
    Pool::used = at + n;
    return Pool::arena + at;
  }
  // Only counts; arena space is not given back, so used never shrinks. Named inherits this
  // operator.
  static void operator delete(void*) { ++Pool::deletes; }
};
struct Named : Buffer {
  using Buffer::Buffer;
  const char* kind() const override { return "named"; }
};
struct alignas(16) Vec4 { float v[4]; };

struct Value {
  enum Tag { Int, Real, Text } tag;
  // The members share storage. Each constructor sets the tag that matches the member it writes,
  // and print() reads only that member.
  union {
    long i;
    double d;
    const char* s;
  };
  Value(long x) : tag(Int), i(x) {}
  Value(double x) : tag(Real), d(x) {}
  Value(const char* x) : tag(Text), s(x) {}
  void print() const {
    switch (tag) {
      case Int: printf("int %ld\n", i); break;
      case Real: printf("real %g\n", d); break;
      case Text: printf("text %s\n", s); break;
    }
  }
};
const char* which(int) { return "int"; }
const char* which(const char*) { return "pointer"; }
// An exact match for nullptr, which would otherwise convert to const char*. A literal 0 still
// prefers int.
const char* which(decltype(nullptr)) { return "nullptr"; }

int main() {
  Buffer* a = new Buffer(4, 9);
  Buffer* b = new Named(8);
  // The using-declaration does not inherit the default constructor; the implicit one calls
  // Buffer(), giving size 16 and fill 0.
  Named n;
  printf("%s %d %d | %s %d %d | %s %d %d\n", a->kind(), a->size, a->fill, b->kind(), b->size, b->fill, n.kind(), n.size, n.fill);
  printf("pool used %zu news %d\n", Pool::used, Pool::news);
  delete a;
  delete b;
  printf("deletes %d\n", Pool::deletes);
  alignas(8) unsigned char raw[sizeof(Buffer)];
  // The leading :: is required because the class's own operator new hides the placement form. It
  // also leaves the Pool counters alone.
  Buffer* placed = ::new (raw) Buffer(3);
  printf("placed %d at start %d\n", placed->size, static_cast<void*>(placed) == static_cast<void*>(raw));
  // Ends the object's lifetime without delete, since raw is a local array.
  placed->~Buffer();
  printf("align %zu size %zu\n", alignof(Vec4), sizeof(Vec4));
  Value vs[] = {Value(42L), Value(2.5), Value("hi")};
  for (const Value& v : vs) v.print();
  printf("%s %s %s\n", which(0), which("x"), which(nullptr));
  const char* raw_text = R"(C:\path\"quoted"
next)";
  printf("%s|%zu\n", raw_text, sizeof(R"(ab)"));
  char16_t wide[] = u"h\u00e9";
  char32_t wider = U'\U0001F600';
  // Three elements counting the terminator, then 233 (0xE9) and 128512 (0x1F600).
  printf("%zu %d %lu\n", sizeof wide / sizeof wide[0], static_cast<int>(wide[1]), static_cast<unsigned long>(wider));
  return 0;
}
