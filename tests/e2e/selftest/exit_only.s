# exit() alone, for programs linked without the test library.
	.text
	.globl .exit
.exit:
	mr	4, 3
	li	3, 234
	bl	.__ksyscall
