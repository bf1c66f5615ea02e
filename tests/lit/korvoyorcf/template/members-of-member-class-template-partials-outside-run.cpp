// Members of a partial specialization of a member class template, written
// outside both: "template<class T> template<class U> struct A<T>::B<U*>::C
// {...}" (and a member function "... int A<T>::B<U*>::f()") are the
// members of the instances read from that partial specialization, over
// its arguments (U is char in A<int>::B<char*>), beside the primary's own
// members written outside; a pattern with parentheses ("B<U (*)(V)>")
// and another name for the enclosing parameter too. Before, the
// definitions were dropped: a use of C was error 70 ("incomplete type")
// and of f an undefined symbol. A partial specialization that the class
// template's own class declares takes its members written outside too.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
extern "C" int printf(const char*, ...);
template<class T> struct A {
  template<class U> struct B { struct C; int f(); };
  template<class U> struct B<const U> { struct C; };
};
template<class T> template<class U> struct A<T>::B<U*> { struct C; int f(); };
template<class T> template<class U, class V> struct A<T>::B<U (*)(V)> { struct C; };
template<class T> template<class U> struct A<T>::B<U>::C { int v = 1; int g() { return v + (int)sizeof(U); } };
template<class X> template<class U> struct A<X>::B<U*>::C {
  X t = 20;
  U u = 3;
  int g() { return (int)t + (int)u + (int)sizeof(U); }
};
template<class T> template<class U, class V> struct A<T>::B<U (*)(V)>::C {
  int g() { return (int)sizeof(U) * 100 + (int)sizeof(V) * 10 + (int)sizeof(T); }
};
template<class T> template<class U> int A<T>::B<U>::f() { return 7; }
template<class T> template<class U> int A<T>::B<U*>::f() { return (int)sizeof(T) * 10 + (int)sizeof(U); }
template<class T> template<class U> struct A<T>::B<const U>::C { int v = 9 + (int)sizeof(U); };
int main() {
  A<int>::B<char*>::C c;
  A<double>::B<short*>::C d;
  A<int>::B<int>::C e;
  A<char>::B<double (*)(char)>::C k;
  A<int>::B<char*> b;
  A<int>::B<long> b2;
  A<int>::B<const short>::C q;
  printf("%d %d %d %d %d %d %d %d\n", c.g(), d.g(), e.g(), k.g(), b.f(), b2.f(), (int)sizeof(d), q.v);
  return 0;
}
