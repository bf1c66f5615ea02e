// Static assertions are declarations in blocks too: in a function body, a
// nested block, after a case label and in a function template (checked
// for each instance). g++ -std=c++11 -fsyntax-only reports the same lines.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'

int f() {
  static_assert(sizeof(int) == 4, "int");
  for (;;) {
    static_assert(sizeof(short) == 2, "short");
    break;
  }
  return 1;
}

int g(int n) {
  switch (n) {
    case 1:
      static_assert(2 > 1, "ok");
      return 1;
  }
  // CHECK: block-static-assert.cpp(24,2): error: static assertion failed with "wrong"
  // CHECK: block-static-assert.cpp(26,18): error: expression must have a constant value
  static_assert(sizeof(int) == 8, "wrong");
  {
    static_assert(n == 1, "n");
  }
  return 0;
}

template <class T> int h(T) {
  // CHECK: block-static-assert.cpp(34,2): error: static assertion failed with "eight"
  // CHECK: detected during instantiation of "int h(int)" at line 37
  static_assert(sizeof(T) == 8, "eight");
  return 2;
}
int u = h(1.0) + h(1);
