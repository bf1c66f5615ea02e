# Start file of the end-to-end tests (assembled by daroduvuza).
#
# The loader enters through the descriptor of _start (code address and TOC
# base as 64-bit words; qemu and the kernel load r2 from it).  Pointers of
# the compiled code are 32 bits, so the program runs on a stack of its own
# below 4 GB, and argv is copied below 4 GB as 32-bit pointers.  main's
# result goes to exit(), which flushes the test library's streams.

	.section ".opd","aw"
	.align 3
	.globl _start
_start:
	.quad ._start, .TOC.@tocbase, 0

	.text
	.globl ._start
._start:
	ld	14, 0(1)		# argc
	addi	15, 1, 8		# argv (64-bit pointers)
	lis	16, __argv32@ha
	addi	16, 16, __argv32@l	# 32-bit argv
	lis	17, __argbuf@ha
	addi	17, 17, __argbuf@l	# string copies
	lis	18, __argbuf_end@ha
	addi	18, 18, __argbuf_end@l
	li	19, 0			# i
	cmpwi	14, 255
	ble	1f
	li	14, 255			# at most 255 arguments
1:	cmpw	19, 14
	bge	4f
	sldi	20, 19, 3
	ldx	21, 15, 20		# argv[i]
	sldi	20, 19, 2
	stwx	17, 16, 20		# __argv32[i] = copy
2:	cmpld	0, 17, 18
	bge	3f			# buffer full: cut the string
	lbz	22, 0(21)
	stb	22, 0(17)
	addi	21, 21, 1
	addi	17, 17, 1
	cmpwi	22, 0
	bne	2b
	addi	19, 19, 1
	b	1b
3:	li	22, 0
	stb	22, -1(17)
	addi	19, 19, 1
	b	1b
4:	sldi	20, 19, 2
	li	22, 0
	stwx	22, 16, 20		# __argv32[argc] = 0
	lis	1, __stack_top@ha
	addi	1, 1, __stack_top@l
	li	0, 0
	stdu	0, -128(1)		# back chain 0
	mr	3, 14
	mr	4, 16
	bl	.main
	nop
	bl	.exit
	nop
	li	0, 234			# exit_group, should exit return
	sc

# __ksyscall(number, a, b, c, d): the Linux system call; the arguments are
# 32-bit values (pointers zero-extended).  Answers the result, or -errno.
	.globl .__ksyscall
.__ksyscall:
	mr	0, 3
	clrldi	3, 4, 32
	clrldi	4, 5, 32
	clrldi	5, 6, 32
	clrldi	6, 7, 32
	sc
	bnslr
	neg	3, 3
	blr

	.section ".bss","aw",@nobits
	.align 4
__argv32:
	.space 1024
__argbuf:
	.space 65536
__argbuf_end:
	.align 4
__stack:
	.space 8388608		# 8 MiB, as the reference run has
__stack_top:
