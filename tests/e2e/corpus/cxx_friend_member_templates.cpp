// Friend templates that are member function templates of other classes
// (through a namespace or a typedef): each instance reads the private
// members. The member templates are defined outside their class and
// namespace, and see the namespace's names and their own parameters.
#include <stdio.h>
class Box;
struct Peeker {
  template <class T> int peek(const Box& b, T extra);
  template <class T> static T twice(const Box& b);
  int plain(const Box& b);
};
namespace N {
const int offset = 100;
struct Deep { template <class T> int get(const Box& b); };
}
typedef N::Deep DeepAlias;
class Box {
  int secret;
 public:
  explicit Box(int s) : secret(s) {}
  template <class T> friend int Peeker::peek(const Box&, T);
  template <class T> friend T Peeker::twice(const Box&);
  template <class T> friend int DeepAlias::get(const Box&);
};
template <class T> int Peeker::peek(const Box& b, T extra) { return b.secret + (int)extra; }
template <class T> T Peeker::twice(const Box& b) { return (T)(b.secret * 2); }
template <class T> int N::Deep::get(const Box& b) { return b.secret - (int)sizeof(T) + offset; }
int main() {
  Box b(40);
  Peeker p;
  printf("%d %d %g\n", p.peek(b, 2), p.peek(b, 'a'), Peeker::twice<double>(b));
  printf("%d\n", N::Deep().get<int>(b));
  return 0;
}
