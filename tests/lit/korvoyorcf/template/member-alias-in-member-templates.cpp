// A member alias template whose type computes a value from its parameters,
// used in a member template's declaration while its class (an instance of
// a class template) is being defined (std's __normal_iterator with its
// __convertible_from): the value is read for each use with the class open,
// and the class's later members still see its earlier names.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen -w %s
template<bool, class T = void> struct en {};
template<class T> struct en<true, T> { typedef T type; };
template<bool B, class T = void> using en_t = typename en<B, T>::type;
template<class A, class B> struct conv { static const bool value = true; };
template<class T> struct it { };
template<class T> struct it<T*> { typedef T& reference; };
template<class I, class C> struct ni {
  I cur;
  typedef it<I> tt;
  template<typename _Iter>
    using cf = en_t<conv<_Iter, I>::value>;
  typedef typename tt::reference reference;
  ni() {}
  template<typename _Iter, typename = cf<_Iter>>
    ni(const ni<_Iter, C>& i) noexcept : cur(i.cur) { }
  reference get();
};
template<class C> struct bs {
  typedef C* pointer;
  typedef ni<pointer, bs> iterator;
  iterator begin();
};
typedef bs<char>::iterator I;
static_assert(sizeof(I::reference) == 1, "reference");
template<class I, class C> struct ni2 {
  I cur;
  typedef it<I> tt;
  template<typename _Iter>
    using cf = en_t<conv<_Iter, I>::value>;
  template<typename _Iter> void f(cf<_Iter>* p) { }
  typedef typename tt::reference reference;
  reference get();
};
static_assert(sizeof(ni2<long*, int>::reference) == sizeof(long), "member function template");
