// Conversion functions: to int (arithmetic and switch), explicit to bool
// (conditions, !, &&, ?:), to a pointer (subscript, comparison with null),
// to a reference (binding and assignment through it), a conversion
// template, conversions used for initialization and for function
// arguments, and a converting constructor meeting a conversion function.
#include <stdio.h>
class Fixed {
  int raw;  // 16.16
 public:
  Fixed(int whole) : raw(whole << 16) {}
  static Fixed from_raw(int r) { Fixed f(0); f.raw = r; return f; }
  operator int() const { return raw >> 16; }
  explicit operator double() const { return raw / 65536.0; }
  Fixed operator*(Fixed o) const { return from_raw((int)(((long long)raw * o.raw) >> 16)); }
  Fixed half() const { return from_raw(raw / 2); }
};
class Handle {
  int* slot;
 public:
  explicit Handle(int* p) : slot(p) {}
  explicit operator bool() const { return slot != nullptr; }
  operator int*() const { return slot; }
};
class Cell {
  int v;
 public:
  Cell(int x) : v(x) {}
  operator int&() { return v; }
  operator const int&() const { return v; }
};
struct Any {
  long bits;
  template <class T> operator T() const { return static_cast<T>(bits); }
};
struct Celsius;
struct Fahrenheit {
  double deg;
  explicit Fahrenheit(double d) : deg(d) {}
  operator Celsius() const;
};
struct Celsius {
  double deg;
  Celsius(double d) : deg(d) {}
};
Fahrenheit::operator Celsius() const { return Celsius((deg - 32) * 5 / 9); }
double show_c(Celsius c) { return c.deg; }
const char* size_name(int n) {
  switch (n) { case 0: return "zero"; case 1: return "one"; case 2: return "two"; default: return "many"; }
}
int main() {
  Fixed a(3), b = Fixed::from_raw(3 << 15);  // 3 and 1.5
  Fixed c = a * b;
  int whole = c;
  printf("c %d %.4f sum %d half %.4f\n", whole, static_cast<double>(c), a + b, (double)c.half());
  printf("switch %s %s\n", size_name(Fixed(2)), size_name(b * b));
  int storage[3] = {7, 8, 9};
  Handle h(storage), none(nullptr);
  if (h && !none) printf("h[1] %d h==storage %d none==0 %d\n", h[1], h == storage, none == nullptr);
  printf("cond %s\n", h ? "set" : "empty");
  Cell cell(5);
  int& r = cell;
  r = 40;
  cell = cell + 2;  // Cell(int(cell) + 2)
  const Cell k(9);
  const int& kr = k;
  printf("cell %d kr %d\n", (int&)cell, kr);
  Any any = {0x12345678};
  short s = any;
  char ch = any;
  double d = any;
  long long ll = any;
  printf("any %d %d %.1f %lld\n", s, ch, d, ll);
  Fahrenheit f(212);
  printf("celsius %.1f %.1f\n", show_c(f), show_c(Celsius(37.5)));
  return 0;
}
