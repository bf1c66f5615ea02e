// A typedef that is a member of a class template instance is shown as the
// type it stands for, unless --template_typedefs_in_diagnostics asks for
// its name; typedefs of plain classes keep their names either way.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --check-prefix=EXPAND %s
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen --no_template_typedefs_in_diagnostics %s 2>&1 | FileCheck --check-prefix=EXPAND %s
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen --template_typedefs_in_diagnostics %s 2>&1 | FileCheck --check-prefix=NAMED %s
template <class T> struct V {
  typedef T value_type;
  typedef const T* const_pointer;
  struct In { typedef T* pointer; };
  void f() { value_type* q = 1; }
};
struct W { typedef int size_type; };

V<int>::value_type* p = 1;
// EXPAND: error: a value of type "int" cannot be used to initialize an entity of type "int *"
// NAMED: error: a value of type "int" cannot be used to initialize an entity of type "V<int>::value_type *"
V<char>::const_pointer cp = 1;
// EXPAND: error: a value of type "int" cannot be used to initialize an entity of type "const char *"
// NAMED: error: a value of type "int" cannot be used to initialize an entity of type "V<char>::const_pointer"
V<short>::In::pointer ip = 1;
// EXPAND: error: a value of type "int" cannot be used to initialize an entity of type "short *"
// NAMED: error: a value of type "int" cannot be used to initialize an entity of type "V<short>::In::pointer"
W::size_type* w = 1;
// EXPAND: error: a value of type "int" cannot be used to initialize an entity of type "W::size_type *"
// NAMED: error: a value of type "int" cannot be used to initialize an entity of type "W::size_type *"
void g() { V<long>().f(); }
// EXPAND: error: a value of type "int" cannot be used to initialize an entity of type "long *"
// NAMED: error: a value of type "int" cannot be used to initialize an entity of type "V<long>::value_type *"
