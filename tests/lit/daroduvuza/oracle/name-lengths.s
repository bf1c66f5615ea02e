# Names around the length the name lookups treat apart (8 characters):
# names that share their first characters and differ in length or in the
# last one, mnemonics in capitals and a symbol spelt like a mnemonic, each
# its own symbol or operation.
# REQUIRES: powerpc64-linux-gnu-as, powerpc64-linux-gnu-readelf
# RUN: python3 %S/../Inputs/elfcompare.py --ours %daroduvuza --gnu powerpc64-linux-gnu-as --readelf powerpc64-linux-gnu-readelf %s | FileCheck %s
# CHECK: same:
	.text
	.globl abcdefg, abcdefgh, abcdefghi, abcdefgi, abcdefghijklmnop, abcdefghijklmnopq
abcdefg:	ADD %r3,%r4,%r5
abcdefgh:	add %r3,%r4,%r5
abcdefghi:	Add %r6,%r7,%r8
abcdefgi:	ADDI %r9,%r10,7
abcdefghijklmnop:	addi %r9,%r10,8
abcdefghijklmnopq:	Addi %r9,%r10,9
	.data
	.globl add, ADD
add:	.long abcdefg, abcdefgh, abcdefghi, abcdefgi
ADD:	.long abcdefghijklmnop, abcdefghijklmnopq, add
