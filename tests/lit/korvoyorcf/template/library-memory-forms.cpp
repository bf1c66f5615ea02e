// Forms the C++ library's <memory> (std::unique_ptr over std::tuple)
// needs, each with the construct it stood for. The answers are g++'s
// (g++ -std=c++11 -fsyntax-only accepts the file).
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s
// CHECK-NOT: error
// CHECK-NOT: not available
template <bool B, typename T = void> struct enable_if {};
template <typename T> struct enable_if<true, T> { typedef T type; };
struct true_type { static constexpr bool value = true; };

// A constructor template of a class template defined outside the class is
// found for each instance (unique_ptr's constructor from auto_ptr).
template <typename> class old_ptr;
template <typename T> struct owner {
  template <typename U, typename = typename enable_if<sizeof(U) != 0>::type> owner(old_ptr<U> &&);
  template <typename U> owner(U *, int);
  owner() {}
};
template <typename T> struct old_ptr { T *p; };
template <typename T> template <typename U, typename> owner<T>::owner(old_ptr<U> &&) {}
template <typename T> template <typename U> owner<T>::owner(U *, int) {}
owner<int> o1;

// A class template instance first named as an alias template's argument
// is made complete where it is a base (_Require<is_copy_constructible<D>>).
template <typename T> struct is_copyable : true_type {};
template <typename... B> struct and_;
template <typename B1> struct and_<B1> : B1 {};
template <typename... C> using require = typename enable_if<and_<C...>::value>::type;
template <typename D, typename = require<is_copyable<D>>> char construct(D);
long construct(...);
static_assert(sizeof(construct(1)) == 1, "the base is complete");

// A member template called with another template's parameters in a
// member's declaration makes no instance of its own (std::tuple's
// _ImplicitCtor over _TupleConstraints).
template <typename... B> struct all { static constexpr bool value = true; };
template <bool, typename... Types> struct constraints {
  template <typename... U> static constexpr bool implicit() { return all<enable_if<sizeof(Types) == sizeof(U)>...>::value; }
};
template <typename T1, typename T2> struct pair_tuple {
  template <bool D, typename U1, typename U2>
  using implicit_ctor = typename enable_if<constraints<D, T1, T2>::template implicit<U1, U2>(), bool>::type;
  template <typename U1, typename U2, implicit_ctor<true, const U1 &, const U2 &> = true>
  pair_tuple(const pair_tuple<U1, U2> &) {}
  pair_tuple() {}
};
pair_tuple<int *, long> t1;

// The base's default constructor is inherited by a class that declares
// only its move constructor (unique_ptr's __uniq_ptr_data).
struct impl { impl() = default; impl(int *) {} int *p = nullptr; };
struct data : impl { using impl::impl; data(data &&) = default; };
data d1;
data d2(static_cast<int *>(nullptr));

// A static member function of a class template instance made inside
// another class's definition is evaluated there (tuple's default
// constructor constraint, read when a class holding the tuple is
// complete).
template <typename... T> struct count_of { static constexpr bool two() { return sizeof...(T) == 2; } };
struct holder {
  static_assert(count_of<int, char>::two(), "evaluated in a class");
  holder() = default;
};
