// A functional cast to an array type with parentheses is no cast (g++
// -std=c++11 -fsyntax-only rejects the same lines); with a braced list it
// makes an array (corpus cxx_array_functional_casts.cpp runs it).
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
typedef int I3[3];
using U = int[];
int a = I3(1);
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 120: cast to type "I3" is not allowed
int b = U(1)[0];
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2522: cast to incomplete array type "U" is not allowed
int c = U{1, 2}[1] + I3{4, 5, 6}[2];
