// A template's non-type parameter whose default names earlier parameters
// ("bool Self = is_same<F, function>::value"), used with arguments over
// another template's parameters (in a default template argument): the
// default is read again for each instance's arguments. Before, it stayed
// unread, so "Decay<F>" was no type and a constructor template constrained
// through it was never viable (a function wrapper refused a lambda). The
// wrapper's handler is an instance over the closure type, named after the
// lowering. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: wrap 8 3 twice 14
// CHECK-NEXT: accepts 1 1 0 0
// CHECK-NEXT: defaults 4 4 1
// CHECK-NEXT: pointer 1 0 8
extern "C" int printf(const char*, ...);

template<bool B, class T = void> struct enable_if {};
template<class T> struct enable_if<true, T> { typedef T type; };
template<bool B, class T = void> using enable_if_t = typename enable_if<B, T>::type;
template<class A, class B> struct is_same { static constexpr bool value = false; };
template<class A> struct is_same<A, A> { static constexpr bool value = true; };
template<class T> T&& declval();
struct true_type { static constexpr bool value = true; };
struct false_type { static constexpr bool value = false; };

// Whether F called with A... gives something that converts to R.
template<class F, class R, class... A> struct invoke_to {
  static void to(R);
  template<class G, class = decltype(to(declval<G&>()(declval<A>()...)))> static true_type test(int);
  template<class G> static false_type test(...);
  typedef decltype(test<F>(0)) type;
};

template<class S> class function;
template<class R, class... A> class function<R(A...)> {
  template<class F, bool Self = is_same<F, function>::value>
  using Decay = typename enable_if<!Self, F>::type;
  template<class F, class D = Decay<F>>
  struct Callable : invoke_to<D, R, A...>::type {};
  template<class C, class T = void>
  using Requires = enable_if_t<C::value, T>;
  template<class F> struct handler {
    static R call(const void* f, A... a) { return (*static_cast<const F*>(f))(a...); }
  };
  const void* target;
  R (*invoker)(const void*, A...);

 public:
  template<class F, class = Requires<Callable<F>>>
  function(const F& f) : target(&f), invoker(&handler<F>::call) {}
  R operator()(A... a) const { return invoker(target, a...); }
  template<class F, class = Requires<Callable<F>>> static char test(int);
  template<class F> static long test(...);
};

struct no_int {};

// The same shapes at namespace scope: an alias template and a class
// template with such a default, in another template's default.
template<class T, bool S = sizeof(T) == 4> using pick = typename enable_if<S, T>::type;
template<class T, class U = pick<T>> struct via_alias { typedef U type; };
template<class T, int N = sizeof(T)> struct sized { static constexpr int value = N; };
template<class T, class U = sized<T>> struct via_class { static constexpr int value = U::value; };

// A default of pointer type over the parameters.
int pointee;
template<class T, T* P = nullptr> struct holder { static bool null() { return P == nullptr; } };
template<class T, class H = holder<T>> struct via_pointer { static int null() { return H::null(); } };

int main() {
  int base = 5;
  auto add = [base](int x) { return x + base; };
  function<int(int)> f = add;
  auto twice = [](int x) { return 2 * x; };
  function<long(int)> g = twice;
  printf("wrap %d %d twice %ld\n", f(3), f(-2), g(7));
  auto narrow = [](int x) { return (short)x; };
  auto bad = [](int) { return no_int(); };
  printf("accepts %d %d %d %d\n", sizeof(function<int(int)>::test<decltype(add)>(0)) == 1,
         sizeof(function<int(int)>::test<decltype(narrow)>(0)) == 1,
         sizeof(function<int(int)>::test<decltype(bad)>(0)) == 1,
         sizeof(function<int(int)>::test<function<int(int)>>(0)) == 1);
  printf("defaults %d %d %d\n", (int)sizeof(typename via_alias<int>::type), via_class<float>::value,
         via_class<char>::value);
  printf("pointer %d %d %d\n", via_pointer<int>::null(), holder<int, &pointee>::null(), via_class<double>::value);
  return 0;
}
