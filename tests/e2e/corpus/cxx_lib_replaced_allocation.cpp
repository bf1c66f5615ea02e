// CXX_LIBRARY
// EXCEPTIONS
// The global allocation functions replaced by the program (counting
// operator new and delete, their array forms and the nothrow new): the
// containers, strings and smart pointers of the library allocate through
// them. The test library's own definitions gave "multiple definition" at
// the link.
#include <stdio.h>
#include <stdlib.h>
#include <new>
#include <vector>
#include <string>
#include <memory>
static int news, deletes; static size_t bytes;
void* operator new(size_t n) { ++news; bytes += n; void* p = malloc(n ? n : 1); if (!p) throw std::bad_alloc(); return p; }
void operator delete(void* p) noexcept { if (p) { ++deletes; free(p); } }
void* operator new[](size_t n) { ++news; bytes += n; return malloc(n ? n : 1); }
void operator delete[](void* p) noexcept { if (p) { ++deletes; free(p); } }
void* operator new(size_t n, const std::nothrow_t&) noexcept { ++news; return malloc(n); }
struct Obj { int v[3]; ~Obj() {} };
int main() {
  { std::vector<int> v; for (int i = 0; i < 100; ++i) v.push_back(i); }
  printf("vec %d %d\n", news, deletes);
  { std::string s(100, 'x'); s += s; } printf("str %d %d\n", news, deletes);
  { std::shared_ptr<int> sp = std::make_shared<int>(3); std::unique_ptr<Obj[]> ua(new Obj[4]); } printf("sp %d %d\n", news, deletes);
  int* p = new (std::nothrow) int(5); printf("%d\n", *p); delete p;
  Obj* o = new Obj[2]; delete[] o; printf("end %d %d %u\n", news, deletes, (unsigned)(bytes > 0));
  return 0;
}
