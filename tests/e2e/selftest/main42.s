# A routine in the compiler's own form: an 8-byte descriptor with the TOC
# base word, and the code label ".main".  It prints argv[1] (or "none")
# through write(2), then returns argc + 40.  exit() ends the process.
	.section ".opd","aw"
	.align 3
	.globl main
main:
	.long .main, .TOC.@tocbase32
	.globl exit
exit:
	.long .exit, .TOC.@tocbase32

	.text
	.globl .main
.main:
	mflr	0
	std	0, 16(1)
	stdu	1, -128(1)
	std	31, 112(1)
	mr	31, 3
	lis	5, nonetext@ha
	addi	5, 5, nonetext@l
	cmpwi	3, 2
	blt	1f
	lwz	5, 4(4)
1:	mr	4, 5			# length of the string
	li	6, 0
2:	lbzx	7, 4, 6
	cmpwi	7, 0
	beq	3f
	addi	6, 6, 1
	b	2b
3:	li	3, 4			# write(1, s, n)
	li	4, 1
	mr	7, 6
	mr	6, 5
	mr	5, 6
	mr	6, 7
	bl	.__ksyscall
	nop
	addi	3, 31, 40
	ld	31, 112(1)
	addi	1, 1, 128
	ld	0, 16(1)
	mtlr	0
	blr

	.globl .exit
.exit:
	mr	4, 3
	li	3, 234
	bl	.__ksyscall

	.section ".rodata","a"
nonetext:
	.byte 110, 111, 110, 101, 0
