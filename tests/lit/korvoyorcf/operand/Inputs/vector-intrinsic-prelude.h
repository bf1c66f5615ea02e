/* Declarations every unit of the vector intrinsic call tables sees. */
typedef vector signed char Vsc; typedef vector unsigned char Vuc; typedef vector bool char Vbc;
typedef vector signed short Vss; typedef vector unsigned short Vus; typedef vector bool short Vbs;
typedef vector signed int Vsi; typedef vector unsigned int Vui; typedef vector bool int Vbi;
typedef vector float Vf; typedef vector pixel Vp;
Vsc sc; Vuc uc; Vbc bc; Vss ss; Vus us; Vbs bs; Vsi si; Vui ui; Vbi bi; Vf f4; Vp px;
int n; short h; int *ip; const int *cip; volatile int *vip; const volatile int *cvip;
float *fp; const float *cfp; unsigned char *ucp; signed char *scp; double *dp; Vsi *vsip; const Vf *cvfp;
/* K is an integer constant expression, unlike the variable n, even though both are int. */
enum { K = 2 };
/* Checks the type of e at compile time without running it; top-level qualifiers are ignored, so
   const int matches int, and e's spelling becomes the failure message. */
#define SAME(e, t) _Static_assert(__builtin_types_compatible_p(__typeof__(e), t), #e)
