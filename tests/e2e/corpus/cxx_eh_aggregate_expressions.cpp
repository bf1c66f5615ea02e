// Aggregate initializers whose elements have destructors inside
// expressions: temporaries (S{...} passed to a function) and the objects
// of new-expressions. When an element's initialization throws, the
// elements built before it are destroyed, newest first, the temporaries
// of the full expression made before it too, and new's storage is given
// back; once the aggregate is complete it is destroyed as a whole. The
// same in the other places an aggregate initializes an object: a file
// scope object, a local static (tried again on the next call), a thrown
// object, a returned one and a default member initializer.
// EXCEPTIONS
#include <stdio.h>
#include <stdlib.h>

static int live;

struct A {
  int v;
  A(int x) : v(x) {
    if (x < 0) {
      printf("A(%d) throws\n", x);
      throw x;
    }
    ++live;
    printf("A(%d)\n", v);
  }
  A(const A& o) : v(o.v) { ++live; printf("A copy %d\n", v); }
  ~A() { --live; printf("~A(%d)\n", v); }
};

struct S {
  A a;
  A b;
  int n;
  static void* operator new(size_t size) {
    printf("new S\n");
    return malloc(size);
  }
  static void operator delete(void* p) {
    printf("delete S\n");
    free(p);
  }
};

// Nested aggregates and an array member.
struct P {
  A first;
  S inner;
  A tail[2];
};

struct Note {
  const char* what;
  explicit Note(const char* w) : what(w) { printf("Note %s\n", what); }
  ~Note() { printf("~Note %s\n", what); }
};

static int use(const S& s) { return s.a.v + s.b.v + s.n; }

S global = {A(100), A(101), 102};

static int local_static(int second) {
  static S kept = {A(110), A(second), 112};
  return use(kept);
}

static void throw_aggregate(int second) { throw S{A(120), A(second), 122}; }

static S make(int second) { return S{A(130), A(second), 132}; }

struct Holder {
  int value;
  S s = S{A(140), A(value), 142};
  explicit Holder(int v) : value(v) { printf("Holder\n"); }
};
static int use(const P& p) { return p.first.v + use(p.inner) + p.tail[0].v + p.tail[1].v; }
static int both(const Note&, int x) { return x; }
static int fail(int v) { return v; }

int main() {
  // Temporaries.
  printf("sum %d\n", use(S{A(1), A(2), 3}));
  try {
    printf("sum %d\n", use(S{A(4), A(fail(-5)), 6}));
  } catch (int e) {
    printf("caught %d live %d\n", e, live);
  }
  try {
    printf("%d\n", both(Note("before"), use(S{A(7), A(-8), 9})));
  } catch (int e) {
    printf("caught %d live %d\n", e, live);
  }
  printf("sum %d\n", use(P{A(10), {A(11), A(12), 13}, {A(14), A(15)}}));
  try {
    use(P{A(16), {A(17), A(18), 19}, {A(20), A(-21)}});
  } catch (int e) {
    printf("caught %d live %d\n", e, live);
  }
  try {
    use(P{A(22), {A(23), A(-24), 25}, {A(26), A(27)}});
  } catch (int e) {
    printf("caught %d live %d\n", e, live);
  }
  // new-expressions.
  S* s = new S{A(30), A(31), 32};
  printf("sum %d\n", use(*s));
  delete s;
  try {
    s = new S{A(33), A(-34), 35};
    printf("not reached\n");
  } catch (int e) {
    printf("caught %d live %d\n", e, live);
  }
  try {
    s = new S{A(-36), A(37), 38};
  } catch (int e) {
    printf("caught %d live %d\n", e, live);
  }
  P* p = new P{A(40), {A(41), A(42), 43}, {A(44), A(45)}};
  printf("sum %d\n", use(*p));
  delete p;
  try {
    p = new P{A(46), {A(47), A(48), 49}, {A(-50), A(51)}};
  } catch (int e) {
    printf("caught %d live %d\n", e, live);
  }
  // Conditionally built.
  for (int i = 0; i < 2; ++i) {
    try {
      printf("sum %d\n", i ? use(S{A(60), A(-61), 62}) : use(S{A(63), A(64), 65}));
    } catch (int e) {
      printf("caught %d live %d\n", e, live);
    }
  }
  // Other places.
  printf("global %d\n", use(global));
  for (int second = -111; second < 0; second = 111) {
    try {
      printf("static %d\n", local_static(second));
    } catch (int e) {
      printf("caught %d live %d\n", e, live);
    }
  }
  printf("static again %d\n", local_static(0));
  for (int second = -121; second != 0; second = second < 0 ? 121 : 0) {
    try {
      throw_aggregate(second);
    } catch (const S& thrown) {
      printf("caught S %d\n", use(thrown));
    } catch (int e) {
      printf("caught %d live %d\n", e, live);
    }
  }
  for (int second = -131; second != 0; second = second < 0 ? 131 : 0) {
    try {
      S made = make(second);
      printf("made %d\n", use(made));
    } catch (int e) {
      printf("caught %d live %d\n", e, live);
    }
  }
  for (int v = -141; v != 0; v = v < 0 ? 141 : 0) {
    try {
      Holder h(v);
      printf("holder %d\n", use(h.s));
    } catch (int e) {
      printf("caught %d live %d\n", e, live);
    }
  }
  printf("live %d\n", live);
  return 0;
}
