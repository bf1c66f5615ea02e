// Type information of arrays, functions, pointers to members, pointers to
// them, pointers to incomplete classes, unit-local types and the
// fundamental types of C++11: names, identity, and the flags and
// pointee objects of the pointer kinds (read in the common C++ ABI's
// layout: table, name, flags, pointee, class); exceptions of these types
// are caught by their handlers.
// EXCEPTIONS
#include <stdio.h>
#include <string.h>
#include <typeinfo>

struct A { int x; double d; void f(int) const; int g(double); };
struct Inc;
namespace { struct L { int y; }; }
enum E { e0 };

struct pbase { const void* table; const char* name; unsigned flags; const std::type_info* pointee; };
struct pmember { pbase base; const std::type_info* context; };

// The name as stored: "*" first for a type of the unit's own.
static const char* stored(const std::type_info& t) { return reinterpret_cast<const pbase*>(&t)->name; }
static void show(const char* what, const std::type_info& t) { printf("%-24s %s %s\n", what, t.name(), stored(t)); }
static void pointer(const char* what, const std::type_info& t, const std::type_info* pointee) {
  const pbase& p = *reinterpret_cast<const pbase*>(&t);
  printf("%-24s %s flags %u pointee %s %d\n", what, stored(t), p.flags, stored(*p.pointee), p.pointee == pointee);
}
static void member(const char* what, const std::type_info& t, const std::type_info& pointee,
                   const std::type_info* cls) {
  const pmember& m = *reinterpret_cast<const pmember*>(&t);
  printf("%-24s %s flags %u pointee %s %d class %s %d\n", what, stored(t), m.base.flags, stored(*m.base.pointee),
         m.base.pointee == &pointee, stored(*m.context), m.context == cls);
}

typedef const int CI3[3];
int h(double) { return 0; }
const std::type_info& elsewhere();

static void catches(int which) {
  try {
    switch (which) {
      case 0: throw &h;
      case 1: throw &A::d;
      case 2: throw &A::g;
      case 3: { static int rows[2][3] = {{1, 2, 3}, {4, 5, 6}}; throw rows; }
      case 4: { static int arr[2] = {7, 8}; throw arr; }
      default: throw E(e0);
    }
  } catch (int (*f)(double)) {
    printf("function pointer %d\n", f == &h);
  } catch (int A::*) {
    printf("wrong: int A::*\n");
  } catch (double A::*pm) {
    A a = {1, 2.5};
    printf("data member pointer %g\n", a.*pm);
  } catch (int (A::*pf)(double)) {
    printf("member function pointer %d\n", pf == &A::g);
  } catch (const int (*row)[3]) {
    printf("pointer to array %d\n", row[1][2]);
  } catch (int* p) {
    printf("array as pointer %d\n", p[1]);
  } catch (E e) {
    printf("enumeration %d\n", e);
  }
}
int A::g(double v) { return (int)v; }

int main() {
  show("int[3]", typeid(int[3]));
  show("const int[3]", typeid(CI3));
  show("int[2][3]", typeid(int[2][3]));
  show("A[4]", typeid(A[4]));
  show("void(int)", typeid(void(int)));
  show("A(*(double, ...))", typeid(A(double, ...)));
  show("int(&)(double)", typeid(int (&)(double)));
  show("decltype(nullptr)", typeid(decltype(nullptr)));
  show("char16_t", typeid(char16_t));
  show("char32_t", typeid(char32_t));
  show("L[2]", typeid(L[2]));
  show("void(L)", typeid(void(L)));
  show("Inc*[2]", typeid(Inc * [2]));

    member("int A::*", typeid(int A::*), typeid(int), &typeid(A));
  member("const volatile int A::*", typeid(const volatile int A::*), typeid(int), &typeid(A));
  member("void (A::*)(int) const", typeid(void (A::*)(int) const), typeid(void(int)), &typeid(A));
  member("int (A::*)(double)", typeid(&A::g), typeid(int(double)), &typeid(A));
  member("int Inc::*", typeid(int Inc::*), typeid(int), nullptr);
  member("E L::*", typeid(E L::*), typeid(E), &typeid(L));
  pointer("int(*)[4]", typeid(int(*)[4]), &typeid(int[4]));
  pointer("const int(*)[4]", typeid(const int(*)[4]), &typeid(int[4]));
  pointer("void(*)(int)", typeid(void (*)(int)), &typeid(void(int)));
  pointer("int(*)(double)", typeid(&h), &typeid(int(double)));
  pointer("int A::**", typeid(int A::**), &typeid(int A::*));
  pointer("Inc*", typeid(Inc*), nullptr);
  pointer("const Inc**", typeid(const Inc**), &typeid(const Inc*));
  pointer("int*__restrict*", typeid(int* __restrict*), &typeid(int*));
  pointer("volatile int*", typeid(volatile int*), &typeid(int));
  pointer("L*", typeid(L*), &typeid(L));
  pointer("int(*)[]", typeid(int(*)[]), nullptr);

  // One object per type: spelled differently, the same type.
  typedef int I3[3];
  printf("same %d %d %d\n", &typeid(I3) == &typeid(int[3]), &typeid(void (*)(int)) == &typeid(void (*)(int)),
         &typeid(int[3]) == &typeid(int[4]));
  printf("elsewhere %d\n", &elsewhere() == &typeid(int A::*));
  // typeid of an expression of these types (not polymorphic: static).
  int arr[5];
  int A::*pm = &A::x;
  printf("exprs %s %s %s\n", typeid(arr).name(), typeid(pm).name(), typeid(h).name());
  for (int i = 0; i < 6; ++i) catches(i);
  return 0;
}

const std::type_info& elsewhere() { return typeid(int A::*); }
