// Class objects returned by value whose copy is not bitwise (a class that
// points into its own buffer, as a string with its characters inside it
// does): the callee makes the object in the caller's result object and
// the caller passes the object it initializes. A bitwise copy on the way
// (the callee's temporary copied into the result, the result copied into
// the variable) left the pointer into a dead temporary.
#include <stdio.h>
struct Log {
  const char* what;
  explicit Log(const char* w) : what(w) {}
  ~Log() { printf("~%s ", what); }
};
struct S {
  char buf[8];
  char* p;
  S() : p(buf) { buf[0] = 'a'; buf[1] = 0; }
  S(int k) : p(buf) { buf[0] = (char)('a' + k); buf[1] = 0; }
  S(const S& o, int k) : p(buf) { buf[0] = (char)(o.p[0] + k); buf[1] = 0; }
  S(const S& o) : p(buf) { buf[0] = o.p[0]; buf[1] = 0; }
  S sub(int k) const { return S(*this, k); }
  S sub_out(int k) const;
  int ok() const { return p == buf; }
};
S S::sub_out(int k) const { return S(*this, k); }
template <class T> struct B {
  char buf[8];
  char* p;
  T n;
  B() : p(buf), n(0) { buf[0] = 'x'; buf[1] = 0; }
  B(const B& o, T k) : p(buf), n(k) { buf[0] = (char)(o.p[0] - k); buf[1] = 0; }
  B(const B& o) : p(buf), n(o.n) { buf[0] = o.p[0]; buf[1] = 0; }
  B sub(T k) const { return B(*this, k); }
  B sub_out(T k) const;
  int ok() const { return p == buf; }
};
template <class T> B<T> B<T>::sub_out(T k) const { return B(*this, k); }

S make0() { return S(); }
S make1(int k) { return S(k); }
S named(int k) { S s(k); return s; }
S converted(int k) { return k; }
S passed_on(const S& s) { return s.sub(2); }
S with_local(int k) {
  Log l("local");
  return S(k);
}
S with_local_named(int k) {
  Log l("named");
  S s(k + 1);
  return s;
}
S chosen(int k) {
  if (k > 2) return S(k);
  Log l("chosen");
  return k == 1 ? S(7) : S(8);
}
B<long> made_b(const B<long>& b) { return b.sub(3); }

int main() {
  S a = make0(), b = make1(1), c = named(2), d = converted(3), e = passed_on(b);
  printf("%d%d%d%d%d %s%s%s%s%s\n", a.ok(), b.ok(), c.ok(), d.ok(), e.ok(), a.p, b.p, c.p, d.p, e.p);
  S f = with_local(4);
  S g = with_local_named(5);
  printf("\n%d%d %s%s\n", f.ok(), g.ok(), f.p, g.p);
  S h = chosen(1), i = chosen(2), j = chosen(3);
  printf("\n%d%d%d %s%s%s\n", h.ok(), i.ok(), j.ok(), h.p, i.p, j.p);
  S k = a.sub(5), m = a.sub_out(6);
  printf("%d%d %s%s\n", k.ok(), m.ok(), k.p, m.p);
  B<long> x;
  B<long> y = x.sub(1), z = x.sub_out(2), w = made_b(x);
  printf("%d%d%d %s%s%s %ld\n", y.ok(), z.ok(), w.ok(), y.p, z.p, w.p, w.n);
  S q;
  q = make1(9);  // assigned: the copy assignment copies from the result
  printf("%d %s %d\n", q.ok(), q.p, make1(2).sub(1).ok());
  return 0;
}
