// A destructor defaulted in its class with nothing to destroy is trivial:
// no function is made for it, so a call by name ("p->~T()" in a template,
// as std::_Destroy makes for std::mutex, "p->M::~M()", "m.~M()") destroys
// nothing and evaluates only the object. Before, such a call named the
// destructor, which no unit defines: the link failed. A defaulted
// destructor with something to destroy is still called. The names and
// values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fno-exceptions -w -c -o %t/gxx.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TWDU] \(_Z.*\)/\1/p' | sort > %t/ours.names
// RUN: powerpc-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TWDU] \(_Z.*\)/\1/p' | sort > %t/gxx.names
// RUN: diff %t/gxx.names %t/ours.names
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: evaluated 2 value 7
// CHECK-NEXT: counted 2
extern "C" int printf(const char*, ...);
inline void* operator new(__SIZE_TYPE__, void* p) noexcept { return p; }

struct Base { int x = 7; };
struct M : private Base {
  M() noexcept = default;
  ~M() = default;
  M(const M&) = delete;
  int value() const { return x; }
};
static int destroyed = 0;
struct Counted { ~Counted() { ++destroyed; } };
struct Holder { Counted c; ~Holder() = default; };

template <class T> void destroy(T* p) { p->~T(); }

static int evaluated = 0;
static M* next(M* m) { ++evaluated; return m; }

int main() {
  alignas(M) char buf[sizeof(M)];
  M* m = new (buf) M;
  destroy(m);
  next(m)->~M();
  next(m)->M::~M();
  (*m).~M();
  alignas(Holder) char hbuf[sizeof(Holder)];
  Holder* h = new (hbuf) Holder;
  destroy(h);
  h = new (hbuf) Holder;
  h->Holder::~Holder();
  printf("evaluated %d value %d\n", evaluated, m->value());
  printf("counted %d\n", destroyed);
  return 0;
}
