# The floating-point status and control register for the test library's
# <fenv.h> (assembled by daroduvuza; the reference's are in the 32-bit
# start file).  The register travels through the red zone below r1.
#   unsigned __k_get_fpscr(void)
#   void __k_set_fpscr(unsigned value)   all fields; the summary bits follow

	.section ".opd","aw"
	.align 3
	.globl __k_get_fpscr
__k_get_fpscr:
	.quad .__k_get_fpscr, .TOC.@tocbase, 0
	.globl __k_set_fpscr
__k_set_fpscr:
	.quad .__k_set_fpscr, .TOC.@tocbase, 0

	.text
	.align 2
	.globl .__k_get_fpscr
.__k_get_fpscr:
	mffs	0
	stfd	0, -8(1)
	lwz	3, -4(1)
	blr

	.globl .__k_set_fpscr
.__k_set_fpscr:
	li	0, 0
	stw	0, -8(1)
	stw	3, -4(1)
	lfd	0, -8(1)
	mtfsf	0xff, 0
	blr
