// Static data member templates: in a class and in a class template,
// declared with an initializer in the class (constexpr, read in constant
// expressions) or defined outside it, one defined outside after its first
// use, an explicit specialization, a private one read through a member
// function, instances written through their names and addresses, a
// constexpr one given its definition outside the class (so its address
// may be taken), and one named by a member function of the class
// template without qualification.
#include <stdio.h>

struct Limits {
  template <class T> static constexpr T top = T(100);
  template <class T> static T count;
  template <class T> static const T step;
  template <class T> static T late;
  static int sum() { return count<int> + secret<int> + top<int>; }

 private:
  template <class T> static T secret;
};
template <class T> T Limits::count = T(2);
template <class T> const T Limits::step = T(3) / T(2);
template <class T> T Limits::secret = T(40);
template <> int Limits::count<char> = 9;
template <class T> constexpr T Limits::top;

int read_late() { return Limits::late<int>; }
template <class T> T Limits::late = T(11);

template <class U> struct Box {
  template <class T> static constexpr T size = T(sizeof(U));
  template <class T> static T made;
  static int both() { return size<int> + made<int>; }
};
template <class U> template <class T> T Box<U>::made = T(sizeof(U) * 10);

static_assert(Limits::top<int> == 100, "top");
static_assert(Box<double>::size<int> == 8, "size");
char buffer[Limits::top<short> + Box<short>::size<int>];

int main() {
  printf("top %d %.1f %ld\n", Limits::top<int>, Limits::top<double>, (long)sizeof buffer);
  Limits::count<int> += 5;
  int* p = &Limits::count<int>;
  *p *= 3;
  Limits::count<long> = 7;
  printf("count %d %ld %d %.1f\n", Limits::count<int>, Limits::count<long>, Limits::count<char>,
         (double)Limits::count<float>);
  printf("same %d\n", p == &Limits::count<int>);
  printf("step %d %.2f\n", Limits::step<int>, Limits::step<double>);
  printf("sum %d late %d\n", Limits::sum(), read_late());
  const int* t = &Limits::top<int>;
  printf("addr %d\n", *t);
  Box<char>::made<int> += 1;
  printf("box %d %d %d %d\n", Box<double>::size<int>, Box<char>::made<int>, Box<long long>::made<int>,
         Box<short>::both());
  return 0;
}
