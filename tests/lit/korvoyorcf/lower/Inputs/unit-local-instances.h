// Templates that both units of unit-local-instances-run.cpp instantiate
// over types of their own.
template <class T> struct Box {
  T v;
  int get() { return v.id(); }
  virtual int kind() { return v.id() * 10; }
  struct Inner {
    int deep() { return T::start; }
  };
  static int count;
};
template <class T> int Box<T>::count = T::start;
template <class T> int twice(T t) { return t.id() * 2; }
template <class E> int which(E e) { return e; }
template <class F> int call(F f) { return f(1); }
template <class T> int counter(T) {
  static int n = T::start;
  return ++n;
}
