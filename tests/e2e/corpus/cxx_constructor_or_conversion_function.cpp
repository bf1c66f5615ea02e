// Copy-initialization of a class from another class that both converts
// (a conversion function) and is converted from (a converting
// constructor): the one whose parameter takes the object better wins; an
// equal pair is ambiguous (lit operand/class-conversion-functions.cpp).
// Direct-initialization looks at the constructors alone.
#include <stdio.h>
struct ToCtor;
struct ToConv;
struct Source {
  int v;
  operator ToCtor() const;  // const: loses to a constructor taking Source&
  operator ToConv();        // non-const: wins over one taking const Source&
};
struct ToCtor {
  int w;
  ToCtor(int x) : w(x) {}
  ToCtor(Source& s) : w(s.v + 100) {}
};
struct ToConv {
  int w;
  ToConv(int x) : w(x) {}
  ToConv(const Source& s) : w(s.v + 300) {}
};
Source::operator ToCtor() const { return ToCtor(v + 200); }
Source::operator ToConv() { return ToConv(v + 400); }
static int by_ctor(ToCtor t) { return t.w; }
static int by_conv(ToConv t) { return t.w; }
int main() {
  Source s = {1};
  const Source cs = {2};
  ToCtor a = s;       // ToCtor(Source&)
  ToCtor b = cs;      // only the const conversion function takes a const object
  ToConv c = s;       // Source::operator ToConv()
  ToConv d = cs;      // only the constructor takes a const object
  ToConv e(s);        // direct: ToConv(const Source&)
  printf("%d %d %d %d %d\n", a.w, b.w, c.w, d.w, e.w);
  printf("%d %d %d %d\n", by_ctor(s), by_ctor(cs), by_conv(s), by_conv(cs));
  return 0;
}
