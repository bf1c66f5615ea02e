// Value classes a user writes: a string with its own buffer (copy and move
// construction and assignment, operators returning new objects, compound
// assignment, subscripts, comparisons, conversions), a small vector type,
// returns of locals and temporaries, default arguments that construct
// objects; every object is counted, and none may be left at the end.
#include <stdio.h>
#include <string.h>
#include <stdlib.h>

static int live = 0, copies = 0, moves = 0;

class Str {
  char *p_;
  unsigned n_;
  void set(const char *s, unsigned n) {
    n_ = n;
    p_ = (char *)malloc(n + 1);
    memcpy(p_, s, n);
    p_[n] = 0;
  }

 public:
  Str() { set("", 0); ++live; }
  Str(const char *s) { set(s, (unsigned)strlen(s)); ++live; }
  explicit Str(int v) {
    char b[16];
    snprintf(b, sizeof b, "%d", v);
    set(b, (unsigned)strlen(b));
    ++live;
  }
  Str(const Str &o) { set(o.p_, o.n_); ++live; ++copies; }
  Str(Str &&o) noexcept : p_(o.p_), n_(o.n_) {
    o.p_ = nullptr;
    o.n_ = 0;
    ++live;
    ++moves;
  }
  ~Str() {
    free(p_);
    --live;
  }
  Str &operator=(const Str &o) {
    if (this != &o) {
      free(p_);
      set(o.p_, o.n_);
      ++copies;
    }
    return *this;
  }
  Str &operator=(Str &&o) noexcept {
    char *t = p_;
    unsigned tn = n_;
    p_ = o.p_;
    n_ = o.n_;
    o.p_ = t;
    o.n_ = tn;
    ++moves;
    return *this;
  }
  Str &operator+=(const Str &o) {
    char *q = (char *)malloc(n_ + o.n_ + 1);
    memcpy(q, p_ ? p_ : "", n_);
    memcpy(q + n_, o.p_ ? o.p_ : "", o.n_);
    q[n_ + o.n_] = 0;
    free(p_);
    p_ = q;
    n_ += o.n_;
    return *this;
  }
  friend Str operator+(Str a, const Str &b) {
    a += b;
    return a;
  }
  char &operator[](unsigned i) { return p_[i]; }
  char operator[](unsigned i) const { return i < n_ ? p_[i] : '?'; }
  bool operator==(const Str &o) const { return n_ == o.n_ && memcmp(p_, o.p_, n_) == 0; }
  bool operator!=(const Str &o) const { return !(*this == o); }
  bool operator<(const Str &o) const { return strcmp(c(), o.c()) < 0; }
  explicit operator bool() const { return n_ != 0; }
  const char *c() const { return p_ ? p_ : "(moved)"; }
  unsigned size() const { return n_; }
};

struct Vec2 {
  double x, y;
  Vec2(double a = 0, double b = 0) : x(a), y(b) {}
  Vec2 operator-() const { return Vec2(-x, -y); }
  Vec2 &operator+=(const Vec2 &o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  double operator*(const Vec2 &o) const { return x * o.x + y * o.y; }
};
Vec2 operator+(Vec2 a, const Vec2 &b) { return a += b; }
Vec2 operator*(double k, const Vec2 &v) { return Vec2(k * v.x, k * v.y); }
bool operator==(const Vec2 &a, const Vec2 &b) { return a.x == b.x && a.y == b.y; }

struct Meters {
  double v;
  explicit Meters(double d) : v(d) {}
  operator double() const { return v; }
};

static Str named(int k) {
  Str r("n");
  r += Str(k);
  return r;
}
static Str pick(bool first) {
  Str a("first"), b("second");
  if (first) return a;
  return b;
}
static Str echo(Str s) { return s; }
static Str join(const Str &a, const Str &sep = Str(", "), Str tail = Str("!")) { return a + sep + a + tail; }
static int count_default(int k, Str s = Str(7)) { return k + (int)s.size() + live * 0; }

int main() {
  {
    Str a("ab"), b = "cd";
    Str c = a + b + "ef" + Str(42);
    printf("%s %u live %d\n", c.c(), c.size(), live);
    c[0] = 'A';
    const Str &cr = c;
    printf("%c%c%c %d %d %d\n", cr[0], cr[1], cr[99], a == Str("ab"), a != b, b < a);
    Str d;
    d = a + b;
    d = d;
    d = Str("x") + d;
    printf("%s %d\n", d.c(), (bool)d ? 1 : 0);
    Str e(static_cast<Str &&>(d));
    printf("moved %s from %s %u\n", e.c(), d.c(), d.size());
    d = e;
    printf("%s %s\n", d.c(), e.c());
  }
  printf("after block live %d\n", live);
  {
    Str n = named(5);
    Str p1 = pick(true), p2 = pick(false);
    Str q = echo(Str("temp"));
    Str r = echo(q);
    printf("%s %s %s %s %s live %d\n", n.c(), p1.c(), p2.c(), q.c(), r.c(), live);
    printf("%s\n", join(Str("x")).c());
    printf("%s\n", join("y", Str("-")).c());
    printf("%s\n", join("z", "+", "?").c());
    printf("%d %d\n", count_default(1), count_default(2, "abc"));
  }
  printf("after returns live %d\n", live);
  {
    Vec2 a(1, 2), b(3, 4);
    Vec2 c = a + b + 2.0 * -a;
    double dot = (a + b) * (b + -a);
    printf("%g %g %g %d %d\n", c.x, c.y, dot, c == Vec2(2, 2), a + Vec2() == a);
    Vec2 arr[3] = {1.5, Vec2(2, 3), {4, 5}};
    Vec2 sum;
    for (int i = 0; i < 3; ++i) sum += arr[i];
    printf("%g %g\n", sum.x, sum.y);
  }
  {
    Meters m(2.5), n(4);
    double t = m + n * 2;
    int k = (int)Meters(7.9);
    printf("%g %d %d\n", t, k, m < n);
  }
  {
    Str parts[4] = {"a", Str(1), Str(), named(3)};
    Str all;
    for (int i = 0; i < 4; ++i) all = all + parts[i] + (i < 3 ? Str("|") : Str(""));
    printf("%s live %d\n", all.c(), live);
  }
  printf("end live %d copies>0 %d moves>0 %d\n", live, copies > 0, moves > 0);
  return live;
}
