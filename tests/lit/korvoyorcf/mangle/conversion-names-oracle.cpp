// The external names of conversion functions: to built-in types, pointers
// and references to them, enumerations, other classes, the class itself
// (a substitution of the enclosing name), classes and enumerations in
// namespaces and nested classes, and members of class template instances
// (a built-in type among the instance's arguments, "const int" or "int*",
// is substituted: cvRS0_).
// Our object's symbols must be the reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^_Z' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^_Z' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt

enum Color { red };
enum class Mode { on };
struct Other { int v; };
namespace ns {
enum Kind { k };
struct Far { int v; };
}

struct A {
  operator int() const;
  operator const char*();
  operator Color() const;
  operator Mode();
  operator Other();
  operator A*();
  operator const A&() const;
  operator ns::Kind();
  operator ns::Far*();
  struct In {
    operator A() const;
    operator In*();
  };
};
A::operator int() const { return 1; }
A::operator const char*() { return ""; }
A::operator Color() const { return red; }
A::operator Mode() { return Mode::on; }
A::operator Other() { return Other(); }
A::operator A*() { return this; }
A::operator const A&() const { return *this; }
A::operator ns::Kind() { return ns::k; }
A::operator ns::Far*() { return 0; }
A::In::operator A() const { return A(); }
A::In::operator In*() { return this; }

namespace ns {
struct B {
  operator Far();
  operator B*();
  operator Kind() const;
};
B::operator Far() { return Far(); }
B::operator B*() { return this; }
B::operator Kind() const { return k; }
}

template <class T> struct W {
  T v;
  operator T() const { return v; }
  operator W*() { return this; }
  operator Other() { return Other(); }
};
template struct W<int>;
template struct W<Color>;
template struct W<int *>;
template <class T> struct R {
  T *p;
  operator T &() const { return *p; }
  operator T *() { return p; }
};
template struct R<const int>;
