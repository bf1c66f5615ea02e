# memcpy and memset for the run tests of local initialisation, in
# assembly so that they do not depend on the code being tested.
	.section ".opd","aw"
	.align 3
	.globl memcpy
memcpy:
	.quad .memcpy, .TOC.@tocbase, 0
	.globl memset
memset:
	.quad .memset, .TOC.@tocbase, 0

	.text
	.globl .memcpy
.memcpy:			# r3 destination, r4 source, r5 count
	rldicl	3, 3, 0, 32
	rldicl	4, 4, 0, 32
	rldicl	5, 5, 0, 32
	li	6, 0
1:	cmpld	0, 6, 5
	bge	2f
	lbzx	7, 4, 6
	stbx	7, 3, 6
	addi	6, 6, 1
	b	1b
2:	blr

	.globl .memset
.memset:			# r3 destination, r4 byte, r5 count
	rldicl	3, 3, 0, 32
	rldicl	5, 5, 0, 32
	li	6, 0
1:	cmpld	0, 6, 5
	bge	2f
	stbx	4, 3, 6
	addi	6, 6, 1
	b	1b
2:	blr
