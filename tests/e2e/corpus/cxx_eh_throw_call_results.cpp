// EXCEPTIONS
// CXX_LIBRARY
// "throw f()" where f returns a class: the result is made in the exception
// object itself (no copy for a prvalue), for small and large classes, with
// trivial and user copy constructors, returned in registers or through a
// hidden address, from plain, member, virtual and indirect calls, and
// caught by value and by reference.
#include <stdio.h>
#include <string>

static int copies, destroyed;

struct Small {  // 8 bytes, trivial copy
  int a, b;
};

struct SmallCopy {  // 8 bytes, user copy: returned through memory
  int a, b;
  SmallCopy(int x) : a(x), b(-x) {}
  SmallCopy(const SmallCopy& o) : a(o.a), b(o.b + 1000) { ++copies; }
};

struct Triple {  // 12 bytes, trivial copy
  int a, b, c;
};

struct TripleCopy {  // 12 bytes, user copy and destructor
  int a, b, c;
  TripleCopy(int x) : a(x), b(x * 2), c(x * 3) {}
  TripleCopy(const TripleCopy& o) : a(o.a), b(o.b), c(o.c + 100) { ++copies; }
  ~TripleCopy() { ++destroyed; }
};

struct Message {  // a std::string member: copy and destructor from it
  std::string text;
  int code;
};

struct Base {
  virtual ~Base() {}
  virtual int kind() const { return 1; }
  int where;
  Base(int w) : where(w) {}
};

struct Derived : Base {
  std::string detail;
  Derived(int w, const char* d) : Base(w), detail(d) {}
  Derived(const Derived& o) : Base(o), detail(o.detail + "+copy") { ++copies; }
  int kind() const { return 2; }
};

Small make_small(int x) { return Small{x, x + 1}; }
SmallCopy make_small_copy(int x) { return SmallCopy(x); }
Triple make_triple(int x) { return Triple{x, x + 1, x + 2}; }
TripleCopy make_triple_copy(int x) { return TripleCopy(x); }
TripleCopy make_triple_named(int x) {
  TripleCopy t(x);
  t.a += 1;
  return t;
}
Message make_message(const char* s, int code) { return Message{std::string("error: ") + s, code}; }
Derived make_derived(int w) { return Derived(w, "deep"); }

struct Factory {
  int base;
  TripleCopy make(int x) const { return TripleCopy(base + x); }
  virtual Message describe(int x) const { return make_message("factory", base + x); }
  virtual ~Factory() {}
};

struct LoudFactory : Factory {
  Message describe(int x) const { return make_message("loud", base * x); }
};

template <class E, class F>
void report(const char* what, F thrower) {
  try {
    thrower();
    printf("%s: not thrown\n", what);
  } catch (E& e) {
    printf("%s: caught\n", what);
  }
}

int main() {
  try { throw make_small(4); } catch (Small s) { printf("small %d %d\n", s.a, s.b); }
  try { throw make_small_copy(5); } catch (const SmallCopy& s) { printf("small copy %d %d\n", s.a, s.b); }
  try { throw make_small_copy(6); } catch (SmallCopy s) { printf("small copy by value %d %d\n", s.a, s.b); }
  try { throw make_triple(7); } catch (Triple& t) { printf("triple %d %d %d\n", t.a, t.b, t.c); }
  try { throw make_triple_copy(8); } catch (TripleCopy& t) { printf("triple copy %d %d %d\n", t.a, t.b, t.c); }
  try { throw make_triple_copy(9); } catch (TripleCopy t) { printf("triple copy by value %d %d %d\n", t.a, t.b, t.c); }
  try { throw make_triple_named(10); } catch (const TripleCopy& t) { printf("named %d %d %d\n", t.a, t.b, t.c); }
  printf("copies %d destroyed %d\n", copies, destroyed);

  try { throw make_message("disk", 28); } catch (const Message& m) { printf("%s %d\n", m.text.c_str(), m.code); }
  try { throw make_message("net", 110); } catch (Message m) { printf("%s %d (%zu)\n", m.text.c_str(), m.code, m.text.size()); }

  try { throw make_derived(3); } catch (const Base& b) {
    printf("base %d kind %d\n", b.where, b.kind());
  }
  try { throw make_derived(4); } catch (Derived d) { printf("derived %d %s\n", d.where, d.detail.c_str()); }

  Factory f;
  f.base = 20;
  LoudFactory loud;
  loud.base = 3;
  const Factory* pick[] = {&f, &loud};
  try { throw f.make(1); } catch (TripleCopy& t) { printf("member %d %d %d\n", t.a, t.b, t.c); }
  for (const Factory* p : pick) {
    try { throw p->describe(5); } catch (const Message& m) { printf("virtual %s %d\n", m.text.c_str(), m.code); }
  }
  TripleCopy (*maker)(int) = make_triple_copy;
  try { throw maker(11); } catch (TripleCopy& t) { printf("indirect %d %d %d\n", t.a, t.b, t.c); }
  for (int i = 0; i < 2; ++i) {
    try { throw i ? make_triple_copy(12) : make_triple_named(13); } catch (TripleCopy& t) {
      printf("conditional %d %d %d\n", t.a, t.b, t.c);
    }
  }

  // Rethrown from a nested handler: the same object goes on.
  try {
    try { throw make_message("inner", 1); } catch (Message& m) {
      m.code = 2;
      throw;
    }
  } catch (const Message& m) {
    printf("rethrown %s %d\n", m.text.c_str(), m.code);
  }
  report<TripleCopy>("lambda", [] { throw make_triple_copy(14); });
  report<Message>("lambda message", [] { throw make_message("lambda", 15); });
  printf("copies %d destroyed %d\n", copies, destroyed);
  return 0;
}
