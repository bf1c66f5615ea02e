// Pointer arguments whose pointed-to types differ, in the C modes. Types of
// the same layout (int and unsigned, int and long) and dropped qualifiers
// convert with warning 1628 naming the argument outside strict C and are
// errors in it; char and unsigned char convert silently outside strict C;
// unrelated pointed-to types (float for char, two structures) are errors in
// every mode, where gcc only warns. A warning names the argument as the
// error does.
// RUN: not %korvoyorcf -Xc=mixed --display_error_number --no_code_gen %s 2>&1 | FileCheck --check-prefixes=CHECK,LAX %s --implicit-check-not=error --implicit-check-not=warning
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck --check-prefixes=CHECK,LAX %s --implicit-check-not=error --implicit-check-not=warning
// RUN: not %korvoyorcf -Xc=ansi+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck --check-prefixes=CHECK,STRICT %s --implicit-check-not=error --implicit-check-not=warning
void take_char(char *);
void take_unsigned(unsigned *);
void take_long(long *);
void take_uchar(unsigned char *);
void take_void(void *);
struct A { int x; } a;
struct B { int x; };
void take_b(struct B *);
float f;
int i;
const char text[2];
char c;

void use(void) {
  // CHECK: ([[@LINE+1]],12): error 1628: argument of type "float *" is incompatible with parameter (1 of take_char) of type "char *"
  take_char(&f);
  // LAX: ([[@LINE+2]],16): warning 1628: argument of type "int *" is incompatible with parameter (1 of take_unsigned) of type "unsigned int *"
  // STRICT: ([[@LINE+1]],16): error 1628: argument of type "int *" is incompatible with parameter (1 of take_unsigned) of type "unsigned int *"
  take_unsigned(&i);
  // LAX: ([[@LINE+2]],12): warning 1628: argument of type "int *" is incompatible with parameter (1 of take_long) of type "long *"
  // STRICT: ([[@LINE+1]],12): error 1628: argument of type "int *" is incompatible with parameter (1 of take_long) of type "long *"
  take_long(&i);
  // STRICT: ([[@LINE+1]],13): error 1628: argument of type "char *" is incompatible with parameter (1 of take_uchar) of type "unsigned char *"
  take_uchar(&c);
  // LAX: ([[@LINE+2]],12): warning 1628: argument of type "const char *" is incompatible with parameter (1 of take_char) of type "char *"
  // STRICT: ([[@LINE+1]],12): error 1628: argument of type "const char *" is incompatible with parameter (1 of take_char) of type "char *"
  take_char(text);
  // CHECK: ([[@LINE+1]],9): error 1628: argument of type "struct A *" is incompatible with parameter (1 of take_b) of type "struct B *"
  take_b(&a);
  take_void(&f);
  take_void(&a);
}
