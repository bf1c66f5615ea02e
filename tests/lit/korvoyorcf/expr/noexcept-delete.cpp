// A delete expression may throw only through the destructor it calls: a
// deallocation function is noexcept whether declared so or not
// ("noexcept(delete (int*)0)" answered false). A new expression may still
// throw. g++ gives the same answers, but for a destructor that may throw,
// which it does not count (GXX leaves those out for it).
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti+array_nd+exceptions --c++11 --implicit_noexcept --no_code_gen %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti+array_nd --c++11 --implicit_noexcept --no_code_gen %s
// RUN: sh -c 'if command -v powerpc-linux-gnu-g++ >/dev/null; then powerpc-linux-gnu-g++ -std=c++11 -DGXX -fsyntax-only %s; fi'

struct Plain { int v; };
struct Dtor { ~Dtor() {} };
struct Throwing { ~Throwing() noexcept(false) {} };
struct Member { Throwing t; };
struct Virtual { virtual ~Virtual() {} };
struct OwnDelete {
  ~OwnDelete() {}
  void operator delete(void*);
  void operator delete[](void*);
};
struct SizedDelete {
  ~SizedDelete() {}
  void operator delete(void*, decltype(sizeof 0));
};
int* f();

static_assert(noexcept(delete (int*)0), "");
static_assert(noexcept(delete[] (int*)0), "");
static_assert(noexcept(::delete (Plain*)0), "");
static_assert(noexcept(delete (Dtor*)0), "");
static_assert(noexcept(delete[] (Dtor*)0), "");
static_assert(noexcept(delete (Virtual*)0), "");
static_assert(noexcept(delete (OwnDelete*)0), "");
static_assert(noexcept(delete[] (OwnDelete*)0), "");
static_assert(noexcept(delete (SizedDelete*)0), "");
#ifndef GXX
static_assert(!noexcept(delete (Throwing*)0), "");
static_assert(!noexcept(delete[] (Member*)0), "");
#endif
static_assert(!noexcept(delete f()), "");
static_assert(!noexcept(new int), "");
static_assert(!noexcept(new Dtor[2]), "");
