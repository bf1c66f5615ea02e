struct S {
  int m;
  S& operator+=(int k);
  int operator-() const;
  bool operator==(const S& o) const;
  S& operator++();
  int& operator[](int k);
  S operator+(const S& o) const;
};
int operator+(const S& s, int k);
bool operator<(const S& a, const S& b);
enum E { ea = 1, eb = 2 };
E operator|(E a, E b);
extern S gs, gt;
int& ov(int k);
long& ov(long k);
// Operators over objects and enumerators that name no parameter, in an
// operand that does: g++ names the operator function each calls.
template <class T> auto z1(T t) -> decltype(gs + 1 + t);
template <class T> auto z2(T t) -> decltype((gs += 1).m + t);
template <class T> auto z3(T t) -> decltype(-gs + t);
template <class T> auto z4(T t) -> decltype((gs == gt) + t);
template <class T> auto z5(T t) -> decltype((gs < gt) + t);
template <class T> auto z6(T t) -> decltype((++gs).m + t);
template <class T> auto z7(T t) -> decltype(gs[1] + t);
template <class T> auto z8(T t) -> decltype((ea | eb) + t);
template <class T> auto z9(T t) -> decltype((gs + gt).m + t);
// Built-in operators stay.
template <class T> auto z10(T t) -> decltype(gs.m + 1 + t);
template <class T> auto z11(T t) -> decltype((ea + eb) + t);
// An overloaded function returning a reference, picked now.
template <class T> auto z12(T t) -> decltype(ov(1) + t);
