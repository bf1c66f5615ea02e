// Explicit specializations of members of a class nested in a class
// template instance ("template<> int X<int>::In::h() {...}", a static data
// member too), the template's definition outside standing for the other
// instances. Before, the function was refused (794). A name the nested
// class does not declare is 245, another type 148, a second definition
// 248 (g++ refuses each). A member defined in the nested class's body is
// specialized too: before, it was refused as defined already (248).
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen --display_error_number -DBAD %s > %t/bad.out 2>&1
// RUN: FileCheck %s < %t/bad.out --implicit-check-not='): error'
// RUN: not powerpc-linux-gnu-g++ -std=c++11 -fsyntax-only -DBAD %s > %t/gxx-bad.out 2>&1
// RUN: grep -c 'error:' %t/gxx-bad.out | grep -qx 3
extern "C" int printf(const char*, ...);
template <class T> struct X {
  struct In { int g() { return 1; } int h(); static int s; };
  struct Deep { struct Er { int e(); }; };
};
template <class T> int X<T>::In::h() { return 2; }
template <class T> int X<T>::In::s = 3;
template <class T> int X<T>::Deep::Er::e() { return 4; }
#ifdef BAD
template <> int X<int>::In::nope() { return 20; }
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 245: qualified name is not a member of class "X<int>::In" or its base classes
template <> long X<int>::In::h() { return 20; }
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 148: declaration is incompatible with "int X<int>::In::h()"
template <> int X<char>::In::h() { return 20; }
template <> int X<char>::In::h() { return 21; }
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 248: function "X<char>::In::h()" has already been defined
#else
template <> int X<int>::In::g() { return 10; }
template <> int X<int>::In::h() { return 20; }
template <> int X<int>::In::s = 30;
template <> int X<int>::Deep::Er::e() { return 40; }
int main() {
  X<int>::In a; X<char>::In b; X<int>::Deep::Er c; X<char>::Deep::Er d;
  printf("%d %d %d %d %d %d\n", a.g(), a.h(), X<int>::In::s, b.g(), b.h(), X<char>::In::s);
  printf("%d %d\n", c.e(), d.e());
  return 0;
}
#endif
