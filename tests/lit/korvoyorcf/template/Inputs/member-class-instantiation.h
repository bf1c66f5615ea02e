/* Defines a class template whose nested classes have members defined outside it, so a unit can
   instantiate them itself or leave them to another. */
extern "C" int printf(const char*, ...);
template <class T> struct Outer {
  struct Inner {
    T v;
    T get() const;
    void set(T x) { v = x; }
    static int count;
    struct Deep { int f() const; };
  };
  struct Other { int g() const; };
};
template <class T> T Outer<T>::Inner::get() const { return v * 2; }
/* With a four-byte int, Outer<int>::Inner::count is 40. */
template <class T> int Outer<T>::Inner::count = sizeof(T) * 10;
template <class T> int Outer<T>::Inner::Deep::f() const { return sizeof(T) + 1; }
template <class T> int Outer<T>::Other::g() const { return 3; }
