/* The compiler's own <stdarg.h> for the library-header test. */
#ifndef __GNUC_VA_LIST
#define __GNUC_VA_LIST
/* With __need___va_list set, an include yields only this type and does not define _STDARG_H, so a
   later plain include still adds va_list and the macros. */
typedef __builtin_va_list __gnuc_va_list;
#endif
#if !defined(__need___va_list) && !defined(_STDARG_H)
#define _STDARG_H
#ifndef _VA_LIST_DEFINED
#define _VA_LIST_DEFINED
typedef __gnuc_va_list va_list;
#endif
#define va_start(v, l) __builtin_va_start(v, l)
#define va_end(v) __builtin_va_end(v)
#define va_arg(v, t) __builtin_va_arg(v, t)
#define va_copy(d, s) __builtin_va_copy(d, s)
#endif
#undef __need___va_list
