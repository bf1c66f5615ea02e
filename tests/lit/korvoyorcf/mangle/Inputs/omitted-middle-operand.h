/* Declares templates whose return types use a conditional with its middle operand left out. */
template <class T> auto m1(T t) -> decltype(t ?: 1);
template <class T> auto m2(T t) -> decltype((t ?: t + 2) * 3);
template <class T> auto m3(T t, T u) -> decltype(t ? u ?: 4 : 5);
struct Q {
  template <class T> auto m(T t) -> decltype(t ?: 'z');
};
