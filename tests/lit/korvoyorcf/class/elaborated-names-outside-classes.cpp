// A class first named by an elaborated type specifier that declares nothing
// of its own ("struct X* p;" in a class, "friend class X;") belongs to the
// nearest enclosing namespace or block: a later definition there is that
// class (was a second class: members inaccessible, "p->v" refused). A
// member declaration "struct Y;" still declares a member class. g++
// -std=c++11 -pedantic-errors accepts the same unit.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | count 0
struct S { struct X* p; int get(); };
struct X { int v; };
int S::get() { return p->v; }
struct M { struct Y; Y* q; };
struct M::Y { int w; };
int h(M m) { return m.q->w; }
class A { int x; friend class Aud; friend struct Early; };
class Aud { public: int get(const A& a) { return a.x; } };
struct Early { static int get(const A& a) { return a.x; } };
namespace N {
class B { int x; friend class C; };
class C { public: int g(B b) { return b.x; } };
}
int use(N::C c, N::B b) { return c.g(b); }
int f() {
  struct L { struct Z* z; friend class K; };
  struct Z { int k; };
  L l = {nullptr};
  return l.z ? l.z->k : 0;
}
class Peek;
template <class T> class Box { T t; friend class Peek; };
class Peek { public: static int get(const Box<int>& b) { return b.t; } };
