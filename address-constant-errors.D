	.section	.tbss,"awT",@progbits
	.globl	t
 #
	.align	2
t:
	.type	t,@object	
	.size	t,4	
	.space	4
	.data
	.extern	plain
	.comm	plain,4,4
	.data
	.globl	p
 #
	.align	2
p:
	.type	p,@object	
	.size	p,4	
	.long	0
	.data
	.globl	s
 #
	.align	2
s:
	.type	s,@object	
	.size	s,12	
	.long	0x1	 # 1
	.long	0
	.long	0x3	 # 3
	.data
	.globl	ok
 #
	.align	2
ok:
	.type	ok,@object	
	.size	ok,4	
	.long	plain
	.data

	.align	2
LS.0.lp:
	.type	LS.0.lp,@object	
	.size	LS.0.lp,4	
 #func f, scope 0
	.long	0
