// -tc244 prints the live ranges of the routine's values after the rounds:
// the closure's tile lines, three rulers (hundreds, tens and units of the
// block and value numbers), then per value its TN, a mark per block (L or
// ] in the defining block, < or = where it is live elsewhere, the second
// forms when it leaves the block alive), a mark per other value (* live
// together) and its value number, defining block and register class.
// Every line is as wide as the rulers. The code is the same as without it.
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tc244 -s %t/on.s %s > %t/trace.txt
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t/off.s %s
// RUN: cmp %t/on.s %t/off.s
// RUN: FileCheck --strict-whitespace %s < %t/trace.txt
// RUN: awk '/^    bb /{w=length($0)} /^(TN| ).* lr[0-9]+ +bb[0-9]+ +rc[0-9]+ *$/{n++; if (length($0) != w + 21) bad++} END{if (!w || n < 10 || bad) {print "bad widths", w, n, bad; exit 1}}' %t/trace.txt
// CHECK: live_range_report sum: {{[0-9]+}} values
// CHECK-NEXT: 0 0
// CHECK: {{^}}    bb 0 0 0 {{[0 ]*}} lr 0 0 0 {{[0 ]*$}}
// CHECK-NEXT: {{^}}       0 0 0 {{[0-9 ]*$}}
// CHECK-NEXT: {{^}}       1 2 3 {{[0-9 ]*}}     0 1 2 3 {{[0-9 ]*$}}
// A value of the first block read after the loop: live through the loop.
// CHECK: {{^}}TN{{[0-9]+ +}}] = {{[.=< ]*}}<{{.*}} lr{{[0-9]+ +}}bb1 {{ *}}rc{{[0-9]+ *$}}
// A value made in the loop that leaves it alive.
// CHECK: {{^}}TN{{[0-9]+ +}}{{[. ]*}}] {{[.=< ]*}}={{.*}} lr{{[0-9]+ +}}bb{{[2-9] +}}rc{{[0-9]+ *$}}
// CHECK: live_range_report max:
int g;

int sum(int a, int n) {
  int s = 0;
  for (int i = 0; i < n; ++i) s += a * i;
  if (s > 10) g = s;
  return s + a;
}

int max(int a, int b) { return a > b ? a : b; }
