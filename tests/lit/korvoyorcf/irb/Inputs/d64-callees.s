# Callees written by hand to the D64 convention (floating registers for
# float members, -Xfp=1): each argument callee stores the registers and
# memory doublewords its structures arrive in to `seen`, in order; each
# result callee loads its result registers from `give`. The caller checks
# both (d64-abi-run.c).

	.text

# int take_mixed(struct ID p, int k, struct FFI q, struct CS s)
#   p: r3 (a in the high word), f1 (d); k: r5; q: f2 (x), f3 (y), r7 (n
#   in the high word; q's first doubleword holds no GPR member, so r6 is
#   not used); s: r8 (c, padding, h right-justified).
	.globl .take_mixed
.take_mixed:
	lis	11, seen@ha
	addi	11, 11, seen@l
	std	3, 0(11)
	stfd	1, 8(11)
	std	5, 16(11)
	stfd	2, 24(11)
	stfd	3, 32(11)
	std	7, 40(11)
	std	8, 48(11)
	li	3, 1
	blr

# int take_big(int a, int b, int c, int d, struct BIG big)
#   big's doublewords 0-3: r7-r10; doubleword 4 is past the eighth GPR:
#   at 112 in the caller's argument area, 112(r1) here.
	.globl .take_big
.take_big:
	lis	11, seen@ha
	addi	11, 11, seen@l
	std	7, 0(11)
	std	8, 8(11)
	std	9, 16(11)
	std	10, 24(11)
	ld	12, 112(1)
	std	12, 32(11)
	li	3, 2
	blr

# struct FFI give_ffi(void): f1 (x), f2 (y), r4 (n in the high word of the
# second doubleword; r3 carries nothing).
	.globl .give_ffi
.give_ffi:
	lis	11, give@ha
	addi	11, 11, give@l
	lfs	1, 0(11)
	lfs	2, 4(11)
	ld	4, 8(11)
	blr

# struct CS give_cs(void): r3, the four bytes right-justified.
	.globl .give_cs
.give_cs:
	lis	11, give@ha
	addi	11, 11, give@l
	lwz	3, 0(11)
	blr

# struct ID give_id(void): r3 (a in the high word), f1 (d).
	.globl .give_id
.give_id:
	lis	11, give@ha
	addi	11, 11, give@l
	ld	3, 0(11)
	lfd	1, 8(11)
	blr
