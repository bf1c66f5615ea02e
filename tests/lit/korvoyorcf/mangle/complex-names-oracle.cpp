// The external names of functions, template instances and type
// information over the complex types ("C" and the real type, a
// substitution candidate like a pointer: a repeated complex type is S_),
// also where the complex type was lowered to its structure before it was
// named (the type information of a thrown complex value). Our object's
// names must be the reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti+exceptions --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^_Z' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^_Z' | grep -v '^_ZTV' | sort -u > %t/ref.txt
// RUN: grep -v '^_ZTV' %t/ours.txt | diff %t/ref.txt -
// RUN: FileCheck %s < %t/ours.txt
// CHECK-DAG: _Z3oneCd
// CHECK-DAG: _Z3twoCfS_
// CHECK-DAG: _Z5threeCePKS_RS_
// CHECK-DAG: _ZTICd

void one(double _Complex) {}
void two(float _Complex, float _Complex) {}
void three(long double _Complex, const long double _Complex *, long double _Complex &) {}
double _Complex back(double) { double _Complex z; __real__ z = 1; __imag__ z = 0; return z; }
template <class T> T ident(T v) { return v; }
template <class T> struct Box { T value; T get() const { return value; } };
struct Holder { double _Complex z; void set(double _Complex v) { z = v; } };

void use() {
  double _Complex d = back(1.0);
  float _Complex f = (float _Complex)d;
  long double _Complex l = (long double _Complex)d;
  one(d);
  two(f, f);
  three(l, &l, l);
  ident(d);
  ident(f);
  Box<double _Complex> b = {d};
  b.get();
  Holder h;
  h.set(d);
  try {
    throw d;
  } catch (float _Complex) {
  } catch (double _Complex *) {
  }
}
