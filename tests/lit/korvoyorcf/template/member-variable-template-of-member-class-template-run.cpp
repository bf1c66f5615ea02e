// "template<class T> template<class U> template<class V> V Outer<T>::Nested<U>::var = ...":
// a static data member template of a member class template defined outside
// both class templates (in its namespace or qualified from outside, of the
// primary template and of a partial specialization, named before its
// definition too) is read with T and U bound to the enclosing instances'
// arguments. Before: error "expected a type specifier" (T unknown).
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_E2E_CFLAGS="--c++14" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++14 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
extern "C" int printf(const char*, ...);
namespace ns {
template <class T> struct Outer {
  template <class U> struct Nested {
    static int count;
    template <class V> static V var;
    template <class V> static const char* name;
  };
};
template <class T> struct Outer<T*> {
  template <class U> struct Nested {
    template <class V> static V var;
  };
};
}  // namespace ns
// Named before the definitions.
int early() { return ns::Outer<char>::Nested<char>::var<int>; }
template <class T> template <class U> int ns::Outer<T>::Nested<U>::count = 3;
namespace ns {
template <class T> template <class U> template <class V> V Outer<T>::Nested<U>::var = sizeof(T) + sizeof(U) * 10 + sizeof(V) * 100;
template <class T> template <class U> template <class V> const char* Outer<T>::Nested<U>::name = "nested";
}  // namespace ns
template <class T> template <class U> template <class V> V ns::Outer<T*>::Nested<U>::var = -(int)(sizeof(T) + sizeof(U) * 10 + sizeof(V) * 100);
int main() {
  ns::Outer<int>::Nested<char>::count++;
  ns::Outer<int>::Nested<char>::var<short> += 1;
  printf("%d %g %d %d\n", ns::Outer<int>::Nested<char>::count, ns::Outer<int>::Nested<char>::var<double>,
         ns::Outer<short>::Nested<int>::var<char>, ns::Outer<int>::Nested<char>::var<short>);
  printf("%d %s %d\n", early(), ns::Outer<long>::Nested<long>::name<int>, ns::Outer<double*>::Nested<char>::var<int>);
  return 0;
}
