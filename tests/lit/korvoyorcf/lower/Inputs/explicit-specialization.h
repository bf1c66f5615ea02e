/* Templates whose general definitions give 1, except d, which count_init() sets at run time. */
int count_init();
template <class T> int f(T) { return 1; }
template <class T> struct S {
  int m() { return 1; }
  static int z;
};
template <class T> int S<T>::z = 1;
template <class T> int vt = 1;
template <class T> struct A {
  struct B {
    static int d;
  };
};
template <class T> int A<T>::B::d = count_init();
