# Expressions written so that both dialects read them alike (operators of
# different precedence levels are parenthesised).
# REQUIRES: powerpc64-linux-gnu-as, powerpc64-linux-gnu-readelf
# RUN: python3 %S/../Inputs/elfcompare.py --ours %daroduvuza --gnu powerpc64-linux-gnu-as --readelf powerpc64-linux-gnu-readelf %s | FileCheck %s
# CHECK: same:
	.data
	.set a, 10
	.set b, a * 3
	c = (b - a) / 4
	.long a, b, c
	.long (a + b) * (c - 1), -a, ~a, -(-a)
	.long (1 << 20) | (3 << 4), (0xf0f0 >> 4) & 0xff, 0xaaaa ^ 0x5555
	.long 1 + 2 + 3 - 4, 100 / 10 / 2, 2 * 3 * 4
	.long 0x7fffffff + 1, -2147483648
	.long 1000000000 * 4
	.quad 0x100000000 * 16, 12345678901234, -12345678901234
	.quad 0x7fffffffffffffff, 9223372036854775807
	.long 0b1011, 0B11
	.short (-1 + 2), +5
	.long start_of_data, end_of_data - start_of_data
start_of_data:
	.long 0, 0, 0
end_of_data:
	.long (end_of_data - start_of_data) / 4
	.long . - start_of_data
	.long undefined_sym + (2 * 8)
	.quad undefined_sym - 16
	.long a > b
	# Names right before ',' or ')' or the line end, and right before an
	# operator (no blanks between).
	.long a,b,(a),(a)+b,a+b,a-(b),(b)-a,c
	.long end_of_data-start_of_data,(end_of_data)-start_of_data,undefined_sym
	.long a|b,a&b,a^b,a*b,b/a,a<<2,b>>1,a>b,(a)==b
