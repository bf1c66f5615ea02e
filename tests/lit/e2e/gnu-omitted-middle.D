	.lcomm	calls,4,4
