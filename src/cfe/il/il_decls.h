// IL declaration records: variables, fields, routines, labels, namespaces,
// asm entries, exception specifications, templates with their parameters
// and arguments, macros, constructor initializers, properties and the small
// records that hang off them.
#pragma once

#include <cstdint>

#include "cfe/il/il_entries.h"

enum storage_class : uint8_t {
  sc_extern = 0,
  sc_static = 1,
  sc_auto = 2,
  sc_unspecified = 3,
  sc_typedef = 4,
  sc_register = 5,
  sc_asm = 6,
};

enum special_function_kind : uint8_t {
  sfk_none = 0,
  sfk_constructor = 1,
  sfk_destructor = 2,
  sfk_conversion = 3,
  sfk_operator = 5,
};

struct il_variable {
  il_entity_header header;
  il_variable* next;
  il_type* type;
  il_param_type* param_type;  // parameter variables only
  storage_class sclass;
  uint8_t bytes[3];
  uintptr_t words6[3];  // while variable_flags[1] & 0x04, the second holds a text
  uintptr_t word7;
  il_routine* routine_ref;
  // [0] 0x01 "W ", 0x02 "WR "; [1] 0x04 text word, 0x08 address_taken,
  // 0x10 pointer-to-member type, 0x20 need_flag, 0x40 ip_flag;
  // [2] 0x20 template instance; [3] 0x01 address_taken_extra,
  // 0x04 made_by_compiler, 0x20; [4] 0x10; [5] low five bits.
  uint8_t variable_flags[8];
  uint32_t word9;  // 0x20 "EH"
  uint8_t byte10;
  uint8_t flag10;  // 0x40 selects the two routine references at the end
  uint8_t init_kind;  // 0 none, 1 constant, 2 dynamic, 3 zero, 4 local static record
  uint8_t byte11;
  void* init_value;   // il_constant (1) or il_dynamic_init (2), owned
  il_entity_list_entry* entity_list;
  il_property* property;  // owned
  il_template* template_ref;
  char* text;
  uintptr_t word16;
  il_variable* owned_variable;
  char* id_name;
  il_variable* variable_ref;
  uintptr_t words18[2];
  il_routine* routine_refs[2];
  // A variable template instance's arguments (with template_ref its template).
  il_template_arg* template_args;
};
enum : uint8_t {
  vf1_text_word = 0x04,
  vf1_address_taken = 0x08,
  vf1_ptr_to_member_type = 0x10,
  vf1_need_flag = 0x20,
  vf1_ip_flag = 0x40,
  vf3_address_taken_extra = 0x01,
  vf3_made_by_compiler = 0x04,
};

struct il_field {
  il_entity_header header;
  il_field* next;
  il_type* type;
  // Layout words: byte offset, bit offset, bit-field width, declared
  // width, alignment attribute value.
  uint64_t byte_offset;
  uint32_t bit_offset;
  uint32_t bit_field_width;
  uint32_t declared_width;
  uint32_t alignment_attribute;
  uint8_t field_flags[2];  // [0] 0x20 is_mutable
  uintptr_t word;
  uint32_t word_b;         // bit 1 clear when made
  uintptr_t words[2];
  uint8_t flag_byte;
  il_dynamic_init* initializer;  // owned
  il_entity_list_entry* entity_list;
  il_constant* constant_value;   // owned
  il_property* property;         // owned
  uintptr_t words2[2];
};
enum : uint8_t { ff0_is_mutable = 0x20 };

struct il_routine {
  il_entity_header header;
  il_routine* next;
  il_type* type;
  int32_t region;  // region of the body, 0 while there is none
  storage_class sclass;
  special_function_kind special_kind;
  uint8_t bytes5[2];
  union {
    uint16_t builtin_number;  // sfk_none
    uint8_t operator_kind;    // sfk_operator
    il_routine* routine_value;  // kind 6
    il_property* property_value;  // kinds 12-16
    uintptr_t ctor_dtor_words[2];
  } special_value;
  uint8_t routine_flags[18];
  uint8_t bytes8[2];
  uintptr_t word8;
  int16_t virtual_index;  // -1 in a new routine
  uint16_t word8b;
  il_entity_list_entry* entity_list;
  il_class_list_entry* befriending_classes;
  il_template_arg* template_args;
  il_template* template_ref;
  il_routine_extra_info* extra_info;  // owned
  il_routine* routine_refs[2];
  uintptr_t word10;
  uintptr_t words10[10];  // the ninth refers to a routine
  uint16_t word10b;
  uint8_t bytes10[2];
  il_using_declaration* using_declaration;  // owned
  uintptr_t words10c[3];
  uint32_t maybe_function;
  uintptr_t words10d[2];
  // The body is under "#pragma STDC FENV_ACCESS ON", wholly or in part: the
  // back end may neither fold nor move its floating-point operations.
  bool fenv_access;
  // The body is under "#pragma STDC FP_CONTRACT OFF", wholly or in part:
  // no multiply and add of it may become one fused operation.
  bool fp_contract_off;
  // The alignment its code asks for (an aligned attribute or
  // __declspec(align)), 0 when none.
  uint32_t code_alignment;
};
// routine_flags byte.bit names
enum : uint8_t {
  rf0_address_taken = 0x01,
  rf0_virtual = 0x04,
  rf0_pure_virtual = 0x10,
  rf1_inline = 0x20,
  rf2_compiler_generated = 0x01,
  rf2_defined = 0x02,
  rf2_called = 0x04,
  rf10_extern_c = 0x02,
  rf11_body_needed = 0x08,
  rf11_body_kept = 0x10,
};

struct il_routine_extra_info {
  char* text;
  uintptr_t word;
  il_routine* owned_routine;
  il_variable* variable_ref;
  il_routine* owned_routine_2;
  uintptr_t word2;
  char* text2;
};

struct il_label {
  il_entity_header header;
  il_label* next;
  uintptr_t word;  // 1 in a new label
  il_statement* statement;
  uint32_t try_depth;
  uintptr_t word2;
};

struct il_namespace {
  il_entity_header header;
  il_namespace* next;
  il_type* owned_type;
  uint8_t is_alias;
  uint8_t bytes[3];
  // A namespace: its scope (owned); an alias: the namespace it names.
  union {
    il_scope* namespace_scope;
    il_namespace* aliased;
  };
};

struct il_asm_operand {
  il_asm_operand* next;
  char* constraint;
  uintptr_t word;
  char* name;
  uintptr_t words[2];
  il_expr_node* operand;
};
struct il_asm_clobber {
  il_asm_clobber* next;
  uintptr_t word;
};
struct il_asm_label {
  il_asm_label* next;
  il_label* label;
};
struct il_asm_entry {
  il_entity_header header;
  il_asm_entry* next;
  il_constant* text;  // owned
  uint8_t asm_flags;
  il_asm_operand* operands;
  il_asm_clobber* clobbers;
  il_asm_label* labels;
};

struct il_exception_specification {
  uint8_t flags;  // 0x10 no operand; 0x01 a noexcept constant
  void* operand;  // constant or list of il_exception_specification_type
};
struct il_exception_specification_type {
  il_exception_specification_type* next;
  il_type* type;
  uint16_t flags;  // esf_
};
// A template's "throw(T...)": the type is the pattern, listed once per
// element of its packs in each instance.
enum : uint16_t { esf_pack_expansion = 0x1 };

struct il_constructor_init {
  il_constructor_init* next;
  uint8_t init_kind;  // 0 virtual base, 1 direct base, 2 field, 3 delegating
  uint8_t flags;
  union {
    il_base_class* base_class;  // kinds 0 and 1, owned
    il_field* field;            // kind 2
  };
  il_dynamic_init* dynamic_init;  // owned
  il_expr_node* expression;       // owned
  il_type* named_type;            // owned
};

enum template_arg_kind : uint8_t {
  tak_type = 0,
  tak_nontype = 1,
  tak_template = 2,
  tak_skipped = 3,  // stepped over by template-argument iteration; opens a pack's elements
};
// il_template_arg::flags
enum : uint8_t {
  taf_expression_form = 0x01,
  taf_in_pack = 0x02,         // an element of the pack opened by the last tak_skipped
  taf_pack_expansion = 0x04,  // written with "..."
  taf_from_default = 0x08,    // a function template instance's argument the parameter's default gave
};
struct il_template_arg {
  il_template_arg* next;
  template_arg_kind arg_kind;
  uintptr_t word;
  uint8_t flags;
  void* value;  // type, constant or template
  uintptr_t word2;
  uintptr_t words[2];
};

struct il_template {
  il_entity_header header;
  il_template* next;
  uint8_t template_kind;
  uint8_t bytes[3];
  uintptr_t words[4];
  il_template_param_list* param_lists;  // owned
  void* templated_entity;
  il_template* template_refs[3];
  uintptr_t words2[2];
};
struct il_template_param_list {
  il_template_param_list* next_list;  // owned
  il_template_param* params;
  il_template_param_group* groups;
  il_scope* param_scope;  // owned
  uintptr_t words[2];
};
struct il_template_param_group {
  il_template_param_group* next;
  il_type* type_ref;
  uintptr_t words[2];
  il_template_param_group_member* members;
};
struct il_template_param_group_member {
  uintptr_t word;
  il_template_param_group_member* next;
  il_type* type_ref;
  uintptr_t words[2];
};
struct il_template_param {
  il_entity_header header;
  il_template_param* next;
  uint8_t param_kind;  // 1 type, 2 non-type, 3 template
  uint8_t byte;
  void* entity;   // owned
  void* default_value;  // owned
};

struct il_macro {
  il_entity_header header;
  il_macro* next;
  uint32_t macro_flags;
  char* definition_text;
};

struct il_entity_qualifier {
  il_entity_qualifier* outer;  // owned
  il_entity_qualifier_step* steps;  // owned
  il_type* type;  // owned
  uintptr_t word;
  uint8_t flags;
};
struct il_entity_qualifier_step {
  uintptr_t word;
  void* type_or_namespace;  // flags bit 0: a type
  il_entity_qualifier_step* next;  // owned
  char* text;
  uint8_t flags;
};

struct il_property_index_type {
  il_property_index_type* next;
  il_type* type;
};
struct il_property {
  uint8_t property_kind;  // 0 __declspec(property), 1 C++/CLI property, 2 event
  uint8_t flags;          // 0x08 backing member is a field
  void* list;
  void* backing_member;
  void* kind_words[3];
};

// --- Constructors ---------------------------------------------------------------
il_variable* make_variable(storage_class sc);
void init_variable(il_variable* v);
il_field* make_field();
il_routine* make_routine();
void set_routine_special_kind(il_routine* r, special_function_kind sfk);
il_routine_extra_info* make_routine_extra_info(il_routine* r);
il_label* make_label();
il_namespace* make_namespace_entry(bool is_alias);
void init_namespace_entry(il_namespace* ns, bool is_alias);
il_asm_entry* make_asm_entry();
il_exception_specification* make_exception_specification();
il_exception_specification_type* make_exception_specification_type();
il_template_arg* make_template_arg(template_arg_kind kind);
void free_template_arg_list(il_template_arg* list);
il_template* make_template_entry();
il_template_param* make_template_param_entry();
il_template_param_list* make_template_param_list();
il_macro* make_macro_entry();
il_property* make_property(uint8_t kind);
il_constructor_init* make_constructor_init(uint8_t kind);

// Iteration over template arguments, stepping over tak_skipped.
il_template_arg* template_arg_iter_begin(il_template_arg** cursor, il_template_arg* list);
il_template_arg* template_arg_iter_next(il_template_arg** cursor);
il_template_arg* copy_template_arg_list(il_template_arg* list);

// Whether the innermost scope level's linkage is "C" (set by the scope stack).
extern int current_linkage_is_c;
// Per-unit state of this module.
extern il_template_arg* template_arg_free_list;
