// surrogate calls through conversion to function pointers, chained
// operator->, ref-qualified overloads selecting on value category,
// enum class bit operators with compound assignment, !! on explicit bool
#include <stdio.h>
// Exercises overload and conversion rules with small types whose results show which path was
// chosen. Fn is called through the function pointer it converts to, Outer reaches Inner through
// two operator-> steps, and Perm gets its bit operators by casting to unsigned and back.
int twice(int x) { return 2 * x; }
int thrice(int x) { return 3 * x; }
struct Fn {
  bool pick;
  typedef int (*P)(int);
  operator P() const { return pick ? twice : thrice; }
};
struct Inner { int val; int get() const { return val; } };
struct Mid { Inner* in; Inner* operator->() const { return in; } };
struct Outer { Mid m; Mid operator->() const { return m; } };
struct Str {
  int len;
  int size() const & { return len; }
  int size() && { return len + 100; }
  Str&& take() { return static_cast<Str&&>(*this); }
};
enum class Perm : unsigned { None = 0, R = 4, W = 2, X = 1 };
inline Perm operator|(Perm a, Perm b) { return Perm(unsigned(a) | unsigned(b)); }
inline Perm& operator|=(Perm& a, Perm b) { return a = a | b; }
inline Perm operator&(Perm a, Perm b) { return Perm(unsigned(a) & unsigned(b)); }
inline bool any(Perm p) { return p != Perm::None; }
struct Flag { int v; explicit operator bool() const { return v != 0; } };
int main() {
  Fn f1{true}, f2{false};
  printf("%d %d\n", f1(5), f2(5));
  Inner in{42};
  Outer o{Mid{&in}};
  printf("%d %d\n", o->val, o->get());
  Str s{3};
  // Prints 3, 104 and 103: the named object picks the const & overload, while the temporary and
  // the result of take pick the && one, which adds 100.
  printf("%d %d %d\n", s.size(), Str{4}.size(), s.take().size());
  Perm p = Perm::R;
  p |= Perm::X;
  bool canw = any(p & Perm::W), canx = any(p & Perm::X);
  switch (p) {
    case Perm::R: printf("r\n"); break;
    // R | X is 4 | 1 = 5, which has no enumerator of its own, so the label needs a cast.
    case Perm(5): printf("rx %d %d\n", (int)canw, (int)canx); break;
    default: printf("other\n");
  }
  Flag fl{3}, fz{0};
  int bits = !!fl * 2 + !!fz;
  printf("%d\n", bits);
  return 0;
}
