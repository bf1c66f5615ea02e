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
# The environment is copied below 4 GB as well, whole: its 32-bit
# pointers in __k_environ (at most 1023) and its strings in __envbuf.  One
# that does not fit stops the program (status 127) with a message: a
# variable cut or left out would read as another value.
	ld	20, 0(1)		# argc
	addi	21, 1, 16
	sldi	22, 20, 3
	add	21, 21, 22		# envp (64-bit pointers)
	lis	24, __k_environ@ha
	addi	24, 24, __k_environ@l
	lis	25, __envbuf@ha
	addi	25, 25, __envbuf@l	# string copies
	lis	26, __envbuf_end@ha
	addi	26, 26, __envbuf_end@l
	li	27, 0			# variables copied
20:	ld	22, 0(21)
	cmpdi	22, 0
	beq	23f
	cmpwi	27, 1023
	bge	22f
	sldi	20, 27, 2
	stwx	25, 24, 20		# __k_environ[i] = copy
21:	cmpld	0, 25, 26
	bge	22f
	lbz	23, 0(22)
	stb	23, 0(25)
	addi	22, 22, 1
	addi	25, 25, 1
	cmpwi	23, 0
	bne	21b
	addi	27, 27, 1
	addi	21, 21, 8
	b	20b
22:	li	0, 4			# write(2, message, length)
	li	3, 2
	lis	4, __env_too_large@ha
	addi	4, 4, __env_too_large@l
	li	5, __env_too_large_end - __env_too_large
	sc
	li	3, 127
	li	0, 234
	sc
23:	sldi	20, 27, 2
	li	22, 0
	stwx	22, 24, 20		# __k_environ[count] = 0
# Thread-local storage: the image's TLS segment (found through the program
# headers of the auxiliary vector) is copied into a block of its own, its
# zero-filled part cleared, and r13 points 0x7000 past the block's start,
# where the ABI puts the thread pointer.  A program without one leaves r13
# alone; one too large for the block exits with 127.
	ld	20, 0(1)		# argc
	addi	21, 1, 16
	sldi	22, 20, 3
	add	21, 21, 22		# envp
5:	ld	22, 0(21)
	addi	21, 21, 8
	cmpdi	22, 0
	bne	5b			# past envp: the auxiliary vector
	li	23, 0			# AT_PHDR
	li	24, 0			# AT_PHNUM
6:	ld	22, 0(21)
	ld	25, 8(21)
	addi	21, 21, 16
	cmpdi	22, 0
	beq	8f
	cmpdi	22, 3
	bne	7f
	mr	23, 25
7:	cmpdi	22, 5
	bne	6b
	mr	24, 25
	b	6b
8:	lis	25, __k_phdr@ha		# kept for the exception unwinder
	addi	25, 25, __k_phdr@l
	std	23, 0(25)
	std	24, 8(25)
	cmpdi	23, 0
	beq	12f
9:	cmpdi	24, 0
	beq	12f
	lwz	22, 0(23)		# p_type
	cmpwi	22, 7			# PT_TLS
	beq	10f
	addi	23, 23, 56
	addi	24, 24, -1
	b	9b
10:	ld	25, 16(23)		# p_vaddr
	ld	26, 32(23)		# p_filesz
	ld	27, 40(23)		# p_memsz
	lis	28, __tls_block@ha
	addi	28, 28, __tls_block@l
	lis	29, __tls_block_end@ha
	addi	29, 29, __tls_block_end@l
	subf	29, 28, 29
	cmpld	0, 27, 29
	ble	15f
	li	3, 127
	li	0, 234
	sc
15:	li	29, 0
11:	cmpld	0, 29, 27
	bge	13f
	li	30, 0
	cmpld	0, 29, 26
	bge	14f
	lbzx	30, 25, 29
14:	stbx	30, 28, 29
	addi	29, 29, 1
	b	11b
13:	addi	13, 28, 0x7000
12:
	lis	1, __stack_top@ha
	addi	1, 1, __stack_top@l
	li	0, 0
	stdu	0, -128(1)		# back chain 0
	# The constructor routines (.ctors and .init_array: doublewords
	# holding the addresses of the routines' descriptors), first to last.
	lis	23, __init_array_start@ha
	addi	23, 23, __init_array_start@l
	lis	24, __init_array_end@ha
	addi	24, 24, __init_array_end@l
5:	cmpld	0, 23, 24
	bge	6f
	ld	25, 0(23)
	lwz	0, 0(25)		# the code address
	mtctr	0
	bctrl
	addi	23, 23, 8
	b	5b
6:	mr	3, 14
	mr	4, 16
	bl	.main
	nop
	bl	.exit
	nop
	li	0, 234			# exit_group, should exit return
	sc

# __krun_fini_array(): the destructor routines (.dtors and .fini_array),
# last to first; called once by the exit path.
	.globl .__krun_fini_array
.__krun_fini_array:
	mflr	0
	std	0, 16(1)
	std	29, -24(1)
	std	30, -16(1)
	std	31, -8(1)
	stdu	1, -128(1)
	lis	30, __fini_array_start@ha
	addi	30, 30, __fini_array_start@l
	lis	31, __fini_array_end@ha
	addi	31, 31, __fini_array_end@l
1:	cmpld	0, 31, 30
	ble	2f
	addi	31, 31, -8
	ld	29, 0(31)
	lwz	0, 0(29)
	mtctr	0
	bctrl
	b	1b
2:	addi	1, 1, 128
	ld	0, 16(1)
	mtlr	0
	ld	29, -24(1)
	ld	30, -16(1)
	ld	31, -8(1)
	blr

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


# setjmp(env) and longjmp(env, value): env holds 64-bit words: the link
# register, the stack pointer, r2, the condition register, r14-r31 and
# f14-f31 (the registers a call preserves; vector registers are not kept).
	.globl .setjmp
.setjmp:
	clrldi	3, 3, 32
	mflr	0
	std	0, 0(3)
	std	1, 8(3)
	std	2, 16(3)
	mfcr	0
	std	0, 24(3)
	std	14, 32(3)
	std	15, 40(3)
	std	16, 48(3)
	std	17, 56(3)
	std	18, 64(3)
	std	19, 72(3)
	std	20, 80(3)
	std	21, 88(3)
	std	22, 96(3)
	std	23, 104(3)
	std	24, 112(3)
	std	25, 120(3)
	std	26, 128(3)
	std	27, 136(3)
	std	28, 144(3)
	std	29, 152(3)
	std	30, 160(3)
	std	31, 168(3)
	stfd	14, 176(3)
	stfd	15, 184(3)
	stfd	16, 192(3)
	stfd	17, 200(3)
	stfd	18, 208(3)
	stfd	19, 216(3)
	stfd	20, 224(3)
	stfd	21, 232(3)
	stfd	22, 240(3)
	stfd	23, 248(3)
	stfd	24, 256(3)
	stfd	25, 264(3)
	stfd	26, 272(3)
	stfd	27, 280(3)
	stfd	28, 288(3)
	stfd	29, 296(3)
	stfd	30, 304(3)
	stfd	31, 312(3)
	li	3, 0
	blr

	.globl .longjmp
.longjmp:
	clrldi	3, 3, 32
	ld	0, 0(3)
	mtlr	0
	ld	1, 8(3)
	ld	2, 16(3)
	ld	0, 24(3)
	mtcrf	0xff, 0
	ld	14, 32(3)
	ld	15, 40(3)
	ld	16, 48(3)
	ld	17, 56(3)
	ld	18, 64(3)
	ld	19, 72(3)
	ld	20, 80(3)
	ld	21, 88(3)
	ld	22, 96(3)
	ld	23, 104(3)
	ld	24, 112(3)
	ld	25, 120(3)
	ld	26, 128(3)
	ld	27, 136(3)
	ld	28, 144(3)
	ld	29, 152(3)
	ld	30, 160(3)
	ld	31, 168(3)
	lfd	14, 176(3)
	lfd	15, 184(3)
	lfd	16, 192(3)
	lfd	17, 200(3)
	lfd	18, 208(3)
	lfd	19, 216(3)
	lfd	20, 224(3)
	lfd	21, 232(3)
	lfd	22, 240(3)
	lfd	23, 248(3)
	lfd	24, 256(3)
	lfd	25, 264(3)
	lfd	26, 272(3)
	lfd	27, 280(3)
	lfd	28, 288(3)
	lfd	29, 296(3)
	lfd	30, 304(3)
	lfd	31, 312(3)
	mr.	3, 4			# longjmp(env, 0) returns 1
	bnelr
	li	3, 1
	blr

	.section ".rodata","a"
__env_too_large:
	.ascii	"start file: the environment is too large to copy below 4 GB\n"
__env_too_large_end:

	.section ".bss","aw",@nobits
	.align 4
# The program headers and their count (from the auxiliary vector), as
# 64-bit words: the exception unwinder finds its tables through them.
	.globl __k_phdr
	.globl __k_phnum
__k_phdr:
	.space 8
__k_phnum:
	.space 8
__argv32:
	.space 1024
__argbuf:
	.space 65536
__argbuf_end:
# The environment's pointers (1023 and the null one) and strings.
	.globl __k_environ
__k_environ:
	.space 4096
__envbuf:
	.space 131072
__envbuf_end:
	.align 7
__tls_block:
	.space 61440		# a thread pointer reaches 0x8fff past its 0x7000
__tls_block_end:
	.align 4
__stack:
	.space 8388608		# 8 MiB, as the reference run has
__stack_top:
