// Type comparison and composition: whether two types are the same type
// (types_are_equivalent), whether they are compatible in the C sense
// (types_are_compatible), and the composite type of two compatible types.
#pragma once

#include <cstdint>

struct il_type;
struct il_param_type;
struct fe_symbol;
struct pair_node;

// Flags of types_are_equivalent.
enum : uint32_t {
  teq_lenient_c = 0x01,            // same representation, pointer flags ignored
  teq_lenient_member = 0x02,       // member vs non-member routine at the top level
  teq_multi_unit = 0x04,           // structural matching across units
  teq_params_any_position = 0x08,
  teq_params_exact_position = 0x10,
  teq_ignore_qualifiers = 0x20,    // top-level qualifiers (in C++ also of array elements)
  teq_strict_params = 0x40,
  teq_through_typedefs = 0x80,
  teq_typedef_chains = 0x100,
  teq_generic_identity = 0x200,
  teq_no_routine_attributes = 0x400,
  teq_noreturn = 0x800,
  teq_auto_placeholder = 0x1000,
};

// Whether two template parameter types that stand for something written
// over parameters (param_kind 2 and up: a dependent decltype ...) are the
// same; set by the templates module (none: they are).
extern bool (*written_dependent_types_equivalent)(const il_type* a, const il_type* b);

// Flags of types_are_compatible (most callers pass 0x01).
enum : uint32_t {
  tcf_error_matches = 0x01,
  tcf_ignore_qualifiers = 0x02,
  tcf_unknown_bounds = 0x04,
  tcf_no_calling_conventions = 0x08,
  tcf_lenient_conventions = 0x10,
  tcf_member_types_only = 0x40,
  tcf_no_this = 0x80,
  tcf_enums_distinct = 0x100,
  tcf_no_promotion = 0x200,
  tcf_return_unqualified = 0x400,
  tcf_through_typedefs = 0x800,
  tcf_typedef_chains = 0x1000,
  tcf_generic_identity = 0x2000,
  tcf_record_mismatches = 0x4000,
  tcf_this_may_be_base = 0x8000,
  tcf_any_position = 0x10000,
  tcf_auto_placeholder = 0x20000,
  tcf_gnu_restrict_first = 0x80000,
};

// Routine types whose attributes differ are pushed on a mismatch list
// under flag 0x4000: two pair nodes, the first type then the second.

int types_are_equivalent(const il_type* a, const il_type* b, uint32_t flags);
// types_are_equivalent with flags 0; in C two non-enumeration integer
// types of the same kind are the same too.
int same_types_for_operands(const il_type* a, const il_type* b);
int types_are_compatible(const il_type* a, const il_type* b, uint32_t flags);
int types_are_compatible_ext(const il_type* a, const il_type* b, uint32_t flags,
                             pair_node** mismatches);
int routine_parameters_equivalent(const il_type* a, const il_type* b, uint32_t flags,
                                  pair_node** mismatches);
int routine_calling_conventions_match(const il_type* a, const il_type* b);
int types_are_layout_compatible(const il_type* a, const il_type* b);

// Whether a new routine type can overload every routine of an existing
// routine symbol or overload set; 0 with the message number (312, 753 or
// 2608) that explains why not.
int routine_overload_is_distinct(const il_type* t, const fe_symbol* existing, bool skip,
                                 int* message);

il_type* composite_type(il_type* a, il_type* b);
il_type* composite_type_for_c(il_type* a, il_type* b);
il_type* composite_routine_type(il_type* a, il_type* b);
il_type* composite_array_type(il_type* a, il_type* b);
// The C++ composite of two pointers of similar shape, or null.
il_type* composite_pointer_type(il_type* a, il_type* b);

// Helpers other parts call.
int integer_types_same_representation(const il_type* a, const il_type* b);
int array_bounds_equivalent(const il_type* a, const il_type* b);
int typeref_matches_auto_placeholder(const il_type* t, const il_type* p);
il_type* declared_parameter_type(const il_param_type* p);
int pointer_size_flags_match(uint8_t a, uint8_t b);
int calling_conventions_match(int a, int b);
int calling_conventions_match_lenient(int a, int b, bool lenient);
int class_types_correspond(const il_type* a, const il_type* b, bool lenient, bool strict_generic,
                           bool argument_flag);

// Settings the comparisons read beyond the language modes.
struct type_compare_settings {
  bool convention_class_matters;   // the convention class is part of routine types
  bool lenient_calling_conventions;
  bool deduced_return_types;
  bool vla_compatible;             // VLAs compatible with any array of compatible element
  bool ptr64_is_plain;             // __ptr64 counts as the plain pointer size
  bool declared_array_params;      // C++: parameters compare by their declared array types
  bool c_compatibility;            // the driver's C compatibility setting
  bool this_may_be_base;           // flag 0x8000 allowed
};
extern type_compare_settings compare_settings;
