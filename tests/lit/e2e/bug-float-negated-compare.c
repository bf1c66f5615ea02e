// A negated floating compare is not the opposite compare: with a NaN
// operand every ordered compare is false, so !(a >= b) is true while a < b
// is false. Both the value form and the branch form were folded into the
// opposite compare (0 where 1 was due); !(a == b) stays a != b.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xmopt=1 -s %t/prog1.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/prog1.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog1 %t/crt0.o %t/prog1.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'
// RUN: sh -c 'qemu-ppc64 %t/prog1; test $? -eq 42'

static double nan_value(void) {
  double z = 0.0;
  return z / z;
}

int main(void) {
  double n = nan_value(), one = 1;
  float nf = (float)n, of = 1;
  // Values: every negated ordered compare with a NaN is 1, == 0 likewise.
  int v[] = {!(n >= one), !(n > one),  !(n <= one), !(n < one),  (n < one) == 0, (n >= one) != 1,
             !(nf >= of), !(nf > of),  !(nf <= of), !(nf < of),  !(n != n) == 0, !(n < one) && !(n > one)};
  for (int i = 0; i < (int)(sizeof v / sizeof v[0]); ++i)
    if (v[i] != 1) return 1 + i;
  // Branches.
  int c = 0;
  if (!(n >= one)) c |= 1;
  if (!(n > one)) c |= 2;
  if (!(nf <= of)) c |= 4;
  if (!(nf < of)) c |= 8;
  if ((n > one) == 0) c |= 16;
  if (n >= one || n <= one) c |= 32;
  if (c != 31) return 20;
  int k = 0;
  while (!(n > k) && k < 3) k++;
  if (k != 3) return 21;
  // Ordinary operands still compare as before.
  double x = 2;
  if (!(x > one) || !(one < x) || !(x >= x) || (x < one) != 0) return 22;
  return 42;
}
