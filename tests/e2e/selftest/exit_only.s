# exit() alone, for programs linked without the test library.
	.text
	.globl .exit
.exit:
	mr	4, 3
	li	3, 234
	bl	.__ksyscall

# A global word for routines built by hand in the tests.
	.section ".data","aw"
	.align 2
	.globl counter
counter:
	.long 0
