# Macros, conditional assembly and repeat loops as GNU as reads them:
# positional, default and named arguments, nested expansions, .rept, .irp,
# .irpc, .if/.else, string and name conditions.
# REQUIRES: powerpc64-linux-gnu-as, powerpc64-linux-gnu-readelf
# RUN: python3 %S/../Inputs/elfcompare.py --ours %daroduvuza --gnu powerpc64-linux-gnu-as --readelf powerpc64-linux-gnu-readelf %s | FileCheck %s
# CHECK: same:
	.macro	load reg, value=0
	li	\reg, \value
	.endm
	.macro	pair a, b
	.long	\a, \b
	.endm
	.macro	twice op, x
	\op	\x
	\op	\x
	.endm
	.text
	.globl	f
f:
	load	3
	load	4, 100
	load	value=7, reg=5
	twice	nop
	.rept	3
	addi	%r3, %r3, 1
	.endr
	.irp	r, 6, 7, 8
	li	\r, \r
	.endr
	.if	2 > 1
	blr
	.else
	trap
	.endif
	.data
	pair	1, 2
	twice	.byte, 9
	.irpc	c, xyz
	.ascii	"\c"
	.endr
	.ifc	abc, abc
	.byte	1
	.endif
	.ifnc	abc, abd
	.byte	2
	.endif
	.ifdef	f
	.byte	3
	.endif
	.ifndef	nothing
	.byte	4
	.endif
	.rept	2
	.rept	2
	.short	5
	.endr
	.endr
# A loop opened inside a macro body and closed after the expansion ends:
# its body runs on past the end of the macro, at every pass.
	.macro	opens
	.rept	2
	.byte	6
	.endm
	opens
	.byte	7
	.endr
	.macro	opens_irp
	.irp	v, 8, 9
	.byte	\v
	.endm
	opens_irp
	.byte	10
	.endr
	.byte	11
