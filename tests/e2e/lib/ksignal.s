# The handler the system calls for every signal a program handles
# (assembled by daroduvuza).  The system enters a handler through a
# descriptor of 64-bit words (code address, TOC base), while the compiled
# code's descriptors are 32-bit pairs: this one leads to klib_signal.c's
# dispatcher, which calls the program's handler.

	.data
	.align 3
	.globl __k_signal_entry
__k_signal_entry:
	.quad .__k_signal_dispatch, .TOC.@tocbase, 0
