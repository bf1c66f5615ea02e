# Weak and global aliases of labels (`w = z`, `.set`): the alias is in the
# symbol table with the label's section and value, and its type and size
# (its size if it has its own); as GNU as writes them. (A local alias is
# left out of the table, where GNU as writes it.) A relocation of a
# reference to the alias names the alias, not the label (another object may
# override a weak alias): branches and data, before and after the alias is
# made, and through a chain.
# REQUIRES: powerpc64-linux-gnu-as, powerpc64-linux-gnu-readelf
# RUN: python3 %S/../Inputs/elfcompare.py --ours %daroduvuza --gnu powerpc64-linux-gnu-as --readelf powerpc64-linux-gnu-readelf %s | FileCheck %s
# RUN: %daroduvuza -o %t.o %s
# RUN: powerpc64-linux-gnu-readelf -W -s %t.o | FileCheck --check-prefix=SYM %s
# CHECK: same:
# SYM-DAG: 8 FUNC WEAK DEFAULT 1 w
# SYM-DAG: 8 FUNC GLOBAL DEFAULT 1 g
# SYM-DAG: 4 FUNC WEAK DEFAULT 1 own
# SYM-DAG: 0 NOTYPE WEAK DEFAULT 2 wd
# SYM-DAG: 8 FUNC WEAK DEFAULT 1 chain
	.text
	.globl z
	.type z,@function
z:	nop
	blr
	.size z, 8
	.weak w
w = z
	.globl g
	.set g, z
	.weak own
	.type own,@object
	.size own,4
own = z
	.weak chain
chain = w
	.globl caller
caller:	bl w
	bl g
	bl chain
	bl late
	nop
	.data
d:	.long 5
	.long w
	.quad g+4
	.long late
	.weak wd
wd = d
	.weak late
late = z
