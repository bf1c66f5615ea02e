// Linked first: sees none of the explicit specializations, so its instances
// are made from the templates (weak); the specializations must win.
#include "explicit-specialization.h"
int weak_unit() {
  S<int> s;
  return f(1) + s.m() + S<int>::z + vt<int> + A<int>::B::d;
}
