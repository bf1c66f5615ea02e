// A member of a class template instance named only in an unevaluated
// operand (sizeof, alignof, decltype, noexcept, a trait's
// decltype(declval<T>()...), a default template argument) is not made:
// every Bad<int> body below is ill-formed, as are BadEnd<int>'s destructor
// and conversion function and the copy that the implicit and defaulted
// copy constructors of HoldsBad and Defaulted would make. Every evaluated
// use makes its member: static data members, names brought in by
// using-declarations, addresses, operators, conversions,
// virtual functions, inherited constructors, defaulted members, members
// used by other instances' bodies, friend definitions, range-for's begin
// and end, class operator new and delete, lambdas. Output and defined
// symbols are the reference compiler's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/ours
// RUN: diff %t/ref %t/ours
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm --defined-only %t/ours.o | sed -n 's/^.* \([A-Za-z]\) \.\{0,1\}\(_Z.*\)$/\2/p' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm --defined-only %t/ref.o | grep -v ' n ' | sed -n 's/^.* \([A-Za-z]\) \(_Z.*\)$/\2/p' | grep -v static_initialization | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt

extern "C" int printf(const char*, ...);
template <class T> T&& declval() noexcept;
int trace;
int note(int v) {
  trace = trace * 10 + v;
  return v;
}

// Every body here is ill-formed for T = int: only names in unevaluated
// operands reach these members, so none may be made.
template <class T> struct Bad {
  Bad() {}
  Bad(const Bad&) { T::no_such(); }
  int get() const { return T::no_such(); }
  static int sget() { return T::no_such(); }
  int operator+(int) const { return T::no_such(); }
  int operator[](int) const { return T::no_such(); }
  operator long() const;
  int out() const;
  static int sd;
  int size_of_get() const { return sizeof(get()) + sizeof(sget()); }
};
template <class T> int Bad<T>::out() const { return T::no_such(); }
template <class T> int Bad<T>::sd = T::no_such();
template <class U> struct has_get {
  template <class V> static char test(decltype(declval<V&>().get())*);
  template <class V> static long test(...);
  static const bool value = sizeof(test<U>(0)) == 1;
};
template <class T, class = decltype(declval<T&>().out())> int defaulted_arg(T&) { return 1; }
// Defaulted and implicit members are not defined for a use in an
// unevaluated operand either: theirs would copy a Bad<int>.
struct HoldsBad {
  Bad<int> b;
};
template <class T> struct Defaulted {
  T t;
  Defaulted() {}
  Defaulted(const Defaulted&) = default;
};
// A destructor and a conversion function are made only for a call that
// may run too.
template <class T> struct BadEnd {
  ~BadEnd() { T::no_such(); }
  operator int() const { return T::no_such(); }
};
typedef decltype(declval<BadEnd<int>&>().~BadEnd()) destroyed;
int converted = sizeof(static_cast<int>(declval<BadEnd<int>&>())) + noexcept(declval<BadEnd<int>&>() + 1);
void no_throw() noexcept(noexcept(declval<Bad<int>&>().get()));
void no_throw() {}

int unevaluated() {
  Bad<int> b;
  decltype(b.get()) x = sizeof(b.get()) + sizeof(Bad<int>::sget()) + noexcept(b.out());
  decltype(b + 1) y = sizeof(b[0]) + alignof(decltype(b.get())) + sizeof(Bad<int>::sd);
  decltype(Bad<int>(b)) z;
  (void)z;
  HoldsBad h;
  typedef decltype(HoldsBad(h)) copied;
  x += sizeof((HoldsBad(h))) + noexcept(Defaulted<Bad<int> >(declval<Defaulted<Bad<int> >&>()));
  return x + y + converted + has_get<Bad<int> >::value + defaulted_arg(b) + b.size_of_get();
}

// Evaluated uses: each member is made, and runs.
template <class T> struct Good {
  T v;
  Good() : v(note(1)) {}
  Good(T x) : v(x) {}
  Good(const Good& o) : v(o.v + note(2)) {}
  Good& operator=(const Good& o) {
    v = o.v + note(3);
    return *this;
  }
  ~Good() { note(4); }
  T get() const { return v; }
  T by_address() const { return v * 2; }
  static T sget() { return note(5); }
  T operator+(T x) const { return v + x; }
  T operator[](T x) const { return v * x; }
  T operator()(T x) const { return v - x; }
  bool operator!() const { return !v; }
  operator long() const { return v + 100; }
  virtual T virt() const { return 7; }
  T out() const;
  static T sd;
  static T sd_address;
  friend T peek(const Good& g) { return g.secret(); }
  T secret() const { return v + 1000; }
  const T* begin() const { return &v; }
  const T* end() const { return &v + 1; }
  static void* operator new(decltype(sizeof 0) n) { return ::operator new(n + 0 * note(6)); }
  static void operator delete(void* p) {
    note(7);
    ::operator delete(p);
  }
};
template <class T> T Good<T>::out() const { return v + 10; }
template <class T> T Good<T>::sd = note(8);
template <class T> T Good<T>::sd_address = 11;

template <class T> struct Base {
  T named() const { return 21; }
  Base(T) {}
};
struct ThroughUsing : Base<int> {
  using Base<int>::Base;
  using Base<int>::named;
};
template <class T> struct Other {
  static T run() { return Good<T>(3).out(); }
};
struct Holder {
  Good<int> g;
  int w = Good<int>::sget();
};

int evaluated() {
  Good<int> a(5), b(a);
  b = a;
  int sum = a + 1 + a[2] + a(3) + !a + static_cast<int>(long(a)) + a.virt();
  int (Good<int>::*pm)() const = &Good<int>::by_address;
  sum += (a.*pm)() + Good<int>::sd + *&Good<int>::sd_address + peek(a);
  for (int x : a) sum += x;
  decltype(a.get()) first = 0;
  sum += first + a.get();
  ThroughUsing u(1);
  sum += u.named() + Other<int>::run();
  Holder h1, h2(h1);
  h2 = h1;
  delete new Good<int>(9);
  sum += h2.w + [&] { return a.secret(); }();
  return sum;
}

int main() {
  int s = evaluated();
  printf("%d %d %d\n", unevaluated(), s, trace);
  return 0;
}
