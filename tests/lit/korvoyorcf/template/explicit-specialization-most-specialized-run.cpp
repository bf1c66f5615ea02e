// An explicit specialization (and an explicit instantiation) whose type two
// function templates of the name give names the more specialized one's
// instance: "template<> int g(int*)" beside g(T) and g(T*) is g(T*)'s,
// whichever was declared first. Before, the first template the overload
// set listed that matched was taken (wrong code: g(&i) called g(T*)'s
// primary instance). Two equally specialized ones are refused (451,
// function-template-oracle.test).
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
extern "C" int printf(const char*, ...);
template <class T> int f(T) { return 1; }
template <class T> int f(T*) { return 2; }
template <> int f<>(int*) { return 3; }
template <> int f(long*) { return 4; }
template <class T> int g(T*) { return 2; }
template <class T> int g(T) { return 1; }
template <> int g(int*) { return 3; }
template <> int g<int*>(int*) { return 5; }
template <class T> int h(const T*) { return 2; }
template <class T> int h(T*) { return 1; }
template <class T> int h(T) { return 0; }
template <> int h(const char*) { return 6; }
template <> int h(char*) { return 7; }
struct S {
  template <class T> int m(T) { return 1; }
  template <class T> int m(T*) { return 2; }
};
template <> int S::m(int*) { return 8; }
int main() {
  int i = 0;
  long l = 0;
  char c = 0;
  const char* k = &c;
  S s;
  printf("%d %d %d %d %d\n", f(&i), f(&l), f(i), g(&i), g<int*>(&i));
  printf("%d %d %d %d %d\n", h(k), h(&c), h(1), s.m(&i), s.m(i));
  return 0;
}
