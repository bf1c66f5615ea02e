# Out-of-line register saves and restores that the compiler calls from
# cold routines and under -Xsaverestorefuncs (assembled by daroduvuza).
#
# Each family is one run of instructions with an entry label per first
# register: entering at N saves or restores rN..r31 (fN..f31).  The slots
# lie below the caller's stack pointer (the routine's frame is not yet
# allocated, or already released):
#   ._savefpr_N, ._restfpr_N     fN..f31 at -8*(32-N)(r1) .. -8(r1)
#   ._savegpr0_N, ._restgpr0_N   rN..r31 at -8*(32-N)(r1) .. -8(r1)
#   ._savegpr1_N, ._restgpr1_N   rN..r31 just below r12 (r12 = r1 less
#                                the floating area)
# The save routines and ._restgpr1_N return to their caller; ._restgpr0_N
# and ._restfpr_N are entered by a branch and return to the routine's
# caller through the link register saved at 16(r1).  None touches r0 (it
# carries the link register past the save calls) or r3..r10.

	.text
	.align 2

	.globl ._savefpr_14
	.globl ._savefpr_15
	.globl ._savefpr_16
	.globl ._savefpr_17
	.globl ._savefpr_18
	.globl ._savefpr_19
	.globl ._savefpr_20
	.globl ._savefpr_21
	.globl ._savefpr_22
	.globl ._savefpr_23
	.globl ._savefpr_24
	.globl ._savefpr_25
	.globl ._savefpr_26
	.globl ._savefpr_27
	.globl ._savefpr_28
	.globl ._savefpr_29
	.globl ._savefpr_30
	.globl ._savefpr_31
._savefpr_14:
	stfd	14, -144(1)
._savefpr_15:
	stfd	15, -136(1)
._savefpr_16:
	stfd	16, -128(1)
._savefpr_17:
	stfd	17, -120(1)
._savefpr_18:
	stfd	18, -112(1)
._savefpr_19:
	stfd	19, -104(1)
._savefpr_20:
	stfd	20, -96(1)
._savefpr_21:
	stfd	21, -88(1)
._savefpr_22:
	stfd	22, -80(1)
._savefpr_23:
	stfd	23, -72(1)
._savefpr_24:
	stfd	24, -64(1)
._savefpr_25:
	stfd	25, -56(1)
._savefpr_26:
	stfd	26, -48(1)
._savefpr_27:
	stfd	27, -40(1)
._savefpr_28:
	stfd	28, -32(1)
._savefpr_29:
	stfd	29, -24(1)
._savefpr_30:
	stfd	30, -16(1)
._savefpr_31:
	stfd	31, -8(1)
	blr

	.globl ._restfpr_14
	.globl ._restfpr_15
	.globl ._restfpr_16
	.globl ._restfpr_17
	.globl ._restfpr_18
	.globl ._restfpr_19
	.globl ._restfpr_20
	.globl ._restfpr_21
	.globl ._restfpr_22
	.globl ._restfpr_23
	.globl ._restfpr_24
	.globl ._restfpr_25
	.globl ._restfpr_26
	.globl ._restfpr_27
	.globl ._restfpr_28
	.globl ._restfpr_29
	.globl ._restfpr_30
	.globl ._restfpr_31
._restfpr_14:
	lfd	14, -144(1)
._restfpr_15:
	lfd	15, -136(1)
._restfpr_16:
	lfd	16, -128(1)
._restfpr_17:
	lfd	17, -120(1)
._restfpr_18:
	lfd	18, -112(1)
._restfpr_19:
	lfd	19, -104(1)
._restfpr_20:
	lfd	20, -96(1)
._restfpr_21:
	lfd	21, -88(1)
._restfpr_22:
	lfd	22, -80(1)
._restfpr_23:
	lfd	23, -72(1)
._restfpr_24:
	lfd	24, -64(1)
._restfpr_25:
	lfd	25, -56(1)
._restfpr_26:
	lfd	26, -48(1)
._restfpr_27:
	lfd	27, -40(1)
._restfpr_28:
	lfd	28, -32(1)
._restfpr_29:
	lfd	29, -24(1)
._restfpr_30:
	lfd	30, -16(1)
._restfpr_31:
	lfd	31, -8(1)
	ld	0, 16(1)
	mtlr	0
	blr

	.globl ._savegpr0_14
	.globl ._savegpr0_15
	.globl ._savegpr0_16
	.globl ._savegpr0_17
	.globl ._savegpr0_18
	.globl ._savegpr0_19
	.globl ._savegpr0_20
	.globl ._savegpr0_21
	.globl ._savegpr0_22
	.globl ._savegpr0_23
	.globl ._savegpr0_24
	.globl ._savegpr0_25
	.globl ._savegpr0_26
	.globl ._savegpr0_27
	.globl ._savegpr0_28
	.globl ._savegpr0_29
	.globl ._savegpr0_30
	.globl ._savegpr0_31
._savegpr0_14:
	std	14, -144(1)
._savegpr0_15:
	std	15, -136(1)
._savegpr0_16:
	std	16, -128(1)
._savegpr0_17:
	std	17, -120(1)
._savegpr0_18:
	std	18, -112(1)
._savegpr0_19:
	std	19, -104(1)
._savegpr0_20:
	std	20, -96(1)
._savegpr0_21:
	std	21, -88(1)
._savegpr0_22:
	std	22, -80(1)
._savegpr0_23:
	std	23, -72(1)
._savegpr0_24:
	std	24, -64(1)
._savegpr0_25:
	std	25, -56(1)
._savegpr0_26:
	std	26, -48(1)
._savegpr0_27:
	std	27, -40(1)
._savegpr0_28:
	std	28, -32(1)
._savegpr0_29:
	std	29, -24(1)
._savegpr0_30:
	std	30, -16(1)
._savegpr0_31:
	std	31, -8(1)
	blr

	.globl ._restgpr0_14
	.globl ._restgpr0_15
	.globl ._restgpr0_16
	.globl ._restgpr0_17
	.globl ._restgpr0_18
	.globl ._restgpr0_19
	.globl ._restgpr0_20
	.globl ._restgpr0_21
	.globl ._restgpr0_22
	.globl ._restgpr0_23
	.globl ._restgpr0_24
	.globl ._restgpr0_25
	.globl ._restgpr0_26
	.globl ._restgpr0_27
	.globl ._restgpr0_28
	.globl ._restgpr0_29
	.globl ._restgpr0_30
	.globl ._restgpr0_31
._restgpr0_14:
	ld	14, -144(1)
._restgpr0_15:
	ld	15, -136(1)
._restgpr0_16:
	ld	16, -128(1)
._restgpr0_17:
	ld	17, -120(1)
._restgpr0_18:
	ld	18, -112(1)
._restgpr0_19:
	ld	19, -104(1)
._restgpr0_20:
	ld	20, -96(1)
._restgpr0_21:
	ld	21, -88(1)
._restgpr0_22:
	ld	22, -80(1)
._restgpr0_23:
	ld	23, -72(1)
._restgpr0_24:
	ld	24, -64(1)
._restgpr0_25:
	ld	25, -56(1)
._restgpr0_26:
	ld	26, -48(1)
._restgpr0_27:
	ld	27, -40(1)
._restgpr0_28:
	ld	28, -32(1)
._restgpr0_29:
	ld	29, -24(1)
._restgpr0_30:
	ld	30, -16(1)
._restgpr0_31:
	ld	31, -8(1)
	ld	0, 16(1)
	mtlr	0
	blr

	.globl ._savegpr1_14
	.globl ._savegpr1_15
	.globl ._savegpr1_16
	.globl ._savegpr1_17
	.globl ._savegpr1_18
	.globl ._savegpr1_19
	.globl ._savegpr1_20
	.globl ._savegpr1_21
	.globl ._savegpr1_22
	.globl ._savegpr1_23
	.globl ._savegpr1_24
	.globl ._savegpr1_25
	.globl ._savegpr1_26
	.globl ._savegpr1_27
	.globl ._savegpr1_28
	.globl ._savegpr1_29
	.globl ._savegpr1_30
	.globl ._savegpr1_31
._savegpr1_14:
	std	14, -144(12)
._savegpr1_15:
	std	15, -136(12)
._savegpr1_16:
	std	16, -128(12)
._savegpr1_17:
	std	17, -120(12)
._savegpr1_18:
	std	18, -112(12)
._savegpr1_19:
	std	19, -104(12)
._savegpr1_20:
	std	20, -96(12)
._savegpr1_21:
	std	21, -88(12)
._savegpr1_22:
	std	22, -80(12)
._savegpr1_23:
	std	23, -72(12)
._savegpr1_24:
	std	24, -64(12)
._savegpr1_25:
	std	25, -56(12)
._savegpr1_26:
	std	26, -48(12)
._savegpr1_27:
	std	27, -40(12)
._savegpr1_28:
	std	28, -32(12)
._savegpr1_29:
	std	29, -24(12)
._savegpr1_30:
	std	30, -16(12)
._savegpr1_31:
	std	31, -8(12)
	blr

	.globl ._restgpr1_14
	.globl ._restgpr1_15
	.globl ._restgpr1_16
	.globl ._restgpr1_17
	.globl ._restgpr1_18
	.globl ._restgpr1_19
	.globl ._restgpr1_20
	.globl ._restgpr1_21
	.globl ._restgpr1_22
	.globl ._restgpr1_23
	.globl ._restgpr1_24
	.globl ._restgpr1_25
	.globl ._restgpr1_26
	.globl ._restgpr1_27
	.globl ._restgpr1_28
	.globl ._restgpr1_29
	.globl ._restgpr1_30
	.globl ._restgpr1_31
._restgpr1_14:
	ld	14, -144(12)
._restgpr1_15:
	ld	15, -136(12)
._restgpr1_16:
	ld	16, -128(12)
._restgpr1_17:
	ld	17, -120(12)
._restgpr1_18:
	ld	18, -112(12)
._restgpr1_19:
	ld	19, -104(12)
._restgpr1_20:
	ld	20, -96(12)
._restgpr1_21:
	ld	21, -88(12)
._restgpr1_22:
	ld	22, -80(12)
._restgpr1_23:
	ld	23, -72(12)
._restgpr1_24:
	ld	24, -64(12)
._restgpr1_25:
	ld	25, -56(12)
._restgpr1_26:
	ld	26, -48(12)
._restgpr1_27:
	ld	27, -40(12)
._restgpr1_28:
	ld	28, -32(12)
._restgpr1_29:
	ld	29, -24(12)
._restgpr1_30:
	ld	30, -16(12)
._restgpr1_31:
	ld	31, -8(12)
	blr
