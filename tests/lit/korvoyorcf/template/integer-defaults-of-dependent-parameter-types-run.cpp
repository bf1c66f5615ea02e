// A function template's integer default argument whose parameter type
// depends on the template's parameters ("typename iterator_traits<It>::
// difference_type n = 1", as std::next and std::prev have it) is the value
// in each instance's type (it stopped with "default arguments that depend
// on template parameters is not available yet"). Pointer, long, short
// and floating types; the values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
template <class T> struct traits { typedef long difference_type; };
template <class T> struct traits<T*> { typedef int difference_type; };
template <> struct traits<char> { typedef short difference_type; };
template <> struct traits<float> { typedef double difference_type; };
template <class It> It next(It x, typename traits<It>::difference_type n = 1) { return x + n; }
template <class It> It prev(It x, typename traits<It>::difference_type n = -2) { return x - n; }
template <class T> double scale(T x, typename traits<T>::difference_type by = 3) { return x * by; }
int main() {
  int a[6] = {10, 11, 12, 13, 14, 15};
  printf("%d %d %d\n", *next(a), *next(a, 4), *prev(a + 1));
  printf("%ld %d %g %g\n", next(7L), (int)prev((char)'a'), scale(2.5f), scale(4L));
  return 0;
}
