// A class template whose static data members both units instantiate: one
// initialized at run time (counted), one constant.
int next_count();
template <class T> struct Counter {
  static int value;
  static int fixed;
};
template <class T> int Counter<T>::value = next_count();
template <class T> int Counter<T>::fixed = 5;
