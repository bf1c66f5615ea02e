// A jump into the statement of a condition declaration bypasses the
// variable's initialization (g++ rejects both jumps; this front end warns,
// as for a bypassed declaration statement); the cases of a switch are
// reached after its condition variable was initialized.
// RUN: %korvoyorcf -Xc=cp --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error --implicit-check-not="warning 548"
int a;
void g() {
  goto L;
  // CHECK: ([[@LINE-1]],2): warning 548: transfer of control bypasses initialization of:
  // CHECK-NEXT: variable "i" (declared at line [[@LINE+1]])
  if (int i = a) {
  L:
    a = i;
  }
  switch (int c = a) {
  case 1:
    a = c;
  }
  while (int w = a) {
    a = w - 1;
  M:;
  }
  goto M;
  // CHECK: ([[@LINE-1]],2): warning 548: transfer of control bypasses initialization of:
  // CHECK-NEXT: variable "w" (declared at line 19)
}
