/*
 * Defines what box.h declares; scaled doubles v through twice before multiplying by k.
 */
#include "box.h"
template <class T> T Box<T>::get() const { return v + 1; }
template <class T> T Box<T>::scaled(T k) const { return twice(v) * k; }
template <class T> T twice(T x) { return x + x; }
