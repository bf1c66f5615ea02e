// A member class template defined outside its class inside a namespace,
// with a base named through that class ("template<class F, class R> class
// FB::DS final : public FB::SB"), made from inside the namespace: from one
// of its functions, a function template, a member template of FB. The
// instance's head sees FB's scope, then N's; before, N was taken as open
// already (it was, below the instance's context, where lookup does not go)
// and "FB::" was "name followed by "::" must be a class or namespace name".
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
extern "C" int printf(const char*, ...);
namespace N {
struct FB {
  struct SB {
    int s;
    int base() const { return s * 10; }
  };
  template <class F, class R> class DS;
  template <class F> int through_member(F f);
};
template <class F, class R> class FB::DS final : public FB::SB {
 public:
  R r;
  int get(F f) const { return base() + static_cast<int>(f) + static_cast<int>(r); }
};
namespace In {
struct Other {};
template <class T> struct Deep;
}  // namespace In
template <class T> struct In::Deep { FB::DS<T, int> d; };
template <class F> int FB::through_member(F f) {
  DS<F, char> d;
  d.s = 4;
  d.r = 2;
  return d.get(f);
}
int in_function() {
  FB::DS<int, long> d;
  d.s = 1;
  d.r = 5;
  return d.get(3);
}
template <class T> int in_template(T t) {
  FB::DS<T, short> d;
  d.s = 2;
  d.r = 1;
  return d.get(t);
}
int in_nested() {
  In::Deep<char> x;
  x.d.s = 7;
  x.d.r = 0;
  return x.d.get(1);
}
}  // namespace N
int main() {
  N::FB fb;
  printf("%d %d %d %d\n", N::in_function(), N::in_template(6), fb.through_member(9), N::in_nested());
  N::FB::DS<double, int> outside;
  outside.s = 3;
  outside.r = 1;
  printf("%d\n", outside.get(2.5));
  return 0;
}
