# Branches to names placed later in the section and earlier, in another
# section, weak and global names, names equated to labels and constants,
# and absolute branches: each field and relocation (a relative branch to a
# local label keeps a relocation against it, its field holding the
# displacement only where the target was known when the line was read).
# RUN: %daroduvuza -o %t.o %s
# RUN: powerpc64-linux-gnu-objdump -dr %t.o | FileCheck %s
# REQUIRES: powerpc64-linux-gnu-objdump
# CHECK: 0000000000000000 <back>:
# CHECK-NEXT: 0: 48 00 00 00 b 0 <back>
# CHECK-NEXT: 0: R_PPC64_REL24 ahead
# CHECK-NEXT: 4: 40 82 00 00 bne 4 <back+0x4>
# CHECK-NEXT: 4: R_PPC64_REL14 ahead
# CHECK-NEXT: 8: 42 00 00 04 bdnz c <back+0xc>
# CHECK-NEXT: 8: R_PPC64_REL14 ahead+0x4
# CHECK-NEXT: c: 48 00 00 01 bl c <back+0xc>
# CHECK-NEXT: c: R_PPC64_REL24 back
# CHECK-NEXT: 10: 48 00 00 00 b 10 <back+0x10>
# CHECK-NEXT: 10: R_PPC64_REL24 other_text
# CHECK-NEXT: 14: 41 9e 00 00 beq cr7,14 <back+0x14>
# CHECK-NEXT: 14: R_PPC64_REL14 other_text
# CHECK-NEXT: 18: 48 00 00 00 b 18 <back+0x18>
# CHECK-NEXT: 18: R_PPC64_REL24 weak_later
# CHECK-NEXT: 1c: 48 00 00 00 b 1c <back+0x1c>
# CHECK-NEXT: 1c: R_PPC64_REL24 global_later
# CHECK-NEXT: 20: 48 00 00 00 b 20 <back+0x20>
# CHECK-NEXT: 20: R_PPC64_REL24 ahead
# CHECK-NEXT: 24: 41 81 00 00 bgt 24 <back+0x24>
# CHECK-NEXT: 24: R_PPC64_REL14 back
# CHECK-NEXT: 28: 48 00 01 02 ba 100 <global_later+0xc0>
# CHECK-NEXT: 2c: 41 82 00 42 beqa 40 <global_later>
# CHECK-NEXT: 30: 4b ff ff f8 b 28 <back+0x28>
# CHECK-NEXT: 30: R_PPC64_REL24 ahead-0x8
# CHECK: 0000000000000034 <ahead>:
# CHECK-NEXT: 34: 60 00 00 00 nop
# CHECK-NEXT: 38: 48 00 00 00 b 38 <ahead+0x4>
# CHECK-NEXT: 38: R_PPC64_REL24 back
# CHECK: 000000000000003c <weak_later>:
# CHECK-NEXT: 3c: 60 00 00 00 nop
# CHECK: 0000000000000040 <global_later>:
# CHECK-NEXT: 40: 4e 80 00 20 blr
# CHECK: 0000000000000000 <other_text>:
# CHECK-NEXT: 0: 48 00 00 00 b 0 <other_text>
# CHECK-NEXT: 0: R_PPC64_REL24 back
# CHECK-NEXT: 4: 48 00 00 00 b 4 <other_text+0x4>
# CHECK-NEXT: 4: R_PPC64_REL24 later_here
# CHECK: 0000000000000008 <later_here>:
# CHECK-NEXT: 8: 4e 80 00 20 blr
	.text
back:
	b	ahead
	bne	%cr0,ahead
	bdnz	ahead+4
	bl	back
	b	other_text
	beq	%cr7,other_text
	b	weak_later
	b	global_later
	b	alias
	bgt	alias_back
	ba	0x100
	bca	12,2,abs_target
	b	ahead-8
ahead:
	nop
	b	back
	.weak	weak_later
weak_later:
	nop
	.globl	global_later
global_later:
	blr
	.set	alias, ahead
	.set	alias_back, back
	.set	abs_target, 0x40
	.section	".text.other","ax"
other_text:
	b	back
	b	later_here
later_here:
	blr
