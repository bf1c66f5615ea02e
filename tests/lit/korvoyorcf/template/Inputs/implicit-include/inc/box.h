/*
 * Declares a class template and a helper function template, leaving their bodies out.
 */
#ifndef BOX_H
#define BOX_H
template <class T> struct Box {
  T v;
  T get() const;
  virtual T scaled(T k) const;
};
template <class T> T twice(T x);
#endif
