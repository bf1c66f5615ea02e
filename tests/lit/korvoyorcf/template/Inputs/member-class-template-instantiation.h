/* Nests one class template in another and defines most members outside, where each definition
   repeats both parameter lists, outer first. */
extern "C" int printf(const char*, ...);
template <class T> struct Outer {
  template <class U> struct Nested {
    T t;
    U u;
    Nested(T a, U b);
    int size() const;
    int inl() const { return sizeof(T) + 7; }
    static int count;
    struct Deep { int f() const; };
    template <class V> V conv(V v) const;
  };
};
template <class T> template <class U> Outer<T>::Nested<U>::Nested(T a, U b) : t(a), u(b) {}
/* Uses the stored t too: four-byte int, two-byte short and t = 5 give 40 + 2 + 5 = 47. */
template <class T> template <class U> int Outer<T>::Nested<U>::size() const { return sizeof(T) * 10 + sizeof(U) + t; }
template <class T> template <class U> int Outer<T>::Nested<U>::count = sizeof(T) + 100 * sizeof(U);
template <class T> template <class U> int Outer<T>::Nested<U>::Deep::f() const { return sizeof(U) + 40; }
template <class T> template <class U> template <class V> V Outer<T>::Nested<U>::conv(V v) const { return v + t + u; }
