/*
 * Defines integer types of known width with their limits and constant macros, for a target where
 * int and pointers have 32 bits and long long has 64. The limits must stay in step with the
 * typedefs.
 */
#ifndef _KTEST_STDINT_H
#define _KTEST_STDINT_H
typedef signed char int8_t;
typedef short int16_t;
typedef int int32_t;
typedef long long int64_t;
typedef unsigned char uint8_t;
typedef unsigned short uint16_t;
typedef unsigned int uint32_t;
typedef unsigned long long uint64_t;
/* The least types are the exact ones; the fast ones are int from 16 bits
   up, as in the GNU C library for 32-bit PowerPC. */
typedef int8_t int_least8_t;
typedef int16_t int_least16_t;
typedef int32_t int_least32_t;
typedef int64_t int_least64_t;
typedef uint8_t uint_least8_t;
typedef uint16_t uint_least16_t;
typedef uint32_t uint_least32_t;
typedef uint64_t uint_least64_t;
typedef signed char int_fast8_t;
typedef int int_fast16_t;
typedef int int_fast32_t;
typedef long long int_fast64_t;
typedef unsigned char uint_fast8_t;
typedef unsigned int uint_fast16_t;
typedef unsigned int uint_fast32_t;
typedef unsigned long long uint_fast64_t;
typedef int intptr_t;
typedef unsigned int uintptr_t;
typedef long long intmax_t;
typedef unsigned long long uintmax_t;
#define INT8_MIN (-128)
#define INT8_MAX 127
#define UINT8_MAX 255
#define INT16_MIN (-32768)
#define INT16_MAX 32767
#define UINT16_MAX 65535
/* Written as a subtraction because 2147483648 doesn't fit in int: negating that literal would give
   a wider type than int32_t. */
#define INT32_MIN (-2147483647 - 1)
#define INT32_MAX 2147483647
/* The U suffix keeps the type unsigned int; unsuffixed decimal literals are never given that type. */
#define UINT32_MAX 4294967295U
#define INT64_MIN (-9223372036854775807LL - 1)
#define INT64_MAX 9223372036854775807LL
#define UINT64_MAX 18446744073709551615ULL
#define INTMAX_MIN INT64_MIN
#define INTMAX_MAX INT64_MAX
#define UINTMAX_MAX UINT64_MAX
#define INTPTR_MIN INT32_MIN
#define INTPTR_MAX INT32_MAX
#define UINTPTR_MAX UINT32_MAX
#define SIZE_MAX UINT32_MAX
#define PTRDIFF_MIN INT32_MIN
#define PTRDIFF_MAX INT32_MAX
/* No suffix is needed: values of the 8-bit and 16-bit types promote to int anyway. */
#define INT8_C(v) v
#define INT16_C(v) v
#define INT32_C(v) v
/* Pastes the suffix onto the literal, so INT64_C(5) becomes 5LL; the argument must be a plain
   literal, not an expression. */
#define INT64_C(v) v##LL
#define UINT8_C(v) v
#define UINT16_C(v) v
#define UINT32_C(v) v##U
#define UINT64_C(v) v##ULL
#define INTMAX_C(v) v##LL
#define UINTMAX_C(v) v##ULL
#endif
