// The properties of a class that the type traits read. The class code
// computes them when a class definition is complete and records them here;
// abstract, polymorphic and empty stay in the class flag bytes.
#pragma once

#include <cstdint>

#include "cfe/il/il_types.h"

enum : uint32_t {
  cp_has_assignment = 0x00000001,        // a trivial or declared copy assignment
  cp_has_copy = 0x00000002,              // a trivial or declared copy constructor
  cp_trivial_copy_assign = 0x00000004,
  cp_trivial_default_ctor = 0x00000008,
  cp_has_constructors = 0x00000010,      // declares a constructor
  cp_trivial_copy_ctor = 0x00000020,
  cp_trivial_destructor = 0x00000040,
  cp_user_destructor = 0x00000080,       // declares a destructor that is not compiler-generated
  cp_virtual_destructor = 0x00000100,
  cp_pod = 0x00000200,
  cp_standard_layout = 0x00000400,
  cp_trivially_copyable = 0x00000800,
  cp_trivial_move_ctor = 0x00001000,
  cp_trivial_move_assign = 0x00002000,
  cp_nothrow_move_assign = 0x00004000,   // no move assignment may throw
  cp_nothrow_default_ctor = 0x00008000,  // no default constructor may throw
  cp_finalizer = 0x00010000,
  cp_sealed = 0x00020000,                // final or sealed
  cp_simple_value_class = 0x00040000,
  cp_finalizer_destructor = 0x00080000,  // a C++/CLI ref class whose destructor is finalizer-style
  cp_cli_array_class = 0x00100000,
  cp_constexpr_constructor_template = 0x00200000,  // a constexpr constructor template (literal classes)
  cp_recorded = 0x80000000,              // set with the others
};

inline uint32_t class_properties(const il_type* cls) {
  const il_class_type_supplement* s = cls ? cls->class_part.class_supplement : nullptr;
  return s ? static_cast<uint32_t>(s->layout_words[0]) : 0;
}
// "final" (or "sealed") is known from the class head on, before the rest.
inline void mark_class_final(il_type* cls) {
  if (cls && cls->class_part.class_supplement) cls->class_part.class_supplement->layout_words[0] |= cp_sealed;
}
inline bool class_is_final(const il_type* cls) { return (class_properties(cls) & cp_sealed) != 0; }
inline void set_class_properties(il_type* cls, uint32_t properties) {
  if (cls && cls->class_part.class_supplement)
    cls->class_part.class_supplement->layout_words[0] = properties | cp_recorded;
}
