int start();
// Every unit that calls these defines them; their statics are one object
// for all the units.
inline int counter() {
  static int n = 0;
  return ++n;
}
inline int from_start() {
  static int n = start();
  return ++n;
}
template <class T> int per_type(T) {
  static int n = 100;
  return ++n;
}
