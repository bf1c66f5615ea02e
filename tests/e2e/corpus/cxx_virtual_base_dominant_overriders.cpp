// final overriders of functions of a shared (virtual) base: the one in a
// class derived from the others' classes dominates, functions of one base
// overridden in different bases, a non-virtual base inside the virtual one,
// a class template hierarchy; calls through every subobject
#include <stdio.h>
namespace n1 { struct V{virtual int f(){return 1;}}; struct A: virtual V{int f(){return 2;}}; struct B: virtual V{}; struct F: B, A {}; }
namespace n2 { struct V{virtual int f(){return 1;}}; struct A: virtual V{int f(){return 2;}}; struct B: virtual A{int f(){return 3;}}; struct D: virtual A, B {}; }
namespace n3 { struct V{virtual int f(){return 1;} virtual int g(){return 10;}}; struct A: virtual V{int f(){return 2;}}; struct E: virtual V{int g(){return 20;}}; struct F: E, A {}; }
namespace n4 { struct W{virtual int f(){return 1;}}; struct V: W{int v;}; struct A: virtual V{}; struct E: virtual V{int f(){return 5;}}; struct F: A, E {}; }
namespace n5 { template<class T> struct V { virtual T f(){return 1;} }; template<class T> struct A : virtual V<T> { T f(){return 7;} }; template<class T> struct E : virtual V<T> { }; template<class T> struct F : E<T>, A<T> {}; }
int main(){
  n1::F a; n1::V* v1=&a; n1::B* b1=&a;
  n2::D d; n2::V* v2=&d; n2::A* a2=&d;
  n3::F f3; n3::V* v3=&f3; n3::A* a3=&f3; n3::E* e3=&f3;
  n4::F f4; n4::W* w4=&f4; n4::A* a4=&f4;
  n5::F<int> f5; n5::V<int>* v5=&f5; n5::E<int>* e5=&f5;
  printf("%d %d | %d %d | %d %d %d %d | %d %d | %d %d\n", v1->f(), b1->f(), v2->f(), a2->f(), v3->f(), v3->g(), a3->g(), e3->f(), w4->f(), a4->f(), v5->f(), e5->f());
  return 0; }
