/* The address of a float or double element is an integer value: its
   high part, sum and zero extension are never flagged FLOAT in the TN
   table (trace -tt5,1); only the loaded value is.
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -tt5,1 -s %t.s %s > %t.tns 2>&1
RUN: FileCheck %s < %t.tns
RUN: FileCheck --check-prefix=BAD %s < %t.tns
*/
float a[100];
double d[100];

/* CHECK:      OP_LOADHI ("a" )
   CHECK-NEXT: TN{{[0-9]+}}::sz4 INVARIANT TN{{[0-9]+}}[i] {{.*}}OP_UADD ( TN{{[0-9]+}},"a" )
   CHECK-NEXT: TN{{[0-9]+}}::sz4  TN{{[0-9]+}}[] {{.*}}OP_UADD (
   CHECK-NEXT: TN{{[0-9]+}}::sz4  TN{{[0-9]+}}[] {{.*}}OP_ZEXT48 (
   CHECK-NEXT: LOAD FLOAT {{.*}}OP_LOAD ( TN{{[0-9]+}} )
   BAD-NOT:    FLOAT {{.*}}OP_{{LOADHI|UADD|IADD|ZEXT48|ILDLIT}} (
*/
float elem(int i) { return a[i]; }

/* CHECK:      OP_LOADHI ("d" )
   CHECK:      LOAD FLOAT {{.*}}OP_LOADDOUBLE (
*/
double delem(unsigned i) { return d[i * 3u]; }

/* CHECK:      OP_ZEXT48 (
   CHECK-NEXT: LOAD FLOAT {{.*}}OP_LOAD (
*/
float through(float *p, unsigned i) { return p[i * 2u]; }
