/* The type information records of the test C++ run-time, shared by its
   units (kcxxrt.c: the objects of the fundamental types, dynamic_cast;
   kcxxeh.c: matching handlers).  Not a public header.

   A type information object starts with the address point of its kind's
   table (past offset to top and type information) and its name, the
   mangled type ("_ZTS1C" holds "1C").  A class with one public base at
   offset 0 adds that base's object; any other class with bases adds flags
   (1: a base class is repeated, 2: a virtual base is reached more than
   once), the count and one entry per direct base: its object and its
   offset shifted left by 8, or-ed with 2 when it is public and 1 when it
   is virtual; a virtual base's "offset" is where the table of the object
   holds its offset (a negative byte offset from the address point).
   A pointer's object adds the qualifiers of the pointed-to type (1 const,
   2 volatile) and that type's object; an enumeration's is a name alone. */
#ifndef _KTEST_KCXXTYPES_H
#define _KTEST_KCXXTYPES_H

struct __k_type_info {
  const void *table;
  const char *name;
};
struct __k_si_class_type_info {
  struct __k_type_info info;
  const struct __k_type_info *base;
};
struct __k_base_info {
  const struct __k_type_info *type;
  long offset_flags;
};
struct __k_vmi_class_type_info {
  struct __k_type_info info;
  unsigned int flags;
  unsigned int base_count;
  struct __k_base_info bases[1];
};
struct __k_pointer_type_info {
  struct __k_type_info info;
  unsigned int flags;
  const struct __k_type_info *pointee;
};

enum { K_BASE_VIRTUAL = 1, K_BASE_PUBLIC = 2, K_OFFSET_SHIFT = 8 };

extern const long _ZTVSt9type_info[8];
extern const long _ZTVN10__cxxabiv117__class_type_infoE[16];
extern const long _ZTVN10__cxxabiv120__si_class_type_infoE[16];
extern const long _ZTVN10__cxxabiv121__vmi_class_type_infoE[16];
extern const long _ZTVN10__cxxabiv123__fundamental_type_infoE[8];
extern const long _ZTVN10__cxxabiv119__pointer_type_infoE[8];
extern const long _ZTVN10__cxxabiv116__enum_type_infoE[8];
extern const long _ZTVN10__cxxabiv129__pointer_to_member_type_infoE[8];

/* Whether two objects describe one type (the same object, or the same
   name where neither is local to its unit: a name starting with '*'). */
int __k_same_type(const struct __k_type_info *a, const struct __k_type_info *b);
/* The offset of the one public base subobject of class base in the
   complete object whole of class type (virtual bases found through the
   object's tables), or -1 when there is none or more than one. */
long __k_public_base_offset(const void *whole, const struct __k_type_info *type,
                            const struct __k_type_info *base);

#endif
