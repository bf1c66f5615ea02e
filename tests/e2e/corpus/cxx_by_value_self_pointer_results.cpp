// Objects that point into themselves passed and returned by value: a call
// whose arguments are copies destroyed at the end of the full expression
// (a class with a destructor passed by value) makes its result in the
// object it initializes, as it does with no such argument. The result was
// made in a variable of the expression, copied bitwise into the object
// after the argument copies were destroyed: its pointer pointed into that
// dead variable (a std::string's short buffer kept in itself). A static
// object initialized so stopped the compiler.
#include <stdio.h>

static int serial;

// Copy and move constructors and a destructor.
struct S {
  S* self;
  int v;
  explicit S(int x) : self(this), v(x) {}
  S(const S& o) : self(this), v(o.v) { printf("cS%d ", v); }
  S(S&& o) : self(this), v(o.v) { printf("mS%d ", v); }
  ~S() { printf("~S%d%s ", v, self == this ? "" : "!"); }
  S add(S o) const { return S(v + o.v); }
  static S twice(S o) { return S(o.v * 2); }
};

// A copy constructor and no destructor.
struct P {
  P* self;
  int v;
  explicit P(int x) : self(this), v(x) {}
  P(const P& o) : self(this), v(o.v) {}
};

// A destructor and the implicit (bitwise) copy: only an object made in
// place points at itself.
struct D {
  D* self;
  int v;
  explicit D(int x) : self(this), v(x) { ++serial; }
  ~D() { --serial; }
};

S make(S s) { return S(s.v + 1); }
S same(S s) { return s; }
S pick(bool c, S a, S b) { return c ? a : b; }
S pick_named(bool c, S a, S b) {
  if (c) return a;
  return b;
}
S local(S s) {
  S r(s.v + 10);
  return r;
}
P make_p(S s) { return P(s.v + 2); }
P same_p(P p) { return p; }
D make_d(S s) { return D(s.v + 3); }
D same_d(D d) { return d; }
template <class T> T ident(T t) { return t; }
template <class T> T plus(T t, int k) { return T(t.v + k); }
S forward_call(S s) { return make(s); }
S forward_temporary(int k) { return k ? make(S(k)) : same(S(0)); }

struct Agg {
  S s;
  int k;
};

struct Holder {
  S m;
  P p;
  explicit Holder(const S& s) : m(make(s)), p(make_p(s)) {}
};

static void check(const char* what, const void* self, const void* object, int v) {
  printf("\n%s %d %s\n", what, v, self == object ? "ok" : "STALE");
}

#define CHECK(name, obj) check(name, (obj).self, &(obj), (obj).v)

S global_s = make(S(40));
P global_p = make_p(S(41));
static S file_s = same(S(42));

static S* local_static(int k) {
  static S once = make(S(k));
  return &once;
}

int main() {
  S four(4);
  {
    S a = make(four);
    CHECK("make", a);
    S b = same(four);
    CHECK("same", b);
    S c = same(S(7));
    CHECK("same-temporary", c);
    S d = pick(true, four, S(9));
    CHECK("pick-true", d);
    S e = pick(false, four, S(9));
    CHECK("pick-false", e);
    S f = pick_named(false, four, S(11));
    CHECK("pick-named", f);
    S g = local(four);
    CHECK("local", g);
    S h = same(same(four));
    CHECK("nested", h);
    S i(make(four));
    CHECK("direct", i);
    S j{same(four)};
    CHECK("braced", j);
    auto k = four.add(S(5));
    CHECK("member", k);
    S l = S::twice(four);
    CHECK("static-member", l);
    S m = ident(four);
    CHECK("template", m);
    S n = plus(four, 3);
    CHECK("template-built", n);
    S o = forward_call(four);
    CHECK("forwarded", o);
    auto lam = [](S s) -> S { return S(s.v * 3); };
    S q = lam(four);
    CHECK("lambda", q);
    auto lam_same = [](S s) -> S { return s; };
    S r = lam_same(four);
    CHECK("lambda-same", r);
    S o2 = forward_temporary(2);
    CHECK("forwarded-temporary", o2);
    Agg agg = {make(four), 1};
    CHECK("aggregate", agg.s);
    S arr[2] = {same(four), make(S(6))};
    CHECK("array", arr[1]);
    const S& bound = make(S(8));
    CHECK("reference", bound);
    S comma = (make(S(1)), make(S(5)));
    CHECK("comma", comma);
    int which = four.v;
    S t = which > 3 ? make(four) : same(S(1));
    CHECK("conditional", t);
    S* u = new S(make(four));
    CHECK("new", *u);
    delete u;
    printf("\n");
  }
  for (int round = 0; round < 2; ++round) {
    S w = make(S(round));
    CHECK("loop", w);
  }
  {
    P p = make_p(four);
    CHECK("no-destructor", p);
    P p2 = same_p(P(6));
    CHECK("no-destructor-same", p2);
    D d = make_d(four);
    CHECK("bitwise-copy", d);
    D d2 = ident(D(8));
    printf("\nbitwise-copy-same %d\n", d2.v);
    Holder holder(four);
    CHECK("member-init", holder.m);
    CHECK("member-init-no-destructor", holder.p);
    CHECK("global", global_s);
    CHECK("global-no-destructor", global_p);
    CHECK("file-static", file_s);
    CHECK("local-static", *local_static(50));
    CHECK("local-static-again", *local_static(60));
    printf("\n");
  }
  printf("serial %d\n", serial);
  return 0;
}
