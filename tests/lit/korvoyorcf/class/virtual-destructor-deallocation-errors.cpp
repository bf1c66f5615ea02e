// A virtual destructor's deleting form calls the class's operator delete as
// "delete this" would, so where that is no usual deallocation function, or
// a deleted one, the destructor's definition is an error
// (g++ refuses each too); before, the first stopped in the lowering with
// "not available yet" and the deleted one was called.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not='): error'
typedef __SIZE_TYPE__ size_t;
// CHECK: virtual-destructor-deallocation-errors.cpp([[@LINE+1]],19): error 834: no appropriate operator delete is visible
struct P { virtual ~P() {} static void operator delete(void*, int) {} };
// CHECK: virtual-destructor-deallocation-errors.cpp([[@LINE+1]],19): error 1931: function "D::operator delete(void *)" (declared at line [[@LINE+1]]) cannot be referenced -- it is a deleted function
struct D { virtual ~D() {} void operator delete(void*) = delete; };
// The implicit virtual destructor of a derived class is defined where used.
// CHECK: virtual-destructor-deallocation-errors.cpp([[@LINE+1]],7): error 1931: function "D::operator delete(void *)" (declared at line [[@LINE-2]]) cannot be referenced -- it is a deleted function
struct E : D {};
void use() { E e; }
// The usual forms are taken: the sized one alone, or the pointer one
// beside placement forms, a private one (the destructor is a member); a
// virtual destructor of a class without one of its own uses the global
// function.
class Q { public: virtual ~Q() {} private: void operator delete(void*) {} };
struct S { virtual ~S() {} void operator delete(void*, size_t) {} };
struct T { virtual ~T() {} void operator delete(void*) {} void operator delete(void*, int) {} };
struct G { virtual ~G() {} };
