// "template<class T> template<class U> struct P<T>::A::C {...}": a member
// class template of a class nested in a class template, defined outside
// both, stops by name (its members' bodies would need P's parameters bound
// where they are read). Before, the head was refused as error 40.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s > %t 2>&1; test $? = 4
// RUN: FileCheck %s < %t
// CHECK: korvoyorcf: member class templates of nested classes of class templates defined outside is not available yet
template <class T> struct P {
  struct A {
    template <class U> struct C;
  };
};
template <class T> template <class U> struct P<T>::A::C {
  T t;
  int f() const { return sizeof(T); }
};
int main() { return P<int>::A::C<char>().f(); }
