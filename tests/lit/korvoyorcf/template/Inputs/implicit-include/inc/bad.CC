template <class T> int broken(T x) { return x.missing; }
