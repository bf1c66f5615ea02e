// Forms the C++ library's <string> needs, each with the construct it
// stood for. g++ -std=c++11 -fsyntax-only accepts the file.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s
// CHECK-NOT: error
// CHECK-NOT: not available

// The class template's name in a member defined outside the class is the
// instance's injected class name: in the parameter list ("_M_assign(const
// basic_string&)"), in the body of a member template, and in a local
// class there (basic_string's _M_construct and its _Guard).
namespace lib {
inline namespace v1 {
template <class C> struct text {
  C *p;
  void assign(const text &o);
  text &swap_with(text &o);
  template <class I> int construct(I first);
};
}  // namespace v1
}  // namespace lib
namespace lib {
inline namespace v1 {
template <class C> void text<C>::assign(const text &o) { p = o.p; }
template <class C> text<C> &text<C>::swap_with(text &o) {
  text t(o);
  o.p = p;
  p = t.p;
  return *this;
}
template <class C> template <class I> int text<C>::construct(I first) {
  text *self = this;
  struct guard {
    explicit guard(text *s) : held(s) {}
    text *held;
  } g(self);
  return g.held == self && first == 0;
}
}  // namespace v1
}  // namespace lib
int use_text() {
  lib::text<int> a, b;
  a.assign(b);
  a.swap_with(b);
  return a.construct(0);
}

// A typedef of an instance named before its template is defined (the
// library's "typedef basic_string<char16_t> u16string;") stands for the
// complete class once the template is defined, whether the instance was
// named before or not.
template <class C, class T = int> class seq;
typedef seq<char16_t> seq16;
template <class C, class T> class seq {
 public:
  C *data() const { return 0; }
  unsigned length() const { return 0; }
};
seq16 s16;
template <class T> struct hasher;
template <> struct hasher<seq16> {
  unsigned operator()(const seq16 &s) const { return s.length() + (s.data() ? 1 : 0); }
};
unsigned use_seq() { return hasher<seq16>()(s16); }

// A using-declaration of a function beside a function template of the same
// name overloads with it (<cstdio>'s "using ::remove;" after <algorithm>'s
// std::remove): it conflicted.
namespace lib {
template <class I, class T> I remove(I first, I, const T &) { return first; }
}  // namespace lib
extern "C" int remove(const char *);
namespace lib {
using ::remove;
}
int use_remove() {
  int a[2] = {1, 2};
  return lib::remove(a, a + 2, 1) == a ? lib::remove("") : 0;
}

// A function template whose type is a member type of a class template
// instance in another namespace ("typename __gnu_cxx::__enable_if<...>::
// __type operator==(...)" in <string>) declares that function: it was
// taken for a definition of the member "__type", read again for every
// instance of the class (a bitset of two words made __enable_if<true,
// void> through std::fill, and the read failed), and the function was
// never declared (no operator "==" matched). So is a static member whose
// type such a name gives ("typename X<T>::size_type X<T>::npos").
namespace gx {
template <bool B, class T> struct en {
  typedef T type;
};
}  // namespace gx
template <class C> struct is_c {
  static const bool value = true;
};
template <class C> struct str {
  typedef unsigned size_type;
  static const size_type npos;
  C c;
};
template <class C> const typename str<C>::size_type str<C>::npos = 7;
template <class C> typename gx::en<is_c<C>::value, bool>::type operator==(const str<C> &, const str<C> &) {
  return true;
}
gx::en<true, bool>::type made = true;
int use_enable_if() {
  str<char> a, b;
  return (a == b && made) ? int(str<char>::npos) : 0;
}
