// CXX_LIBRARY
// EXCEPTIONS
// Run-time type information as a user prints it: typeid names of builtin,
// pointer, reference, array, function, member pointer, template, nested,
// local, enum and library types; dynamic_cast to a reference that fails
// (std::bad_cast), typeid of a null polymorphic pointer (std::bad_typeid),
// new[] with a negative run-time count (std::bad_array_new_length, where
// the bytes once wrapped), virtual bases' constructors given arguments by
// the most derived class only, and type_info::before consistency.
#include <cstdio>
#include <exception>
#include <map>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

namespace app {
struct Node { virtual ~Node() {} };
template <class T, int N> struct Box { T v[N]; };
struct Outer { struct Inner {}; enum Mode { A, B }; };
}

struct Log {
  std::string s;
  void add(const char *p, int v) { s += p; s += std::to_string(v); s += ' '; }
};
static Log lg;

struct V {
  explicit V(int x) : vx(x) { lg.add("V", x); }
  virtual ~V() { lg.add("~V", vx); }
  int vx;
};
struct M1 : virtual V {
  M1() : V(1) { lg.add("M1:", vx); }
  ~M1() { lg.add("~M1", 0); }
};
struct M2 : virtual V {
  M2() : V(2) { lg.add("M2:", vx); }
  ~M2() { lg.add("~M2", 0); }
};
struct Final : M1, M2 {
  Final() : V(99) { lg.add("F:", vx); }
  ~Final() { lg.add("~F", 0); }
};

static void show(const std::type_info &t) { std::printf("%s\n", t.name()); }

int main() {
  show(typeid(int));
  show(typeid(unsigned long long));
  show(typeid(const char *));
  show(typeid(int &));
  show(typeid(double[3][4]));
  show(typeid(int (*)(char, ...)));
  show(typeid(void (app::Node::*)(int) const));
  show(typeid(int app::Outer::*));
  show(typeid(app::Box<short, 7>));
  show(typeid(app::Outer::Inner));
  show(typeid(app::Outer::Mode));
  show(typeid(std::string));
  show(typeid(std::vector<int>));
  show(typeid(std::map<int, std::string>::iterator));
  show(typeid(wchar_t));
  show(typeid(char16_t));
  show(typeid(decltype(nullptr)));
  show(typeid(long double));
  show(typeid(bool volatile *));
  struct Local { int x; };
  show(typeid(Local));
  auto lam = [](int x) { return x + 1; };
  std::printf("%d\n", lam(1));
  show(typeid(lam));
  app::Node *np = nullptr;
  try {
    std::printf("%s\n", typeid(*np).name());
  } catch (const std::bad_typeid &e) {
    std::printf("bad_typeid\n");
  }
  V base(5);
  try {
    M1 &m = dynamic_cast<M1 &>(base);
    std::printf("wrong %d\n", m.vx);
  } catch (const std::bad_cast &e) {
    std::printf("bad_cast\n");
  }
  int n = -1;
  try {
    int *p = new int[n];
    std::printf("allocated %p\n", (void *)p);
  } catch (const std::bad_array_new_length &e) {
    std::printf("bad_array_new_length\n");
  } catch (const std::bad_alloc &e) {
    std::printf("bad_alloc\n");
  }
  lg.s.clear();
  {
    Final f;
    V &v = f;
    std::printf("final vx=%d typeid=%s m1=%s\n", v.vx, typeid(v).name(), typeid(static_cast<M1 &>(f)).name());
    M1 m1;
    M2 m2;
    std::printf("m1=%d m2=%d\n", m1.vx, m2.vx);
  }
  std::printf("%s\n", lg.s.c_str());
  const std::type_info *ts[] = {&typeid(int), &typeid(Final), &typeid(M1), &typeid(V), &typeid(char)};
  int consistent = 1;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) {
      bool b1 = ts[i]->before(*ts[j]), b2 = ts[j]->before(*ts[i]);
      if (i == j ? (b1 || b2) : (b1 == b2)) consistent = 0;
    }
  std::printf("before consistent=%d eq=%d hash_eq=%d\n", consistent, typeid(Final) == typeid(Final),
              typeid(M1).hash_code() == typeid(M1).hash_code());
  return 0;
}
