// A partial specialization over an alias template whose unnamed
// parameter's default reads the class being chosen ("tuple_size<const
// has_size<T>>" with "size_t = tuple_size<T>::value"): a const pattern
// matches const arguments only, so choosing for a non-const type never
// reads the default; for a const type the default names the non-const
// instance (a default that would fail hard is not read for a non-const
// type). A pattern whose default names the very instance being chosen
// finds it incomplete (as g++ does) instead of choosing again forever.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen -DSELF %s 2>&1 | FileCheck --check-prefix=SELF %s
// CHECK-NOT: error
// SELF: (47,{{[0-9]+}}): error: incomplete type is not allowed
// SELF-NOT: error
template <bool B, class T = void> struct enable_if {};
template <class T> struct enable_if<true, T> { typedef T type; };
template <class A, class B> struct is_same { static constexpr bool value = false; };
template <class A> struct is_same<A, A> { static constexpr bool value = true; };
template <class T> struct remove_cv { typedef T type; };
template <class T> struct remove_cv<const T> { typedef T type; };

template <class T> struct tuple_size;
template <class T, class U = typename remove_cv<T>::type, class = typename enable_if<is_same<T, U>::value>::type,
          unsigned long = tuple_size<T>::value>
using has_size = T;
template <class T> struct tuple_size<const has_size<T>> { static constexpr unsigned long value = tuple_size<T>::value + 10; };
template <class A, class B> struct pair {};
template <class A, class B> struct tuple_size<pair<A, B>> { static constexpr unsigned long value = 2; };
struct no_size {};

template <class T, class = void> struct sized { static constexpr bool value = false; };
template <class T> struct sized<T, decltype((void)tuple_size<T>::value)> { static constexpr bool value = true; };

template <class T> struct must_not_be_made { static_assert(sizeof(T) == 0, "read for a non-const type"); };
template <class T, int = sizeof(must_not_be_made<T>)> using hard = T;
template <class T> struct only_const { static constexpr int value = 0; };
template <class T> struct only_const<const hard<T>> { static constexpr int value = 1; };

int checks[only_const<int>::value == 0 && tuple_size<pair<int, int>>::value == 2 && tuple_size<const pair<int, char>>::value == 12 &&
                   sized<const pair<int, int>>::value && !sized<const no_size>::value && !sized<no_size>::value
               ? 1
               : -1];

#ifdef SELF
template <class T> struct size;
template <class T, unsigned long = size<T>::value> using self_sized = T;
template <class T> struct size<self_sized<T>> { static constexpr unsigned long value = 1; };
int self[size<no_size>::value];
#endif
