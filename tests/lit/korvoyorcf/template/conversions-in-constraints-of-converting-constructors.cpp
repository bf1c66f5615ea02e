// A converting constructor template constrained on the callable's result
// converting to R (a wrapper like std::function): tried as the conversion
// of a copy constructor's argument, its constraint's class instances check
// conversions of their own, a user-defined one too (Conv to int). Before, the "no second user-defined conversion" of the
// outer check held inside them, the constraint failed, and its instance
// stayed false for the direct use too. The constructor's noexcept
// condition asks whether the callable's copy is nothrow, which tries this
// constructor again for the same callable (through a constructor of the
// callable taking the wrapper): that use makes no candidate, instead of
// reading the condition without end.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s
// CHECK-NOT: error
// CHECK-NOT: not available
template <bool B, class T = void> struct enable_if {};
template <class T> struct enable_if<true, T> { typedef T type; };
template <class T> T&& declval();
struct true_type { static constexpr bool value = true; };
struct false_type { static constexpr bool value = false; };
template <class...> using void_t = void;
template <class V, class F, class... A> struct invoke_impl {};
template <class F, class... A> struct invoke_impl<void_t<decltype(declval<F>()(declval<A>()...))>, F, A...> {
  typedef decltype(declval<F>()(declval<A>()...)) type;
};
template <class F, class... A> struct invoke_result : invoke_impl<void, F, A...> {};
template <class Result, class Ret, class = void> struct invocable_to : false_type {};
template <class Result, class Ret> struct invocable_to<Result, Ret, void_t<typename Result::type>> {
  static typename Result::type get();
  template <class T> static void conv(T);
  template <class T, class = decltype(conv<T>(get()))> static true_type test(int);
  template <class T> static false_type test(...);
  using type = decltype(test<Ret>(1));
};
template <class T, class A> struct nothrow_from { static constexpr bool value = noexcept(T(declval<A>())); };

template <class S> class function;
template <class R, class... A> class function<R(A...)> {
  template <class F, class R2 = invoke_result<F&, A...>> struct Callable : invocable_to<R2, R>::type {};
  template <class C, class T = void> using Requires = typename enable_if<C::value, T>::type;

 public:
  function() {}
  function(const function&) {}
  function(function&&) noexcept {}
  template <class F, class = Requires<Callable<F>>> function(F&&) noexcept(nothrow_from<F, const F&>::value) {}
  template <class F> static constexpr bool accepts() { return Callable<F>::value; }
  R operator()(A...) const { return R(); }
};

struct Conv { operator int() const { return 3; } };
struct K { Conv operator()(int) const { return Conv(); } };
struct F { int operator()(int x) const { return x; } };
struct None { None operator()(int) const { return None(); } };
// Holds a wrapper and is made from one explicitly: copying it tries the
// wrapper's constructor template from the holder itself.
struct Holder {
  function<int(int)> f;
  explicit Holder(function<int(int)> g) : f(g) {}
  int operator()(int) const { return 0; }
};

template <class T, class U> struct same { static constexpr bool value = false; };
template <class T> struct same<T, T> { static constexpr bool value = true; };
template <class T, class From, class = void> struct constructible : false_type {};
template <class T, class From> struct constructible<T, From, void_t<decltype(T(declval<From>()))>> : true_type {};

int checks[constructible<function<int(int)>, K>::value &&
                   !constructible<function<int(int)>, None>::value && function<int(int)>::accepts<K>() &&
                   !nothrow_from<Holder, const Holder&>::value
               ? 1
               : -1];

int main() {
  function<int(int)> k = K();
  Holder h{function<int(int)>(F())};
  Holder copy = h;
  function<int(int)> from_holder = copy;
  return 0;
}
