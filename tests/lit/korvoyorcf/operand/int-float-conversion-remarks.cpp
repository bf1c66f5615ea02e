// An integer converted implicitly to float ("float r; r = 1;", an argument
// for a float parameter) draws only a remark, 1773 or 1772; float to an
// integer keeps warning 1773. --diag_warning shows the remarks.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck --check-prefix=DEFAULT %s --implicit-check-not=warning
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --diag_warning=1772,1773 --no_code_gen %s 2>&1 | FileCheck --check-prefix=SHOWN %s --implicit-check-not=warning
enum E { e1 = 1 };
void take(float);
void f(int n, float q) {
  float r;
  r = 1;
  // SHOWN: ([[@LINE-1]],6): warning 1773: implicitly converting a value of type "int" to an entity of type "float" in an assignment
  r = n;
  // SHOWN: ([[@LINE-1]],6): warning 1773: implicitly converting a value of type "int" to an entity of type "float" in an assignment
  r = e1;
  // SHOWN: ([[@LINE-1]],6): warning 1773: implicitly converting a value of type "E" to an entity of type "float" in an assignment
  r = 0;
  take(3);
  // SHOWN: ([[@LINE-1]],7): warning 1772: argument of type "int" is implicitly converted to parameter (1 of take) of type "float"
  n = q;
  // DEFAULT: ([[@LINE-1]],6): warning 1773: implicitly converting a value of type "float" to an entity of type "int" in an assignment
  // SHOWN: ([[@LINE-2]],6): warning 1773: implicitly converting a value of type "float" to an entity of type "int" in an assignment
}
