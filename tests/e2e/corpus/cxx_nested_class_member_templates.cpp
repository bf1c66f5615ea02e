// Member templates of a class nested in a class template, made for an
// instance: they see the enclosing template's name and parameters
// ("vector<int>::_Temporary_value(vector* v, Args&&... args)" in the C++
// library).
#include <stdio.h>
template <class T> T&& fwd(T& t) { return static_cast<T&&>(t); }
template <class T> struct vec {
  T store[4];
  struct Temp {
    template <typename... Args>
    explicit Temp(vec* v, Args&&... args) : self(v) { v->store[0] = T(fwd(args)...); }
    template <class U> T scaled(vec* v, U u) const { return v->store[0] * u + (self == v); }
    vec* self;
  };
  T put(T x) {
    Temp t(this, x);
    return t.scaled(this, 3);
  }
};
int main() {
  vec<int> v;
  vec<double> d;
  printf("%d %.1f\n", v.put(5), d.put(1.5));
  return 0;
}
