// Forms the C++ library's <unordered_map> needs, each with the construct
// it stood for. The answers are g++'s (g++ -std=c++11 -fsyntax-only
// accepts the file; every array below has a valid bound).
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s
// CHECK-NOT: error
// CHECK-NOT: not available
template <class A, class B> struct same { static const bool value = false; };
template <class A> struct same<A, A> { static const bool value = true; };
struct true_type { static const bool value = true; };

// An alias template over a class template whose default argument is
// computed from the parameters ("incomplete type is not allowed"; the
// library's __hash_code_for_local_iter over _Hash_code_storage).
template <class T, bool E = sizeof(T) == 1> struct storage { int pad; };
template <class T> struct storage<T, true> { char empty; };
template <class K> struct code_base {};
template <class K> using for_iter = storage<code_base<K> >;
template <class K> using direct = storage<K>;
template <class K> struct local_base : for_iter<K> { int f() { return this->empty; } };
int alias_defaults[same<for_iter<int>, storage<code_base<int>, true> >::value &&
                           same<direct<int>, storage<int, false> >::value && sizeof(local_base<int>) == 1
                       ? 1
                       : -1];

// A copy constructor copying the base part through a member alias of the
// base, which has no constructors of its own or a private base with a
// constructor template ("no suitable constructor exists to convert").
namespace detail {
template <class K, class Tr, bool U = Tr::unique::value> struct map_base { int m; };
struct ebo {
  ebo() {}
  template <class O> ebo(O&&) {}
};
template <class K> struct table_base : private ebo {
  table_base(int, int) {}
};
}  // namespace detail
template <class Tr> struct traits { typedef true_type unique; };
template <class K, class Tr> struct table : detail::map_base<K, Tr>, detail::table_base<K> {
  using map_base = detail::map_base<K, Tr>;
  using table_base = detail::table_base<K>;
  table() : table_base(1, 2) {}
  table(const table& t);
  table(table&& t);
};
template <class K, class Tr> table<K, Tr>::table(const table& t) : map_base(t), table_base(t) {}
// A mem-initializer naming the base by a qualified template-id ("detail
// is not a nonstatic data member or base class").
template <class K, class Tr>
table<K, Tr>::table(table&& t) : detail::map_base<K, Tr>(t), detail::table_base<K>(t) {}
void copies(table<int, traits<int> >& t) {
  table<int, traits<int> > a(t);
  table<int, traits<int> > b(static_cast<table<int, traits<int> >&&>(t));
}
