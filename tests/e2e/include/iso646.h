/*
 * Spells C operators as words; C++ is left out because they are keywords there.
 */
#ifndef _KTEST_ISO646_H
#define _KTEST_ISO646_H
#ifndef __cplusplus
#define and &&
#define and_eq &=
#define bitand &
#define bitor |
#define compl ~
#define not !
#define not_eq !=
#define or ||
#define or_eq |=
#define xor ^
#define xor_eq ^=
#endif
#endif
