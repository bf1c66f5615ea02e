// Members of class type in unions and anonymous structs. Without
// unrestricted unions (before C++11) a union member's class may not have a
// non-trivial constructor or destructor or a user-declared copy assignment
// (295); a member of an anonymous struct is held to the same rule (1413, an
// error that options may lower). g++ -std=gnu++98 refuses each of them too.
// Before the check, all of them were accepted without a word.
//
// In C++11 unions are unrestricted: the members are accepted, and so are
// the anonymous struct members (the anonymous struct is an extension;
// unrestricted unions lift its rule with the union's). g++ -std=c++11 keeps
// refusing a class with a constructor, destructor or copy assignment in an
// anonymous struct ("... not allowed in anonymous aggregate"), and with it
// an anonymous union with a default member initializer nested in one (N1,
// N2); this compiler accepts those forms as the unions they sit in are
// accepted. g++'s verdicts per case are in the table.
//
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t --display_error_number --no_code_gen %s 2>&1 | FileCheck --check-prefix=CXX03 %s --implicit-check-not=error --implicit-check-not=warning
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -DCXX11 --display_error_number --no_code_gen %s 2>&1 | FileCheck --allow-empty --check-prefix=CXX11 %s --implicit-check-not=error --implicit-check-not=warning
// CXX11-NOT: {{.}}

struct Ctor { Ctor(); };
struct Dtor { ~Dtor(); };
struct Assign { Assign& operator=(const Assign&); };
struct Plain { int x; };

//                                          g++ gnu++98 / gnu++11
union U1 { Ctor c; int i; };             // refused       / accepted
// CXX03: anonymous-aggregate-member-classes.cpp([[@LINE-1]],16): error 295: invalid union member -- class "Ctor" has a disallowed member function
union U2 { Dtor d; int i; };             // refused       / accepted
// CXX03: ([[@LINE-1]],16): error 295: invalid union member -- class "Dtor" has a disallowed member function
union U3 { Assign a; int i; };           // refused       / accepted
// CXX03: ([[@LINE-1]],18): error 295: invalid union member -- class "Assign" has a disallowed member function
union U4 { Ctor c[2]; int i; };          // refused       / accepted
// CXX03: ([[@LINE-1]],16): error 295: invalid union member -- class "Ctor" has a disallowed member function
struct S1 { union { Ctor c; int i; }; }; // refused       / accepted
// CXX03: ([[@LINE-1]],25): error 295: invalid union member -- class "Ctor" has a disallowed member function
struct S2 { struct { Ctor c; int i; }; };  // refused     / refused
// CXX03: ([[@LINE-1]],26): error 1413-D: invalid member for anonymous member class -- class "Ctor" has a disallowed member function
struct S3 { struct { Assign a; int i; }; };  // refused   / refused
// CXX03: ([[@LINE-1]],28): error 1413-D: invalid member for anonymous member class -- class "Assign" has a disallowed member function
struct S4 { union { struct { Dtor d; int j; }; int i; }; };  // refused/ refused
// CXX03: ([[@LINE-1]],34): error 1413-D: invalid member for anonymous member class -- class "Dtor" has a disallowed member function

// Valid everywhere: trivial classes, and a dependent member (judged when
// the template is used).
union V1 { Plain p; int i; };
struct V2 { struct { Plain p; int i; }; };
template <class T> union V3 { T t; int i; };
// CXX03: ([[@LINE-1]],32): error 295: invalid union member -- class "Ctor" has a disallowed member function
V3<Plain> v3;
#ifndef CXX11
V3<Ctor> r3;  // refused / accepted
// CXX03: detected during instantiation of class template "V3<Ctor>" at line [[@LINE-1]]
#endif

#ifdef CXX11
// Default member initializers (C++11 only).
struct W1 { union { int a = 1; int b; }; };                   // accepted
struct W2 { union { union { int a = 1; int b; }; long d; }; }; // accepted
struct W3 { union { struct { int a = 1; int c; }; long d; }; }; // accepted
struct W4 { struct { int a = 1; int c; }; };                  // accepted (gnu++11)
struct N1 { struct { union { int a = 1; int b; }; int c; }; }; // g++: refused
struct N2 { union { struct { union { int a = 1; int b; }; int c; }; long d; }; };  // g++: refused
#endif
