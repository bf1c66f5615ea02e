/*
 * Class and function templates read private members of other classes through friend template
 * declarations. Such a declaration befriends all instances at once, so code instantiated for one
 * type can read an object built for another.
 */
#include <stdio.h>
namespace lib {
template <class T> class Box {
  T secret;
  template <class U> friend class Box;          // every Box is a friend of every other
  template <class U> friend class Peeker;       // declared later
  template <class U> friend U reveal(const Box<U>&);
 public:
  explicit Box(T v) : secret(v) {}
  // Reads the private member of a different instance, which the Box friend declaration allows. The
  // other value is cast to T before adding: 3 + 4L gives int 7.
  template <class U> T plus(const Box<U>& o) const { return secret + (T)o.secret; }
};
template <class U> class Peeker {
 public:
  static U peek(const Box<U>& b) { return b.secret; }
  static int peek_int(const Box<int>& b) { return b.secret; }
};
template <class U> U reveal(const Box<U>& b) { return b.secret; }
}
class Plain {
  int hidden = 7;
  template <class T> friend struct Reader;
  template <class T> friend T twice(T, const Plain&);
};
template <class T> struct Reader { int get(const Plain& p) { return p.hidden; } };
// The int member converts to the type of x * 2, so 5 gives 17 and 1.5 gives 10.0.
template <class T> T twice(T x, const Plain& p) { return x * 2 + p.hidden; }

int main() {
  lib::Box<int> a(3);
  lib::Box<long> b(4);
  printf("%d %ld %ld %d\n", a.plus(b), lib::reveal(b), lib::Peeker<long>::peek(b), lib::Peeker<char>::peek_int(a));
  Plain p;
  Reader<int> r;
  printf("%d %d %.1f\n", r.get(p), twice(5, p), twice(1.5, p));
  return 0;
}
