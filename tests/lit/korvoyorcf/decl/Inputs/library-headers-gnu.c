/* The same headers with every GNU feature of the C library on. */
#define _GNU_SOURCE 1
#include "library-headers.c"
