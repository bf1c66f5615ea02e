// A function template declared and then defined with a return type through
// an alias template whose argument is an expression over the alias's
// parameters ("!is_array<T>::value", "sizeof(T) < 4", "sizeof(T) == 4") is
// one template: the call was "more than one instance" of itself (the
// shared_ptr friend make_shared's shape). The same alias given other
// arguments, or another expression, still names another template. The values
// are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 -I%S/../../../e2e/include --no_code_gen -DERRORS %s 2>&1 | FileCheck %s
#include <stdio.h>

template<bool B, class T = void> struct enable_if {};
template<class T> struct enable_if<true, T> { typedef T type; };
template<class T> struct is_array { static const bool value = false; };
template<class T> struct is_array<T[]> { static const bool value = true; };
template<bool B, class T> struct E { static const int tag = B ? 1 : 2; };

template<class T> using NonArray = typename enable_if<!is_array<T>::value, T>::type;
template<class T> using Small = E<(sizeof(T) < 4), T>;
template<class T> using Cast = E<sizeof(T) == 4, T>;

template<class T> class sp;
template<class Y, class... A> sp<NonArray<Y>> make(A... a);
template<class T> class sp {
  T v;
  explicit sp(T x) : v(x) {}
  template<class Y, class... A> friend sp<NonArray<Y>> make(A... a);
public:
  T get() const { return v; }
};
template<class Y, class... A> sp<NonArray<Y>> make(A... a) { return sp<Y>(Y(a...)); }

template<class Y> Small<Y> small(Y);
template<class Y> Small<Y> small(Y) { return Small<Y>(); }
template<class Y> Cast<Y> cast(Y);
template<class Y> Cast<Y> cast(Y) { return Cast<Y>(); }
template<class Y> NonArray<Y>* first(Y*, int);
template<class Y> NonArray<Y>* first(Y* p, int n) { return p + n; }

int main() {
  int a[3] = {4, 5, 6};
  printf("%d %d %d %d %d %d\n", make<int>(42).get(), (int)make<long long>(7LL).get(), small('c').tag,
         small(1.0).tag, cast(2).tag, *first(a, 2));
  return 0;
}

#ifdef ERRORS
// Other arguments or another expression: another template, so the call
// is ambiguous (g++ agrees).
template<class Y> Small<Y> other(Y);
template<class Y> Small<Y*> other(Y);
template<class Y> Cast<Y> other2(Y);
template<class Y> Small<Y> other2(Y);
void errors() {
  other(1);
  // CHECK: error: more than one instance of overloaded function "other" matches
  other2(1);
  // CHECK: error: more than one instance of overloaded function "other2" matches
}
#endif
