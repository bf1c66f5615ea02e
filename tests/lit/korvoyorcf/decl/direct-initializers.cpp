// Direct-initialization of objects that are not classes: parenthesized
// expression lists and braces right after the declarator. C++11 reads the
// braces as list-initialization (narrowing is an error); C++03 in GNU mode
// warns and reads them as a braced list after "=". The narrowing of a long
// long constant into long is the target's (long is 32 bits). Messages agree
// in kind with g++. Narrowing is checked in every element of an array.
// RUN: %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s > %t.11 2>&1 || true
// RUN: FileCheck --check-prefix=CXX11 %s < %t.11
// RUN: %korvoyorcf -Xc=cp --display_error_number --no_code_gen -DCXX03 %s > %t.03 2>&1 || true
// RUN: FileCheck --check-prefix=CXX03 %s < %t.03
// RUN: printf 'struct S;\nS t(1);\n' > %t.class.cpp
// RUN: %korvoyorcf -Xc=cp --display_error_number --no_code_gen %t.class.cpp > %t.class 2>&1 || true
// RUN: FileCheck --check-prefix=CLASS %s < %t.class
// CLASS: (2,4): error 70: incomplete type is not allowed
// CLASS-NOT: error

#ifndef CXX03
// CXX11-NOT: {{error|warning}}
int i(3);
int *p(&i);
double d(1);
int t(3.5);
char s[]("abc");
int b{3};
int e{};
double f{1};
int j{i};
int k = {3};
int c{3.5};
// CXX11: ([[@LINE-1]],6): error 2520-D: invalid narrowing conversion from "double" to "int"
char h{300};
// CXX11: ([[@LINE-1]],7): error 2521-D: invalid narrowing conversion from "int" to "char": constant value does not fit in destination type
unsigned u{-1};
// CXX11: ([[@LINE-1]],11): error 2521-D: invalid narrowing conversion from "int" to "unsigned int": constant value does not fit in destination type
long l{1LL << 40};
// CXX11: ([[@LINE-1]],7): error 2521-D: invalid narrowing conversion from "long long" to "long": constant value does not fit in destination type
char v{i};
// CXX11: ([[@LINE-1]],7): error 2520-D: invalid narrowing conversion from "int" to "char"
int z = {{1}};
// CXX11: ([[@LINE-1]],9): error 2503-D: only one level of braces is allowed on an initializer for an object of type "int"
int y{1, 2};
// CXX11: ([[@LINE-1]],9): error 147: too many initializer values
int n(1, 2);
// CXX11: ([[@LINE-1]],9): error 147: too many initializer values
int q(1;
// CXX11: ([[@LINE-1]],7): error 18: expected a ")"
int a11[2]{1, 2};
int x11[2]{1, 2, 3};
// CXX11: ([[@LINE-1]],17): error 147: too many initializer values
char s11[2]{1, 300};
// CXX11: ([[@LINE-1]],15): error 2521-D: invalid narrowing conversion from "int" to "char": constant value does not fit in destination type
short t11[2] = {1, 40000};
// CXX11: ([[@LINE-1]],19): error 2521-D: invalid narrowing conversion from "int" to "short": constant value does not fit in destination type
float f11[1]{1e300};
// CXX11: ([[@LINE-1]],13): error 2521-D: invalid narrowing conversion from "double" to "float": constant value does not fit in destination type
// CXX11-NOT: {{error|warning}}
// CXX11-NOT: is not available yet
#else
int a[2]{1, 2};
// CXX03: ([[@LINE-1]],8): warning 2223: list initialization syntax is a C++11 feature
int w[]{1, 2, 3};
// CXX03: ([[@LINE-1]],7): warning 2223: list initialization syntax is a C++11 feature
// The bound deduced from the braces: a redeclaration with another bound would
// be incompatible.
extern int w[3];
int x[2]{1, 2, 3};
// CXX03: ([[@LINE-1]],8): warning 2223: list initialization syntax is a C++11 feature
// CXX03: ([[@LINE-2]],15): error 147: too many initializer values
char str[4]("abc");
char big[2]("abc");
// CXX03: ([[@LINE-1]],12): error 145: a value of type "const char [4]" cannot be used to initialize an entity of type "char [2]"
// CXX03-NOT: {{error|warning}}
// CXX03-NOT: is not available yet
#endif
