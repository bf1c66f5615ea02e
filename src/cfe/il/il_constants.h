// Constant entries: every compile-time value in the IL, its construction
// by kind, equality, hashing and the interning that lets equal constants
// share one entry.
#pragma once

#include <cstdint>

#include "cfe/il/il_entries.h"
#include "cfe/types/target_int.h"

enum constant_kind : uint8_t {
  ck_error = 0,
  ck_integer = 1,
  ck_string = 2,
  ck_float = 3,
  ck_complex = 4,
  ck_imaginary = 5,
  ck_address = 6,
  ck_ptr_to_member = 7,
  ck_address_difference = 8,
  ck_dynamic_init = 9,
  ck_aggregate = 10,
  ck_init_repeat = 11,
  ck_template_param = 12,
  ck_designator = 13,
  ck_vector = 14,
  // Only in an aggregate's element chain: a run of plain elements held
  // packed (packed_elements.h).
  ck_packed_run = 15,
};

enum address_base_kind : uint8_t {
  abk_routine = 0,
  abk_variable = 1,
  abk_constant = 2,
  abk_nonstring_constant = 3,
  abk_uuidof = 4,
  abk_typeid = 5,
  abk_cli_typeid = 6,
  abk_expression = 7,
  abk_label = 8,
};

// A floating value as the host holds it (long double is double here).
struct floating_storage {
  double value;
};

struct il_complex_value {
  floating_storage real;
  floating_storage imaginary;
};

// flags1
enum : uint8_t {
  cf1_string_char_kind_mask = 0x03,
  cf1_type_converted = 0x04,
  cf1_explicitly_converted = 0x08,
  cf1_reinterpreted = 0x10,
  cf1_bit_pattern = 0x20,
  cf1_not_integral_constant = 0x80,
};
// flags2
enum : uint8_t {
  cf2_null_pointer_spelling_mask = 0x07,
  cf2_from_enumeration = 0x20,
  cf2_braced = 0x80,
};
// flags3
enum : uint8_t {
  cf3_has_designators = 0x04,
  cf3_is_enumerator = 0x20,
  cf3_needs_zero_fill = 0x40,
  cf3_aggregate_has_gaps = 0x80,
};
// flags4
enum : uint8_t {
  // An object's image made by the lowering (static_images.h): pairs of a
  // designator, whose index is a byte offset in the object (and whose
  // field, when set, is a bit-field placed from there), and the value
  // written there as its own type; the bytes between are zero.
  cf4_object_image = 0x20,
  cf4_zero_value_base = 0x40,
};

struct il_constant {
  il_entity_header header;
  il_constant* next;
  il_type* type;
  il_type* second_type;
  il_expr_node* origin_expression;
  uint8_t flags1, flags2, flags3, flags4;
  constant_kind kind;
  // A pointer to member: 0x01 negated offset, 0x02 the member is a routine.
  // Kept here, in the byte beside the kind, so that the union holds four
  // words (the record is one of each brace list element).
  uint8_t ptr_to_member_flags;
  uint16_t word10;  // the lexer's word of a literal
  union {
    target_integer_value integer_value;
    struct {
      uint64_t length;  // bytes including the terminator as stored
      char* text;       // iek_string_text
      uintptr_t local_string_link;
      int32_t string_number;  // -1 when made
    } string;
    floating_storage float_value;
    il_complex_value* complex_value;
    struct {
      address_base_kind base_kind;
      uint8_t flag_bytes[2];
      uint16_t word16;
      void* base;
      uint64_t offset;
    } address;
    struct {
      il_base_class* base_class_path;
      il_entity_qualifier* qualifier;
      void* member;
      uint64_t offset;
    } ptr_to_member;
    struct {
      il_constant* minuend;
      il_constant* subtrahend;
    } address_difference;
    il_dynamic_init* dynamic_init;
    struct {
      // The element chain. It may hold packed runs (ck_packed_run records):
      // read it through aggregate_first_element / aggregate_last_element
      // (packed_elements.h), which expand them first; only the readers
      // taught the packed form read these two directly.
      il_constant* first_record;
      il_constant* last_record;
      // A class aggregate whose default member initializers use the
      // object: the pointer variable they read as "this", which the
      // lowering sets to the object's address before the members.
      il_variable* object_standin;
      uint32_t packed_runs;  // ck_packed_run records in the chain
    } aggregate;
    // A run of elements of one kind and type, each as plain as the first:
    // the record is the run's first element as it was made (header, type,
    // flags) but for the kind and this part; the values, the first's too,
    // are width bytes each in values.
    struct {
      uint8_t* values;
      uint32_t count;
      uint32_t capacity;
      constant_kind element_kind;
      uint8_t width;         // 1, 2, 4 or 8
      uint8_t zero_extended; // an integer's bits widen without its sign
      // The lexer's word of the elements valued zero and of the others
      // (a literal 0 has a word of its own), once a run has met one.
      uint8_t word10_known;  // 1 zero's, 2 the others'
      uint16_t zero_word10;
      uint16_t other_word10;
    } packed_run;
    struct {
      uint8_t flags;
      il_constant* repeated;
      uintptr_t word;
      uint64_t count;
    } init_repeat;
    struct {
      uint8_t form;  // 0..13
      uint16_t word16;
      uint16_t value16;
      void* operand;
      void* second_operand;
      uintptr_t word;
    } template_param;
    struct {
      il_field* designated_field;
      uint64_t index;
    } designator;
    uint8_t vector_bytes[16];
    uintptr_t kind_words[4];
  };
};
static_assert(sizeof(il_constant) == 152, "an element of a long brace list is one of these");

// A template parameter constant that stands for a record of the template
// module (a deferred array bound, argument or default argument: forms 12 and
// 13 with one of these marks in word) points at that record, no IL entry:
// the walks over the IL leave its operand alone.
constexpr uintptr_t template_record_bound_mark = 0x424e44u;
constexpr uintptr_t template_record_default_mark = 0x444654u;
inline bool template_param_holds_record(const il_constant* c) {
  return c->kind == ck_template_param && (c->template_param.form == 12 || c->template_param.form == 13) &&
         (c->template_param.word == template_record_bound_mark ||
          c->template_param.word == template_record_default_mark);
}

inline int string_char_kind(const il_constant* c) {
  return c->flags1 & cf1_string_char_kind_mask;
}

// --- Construction -------------------------------------------------------------------------
il_constant* alloc_constant(constant_kind ck);           // current region
il_constant* alloc_constant_in_file_scope(constant_kind ck);
void init_constant(il_constant* c, constant_kind ck);
void set_constant_kind(constant_kind ck, il_constant* c);
void set_integer_constant(il_constant* c, uint32_t low, uint32_t high, integer_kind ik);
void set_integer_constant_value(il_constant* c, target_integer_value v, integer_kind ik);
void set_error_constant(il_constant* c);
il_constant* make_error_constant();
il_dynamic_init* make_error_dynamic_init();
void set_routine_address_constant(il_routine* r, il_constant* c, bool mark);
void set_variable_address_constant(il_variable* v, il_constant* c, bool mark);
void set_constant_address_constant(il_constant* addressed, il_constant* c);
void set_string_address_constant(il_constant* string, il_constant* c);
void set_label_address_constant(il_label* label, il_constant* c);
void set_expression_address_constant(il_constant* c, il_expr_node* expr);
void mark_variable_address_taken(il_variable* v);
void set_string_constant(il_constant* c, const char* bytes, uint64_t length, int char_kind);
// The integer 0 converted to a scalar type.
void set_null_pointer_constant(il_constant* c, il_type* type);
// The zero value of a type; answers 0 when the type has none (references).
int set_zero_value_constant(il_type* type, il_constant* c);

void append_aggregate_element(il_constant* aggregate, il_constant* element);
// Empties an aggregate's element chain (to build it anew).
inline void clear_aggregate_elements(il_constant* c) {
  c->aggregate.first_record = c->aggregate.last_record = nullptr;
  c->aggregate.packed_runs = 0;
}
void append_string_characters(il_constant* c);

// --- Tests --------------------------------------------------------------------------------
int constant_is_zero(const il_constant* c);
int constant_is_variable_address(const il_constant* c, il_variable** out, int allow_decay);
int is_plain_string_constant(const il_constant* c);
int is_wide_string_constant(const il_constant* c);
int constant_has_enum_type(const il_constant* c);
int constant_refers_to_local_entity(const il_constant* c);
int constant_can_be_shared_across_units(const il_constant* c);

// --- Equality and hashing ----------------------------------------------------------------------
int constants_equivalent(const il_constant* a, const il_constant* b, unsigned flags);
int constants_equal(const il_constant* a, const il_constant* b);
int constant_equals_interned(const il_constant* interned, const il_constant* candidate);
int expressions_equivalent(const il_expr_node* a, const il_expr_node* b, unsigned flags);
int expression_lists_equivalent(const il_expr_node* a, const il_expr_node* b,
                                unsigned flags);
int dynamic_inits_equivalent(const il_dynamic_init* a, const il_dynamic_init* b,
                             unsigned flags);
uint32_t hash_name(const char* text);
uint32_t hash_entity_name(const il_entity_header* e);
uint32_t hash_type(const il_type* t);
uint32_t hash_constant(const il_constant* c);
uint32_t hash_template_args(const il_template_arg* list);
uint32_t hash_class_type(il_type* t);

// --- Interning and copies ------------------------------------------------------------------------
constexpr int constant_hash_bucket_count = 2039;
constexpr int function_constant_bucket_count = 31;
il_constant* intern_constant(il_constant* c);
void clear_constant_hash_table();
// Function-level tables live in a 32-word block held by the innermost
// function level; the scope stack passes that level's word.
void clear_function_constant_table(il_constant*** level_table);
extern il_constant*** innermost_function_constant_table;  // null: no level open
void copy_constant(il_constant* to, const il_constant* from);
il_constant* copy_constant_to_il(bool keep_lowered, const il_constant* c, bool no_deep);
il_constant* make_il_copy_of_constant(const il_constant* c);
void reset_constant_links(il_constant* c);
void clear_local_links(il_constant* c);

// Settings the constants read.
extern bool pool_string_literals;
extern bool enums_count_as_integral;  // shared with the type predicates

// --- Deep copies, retargeting and the remaining address and member constants -------------------
// The deep copy of the IL copier with a fresh copy context.
il_constant* copy_constant_flags(il_constant* to, unsigned flags, il_constant* c);
il_constant* duplicate_constant(il_constant* c);
il_constant* make_il_copy_in_region(const il_constant* c, bool in_scope_region);
// A named constant (an enumerator) gets an interned-constant node of
// itself as its origin.
void set_constant_self_origin(il_constant* c);
// The address of another variable, keeping the link, the offset and a
// converted type.
void retarget_variable_address_constant(il_constant* c, il_variable* v);
void set_member_function_pointer_constant(il_constant* c, il_routine* r);
void set_data_member_pointer_constant(il_constant* c, il_field* f);
// The predeclared types these constants point at (set by the predeclared
// entities; the error type until they are).
extern il_type* predeclared_guid_type;
extern il_type* predeclared_type_info_class;
extern il_type* predeclared_cli_type_class;
void set_uuidof_constant(il_type* type, il_constant* c);
void set_typeid_constant(il_type* type, bool cli, il_constant* c);
int address_constant_has_base(const il_constant* c);
