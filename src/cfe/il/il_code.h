// IL records of expressions, statements, scopes and the remaining kinds:
// expression nodes with their supplements, statements with theirs, scopes,
// object lifetimes, dynamic initializations, source files, pragmas,
// attributes, and the small records that scopes keep.
#pragma once

#include <cstdint>

#include "cfe/il/il_entries.h"

// The values are positions in the .def list, so inserting a kind there renumbers the kinds after
// it. The one-byte base leaves room for 256 values, enk_last included.
enum expr_node_kind : uint8_t {
#define X(name) name,
#include "cfe/il/expr_node_kinds.def"
#undef X
  enk_last
};
extern const char* const expr_node_kind_names[enk_last + 1];

enum statement_kind : uint8_t {
#define X(name) name,
#include "cfe/il/statement_kinds.def"
#undef X
  stmk_last
};
extern const char* const statement_kind_names[stmk_last + 1];

enum scope_kind : uint8_t {
#define X(name) name,
#include "cfe/il/scope_kinds.def"
#undef X
  sck_last
};
extern const char* const scope_kind_names[sck_last];

// Says how il_dynamic_init::value is to be read. dynamic_inits_equivalent treats the two
// expression kinds alike, accepts dik_none and dik_value_init without looking at value, and does
// not match dik_bitwise_copy records.
enum dynamic_init_kind : uint8_t {
  dik_none = 0,
  dik_value_init = 1,
  dik_constant = 2,
  dik_expression = 3,
  dik_expression_4 = 4,
  dik_constructor = 5,
  dik_nonconstant_aggregate = 6,
  dik_bitwise_copy = 7,
};

// make_object_lifetime records this kind but picks the free list by the current region, not by the
// kind.
enum object_lifetime_kind : uint32_t {
  OLK_GLOBAL_STATIC = 0,
  OLK_BLOCK = 1,
  OLK_BLOCK_AFTER_LABEL = 2,
  OLK_FUNCTION_STATIC = 3,
  OLK_EXPR_TEMPORARY = 4,
  OLK_TRY_BLOCK = 5,
};

// --- Expression nodes ----------------------------------------------------------------
enum : uint8_t {
  // init_expr_node clears these three together through the mask 0x07. expressions_equivalent
  // compares the first two and ignores ef_value_unused.
  ef_is_lvalue = 0x01,
  ef_is_xvalue = 0x02,
  ef_value_unused = 0x04,
};
enum : uint8_t {
  eof_cpp_lvalue_result = 0x01,
  eof_compiler_generated = 0x02,
};
// Placeholder in a new operation node until the caller stores the real operator; operand_class
// starts as tk_unknown in the same way.
constexpr uint8_t operator_kind_unfilled = 108;

// il_new_delete_supplement::flags: nd_global for "::new" and "::delete".
enum : uint8_t { nd_global = 0x08 };
// Hung off an enk_new_delete node by set_expr_kind_part, as these fields would not fit in the two
// words a node keeps for its kind.
struct il_new_delete_supplement {
  uint8_t flags;  // 0x01 set when made
  il_type* type;
  il_routine* routine;
  il_expr_node* placement_args;
  // The new object's initialization, the deallocation record, and for an
  // array new of a run-time count with an initializer list, the
  // value-initialization of each element after the list.
  il_dynamic_init* dynamic_inits[3];
  il_expr_node* expression;
};
struct il_gcnew_supplement {
  uint8_t flags;
  il_type* type;
  il_expr_node* args;
  il_dynamic_init* dynamic_init;
};
struct il_throw_supplement {
  il_type* type;
  il_dynamic_init* dynamic_init;
  il_expr_node* expression;
  il_routine* routine;
};
// Allocated when the node's kind is set, so the condition pointer can be followed as soon as the
// node has been made with enk_condition.
struct il_condition_supplement {
  il_scope* scope;
  il_dynamic_init* dynamic_init;
  il_expr_node* expression;
};
struct il_lambda_capture {
  il_lambda_capture* next;
  il_variable* variable;
  il_field* fields[2];
};
// expressions_equivalent compares the address of this supplement and not its contents, so two
// lambda nodes match when they share one supplement and one dynamic_init.
struct il_lambda_supplement {
  il_lambda_capture* captures;
  il_type* closure_type;
  il_routine* call_operator;
};
// Reached through operand 0 of a lowered EH node whose sub-kind is 4; other sub-kinds start with a
// null operand there.
struct il_eh_prologue_supplement {
  il_routine* routine;
};

// One node of an expression tree. kind decides which union member is valid, and a change of kind
// has to go through set_expr_kind_part so that the union is reset along with it. The fields
// outside the union do not depend on the kind, apart from eh_sub_kind.
struct il_expr_node {
  il_type* type;
  il_type* second_type;
  // Chains the operands of one parent, in the order in which expression_lists_equivalent walks
  // them, so a node can stand in one list at a time.
  il_expr_node* next;
  expr_node_kind kind;
  uint8_t expr_flags;
  uint8_t bytes4[1];
  uint8_t eh_sub_kind;  // enk_lowered_eh_construct
  uint16_t flag_word;
  uint8_t position_flags;  // 0x08 a default-argument expression
  uint8_t bytes6[1];
  union {
    struct {
      uint8_t op;             // operator_kind, 108 when made
      uint8_t operand_class;  // tk_ value, tk_unknown when made
      uint8_t operation_flags;
      uint8_t byte;
      uint32_t word;
      il_expr_node* operands;
    } operation;
    il_constant* constant;
    il_variable* variable;
    il_field* field;
    il_routine* routine;
    il_dynamic_init* dynamic_init;  // temp_init, reuse_value
    il_new_delete_supplement* new_delete;
    il_gcnew_supplement* gcnew;
    il_throw_supplement* throw_supp;
    il_condition_supplement* condition;
    struct {
      il_lambda_supplement* supplement;
      il_dynamic_init* dynamic_init;
    } lambda;
    struct {
      il_expr_node* expression;
      il_object_lifetime* lifetime;
    } object_lifetime;
    struct {
      il_type* type;
      il_expr_node* expression;
    } typeid_part;
    struct {
      uint16_t operand_kind;  // 1 when made: 0 expression, else type
      uint8_t second_byte;    // sizeof...: the operand is a template
      void* operand;
    } size_query;
    il_statement* statement;
    struct {
      il_type* type;
      uint8_t flag;
    } type_operand;
    struct {
      uint8_t code;  // 50 when made
      il_expr_node* operands;
    } builtin;
    il_expr_node* braced_elements;
    struct {
      void* list;
      il_expr_node* expression;
    } c11_generic;
    uintptr_t param_ref[2];
    struct {
      void* operands[2];
    } lowered_eh;  // the sub-kind is eh_sub_kind
    // Overlays the union so that it can be cleared or compared as raw words. On a 64-bit host it
    // covers the largest member: operation takes four bytes, a 32-bit word and a pointer, 16 bytes
    // in total. A member longer than two words would keep stale bytes past the memset in
    // set_expr_kind_part.
    uintptr_t kind_words[2];
  };
  il_entity_qualifier* qualifier;  // owned
  uintptr_t copied_word;
};

// --- Statements ------------------------------------------------------------------------------
struct il_block {
  uintptr_t word;
  il_scope* scope;
  il_object_lifetime* lifetime;
  uint8_t flags;  // 0x01 set when made
};
// The loop body is not here; it stays in loop_part.body of the statement that points to this
// record.
struct il_for_loop {
  il_statement* init;
  il_expr_node* increment;
  il_scope* scope;
};
struct il_range_based_for_supplement {
  il_variable* variables[2];
  il_scope* scopes[3];
  il_variable* variables2[2];
  il_expr_node* expressions[2];
};
struct il_for_each_supplement {
  uint8_t flags;
  uintptr_t words[12];
};
// Has two link fields, so one entry can stand in the cases chain and the sorted chain of a switch
// at the same time.
struct il_switch_case_entry {
  il_statement* statement;
  il_constant* case_value;
  il_constant* range_end;
  il_switch_case_entry* next;
  il_switch_case_entry* next_sorted;
};
// Reached through the untyped loop_part.supplement, so the cast to this type is right just for a
// stmk_switch statement.
struct il_switch_supplement {
  il_switch_case_entry* cases;
  il_switch_case_entry* default_case;
  il_switch_case_entry* sorted;
};
struct il_handler {
  il_handler* next;
  uintptr_t word;
  il_variable* caught_object;
  il_statement* body;              // owned
  il_dynamic_init* dynamic_init;   // owned
  il_variable* variable;           // owned
};
// il_try_supplement::byte: the try statement is a function try block.
enum : uint8_t { try_function_body = 0x01 };
// Takes the place of a body in the statement itself: the union of a try statement holds nothing
// but the pointer to this record.
struct il_try_supplement {
  uint8_t byte;
  il_statement* body;              // owned
  il_handler* handlers;
  il_statement* statement;         // owned
  il_object_lifetime* lifetime;
  uint32_t flags;
  uintptr_t words[2];
};
struct il_microsoft_try_supplement {
  il_statement* try_body;
  il_expr_node* filter;
  il_statement* handler;  // __except or __finally
};

// kind picks the union member, as in il_expr_node, and set_statement_kind_part resets that part.
// The expression field stands outside the union and survives a change of kind.
struct il_statement {
  uint32_t position;  // source sequence number
  il_statement* next;
  il_attribute* attributes;
  statement_kind kind;
  // make_statement clears the low five bits (mask 0x1F); set_statement_kind_part leaves the flags
  // alone.
  uint8_t statement_flags;
  uint8_t bytes[2];
  il_expr_node* expression;  // owned
  union {
    struct {
      il_statement* then_statement;
      il_statement* else_statement;
    } if_part;
    il_statement* body_only;  // while, end-test while
    struct {
      il_label* label;
      il_object_lifetime* lifetime;
    } label_part;  // goto, label
    il_dynamic_init* return_init;
    struct {
      il_statement* first;
      il_block* block;
    } block_part;
    struct {
      il_statement* body;
      // Allocated as il_for_loop, il_range_based_for_supplement, il_for_each_supplement or
      // il_switch_supplement according to kind, so check kind before casting.
      void* supplement;  // for loop, range-for, for each, switch
    } loop_part;
    struct {
      il_statement* statement;
      il_switch_case_entry* entry;
    } case_part;
    il_dynamic_init* init;
    il_asm_entry* asm_entry;
    il_try_supplement* try_supp;
    il_microsoft_try_supplement* ms_try;
    il_entity_list_entry* decls;
    il_vla_dimension* vla_dimension;
    struct {
      uint8_t is_type;
      void* entity;
    } vla_decl;
    // Two words are enough to cover the union, since no member holds more than two pointer-sized
    // fields. A larger member would need more clearing in set_statement_kind_part.
    uintptr_t kind_words[2];
  };
};

// --- Scopes -----------------------------------------------------------------------------------
struct il_scope {
  il_scope* next;
  il_scope* parent;
  int32_t number;
  scope_kind kind;
  uint8_t entries_present;
  uint8_t lists_saved;
  uint8_t bytes[2];
  // What this points to depends on kind. class_of_member, for example, casts it to il_type after
  // checking for sck_class_struct_union, and other readers need a check of that sort too.
  void* associated_entity;
  // sck_function only.
  il_variable* parameters;
  il_constructor_init* constructor_inits;
  il_object_lifetime* local_static_lifetime;
  il_variable* this_parameter;
  il_variable* variable_ref;
  uintptr_t function_word;
  il_statement* body;
  il_object_lifetime* lifetime;  // owned
  // Member lists.
  il_constant* constants;
  il_type* types;
  il_variable* variables;
  uintptr_t list_word;
  il_variable* automatic_variables;
  il_label* labels;
  il_routine* routines;
  il_asm_entry* asm_entries;
  il_scope* nested_scopes;
  il_namespace* namespaces;
  il_using_declaration* using_declarations;
  il_dynamic_init* dynamic_inits;
  il_local_static_variable_init* local_static_inits;
  il_vla_dimension* vla_dimensions;
  il_scope_entity_expr* entity_exprs;
  il_orphaned_entity* orphaned_entities;
  il_pragma* pragmas;
  int32_t depth;  // scope-stack depth while open, -1 when made
  il_template* templates;
  uintptr_t word11;
  il_ms_attribute* ms_attributes;
};

// Lifetimes form a tree through parent, children and next_sibling.
struct il_object_lifetime {
  object_lifetime_kind lifetime_kind;
  uint8_t flags;
  il_entry_kind owner_kind;
  uint16_t dump_number;
  void* owner;
  il_dynamic_init* dynamic_inits;
  il_object_lifetime* parent;
  il_dynamic_init* dynamic_init_ref;
  il_object_lifetime* children;
  // Doubles as the free-list link of a record waiting for reuse, so a record must be out of the
  // tree before it goes on a free list.
  il_object_lifetime* next_sibling;
};

// value, ctor_args and the low bits of ctor_flags form the kind-specific part that
// set_dynamic_init_kind resets. The links, variable, routine and lifetimes are not touched by it
// and stay the caller's business.
struct il_dynamic_init {
  il_dynamic_init* next;
  il_variable* variable;
  il_routine* routine;
  il_object_lifetime* lifetime;
  il_dynamic_init* next_in_lifetime;
  il_object_lifetime* lifetime_2;
  dynamic_init_kind init_kind;
  // In byte 2, bit 0x40 is kept by init_dynamic_init and bit 0x02 mirrors bit 6 of the
  // expression's operation_flags. In byte 0, the bits of mask 0x11 take part in
  // dynamic_inits_equivalent.
  uint8_t init_flags[3];
  uint8_t flags_b;
  void* value;  // constant (2, 6), expression (3, 4, 7), constructor (5)
  il_expr_node* ctor_args;
  // The low four bits are cleared with the kind. Bit 0x04 must agree for two constructor
  // initializations to count as equivalent.
  uint8_t ctor_flags;
  uintptr_t words[4];
  il_object_lifetime* lifetime_ref;
  il_dynamic_init* dynamic_init_ref;
  uintptr_t words2[4];
};

struct il_local_static_variable_init {
  il_local_static_variable_init* next;
  il_variable* variable;
  uint8_t kind;  // 1 constant, 2 dynamic initialization
  void* value;
  il_object_lifetime* lifetime;
};

// Shaped as the line map reads it: first child, last child and next sibling
// make the tree of included files.
struct il_source_file {
  char* file_name;
  char* full_name;
  char* written_name;
  uint32_t first_seq;
  // Converted to uint32_t, -1 is 4294967295, so an unsigned comparison sees an open file as
  // running to the highest sequence number.
  int32_t last_seq;  // -1 while open
  uint32_t first_line;
  il_source_file* first_child;
  il_source_file* last_child;
  il_source_file* next_sibling;
  uint8_t file_flags;
  uint8_t file_flags_2;
};

struct line_map_entry {
  line_map_entry* next;
  uint32_t first_seq;
  // All ones lets a test such as seq <= last_seq hold for an entry that is still open.
  uint32_t last_seq;  // all ones while open
  uint32_t first_line;
  il_source_file* source_file;
};

// make_pragma_entry fills in the kind and a null position; owner and text are left for the caller.
struct il_pragma {
  il_pragma* next;
  uint8_t pragma_kind;
  uint8_t bytes[2];
  il_entry_kind owner_kind;
  void* owner;
  source_position position;
  char* text;
  uintptr_t kind_words[2];
};

struct il_attribute_position {
  source_position position;
};
struct il_attribute_arg {
  il_attribute_arg* next;
  uint8_t arg_kind;  // 1, 2 text; 3 constant; 4 type
  source_position position;
  uint16_t word;
  void* value;
};
struct il_attribute {
  il_attribute* next;
  uint8_t attribute_kind;
  uint8_t byte;
  uint16_t word;
  uint8_t flags;
  char* names[2];
  il_attribute_arg* arguments;  // owned
  il_attribute_position* position_record;  // owned
  uintptr_t word2;
  source_position position;
};
struct il_ms_attribute_arg {
  il_ms_attribute_arg* next;
  char* name;
  void* value;
  uint8_t kind;
};
struct il_ms_attribute_field_arg {
  il_ms_attribute_field_arg* next;
  il_field* field;
  il_expr_node* expression;
};
// make_ms_attribute sets ms_attr_kind and a null position but no union member, so the caller has
// to fill in the one that applies.
struct il_ms_attribute {
  il_ms_attribute* next;
  il_ms_attribute* ref;
  uint8_t entity_kind;
  void* entity;
  uint8_t flags;
  union {
    struct {
      il_type* type;
      il_routine* routine;
      il_expr_node* expressions;
      il_ms_attribute_field_arg* field_args;
    } kind4;
    struct {
      uintptr_t word;
      char* texts[2];
      il_ms_attribute_arg* args;
    } other;
  };
  source_position position;
  uint8_t ms_attr_kind;
  uintptr_t word;
};

struct il_using_declaration {
  il_using_declaration* next;
  uintptr_t words[2];
  uint8_t entity_kind;
  void* entity;
  il_attribute* attributes;
  uint8_t flags;  // 0x02 qualifier is a type
  void* qualifier;
  uintptr_t word;
};
struct il_vla_dimension {
  il_vla_dimension* next;
  il_type* array_type;
  il_expr_node* bound;
  uintptr_t word;
  uint8_t flags;
  source_position position;
  uintptr_t word2;
};
struct il_scope_entity_expr {
  il_scope_entity_expr* next;
  il_expr_node* expression;
  uint8_t kind;
  uint8_t entity_kind;
  void* entity;
};
struct il_orphaned_entity {
  il_orphaned_entity* next;
  il_scope* scope;
  uint8_t entity_kind;
  void* entity;
};
// Identifies its scope by owning routine and scope number instead of by a pointer to the il_scope.
struct il_scope_orphaned_list_header {
  il_scope_orphaned_list_header* next;
  il_routine* owner;
  int32_t scope_number;
  il_type* types;
  il_variable* variables;
  il_namespace* namespaces;
};
struct il_entity_list_entry {
  il_entity_list_entry* next;
  uint8_t entity_kind;
  void* entity;
};
struct il_name_pair {
  char* names[2];
  il_name_pair* next;  // the unit's list of name pairs
  uintptr_t word;
};

// Records of the plain constructors (shape only; their users give meaning).
struct il_position_list_node {
  il_position_list_node* next;
  source_position position;
  uintptr_t word;
};
struct il_local_decl_record {
  il_local_decl_record* next;
  source_position position;
  uintptr_t words[3];
  uint8_t flags;
  uintptr_t words2[3];
};

// --- Constructors ---------------------------------------------------------------
il_expr_node* make_expr_node(expr_node_kind enk);
// Detaches the node from its list and drops its types and qualifier, yet leaves kind and the union
// as they were.
void init_expr_node(il_expr_node* node);
// Allocates supplements afresh, so a second call on the same node abandons the earlier supplement
// with whatever was stored there.
void set_expr_kind_part(il_expr_node* node, expr_node_kind enk);
il_expr_node* make_lowered_eh_node(uint8_t sub_kind);
void set_lowered_eh_sub_kind(il_expr_node* node, uint8_t sub_kind);

il_statement* make_statement(statement_kind stmk);
// Takes the kind first and the record second, the reverse of set_expr_kind_part.
void set_statement_kind_part(statement_kind stmk, il_statement* s);
il_handler* make_handler();

// The scope comes back with depth -1 and is not linked to a parent or put in a list; that is up to
// the caller.
il_scope* make_scope(scope_kind sck, int32_t number, void* entity);
// The enumerators of an enumeration type: a scoped enumeration keeps them
// in its own scope (enum_link is that scope), a plain one directly.
il_constant* enumerator_list(const il_type* enum_type);
void set_scope_kind(il_scope* scope, scope_kind sck, void* entity);

// May return a recycled record, cleared before use, so a pointer kept to a lifetime after its
// release can end up naming a different one.
il_object_lifetime* make_object_lifetime(object_lifetime_kind olk);

il_dynamic_init* make_dynamic_init(dynamic_init_kind dik);
// Reads init_flags[2] before writing it, so the record must already hold defined values there.
void init_dynamic_init(il_dynamic_init* init, dynamic_init_kind dik);
void set_dynamic_init_kind(il_dynamic_init* init, dynamic_init_kind dik);
void set_dynamic_init_expr(il_dynamic_init* init, il_expr_node* expr);
il_local_static_variable_init* alloc_local_static_variable_init();

il_source_file* make_source_file_entry();
il_pragma* make_pragma_entry(const void* entry, uint8_t pragma_kind);
il_attribute* make_attribute();
il_attribute_arg* make_attribute_arg();
il_attribute_position* make_attribute_position();
il_ms_attribute* make_ms_attribute(uint8_t kind);
il_ms_attribute_arg* make_ms_attribute_arg(uint8_t kind);
il_ms_attribute_field_arg* make_ms_attribute_field_arg();

il_scope_orphaned_list_header* make_scope_list_header(il_routine* owner, int32_t number);
il_position_list_node* make_position_list_node();
line_map_entry* make_line_map_entry();
il_vla_dimension* make_vla_dimension_record();
il_scope_entity_expr* make_scope_entity_expr_record();
il_orphaned_entity* make_orphaned_entity_record();
il_local_decl_record* make_local_decl_record();
// The result is untyped: three pointer-sized words whose layout the caller decides.
void* make_triple_entry();
void* make_zeroed_record(int words);

// Free lists of object lifetimes for the innermost function level and the
// file level (the scope stack points these at its levels).
extern il_object_lifetime** function_level_lifetime_free_list;
// The head itself, not a pointer to it; make_object_lifetime takes its address when file scope is
// the current region.
extern il_object_lifetime* file_level_lifetime_free_list;
