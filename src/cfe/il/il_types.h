// IL type records: il_type with its kind parts, and the supplements that
// hang off routine, class, typeref, integer and template-parameter types.
// What each flag means to the type system is told by the type predicates.
#pragma once

#include <cstdint>

#include "cfe/il/il_entries.h"
#include "cfe/types/target_int.h"

enum type_kind : uint8_t {
#define X(name) name,
#include "cfe/il/type_kinds.def"
#undef X
  tk_last
};
extern const char* const type_kind_names[tk_last + 1];

enum float_kind : uint8_t { fk_float = 0, fk_double = 1, fk_long_double = 2 };
constexpr int float_kind_count = 3;

// AltiVec element kinds of vector types; vk_unknown in a new type.
enum vector_kind : uint8_t {
  vk_signed_char,
  vk_unsigned_char,
  vk_boolean_char,
  vk_signed_short,
  vk_unsigned_short,
  vk_boolean_short,
  vk_signed_long,
  vk_unsigned_long,
  vk_boolean_long,
  vk_float,
  vk_pixel,
  vk_unknown,
  vk_last
};
// Register vector kinds share the numbering; they have no boolean forms.
enum vecreg_kind : uint8_t {
  vregk_signed_char,
  vregk_unsigned_char,
  vregk_boolean_char,
  vregk_signed_short,
  vregk_unsigned_short,
  vregk_boolean_short,
  vregk_signed_long,
  vregk_unsigned_long,
  vregk_boolean_long,
  vregk_float,
  vregk_pixel,
  vregk_unknown,
  vregk_last
};

// type_flags
enum : uint8_t {
  tf_incomplete = 0x01,
  tf_queued_for_completion = 0x02,
  tf_dependent = 0x08,
  tf_dependence_known = 0x10,
  tf_own_alignment = 0x40,
};
// Integer enum_flags
enum : uint8_t {
  ief_signed_spelling = 0x01,
  ief_sized_spelling = 0x02,
  ief_is_enum = 0x08,
  ief_scoped_enum = 0x10,
  ief_0x20 = 0x20,
};
// Integer char_flags
enum : uint8_t {
  icf_wchar_t = 0x01,
  icf_char16_t = 0x02,
  icf_char32_t = 0x04,
  icf_bool = 0x08,
  icf_dependent_underlying = 0x80,
};
// Pointer flags
enum : uint8_t {
  pf_reference = 0x01,
  pf_rvalue = 0x02,
  pf_handle = 0x04,
  pf_interior_ptr = 0x08,
  pf_pin_ptr = 0x10,
};
// Pointer size flags
enum : uint8_t {
  psf_ptr32 = 0x01,
  psf_ptr64 = 0x02,
};
// Typeref qualifier bits
enum : uint8_t {
  tq_const = 0x01,
  tq_volatile = 0x02,
  tq_restrict = 0x04,
  tq_unaligned = 0x08,
  tq_near = 0x10,
  tq_far = 0x20,
  tq_all = 0x3F,
};
enum : uint8_t { trf_memory_model_from_referenced = 0x80 };
// Typeref: typedef flags, then the last typeref flags
enum : uint8_t {
  tdf_vla_typedef = 0x01,
  tdf_auto_deduced = 0x04,
  tdf_decltype_auto_deduced = 0x08,
  tdf_keep_written_form = 0x10,  // a special layer shown as written
  tlf_named_typedef = 0x02,
  tlf_attribute_layer = 0x04,
  tlf_0x80 = 0x80,
};
// Typeref: extra flag (0x01 a decltype of an unparenthesized operand)
enum : uint8_t {
  tef_bound_type_param = 0x02,  // a layer standing for a template's type parameter bound to a typedef
};
// Array bound and array flags
enum : uint8_t {
  abf_constant_bound = 0x40,
  abf_expression_bound = 0x80,
  af_variable_length = 0x01,
  af_bound_recorded = 0x02,
  af_has_vla_dimension = 0x08,
  af_written_as_zero = 0x10,
};

// The class flag bytes of a class kind part, by index.
enum {
  ccf_cli = 0,        // 0x04 delegate, 0x40 generic placeholder class
  ccf_volatile = 1,   // 0x20 contains volatile members
  ccf_class = 2,      // 0x01 abstract, 0x04 packed, 0x08 vtable, 0x80 template instance
  ccf_dependent = 3,  // 0x80 is_dependent_class
  ccf_placeholder = 4,
  ccf_marks = 5,      // 0x01 members needed, 0x02 members kept, 0x40 empty class
  ccf_seventh = 6,
  ccf_eighth = 7,
};
// Of class_flags[ccf_class]: the class is a specialization of a class
// template (every one its template-id makes, dependent or not, explicitly
// specialized or not); a partial specialization's pattern is not one.
enum : uint8_t { ccf_class_template_instance = 0x80 };

struct il_integer_part {
  integer_kind int_kind;
  uint8_t enum_flags;
  uint8_t char_flags;
  uint8_t extra_flags;
  // Scoped enum: its scope; other enum: first enumerator; plain integer: a type.
  void* enum_link;
  il_integer_type_supplement* integer_supplement;
};
struct il_float_part {
  float_kind fkind;
};
struct il_pointer_part {
  il_type* pointee;
  il_variable* based_variable;
  uint8_t pointer_flags;
  uint8_t pointer_size_flags;
};
struct il_routine_part {
  il_type* return_type;
  il_routine_type_supplement* routine_supplement;
};
struct il_array_part {
  il_type* element_type;
  uint8_t bound_flags;
  uint8_t array_flags;
  uintptr_t words[2];
  // The count, or by the bound flags the bound constant or expression.
  union {
    uint64_t element_count;
    il_constant* bound_constant_ref;
    il_expr_node* bound_expression;
  };
  il_constant* bound_constant;  // owned
};
struct il_class_part {
  il_field* first_field;
  il_class_type_supplement* class_supplement;
  uint8_t class_flags[8];
  uint32_t pack_value;          // #pragma pack in force at the definition (0: none)
  uint8_t transparent_union;    // GNU transparent_union (unions only)
  uintptr_t words[2];
};
struct il_typeref_part {
  il_type* referenced_type;
  il_typeref_supplement* typeref_supplement;
  il_type* replacement_type;
  uint8_t qualifiers;
  uint8_t typeref_flags;
  uint8_t typedef_flags;
  uint8_t last_typeref_flags;
  uint8_t extra_flag;
  il_type* origin_type;  // second type word, read by ptr_to_member_or_typeref_origin
  // The type at the end of the chain, kept by skip_typerefs while
  // chain_end_generation is typeref_chain_generation.
  il_type* chain_end;
  uintptr_t chain_end_generation;
  void* marker_data;     // set only by make_marked_typeref
  uintptr_t word;
  // An unnamed layer over the type an alias template's use names: the
  // template's name (its position and scope are the layer's).
  const char* alias_template_name;
};
struct il_ptr_to_member_part {
  il_type* member_class;
  il_type* member_type;
  uint8_t byte;
  uint8_t pointer_size_flags;
};
struct il_template_param_part {
  uint8_t param_kind;   // 0 type, 1 template, 2 other
  uint8_t param_flags;  // 0x01, 0x02 C++/CLI generic
  il_template_param_type_supplement* param_supplement;
};
struct il_vector_part {
  uint8_t vkind;  // vector_kind or vecreg_kind
};

struct il_type {
  il_entity_header header;
  il_type* next;                          // scope's type list
  il_based_type_list_member* derived_types;  // derivation list
  uintptr_t word4;
  uint64_t size;
  uint32_t alignment;
  type_kind kind;
  uint8_t type_flags;
  uint8_t type_flags_2;  // 0x01 may_alias
  uint8_t byte10;
  uint32_t class_key_flags;  // 0x02 made with the class key
  uint32_t type_flags_3;
  uint32_t flags_word13;
  uint32_t type_flags_4;     // 0x01 precompiled-header part marker
  il_variable* variable_ref;
  uintptr_t word16;
  uint32_t dump_number;
  uintptr_t word17;
  union {
    il_integer_part integer;
    il_float_part floating;
    il_pointer_part pointer;
    il_routine_part routine;
    il_array_part array;
    il_class_part class_part;
    il_typeref_part typeref;
    il_ptr_to_member_part ptr_to_member;
    il_template_param_part template_param;
    il_vector_part vector;
    uintptr_t kind_words[10];
  };
};

struct il_routine_type_supplement {
  il_param_type* first_param;
  il_routine* associated_routine;  // not owned
  uint8_t routine_type_flags;      // 0x01 ellipsis, 0x02 second flag, 0x20 result checked
  uint8_t convention_byte;         // bits 3-4 convention class
  uint8_t member_qualifiers;
  uint8_t byte;
  uint16_t routine_type_flags_2;   // 0x10 explicit calling convention
  int16_t word_minus1;
  uint8_t byte2;
  uintptr_t words[2];
  uint8_t calling_convention;      // 6 __clrcall
  il_type* this_class;             // not owned
  il_scope* prototype_scope;       // owned
  il_exception_specification* exception_specification;  // owned
};
inline int convention_class(const il_routine_type_supplement* s) {
  return (s->convention_byte >> 3) & 3;
}
inline void set_convention_class(il_routine_type_supplement* s, int c) {
  s->convention_byte = static_cast<uint8_t>((s->convention_byte & ~0x18) | ((c & 3) << 3));
}
enum : uint8_t {
  rtf_has_ellipsis = 0x01,
  rtf_flag_b = 0x02,
  rtf_prototyped = 0x02,       // the same bit: the parameter list was written
  rtf_no_param_list = 0x04,    // prototyped, but the list is not shown
  rtf_result_checked = 0x20,
  rtf_trailing_return = 0x40,  // written with a trailing return type
};

struct il_param_type {
  il_param_type* next;
  il_type* type;
  il_type* second_type;  // owned
  char* name;
  uint8_t param_flags[3];
  uint32_t ordinal;      // 1 for the first parameter
  il_expr_node* default_arg;  // owned
  uintptr_t word;
  il_entity_list_entry* entity_list;
  il_attribute* attributes;
  il_ms_attribute* ms_attributes;
  uintptr_t word2;
};
enum : uint8_t {
  ptf_class_checked = 0x01,
  ptf_has_default_arg = 0x02,
  ptf_default_arg_elsewhere = 0x08,
};

struct il_class_type_supplement {
  il_base_class* base_classes;  // owned list
  // [0] the primary base (whose virtual-table pointer the class shares),
  // [1] the base that provides the virtual-table pointer.
  il_base_class* base_refs[2];
  // The layout and class words: written by the class code before layout
  // (all subobjects, flags) and by the layout (sizes, offsets).
  il_base_class* all_base_subobjects;  // linked through next_subobject
  uint64_t size_without_virtual_bases;
  uint64_t vptr_offset;
  uint32_t alignment_without_virtual_bases;
  uint32_t layout_flags;        // class_layout_flag bits (class layout)
  uintptr_t layout_words[3];
  il_virtual_function_info* virtual_function_infos;  // owned list
  uint32_t virtual_slot_count;  // slots of the primary virtual table (the class code)
  uintptr_t words5[3];
  il_base_class* base_ref;
  char* text;
  uintptr_t words8[2];
  uint8_t class_kind_byte;  // tk_ kind the class was made with
  uint8_t flag_bytes[3];    // flag_bytes[0] low 3 bits: C++/CLI class kind
  il_field* field_ref;
  il_class_list_entry* befriending_classes;  // owned
  il_routine_list_entry* friend_routines;    // owned
  il_class_list_entry* friend_classes;       // owned
  il_scope* member_scope;                    // owned
  il_variable* static_data_members;          // owned lists
  il_routine* member_functions;
  il_type* nested_types;
  il_template* template_ref;
  il_template_arg* template_args;  // owned
  il_template_arg* template_args_2;
  uintptr_t word14;
  il_routine* routine_ref;
  intptr_t layout_cli_words[5];  // first is -1 in a new supplement
  uint32_t cached_hash;
  void* special_ref;  // a variable, field or routine, by flag_bytes[1] 0x10/0x20
  uintptr_t word18;
  il_type* owned_type;
  uintptr_t words18b[2];
  il_routine* owned_routines[3];
  il_type* owned_type_2;
  uint8_t aggregate_flag;
  uint8_t literal_flags;       // 0x01 literal, 0x02 computed
  uint8_t trivial_mark;        // 0x01 scalar-like class
  uint8_t memory_model;        // six bits; top bit answers type_is_far
  uint8_t cli_class_byte;
  il_type* boxed_form;
  void* definition;            // the definition record
  // Microsoft class-head modifiers: the DLL interface (dmod_dllimport,
  // dmod_dllexport), the uuid text, the pointer-to-member representation
  // (1 single, 2 multiple, 3 virtual inheritance) with its explicit mark,
  // and the kept modifier bits (novtable).
  uint8_t dll_interface;
  uint8_t inheritance_kind;
  uint8_t inheritance_explicit;
  uint32_t ms_modifier_bits;
  const char* uuid;
};

// A deep hierarchy has an entry per class and indirect base (a chain of N
// classes N^2 / 2 of them): the record holds nothing it does not use, and
// a subobject's only derivation lives in its entry.
struct il_base_class {
  il_base_class* next;
  // What few entries have, made on first use (owned). An entry whose only
  // such thing is the subobject's overriders (bcf_overriders_only) holds
  // their list in its place: in a chain of classes each overriding a
  // function of the first, every one of the N^2 / 2 entries has one, and
  // a record beside each cost 48 bytes more.
  union {
    il_base_class_extra* extra;
    il_overriding_virtual_function* overriders_only;
  };
  il_type* base;           // class of base_type with typerefs removed
  il_type* base_type;      // as written (owned)
  // The first derivation's path, from this entry up: this entry, then
  // `via`, then its `via` and so on to a direct base of the derived class
  // (null for a direct derivation). Each entry carries one link of the
  // paths: a deep hierarchy's paths cost a word per subobject.
  il_base_class* via;
  source_position position;
  uint8_t base_flags;          // bcf_ below
  uint8_t derivation_flags;    // the first derivation's (bdf_), 0 when the entry has none
  uint64_t base_offset;
};
// What few base entries have: the base specifier's attributes (of direct
// entries), a virtual base's further derivations, the overriders of the
// subobject's virtual functions.
struct il_base_class_extra {
  il_attribute* attributes;
  il_ms_attribute* ms_attributes;
  il_base_class_derivation* derivations;
  il_overriding_virtual_function* overridings;
};
enum : uint8_t {
  bcf_direct = 0x01,
  bcf_virtual = 0x02,
  bcf_ambiguous = 0x04,
  bcf_shares_vfi = 0x08,
  // Of an instance (or a class nested in one): the base specifier names a
  // template parameter, so unqualified names in the members do not see it.
  bcf_dependent = 0x10,
  // The entry holds its overriders' list in place of its extra record.
  bcf_overriders_only = 0x20,
};
inline il_base_class_extra* base_extra_record(const il_base_class* b) {
  return (b->base_flags & bcf_overriders_only) ? nullptr : b->extra;
}
inline il_base_class_derivation* further_derivations(const il_base_class* b) {
  il_base_class_extra* x = base_extra_record(b);
  return x ? x->derivations : nullptr;
}
inline il_overriding_virtual_function* base_overridings(const il_base_class* b) {
  if (b->base_flags & bcf_overriders_only) return b->overriders_only;
  return b->extra ? b->extra->overridings : nullptr;
}
inline il_attribute* base_attributes(const il_base_class* b) {
  il_base_class_extra* x = base_extra_record(b);
  return x ? x->attributes : nullptr;
}
inline il_ms_attribute* base_ms_attributes(const il_base_class* b) {
  il_base_class_extra* x = base_extra_record(b);
  return x ? x->ms_attributes : nullptr;
}
// A further path to a virtual base reached more than once: the base
// entry, then `via` and its `via`s (none for a direct derivation).
struct il_base_class_derivation {
  il_base_class_derivation* next;
  il_base_class* via;
  uint8_t flags;
};
// Not made: a path is the chain of its entries' `via` links.
struct il_derivation_step {
  il_derivation_step* next;
  il_base_class* base_class;
};
// On the list of the base entry through which the overridden function is
// reached (the entry is the list's owner: the record does not repeat it).
struct il_overriding_virtual_function {
  il_overriding_virtual_function* next;
  il_routine* overriding;
  il_routine* overridden;
};
struct il_virtual_function_info {
  il_virtual_function_info* next;
  il_routine* routine;
  il_base_class* base_class;
  uintptr_t words[2];
};
struct il_class_list_entry {
  il_class_list_entry* next;
  il_type* class_type;
};
struct il_routine_list_entry {
  il_routine_list_entry* next;
  il_routine* routine;
};

struct il_typeref_supplement {
  il_template_arg* template_args;
  il_template* template_ref;  // not owned
  il_expr_node* expression;   // the operand of decltype and typeof
  il_type* types[2];          // the first: the operand type of typeof and __bases
  int32_t word_minus1;        // the special kind (trs_), -1 for a plain layer
};
// Special typeref layers: what the layer was written as.
enum : int32_t {
  trs_none = -1,
  trs_decltype = 1,
  trs_typeof_type = 2,
  trs_typeof_expression = 3,
  trs_underlying_type = 4,
  trs_bases = 5,
  trs_direct_bases = 6,
  trs_auto = 7,
  trs_decltype_auto = 8,
};
struct il_integer_type_supplement {
  uint8_t flags;
  char* enum_name;
  il_type* underlying_type;  // not owned
  il_type* second_type;      // owned
  il_template* template_ref; // not owned
  uintptr_t words[2];
  source_position position;
  uintptr_t word;
};
struct il_template_param_type_supplement {
  il_type* default_type;     // owned
  il_type* stands_for;       // not owned
  il_template_param_group_member* group;
  void* owner;               // null for an auto placeholder
  uintptr_t word;
  int32_t index;             // -1 for an auto placeholder
  int32_t depth;
};
// il_template_param_type_supplement::word: the parameter is a pack.
enum : unsigned { tpw_pack = 0x1 };

// --- Constructors ---------------------------------------------------------------
il_type* make_type(type_kind tk);
void init_type(il_type* type, type_kind tk);
void set_type_kind_part(il_type* type, type_kind tk);

// Typedefs of typedefs make long typeref chains, and nearly every type
// question skips them: a skipped typeref keeps the end of its chain (see
// skip_typerefs). The ends kept stay good until a type that chains may pass
// through is re-aimed or changes kind; code that does so (outside making a
// new type) calls typeref_chains_changed(), which makes every kept end
// stale. While a typeref_rewrite_scope lives (an IL walk that may rewrite
// pointers in place), chains are walked afresh and no end is kept.
extern uintptr_t typeref_chain_generation;
extern int typeref_chain_rewrites;
void typeref_chains_changed();
struct typeref_rewrite_scope {
  typeref_rewrite_scope() { ++typeref_chain_rewrites; }
  ~typeref_rewrite_scope() {
    --typeref_chain_rewrites;
    typeref_chains_changed();
  }
  typeref_rewrite_scope(const typeref_rewrite_scope&) = delete;
  typeref_rewrite_scope& operator=(const typeref_rewrite_scope&) = delete;
};
void init_class_type_supplement_base(il_class_type_supplement* s);
void init_class_type_supplement(il_class_type_supplement* s);
il_param_type* make_param_type(il_type* type);
il_base_class* make_base_class();
// The entry's extra record, made beside it when it has none.
il_base_class_extra& base_class_extra(il_base_class* b);
// The head of the entry's list of overriders, for adding to it: in the
// entry itself unless it has an extra record.
il_overriding_virtual_function*& base_overridings_head(il_base_class* b);
il_class_list_entry* make_class_list_entry_beside(const void* entry);
il_class_list_entry* make_class_list_entry();
il_routine_list_entry* make_pointer_list_entry();

// Settings the constructors read.
extern int pch_preparing;       // a precompiled header is being prepared
extern uint32_t pch_part_marker; // the header-part marker new class types copy
