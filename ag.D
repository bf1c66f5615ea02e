	.data

	.align	2
LS.0.t:
	.type	LS.0.t,@object	
	.size	LS.0.t,8	
 #func f, scope 0
	.long	..Lb.1
	.long	..Lb.2
