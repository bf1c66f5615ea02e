// The state of one declaration while it is parsed: what the declaration
// specifiers found, what each declarator makes of it, the initializer's walk
// state, and the checks that wait until the declared entity is known. One
// record per declaration, on the stack of the routine that parses it, copied
// from a module-wide template; every routine of declaration processing (the
// specifier scanner, the declarators, class and enum heads, initializers)
// reads and writes it.
#pragma once

#include <cstdint>

#include "cfe/diag/line_map.h"
#include "cfe/il/il_decls.h"
#include "cfe/lex/tokens.h"

struct il_statement;

struct fe_symbol;
struct il_type;
struct il_constant;
struct il_dynamic_init;
struct il_attribute;
struct il_ms_attribute;
struct decl_parse_state;
struct decl_info;
struct position_list_node;
struct expr_list_element;

// --- The walk state of one initialization ---------------------------------------------
struct init_walk_state {
  il_constant* result_constant;
  il_dynamic_init* result_dynamic_init;
  decl_parse_state* decl_state;  // null for an unnamed object
  il_type* current_class;        // member designators in C walk this class
  void* conversion_summary;      // the operand layer's record, or null
  std::uint8_t walk_options;
  std::uint8_t walk_status;
  std::uint8_t walk_extras;
  std::uint8_t spare;
};
// walk_options
enum : std::uint8_t {
  iwo_direct_init = 0x01,
  iwo_static_storage = 0x02,
  iwo_constant_required = 0x04,
  iwo_force_dynamic_record = 0x08,
  iwo_quiet = 0x10,
  iwo_check_only = 0x20,
  iwo_list_init_lenient = 0x40,
  iwo_list_init_strict = 0x80,
};
// walk_status
enum : std::uint8_t {
  iws_error_seen = 0x01,
  iws_dynamic = 0x02,
  iws_uninit_const_member = 0x04,
  iws_has_gaps = 0x08,
  iws_pack_expansion_seen = 0x10,
  iws_designator_allowed = 0x20,
  iws_nested_level = 0x40,
  iws_brace_elision_ok = 0x80,
};
// walk_extras
enum : std::uint8_t {
  iwx_declaration_init = 0x01,
  iwx_fill_all = 0x02,
  iwx_deduce_array_bound = 0x04,
  iwx_needs_destruction = 0x08,
  iwx_member_default_init = 0x10,
  iwx_c_constant_required = 0x20,
  iwx_nonconstexpr_ctor_used = 0x40,
  iwx_aggregate_list = 0x80,
};

// --- Deferred checks -----------------------------------------------------------------
struct deferred_decl_action;
using deferred_action_routine = void (*)(deferred_decl_action* action, decl_parse_state* state);
struct deferred_decl_action {
  deferred_decl_action* next;
  deferred_action_routine action;
  bool keep;  // survives the run after each declarator
  source_position position;
};

// --- Specifier results ------------------------------------------------------------------
// specifier_flags
enum : std::uint32_t {
  dsf_type_specifier = 0x1,
  dsf_inline = 0x2,
  dsf_virtual = 0x4,
  dsf_friend = 0x8,
  dsf_error = 0x10,
  dsf_definition = 0x20,          // a class or enum definition
  dsf_void_alone = 0x40,
  dsf_type_after_definition = 0x80,
  dsf_no_specifiers = 0x100,
  dsf_tag_only = 0x200,           // the declaration names a tag and nothing else
  dsf_constructor = 0x400,
  dsf_destructor = 0x800,
  dsf_mutable = 0x1000,
  dsf_explicit = 0x2000,
  dsf_single_linkage = 0x4000,    // a linkage specification's single declaration
  dsf_typename_tag_only = 0x10000,
  dsf_static_constructor = 0x20000,
  dsf_finalizer = 0x40000,
  dsf_constexpr = 0x80000,
  dsf_c11_thread_local = 0x100000,
};

// Options of scan_decl_specifiers.
enum : std::uint32_t {
  dso_storage_class = 0x1,
  dso_type = 0x2,
  dso_member = 0x4,
  dso_parameter = 0x8,
  dso_empty_ok = 0x10,
  dso_inline = 0x20,
  dso_tolerant = 0x40,
  dso_tag_declaration = 0x80,
  dso_template = 0x200,
  dso_qualifier_mode = 0x400,
  dso_report_after_definition = 0x800,
  dso_typedef_parameter = 0x1000,
  dso_asm = 0x2000,
  dso_refuse_storage = 0x4000,
  dso_for_init = 0x8000,
  dso_explicit_instantiation = 0x10000,
  dso_explicit_specialization = 0x20000,
  dso_context_bit = 0x40000,
  dso_operator_context = 0x80000,
  dso_secondary = 0x100000,
  dso_ms_attribute_blocks = 0x200000,
  dso_gnu_attributes = 0x400000,
  dso_reference_only = 0x1000000,
  dso_std_attributes = 0x8000000,
};

// Declarator options (the first argument of scan_declarator).
enum : std::uint32_t {
  dco_name_allowed = 0x1,
  dco_name_optional = 0x2,
  dco_narrow_lookup = 0x4,
  dco_paren_init_possible = 0x8,
  dco_nonstatic_member = 0x10,
  dco_constructor = 0x20,
  dco_new_type_id = 0x40,
  dco_template_member = 0x80,
  dco_typedef = 0x100,
  dco_operator_allowed = 0x200,
  dco_friend = 0x400,
  dco_parameter = 0x800,
  dco_qualified_allowed = 0x1000,
  dco_explicit_instantiation = 0x2000,
  dco_vla_allowed = 0x4000,
  dco_vla_star_allowed = 0x8000,
  dco_no_specifiers = 0x10000,
  dco_template_parameter = 0x20000,
  dco_vla_after_pointer = 0x40000,
};

// Declarator results (declarator_flags).
enum : std::uint32_t {
  drf_paren_initializer = 0x1,
  drf_has_name = 0x2,
  drf_cfront_typedef_qualifier = 0x4,
  drf_scopes_reactivated = 0x8,
  drf_constructor = 0x10,
  drf_destructor = 0x20,
  drf_pointer = 0x40,
  drf_ptr_to_member = 0x80,
  drf_gnu_new_paren = 0x100,
  drf_static_constructor = 0x200,
  drf_finalizer = 0x400,
};

// Declaration contexts (decl_context).
enum : std::uint8_t {
  dcx_asm_as_specifier = 0x02,
  dcx_definitions_allowed = 0x04,
  dcx_old_style_parameter_decl = 0x08,
  dcx_top_level = 0x10,
  dcx_single_linkage_decl = 0x20,
  dcx_extension_seen = 0x40,
  dcx_no_specifiers = 0x80,
};
// parse_flags
enum : std::uint8_t {
  dpf_old_style_list_pending = 0x01,
  dpf_member_declaration = 0x02,
  dpf_is_definition = 0x04,
  dpf_out_of_class_member = 0x08,
  dpf_friend = 0x20,
  dpf_template_argument = 0x40,
  dpf_type_name_only = 0x80,
};
// type_flags
enum : std::uint8_t {
  dtf_type_name_mode_1 = 0x01,
  dtf_type_name_mode_2 = 0x02,
  dtf_meaningless_qualifiers = 0x10,
  dtf_auto_is_type_specifier = 0x20,
  dtf_placeholder_declared = 0x40,
  dtf_decltype_auto = 0x80,
};
// stop_tokens_pushed
enum : std::uint8_t {
  dst_semicolon = 0x02,
  dst_comma = 0x04,
  dst_equal = 0x08,
  dst_lbrace = 0x10,
  dst_scope_flags_saved = 0x20,
  dst_initializer_list = 0x40,
  dst_initializer_pending = 0x80,
};
// entity_flags
enum : std::uint8_t {
  def_new_entity = 0x01,
  def_previous_not_definition = 0x02,
};
// completion_flags
enum : std::uint8_t {
  dcf_for_range_declaration = 0x10,
  dcf_no_declarator_list = 0x20,
  dcf_function_body = 0x40,  // a function definition's body was parsed; "}" ends it
};
// Declaration modifiers (declspec bits, one per modifier name).
enum : std::uint32_t {
  dmod_dllimport = 0x1,
  dmod_dllexport = 0x2,
  dmod_thread = 0x4,
  dmod_inline = 0x8,
  dmod_forceinline = 0x10,
  dmod_selectany = 0x20,
  dmod_novtable = 0x40,
  dmod_noalias = 0x80,
  dmod_restrict = 0x100,
  dmod_safebuffers = 0x200,
};

// What the Microsoft class-head modifiers collect (a class or enum head).
struct class_modifier_record {
  std::uint8_t memory_bits;  // 16 __near, 32 __far
  std::uint32_t modifiers;   // dmod_ bits
  const char* uuid;          // lower case, without braces
  std::uint8_t inheritance_kind;  // 0 none, 1 single, 2 multiple, 3 virtual
  source_position inheritance_position;
};

// Member declarations: the member-kind marks the declarator loop sets.
enum : std::uint8_t {
  mdk_constructor = 0x01,
  mdk_static_constructor = 0x02,
  mdk_destructor = 0x04,
  mdk_finalizer = 0x08,
  mdk_unnamed_bit_field = 0x10,
  mdk_anonymous_member = 0x20,
  mdk_nonstd_anonymous_struct = 0x40,
  mdk_first_declarator = 0x80,
};

struct decl_parse_state {
  fe_symbol* entity;  // the symbol the current declarator entered
  std::uint32_t specifier_flags;
  std::uint32_t declarator_flags;

  // Positions.
  source_position start_position;
  source_position specifier_position;
  source_position type_specifier_position;
  source_position qualifier_position;
  source_position restrict_position;
  source_position inline_position;
  source_position virtual_position;
  source_position auto_position;
  source_position constexpr_position;
  source_position storage_class_position;
  source_position declarator_start;
  source_position declarator_end;
  source_position name_position;
  source_position init_position;
  source_position end_position;

  std::uint32_t specifier_qualifiers;  // tq_ bits written among the specifiers

  // State bits of the specifier scan.
  bool auto_seen;
  bool decltype_auto_forbidden;
  bool auto_may_be_deduced;
  bool specifier_error;
  bool first_identifier_accounted;
  bool virtual_allowed_in_template;
  bool ms_void_typedef;
  bool no_specifiers_no_attributes;
  bool earlier_attributes;
  bool extension_tolerated;
  bool context_bit;
  // The type named what an enclosing template binds (its parameters, a
  // type of its own): a typedef of it is dependent in the template.
  bool type_names_template_binding;

  // Declarator state bits.
  bool in_nested_declarator;
  // Namespace scopes opened for a declarator-id qualified by a namespace
  // ("void N::f() {}"), closed when the declarator's declaration ends.
  std::uint8_t namespace_scopes_pushed;
  bool pack_declarator_allowed;
  // A non-type template parameter's declarator: its name takes no qualifier.
  bool template_parameter;
  bool declares_pack;
  bool pointer_in_parentheses;
  bool auto_placeholder_return;
  bool function_declarator_seen;
  bool has_initializer;
  bool direct_braced_initializer;  // "{" right after the declarator
  bool cli_array_context;

  // Flag bytes of the declaration.
  std::uint8_t parse_flags;
  std::uint8_t scan_flags;
  std::uint8_t type_flags;
  std::uint8_t decl_context;
  std::uint8_t stop_tokens_pushed;
  std::uint8_t entity_flags;
  std::uint8_t completion_flags;
  std::uint8_t member_kind;

  // Attribute lists.
  il_attribute* declaration_attributes;  // written before the declaration (and moved here)
  il_attribute* specifier_attributes;    // met inside the specifiers (type attributes)
  il_attribute* trailing_attributes;     // written after the declarator
  il_attribute* class_attributes;        // after a class or enum key
  il_attribute* id_type_attributes;      // type attributes after the declarator-id
  il_ms_attribute* ms_attribute_blocks;  // bracketed blocks not yet attached

  std::uint32_t declaration_modifiers;  // dmod_ bits
  bool modifiers_from_linkage_spec;
  class_modifier_record class_modifiers;

  storage_class storage_class_written;
  storage_class sclass;  // as adjusted

  // Types.
  il_type* type_slot;           // working slot of the specifier scan
  il_type* specifier_type;
  il_type* declarator_type;
  il_type* declared_type;
  il_type* declared_type_innermost;
  il_type* previous_type;
  il_type* placeholder_type;    // the auto placeholder
  il_type* auto_deduced;        // what the placeholder stood for in the first declarator
  // "-> type" after a parameter list: the type and the routine type it
  // belongs to, taken as the return type when the declarator is composed.
  il_type* trailing_return_type;
  il_type* trailing_return_routine;
  source_position trailing_return_position;
  bool trailing_return_taken;  // this declarator's "auto" stood for it
  // The initializer an "auto" declarator's deduction already scanned.
  expr_list_element* prescanned_initializer;

  init_walk_state init_state;
  // The initialization statement an initializer inside a function made,
  // for the statement parser to append to its block.
  il_statement* init_statement;

  const char* asm_name;
  source_position asm_name_position;
  int named_register;

  void* old_style_param;   // the K&R parameter record being declared
  void* context_record;    // template record or list of old-style parameters
  std::uint32_t requested_alignment;
  void* block_list_hook;
  decl_parse_state* outer_state;
  bool lambda_declarator;      // the parameters are a lambda's
  deferred_decl_action* deferred_actions;
  position_list_node* noreturn_positions;
  il_type* member_class;       // the class a member declaration belongs to
  bool has_asm_function;       // the specifiers were "asm"
};

// The declarator's type holds an "auto" placeholder to deduce from an
// initializer (not a function's deduced return type).
inline bool declares_auto_object(const decl_parse_state* state) {
  return (state->type_flags & dtf_placeholder_declared) && !state->auto_placeholder_return &&
         !state->trailing_return_taken;
}

// "auto is not allowed here" for the placeholder the declaration wrote:
// 1613, or 2702 for "decltype(auto)".
inline int placeholder_not_allowed_message(const decl_parse_state* state) {
  return (state->type_flags & dtf_decltype_auto) ? 2702 : 1613;
}

// The template every record is copied from.
extern decl_parse_state decl_parse_state_template;
extern init_walk_state init_walk_state_template;

// Full initialization, or (per_declarator) the reset before a further
// declarator that keeps what the specifiers established.
void init_decl_parse_state(decl_parse_state* state, bool per_declarator);
void reset_declarator_state(decl_parse_state* state);
void start_decl_parse_state(decl_parse_state* state);  // a copy of the template

// Deferred checks that run once the declared entity is known.
void queue_deferred_decl_action(decl_parse_state* state, deferred_action_routine action, bool keep,
                                const source_position* position = nullptr);
void run_deferred_decl_actions(bool keep_flagged, decl_parse_state* state);
void discard_deferred_decl_actions(decl_parse_state* state);

// Module set-up.
// The kind of the token after the current one (and its identifier).
token_kind next_token_kind(identifier_entry** identifier = nullptr);

void init_decl_state_module();
void reset_decl_state_module();

// 1 while the first token of a top-level declaration is being read; 1 while a
// compiler-supplied source text is parsed.
extern int at_declaration_boundary;
extern int parsing_internal_source;
