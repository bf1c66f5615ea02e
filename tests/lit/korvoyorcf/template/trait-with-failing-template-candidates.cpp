// A type trait that tries a constructor call where a constructor template
// fails in its default template argument (the library's _RequireInputIter
// on a string's iterator-pair constructor): the template drops out and the
// trait answers for the others. Its failure counted against the trait
// before (std::is_constructible<std::string, const std::string&> was
// false, so std::vector<std::string> did not copy). The answers are g++'s.
// RUN: %korvoyorcf -Xc=cp+bool+gnu_ext --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s
// CHECK-NOT: error
template <bool B, class T = void> struct enable_if {};
template <class T> struct enable_if<true, T> { typedef T type; };
template <class A, class B> struct is_same { static const bool value = false; };
template <class A> struct is_same<A, A> { static const bool value = true; };
template <class T> struct voider { typedef void type; };
struct tag {};
template <class I, class = void> struct itraits {};
template <class I> struct itraits<I, typename voider<typename I::cat>::type> { typedef typename I::cat cat; };
template <class I> using cat_t = typename itraits<I>::cat;
template <class I> using require_iter = typename enable_if<is_same<cat_t<I>, tag>::value>::type;
struct S {
  S(const S&);
  S(const char*);
  template <class I, class = require_iter<I> > S(I, I);
};
static_assert(__is_constructible(S, const S&), "copy");
static_assert(__is_constructible(S, const char*), "from text");
static_assert(!__is_constructible(S, int), "from int");
static_assert(!__is_constructible(S, int, int), "from two ints");
