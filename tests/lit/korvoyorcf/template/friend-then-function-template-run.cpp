// A class template instance's friend declaration names a function first
// (hidden from ordinary lookup); the namespace, reopened, then declares a
// function template and the function of that name (the library's
// __istream_extract in <streambuf> and <istream>). The template overloads
// the hidden function. Before, error 102 (already declared).
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
extern "C" int printf(const char*, ...);
namespace n {
template<class C> struct bi;
typedef bi<char> is;
template<class C> struct sb {
  friend void ex(is&, char*, int);
  int v;
};
template<class C> struct bi { sb<C>* b; C c; };
extern template struct sb<char>;
}
namespace n {
template<typename C> void ex(bi<C>&, C*, int);
void ex(is&, char*, int);
template<typename C> void ex(bi<C>& b, C* s, int n) { b.c = s[n]; }
void ex(is& b, char* s, int n) { b.c = s[n] + 1; }
}
int main() {
  n::is b; char s[] = "ab"; ex(b, s, 0);
  n::bi<int> i; int t[] = {1, 7}; ex(i, t, 1);
  printf("%c %d\n", b.c, i.c);
  return 0;
}
