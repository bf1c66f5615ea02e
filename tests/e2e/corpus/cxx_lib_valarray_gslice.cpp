// std::gslice over a std::valarray: two and three dimensions, read into a
// new valarray and assigned through, its copies sharing the index table the
// test library makes, and the empty slice.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <valarray>
int main() {
  std::valarray<int> v(24); for (int i = 0; i < 24; ++i) v[i] = i * 3;
  std::valarray<size_t> len{2, 3}, str{6, 2};
  std::valarray<int> gs = v[std::gslice(1, len, str)];
  for (int x : gs) printf("%d ", x); printf("\n");
  std::valarray<size_t> l3{2, 2, 3}, s3{12, 4, 1};
  std::gslice g3(0, l3, s3);
  std::gslice copy = g3;
  v[copy] = -1;
  for (int x : v) printf("%d ", x); printf("\n");
  printf("%u %u %u\n", (unsigned)g3.start(), (unsigned)g3.size()[2], (unsigned)g3.stride()[0]);
  std::valarray<size_t> none;
  std::valarray<int> e = v[std::gslice(3, none, none)];
  printf("%u\n", (unsigned)e.size());
  return 0;
}
