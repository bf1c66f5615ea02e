// Operator function declarations outside classes: the parameter counts and
// kinds each operator takes, the fixed forms of the allocation functions and
// the scopes they may be declared in. (No stop message may follow
// the last message checked.)
// RUN: %korvoyorcf -Xc=cp --array_new_and_delete --display_error_number --no_code_gen %s > %t.ok 2>&1 || true
// RUN: FileCheck --check-prefix=OK %s < %t.ok
// RUN: %korvoyorcf -Xc=cp --array_new_and_delete --display_error_number --no_code_gen -DERRORS %s > %t.err 2>&1 || true
// RUN: FileCheck --check-prefix=ERR %s < %t.err
// RUN: %korvoyorcf -Xc=cp --array_new_and_delete --display_error_number --no_code_gen --no_enum_overloading -DNO_ENUM %s > %t.noenum 2>&1 || true
// RUN: FileCheck --check-prefix=NOENUM %s < %t.noenum
// RUN: %korvoyorcf -Xc=cp --array_new_and_delete --display_error_number --no_code_gen -DSCOPES %s > %t.scopes 2>&1 || true
// RUN: FileCheck --check-prefix=SCOPES %s < %t.scopes
// RUN: %korvoyorcf -Xc=cp --array_new_and_delete --display_error_number --no_code_gen -DOVERLOAD %s > %t.overload 2>&1 || true
// RUN: FileCheck --check-prefix=OVERLOAD %s < %t.overload

enum E { e0, e1 };
#if !defined(ERRORS) && !defined(NO_ENUM) && !defined(SCOPES) && !defined(OVERLOAD)
// One declaration of each name: a second one with other parameters would
// overload it.
E operator|(E, E);
E operator~(E);
E &operator++(E &);
E operator--(E &, int);
int operator!(E);
E operator-(E);
E operator*(E, int);
E operator+(const E &, E);
// The predeclared allocation functions, redeclared; a pointer to const void
// is taken as void* with a warning.
void *operator new(unsigned int);
void operator delete(const void *);
void *operator new[](unsigned int);
void operator delete[](void *);
// OK-NOT: error
// OK: operator-functions.cpp(31,5): warning 355: first parameter of deallocation function must be of type "void *"
// OK-NOT: error
// OK-NOT: is not available yet
#endif

#ifdef ERRORS
// ERR-NOT: error
int operator+(int, int);
// ERR: operator-functions.cpp([[@LINE-1]],4): error 900: nonmember operator requires a parameter with class or enum type
E operator--(E &, long);
// ERR: operator-functions.cpp([[@LINE-1]],2): error 502: extra parameter of postfix "operator--" must be of type "int"
E operator/(E);
// ERR: ([[@LINE-1]],2): error 346: too few parameters for this operator function
E operator/(E, E, E);
// ERR: ([[@LINE-1]],2): error 345: too many parameters for this operator function
E operator~(E, E);
// ERR: ([[@LINE-1]],2): error 345: too many parameters for this operator function
E operator!();
// ERR: ([[@LINE-1]],2): error 346: too few parameters for this operator function
E operator%(E, ...);
// ERR: ([[@LINE-1]],2): error 561: ellipsis is not allowed in operator function parameter list
void *operator new(int);
// ERR: ([[@LINE-1]],6): error 352: first parameter of allocation function must be of type "size_t"
int *operator new(unsigned int);
// ERR: ([[@LINE-1]],5): error 353: allocation function requires "void *" return type
void operator delete(int *);
// ERR: ([[@LINE-1]],5): error 355: first parameter of deallocation function must be of type "void *"
int operator delete(void *);
// ERR: ([[@LINE-1]],4): error 354: deallocation function requires "void" return type
void *operator new();
// ERR: ([[@LINE-1]],6): error 346: too few parameters for this operator function
int operator+;
// ERR: ([[@LINE-1]],4): error 503: an operator name must be declared as a function
// "=", "()", "[]" and "->" are member operators only.
int operator()(E, int, ...);
// ERR: ([[@LINE-1]],4): error 342: "operator()" must be a member function
E &operator=(E &, int);
// ERR: ([[@LINE-1]],3): error 342: "operator=" must be a member function
// The names are erroneous after each error: no redeclaration conflicts.
// ERR-NOT: error
// ERR-NOT: is not available yet
#endif

#ifdef NO_ENUM
E operator|(E, E);
// NOENUM: ([[@LINE-1]],2): error 347: nonmember operator requires a parameter with class type
#endif

#ifdef SCOPES
namespace N {
void *operator new(unsigned int);
// SCOPES: ([[@LINE-1]],6): error 734: allocation operator may not be declared in a namespace
void operator delete(void *);
// SCOPES: ([[@LINE-1]],5): error 735: deallocation operator may not be declared in a namespace
E operator&(E, E);
}
static void *operator new[](unsigned int);
// SCOPES: ([[@LINE-1]],13): warning 998: operator new and operator delete cannot be given internal linkage
inline void operator delete(void *);
// SCOPES: ([[@LINE-1]],0): warning 2780: declaring a new or delete operator "inline" is nonstandard
// SCOPES-NOT: error
#endif

#ifdef OVERLOAD
// The prefix and postfix forms overload one name (a redeclaration joins
// neither twice); a form that differs only in its return type cannot.
E &operator++(E &);
E operator++(E &, int);
E operator++(E &, int);
int operator++(E &, int);
// OVERLOAD: ([[@LINE-1]],4): error 312: cannot overload functions distinguished by return type alone
// OVERLOAD-NOT: error
#endif
