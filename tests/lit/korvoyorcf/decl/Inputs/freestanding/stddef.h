/* The compiler's own <stddef.h> for the library-header test: the types
   of the target's data model, and the parts the C library asks for one
   at a time through __need_ macros. */
#if !defined(_STDDEF_H) && !defined(__need_size_t) && !defined(__need_wchar_t) && \
    !defined(__need_NULL) && !defined(__need_ptrdiff_t) && !defined(__need_wint_t)
#define _STDDEF_H
#define __need_size_t
#define __need_wchar_t
#define __need_NULL
#define __need_ptrdiff_t
#define offsetof(t, m) __builtin_offsetof(t, m)
#endif
#if defined(__need_size_t) && !defined(__size_t_defined_here)
#define __size_t_defined_here
typedef __WENDO_SIZE_TYPE__ size_t;
#endif
#undef __need_size_t
#if defined(__need_ptrdiff_t) && !defined(__ptrdiff_t_defined_here)
#define __ptrdiff_t_defined_here
typedef __WENDO_PTRDIFF_TYPE__ ptrdiff_t;
#endif
#undef __need_ptrdiff_t
#if defined(__need_wchar_t) && !defined(__wchar_t_defined_here)
#define __wchar_t_defined_here
typedef long wchar_t;
#endif
#undef __need_wchar_t
#if defined(__need_wint_t) && !defined(__wint_t_defined_here)
#define __wint_t_defined_here
typedef unsigned int wint_t;
#endif
#undef __need_wint_t
#if defined(__need_NULL)
#undef NULL
#define NULL ((void *)0)
#endif
#undef __need_NULL
