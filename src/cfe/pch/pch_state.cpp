// The preprocessor state of a header prefix: capture at the header stop,
// decoding with every reference checked, and restoring.
#include "cfe/pch/pch_state.h"

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <algorithm>
#include <array>
#include <vector>

#include "cfe/diag/line_map.h"
#include "cfe/driver/ctrl_fe_bridge.h"
#include "cfe/driver/fe_option_proc.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/driver/pointer_map.h"
#include "cfe/il/il_roots.h"
#include "cfe/stmt/function_definitions.h"
#include "cfe/template/definition_checks.h"
#include "cfe/decl/attribute_handlers.h"
#include "cfe/decl/attributes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/il/scope_lists.h"
#include "cfe/lex/ident_chars.h"
#include "cfe/lex/line_reader.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/source_files.h"
#include "cfe/lex/tokens.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/overload_sets.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/names/using_directives.h"
#include "cfe/decl/special_decls.h"
#include "cfe/decl/decl_state.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/names/xref_listing.h"
#include "cfe/decl/namespaces.h"
#include "cfe/decl/predeclared.h"
#include "cfe/class/implicit_members.h"
#include "cfe/class/deferred_members.h"
#include "cfe/class/friends.h"
#include "cfe/class/member_functions.h"
#include "cfe/class/inheriting_ctors.h"
#include "cfe/class/base_classes.h"
#include "cfe/class/lambda_closures.h"
#include "cfe/class/nested_instance_classes.h"
#include "cfe/decl/implicit_member_defs.h"
#include "cfe/types/const_eval.h"
#include "cfe/types/types.h"
#include "cfe/decl/function_decls.h"
#include "cfe/pch/pch_bytes.h"
#include "cfe/pp/macro_defs.h"
#include "cfe/pp/operator_macros.h"
#include "cfe/pp/pp_output.h"
#include "cfe/pch/pch_messages.h"
#include "cfe/pp/pragmas.h"
#include "cfe/il/il_constants.h"
#include "cfe/lex/token_cache.h"
#include "cfe/names/name_locator.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_walk.h"
#include "cfe/il/il_entries.h"
#include "cfe/template/deferred_expressions.h"
#include "cfe/template/dependent_names.h"
#include "cfe/template/class_templates.h"
#include "cfe/template/function_templates.h"
#include "cfe/template/template_types.h"
#include "cfe/template/variable_templates.h"

// Plain values only: files and line-map entries refer to files by index
// (0: the primary file, i: saved file i - 1).
struct saved_file {
  std::uint32_t parent;
  std::string file_name, full_name, written_name;
  bool has_full_name, has_written_name;
  std::uint32_t first_seq, first_line;
  std::int32_t last_seq;
  std::uint8_t flags, flags2;
};
struct saved_map_entry {
  std::uint32_t file, first_seq, last_seq, first_line;
};
// A macro's texts stay in the file's bytes, which a restored state keeps
// to the end of the run: the definitions made from them point there, so a
// large prefix's thousands of definitions are neither copied nor held in
// containers of their own.
struct saved_definition {
  std::uint8_t flags, operator_kind;
  std::uint16_t parameter_count;
  std::size_t parameters_at;  // the first parameter record, checked
  bool has_replacement;
  // The items with their end byte.
  std::size_t replacement_at;
  std::uint32_t replacement_size;
};
struct saved_macro_def : saved_definition {
  std::uint32_t list;  // 0 unscoped, 1 the file scope
  std::string_view name;
  source_position position;
  std::uint8_t symbol_flags;
};
// A push_macro entry: its symbol is none (0), the name's current macro (1)
// or detached symbol k - 2, which entries may share.
struct saved_detached_macro {
  std::string name;
  source_position position;
  std::uint8_t symbol_flags;
};
struct saved_pushed_macro {
  std::string name;
  std::uint32_t symbol;
  bool has_definition;
  saved_definition definition;
};
struct saved_il_pragma {
  std::uint8_t kind;
  source_position position;
  bool has_text;
  std::string text;
};
struct saved_file_info {
  std::string name;
  std::uint8_t flags;
  bool has_guard;
  std::string guard;
};
// --- Entities --------------------------------------------------------------------------------------
//
// The IL entries a prefix of C declarations made, and the names it
// declared, are saved as records of plain bytes whose pointer words are
// written as references: to another saved entry by its number, to an entry
// made before the prefix by its number in the walk of the unit's IL at the
// prefix's start (which a unit using the file repeats and checks), to a
// text or identifier by its characters, to a symbol by its number. Words
// the prefix changed in entries made before it (list links, derivation
// lists, marks) are saved as patches that hold the word's former value,
// checked before any is applied.

// Where a saved symbol is entered: sp_old_member is a member of a class
// made before the prefix (its parent an entry number of those).
// sp_namespace is a member of a saved namespace (its parent the
// namespace's entry number), sp_old_namespace one the prefix added to a
// namespace made before it (std, its parent an entry number of those),
// sp_enumerator a scoped enumeration's
// enumerator (in no list, on its identifier's member chain).
enum : std::uint8_t {
  sp_file_scope = 0,
  sp_member = 1,
  sp_none = 2,
  sp_old_member = 3,
  sp_namespace = 4,
  sp_enumerator = 5,
  sp_overload_member = 6,  // a routine of an overload set (in no list)
  sp_class_special = 7,    // a class's constructor, destructor or name as a member (in no list)
  sp_class_friend = 8,     // a friend routine's record in its class (in no list)
  sp_old_namespace = 9,    // a member of a namespace made before the prefix (std's)
  sp_template_instance = 10,  // a function template instance's routine (in no list)
  sp_class_instance = 11,     // a class template instance's class (in no list)
  sp_variable_instance = 12,  // a variable template instance's variable (in no list)
  sp_friend_overload = 13,    // a friend's record in its class's set of friends of one name (in no list)
};
enum : std::uint8_t {
  er_null = 0,
  er_old = 1,         // an entry made before the prefix
  er_new = 2,         // a saved entry
  er_identifier = 3,  // an identifier's name
  er_text = 4,        // a text of its own
  er_symbol = 5,      // a saved symbol
};
struct saved_ref {
  std::uint8_t cls = er_null;
  std::uint8_t kind = 0;  // entries: the kind of entry referred to
  std::uint32_t value = 0;  // texts: the number of the name in the table
  std::string_view text;
};
struct saved_entry {
  std::size_t bytes_at;  // the raw bytes in the file
  std::uint32_t size;
  std::uint8_t kind, flags;
};
// A slot's reference without its text (a text's is its name's, by
// number): the slots are most of a state, read over more than once.
struct slot_ref {
  std::uint32_t value = 0;
  std::uint8_t cls = er_null;
  std::uint8_t kind = 0;
};
struct saved_slot {
  std::uint32_t entry, offset;
  slot_ref ref;
};
struct saved_patch {
  std::uint32_t entry, offset;
  saved_ref from, to;
  bool named;  // a pointer the walker names in a completed entry, else a list link
};
// A plain word of an entry made before the prefix that a declaration of
// the prefix completed (a predeclared struct's size, a builtin's marks).
struct saved_word_patch {
  std::uint32_t entry, offset;
  std::uint64_t from, to;
};
// A struct or union made before the prefix (the C library's _IO_FILE of
// the stdio builtins) that the prefix defines: its tag's class words.
// An alias or weak reference of a saved routine or variable, resolved at
// the end of the unit.
struct saved_alias_request {
  std::uint32_t entity;  // a saved entry
  std::uint8_t target;   // atk_routine or atk_variable
  std::uint32_t name;    // in the names
  source_position position;
  std::uint8_t kind;  // ak_alias, ak_weakref or (a routine's) ak_ifunc
};
struct saved_class_completion {
  std::uint32_t entry;  // the type, an entry made before the prefix
  source_position first_position;
  std::uint8_t supplement_bytes[3];
  std::uint32_t scope_number;
};
struct saved_flags_patch {
  std::uint32_t entry, offset, value;
};
// A using-directive's record (a namespace's, the file scope's, or one the
// file scope's entry made), its depths as they were (+1 when saved).
struct saved_directive {
  saved_ref nominated;
  std::uint8_t flags;
  std::int32_t made_depth, target_depth;
};
// The using-directives and inline members a prefix added to a namespace
// made before it (std's inline __cxx11, "using namespace __debug;" in
// std): the namespace's entry, how many of each it had, and the new ones
// (inline members as symbol numbers, newest first).
struct saved_namespace_additions {
  std::uint32_t entry = 0, directives_before = 0, inline_before = 0;
  std::vector<saved_directive> directives;
  std::vector<std::uint32_t> inline_members;
};
// A namespace alias or using-directive for the debug information.
struct saved_import {
  saved_ref alias, nominated, scope;
  source_position position;
};
struct saved_block_import {
  std::uint8_t entity_kind;  // uek_
  saved_ref scope, alias, nominated, entity;
  source_position position;
};
struct saved_symbol {
  std::uint8_t kind;
  std::uint8_t placement;  // sp_
  std::uint8_t unnamed;    // the shared unnamed identifier's use, 0xFF: by name
  std::string_view name;
  std::uint32_t name_number;
  source_position position;
  std::uint8_t flags[6];
  std::uint32_t sequence;
  std::uint32_t parent;  // a member's class: saved entry number + 1, 0 none
  saved_ref data;
  saved_ref record_type;  // an external name's record: its type so far
  std::uint8_t record_flags;
  std::uint64_t extra;
  // Class and enum supplements.
  source_position first_position;
  std::uint8_t supplement_bytes[3];
  std::uint32_t field_words[5];
  // A class's special members and names (symbol numbers + 1, 0: none),
  // and its record of special members once completed: the marks, the
  // defaulted routines and the implicit members' symbols.
  std::uint32_t specials[8];
  bool has_special_info;
  std::vector<std::uint8_t> info_marks;
  saved_ref info_routines[class_special_routine_count];
  std::uint32_t info_symbols[class_special_symbol_count];
  // A namespace member's scope-stack depth when it was bound, and whether
  // it names its namespace.
  std::uint32_t binding_depth, chain_rank;
  std::uint32_t scope_number;  // an enumerator's or overloaded routine's scope
  std::uint32_t conversion_row;  // a conversion function's name (unnamed 0xFE)
  saved_ref projection_base;     // a member projection's base class record
  std::uint32_t next_member;   // an overloaded routine's next one + 1, 0: none
  std::uint8_t names_namespace;
  // A namespace's using-directives and inline members (symbol numbers,
  // newest first).
  std::vector<saved_directive> directives;
  std::vector<std::uint32_t> inline_members;
};
// A routine the prefix defines: its body's entries are the saved entries
// first .. first + count - 1, its function scope the first of them, in the
// prefix's region-th region.
struct saved_body {
  std::uint32_t routine, first, count, region;
  bool has_position;
  source_position position;  // the definition's, where debug information puts it
};
// A cached token as saved: its kinds, position and serials, and what it
// carries (an identifier's name, or a literal's constant).
struct saved_token {
  std::uint32_t kind = 0;
  std::uint8_t payload = cp_none;
  source_position position{};
  std::uint32_t serial = 0, capture_serial = 0;
  // cp_locator: the name's number + 1 (0: none), where and how written.
  std::uint32_t name = 0;
  source_position name_position{};
  std::uint8_t name_flags[3] = {};
  // cp_constant: the constant's kind, type, flags and value.
  std::uint8_t constant_kind = 0;
  saved_ref type;
  std::uint8_t constant_flags[4] = {}, header_flags[4] = {};
  std::uint16_t word10 = 0;
  source_position constant_position{};
  std::uint64_t bits = 0;
  std::string_view text;  // a string literal's bytes as stored
  std::int32_t string_number = 0;
};
// A field's default member initializer: the field, its class, how its
// readings went (bit 0 read, 1 failed, 2 may throw) and its tokens.
struct saved_member_initializer {
  std::uint32_t field = 0;
  saved_ref cls;
  std::uint8_t state = 0;
  std::vector<saved_token> tokens;
};

// A function template's header as saved: its template entry, positions,
// parameters (each its kind, whether it has a default, its name's number
// + 1 and its types and constants) and its tokens.
struct saved_template_param {
  std::uint8_t kind = 0, has_default = 0;
  bool pack = false;  // "class... T"
  std::uint32_t name = 0;
  source_position position{}, default_position{};
  saved_ref type, default_type, default_value, param_constant;
  // A non-type default read per use: its tokens, and whether its value is
  // made again from them.
  bool per_use = false, remade = false;
  std::vector<saved_token> default_tokens;
  // A template template parameter: the symbol number of the stand-in its
  // name stands for, whether its name is that stand-in's own symbol, and
  // its default template.
  std::uint32_t standin = 0;
  bool standin_named = false;
  saved_ref default_template;
  // An unnamed one ("template <int> class"): no stand-in, its own list.
  std::shared_ptr<const struct saved_template_header> own_list;
};
struct saved_template_header {
  saved_ref entry;
  source_position position{}, end_position{};
  std::vector<saved_template_param> params;
  bool has_tokens = false;
  std::vector<saved_token> tokens;
};
// A function template's record: its symbol's number, marks (1 static, 2
// inline, 4 constexpr, 8 deleted, 16 an instance asked for), type and
// namespace, and its headers (the
// definition's: 0 none, 1 the declaration's, 2 its own).
struct saved_function_instance {
  std::uint32_t symbol = 0;
  std::uint8_t flags = 0;  // 1 queued, 2 joined the file scope's routines
  source_position requested_at{};
};
struct saved_function_template {
  std::uint32_t symbol = 0;
  std::uint8_t flags = 0, definition = 0;
  saved_ref type, home;
  saved_template_header header, definition_header;
  std::vector<saved_function_instance> instances;
};
// Where a member defined outside stands below its template's class: a
// member class ("template <class T> struct X<T>::B {...};", made with each
// instance; no name token) or a member of the classes nested in it, by
// their names' numbers, outermost first ("X<T>::B::C::f": B, C).
struct saved_member_nesting {
  bool member_class = false;
  std::vector<std::uint32_t> nested;
};
// A member class template defined outside its class template
// ("template <class T> template <class U> struct X<T>::In {...};"): its
// template's number among the saved ones, its name's number, the partial
// specialization declaring it (its number + 1, 0 the primary), the
// numbers of the names of the classes it is nested in, and the outer and
// inner headers.
struct saved_outside_member_template {
  std::uint32_t tmpl = 0, name = 0, partial = 0;
  std::vector<std::uint32_t> nested;
  saved_template_header outer, inner;
};
// A class template's record: its symbol's number, its class key (its
// type kind), namespace, and its first declaration's header and its
// definition's (0 none, 1 the declaration's, 2 its own).
// A member defined outside its class ("template <class T> int X<T>::f()
// {...}"): its name's number + 1 (0: one made for every instance, a
// constructor's), its header and where in the header's tokens its name
// stands, the partial specialization it is a member of, if any, and
// whether it is a member template's.
struct saved_member_definition {
  std::uint32_t name = 0, name_token = 0;
  std::uint32_t partial = 0;  // a partial specialization's member: its number + 1
  std::uint8_t member_template = 0;
  saved_member_nesting nesting;
  saved_template_header header;
};
// A partial specialization: its header and the arguments it matches.
struct saved_partial_specialization {
  saved_template_header header;
  saved_ref pattern;
};
// A class template's instance the prefix made: its class's symbol, its
// arguments, where it was asked for, and the declaration it was read from
// (0 none yet, 1 the primary definition, else a partial specialization's
// number + 1) with that declaration's arguments (a partial
// specialization's own), and for a use of an alias template over
// parameters its type drops, the type it stands for.
struct saved_class_instance {
  std::uint32_t symbol = 0;
  saved_ref args, pattern_args, expansion;
  source_position requested_at;
  std::uint32_t pattern = 0;
  std::uint8_t flags = 0;  // 1 dependent, 2 explicitly specialized, 4 instantiated
};
// An out-of-class member waiting for the end of the declarations: its
// template's and instance's numbers, its definition's number among the
// template's, the routine a reading found unused and the readings' marks.
struct saved_waiting_member {
  std::uint32_t tmpl = 0, instance = 0, member = 0;
  saved_ref routine;
  std::uint8_t flags = 0;
};
// A kept member body of an instance's class not read yet: its routine and
// class, its position, the declaration's marks and parameter records (each
// its name: 0 none, 1 spelled, else a shared unnamed identifier's use + 2)
// and its tokens.
struct saved_body_param {
  std::uint8_t naming = 0, kind = 0, flags = 0, sclass = 0;
  std::uint32_t name = 0;
  std::int32_t ordinal = 0;
  saved_ref declared_type;
  source_position position, second_position;
};
struct saved_kept_body {
  saved_ref routine, cls;
  source_position position, info_position;
  std::uint8_t flags = 0, flags2 = 0;
  std::int32_t counter = 0, param_index = 0, prototype_scope_depth = 0;
  std::vector<saved_body_param> params;
  std::vector<saved_token> tokens;
};
// An instance's member default kept to be read on use: its stand-in's
// entry, its class, the value read (none while unread) and its tokens; a
// kept noexcept condition: its noexcept record's entry, the routine type
// holding it, its class and tokens.
struct saved_kept_default {
  std::uint32_t standin = 0;
  saved_ref cls, value;
  std::vector<saved_token> tokens;
};
struct saved_kept_noexcept {
  std::uint32_t spec = 0;
  saved_ref routine, cls;
  std::vector<saved_token> tokens;
};
// A member class kept to be defined once needed: its type's entry, the
// class it is a member of, its horizon and tokens.
struct saved_kept_class {
  std::uint32_t cls = 0;
  saved_ref owner;
  source_position horizon;
  std::vector<saved_token> tokens;
};
struct saved_class_template {
  std::uint32_t symbol = 0;
  std::uint8_t type_kind = 0, definition = 0;
  // A template template parameter's stand-in: its parameter's position
  // + 1 (0 for a real template), whether a pack, its scope's number.
  std::uint32_t param_position = 0;
  bool param_pack = false;
  std::int32_t home_number = 0;
  saved_ref home;
  saved_template_header header, definition_header;
  std::vector<saved_member_definition> members;
  std::vector<saved_partial_specialization> partials;
  std::vector<saved_class_instance> instances;
};
// A closure the prefix made, as the lambda module keeps it: its class and
// call operator, its position, the context that numbers it (a routine, a
// scope, a variable or a member whose default initializer makes it) and
// its number there, the variable, class and member its name is given in,
// the enclosing "this" pointer's type, its deleted default constructor,
// its marks (1 made in another lambda's body, 2 its members shared by the
// units, 4 the default constructor trivial before it was deleted, 8
// declared only to be deleted), its members for captures (each with marks:
// 1 "this", 2 by reference, 4 implicit, and its position) and its
// conversions to a pointer to function (call operator, invoker,
// conversion).
struct saved_closure_capture {
  saved_ref field;
  std::uint8_t flags = 0;
  source_position position{};
  std::uint32_t symbol = 0;  // a generic lambda's captured variable: its number + 1
};
// A generic lambda's (mark 16, with 32 a capture default, 64 by
// reference): its tokens, the scope depth and number it stood in, the
// body's end, its call operators made so far (each with what its
// parameters' "auto" stood for), its signature (each parameter's type and
// whether written with "auto", the pack's position + 1, the written
// result type, whether read), the local names its body names (symbol
// numbers), the class and namespace around it and the defaults whose
// messages were given.
struct saved_generic_instance {
  saved_ref routine;
  std::vector<saved_ref> arguments;
};
struct saved_generic_closure {
  std::vector<saved_token> tokens;
  std::uint32_t base_depth = 0, base_scope_number = 0;
  source_position end_position{};
  std::vector<saved_generic_instance> instances;
  std::vector<std::pair<saved_ref, std::uint8_t>> params;
  std::uint32_t pack = 0;
  saved_ref written_return, home_class, home_namespace;
  std::uint8_t read = 0;
  std::vector<std::uint32_t> local_names;
  std::vector<source_position> reported_defaults;
};
struct saved_closure {
  saved_ref closure, call_operator, context, context_variable, context_class, context_field, outer_this_type,
      default_constructor;
  source_position position{};
  std::uint32_t number = 0;
  std::uint8_t flags = 0;
  std::vector<saved_closure_capture> captures;
  std::vector<std::array<saved_ref, 3>> conversions;
  saved_generic_closure generic;
};

// A member function template of a class: its symbol's number, its class,
// and what its instances take from the member declaration (its special
// kind, marks, access and whether it is defined in the class).
struct saved_member_template {
  std::uint32_t symbol;
  saved_ref cls;
  std::uint8_t special_kind, member_flags, access, defined_in_class;
};
// "template <class U> friend struct X;" or "... friend int f(U);" in a
// class: the class, the namespace the template is looked for in (null:
// the global one), its name's number (an operator function's too) and
// whether it is a class template; the class whose member function
// template it names, or none.
struct saved_friend_template {
  saved_ref declaring, ns;
  std::uint32_t name = 0;
  bool is_class = false;
  saved_ref member_of;
};
// The marks explicit instantiation directives of the prefix left on a
// saved instance (its symbol's number): a class instance's (1 "template
// struct X<int>;", 2 "extern template struct X<int>;", 4 a member or
// member class of it named by a definition directive) and a function
// template instance's (1 "template int f<int>(int);", 2 "extern
// template ...").
struct saved_explicit_marks {
  std::uint32_t symbol;
  std::uint8_t marks;
};
// A dependent name ("typename T::type", "typename C<T>::template
// rebind<U>") as its type's record beside the entries: the type's entry
// number, the class it names a member of, the member's name (its number),
// its arguments (none for a plain name) and whether "template" was written.
struct saved_dependent_name {
  std::uint32_t entry = 0;
  saved_ref scope;
  std::uint32_t name = 0;
  saved_ref args;
  bool template_form = false;
};
// A deferred noexcept condition of a function template ("noexcept(
// noexcept(T(x)))"), read again for each instance: the namespace and class
// it was written in, its tokens, the function parameters it names (each
// its name's number, type, position and whether a pack) and the exception
// specifications reading it (entry numbers, in order).
struct saved_noexcept_param {
  std::uint32_t name = 0;
  saved_ref type;
  source_position position{};
  bool pack = false;
};
struct saved_noexcept_condition {
  saved_ref home_namespace, home_class;
  std::vector<saved_token> tokens;
  std::vector<saved_noexcept_param> params;
  std::vector<std::uint32_t> specs;
};
// A variable template's record: its symbol's number, marks (1 internal
// linkage), its type (none, a saved one or one made before the prefix)
// and namespace, its declaration's header and its definition's, its
// partial specializations, and its instances in its list's order (each
// its variable's symbol, its arguments, where it was asked for and its
// marks: 1 dependent, 2 explicitly specialized, 4 instantiated).
struct saved_variable_instance {
  std::uint32_t symbol = 0;
  saved_ref args;
  source_position requested_at{};
  std::uint8_t flags = 0;
};
struct saved_variable_template {
  std::uint32_t symbol = 0;
  std::uint8_t flags = 0, definition = 0;
  saved_ref type, home;
  saved_template_header header, definition_header;
  std::vector<saved_partial_specialization> partials;
  std::vector<saved_variable_instance> instances;
};

// A dependent decltype type's record (decltype over a function template's
// parameters in its signature: "-> decltype(t + u)", "decltype(declval<T>()
// .f(), 1)"): its type's entry number, where its names are looked up, its
// marks (1 the mangled name's id-expression form, 2 only its value depends
// on the parameters, 4 kept as written, 8 a template argument), its tokens,
// the template's parameters (kind, pack, name's number + 1, position), the
// function parameters it names and its tree for the mangled names, each
// node after its operands and naming nodes by number.
struct saved_operand_node {
  std::uint32_t code = 0;  // its text's number + 1 (0: none, a new-expression's lack of initializer)
  saved_ref type, resolved, entity, variable, field;
  std::uint32_t param = 0;  // + 1
  std::uint32_t level = 0;
  std::uint64_t value = 0;
  std::uint8_t flags = 0;  // 1 negative, 2 floating
  std::uint32_t name = 0;  // its text's number + 1
  std::vector<saved_ref> name_args;
  std::vector<bool> expansions;
  std::vector<std::uint32_t> value_args;  // node number + 1 (0: a type's place)
  std::vector<std::uint32_t> operands;
};
struct saved_decltype_param {
  std::uint8_t kind = 0;
  bool pack = false;
  std::uint32_t name = 0;  // + 1
  source_position position{};
};
struct saved_decltype_function_param {
  std::uint32_t name = 0, index = 0, level = 0;
  saved_ref type;
  source_position position{};
  bool pack = false;
};
struct saved_deferred_decltype {
  std::uint32_t entry = 0;
  saved_ref home_namespace, member_class;
  source_position horizon{};
  std::uint8_t marks = 0;
  std::vector<saved_token> tokens;
  std::vector<saved_decltype_param> params;
  std::vector<saved_decltype_function_param> function_params;
  std::vector<saved_operand_node> nodes;
  std::uint32_t tree = 0;  // its root's number + 1
};
struct saved_entities {
  std::size_t section_end = 0;  // where the packed entries' bytes end at most
  // Each text and name once; the identifiers among them are interned once.
  std::vector<std::string_view> names;
  std::vector<std::uint8_t> spelled;  // 1: spelled as an identifier
  std::uint32_t old_count = 0;
  std::uint64_t old_shape = 0;
  std::vector<saved_entry> entries;
  std::vector<std::uint8_t> kinds;  // the entries' kinds, packed for the checks of references
  std::vector<saved_slot> slots;
  std::vector<saved_patch> patches;
  std::vector<saved_flags_patch> flag_patches;
  std::vector<saved_word_patch> word_patches;
  std::vector<saved_class_completion> completions;
  std::uint32_t alias_requests_at_start = 0;
  std::vector<saved_alias_request> alias_requests;
  // The conversion functions' names in their search order: the type each
  // was made for and its text.
  std::vector<std::pair<saved_ref, std::uint32_t>> conversion_names;
  // The file scope sets standing in the place of a routine made before
  // the prefix: the set's symbol number and the routine's entry.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> folds;
  // The operator functions declared before the prefix and by it.
  std::uint32_t operator_functions_at_start = 0, operator_functions = 0;
  // The classes constant evaluations constructed, and how many the list
  // had before the prefix.
  std::uint32_t constructed_at_start = 0;
  std::vector<saved_ref> constructed;
  // The implicit members queued for definition at the unit's end.
  std::vector<saved_body> pending_members;  // routine, has_position, position
  std::vector<std::pair<std::uint8_t, std::uint32_t>> kind_lists;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> caches;
  std::vector<saved_symbol> symbols;
  std::vector<saved_body> bodies;
  std::uint32_t regions_at_start = 0, regions_made = 0;
  // The using-directives the prefix made at file scope: the file scope's
  // kept ones, those its scope entry made (each also on its target list),
  // and the namespace imports, with how many each list had before.
  std::uint32_t directive_counts_at_start[4] = {};
  std::vector<saved_directive> file_directives, made_directives;
  bool full_walk = false;
  std::vector<saved_import> imports;
  std::vector<saved_block_import> block_imports;
  // Fields held by anonymous unions: symbol, holder.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> anonymous_union_members;
  std::vector<saved_member_initializer> member_initializers;
  // The inherited constructors (routine entries) and their bases.
  std::vector<std::pair<std::uint32_t, saved_ref>> inherited_constructors;
  // The bases' constructor templates the classes inherit: each use (the
  // class's entry, the base, where "using" stood), each instance a class
  // inherited already (the class's and the instance routine's entries) and
  // each constructor inherited from one (its routine's and the instance's
  // entries), in the order of the classes and routines.
  std::vector<std::tuple<std::uint32_t, saved_ref, source_position>> inherited_template_uses;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> inherited_template_instances, constructors_from_instances;
  // The run-time type-information classes the prefix defined (std::
  // type_info, the __cxxabiv1 classes): their numbers and entries.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> rtti_classes;
  std::vector<saved_function_template> function_templates;
  std::vector<saved_class_template> class_templates;
  std::vector<saved_variable_template> variable_templates;
  std::vector<saved_ref> alias_types;  // each class template's (null: a class)
  std::vector<saved_dependent_name> dependent_names;  // in the entries' order
  std::vector<saved_noexcept_condition> noexcept_conditions;  // in the order they were read
  std::vector<saved_deferred_decltype> deferred_decltypes;  // in the entries' order
  // The friend templates the prefix's classes declared, in order, and the
  // classes whose friend function templates' definitions they hold (each
  // a function template's symbol and the class).
  std::vector<saved_friend_template> friend_templates;
  std::vector<std::pair<std::uint32_t, saved_ref>> friend_classes;
  std::vector<saved_member_template> member_templates;  // in the symbols' order
  // The attributes written on member templates' declarations: each
  // template's symbol and its list's first entry.
  std::vector<std::pair<std::uint32_t, saved_ref>> function_template_attributes;
  // Each class's conversion templates: the class's symbol and theirs, in
  // its list's order.
  std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>> conversion_templates;
  std::vector<saved_outside_member_template> outside_member_templates;  // in the templates' order
  std::vector<saved_waiting_member> waiting_members;
  std::vector<saved_kept_body> kept_bodies;
  std::vector<saved_kept_default> kept_defaults;
  std::vector<saved_kept_noexcept> kept_noexcepts;
  std::vector<saved_kept_class> kept_classes;
  std::vector<std::uint32_t> pending_instances;  // instances' symbols, in request order
  // The instances other instances' definitions asked for: (instance,
  // requester), by the saved templates' instances counted in order.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> instance_requests;
  std::vector<std::uint32_t> specialized_instances;  // by the same numbers
  std::vector<saved_namespace_additions> namespace_additions;
  std::vector<saved_closure> closures;
  std::int32_t entity_number = 0;
  std::int32_t class_scope_number = 0;
};
struct pch_prefix_state {
  pch_file_bytes file;  // the whole file, which macros' texts point into
  const char* bytes;    // file.data
  std::vector<saved_file> files;
  std::vector<saved_map_entry> map;
  // The macros section, checked whole when decoded and read again when
  // restored: no record of its own per macro.
  std::size_t macros_at = 0, macros_end = 0;
  std::uint32_t macro_count = 0;
  std::vector<saved_file_info> infos;
  std::vector<saved_detached_macro> detached;
  std::vector<saved_pushed_macro> pushed;
  std::vector<saved_il_pragma> pragmas;
  std::vector<file_listing_event> listing;
  saved_prefix_messages messages;
  std::uint32_t stop_line = 0;
  std::uint64_t prefix_sum = 0;
  std::uint32_t line_sequence = 0;
  std::uint64_t counter = 0;
  std::uint32_t symbol_sequence = 0;
  bool multibyte = false;
  saved_entities* entities = nullptr;  // null: the prefix declared nothing
  std::vector<saved_explicit_marks> explicit_marks;  // in the symbols' order
  // The member classes of instances explicitly specialized ("template<>
  // struct X<int>::B {...}"): their entries, in order.
  std::vector<std::uint32_t> specialized_member_classes;
};

namespace {

// Entry addresses to values and sets of them, open addressed: making a
// header file looks a pointer up for every word of hundreds of thousands of
// entries, and a node-based map spends most of that time missing the cache.
template <class V>
using address_map = pointer_map<V>;
using address_set = pointer_set;

// --- Entities: the walk and the snapshot at the prefix's start ---------------------------------------

using walked_entries = std::vector<std::pair<void*, il_entry_kind>>;
walked_entries* walk_out;
address_set* walk_seen;

int note_walked(void* entry, il_entry_kind kind) {
  if (!walk_seen->insert(entry)) return 1;
  walk_out->push_back({entry, kind});
  return 0;
}

// Every entry reachable from the unit's IL roots, in the walker's order.
void walk_entries(walked_entries* out) {
  address_set seen;
  walk_out = out;
  walk_seen = &seen;
  walk_tu_il(nullptr, nullptr, nullptr, nullptr, note_walked);
  walk_out = nullptr;
  walk_seen = nullptr;
}

std::uint64_t shape_of(const walked_entries& entries) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const auto& e : entries) h = (h ^ e.second) * 0x100000001b3ull;
  return h;
}

struct entity_snapshot {
  walked_entries entries;
  address_map<std::uint32_t> index;
  std::vector<std::string> bytes;
  std::unordered_set<const fe_symbol*> symbols;
  std::vector<il_type*> caches;
  // The structs and unions with no members yet, by entry number.
  std::unordered_set<std::uint32_t> memberless;
  std::uint64_t shape = 0;
  int regions = 0;  // the regions made before the prefix
  int check_regions = 0;  // those of them the template definition checks made
  bool taken = false;
};
entity_snapshot at_start;
std::size_t alias_requests_at_start = 0;
std::size_t pending_members_at_start = 0;
std::size_t member_initializers_at_start = 0;
std::size_t closures_at_start = 0;
std::size_t pending_instances_at_start = 0;
std::size_t friend_templates_at_start = 0;
std::size_t constructed_classes_at_start = 0;
int operator_functions_at_start = 0;
std::size_t conversion_names_at_start = 0;

// The entries of a routine body's region reached from its function scope,
// in the walker's order (the scope first); the file scope's are not
// entered, and those of them not already known are the strays.
address_map<std::uint8_t>* walk_known;
walked_entries* walk_strays;
int note_body_entry(void* entry, il_entry_kind kind) {
  if (il_in_file_scope_region(entry)) {
    if (!walk_known->contains(entry) && !at_start.index.contains(entry) && walk_seen->insert(entry))
      walk_strays->push_back({entry, kind});
    return 1;
  }
  if (!walk_seen->insert(entry)) return 1;
  walk_out->push_back({entry, kind});
  return 0;
}
void walk_body_entries(int region, walked_entries* out, address_set* seen,
                       address_map<std::uint8_t>* known, walked_entries* strays) {
  walk_out = out;
  walk_seen = seen;
  walk_known = known;
  walk_strays = strays;
  walk_region_il(region, nullptr, nullptr, nullptr, nullptr, note_body_entry);
  walk_out = nullptr;
  walk_seen = nullptr;
}
// What the strays reach that is not known, the strays first (a body's
// entries they reach are saved with the body).
const address_set* walk_bodies;
int note_stray_entry(void* entry, il_entry_kind kind) {
  if (walk_known->contains(entry) || at_start.index.contains(entry) ||
      (!il_in_file_scope_region(entry) && walk_bodies->contains(entry)) || !walk_seen->insert(entry))
    return 1;
  walk_out->push_back({entry, kind});
  return 0;
}
void walk_stray_entries(const walked_entries& strays, walked_entries* out,
                        address_map<std::uint8_t>* known,
                        const address_set* bodies) {
  address_set seen;
  walk_bodies = bodies;
  walk_out = out;
  walk_seen = &seen;
  walk_known = known;
  il_walk_state saved = il_walk;
  il_walk = il_walk_state{};
  il_walk.pre_visit_filter = note_stray_entry;
  il_walk.descend_file_scope = 1;
  for (const auto& [entry, kind] : strays) walk_il_entry(entry, kind);
  il_walk = saved;
  walk_out = nullptr;
  walk_seen = nullptr;
}


std::size_t kind_size(std::uint8_t kind) { return kind < iek_count ? il_entry_size_table[kind] : 0; }
// An entry's bytes, mostly zero words, are written as a mask of its
// non-zero words for each run of 64 and those words, each 7 bits a byte
// (what is left once the pointers are taken out is mostly small numbers),
// then any tail bytes.
void put_packed(std::string& out, const char* p, std::size_t size) {
  std::size_t words = size / 8;
  for (std::size_t g = 0; g < words; g += 64) {
    std::size_t n = std::min<std::size_t>(64, words - g);
    std::uint64_t mask = 0;
    for (std::size_t k = 0; k < n; ++k)
      if (load_le(p + 8 * (g + k), 8)) mask |= std::uint64_t{1} << k;
    put_var(out, mask);
    for (std::size_t k = 0; k < n; ++k)
      if (mask >> k & 1) put_var(out, load_le(p + 8 * (g + k), 8));
  }
  out.append(p + words * 8, size % 8);
}
// Expands packed bytes into the size bytes at dst; false when they run out
// or a mask names words beyond the entry.
bool unpack(byte_reader& in, char* dst, std::size_t size) {
  std::memset(dst, 0, size);
  std::size_t words = size / 8;
  for (std::size_t g = 0; g < words; g += 64) {
    std::size_t n = std::min<std::size_t>(64, words - g);
    std::uint64_t mask = in.get_var();
    if (in.bad || (n < 64 && (mask >> n) != 0)) return false;
    for (; mask; mask &= mask - 1) {
      std::size_t k = static_cast<std::size_t>(std::countr_zero(mask));
      std::uint64_t w = in.get_var();
      if (in.bad || w == 0) return false;
      store_le(dst + 8 * (g + k), w);
    }
  }
  if (in.end - in.at < size % 8) return false;
  std::memcpy(dst + words * 8, in.bytes + in.at, size % 8);
  in.at += size % 8;
  return true;
}
// Checks packed bytes as unpack reads them, writing nothing.
bool packed_well_formed(byte_reader& in, std::size_t size) {
  std::size_t words = size / 8;
  for (std::size_t g = 0; g < words; g += 64) {
    std::size_t n = std::min<std::size_t>(64, words - g);
    std::uint64_t mask = in.get_var();
    if (in.bad || (n < 64 && (mask >> n) != 0)) return false;
    for (int k = std::popcount(mask); k > 0; --k)
      if (in.get_var() == 0 || in.bad) return false;
  }
  if (in.end - in.at < size % 8) return false;
  in.at += size % 8;
  return true;
}
bool text_kind(std::uint8_t kind) { return kind == iek_id_name || kind == iek_string_text || kind == iek_other_text; }

void take_entity_snapshot() {
  at_start = entity_snapshot{};
  if (!file_scope_il_scope) return;
  walk_entries(&at_start.entries);
  for (std::uint32_t i = 0; i < at_start.entries.size(); ++i) {
    const auto& [entry, kind] = at_start.entries[i];
    at_start.index.emplace(entry, i);
    // The bytes are compared when a file is made.
    if (fe_settings.pch_mode != pch_mode_use) at_start.bytes.emplace_back(static_cast<const char*>(entry), kind_size(kind));
    if (kind == iek_type) {
      const auto* t = static_cast<const il_type*>(entry);
      const fe_symbol* tag = t->header.symbol;
      if ((t->kind == tk_struct || t->kind == tk_union) && tag && tag->supplement &&
          (tag->kind == sk_class_or_struct || tag->kind == sk_union) &&
          !static_cast<const symbol_class_supplement*>(tag->supplement)->members.first)
        at_start.memberless.insert(i);
    }
  }
  at_start.shape = shape_of(at_start.entries);
  for (const fe_symbol* s = file_scope_names.first; s; s = s->next_in_scope) at_start.symbols.insert(s);
  std::vector<il_type**> slots;
  basic_type_cache_slots(&slots);
  for (il_type** slot : slots) at_start.caches.push_back(*slot);
  at_start.regions = region_count;
  at_start.check_regions = definition_check_regions();
  at_start.taken = true;
}

// The kinds of entry a prefix of C declarations makes.
bool saved_kind(std::uint8_t kind) {
  switch (kind) {
    case iek_constant:
    case iek_param_type:
    case iek_routine_type_supplement:
    case iek_based_type_list_member:
    case iek_type:
    case iek_variable:
    case iek_field:
    case iek_routine:
    case iek_scope:
    case iek_class_type_supplement:
    case iek_typeref_supplement:
    case iek_integer_type_supplement:
    case iek_expr_node:
    case iek_attribute:
    case iek_attribute_arg:
    case iek_complex_value:
    case iek_routine_extra_info:
    // C++'s throw() lists and noexcept conditions of routine types.
    case iek_exception_specification:
    case iek_exception_specification_type:
    // And those of routine bodies.
    case iek_label:
    case iek_for_loop:
    case iek_switch_case_entry:
    case iek_switch_supplement:
    case iek_block:
    case iek_statement:
    case iek_asm_entry:
    case iek_asm_operand:
    case iek_asm_clobber:
    case iek_asm_label:
    case iek_dynamic_init:
    case iek_local_static_variable_init:
    case iek_orphaned_entity:
    case iek_entity_list_entry:
    case iek_object_lifetime:
    // C++'s namespaces (their scopes are iek_scope entries).
    case iek_namespace:
    // C++'s classes: bases, virtual functions, constructor initialisers.
    case iek_virtual_function_info:
    case iek_overriding_virtual_function:
    case iek_derivation_step:
    case iek_base_class_derivation:
    case iek_base_class:
    case iek_base_class_extra:
    case iek_class_list_entry:
    case iek_routine_list_entry:
    case iek_constructor_init:
    // C++'s function templates: their entries, parameter lists and types.
    case iek_template:
    case iek_template_param_list:
    case iek_template_param:
    case iek_template_param_type_supplement:
    case iek_template_arg:  // an instance's arguments
    // C++'s throw expressions, try blocks and their handlers, new and
    // delete, conditions that declare a variable.
    case iek_throw_supplement:
    case iek_try_supplement:
    case iek_handler:
    case iek_new_delete_supplement:
    case iek_condition_supplement:
    // A body's variable-length arrays (the file scope's are refused).
    case iek_vla_dimension:
      return true;
    default:
      return false;
  }
}
bool saved_type_kind(std::uint8_t kind) {
  switch (kind) {
    case tk_integer:
    case tk_float:
    case tk_void:
    case tk_pointer:
    case tk_routine:
    case tk_array:
    case tk_struct:
    case tk_union:
    case tk_class:
    case tk_typeref:
    case tk_vector:  // the cached vector types of vector_size: no pointers of their own
    case tk_template_param:  // a function template's parameter
    case tk_error:  // the type of a kept default's stand-in node
    case tk_ptr_to_member:  // its class and its member's type
      return true;
    default:
      return false;
  }
}
bool saved_symbol_kind(std::uint8_t kind) {
  switch (kind) {
    case sk_constant:
    case sk_type:
    case sk_class_or_struct:
    case sk_union:
    case sk_enum:
    case sk_variable:
    case sk_field:
    case sk_routine:
    case sk_extern_variable:
    case sk_extern_routine:
    case sk_label:
    case sk_namespace:
    case sk_overloaded_function:
    case sk_namespace_projection:  // a using-declaration's
    case sk_projection:            // a class's using-declaration of a base's member
    case sk_member_function:
    case sk_static_data_member:
    case sk_function_template:
    case sk_class_template:
    case sk_variable_template:
      return true;
    default:
      return false;
  }
}
// The kind of entry a symbol of the kind stands for.
std::uint8_t symbol_entry_kind(std::uint8_t kind) {
  switch (kind) {
    case sk_constant: return iek_constant;
    case sk_variable:
    case sk_static_data_member:
    case sk_extern_variable: return iek_variable;
    case sk_field: return iek_field;
    case sk_label: return iek_label;
    case sk_namespace: return iek_namespace;
    case sk_routine:
    case sk_member_function:
    case sk_extern_routine: return iek_routine;
    case sk_function_template:
    case sk_class_template:
    case sk_variable_template: return iek_template;
    default: return iek_type;
  }
}
bool extern_record_kind(std::uint8_t kind) { return kind == sk_extern_variable || kind == sk_extern_routine; }
// The kinds of entity a saved using-declaration may name: one the prefix
// declared, not a carrier of a lookup's result.
bool using_target_kind(std::uint8_t kind) {
  switch (kind) {
    case sk_constant:
    case sk_type:
    case sk_enum:
    case sk_variable:
    case sk_routine:
    // Templates and classes ("using std::declval;", "using lib::box;").
    case sk_function_template:
    case sk_class_template:
    case sk_class_or_struct:
    case sk_union:
      return true;
    default:
      return false;
  }
}
// A friend's record in its class names a routine, a function template
// or another class's member function ("friend int Counter::count();")
// the prefix declared.
bool friend_target_kind(std::uint8_t kind) {
  return kind == sk_routine || kind == sk_function_template || kind == sk_member_function;
}
bool friend_record_saved(const fe_symbol* sym) {
  const auto* target = static_cast<const fe_symbol*>(sym->data);
  return !(sym->flags2 & sf2_result_carrier) && !sym->supplement && target && !at_start.symbols.count(target) &&
         friend_target_kind(target->kind);
}
// A class's friends of one name: a set of records (each friend_record_saved).
bool friend_entry_saved(const fe_symbol* sym) {
  if (sym->kind != sk_overloaded_function) return friend_record_saved(sym);
  if ((sym->flags2 & sf2_result_carrier) || sym->supplement || !sym->data) return false;
  for (const fe_symbol* m = static_cast<const fe_symbol*>(sym->data); m; m = m->next_binding)
    if (m->kind != sk_namespace_projection || !friend_record_saved(m)) return false;
  return true;
}
// Gathers a friend set's records (none for a single record); false when
// one is met twice.
bool gather_friend_set(const fe_symbol* set, const fe_symbol* cls,
                       std::unordered_map<const fe_symbol*, const fe_symbol*>* members, std::vector<fe_symbol*>* symbols) {
  if (set->kind != sk_overloaded_function) return true;
  for (fe_symbol* m = static_cast<fe_symbol*>(set->data); m; m = m->next_binding) {
    if (!members->emplace(m, cls).second) return false;
    symbols->push_back(m);
  }
  return true;
}
// What a using-declaration in an overload set may name: one member of
// the set it brought in ("using lib::swap;" of a set of templates).
bool overload_using_target_kind(std::uint8_t kind) { return kind == sk_routine || kind == sk_function_template; }
bool using_target_saved(const fe_symbol* sym) {
  const auto* target = static_cast<const fe_symbol*>(sym->data);
  return !(sym->flags2 & sf2_result_carrier) && !sym->supplement && target && !at_start.symbols.count(target) &&
         using_target_kind(target->kind);
}
bool has_entity_header(std::uint8_t kind) {
  return kind == iek_constant || kind == iek_type || kind == iek_variable || kind == iek_field || kind == iek_routine ||
         kind == iek_label || kind == iek_namespace || kind == iek_template;
}
// The attribute kinds kept: their handlers only mark the entity, its type
// or its parameters, or leave the record to be read again where the entity
// is used (format, deprecated, error and warning, nonnull at a call).
// A record ignored after its message (kind 0) and mode, whose handler
// replaces the entity's type, are kept too.
bool kept_attribute_kind(std::uint8_t kind) {
  switch (kind) {
    case ak_ignored:
    case ak_mode:
    case ak_align:
    case ak_deprecated:
    case ak_noreturn:
    case 11:  // noinline
    case 12:  // nothrow
    case 15:  // alloc_size
    case 16:  // always_inline
    case 17:  // artificial
    case 19:  // cold
    case ak_common:
    case 21:  // const
    case 24:  // error
    case ak_format:
    case 28:  // format_arg
    case 29:  // gnu_inline
    case 30:  // hot
    case 33:  // malloc
    case 34:  // may_alias
    case 36:  // no_instrument_function
    case ak_nocommon:
    case 39:  // nonnull
    case ak_abi_tag:
    case ak_packed:
    case 41:  // pure
    case 42:  // sentinel
    case ak_transparent_union:
    case ak_unused:
    case ak_used:
    case 49:  // warn_unused_result
    case 50:  // warning
    case ak_weak:
    case ak_alias:    // with its request, saved
    case ak_weakref:  // the same
    case ak_ifunc:    // the same
    case ak_vector_size:  // as mode: the entity's type replaced
    case ak_thread:
    case 45:  // tls_model
    case ak_section:
    case 25:  // externally_visible
      return true;
    default:
      return false;
  }
}

// A non-type default's constant standing for its expression (saved
// without its record: none as unpacked).
bool remade_default_constant(const il_constant* c) {
  return has_template_param_default_form(c) && (!c->template_param.operand || is_template_param_default(c));
}

// The constants kept: values, texts and the addresses of entities (the
// walker names each pointer these hold by its kind, which the restore
// checks). A constant's type and what its kind points to are never null,
// but for a designator of an initial value: it has no type, and names a
// field or (none) an index.
// A restored entry is checked twice: for its kinds as unpacked, before
// its pointers are set (linked: false), and once they are.
bool saved_constant(const il_constant* c, bool linked = true) {
  if (linked && !c->type && c->kind != ck_designator) return false;
  switch (c->kind) {
    case ck_integer:
    case ck_float:
    case ck_imaginary: return true;
    case ck_string: return (!linked || c->string.text) && c->string.length > 0 && c->string.length <= UINT32_MAX;
    case ck_complex: return !linked || c->complex_value;
    case ck_aggregate:
    case ck_designator: return true;
    case ck_dynamic_init: return !linked || c->dynamic_init;
    case ck_init_repeat: return !linked || c->init_repeat.repeated;
    // typeid of a type folds to the address of the type's object, made
    // where the unit is lowered: its base is the type.
    case ck_address:
      return (!linked || c->address.base) &&
             (c->address.base_kind == abk_routine || c->address.base_kind == abk_variable ||
              c->address.base_kind == abk_constant || c->address.base_kind == abk_nonstring_constant ||
              c->address.base_kind == abk_typeid);
    // A pointer to a member (none for a null one) through a path of
    // bases; the walker names the member a routine or a field by the
    // flag, which the restore checks.
    case ck_ptr_to_member:
      return !c->ptr_to_member.qualifier && !(c->ptr_to_member_flags & ~std::uint8_t{0x03});
    // A template's non-type parameter as its declaration uses it (a
    // pack's marked so).
    case ck_template_param:
      return (c->template_param.form == 0 && !c->template_param.operand && !c->template_param.second_operand &&
              (!c->template_param.word || constant_is_template_pack(c))) ||
             remade_default_constant(c) || (linked && is_deferred_bound(c) && !is_template_param_default(c)) ||
             has_deferred_default_form(c);
    default: return false;
  }
}
// The word of a string constant that points to its bytes, which may hold
// NULs: its text is saved as its length says.
constexpr std::size_t string_text_offset = offsetof(il_constant, string.text);
bool string_text_word(std::uint8_t kind, const void* entry, std::size_t offset) {
  return kind == iek_constant && offset == string_text_offset && static_cast<const il_constant*>(entry)->kind == ck_string;
}
// A variable-length array's bound expression (a parameter's written
// type, "int a[n]"): the walker leaves it to the scope's list of
// dimensions, and a prototype's has none, so the word is a slot of its own.
constexpr std::size_t vla_bound_offset = offsetof(il_type, array) + offsetof(il_array_part, bound_expression);
bool vla_bound_word(std::uint8_t kind, const void* entry, std::size_t offset) {
  if (kind != iek_type || offset != vla_bound_offset) return false;
  const auto* t = static_cast<const il_type*>(entry);
  return t->kind == tk_array && (t->array.bound_flags & abf_expression_bound) &&
         (t->array.array_flags & af_variable_length);
}
// A dependent-name type's supplement word holds its record, saved in a
// section of its own (the word clear among the entries' bytes).
bool dependent_name_word(const il_template_param_type_supplement* s) {
  const auto* owner = static_cast<const il_type*>(s->owner);
  return owner && dependent_name_of(owner) && reinterpret_cast<std::uintptr_t>(dependent_name_of(owner)) == s->word &&
         owner->template_param.param_supplement == s;
}
// A dependent decltype type's supplement word holds its record, saved in
// a section of its own (the word clear among the entries' bytes).
bool deferred_decltype_word(const il_template_param_type_supplement* s) {
  const auto* owner = static_cast<const il_type*>(s->owner);
  return owner && is_deferred_decltype(owner) && owner->template_param.param_supplement == s;
}
// What an entry's kind-dependent bytes must hold to be one this format saves.
const char* entry_beyond(const void* entry, std::uint8_t kind, bool linked = true) {
  if (kind == iek_type) {
    const auto* t = static_cast<const il_type*>(entry);
    if (!saved_type_kind(t->kind)) return "the header prefix declares types of other kinds";
    // A template's own parameter, or a dependent name (its record saved
    // beside the entries); a decltype over the parameters carries records
    // of the template code that are not.
    if (t->kind == tk_template_param && t->template_param.param_kind != 0 && !is_dependent_name_type(t) &&
        !has_deferred_decltype_form(t))
      return "the header prefix declares function templates of other kinds";
    // An expression bound is a variable-length array's; as unpacked, its
    // word is clear (only a slot of an expression sets it).
    if (t->kind == tk_array && (t->array.bound_flags & abf_expression_bound) &&
        (!(t->array.array_flags & af_variable_length) || (!linked && t->array.bound_expression)))
      return "the header prefix declares variable-length arrays";
  }
  if (kind == iek_constant && !saved_constant(static_cast<const il_constant*>(entry), linked)) {
    const auto* cc = static_cast<const il_constant*>(entry);
    fprintf(stderr, "TRACE constant kind %d form %d operand %p second %p word %ld linked %d type %p\n", cc->kind, cc->kind == ck_template_param ? cc->template_param.form : -1, cc->kind == ck_template_param ? (void*)cc->template_param.operand : nullptr, cc->kind == ck_template_param ? (void*)cc->template_param.second_operand : nullptr, cc->kind == ck_template_param ? (long)cc->template_param.word : 0L, linked, (void*)cc->type);
    return "the header prefix makes constants of other kinds";}
  if (kind == iek_attribute && !kept_attribute_kind(static_cast<const il_attribute*>(entry)->attribute_kind))
    return "the header prefix gives attributes";
  if (kind == iek_template_arg) {
    const auto* a = static_cast<const il_template_arg*>(entry);
    // A pack's elements follow its opener (tak_skipped), each marked.
    if ((a->arg_kind != tak_type && a->arg_kind != tak_nontype && a->arg_kind != tak_template &&
         a->arg_kind != tak_skipped) ||
        (a->flags & ~std::uint8_t{taf_from_default | taf_in_pack | taf_pack_expansion}))
      return "the header prefix makes template instances";
  }
  if (kind == iek_template_param_type_supplement &&
      (static_cast<const il_template_param_type_supplement*>(entry)->word & ~std::uintptr_t{tpw_pack}) &&
      !dependent_name_word(static_cast<const il_template_param_type_supplement*>(entry)) &&
      !deferred_decltype_word(static_cast<const il_template_param_type_supplement*>(entry)))
    return "the header prefix declares function templates of other kinds";
  // A namespace of its own scope, or an alias naming another namespace.
  if (kind == iek_namespace) {
    const auto* n = static_cast<const il_namespace*>(entry);
    if (n->is_alias > 1 || n->owned_type || (linked && !n->namespace_scope))
      return "the header prefix declares namespaces of other kinds";
  }
  return nullptr;
}

// Words that hold only marks and small fields whose padding may hold any
// bytes (a constant's flags and kind): never taken for a pointer.
bool plain_word(std::uint8_t kind, std::size_t offset) {
  return kind == iek_constant && offset == offsetof(il_constant, flags1);
}

// The typeref's kept chain end: a cache, made again when needed.
bool cache_word(std::uint8_t kind, const void* entry, std::size_t offset) {
  if (kind != iek_type || static_cast<const il_type*>(entry)->kind != tk_typeref) return false;
  return offset == offsetof(il_type, typeref) + offsetof(il_typeref_part, chain_end) ||
         offset == offsetof(il_type, typeref) + offsetof(il_typeref_part, chain_end_generation);
}

// The words of an entry made before the prefix that the prefix's entries
// may be linked in by: list links and list heads.
bool patchable_word(std::uint8_t kind, std::size_t offset) {
  switch (kind) {
    case iek_type: return offset == offsetof(il_type, next) || offset == offsetof(il_type, derived_types);
    case iek_routine: return offset == offsetof(il_routine, next);
    case iek_variable: return offset == offsetof(il_variable, next);
    case iek_constant: return offset == offsetof(il_constant, next);
    case iek_based_type_list_member: return offset == offsetof(il_based_type_list_member, next);
    case iek_namespace: return offset == offsetof(il_namespace, next);
    case iek_scope:
      return offset == offsetof(il_scope, constants) || offset == offsetof(il_scope, types) ||
             offset == offsetof(il_scope, variables) || offset == offsetof(il_scope, routines) ||
             offset == offsetof(il_scope, nested_scopes) || offset == offsetof(il_scope, asm_entries) ||
             offset == offsetof(il_scope, namespaces) || offset == offsetof(il_scope, dynamic_inits);
    default: return false;
  }
}

// The kinds of entry made before the prefix whose words a declaration of
// the prefix may complete in place: a predeclared struct it defines (the
// type and its class supplement), a builtin routine it declares again
// with attributes (the routine, its type's supplement and parameters),
// and the file scope's object lifetime, whose marks and list of children
// a body's kept lifetime (a try block's, a thrown object's) changes.
bool completable_kind(std::uint8_t kind) {
  return kind == iek_type || kind == iek_routine || kind == iek_variable || kind == iek_class_type_supplement ||
         kind == iek_routine_type_supplement || kind == iek_param_type || kind == iek_object_lifetime;
}

// The pointers the walker's description names in one entry, with kinds.
using named_list = std::vector<std::pair<std::uintptr_t, std::uint8_t>>;
named_list* named_out;
void* note_named(void* p, il_entry_kind kind) {
  if (p) named_out->push_back({reinterpret_cast<std::uintptr_t>(p), static_cast<std::uint8_t>(kind)});
  return p;
}
void walker_named_pointers(std::uint8_t kind, void* entry, named_list* out) {
  out->clear();
  named_out = out;
  il_walk_state saved = il_walk;
  il_walk = il_walk_state{};
  il_walk.pointer_hook = note_named;
  il_walk.link_hook = note_named;
  remap_entry_pointers(static_cast<il_entry_kind>(kind), entry);
  il_walk = saved;
  named_out = nullptr;
}
// A file-scope entry's bytes apart, with its prefix words, for the walker
// to read as it reads the entry.
struct entry_copy {
  std::vector<std::uint64_t> words;
  entry_copy(const void* entry, std::size_t size) : words(2 + (size + 7) / 8, 0) {
    std::memcpy(&words[1], static_cast<const char*>(entry) - 8, 8);
    std::memcpy(&words[2], entry, size);
  }
  explicit entry_copy(const std::string& bytes, std::uint8_t flags) : words(2 + (bytes.size() + 7) / 8, 0) {
    words[1] = flags;
    std::memcpy(&words[2], bytes.data(), bytes.size());
  }
  char* entry() { return reinterpret_cast<char*>(&words[2]); }
};
bool named_among(const named_list& list, std::uintptr_t w) {
  for (const auto& n : list)
    if (n.first == w) return true;
  return false;
}

// An asm statement's clobber names its register by a text the walker does
// not name.
bool unnamed_text_word(std::uint8_t kind, std::size_t offset) {
  return kind == iek_asm_clobber && offset == offsetof(il_asm_clobber, word);
}
// The name of the alias template a layer over its use's type names (an
// identifier's characters, which the walker does not name).
bool alias_name_word(std::uint8_t kind, const void* entry, std::size_t offset) {
  return kind == iek_type && static_cast<const il_type*>(entry)->kind == tk_typeref &&
         offset == offsetof(il_type, typeref) + offsetof(il_typeref_part, alias_template_name);
}

// A pointer word the walker does not name that a saved entry may hold: an
// attribute's record of the entity it was applied to (an inline
// namespace's ABI tags among them), and the field of an
// anonymous union or struct that holds a member reached through it, and
// a variable-length array's bound expression, and a variable template
// instance's arguments.
bool unnamed_slot(std::uint8_t kind, const void* entry, std::size_t offset, std::uint8_t target) {
  if (vla_bound_word(kind, entry, offset)) return target == iek_expr_node;
  if (kind == iek_variable) return offset == offsetof(il_variable, template_args) && target == iek_template_arg;
  if (kind == iek_field) return offset == offsetof(il_field, words) && target == iek_field;
  // A template parameter type's supplement names the type it belongs to.
  if (kind == iek_template_param_type_supplement)
    return offset == offsetof(il_template_param_type_supplement, owner) && target == iek_type;
  return kind == iek_attribute && offset == offsetof(il_attribute, word2) &&
         (target == iek_routine || target == iek_variable || target == iek_type || target == iek_field ||
          target == iek_param_type || target == iek_namespace);
}

bool entity_name_spelling(std::string_view name);
bool identifier_spelling(std::string_view name);
const char* function_template_beyond_saved(const fe_symbol* sym);
bool member_template_saved(const function_template_record* r);
const char* class_template_beyond_saved(const fe_symbol* sym);
const char* variable_template_beyond_saved(const fe_symbol* sym);
bool member_nesting_beyond_saved(const member_definition* m);
bool outside_member_templates_beyond_saved(const class_template_record* r);
const char* template_param_standin_beyond_saved(const class_template_record* r, int depth = 0);
// How deep template template parameters' own lists may nest in a saved
// state (each level a stand-in of its own).
constexpr int saved_standin_depth = 32;
// "template <int> class": a template template parameter without a name,
// which stands for no stand-in (no name is declared for it).
inline bool unnamed_template_template_param(const template_param_info& p) {
  return p.kind == tpk_template && !p.name && !p.symbol;
}
const char* class_instances_beyond_saved(const class_template_record* r);
std::size_t token_index(const template_header* h, const cached_token* t);
std::uint32_t partial_number(const class_template_record* r, const template_header* h);

// The namespaces made before the prefix (C++'s std, __cxxabiv1) as they
// were: their last names, using-directives and inline members.
struct namespace_at_start {
  const symbol_namespace_supplement* supplement;
  const fe_symbol* last;
  const using_directive_record* directives_tail;
  const symbol_list_node* inline_members;
};
std::vector<namespace_at_start> namespace_names_at_start;

// The first name the prefix added to such a namespace, if any.
fe_symbol* first_added_name(const namespace_at_start& n) {
  return n.last ? n.last->next_in_scope : n.supplement->names.first;
}

// --- Entities: capture ------------------------------------------------------------------------------

struct entity_capture {
  walked_entries fresh;  // the prefix's entries, in walk order
  address_map<std::uint32_t> fresh_index;
  address_map<std::uint8_t> kind_of;  // every entry walked
  std::vector<fe_symbol*> symbols;
  std::unordered_map<const fe_symbol*, std::uint32_t> symbol_index;
  std::uintptr_t low = ~std::uintptr_t{0}, high = 0;
  // The addresses of the entries walked and the symbols, sorted: a word
  // near one of them may be a pointer.
  std::vector<std::uintptr_t> addresses;
  const char* reason = nullptr;
  // The constants of non-type defaults read per use the saved headers
  // name (their records made again when restored).
  std::unordered_set<const void*> remade_defaults;
};

// The pointers the walker's description names in one entry, with kinds.
std::unordered_map<std::uintptr_t, std::uint8_t>* reported;
void* note_reported(void* p, il_entry_kind kind) {
  if (p) reported->emplace(reinterpret_cast<std::uintptr_t>(p), static_cast<std::uint8_t>(kind));
  return p;
}

// A word's reference; false when it refers to something not saved.
bool ref_of(entity_capture& c, std::uintptr_t w, std::uint8_t kind, saved_ref* r,
            std::size_t counted = std::string_view::npos) {
  *r = saved_ref{};
  if (!w) return true;
  const void* p = reinterpret_cast<const void*>(w);
  if (text_kind(kind)) {
    const char* text = static_cast<const char*>(p);
    std::size_t length = counted != std::string_view::npos ? counted : std::strlen(text);
    identifier_entry* id = counted != std::string_view::npos ? nullptr : find_identifier(text, length);
    r->cls = id && id->name == text ? er_identifier : er_text;
    r->text = std::string_view(text, length);
    return true;
  }
  if (auto it = c.fresh_index.find(p); it != nullptr) {
    r->cls = er_new;
    r->value = *it;
  } else if (auto old = at_start.index.find(p); old != nullptr) {
    r->cls = er_old;
    r->value = *old;
  } else {
    return false;
  }
  r->kind = c.kind_of[p];
  return kind == 0 || r->kind == kind;
}

// The texts and names saved, each once, by number.
struct name_table {
  std::unordered_map<std::string_view, std::uint32_t> index;
  std::vector<std::string_view> names;
  std::uint32_t number(std::string_view name) {
    auto [it, fresh] = index.emplace(name, static_cast<std::uint32_t>(names.size()));
    if (fresh) names.push_back(name);
    return it->second;
  }
};

void put_ref(std::string& out, const saved_ref& r, name_table* names = nullptr) {
  out.push_back(static_cast<char>(r.cls));
  if (r.cls == er_identifier || r.cls == er_text) {
    put_var(out, names->number(r.text));
    return;
  }
  if (r.cls == er_null) return;
  out.push_back(static_cast<char>(r.kind));
  put_var(out, r.value);
}

// A pointer the prefix changed in an entry made before it: the entry, the
// offset, the old and new references, and whether it is a pointer the
// walker names (a completed entry's: checked against the walker's names on
// reading) or one of the words every entry of the kind may change.
void put_pointer_patch(std::string& out, std::uint32_t entry, std::size_t at, const saved_ref& from,
                       const saved_ref& to, bool named) {
  put32(out, entry);
  put32(out, static_cast<std::uint32_t>(at));
  put_ref(out, from);
  put_ref(out, to);
  out.push_back(named ? 1 : 0);
}

// A C struct or union symbol's supplement: its position, access, flags
// and scope. False when it holds parts a C prefix does not save (the C++
// ones), nothing written then.
// The special members and names a C++ class's supplement records, as
// symbol numbers + 1 (0: none).
constexpr int class_special_count = 8;
void class_specials(const symbol_class_supplement* cs, fe_symbol* out[class_special_count]) {
  fe_symbol* const v[class_special_count] = {cs->constructor,     cs->second_special,      cs->destructor,
                                             cs->injected_name,   cs->name_as_member,      cs->assignment_operator,
                                             cs->pending_implicit_destructor, cs->friends};
  for (int k = 0; k < class_special_count; ++k) out[k] = v[k];
}
void set_class_specials(symbol_class_supplement* cs, fe_symbol* const v[class_special_count]) {
  cs->constructor = v[0];
  cs->second_special = v[1];
  cs->destructor = v[2];
  cs->injected_name = v[3];
  cs->name_as_member = v[4];
  cs->assignment_operator = v[5];
  cs->pending_implicit_destructor = v[6];
  cs->friends = v[7];
}

// A struct or union symbol's supplement: its position, access, flags and
// scope, and (a C++ class's, `index` given) its special members' symbols.
// False when it holds parts not saved, nothing written then.
bool put_class_supplement(std::string& out, const symbol_class_supplement* cs,
                          const std::unordered_map<const fe_symbol*, std::uint32_t>* index = nullptr) {
  fe_symbol* specials[class_special_count];
  class_specials(cs, specials);
  // (A C++ class's conversion templates are saved with its member
  // templates: put_member_templates.)
  if (cs->finalizer || cs->property || cs->member_cache || (cs->conversion_templates && !index) ||
      cs->represented_type ||
      cs->words[0] || cs->words[1] || cs->words[2] || cs->words[3] || cs->minus_one != -1)
    return false;
  std::uint32_t numbers[class_special_count] = {};
  for (int k = 0; k < class_special_count; ++k) {
    if (!specials[k]) continue;
    if (!index) return false;
    auto it = index->find(specials[k]);
    if (it == index->end()) return false;
    numbers[k] = it->second + 1;
  }
  put_var(out, cs->first_position.seq);
  put_var(out, cs->first_position.column);
  out.push_back(static_cast<char>(cs->default_access));
  out.push_back(static_cast<char>(cs->flags));
  out.push_back(static_cast<char>(cs->lookup_flags));
  put_var(out, static_cast<std::uint32_t>(cs->scope_number));
  if (index)
    for (std::uint32_t n : numbers) put_var(out, n);
  return true;
}

// A class's using-declaration of a base's member ("using base::f;"): the
// member's symbol (a member of a class, never another projection, which
// lookup would follow) and the base class record it is reached through.
bool member_projection_target_kind(std::uint8_t kind) {
  switch (kind) {
    case sk_member_function:
    case sk_overloaded_function:
    case sk_field:
    case sk_static_data_member:
    case sk_type:
    case sk_class_or_struct:
    case sk_union:
    case sk_enum:
    case sk_constant:
      return true;
    default:
      return false;
  }
}
bool member_projection_ref(entity_capture& c, const fe_symbol* s, saved_ref* data) {
  const auto* record = static_cast<const symbol_projection_record*>(s->data);
  auto it = record ? c.symbol_index.find(record->target) : c.symbol_index.end();
  if (it == c.symbol_index.end() || !(s->flags1 & sf1_is_member) || !member_projection_target_kind(it->first->kind) ||
      !(it->first->flags1 & sf1_is_member))
    return false;
  data->cls = er_symbol;
  data->value = it->second;
  return true;
}
bool put_projection_base(std::string& out, entity_capture& c, const fe_symbol* s) {
  saved_ref base;
  const auto* record = static_cast<const symbol_projection_record*>(s->data);
  if (!ref_of(c, reinterpret_cast<std::uintptr_t>(record->base_class), iek_base_class, &base) || base.cls == er_old)
    return false;
  put_ref(out, base);
  return true;
}

// Near an entry or symbol: the entries and symbols lie in blocks of
// memory far apart (the regions, the heap), and a plain word made of two
// numbers (a kind and a large line number) may fall between them.
bool looks_like_pointer(const entity_capture& c, std::uintptr_t w) {
  constexpr std::uintptr_t margin = std::uintptr_t{1} << 24;
  if (w < 0x10000 || w + margin < c.low || w > c.high + margin) return false;
  auto it = std::lower_bound(c.addresses.begin(), c.addresses.end(), w);
  return (it != c.addresses.end() && *it - w <= margin) || (it != c.addresses.begin() && w - *(it - 1) <= margin);
}

// How many records the file scope's directive lists had at the prefix's
// start: its kept ones, those its entry made, its entry's targets, and the
// unit's namespace imports; and whether the entry walked every scope.
std::uint32_t directive_counts_at_start[4] = {};
bool full_walk_at_start = false;
template <class Next>
std::vector<const using_directive_record*> directives_after(const using_directive_record* r, std::uint32_t skip, Next next) {
  std::vector<const using_directive_record*> out;
  for (; r; r = r->*next)
    if (skip)
      --skip;
    else
      out.push_back(r);
  return out;
}
void count_directives(std::uint32_t* counts, bool* full_walk) {
  counts[0] = static_cast<std::uint32_t>(directives_after(file_scope_using_directives, 0, &using_directive_record::next_in_namespace).size());
  counts[1] = counts[2] = 0;
  *full_walk = false;
  if (scope_stack_depth >= 0) {
    counts[1] = static_cast<std::uint32_t>(directives_after(scope_stack[0].using_directives, 0, &using_directive_record::next_made).size());
    counts[2] = static_cast<std::uint32_t>(directives_after(scope_stack[0].using_targets, 0, &using_directive_record::next_target).size());
    *full_walk = scope_flag(scope_stack[0], sfl_full_walk);
  }
  counts[3] = static_cast<std::uint32_t>(unit_namespace_imports().size());
}

// A directive's record: the namespace it nominates (never an alias), its
// flags (none but active and inline) and depths.
bool put_directive(std::string& out, entity_capture& c, const using_directive_record* r) {
  saved_ref n;
  if (!r->nominated || r->nominated->is_alias ||
      !ref_of(c, reinterpret_cast<std::uintptr_t>(r->nominated), iek_namespace, &n) ||
      (r->flags & ~(udf_active | udf_inline)) || !(r->flags & udf_active) || r->made_depth < -1 ||
      r->target_depth < -1 || r->made_depth > 0xFFFF || r->target_depth > 0xFFFF)
    return false;
  put_ref(out, n);
  out.push_back(static_cast<char>(r->flags));
  put_var(out, static_cast<std::uint32_t>(r->made_depth + 1));
  put_var(out, static_cast<std::uint32_t>(r->target_depth + 1));
  return true;
}

const char* const ends_inside_reason = "the header prefix ends inside a linkage specification, namespace or template";

// The namespace whose closing brace the prefix ends with: the token after
// the stop is read before its scope ends, and the state saved is the one
// its end leaves (its names bound on their member chains, its list
// complete, the directives its entry made off their target lists). Null
// when the parser is anywhere else, or the scope holds what its end would
// move (child scopes).
const il_namespace* closing_namespace() {
  if (scope_stack_depth != 1 || namespace_closing_depth() != 1) return nullptr;
  const scope_stack_entry& e = scope_stack[1];
  if ((e.kind != sck_namespace && e.kind != sck_namespace_extension) || !e.namespace_entity || e.child_scopes_head ||
      e.reuse_count || e.pushed_with)
    return nullptr;
  return e.namespace_entity;
}

// How many records a directive list or inline member list holds.
template <class T, class Next>
std::uint32_t list_length(const T* p, Next next) {
  std::uint32_t n = 0;
  for (; p; p = p->*next) ++n;
  return n;
}

// The using-directives and inline members the prefix added to the
// namespaces made before it: the new directives follow the list's tail at
// the start, the new inline members stand before its head then. False for
// a list changed otherwise, or an inline member not saved.
bool put_namespace_additions(std::string& out, entity_capture& c) {
  std::string rows;
  std::uint32_t count = 0;
  for (const namespace_at_start& n : namespace_names_at_start) {
    const symbol_namespace_supplement* ns = n.supplement;
    if (ns->using_directives_tail == n.directives_tail && ns->inline_members == n.inline_members) continue;
    const std::uint32_t* entry = ns->entity ? at_start.index.find(ns->entity) : nullptr;
    if (!entry) return false;
    std::uint32_t had = 0;
    const using_directive_record* r = ns->using_directives;
    if (n.directives_tail) {
      for (; r && r != n.directives_tail; r = r->next_in_namespace) ++had;
      if (!r) return false;
      ++had;
      r = r->next_in_namespace;
    }
    auto added = directives_after(r, 0, &using_directive_record::next_in_namespace);
    if ((added.empty() ? n.directives_tail : added.back()) != ns->using_directives_tail) return false;
    std::vector<std::uint32_t> members;
    const symbol_list_node* m = ns->inline_members;
    for (; m && m != n.inline_members; m = m->next) {
      auto it = c.symbol_index.find(m->symbol);
      if (it == c.symbol_index.end() || m->symbol->kind != sk_namespace) return false;
      members.push_back(it->second);
    }
    if (m != n.inline_members) return false;
    ++count;
    put_var(rows, *entry);
    put_var(rows, had);
    put_var(rows, list_length(n.inline_members, &symbol_list_node::next));
    put32(rows, static_cast<std::uint32_t>(added.size()));
    for (const using_directive_record* d : added)
      if (!put_directive(rows, c, d)) return false;
    put32(rows, static_cast<std::uint32_t>(members.size()));
    for (std::uint32_t k : members) put_var(rows, k);
  }
  put32(out, count);
  out += rows;
  return true;
}

// A field reached through an anonymous union or struct: its symbol's
// supplement the saved symbol that holds it, the unnamed object of one at
// namespace scope or the anonymous field inside another.
bool anonymous_held_field(const entity_capture& c, const fe_symbol* s) {
  const auto* holder = static_cast<const fe_symbol*>(s->supplement);
  return s->kind == sk_field && holder && (holder->kind == sk_variable || holder->kind == sk_field) &&
         c.symbol_index.contains(holder);
}
// A member of an anonymous union at namespace scope ("static union { int
// word; };"): a field's name bound in the namespace.
bool anonymous_union_member(const entity_capture& c, const fe_symbol* s) {
  return anonymous_held_field(c, s) && !(s->flags1 & sf1_is_member) && !s->parent;
}
// The fields so held, each its symbol's number and its holder's.
void put_anonymous_union_members(std::string& out, entity_capture& c) {
  std::string rows;
  std::uint32_t count = 0;
  for (std::size_t i = 0; i < c.symbols.size(); ++i)
    if (anonymous_held_field(c, c.symbols[i])) {
      ++count;
      put_var(rows, static_cast<std::uint32_t>(i));
      put_var(rows, c.symbol_index.find(static_cast<const fe_symbol*>(c.symbols[i]->supplement))->second);
    }
  put32(out, count);
  out += rows;
}

// The entry kind a block import's entity is of (0: it names a namespace).
std::uint8_t block_import_entity_kind(std::uint8_t k) {
  return k == uek_variable ? iek_variable : k == uek_routine ? iek_routine : k == uek_type ? iek_type : 0;
}
// The debug information's imports of the blocks of the routines the
// prefix defines: using-directives, aliases and using-declarations, in
// declaration order. Each names a saved block scope, and either the
// namespaces (an alias's, the nominated one) or the entity it brings in.
// One of a block no saved body holds (a template's definition checked in
// a scratch region, an instance's body made again by the unit) is left
// out: no routine restored reaches its scope.
bool put_block_imports(std::string& out, entity_capture& c) {
  std::vector<const namespace_import*> imports;
  for (const namespace_import& i : unit_block_namespace_imports())
    if (c.kind_of.contains(i.scope) || at_start.index.contains(i.scope)) imports.push_back(&i);
  put32(out, static_cast<std::uint32_t>(imports.size()));
  for (const namespace_import* p : imports) {
    const namespace_import& i = *p;
    saved_ref scope, alias, nominated, entity;
    const std::uint8_t kind = block_import_entity_kind(i.entity_kind);
    if (i.entity_kind > uek_type || !ref_of(c, reinterpret_cast<std::uintptr_t>(i.scope), iek_scope, &scope) ||
        scope.cls != er_new || !ref_of(c, reinterpret_cast<std::uintptr_t>(i.alias), iek_namespace, &alias) ||
        !ref_of(c, reinterpret_cast<std::uintptr_t>(i.nominated), iek_namespace, &nominated) ||
        !ref_of(c, reinterpret_cast<std::uintptr_t>(i.entity), kind, &entity) ||
        (kind ? (entity.cls == er_null || alias.cls != er_null || nominated.cls != er_null)
              : (entity.cls != er_null || nominated.cls == er_null)))
      return false;
    out.push_back(static_cast<char>(i.entity_kind));
    put_ref(out, scope);
    put_ref(out, alias);
    put_ref(out, nominated);
    put_ref(out, entity);
    put_var(out, i.position.seq);
    put_var(out, i.position.column);
  }
  return true;
}

// The entries and names the prefix made, written to `out`; *reason when
// something in them is not one this format saves.
// A token cache's tokens: identifiers by name, literals by their
// constants (a type the state holds); false for a token carrying anything
// else (a pragma, raw text, an entity, a user-defined literal's operator),
// one a name scan rewrote or resolved in place, or tokens not its own.
bool put_token_cache(std::string& out, entity_capture& c, name_table& names, const token_cache* cache) {
  std::uint32_t n = 0;
  for (const cached_token* t = cache->first; t; t = t->next) ++n;
  if (!n || cache->last->kind != tok_end_of_source) return false;
  put32(out, n);
  for (const cached_token* t = cache->first; t; t = t->next) {
    if (t->kind != t->read_kind || t->literal_operator || t->suffix ||
        (t->kind == tok_end_of_source) != (t->next == nullptr))
      return false;
    put_var(out, t->kind);
    out.push_back(static_cast<char>(t->payload_kind));
    put_var(out, t->position.seq);
    put_var(out, t->position.column);
    put_var(out, t->serial);
    put_var(out, t->capture_serial);
    if (t->payload_kind == cp_none) continue;
    if (t->payload_kind == cp_locator) {
      const name_locator& l = t->payload.locator;
      if (l.symbol || l.qualifier || l.accessor_owner || l.template_args || l.qualifier_record || l.special_type ||
          (l.state_flags & nls_in_error) ||
          (l.identifier && !identifier_spelling(std::string_view(l.identifier->name, l.identifier->length))))
        return false;
      put_var(out, l.identifier ? names.number(std::string_view(l.identifier->name, l.identifier->length)) + 1 : 0);
      put_var(out, l.position.seq);
      put_var(out, l.position.column);
      out.push_back(static_cast<char>(l.qual_flags));
      out.push_back(static_cast<char>(l.state_flags));
      out.push_back(static_cast<char>(l.name_flags));
      continue;
    }
    const il_constant* k = t->payload_kind == cp_constant ? t->payload.constant : nullptr;
    saved_ref type;
    if (!k || k->next || k->second_type || k->origin_expression || k->header.symbol || k->header.name ||
        k->header.external_name || k->header.correspondence || k->header.parent_scope ||
        k->header.enclosing_routine || k->header.qualifier || k->header.attributes ||
        (k->kind != ck_integer && k->kind != ck_float && k->kind != ck_string) ||
        !ref_of(c, reinterpret_cast<std::uintptr_t>(k->type), iek_type, &type) || type.cls == er_null)
      return false;
    out.push_back(static_cast<char>(k->kind));
    put_ref(out, type);
    for (std::uint8_t f : {k->flags1, k->flags2, k->flags3, k->flags4}) out.push_back(static_cast<char>(f));
    for (std::uint8_t f : {k->header.flags1, k->header.flags2, k->header.flags3, k->header.flags4})
      out.push_back(static_cast<char>(f));
    put_var(out, k->word10);
    put_var(out, k->header.position.seq);
    put_var(out, k->header.position.column);
    if (k->kind == ck_integer) {
      put_var(out, k->integer_value.bits);
    } else if (k->kind == ck_float) {
      std::uint64_t bits = 0;
      std::memcpy(&bits, &k->float_value.value, sizeof bits);
      put_var(out, bits);
    } else {
      if (!k->string.text || k->string.local_string_link || k->string.length > 0x7FFFFFFF) return false;
      put_var(out, k->string.length);
      out.append(k->string.text, k->string.length);
      put32(out, static_cast<std::uint32_t>(k->string.string_number));
    }
  }
  return true;
}

// Whether the tokens hold no marks of a lookup: a template's names are
// looked up afresh for each use (a forged mark would have the replay take
// a name for another).
bool tokens_unmarked(const token_cache* cache) {
  for (const cached_token* t = cache ? cache->first : nullptr; t; t = t->next)
    if (t->payload_kind == cp_locator &&
        (t->payload.locator.qual_flags || t->payload.locator.state_flags || t->payload.locator.name_flags))
      return false;
  return true;
}
// A non-type parameter's default naming earlier parameters ("int N =
// sizeof(T)", "bool = is_int<T>::value") is read for each use from its
// tokens. An integer's value is a constant standing for its expression
// over those parameters, which points at a record of the template code
// beside the IL: the constant is saved without it (the word cleared), and
// the record made again from the tokens when restored.
bool default_read_per_use(const template_param_info& p) {
  return p.kind == tpk_nontype && p.has_default && p.default_tokens != nullptr;
}
bool default_value_remade(const template_param_info& p) {
  return default_read_per_use(p) && is_template_param_default(p.default_value);
}
// Marks of a template parameter: 1 it has a default, 2 a pack, 4 its
// default is read per use from tokens (which follow its references), 8
// the default's value is made again from them.
std::uint8_t template_param_marks(const template_param_info& p) {
  return static_cast<std::uint8_t>((p.has_default ? 1 : 0) | (p.pack ? 2 : 0) | (default_read_per_use(p) ? 4 : 0) |
                                   (default_value_remade(p) ? 8 : 0));
}

bool put_template_header(std::string& out, entity_capture& c, name_table& names, const template_header* h);
// An unnamed template template parameter: no stand-in (0), the mark 2,
// its default template and its own list.
bool put_unnamed_template_template_param(std::string& out, entity_capture& c, name_table& names,
                                         const template_param_info& p) {
  saved_ref default_template;
  if (!ref_of(c, reinterpret_cast<std::uintptr_t>(p.default_template), iek_template, &default_template)) return false;
  put_var(out, 0u);
  out.push_back(2);
  put_ref(out, default_template);
  return put_template_header(out, c, names, p.inner);
}
// A template template parameter's stand-in (its symbol's number, and
// whether the parameter's name is that symbol or one naming it in
// another header) and its default template.
bool put_template_template_param(std::string& out, entity_capture& c, name_table& names, const template_param_info& p) {
  if (unnamed_template_template_param(p)) return put_unnamed_template_template_param(out, c, names, p);
  const class_template_record* r = class_template_of(p.symbol);
  saved_ref default_template;
  auto it = r ? c.symbol_index.find(r->symbol) : c.symbol_index.end();
  if (it == c.symbol_index.end() ||
      !ref_of(c, reinterpret_cast<std::uintptr_t>(p.default_template), iek_template, &default_template))
    return false;
  put_var(out, it->second);
  out.push_back(p.symbol == r->symbol ? 1 : 0);
  put_ref(out, default_template);
  return true;
}

// A template header: its entry, positions, marks, parameters and tokens.
bool put_template_header(std::string& out, entity_capture& c, name_table& names, const template_header* h) {
  saved_ref entry;
  if (!ref_of(c, reinterpret_cast<std::uintptr_t>(h->entry), iek_template, &entry) || entry.cls != er_new) return false;
  put_ref(out, entry);
  put_var(out, h->position.seq);
  put_var(out, h->position.column);
  put_var(out, h->end_position.seq);
  put_var(out, h->end_position.column);
  put_var(out, static_cast<std::uint32_t>(h->count));
  for (int i = 0; i < h->count; ++i) {
    const template_param_info& p = h->params[i];
    saved_ref type, default_type, default_value, param_constant;
    if (!ref_of(c, reinterpret_cast<std::uintptr_t>(p.type), iek_type, &type) ||
        !ref_of(c, reinterpret_cast<std::uintptr_t>(p.default_type), iek_type, &default_type) ||
        !ref_of(c, reinterpret_cast<std::uintptr_t>(p.default_value), iek_constant, &default_value) ||
        !ref_of(c, reinterpret_cast<std::uintptr_t>(p.param_constant), iek_constant, &param_constant))
      return false;
    out.push_back(static_cast<char>(p.kind));
    out.push_back(static_cast<char>(template_param_marks(p)));
    put_var(out, p.name ? names.number(std::string_view(p.name->name, p.name->length)) + 1 : 0);
    put_var(out, p.position.seq);
    put_var(out, p.position.column);
    put_var(out, p.default_position.seq);
    put_var(out, p.default_position.column);
    for (const saved_ref* r : {&type, &default_type, &default_value, &param_constant}) put_ref(out, *r);
    if (p.kind == tpk_template && !put_template_template_param(out, c, names, p)) return false;
    if (default_read_per_use(p) && (!tokens_unmarked(p.default_tokens) || !put_token_cache(out, c, names, p.default_tokens)))
      return false;
    if (default_value_remade(p)) c.remade_defaults.insert(p.default_value);
  }
  if (!tokens_unmarked(h->tokens)) return false;
  out.push_back(h->tokens ? 1 : 0);
  return !h->tokens || put_token_cache(out, c, names, h->tokens);
}

// A template's declaration's header and its definition's: none, the same,
// or its own.
bool put_template_headers(std::string& out, entity_capture& c, name_table& names, const template_header* header,
                          const template_header* definition) {
  if (!put_template_header(out, c, names, header)) return false;
  out.push_back(static_cast<char>(!definition ? 0 : definition == header ? 1 : 2));
  return !definition || definition == header || put_template_header(out, c, names, definition);
}

// The numbers of the captured symbols of one kind, in the symbols' order:
// a template section holds a record for each.
std::vector<std::uint32_t> symbols_of_kind(const entity_capture& c, std::uint8_t kind) {
  std::vector<std::uint32_t> found;
  for (std::size_t i = 0; i < c.symbols.size(); ++i)
    if (c.symbols[i]->kind == kind) found.push_back(static_cast<std::uint32_t>(i));
  return found;
}

// The function templates the saved symbols hold, in the symbols' order:
// each one's symbol number, marks, type and namespace, and its
// declaration's header and its definition's (none, the same, or its own).
// Their declarations' parts that the template code keeps beside the
// entries (dependent names, decltype and bounds, noexcept conditions read
// per instance, default arguments over the template's parameters) are
// saved in sections of their own.
bool put_function_templates(std::string& out, entity_capture& c, name_table& names, const char** reason) {
  const std::vector<std::uint32_t> saved = symbols_of_kind(c, sk_function_template);
  *reason = "the header prefix declares function templates of other kinds";
  put32(out, static_cast<std::uint32_t>(saved.size()));
  for (std::uint32_t i : saved) {
    const fe_symbol* sym = c.symbols[i];
    const function_template_record* r = function_template_of(sym);
    if (!r || function_template_beyond_saved(sym)) return false;
    saved_ref type, home;
    if (!ref_of(c, reinterpret_cast<std::uintptr_t>(r->type), iek_type, &type) || type.cls != er_new ||
        !ref_of(c, reinterpret_cast<std::uintptr_t>(r->home_namespace), iek_namespace, &home))
      return false;
    put_var(out, i);
    out.push_back(static_cast<char>((r->is_static ? 1 : 0) | (r->is_inline ? 2 : 0) | (r->is_constexpr ? 4 : 0) |
                                    (r->is_deleted ? 8 : 0) | (r->referenced ? 16 : 0)));
    put_ref(out, type);
    put_ref(out, home);
    if (!put_template_headers(out, c, names, r->header, r->definition)) return false;
    // Its instances in its list's order: each one's routine's symbol,
    // whether it is queued and joined the file scope's routines, and where
    // it was asked for.
    std::uint32_t instances = 0;
    for (const function_instance* k = r->instances; k; k = k->next) ++instances;
    put_var(out, instances);
    for (const function_instance* k = r->instances; k; k = k->next) {
      auto it = c.symbol_index.find(k->symbol);
      if (it == c.symbol_index.end()) return false;
      put_var(out, it->second);
      // An explicit specialization is marked queued and made only so that
      // no use makes it (put_instance_marks says which).
      out.push_back(static_cast<char>((k->queued && !k->specialized ? 1 : 0) | (k->in_scope ? 2 : 0) |
                                      (k->instantiated && !k->specialized ? 4 : 0)));
      put_var(out, k->requested_at.seq);
      put_var(out, k->requested_at.column);
    }
  }
  // The queued instances in the order their definitions are to be made:
  // all of them the saved templates' (none was queued before the prefix).
  *reason = "the header prefix makes template instances";
  const auto& pending = pending_function_instances();
  if (pending_instances_at_start) return false;
  put_var(out, static_cast<std::uint32_t>(pending.size()));
  for (const function_instance* k : pending) {
    auto it = c.symbol_index.find(k->symbol);
    if (!k->queued || it == c.symbol_index.end() || !function_template_of(k->tmpl->symbol) ||
        !c.symbol_index.count(k->tmpl->symbol))
      return false;
    put_var(out, it->second);
  }
  *reason = "the header prefix declares entities of other kinds";
  return true;
}

// The saved function templates' instances, in the order their records
// are written: the numbers the requests between them use.
std::vector<const function_instance*> saved_function_instances(const entity_capture& c) {
  std::vector<const function_instance*> all;
  for (std::uint32_t i : symbols_of_kind(c, sk_function_template))
    for (const function_instance* k = function_template_of(c.symbols[i])->instances; k; k = k->next) all.push_back(k);
  return all;
}
// The instances another instance's definition asked for (a constant
// evaluation of the prefix read the requester's body): each one's number
// and its requester's, so that the depth of the instances the unit makes
// later counts the prefix's chain of requests. A requester that is no
// saved instance, or whose body was not read, is not saved. Then the
// explicit specializations' numbers: each has its own definition (a body
// of its routine) or is declared only, and a declaration after the stop
// may not specialize it again (but may define one declared only), nor a
// use ask for it to be made.
bool put_instance_marks(std::string& out, const entity_capture& c, const char** reason) {
  const std::vector<const function_instance*> all = saved_function_instances(c);
  std::unordered_map<const function_instance*, std::uint32_t> number;
  for (std::size_t k = 0; k < all.size(); ++k) number.emplace(all[k], static_cast<std::uint32_t>(k));
  std::string rows;
  std::uint32_t count = 0;
  for (std::size_t k = 0; k < all.size(); ++k) {
    if (!all[k]->requested_by) continue;
    auto it = number.find(all[k]->requested_by);
    if (it == number.end() || !all[k]->requested_by->instantiated) {
      *reason = "the header prefix makes template instances";
      return false;
    }
    put_var(rows, static_cast<std::uint32_t>(k));
    put_var(rows, it->second);
    ++count;
  }
  put_var(out, count);
  out += rows;
  std::vector<std::uint32_t> specialized;
  for (std::size_t k = 0; k < all.size(); ++k)
    if (all[k]->specialized) specialized.push_back(static_cast<std::uint32_t>(k));
  put_var(out, static_cast<std::uint32_t>(specialized.size()));
  for (std::uint32_t k : specialized) put_var(out, k);
  return true;
}

// A class template's instances in its list's order: each its class's
// symbol, its arguments, where it was asked for, the declaration it was
// read from with that declaration's arguments, whether its arguments
// name a template parameter, it is explicitly specialized, instantiated,
// and the type an alias template's use stands for.
bool put_class_instances(std::string& out, entity_capture& c, const class_template_record* r) {
  std::uint32_t count = 0;
  for (const class_instance* i = r->instances; i; i = i->next) ++count;
  put_var(out, count);
  for (const class_instance* i = r->instances; i; i = i->next) {
    auto it = c.symbol_index.find(i->cls->header.symbol);
    saved_ref args, pattern_args, expansion;
    if (it == c.symbol_index.end() || !ref_of(c, reinterpret_cast<std::uintptr_t>(i->args), iek_template_arg, &args) ||
        args.cls == er_old || !ref_of(c, reinterpret_cast<std::uintptr_t>(i->pattern_args), iek_template_arg, &pattern_args) ||
        pattern_args.cls == er_old ||
        !ref_of(c, reinterpret_cast<std::uintptr_t>(i->alias_expansion), iek_type, &expansion))
      return false;
    const bool primary = i->pattern && i->pattern == r->definition;
    put_var(out, it->second);
    put_ref(out, args);
    put_var(out, i->requested_at.seq);
    put_var(out, i->requested_at.column);
    put_var(out, !i->pattern ? 0 : primary ? 1 : partial_number(r, i->pattern) + 1);
    if (i->pattern && !primary) put_ref(out, pattern_args);
    out.push_back(static_cast<char>((i->dependent ? 1 : 0) | (i->specialized ? 2 : 0) | (i->instantiated ? 4 : 0)));
    if (i->dependent) put_ref(out, expansion);
  }
  return true;
}
// The out-of-class members of the saved instances waiting for the end of
// the declarations, in order: each its template's and instance's numbers
// among the saved ones, its definition's among its template's, the routine
// a reading found unused and the readings' marks.
bool put_waiting_class_members(std::string& out, entity_capture& c, const std::vector<std::uint32_t>& saved) {
  const std::vector<waiting_class_member> waiting = waiting_class_members();
  put_var(out, static_cast<std::uint32_t>(waiting.size()));
  for (const waiting_class_member& m : waiting) {
    std::uint32_t t = 0, k = 0, d = 0;
    while (t < saved.size() && class_template_of(c.symbols[saved[t]]) != m.inst->tmpl) ++t;
    if (t == saved.size()) return false;
    const class_instance* i = m.inst->tmpl->instances;
    for (; i && i != m.inst; i = i->next) ++k;
    const member_definition* def = m.inst->tmpl->members;
    for (; def && def != m.def; def = def->next) ++d;
    saved_ref routine;
    if (!i || !def || !ref_of(c, reinterpret_cast<std::uintptr_t>(m.routine), iek_routine, &routine) ||
        routine.cls == er_old)
      return false;
    put_var(out, t);
    put_var(out, k);
    put_var(out, d);
    put_ref(out, routine);
    out.push_back(static_cast<char>((m.forced ? 1 : 0) | (m.probe ? 2 : 0) | (m.deferred ? 4 : 0)));
  }
  return true;
}

// The kept bodies of the instances' member functions not read yet, in
// order: each its routine and class (saved ones), where it starts, its
// declaration's marks and parameter records (a C++ one's: no types,
// attributes or names of the prototype scope of their own), and its tokens.
bool put_kept_member_bodies(std::string& out, entity_capture& c, name_table& names) {
  const std::vector<kept_member_body> bodies = kept_member_bodies();
  put_var(out, static_cast<std::uint32_t>(bodies.size()));
  for (const kept_member_body& b : bodies) {
    saved_ref routine, cls;
    const decl_info& info = *b.info;
    if (!ref_of(c, reinterpret_cast<std::uintptr_t>(b.routine), iek_routine, &routine) || routine.cls != er_new ||
        !ref_of(c, reinterpret_cast<std::uintptr_t>(b.cls), iek_type, &cls) || cls.cls != er_new || info.second_list ||
        info.pending_diagnostics || info.prototype_scope || info.pending_pragmas || info.scope_type_records ||
        info.prototype_names || !b.cache)
      return false;
    put_ref(out, routine);
    put_ref(out, cls);
    put_var(out, b.position.seq);
    put_var(out, b.position.column);
    put_var(out, info.position.seq);
    put_var(out, info.position.column);
    out.push_back(static_cast<char>(info.flags));
    out.push_back(static_cast<char>(info.flags2));
    put_var(out, static_cast<std::uint32_t>(info.counter));
    put_var(out, static_cast<std::uint32_t>(info.param_index + 1));
    put_var(out, static_cast<std::uint32_t>(info.prototype_scope_depth + 1));
    std::uint32_t params = 0;
    for (const param_record* p = info.params; p; p = p->next) ++params;
    put_var(out, params);
    for (const param_record* p = info.params; p; p = p->next) {
      const fe_symbol* s = p->symbol;
      saved_ref type;
      if (p->default_arg || p->attributes || p->ordinal < 0 ||
          !ref_of(c, reinterpret_cast<std::uintptr_t>(p->declared_type), iek_type, &type) ||
          (s && (s->kind != sk_parameter || s->data != p || !s->identifier)))
        return false;
      std::uint8_t naming = s ? 1 : 0;
      for (int u = 0; s && u < unnamed_use_count; ++u)
        if (s->identifier == unnamed_identifier(static_cast<unnamed_identifier_use>(u))) naming = static_cast<std::uint8_t>(u + 2);
      if (naming == 1 && (is_shared_unnamed_identifier(s->identifier) || !identifier_spelling(s->identifier->name)))
        return false;
      out.push_back(static_cast<char>(naming));
      if (naming == 1) put_var(out, names.number(s->identifier->name));
      for (std::uint8_t f : {p->kind, p->flags, p->sclass}) out.push_back(static_cast<char>(f));
      put_var(out, static_cast<std::uint32_t>(p->ordinal));
      put_ref(out, type);
      for (const source_position* q : {&p->position, &p->second_position}) {
        put_var(out, q->seq);
        put_var(out, q->column);
      }
    }
    if (!put_token_cache(out, c, names, b.cache)) return false;
  }
  return true;
}

// The instances' member defaults and noexcept conditions kept to be read
// on first use, and their member classes kept to be defined once needed,
// each list in the order of its entries: a default's stand-in node (which
// the copies of its parameter hold), its class, the value a reading gave
// (none while unread) and its tokens; a condition's noexcept record, the
// routine type holding it, its class and tokens; a member class, the
// class it is a member of, the position past which its names are not
// seen, and its tokens. All are the prefix's own entries.
// The records in the order of the prefix's entries each is found by (its
// key's), each with that entry's number; false when one is not the
// prefix's own.
template <class R, class Key>
bool in_entry_order(entity_capture& c, const std::vector<R>& records, std::uint8_t kind, Key key,
                    std::vector<std::pair<std::uint32_t, R>>* out) {
  for (const R& record : records) {
    saved_ref ref;
    if (!ref_of(c, reinterpret_cast<std::uintptr_t>(key(record)), kind, &ref) || ref.cls != er_new) return false;
    out->push_back({ref.value, record});
  }
  std::sort(out->begin(), out->end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return true;
}
bool put_kept_member_parts(std::string& out, entity_capture& c, name_table& names) {
  auto fresh = [&](const void* entry, std::uint8_t kind, saved_ref* ref) {
    return ref_of(c, reinterpret_cast<std::uintptr_t>(entry), kind, ref) && ref->cls == er_new;
  };
  std::vector<std::pair<std::uint32_t, kept_member_default>> defaults;
  if (!in_entry_order(c, kept_member_defaults(), iek_expr_node, [](const kept_member_default& d) { return d.standin; },
                      &defaults))
    return false;
  put_var(out, static_cast<std::uint32_t>(defaults.size()));
  for (const auto& [standin, d] : defaults) {
    saved_ref cls, value;
    if (!fresh(d.cls, iek_type, &cls) || (d.value && !fresh(d.value, iek_expr_node, &value)) || !d.cache) return false;
    put_var(out, standin);
    put_ref(out, cls);
    put_ref(out, value);
    if (!put_token_cache(out, c, names, d.cache)) return false;
  }
  std::vector<std::pair<std::uint32_t, kept_member_noexcept>> conditions;
  if (!in_entry_order(c, kept_member_noexcepts(), iek_exception_specification,
                      [](const kept_member_noexcept& n) { return n.spec; }, &conditions))
    return false;
  put_var(out, static_cast<std::uint32_t>(conditions.size()));
  for (const auto& [spec, n] : conditions) {
    saved_ref routine, cls;
    if (!fresh(n.routine, iek_routine_type_supplement, &routine) || !fresh(n.cls, iek_type, &cls) || !n.cache)
      return false;
    put_var(out, spec);
    put_ref(out, routine);
    put_ref(out, cls);
    if (!put_token_cache(out, c, names, n.cache)) return false;
  }
  std::vector<std::pair<std::uint32_t, kept_nested_class>> classes;
  if (!in_entry_order(c, kept_nested_instance_classes(), iek_type, [](const kept_nested_class& k) { return k.cls; },
                      &classes))
    return false;
  put_var(out, static_cast<std::uint32_t>(classes.size()));
  for (const auto& [cls, k] : classes) {
    saved_ref owner;
    if (!fresh(k.owner, iek_type, &owner) || !k.cache) return false;
    put_var(out, cls);
    put_ref(out, owner);
    put_var(out, k.horizon.seq);
    put_var(out, k.horizon.column);
    if (!put_token_cache(out, c, names, k.cache)) return false;
  }
  return true;
}

// Whether the class template is a template template parameter's
// stand-in: its parameter's position + 1 (0 for a real template), and
// for a stand-in whether it is a pack and the number of its scope.
void put_template_param_standin(std::string& out, const class_template_record* r) {
  put_var(out, static_cast<std::uint32_t>(r->param_position));
  if (!r->param_position) return;
  out.push_back(r->param_pack ? 1 : 0);
  put_var(out, static_cast<std::uint32_t>(r->home_number));
}
// The member class templates defined outside the saved class templates:
// for each template in order their count, then each one's name, partial
// specialization, nested classes and headers.
bool put_outside_member_templates(std::string& out, entity_capture& c, name_table& names,
                                  const std::vector<std::uint32_t>& saved) {
  for (std::uint32_t i : saved) {
    const class_template_record* r = class_template_of(c.symbols[i]);
    const std::vector<outside_member_class_template> found = outside_member_class_templates_of(r);
    put_var(out, static_cast<std::uint32_t>(found.size()));
    for (const outside_member_class_template& o : found) {
      put_var(out, names.number(o.name));
      put_var(out, o.partial ? partial_number(r, o.partial->header) : 0);
      put_var(out, static_cast<std::uint32_t>(o.nested.size()));
      for (const char* n : o.nested) put_var(out, names.number(n));
      if (!put_template_header(out, c, names, o.outer) || !put_template_header(out, c, names, o.inner)) return false;
    }
  }
  return true;
}
// A member class mark, then the count and names of the classes the member
// is nested in.
void put_member_nesting(std::string& out, name_table& names, const member_definition* m) {
  out.push_back(m->member_class ? 1 : 0);
  put_var(out, static_cast<std::uint32_t>(m->nested_class_count));
  for (int k = 0; k < m->nested_class_count; ++k) put_var(out, names.number(m->nested_classes[k]));
}
// A template's partial specializations: their count, then each one's
// header and the arguments it matches.
bool put_partial_specializations(std::string& out, entity_capture& c, name_table& names,
                                 const partial_specialization* first) {
  std::uint32_t partials = 0;
  for (const partial_specialization* p = first; p; p = p->next) ++partials;
  put_var(out, partials);
  for (const partial_specialization* p = first; p; p = p->next) {
    saved_ref pattern;
    if (!put_template_header(out, c, names, p->header) ||
        !ref_of(c, reinterpret_cast<std::uintptr_t>(p->pattern), iek_template_arg, &pattern) || pattern.cls != er_new)
      return false;
    put_ref(out, pattern);
  }
  return true;
}
// The class templates the saved symbols hold, in the symbols' order: each
// one's symbol number, class key, namespace and stand-in marks, its declaration's
// header and its definition's (none, the same, or its own). Their
// instances are made after the stop, from the headers' tokens.
bool put_class_templates(std::string& out, entity_capture& c, name_table& names, const char** reason) {
  *reason = "the header prefix declares class templates of other kinds";
  const std::vector<std::uint32_t> saved = symbols_of_kind(c, sk_class_template);
  put32(out, static_cast<std::uint32_t>(saved.size()));
  for (std::uint32_t i : saved) {
    const class_template_record* r = class_template_of(c.symbols[i]);
    saved_ref home;
    if (!r || class_template_beyond_saved(c.symbols[i]) ||
        !ref_of(c, reinterpret_cast<std::uintptr_t>(r->home_namespace), iek_namespace, &home))
      return false;
    put_var(out, i);
    out.push_back(static_cast<char>(r->type_kind));
    put_ref(out, home);
    put_template_param_standin(out, r);
    if (!put_template_headers(out, c, names, r->header, r->definition)) return false;
    std::uint32_t members = 0;
    for (const member_definition* m = r->members; m; m = m->next) ++members;
    put_var(out, members);
    for (const member_definition* m = r->members; m; m = m->next) {
      put_var(out, m->member_name ? names.number(m->member_name) + 1 : 0);
      put_var(out, static_cast<std::uint32_t>(token_index(m->header, m->name_token)));
      put_var(out, m->partial_header ? partial_number(r, m->partial_header) : 0);
      out.push_back(static_cast<char>(m->member_template ? 1 : 0));
      put_member_nesting(out, names, m);
      if (!put_template_header(out, c, names, m->header)) return false;
    }
    if (!put_partial_specializations(out, c, names, r->partials)) return false;
    if (!put_class_instances(out, c, r)) return false;
  }
  if (!put_outside_member_templates(out, c, names, saved)) return false;
  if (!put_waiting_class_members(out, c, saved)) return false;
  *reason = "the header prefix makes template instances whose members wait to be read";
  if (!put_kept_member_bodies(out, c, names)) return false;
  *reason = "the header prefix makes template instances whose default arguments or noexcept conditions wait to be read";
  if (!put_kept_member_parts(out, c, names)) return false;
  *reason = "the header prefix declares entities of other kinds";
  return true;
}

// The variable templates the saved symbols hold, in the symbols' order
// (see saved_variable_template).
bool put_variable_templates(std::string& out, entity_capture& c, name_table& names, const char** reason) {
  *reason = "the header prefix declares variable templates of other kinds";
  const std::vector<std::uint32_t> saved = symbols_of_kind(c, sk_variable_template);
  put32(out, static_cast<std::uint32_t>(saved.size()));
  for (std::uint32_t i : saved) {
    variable_template_values v;
    std::vector<variable_instance_values> instances;
    saved_ref type, home;
    if (variable_template_beyond_saved(c.symbols[i]) || !variable_template_values_of(c.symbols[i], &v, &instances) ||
        !ref_of(c, reinterpret_cast<std::uintptr_t>(v.type), iek_type, &type) ||
        !ref_of(c, reinterpret_cast<std::uintptr_t>(v.home_namespace), iek_namespace, &home))
      return false;
    put_var(out, i);
    out.push_back(static_cast<char>(v.internal ? 1 : 0));
    put_ref(out, type);
    put_ref(out, home);
    if (!put_template_headers(out, c, names, v.header, v.definition)) return false;
    if (!put_partial_specializations(out, c, names, v.partials)) return false;
    put_var(out, static_cast<std::uint32_t>(instances.size()));
    for (const variable_instance_values& k : instances) {
      auto it = c.symbol_index.find(k.symbol);
      saved_ref args;
      if (it == c.symbol_index.end() || !ref_of(c, reinterpret_cast<std::uintptr_t>(k.args), iek_template_arg, &args) ||
          args.cls != er_new)
        return false;
      put_var(out, it->second);
      put_ref(out, args);
      put_var(out, k.requested_at.seq);
      put_var(out, k.requested_at.column);
      out.push_back(static_cast<char>((k.dependent ? 1 : 0) | (k.specialized ? 2 : 0) | (k.instantiated ? 4 : 0)));
    }
  }
  *reason = "the header prefix declares entities of other kinds";
  return true;
}

// An alias template's type over its parameters for each class template
// (none for a class), in the saved templates' order.
// A friend template's class of which it names a member function template
// ("template <class T> friend int Peeker::peek(T);"): a saved class or
// one made before the prefix, or none.
bool put_friend_member_class(std::string& out, entity_capture& c, const friend_template_view& f) {
  saved_ref member_of;
  if (!ref_of(c, reinterpret_cast<std::uintptr_t>(f.member_of), iek_type, &member_of) || (f.member_of && member_of.cls == er_null))
    return false;
  put_ref(out, member_of);
  return true;
}
// The friend templates the prefix's classes declared, in order (each
// befriending a namespace's template of a name: access checks after the
// stop read them), then the classes holding the definitions of the saved
// function templates a friend declaration defined ("template <class U>
// friend bool operator==(const X&, U) {...}": its instances read the
// body with the class's names).
bool put_friend_templates(std::string& out, entity_capture& c, name_table& names, const char** reason) {
  *reason = "the header prefix declares friends of other kinds";
  const std::size_t count = friend_template_count();
  if (count < friend_templates_at_start) return false;
  put32(out, static_cast<std::uint32_t>(count - friend_templates_at_start));
  for (std::size_t i = friend_templates_at_start; i < count; ++i) {
    friend_template_view f{};
    saved_ref declaring, ns;
    if (!plain_friend_template(i, &f) || !ref_of(c, reinterpret_cast<std::uintptr_t>(f.declaring), iek_type, &declaring) ||
        declaring.cls == er_null || !ref_of(c, reinterpret_cast<std::uintptr_t>(f.ns), iek_namespace, &ns) ||
        !entity_name_spelling(std::string_view(f.name->name, f.name->length)))
      return false;
    put_ref(out, declaring);
    put_ref(out, ns);
    put_var(out, names.number(std::string_view(f.name->name, f.name->length)));
    out.push_back(f.is_class ? 1 : 0);
    if (!put_friend_member_class(out, c, f)) return false;
  }
  std::vector<std::pair<std::uint32_t, saved_ref>> holders;
  for (std::uint32_t i : symbols_of_kind(c, sk_function_template)) {
    const function_template_record* r = function_template_of(c.symbols[i]);
    saved_ref cls;
    if (!r->friend_class) continue;
    if (!ref_of(c, reinterpret_cast<std::uintptr_t>(r->friend_class), iek_type, &cls) || cls.cls == er_null) return false;
    holders.push_back({i, cls});
  }
  put32(out, static_cast<std::uint32_t>(holders.size()));
  for (const auto& [symbol, cls] : holders) {
    put_var(out, symbol);
    put_ref(out, cls);
  }
  return true;
}

// The member function templates of classes among the saved function
// templates, in the symbols' order: each one's symbol number, class and
// the member declaration's parts its instances take.
bool put_member_templates(std::string& out, entity_capture& c, const char** reason) {
  *reason = "the header prefix declares function templates of other kinds";
  std::string rows;
  std::uint32_t count = 0;
  for (std::uint32_t i : symbols_of_kind(c, sk_function_template)) {
    const function_template_record* r = function_template_of(c.symbols[i]);
    if (!r->member_class) continue;
    saved_ref cls;
    if (!member_template_saved(r) || c.symbols[i]->parent != r->member_class ||
        !ref_of(c, reinterpret_cast<std::uintptr_t>(r->member_class), iek_type, &cls) || cls.cls != er_new)
      return false;
    ++count;
    put_var(rows, i);
    put_ref(rows, cls);
    for (std::uint8_t b : {r->special_kind, r->member_flags, r->access, static_cast<std::uint8_t>(r->defined_in_class)})
      rows.push_back(static_cast<char>(b));
  }
  put32(out, count);
  out += rows;
  // Each class's conversion templates, which lookup by a target type
  // searches: the class's symbol number and the templates' in the list's
  // order.
  rows.clear();
  count = 0;
  for (std::uint32_t i = 0; i < c.symbols.size(); ++i) {
    const fe_symbol* s = c.symbols[i];
    const auto* cs = s->kind == sk_class_or_struct || s->kind == sk_union
                         ? static_cast<const symbol_class_supplement*>(s->supplement) : nullptr;
    if (!cs || !cs->conversion_templates) continue;
    ++count;
    put_var(rows, i);
    put_var(rows, list_length(cs->conversion_templates, &symbol_list_node::next));
    for (const symbol_list_node* n = cs->conversion_templates; n; n = n->next) {
      auto it = c.symbol_index.find(n->symbol);
      const function_template_record* r = n->symbol->kind == sk_function_template ? function_template_of(n->symbol) : nullptr;
      if (it == c.symbol_index.end() || !r || r->special_kind != sfk_conversion || r->member_class != s->data) return false;
      put_var(rows, it->second);
    }
  }
  put32(out, count);
  out += rows;
  *reason = "the header prefix declares entities of other kinds";
  return true;
}

// The attributes of function templates' declarations (members' and
// namespaces'), which each instance takes (saved with the entries): the
// template's symbol number and the list's first entry, in the symbols'
// order.
bool put_function_template_attributes(std::string& out, entity_capture& c, const char** reason) {
  *reason = "the header prefix gives attributes";
  std::string rows;
  std::uint32_t count = 0;
  for (std::uint32_t i : symbols_of_kind(c, sk_function_template)) {
    const function_template_record* r = function_template_of(c.symbols[i]);
    if (!r->declaration_attributes) continue;
    saved_ref first;
    if (!ref_of(c, reinterpret_cast<std::uintptr_t>(r->declaration_attributes), iek_attribute, &first) ||
        first.cls != er_new)
      return false;
    ++count;
    put_var(rows, i);
    put_ref(rows, first);
  }
  put32(out, count);
  out += rows;
  return true;
}

bool put_alias_types(std::string& out, entity_capture& c, const char** reason) {
  *reason = "the header prefix declares alias templates of other kinds";
  for (std::uint32_t i : symbols_of_kind(c, sk_class_template)) {
    const class_template_record* r = class_template_of(c.symbols[i]);
    saved_ref alias;
    if (!ref_of(c, reinterpret_cast<std::uintptr_t>(r->alias_type), iek_type, &alias)) return false;
    put_ref(out, alias);
  }
  return true;
}

// The dependent names among the entries, in their order (see
// saved_dependent_name).
bool put_dependent_names(std::string& out, entity_capture& c, name_table& names, const char** reason) {
  *reason = "the header prefix declares function templates of other kinds";
  std::string rows;
  std::uint32_t count = 0;
  for (std::uint32_t i = 0; i < c.fresh.size(); ++i) {
    const auto& [entry, kind] = c.fresh[i];
    const auto* t = static_cast<const il_type*>(entry);
    if (kind != iek_type || !is_dependent_name_type(t)) continue;
    const dependent_name* n = dependent_name_of(t);
    saved_ref scope, args;
    if (!n || !n->name || !identifier_spelling(std::string_view(n->name->name, n->name->length)) ||
        !ref_of(c, reinterpret_cast<std::uintptr_t>(n->scope), iek_type, &scope) || scope.cls == er_null ||
        !ref_of(c, reinterpret_cast<std::uintptr_t>(n->args), iek_template_arg, &args))
      return false;
    put_var(rows, i);
    put_ref(rows, scope);
    put_var(rows, names.number(std::string_view(n->name->name, n->name->length)));
    put_ref(rows, args);
    rows.push_back(n->template_form ? 1 : 0);
    ++count;
  }
  put32(out, count);
  out += rows;
  return true;
}

// The deferred noexcept conditions, in the order they were read (see
// saved_noexcept_condition): each a saved template's or its instances'.
bool put_noexcept_conditions(std::string& out, entity_capture& c, name_table& names, const char** reason) {
  *reason = "the header prefix declares function templates of other kinds";
  std::vector<deferred_noexcept_condition> conditions;
  if (!deferred_noexcept_conditions(&conditions)) return false;
  put32(out, static_cast<std::uint32_t>(conditions.size()));
  for (const deferred_noexcept_condition& k : conditions) {
    saved_ref ns, cls;
    if (!k.tokens || !tokens_unmarked(k.tokens) ||
        !ref_of(c, reinterpret_cast<std::uintptr_t>(k.home_namespace), iek_namespace, &ns) ||
        !ref_of(c, reinterpret_cast<std::uintptr_t>(k.home_class), iek_type, &cls))
      return false;
    put_ref(out, ns);
    put_ref(out, cls);
    if (!put_token_cache(out, c, names, k.tokens)) return false;
    put_var(out, static_cast<std::uint32_t>(k.params.size()));
    for (const noexcept_condition_param& p : k.params) {
      saved_ref type;
      if (!p.name || !identifier_spelling(std::string_view(p.name->name, p.name->length)) ||
          !ref_of(c, reinterpret_cast<std::uintptr_t>(p.type), iek_type, &type) || type.cls == er_null)
        return false;
      put_var(out, names.number(std::string_view(p.name->name, p.name->length)));
      put_ref(out, type);
      put_var(out, p.position.seq);
      put_var(out, p.position.column);
      out.push_back(p.pack ? 1 : 0);
    }
    std::vector<std::uint32_t> specs;
    for (const il_exception_specification* spec : k.specs) {
      const std::uint32_t* at = c.fresh_index.find(spec);
      if (!at) return false;
      specs.push_back(*at);
    }
    std::sort(specs.begin(), specs.end());
    put_var(out, static_cast<std::uint32_t>(specs.size()));
    for (std::uint32_t s : specs) put_var(out, s);
  }
  return true;
}

// A dependent decltype's tree, each node after its operands (a node two
// parents share once), and its root's number + 1 (0: none).
bool put_operand_node(std::string& out, entity_capture& c, name_table& names, const decltype_operand_node* n,
                      std::unordered_map<const decltype_operand_node*, std::uint32_t>& number, int depth = 0) {
  if (number.count(n)) return true;
  if (depth > 256) return false;
  for (const decltype_operand_node* o : n->operands)
    if (!o || !put_operand_node(out, c, names, o, number, depth + 1)) return false;
  for (const decltype_operand_node* v : n->value_args)
    if (v && !put_operand_node(out, c, names, v, number, depth + 1)) return false;
  saved_ref type, resolved, entity, variable, field;
  if (!n->code || !operand_tree_code(n->code) || n->param < -1 || n->level < 0 ||
      !ref_of(c, reinterpret_cast<std::uintptr_t>(n->type), iek_type, &type) ||
      !ref_of(c, reinterpret_cast<std::uintptr_t>(n->resolved), iek_routine, &resolved) ||
      !ref_of(c, reinterpret_cast<std::uintptr_t>(n->entity), iek_constant, &entity) ||
      !ref_of(c, reinterpret_cast<std::uintptr_t>(n->variable), iek_variable, &variable) ||
      !ref_of(c, reinterpret_cast<std::uintptr_t>(n->field), iek_field, &field) ||
      n->expansions.size() > n->name_args.size() || n->value_args.size() > n->name_args.size())
    return false;
  put_var(out, *n->code ? names.number(n->code) + 1 : 0);
  for (const saved_ref* r : {&type, &resolved, &entity, &variable, &field}) put_ref(out, *r);
  put_var(out, static_cast<std::uint32_t>(n->param + 1));
  put_var(out, static_cast<std::uint32_t>(n->level));
  put_var(out, n->value);
  out.push_back(static_cast<char>((n->negative ? 1 : 0) | (n->floating ? 2 : 0)));
  put_var(out, n->name ? names.number(n->name) + 1 : 0);
  put_var(out, static_cast<std::uint32_t>(n->name_args.size()));
  for (std::size_t i = 0; i < n->name_args.size(); ++i) {
    saved_ref a;
    if (!ref_of(c, reinterpret_cast<std::uintptr_t>(n->name_args[i]), iek_type, &a)) return false;
    put_ref(out, a);
    out.push_back(static_cast<char>((i < n->expansions.size() && n->expansions[i] ? 1 : 0)));
    const decltype_operand_node* v = i < n->value_args.size() ? n->value_args[i] : nullptr;
    put_var(out, v ? number.at(v) + 1 : 0);
  }
  put_var(out, static_cast<std::uint32_t>(n->operands.size()));
  for (const decltype_operand_node* o : n->operands) put_var(out, number.at(o));
  const std::uint32_t at = static_cast<std::uint32_t>(number.size());
  number[n] = at;
  return true;
}
bool put_operand_tree(std::string& out, entity_capture& c, name_table& names, const decltype_operand_node* tree) {
  std::string nodes;
  std::unordered_map<const decltype_operand_node*, std::uint32_t> number;
  if (tree && !put_operand_node(nodes, c, names, tree, number)) return false;
  put_var(out, static_cast<std::uint32_t>(number.size()));
  out += nodes;
  put_var(out, tree ? number.at(tree) + 1 : 0);
  return true;
}

// The dependent decltype types among the entries, in their order (see
// saved_deferred_decltype).
bool put_deferred_decltypes(std::string& out, entity_capture& c, name_table& names, const char** reason) {
  *reason = "the header prefix declares function templates of other kinds";
  std::string rows;
  std::uint32_t count = 0;
  for (std::uint32_t i = 0; i < c.fresh.size(); ++i) {
    const auto& [entry, kind] = c.fresh[i];
    const bool type = kind == iek_type && has_deferred_decltype_form(static_cast<const il_type*>(entry));
    const bool bound = kind == iek_constant && is_deferred_bound(static_cast<const il_constant*>(entry)) &&
                       !is_template_param_default(static_cast<const il_constant*>(entry));
    const bool kept_default = kind == iek_constant && has_deferred_default_form(static_cast<const il_constant*>(entry));
    if (!type && !bound && !kept_default) continue;
    deferred_decltype_view d;
    saved_ref ns, cls;
    if (!(type           ? deferred_decltype_view_of(static_cast<const il_type*>(entry), &d)
          : kept_default ? deferred_default_view_of(static_cast<const il_constant*>(entry), &d)
                         : deferred_bound_view_of(static_cast<const il_constant*>(entry), &d)) ||
        !tokens_unmarked(d.tokens) ||
        !ref_of(c, reinterpret_cast<std::uintptr_t>(d.home_namespace), iek_namespace, &ns) ||
        !ref_of(c, reinterpret_cast<std::uintptr_t>(d.member_class), iek_type, &cls))
      return false;
    put_var(rows, i);
    put_ref(rows, ns);
    put_ref(rows, cls);
    put_var(rows, d.horizon.seq);
    put_var(rows, d.horizon.column);
    rows.push_back(static_cast<char>((d.member_form ? 1 : 0) | (d.value_only ? 2 : 0) | (d.kept_as_written ? 4 : 0) |
                                     (d.template_argument ? 8 : 0)));
    if (!put_token_cache(rows, c, names, d.tokens)) return false;
    put_var(rows, static_cast<std::uint32_t>(d.params.size()));
    for (const template_param_info& p : d.params) {
      if (p.name && !identifier_spelling(std::string_view(p.name->name, p.name->length))) return false;
      rows.push_back(static_cast<char>(p.kind));
      rows.push_back(p.pack ? 1 : 0);
      put_var(rows, p.name ? names.number(std::string_view(p.name->name, p.name->length)) + 1 : 0);
      put_var(rows, p.position.seq);
      put_var(rows, p.position.column);
    }
    put_var(rows, static_cast<std::uint32_t>(d.function_params.size()));
    for (const deferred_function_param& f : d.function_params) {
      saved_ref type;
      if (!f.name || !identifier_spelling(std::string_view(f.name->name, f.name->length)) || f.index < 0 ||
          f.level < 0 || !ref_of(c, reinterpret_cast<std::uintptr_t>(f.type), iek_type, &type) ||
          type.cls == er_null)
        return false;
      put_var(rows, names.number(std::string_view(f.name->name, f.name->length)));
      put_ref(rows, type);
      put_var(rows, static_cast<std::uint32_t>(f.index));
      put_var(rows, static_cast<std::uint32_t>(f.level));
      put_var(rows, f.position.seq);
      put_var(rows, f.position.column);
      rows.push_back(f.pack ? 1 : 0);
    }
    if (!put_operand_tree(rows, c, names, d.tree)) return false;
    ++count;
  }
  put32(out, count);
  out += rows;
  return true;
}

// An entry a template's records name that no scope lists, once.
void note_stray(void* entry, il_entry_kind kind, entity_capture& c, address_set* seen, walked_entries* strays) {
  if (entry && !c.kind_of.contains(entry) && !at_start.index.contains(entry) && seen->insert(entry))
    strays->push_back({entry, kind});
}
// Those of a template's headers: their template entries and their
// parameters' types and constants.
void note_class_template_strays(const class_template_record* r, entity_capture& c, address_set* seen,
                                walked_entries* strays, int depth = 0);
void note_template_header_strays(const template_header* const (&headers)[2], entity_capture& c, address_set* seen,
                                 walked_entries* strays, int depth = 0) {
  for (const template_header* h : headers) {
    if (!h) continue;
    note_stray(h->entry, iek_template, c, seen, strays);
    for (int i = 0; i < h->count; ++i) {
      // A template template parameter's default, and its stand-in's
      // entries (once: stand-ins are shared by the headers).
      if (h->params[i].kind == tpk_template) {
        note_stray(h->params[i].default_template, iek_template, c, seen, strays);
        if (unnamed_template_template_param(h->params[i]) && h->params[i].inner)
          note_template_header_strays({h->params[i].inner, nullptr}, c, seen, strays, depth + 1);
        const class_template_record* r = class_template_of(h->params[i].symbol);
        // (Nested deeper than a saved state keeps, the prefix is refused.)
        if (r && r->param_position && r->header && depth < saved_standin_depth && seen->insert(r))
          note_class_template_strays(r, c, seen, strays, depth + 1);
      }
      note_stray(h->params[i].type, iek_type, c, seen, strays);
      note_stray(h->params[i].default_type, iek_type, c, seen, strays);
      note_stray(h->params[i].default_value, iek_constant, c, seen, strays);
      note_stray(h->params[i].param_constant, iek_constant, c, seen, strays);
    }
  }
}
// A class template's: its headers', its outside members' and its partial
// specializations' headers', and the arguments those match.
void note_class_template_strays(const class_template_record* r, entity_capture& c, address_set* seen,
                                walked_entries* strays, int depth) {
  note_template_header_strays({r->header, r->definition}, c, seen, strays, depth);
  note_stray(r->alias_type, iek_type, c, seen, strays);
  for (const member_definition* m = r->members; m; m = m->next)
    note_template_header_strays({m->header, nullptr}, c, seen, strays);
  for (const outside_member_class_template& o : outside_member_class_templates_of(r))
    note_template_header_strays({o.outer, o.inner}, c, seen, strays);
  for (const partial_specialization* p = r->partials; p; p = p->next) {
    note_template_header_strays({p->header, nullptr}, c, seen, strays);
    for (il_template_arg* a = p->pattern; a; a = a->next) note_stray(a, iek_template_arg, c, seen, strays);
  }
  // Its instances' classes and arguments (a partial specialization's own
  // too), and the types alias templates' uses stand for.
  for (const class_instance* i = r->instances; i; i = i->next) {
    note_stray(i->cls, iek_type, c, seen, strays);
    note_stray(i->alias_expansion, iek_type, c, seen, strays);
    for (il_template_arg* a = i->args; a; a = a->next) note_stray(a, iek_template_arg, c, seen, strays);
    for (il_template_arg* a = i->pattern_args; a; a = a->next) note_stray(a, iek_template_arg, c, seen, strays);
  }
}
// A dependent name's scope and arguments, which only its record names:
// those of the entries from *scanned on.
void note_dependent_name_strays(entity_capture& c, std::size_t* scanned, address_set* seen, walked_entries* strays) {
  for (; *scanned < c.fresh.size(); ++*scanned) {
    const auto& [entry, kind] = c.fresh[*scanned];
    const dependent_name* n = kind == iek_type ? dependent_name_of(static_cast<const il_type*>(entry)) : nullptr;
    if (!n) continue;
    note_stray(n->scope, iek_type, c, seen, strays);
    for (il_template_arg* a = n->args; a; a = a->next) note_stray(a, iek_template_arg, c, seen, strays);
  }
}
// A function template's: its headers', its type and its instances'
// routines.
void note_function_template_strays(const function_template_record* r, entity_capture& c, address_set* seen,
                                   walked_entries* strays) {
  if (!r) return;
  note_stray(r->type, iek_type, c, seen, strays);
  // Each of its declarations' attributes (only the record names them).
  for (il_attribute* a = r->declaration_attributes; a; a = a->next) note_stray(a, iek_attribute, c, seen, strays);
  for (const function_instance* i = r->instances; i; i = i->next) note_stray(i->symbol->data, iek_routine, c, seen, strays);
  note_template_header_strays({r->header, r->definition}, c, seen, strays);
}

// A variable template's: its headers' and its partial specializations'
// (and the arguments those match), its type, and its instances'
// variables and arguments (a dependent instance's variable is on no
// scope's list).
void note_variable_template_strays(const fe_symbol* sym, entity_capture& c, address_set* seen, walked_entries* strays) {
  variable_template_values v;
  std::vector<variable_instance_values> instances;
  if (!variable_template_values_of(sym, &v, &instances)) return;
  note_stray(v.type, iek_type, c, seen, strays);
  note_template_header_strays({v.header, v.definition}, c, seen, strays);
  for (const partial_specialization* p = v.partials; p; p = p->next) {
    note_template_header_strays({p->header, nullptr}, c, seen, strays);
    for (il_template_arg* a = p->pattern; a; a = a->next) note_stray(a, iek_template_arg, c, seen, strays);
  }
  for (const variable_instance_values& i : instances) {
    note_stray(i.symbol ? i.symbol->data : nullptr, iek_variable, c, seen, strays);
    for (il_template_arg* a = i.args; a; a = a->next) note_stray(a, iek_template_arg, c, seen, strays);
  }
}

// Those of the member function templates of a class among the entries
// (one the prefix defined, or an instance's class): the class's names
// reach their records, which no scope lists.
void note_member_template_strays(const void* entry, std::uint8_t kind, entity_capture& c, address_set* seen,
                                 walked_entries* strays) {
  const auto* t = static_cast<const il_type*>(entry);
  if (kind != iek_type || (t->kind != tk_class && t->kind != tk_struct && t->kind != tk_union) || !t->header.symbol)
    return;
  const auto* cs = static_cast<const symbol_class_supplement*>(t->header.symbol->supplement);
  auto note = [&](const fe_symbol* m) {
    for (const fe_symbol* k = m->kind == sk_overloaded_function ? static_cast<const fe_symbol*>(m->data) : m; k;
         k = m->kind == sk_overloaded_function ? k->next_binding : nullptr)
      if (k->kind == sk_function_template) note_function_template_strays(function_template_of(k), c, seen, strays);
  };
  for (const fe_symbol* m = cs ? cs->members.first : nullptr; m; m = m->next_in_scope) note(m);
  // The constructors, bound nowhere.
  if (cs && cs->constructor) note(cs->constructor);
}

// Those of the instances' kept member defaults, noexcept conditions and
// member classes: a default's stand-in and value, a condition's
// noexcept record and routine type (a copy of a parameter may be all that
// held them), a member class.
void note_kept_member_part_strays(entity_capture& c, address_set* seen, walked_entries* strays) {
  for (const kept_member_default& d : kept_member_defaults()) {
    note_stray(d.standin, iek_expr_node, c, seen, strays);
    note_stray(d.value, iek_expr_node, c, seen, strays);
  }
  for (const kept_member_noexcept& n : kept_member_noexcepts()) {
    note_stray(n.spec, iek_exception_specification, c, seen, strays);
    note_stray(n.routine, iek_routine_type_supplement, c, seen, strays);
  }
  for (const kept_nested_class& k : kept_nested_instance_classes()) note_stray(k.cls, iek_type, c, seen, strays);
}

// The symbol of an external variable or routine declared in a block only:
// its scope has ended, and it is in no list (a file scope declaration's,
// a member's or an overload set's is saved with those).
// Each header of a function or class template: its declaration's, its
// definition's, its members' defined outside and its partial
// specializations'.
template <class F>
void for_each_template_header(const fe_symbol* s, F f) {
  if (const function_template_record* r = s->kind == sk_function_template ? function_template_of(s) : nullptr) {
    for (const template_header* h : {r->header, r->definition})
      if (h) f(h);
  } else if (const class_template_record* t = s->kind == sk_class_template ? class_template_of(s) : nullptr) {
    for (const template_header* h : {t->header, t->definition})
      if (h) f(h);
    for (const member_definition* m = t->members; m; m = m->next) f(m->header);
    for (const partial_specialization* p = t->partials; p; p = p->next) f(p->header);
  } else if (s->kind == sk_variable_template) {
    variable_template_values v;
    std::vector<variable_instance_values> instances;
    if (!variable_template_values_of(s, &v, &instances)) return;
    for (const template_header* h : {v.header, v.definition})
      if (h) f(h);
    for (const partial_specialization* p = v.partials; p; p = p->next) f(p->header);
  }
}
// The stand-ins of the saved templates' template template parameters,
// bound nowhere (each a class template of its own), after the symbols,
// those of their own lists' parameters after them.
void add_template_param_standins(entity_capture& c) {
  std::unordered_set<const fe_symbol*> known(c.symbols.begin(), c.symbols.end());
  for (std::size_t i = 0; i < c.symbols.size(); ++i)
    for_each_template_header(c.symbols[i], [&](const template_header* h) {
      for (int k = 0; k < h->count; ++k) {
        const template_param_info& p = h->params[k];
        const class_template_record* r = p.kind == tpk_template ? class_template_of(p.symbol) : nullptr;
        if (r && r->param_position && known.insert(r->symbol).second) c.symbols.push_back(r->symbol);
      }
    });
}

// The bases' constructor templates the prefix's classes inherit (see
// saved_entities): the uses, then the instances inherited already, then
// the constructors inherited from them, each in the order of its entries.
bool put_inherited_templates(std::string& out, entity_capture& c) {
  auto entry_of = [&](const void* p, std::uint8_t kind, std::uint32_t* at) {
    const std::uint32_t* it = c.fresh_index.find(p);
    if (!it || c.fresh[*it].second != kind) return false;
    *at = *it;
    return true;
  };
  std::vector<std::tuple<std::uint32_t, saved_ref, source_position>> uses;
  for (const inherited_template_use& u : inherited_template_uses()) {
    std::uint32_t cls = 0;
    saved_ref base;
    if (!entry_of(u.cls, iek_type, &cls) || !ref_of(c, reinterpret_cast<std::uintptr_t>(u.base), iek_type, &base) ||
        base.cls == er_null)
      return false;
    uses.emplace_back(cls, base, u.position);
  }
  // (A class's uses keep their order.)
  std::stable_sort(uses.begin(), uses.end(), [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
  put_var(out, static_cast<std::uint32_t>(uses.size()));
  for (const auto& [cls, base, position] : uses) {
    put_var(out, cls);
    put_ref(out, base);
    put_var(out, position.seq);
    put_var(out, position.column);
  }
  std::vector<std::pair<std::uint32_t, std::uint32_t>> instances, from;
  for (const auto& [cls, instance] : inherited_template_instances()) {
    std::uint32_t k = 0, i = 0;
    if (!entry_of(cls, iek_type, &k) || !entry_of(instance, iek_routine, &i)) return false;
    instances.push_back({k, i});
  }
  for (const auto& [routine, instance] : constructors_from_template_instances()) {
    std::uint32_t k = 0, i = 0;
    if (!entry_of(routine, iek_routine, &k) || !entry_of(instance, iek_routine, &i)) return false;
    from.push_back({k, i});
  }
  for (auto* rows : {&instances, &from}) {
    std::sort(rows->begin(), rows->end());
    put_var(out, static_cast<std::uint32_t>(rows->size()));
    for (const auto& [a, b] : *rows) {
      put_var(out, a);
      put_var(out, b);
    }
  }
  return true;
}

// The variable template instances' variables' symbols, bound nowhere,
// after the symbols, each template's in its list's order (a dependent
// instance's may be among the strays' symbols already: it stands once).
std::unordered_set<const fe_symbol*> add_variable_instance_symbols(entity_capture& c) {
  std::unordered_set<const fe_symbol*> found;
  std::unordered_set<const fe_symbol*> listed(c.symbols.begin(), c.symbols.end());
  for (std::size_t i = 0, n = c.symbols.size(); i < n; ++i) {
    variable_template_values v;
    std::vector<variable_instance_values> instances;
    if (c.symbols[i]->kind != sk_variable_template || !variable_template_values_of(c.symbols[i], &v, &instances)) continue;
    for (const variable_instance_values& k : instances)
      if (k.symbol && found.insert(k.symbol).second && listed.insert(k.symbol).second) c.symbols.push_back(k.symbol);
  }
  return found;
}

bool block_scope_extern(const fe_symbol* s, std::uint8_t kind) {
  return (kind == iek_variable || kind == iek_routine) && (s->kind == sk_variable || s->kind == sk_routine) &&
         !(s->flags1 & (sf1_is_member | sf1_not_bound)) && !s->parent && s->binding_depth > 0;
}

// The closures the prefix made, in the order made (each lambda's after
// those of its body): what the lambda module keeps of each outside the IL.
bool put_closures(std::string& out, entity_capture& c, name_table& names, const std::vector<closure_state>& closures) {
  auto ref = [&](const void* p, std::uint8_t kind, saved_ref* r) {
    return ref_of(c, reinterpret_cast<std::uintptr_t>(p), kind, r);
  };
  // A reference to an entry (null, saved, or one made before the prefix).
  auto put_entry = [&](const void* p, std::uint8_t kind) {
    saved_ref r;
    if (!ref(p, kind, &r)) return false;
    put_ref(out, r);
    return true;
  };
  auto put_symbol = [&](const fe_symbol* s) {
    auto it = s ? c.symbol_index.find(s) : c.symbol_index.end();
    if (s && it == c.symbol_index.end()) return false;
    put_var(out, s ? it->second + 1 : 0);
    return true;
  };
  put32(out, static_cast<std::uint32_t>(closures.size()));
  for (const closure_state& k : closures) {
    saved_ref closure, op, context, variable, cls, field, outer_this, ctor;
    // (A generic lambda's call operators are its instances.)
    if (!ref(k.closure, iek_type, &closure) || closure.cls != er_new || !ref(k.call_operator, iek_routine, &op) ||
        (op.cls == er_null) != (k.generic_tokens != nullptr) ||
        !ref(k.default_constructor, iek_routine, &ctor) || ctor.cls == er_old ||
        !ref(k.context_field, iek_field, &field) || field.cls == er_old ||
        !ref(k.outer_this_type, iek_type, &outer_this) ||
        op.cls == er_old || !ref(k.context, 0, &context) || context.cls == er_null ||
        (context.kind != iek_routine && context.kind != iek_scope && context.kind != iek_variable &&
         context.kind != iek_field) ||
        !ref(k.context_variable, iek_variable, &variable) || variable.cls == er_old ||
        !ref(k.context_class, iek_type, &cls) || k.number < 0)
      return false;
    for (const saved_ref& r : {closure, op, context, variable, cls, field, outer_this, ctor}) put_ref(out, r);
    put_var(out, k.position.seq);
    put_var(out, k.position.column);
    put_var(out, static_cast<std::uint32_t>(k.number));
    out.push_back(static_cast<char>((k.nested ? 1 : 0) | (k.members_shared ? 2 : 0) | (k.default_trivial ? 4 : 0) |
                                    (k.default_declared_deleted ? 8 : 0) | (k.generic_tokens ? 16 : 0) |
                                    (k.has_default ? 32 : 0) | (k.default_by_reference ? 64 : 0)));
    put32(out, static_cast<std::uint32_t>(k.captures.size()));
    for (const closure_state::capture_member& m : k.captures) {
      saved_ref member;
      if (!m.field || !ref(m.field, iek_field, &member) || member.cls != er_new) return false;
      put_ref(out, member);
      out.push_back(static_cast<char>((m.of_this ? 1 : 0) | (m.by_reference ? 2 : 0) | (m.implicit ? 4 : 0)));
      put_var(out, m.position.seq);
      put_var(out, m.position.column);
      if (!put_symbol(m.symbol)) return false;
    }
    put32(out, static_cast<std::uint32_t>(k.conversions.size()));
    for (const closure_state::pointer_conversion& v : k.conversions)
      for (const il_routine* r : {v.call_operator, v.invoker, v.conversion}) {
        saved_ref routine;
        if (!ref(r, iek_routine, &routine) || routine.cls != er_new) return false;
        put_ref(out, routine);
      }
    if (!k.generic_tokens) continue;
    if (!put_token_cache(out, c, names, k.generic_tokens) || k.base_depth < 0 || k.base_scope_number < 0 ||
        k.instances.size() != k.instance_arguments.size())
      return false;
    put_var(out, static_cast<std::uint32_t>(k.base_depth));
    put_var(out, static_cast<std::uint32_t>(k.base_scope_number));
    put_var(out, k.end_position.seq);
    put_var(out, k.end_position.column);
    put32(out, static_cast<std::uint32_t>(k.instances.size()));
    for (std::size_t i = 0; i < k.instances.size(); ++i) {
      saved_ref routine;
      if (!ref(k.instances[i], iek_routine, &routine) || routine.cls != er_new) return false;
      put_ref(out, routine);
      put32(out, static_cast<std::uint32_t>(k.instance_arguments[i].size()));
      for (const il_type* t : k.instance_arguments[i])
        if (!put_entry(t, iek_type)) return false;
    }
    const generic_lambda_signature& sig = k.signature;
    if (sig.params.size() != sig.deduced.size() || sig.pack < -1) return false;
    put32(out, static_cast<std::uint32_t>(sig.params.size()));
    for (std::size_t i = 0; i < sig.params.size(); ++i) {
      if (!put_entry(sig.params[i], iek_type)) return false;
      out.push_back(sig.deduced[i] ? 1 : 0);
    }
    put_var(out, static_cast<std::uint32_t>(sig.pack + 1));
    if (!put_entry(sig.written_return, iek_type)) return false;
    out.push_back(sig.read ? 1 : 0);
    put32(out, static_cast<std::uint32_t>(k.local_names.size()));
    for (const fe_symbol* n : k.local_names)
      if (!n || !put_symbol(n)) return false;
    if (!put_entry(k.home_class, iek_type) || !put_entry(k.home_namespace, iek_namespace)) return false;
    put32(out, static_cast<std::uint32_t>(k.reported_defaults.size()));
    for (const source_position& p : k.reported_defaults) {
      put_var(out, p.seq);
      put_var(out, p.column);
    }
  }
  return true;
}

bool put_explicit_instantiations(std::string& out, const entity_capture& c);
// A template's attributes copied to its instances are entries no read
// made.
std::uint64_t attribute_copies_at_start = 0;
// The copies of templates' attributes the prefix made in the file
// scope's region that the walk from the scopes' lists did not reach.
std::vector<const il_attribute*> unlisted_attribute_copies(const address_set& walked) {
  std::vector<const il_attribute*> out;
  for (std::uint64_t k = attribute_copies_at_start; k < attribute_copies_count(); ++k)
    if (const il_attribute* a = attribute_copy_at(k); !walked.contains(a) && il_in_file_scope_region(a))
      out.push_back(a);
  return out;
}
// A namespace alias a block declares is on no scope's list and its
// symbol ended with the block: the debug information's import of it
// reaches it (saved with its routine's body; one of a template's
// definition checked in a scratch region is not saved).
void note_block_alias_strays(entity_capture& c, address_set* seen, walked_entries* strays) {
  std::unordered_set<int> body_regions;
  for (const auto& [entry, kind] : c.fresh)
    if (kind == iek_routine && static_cast<const il_routine*>(entry)->region)
      body_regions.insert(static_cast<const il_routine*>(entry)->region);
  for (const namespace_import& i : unit_block_namespace_imports())
    if (i.alias && body_regions.count(il_entry_region(i.scope)) && !c.kind_of.contains(i.alias) &&
        !at_start.index.contains(i.alias) && seen->insert(i.alias))
      strays->push_back({i.alias, iek_namespace});
}
// Entries of the bodies' regions reached from the file scope's, each put
// with the walked body of its region (none of a region no saved body has).
bool add_body_parts(const walked_entries& parts, std::vector<std::pair<const il_routine*, walked_entries>>* locals) {
  for (const auto& [entry, kind] : parts) {
    auto body = std::find_if(locals->begin(), locals->end(), [&](const auto& l) {
      return l.first->region == il_entry_region(entry);
    });
    if (body == locals->end()) return false;
    body->second.push_back({entry, kind});
  }
  return true;
}
bool put_entities(std::string& out, std::string* explicit_marks, const char** reason) {
  entity_capture c;
  *reason = "the header prefix declares entities of other kinds";
  if (!at_start.taken || !file_scope_il_scope || at_start.bytes.size() != at_start.entries.size()) return false;
  // The closures' records: their members for captures are fields of no
  // class's names (their symbols stand nowhere).
  std::vector<closure_state> closures;
  if (!closures_made_since(closures_at_start, &closures, reason)) return false;
  *reason = "the header prefix declares entities of other kinds";
  std::unordered_set<const void*> capture_fields;
  for (const closure_state& k : closures)
    for (const closure_state::capture_member& m : k.captures) capture_fields.insert(m.field);
  walked_entries now;
  walk_entries(&now);
  // Entries of a body's region the file scope's reach (the attributes of
  // a routine declared in a block): saved with that body.
  walked_entries body_parts;
  for (const auto& [entry, kind] : now) {
    c.kind_of[entry] = static_cast<std::uint8_t>(kind);
    auto w = reinterpret_cast<std::uintptr_t>(entry);
    c.low = std::min(c.low, w);
    c.high = std::max(c.high, w);
    if (at_start.index.contains(entry) || kind == iek_source_file || kind == iek_line_map_entry) continue;
    if (!saved_kind(kind) || !kind_size(kind)) return false;
    if (const char* why = entry_beyond(entry, kind)) {
      *reason = why;
      return false;
    }
    std::uint8_t f = il_entry_flags(entry);
    if (f & ilf_secondary_tu_entry) return false;
    if (!(f & ilf_in_file_scope_region)) {
      body_parts.push_back({entry, kind});
      continue;
    }
    c.fresh_index.emplace(entry, static_cast<std::uint32_t>(c.fresh.size()));
    c.fresh.push_back({entry, kind});
  }
  // The bodies of the routines the prefix defines, after the rest: each
  // the entries of its own region, which none of the rest holds. A body
  // may reach entries of the file scope's region that nothing else does
  // (the pointer type of a routine it calls): those join the rest.
  std::vector<saved_body> bodies;
  const std::size_t first_stray = c.fresh.size();
  {
    address_set seen;
    std::vector<std::pair<const il_routine*, walked_entries>> locals;
    walked_entries strays;
    for (const auto& part : body_parts) seen.insert(part.first);
    // The type so far of an external name's record (an array of unknown
    // bound a definition completed) may be reached from nothing else.
    for (const fe_symbol* sym = file_scope_names.first; sym; sym = sym->next_in_scope)
      if (extern_record_kind(sym->kind) && !at_start.symbols.count(sym))
        if (const auto* record = static_cast<const symbol_extern_record*>(sym->data);
            record && record->name_or_type && !c.kind_of.contains(record->name_or_type) &&
            !at_start.index.contains(record->name_or_type) && seen.insert(record->name_or_type))
          strays.push_back({record->name_or_type, iek_type});
    note_block_alias_strays(c, &seen, &strays);
    // A namespace alias, on no scope's list, is reached from its symbol
    // (at file scope or in a namespace the prefix made).
    {
      std::vector<const fe_symbol*> lists{file_scope_names.first};
      for (const auto& [entry, kind] : c.fresh)
        if (kind == iek_namespace && !static_cast<const il_namespace*>(entry)->is_alias)
          if (const auto* ns = namespace_supplement(static_cast<const il_namespace*>(entry))) lists.push_back(ns->names.first);
      for (const fe_symbol* first : lists)
        for (const fe_symbol* sym = first; sym; sym = sym->next_in_scope)
          if (sym->kind == sk_namespace && sym->data && !at_start.symbols.count(sym) &&
              static_cast<const il_namespace*>(sym->data)->is_alias && !c.kind_of.contains(sym->data) &&
              !at_start.index.contains(sym->data) && seen.insert(sym->data))
            strays.push_back({sym->data, iek_namespace});
      // A template's entries and types are on no scope's list either: its
      // symbol's records reach them (of a template added to a namespace
      // made before the prefix too).
      for (const namespace_at_start& n : namespace_names_at_start)
        if (fe_symbol* added = first_added_name(n)) lists.push_back(added);
      for (const fe_symbol* first : lists)
        for (const fe_symbol* sym = first; sym; sym = sym->next_in_scope)
          if (!at_start.symbols.count(sym))
            for (const fe_symbol* m = sym->kind == sk_overloaded_function ? static_cast<const fe_symbol*>(sym->data) : sym;
                 m; m = sym->kind == sk_overloaded_function ? m->next_binding : nullptr) {
              if (m->kind == sk_function_template)
                note_function_template_strays(function_template_of(m), c, &seen, &strays);
              else if (const class_template_record* t = m->kind == sk_class_template ? class_template_of(m) : nullptr)
                note_class_template_strays(t, c, &seen, &strays);
              else if (m->kind == sk_variable_template)
                note_variable_template_strays(m, c, &seen, &strays);
            }
    }
    note_kept_member_part_strays(c, &seen, &strays);
    // A variable-length array's bound, which the walker leaves to the
    // list of dimensions (none for a prototype's parameter).
    for (const auto& [entry, kind] : c.fresh)
      if (vla_bound_word(kind, entry, vla_bound_offset))
        if (void* bound = static_cast<const il_type*>(entry)->array.bound_expression;
            bound && !c.kind_of.contains(bound) && !at_start.index.contains(bound) && seen.insert(bound))
          strays.push_back({bound, iek_expr_node});
    // A generic lambda's signature (its parameters' types written with
    // "auto") and what its instances' "auto"s stood for, reached from no
    // entry.
    for (const closure_state& k : closures) {
      std::vector<il_type*> types(k.signature.params.begin(), k.signature.params.end());
      types.push_back(k.signature.written_return);
      for (const auto& a : k.instance_arguments) types.insert(types.end(), a.begin(), a.end());
      for (il_type* t : types)
        if (t && !c.kind_of.contains(t) && !at_start.index.contains(t) && seen.insert(t)) strays.push_back({t, iek_type});
    }
    // A routine's body: the entries of its region, its scope first.
    auto walk_body = [&](const il_routine* r) {
      *reason = "a routine the header prefix defines holds entities of other kinds";
      const il_scope* root = scope_of_region(r->region);
      if (r->region <= at_start.regions || r->region > region_count || !root || root->kind != sck_function ||
          root->associated_entity != r)
        return false;
      walked_entries local;
      walk_body_entries(r->region, &local, &seen, &c.kind_of, &strays);
      if (local.empty() || local.front().first != root) return false;
      locals.push_back({r, std::move(local)});
      return true;
    };
    // The bodies of the routines among the entries, then the strays they
    // reach and what those reach, walked as the file scope is; again for
    // the routines among those (a local class's member functions, whose
    // entries stand in the file scope's region and whose bodies are
    // regions of their own), until no stray is left.
    std::size_t dependent_scanned = 0;
    for (std::size_t scanned = 0;;) {
      const std::size_t declared = c.fresh.size();
      for (std::size_t i = scanned; i < declared; ++i) {
        note_member_template_strays(c.fresh[i].first, c.fresh[i].second, c, &seen, &strays);
        if (c.fresh[i].second != iek_routine) continue;
        const auto* r = static_cast<const il_routine*>(c.fresh[i].first);
        if (r->region && !walk_body(r)) return false;
      }
      scanned = declared;
      note_dependent_name_strays(c, &dependent_scanned, &seen, &strays);
      if (strays.empty()) break;
      walked_entries reached;
      walk_stray_entries(strays, &reached, &c.kind_of, &seen);
      strays.clear();
      for (const auto& [entry, kind] : reached) {
        if (at_start.index.contains(entry)) continue;
        if (!il_in_file_scope_region(entry)) {
          // An entry of a body's region that only the file scope's refer
          // to (a local static's initial value): saved with that body.
          if (!add_body_parts({{entry, kind}}, &locals)) return false;
          continue;
        }
        c.kind_of[entry] = static_cast<std::uint8_t>(kind);
        if (!saved_kind(kind) || !kind_size(kind) || !il_in_file_scope_region(entry) ||
            (il_entry_flags(entry) & ilf_secondary_tu_entry))
          return false;
        if (const char* why = entry_beyond(entry, kind)) {
          *reason = why;
          return false;
        }
        auto w = reinterpret_cast<std::uintptr_t>(entry);
        c.low = std::min(c.low, w);
        c.high = std::max(c.high, w);
        c.fresh_index.emplace(entry, static_cast<std::uint32_t>(c.fresh.size()));
        c.fresh.push_back({entry, kind});
      }
    }
    if (!add_body_parts(body_parts, &locals)) return false;
    // Each region the prefix made is a saved body's or a template
    // definition check's scratch routine's: a local class's member
    // function defined in it has a region of its own, reached from no
    // routine of the file scope.
    const int check_regions = definition_check_regions() - at_start.check_regions;
    if (locals.size() != static_cast<std::size_t>(region_count - at_start.regions - check_regions)) {
      // A predeclared routine the prefix defines ("void* operator
      // new(std::size_t n) { ... }") has its body in a region of its own.
      bool predeclared_defined = false;
      for (const il_routine* r = file_scope_il_scope->routines; r; r = r->next)
        if (r->header.position.seq == 0 && r->region > at_start.regions) predeclared_defined = true;
      *reason = predeclared_defined ? "the header prefix redeclares a predeclared entity"
                                    : "a routine the header prefix defines holds a local class's member functions";
      return false;
    }
    // Each copy of a template's attributes the census counted beside the
    // scopes' lists is one the capture reached.
    for (const il_attribute* a : unlisted_attribute_copies(address_set{}))
      if (!c.fresh_index.find(a)) {
        *reason = "the header prefix gives attributes";
        return false;
      }
    for (const auto& [r, local] : locals) {
      // A local class's member function is among the entries of the body
      // before its own.
      const std::uint32_t* at = c.fresh_index.find(r);
      if (!at) return false;
      const std::uint32_t i = *at;
      const source_position* defined_at = routine_definition_position(r);
      bodies.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(c.fresh.size()),
                        static_cast<std::uint32_t>(local.size()), static_cast<std::uint32_t>(r->region - at_start.regions),
                        defined_at != nullptr, defined_at ? *defined_at : source_position{}});
      for (const auto& [entry, kind] : local) {
        if (!saved_kind(kind) || !kind_size(kind) || il_entry_region(entry) != r->region ||
            (il_entry_flags(entry) & (ilf_in_file_scope_region | ilf_secondary_tu_entry)))
          return false;
        if (const char* why = entry_beyond(entry, kind)) {
          *reason = why;
          return false;
        }
        c.kind_of[entry] = static_cast<std::uint8_t>(kind);
        auto w = reinterpret_cast<std::uintptr_t>(entry);
        c.low = std::min(c.low, w);
        c.high = std::max(c.high, w);
        c.fresh_index.emplace(entry, static_cast<std::uint32_t>(c.fresh.size()));
        c.fresh.push_back({entry, kind});
      }
    }
    *reason = "the header prefix declares entities of other kinds";
  }
  // The names: the file scope's new ones in order, then the members of
  // the classes among them.
  for (fe_symbol* s = file_scope_names.first; s; s = s->next_in_scope)
    if (!at_start.symbols.count(s) && s->kind != sk_macro) c.symbols.push_back(s);
  std::size_t listed_symbols = c.symbols.size();
  // The names the prefix added to the namespaces made before it (std's),
  // each namespace's in order after those it had.
  std::unordered_map<const fe_symbol*, const il_namespace*> namespace_members;
  for (const namespace_at_start& n : namespace_names_at_start)
    for (fe_symbol* m = first_added_name(n); m; m = m->next_in_scope) {
      if (m->kind == sk_macro) continue;
      namespace_members.emplace(m, n.supplement->entity);
      c.symbols.push_back(m);
    }
  // The names of the namespaces among them, each list after the symbol
  // of its namespace (a nested namespace's names after the outer's).
  for (std::size_t i = 0; i < c.symbols.size(); ++i) {
    const fe_symbol* s = c.symbols[i];
    if (s->kind != sk_namespace || !s->supplement) continue;
    const auto* ns = static_cast<const symbol_namespace_supplement*>(s->supplement);
    for (fe_symbol* m = ns->names.first; m; m = m->next_in_scope) {
      if (m->kind == sk_macro) continue;
      namespace_members.emplace(m, static_cast<const il_namespace*>(s->data));
      c.symbols.push_back(m);
    }
  }
  // The routines of the overload sets, in no list: each set's chain, its
  // newest first.
  std::unordered_map<const fe_symbol*, const fe_symbol*> overload_members;  // the next one
  std::unordered_set<const fe_symbol*> class_special_symbols;
  std::unordered_map<const fe_symbol*, const fe_symbol*> friend_records;  // the befriending class's symbol
  // The records of a class's friends of one name ("friend Key::Key();
  // friend Key::~Key();", overloaded friend functions), on their set's
  // chain in the class's friends: the befriending class's symbol.
  std::unordered_map<const fe_symbol*, const fe_symbol*> friend_set_members;
  // A file scope set whose oldest routine was made before the prefix (a
  // placement operator new beside the predeclared one) stands in that
  // routine's place: the routine's entry is saved with the set's number,
  // and the set's chain ends before it.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> folds;  // the set's number, the routine's entry
  for (std::size_t i = 0; i < c.symbols.size(); ++i) {
    if (c.symbols[i]->kind != sk_overloaded_function) continue;
    for (fe_symbol* m = static_cast<fe_symbol*>(c.symbols[i]->data); m;) {
      fe_symbol* next = m->next_binding;
      if (next && i < listed_symbols && at_start.symbols.count(next)) {
        const std::uint32_t* entry = next->kind == sk_routine && !next->next_binding ? at_start.index.find(next->data) : nullptr;
        if (!entry || at_start.entries[*entry].second != iek_routine ||
            static_cast<const il_routine*>(next->data)->header.symbol != next) {
          *reason = "the header prefix redeclares a predeclared entity";
          return false;
        }
        folds.push_back({static_cast<std::uint32_t>(i), *entry});
        next = nullptr;
      }
      if (!overload_members.emplace(m, next).second) return false;
      c.symbols.push_back(m);
      m = next;
    }
  }
  // The enumerators of scoped enumerations, whose scope's list ended with
  // it: each is found from its constant.
  std::unordered_set<const fe_symbol*> enumerators;
  for (const auto& [entry, kind] : c.fresh) {
    if (kind != iek_type) continue;
    const auto* t = static_cast<const il_type*>(entry);
    if (t->kind != tk_integer || !(t->integer.enum_flags & ief_scoped_enum) || !t->integer.enum_link) continue;
    for (const il_constant* k = static_cast<const il_scope*>(t->integer.enum_link)->constants; k; k = k->next)
      if (k->header.symbol && enumerators.insert(k->header.symbol).second) c.symbols.push_back(k->header.symbol);
  }
  {
    std::unordered_set<const fe_symbol*> known(c.symbols.begin(), c.symbols.end());
    // The symbols of unnamed tags are in no scope's list, nor those of the
    // entities a body made once its scopes have ended, nor a block-scope
    // extern declaration's (its entity the file scope's).
    for (std::size_t i = 0; i < c.fresh.size(); ++i) {
      const auto& [entry, kind] = c.fresh[i];
      if (has_entity_header(kind))
        if (fe_symbol* s = static_cast<il_entity_header*>(entry)->symbol;
            s && !at_start.symbols.count(s) &&
            (i >= first_stray || is_shared_unnamed_identifier(s->identifier) || block_scope_extern(s, kind)) &&
            known.insert(s).second)
          c.symbols.push_back(s);
    }
  }
  add_template_param_standins(c);
  // The class template instances' classes' symbols, bound nowhere, each
  // template's in its list's order (their members follow, as a class's).
  std::unordered_set<const fe_symbol*> class_instance_symbols;
  for (std::size_t i = 0, n = c.symbols.size(); i < n; ++i)
    if (const class_template_record* r = c.symbols[i]->kind == sk_class_template ? class_template_of(c.symbols[i]) : nullptr)
      for (const class_instance* k = r->instances; k; k = k->next)
        if (k->cls && k->cls->header.symbol && class_instance_symbols.insert(k->cls->header.symbol).second)
          c.symbols.push_back(k->cls->header.symbol);
  {
    // One the strays' symbols held already stands once, as an instance's.
    std::unordered_set<const fe_symbol*> seen_once;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < c.symbols.size(); ++i) {
      fe_symbol* s = c.symbols[i];
      if (class_instance_symbols.count(s) && !seen_once.insert(s).second) continue;
      c.symbols[kept++] = s;
    }
    c.symbols.resize(kept);
  }
  // A class's members in its list, then the symbols only its supplement
  // holds (constructors, the destructor, the class's name as a member),
  // each overload set's routines after the set.
  // A local class's members may be among the strays' symbols already (a
  // routine a body calls, one of its constructors' set): each stands once,
  // where its class puts it (a class's members are entered in order).
  std::unordered_set<const fe_symbol*> class_specials_seen, classes_gathered;
  std::unordered_set<const fe_symbol*> gathered(c.symbols.begin(), c.symbols.end());
  bool regathered = false;
  auto gather = [&](fe_symbol* m) {
    regathered |= !gathered.insert(m).second;
    c.symbols.push_back(m);
  };
  auto add_overload_chain = [&](fe_symbol* set) {
    for (fe_symbol* m = static_cast<fe_symbol*>(set->data); m; m = m->next_binding) {
      if (!overload_members.emplace(m, m->next_binding).second) return false;
      gather(m);
    }
    return true;
  };
  for (std::size_t i = 0; i < c.symbols.size(); ++i) {
    fe_symbol* s = c.symbols[i];
    if (s->kind != sk_class_or_struct && s->kind != sk_union) continue;
    auto* cs = static_cast<symbol_class_supplement*>(s->supplement);
    if (!cs || !classes_gathered.insert(s).second) continue;
    std::unordered_set<const fe_symbol*> listed;
    for (fe_symbol* m = cs->members.first; m; m = m->next_in_scope) {
      gather(m);
      listed.insert(m);
      if (m->kind == sk_overloaded_function && !add_overload_chain(m)) return false;
    }
    fe_symbol* specials[class_special_count];
    class_specials(cs, specials);
    // The friend routines' records, chained newest first.
    for (fe_symbol* m = cs->friends; m; m = m->next_binding) {
      if ((m->kind != sk_namespace_projection && m->kind != sk_overloaded_function) ||
          !friend_records.emplace(m, s).second || !gather_friend_set(m, s, &friend_set_members, &c.symbols)) {
        *reason = "the header prefix declares friends of other kinds";
        return false;
      }
      c.symbols.push_back(m);
    }
    specials[7] = nullptr;
    for (fe_symbol* m : specials) {
      if (!m || listed.count(m) || overload_members.count(m) || !class_specials_seen.insert(m).second) continue;
      class_special_symbols.insert(m);
      gather(m);
      if (m->kind == sk_overloaded_function && !add_overload_chain(m)) return false;
    }
  }
  if (regathered) {
    // The last place of each (one listed in the file scope keeps that).
    std::unordered_map<const fe_symbol*, std::size_t> last;
    for (std::size_t i = 0; i < c.symbols.size(); ++i) last[c.symbols[i]] = i;
    for (std::size_t i = 0; i < listed_symbols; ++i) last[c.symbols[i]] = i;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < c.symbols.size(); ++i)
      if (last[c.symbols[i]] == i) c.symbols[kept++] = c.symbols[i];
    c.symbols.resize(kept);
  }
  // The structs and unions made before the prefix that it defines: their
  // members, and their tags' class words.
  std::unordered_map<const fe_symbol*, std::uint32_t> old_members;
  std::vector<std::uint32_t> completed;
  for (std::uint32_t i : at_start.memberless) {
    const auto* t = static_cast<const il_type*>(at_start.entries[i].first);
    const auto* cs = static_cast<const symbol_class_supplement*>(t->header.symbol->supplement);
    if (!cs->members.first) continue;
    completed.push_back(i);
    for (fe_symbol* m = cs->members.first; m; m = m->next_in_scope) {
      old_members.emplace(m, i);
      c.symbols.push_back(m);
    }
  }
  std::sort(completed.begin(), completed.end());
  // The instances' routines' symbols, bound nowhere.
  // (A candidate no call chose is on no list: the symbols of the strays
  // may hold it already.)
  std::unordered_set<const fe_symbol*> instance_symbols;
  for (std::size_t i = 0, n = c.symbols.size(); i < n; ++i)
    if (const function_template_record* r = function_template_of(c.symbols[i]))
      for (const function_instance* k = r->instances; k; k = k->next) instance_symbols.insert(k->symbol);
  if (!instance_symbols.empty()) {
    std::unordered_set<const fe_symbol*> listed(c.symbols.begin(), c.symbols.end());
    for (std::size_t i = 0, n = c.symbols.size(); i < n; ++i)
      if (const function_template_record* r = function_template_of(c.symbols[i]))
        for (const function_instance* k = r->instances; k; k = k->next)
          if (listed.insert(k->symbol).second) c.symbols.push_back(k->symbol);
  }
  const std::unordered_set<const fe_symbol*> variable_instance_symbols = add_variable_instance_symbols(c);
  for (std::uint32_t i = 0; i < c.symbols.size(); ++i) {
    const fe_symbol* s = c.symbols[i];
    c.symbol_index.emplace(s, i);
    auto w = reinterpret_cast<std::uintptr_t>(s);
    c.low = std::min(c.low, w);
    c.high = std::max(c.high, w);
  }

  c.addresses.reserve(c.kind_of.size() + c.symbols.size());
  c.kind_of.for_each([&](const void* known, std::uint8_t) { c.addresses.push_back(reinterpret_cast<std::uintptr_t>(known)); });
  for (const fe_symbol* s : c.symbols) c.addresses.push_back(reinterpret_cast<std::uintptr_t>(s));
  std::sort(c.addresses.begin(), c.addresses.end());

  std::string body;
  name_table names;
  put32(body, static_cast<std::uint32_t>(at_start.entries.size()));
  put64(body, at_start.shape);
  std::string slots;
  std::uint32_t slot_count = 0, slot_entry = 0;
  put32(body, static_cast<std::uint32_t>(c.fresh.size()));
  std::unordered_map<std::uintptr_t, std::uint8_t> pointers;
  for (std::uint32_t i = 0; i < c.fresh.size(); ++i) {
    auto [entry, kind] = c.fresh[i];
    std::size_t size = kind_size(kind);
    pointers.clear();
    reported = &pointers;
    il_walk_state saved = il_walk;
    il_walk = il_walk_state{};
    il_walk.pointer_hook = note_reported;
    il_walk.link_hook = note_reported;
    remap_entry_pointers(kind, entry);
    il_walk = saved;
    reported = nullptr;
    std::string raw(static_cast<const char*>(entry), size);
    // A body's region is given when restored.
    if (kind == iek_routine) std::memset(raw.data() + offsetof(il_routine, region), 0, sizeof(std::int32_t));
    // A default's record is made again from its tokens.
    if (kind == iek_constant && is_template_param_default(static_cast<const il_constant*>(entry)))
      std::memset(raw.data() + offsetof(il_constant, template_param.operand), 0, sizeof(void*));
    // A deferred bound's and a kept default's are saved with the deferred
    // decltypes.
    if (kind == iek_constant && (is_deferred_bound(static_cast<const il_constant*>(entry)) ||
                                 has_deferred_default_form(static_cast<const il_constant*>(entry))))
      std::memset(raw.data() + offsetof(il_constant, template_param.operand), 0, sizeof(void*));
    // A dependent name's record is saved with the dependent names.
    if (kind == iek_template_param_type_supplement &&
        dependent_name_word(static_cast<const il_template_param_type_supplement*>(entry)))
      std::memset(raw.data() + offsetof(il_template_param_type_supplement, word), 0, sizeof(std::uintptr_t));
    // So is a dependent decltype's, with the deferred decltypes.
    if (kind == iek_template_param_type_supplement &&
        deferred_decltype_word(static_cast<const il_template_param_type_supplement*>(entry)))
      std::memset(raw.data() + offsetof(il_template_param_type_supplement, word), 0, sizeof(std::uintptr_t));
    for (std::size_t at = 0; at + 8 <= size; at += 8) {
      std::uintptr_t w = load_le(raw.data() + at, 8);
      if (!w) continue;
      saved_ref r;
      bool ok;
      if (cache_word(kind, entry, at)) {
        ok = true;
      } else if (has_entity_header(kind) && at == offsetof(il_entity_header, symbol)) {
        auto it = c.symbol_index.find(reinterpret_cast<const fe_symbol*>(w));
        ok = it != c.symbol_index.end();
        r.cls = er_symbol;
        r.value = ok ? it->second : 0;
      } else if (auto p = pointers.find(w); p != pointers.end()) {
        ok = string_text_word(kind, entry, at)
                 ? p->second == iek_string_text &&
                       ref_of(c, w, p->second, &r, static_cast<const il_constant*>(entry)->string.length)
                 : ref_of(c, w, p->second, &r);
      } else if (unnamed_text_word(kind, at)) {
        ok = ref_of(c, w, iek_other_text, &r);
      } else if (alias_name_word(kind, entry, at)) {
        ok = ref_of(c, w, iek_other_text, &r) && r.cls == er_identifier;
      } else if (ref_of(c, w, 0, &r) && unnamed_slot(kind, entry, at, r.kind)) {
        ok = true;
      } else {
        // A word the walker does not name may hold no pointer.
        ok = plain_word(kind, at) || !looks_like_pointer(c, w);
        if (ok) continue;
      }
      if (!ok) {
        *reason = "the header prefix refers to entities that are not saved";
        return false;
      }
      std::memset(raw.data() + at, 0, 8);
      if (r.cls == er_null) continue;
      // In order: the entry as a step from the last slot's, and the offset.
      ++slot_count;
      put_var(slots, i - slot_entry);
      put_var(slots, at);
      // Only a slot's reference may be a text.
      put_ref(slots, r, &names);
      slot_entry = i;
    }
    body.push_back(static_cast<char>(kind));
    body.push_back(static_cast<char>(il_entry_flags(entry) & (ilf_in_file_scope_region | ilf_lowered)));
    put_var(body, size);
    put_packed(body, raw.data(), size);
  }
  put32(body, slot_count);
  body += slots;

  // The words the prefix changed in entries made before it.
  std::string patches, flag_patches, word_patches;
  std::uint32_t patch_count = 0, flag_patch_count = 0, word_patch_count = 0;
  named_list named_before, named_now;
  for (std::uint32_t i = 0; i < at_start.entries.size(); ++i) {
    auto [entry, kind] = at_start.entries[i];
    const std::string& before = at_start.bytes[i];
    const char* now_bytes = static_cast<const char*>(entry);
    if (std::memcmp(before.data(), now_bytes, before.size()) == 0) continue;
    bool named_known = false;
    for (std::size_t at = 0; at + 8 <= before.size(); at += 8) {
      if (std::memcmp(before.data() + at, now_bytes + at, 8) == 0 || cache_word(kind, entry, at)) continue;
      if (!patchable_word(kind, at) && completable_kind(kind) &&
          !(has_entity_header(kind) && at == offsetof(il_entity_header, flags1))) {
        // A word of an entry completed in place: a pointer the walker
        // names in the entry before or after, or a plain value.
        if (!named_known) {
          entry_copy was(before, il_entry_flags(entry));
          walker_named_pointers(kind, was.entry(), &named_before);
          walker_named_pointers(kind, entry, &named_now);
          named_known = true;
        }
        std::uintptr_t w_before = load_le(before.data() + at, 8), w_now = load_le(now_bytes + at, 8);
        if (named_among(named_before, w_before) || named_among(named_now, w_now)) {
          saved_ref from, to;
          if (!ref_of(c, w_before, 0, &from) || !ref_of(c, w_now, 0, &to) || from.cls == er_new ||
              (to.cls != er_new && to.cls != er_old)) {
            *reason = "the header prefix changes an entity made before it";
            return false;
          }
          ++patch_count;
          put_pointer_patch(patches, i, at, from, to, true);
          continue;
        }
        if (looks_like_pointer(c, w_before) || looks_like_pointer(c, w_now)) {
          *reason = "the header prefix changes an entity made before it";
          return false;
        }
        ++word_patch_count;
        put_var(word_patches, i);
        put_var(word_patches, at);
        put_var(word_patches, w_before);
        put_var(word_patches, w_now);
        continue;
      }
      if (has_entity_header(kind) && at == offsetof(il_entity_header, flags1)) {
        // The marks of the entity header; the rest of the word must stay.
        if (std::memcmp(before.data() + at + 4, now_bytes + at + 4, 4) != 0) {
          *reason = "the header prefix changes an entity made before it";
          return false;
        }
        ++flag_patch_count;
        put32(flag_patches, i);
        put32(flag_patches, static_cast<std::uint32_t>(at));
        put32(flag_patches, static_cast<std::uint32_t>(load_le(now_bytes + at, 4)));
        continue;
      }
      saved_ref from, to;
      if (!patchable_word(kind, at) || !ref_of(c, load_le(before.data() + at, 8), 0, &from) || !ref_of(c, load_le(now_bytes + at, 8), 0, &to) ||
          from.cls == er_new || (to.cls != er_new && to.cls != er_null && to.cls != er_old)) {
        *reason = "the header prefix changes an entity made before it";
        return false;
      }
      ++patch_count;
      put_pointer_patch(patches, i, at, from, to, false);
    }
  }
  put32(body, patch_count);
  body += patches;
  put32(body, flag_patch_count);
  body += flag_patches;
  put32(body, word_patch_count);
  body += word_patches;

  // The per-kind lists, in order.
  std::string lists;
  std::uint32_t listed = 0;
  for (int k = 0; k < iek_count; ++k)
    for (void* e = il_kind_lists[k].head; e; e = il_next_of_kind(e)) {
      auto it = c.fresh_index.find(e);
      if (it == nullptr) continue;
      ++listed;
      lists.push_back(static_cast<char>(k));
      put32(lists, *it);
    }
  put32(body, listed);
  body += lists;

  // The basic types the prefix made first.
  std::vector<il_type**> cache_slots;
  basic_type_cache_slots(&cache_slots);
  std::string caches;
  std::uint32_t cached = 0;
  for (std::uint32_t i = 0; i < cache_slots.size(); ++i) {
    il_type* t = *cache_slots[i];
    if (i < at_start.caches.size() && t == at_start.caches[i]) continue;
    auto it = c.fresh_index.find(t);
    // A basic type made on demand that nothing saved refers to (the error
    // type a check compared with) is made again on demand.
    if (i < at_start.caches.size() && !at_start.caches[i] && !c.kind_of.contains(t)) continue;
    if (i >= at_start.caches.size() || at_start.caches[i] || it == nullptr) {
      *reason = "the header prefix changes an entity made before it";
      return false;
    }
    ++cached;
    put32(caches, i);
    put32(caches, *it);
  }
  put32(body, cached);
  body += caches;

  // The routine bodies and the regions the prefix made.
  put32(body, static_cast<std::uint32_t>(at_start.regions));
  put32(body, static_cast<std::uint32_t>(region_count - at_start.regions));
  put32(body, static_cast<std::uint32_t>(bodies.size()));
  for (const saved_body& b : bodies) {
    put_var(body, b.routine);
    put_var(body, b.first);
    put_var(body, b.count);
    put_var(body, b.region);
    body.push_back(static_cast<char>(b.has_position));
    if (b.has_position) {
      put_var(body, b.position.seq);
      put_var(body, b.position.column);
    }
  }

  // The conversion functions' names (a unit that had some before the
  // prefix saves none).
  const auto conversions = conversion_function_names();
  std::unordered_map<const identifier_entry*, std::uint32_t> conversion_rows;
  if (conversion_names_at_start && conversions.size() != conversion_names_at_start) {
    *reason = "the header prefix declares operator functions";
    return false;
  }
  put32(body, static_cast<std::uint32_t>(conversion_names_at_start ? 0 : conversions.size()));
  for (std::size_t k = 0; !conversion_names_at_start && k < conversions.size(); ++k) {
    saved_ref type;
    if (!ref_of(c, reinterpret_cast<std::uintptr_t>(conversions[k].first), iek_type, &type) || type.cls == er_null) {
      *reason = "the header prefix declares operator functions";
      return false;
    }
    put_ref(body, type);
    put_var(body, names.number(std::string_view(conversions[k].second->name, conversions[k].second->length)));
    conversion_rows.emplace(conversions[k].second, static_cast<std::uint32_t>(k));
  }
  // The symbols.
  std::unordered_set<const il_type*> recorded_classes;
  put32(body, static_cast<std::uint32_t>(c.symbols.size()));
  for (std::size_t i = 0; i < c.symbols.size(); ++i) {
    const fe_symbol* s = c.symbols[i];
    *reason = "the header prefix declares names of other kinds";
    const bool class_special = class_special_symbols.count(s) != 0;
    if (!saved_symbol_kind(s->kind) || s->word1 || s->word2 || s->member_routine_info || s->forwarding_link ||
        ((s->flags1 & sf1_not_bound) && !class_special && !overload_members.count(s) && !instance_symbols.count(s) &&
         !class_instance_symbols.count(s) && !variable_instance_symbols.count(s)))
      return false;
    // A C++ class's member names its class, a saved type.
    auto class_parent = [&]() -> std::uint32_t {
      auto it = c.fresh_index.find(s->parent);
      if (!(s->flags1 & sf1_is_member) || it == nullptr || c.fresh[*it].second != iek_type)
        return 0;
      return *it + 1;
    };
    std::uint32_t parent = 0;
    bool old_parent = false, old_namespace = false;
    if (s->kind == sk_field && !anonymous_union_member(c, s)) {
      auto it = c.fresh_index.find(s->parent);
      auto old = old_members.find(s);
      if (!(s->flags1 & sf1_is_member) && capture_fields.count(s->data) && !s->parent && !s->next_in_scope &&
          !s->prev_in_scope) {
        // A closure's member for a capture: its symbol is bound nowhere.
      } else if (!(s->flags1 & sf1_is_member)) {
        return false;
      } else if (it != nullptr) {
        parent = *it + 1;
      } else if (old != old_members.end() && s->parent == at_start.entries[old->second].first) {
        parent = old->second + 1;
        old_parent = true;
      } else {
        return false;
      }
    } else if (auto om = overload_members.find(s); om != overload_members.end()) {
      // An overload set's routine (or a using-declaration's of one): it
      // names the set's namespace, if any.
      if (s->flags1 & sf1_is_member) {
        // A member function of a class's set (or a member template), or a
        // using-declaration's projection of a base's member.
        if ((s->kind != sk_member_function && s->kind != sk_projection && s->kind != sk_function_template) ||
            !(s->flags3 & sf3_folded) || !(parent = class_parent()))
          return false;
      } else if ((s->kind != sk_routine && s->kind != sk_namespace_projection && s->kind != sk_function_template) ||
                 !(s->flags3 & sf3_folded) || (s->flags5 & sf5_on_member_chain) || (s->flags1 & sf1_not_bound)) {
        return false;
      } else if (s->parent) {
        auto it = c.fresh_index.find(s->parent);
        if (it == nullptr || c.fresh[*it].second != iek_namespace) return false;
        parent = *it + 1;
      }
    } else if (instance_symbols.count(s)) {
      // An instance's routine, bound nowhere: it names its template's
      // namespace, if any, or (a member template's) its class.
      if (s->flags1 & sf1_is_member) {
        if (!(parent = class_parent())) return false;
      } else if (s->parent) {
        auto it = c.fresh_index.find(s->parent);
        if (it == nullptr || c.fresh[*it].second != iek_namespace) return false;
        parent = *it + 1;
      }
    } else if (variable_instance_symbols.count(s)) {
      // A variable template instance's variable, bound nowhere: it names
      // its template's namespace, if any.
      if ((s->flags1 & sf1_is_member) || s->kind != sk_variable) return false;
      if (s->parent) {
        auto it = c.fresh_index.find(s->parent);
        if (it == nullptr || c.fresh[*it].second != iek_namespace) return false;
        parent = *it + 1;
      }
    } else if (class_instance_symbols.count(s)) {
      // A class template instance's class, bound nowhere: it names its
      // template's namespace, if any.
      if (s->flags1 & sf1_is_member) return false;
      if (s->parent) {
        auto it = c.fresh_index.find(s->parent);
        if (it == nullptr || c.fresh[*it].second != iek_namespace) return false;
        parent = *it + 1;
      }
    } else if (auto in = namespace_members.find(s); in != namespace_members.end()) {
      // A namespace's member names its namespace (a saved one, or one made
      // before the prefix); it is bound on its identifier's chain of
      // namespace members.
      auto it = c.fresh_index.find(in->second);
      const std::uint32_t* old = it ? nullptr : at_start.index.find(in->second);
      bool closing = in->second == closing_namespace();
      if ((s->parent && s->parent != in->second) || (s->flags1 & sf1_is_member) ||
          !(closing || (s->flags5 & sf5_on_member_chain)) || extern_record_kind(s->kind) ||
          (it == nullptr && old == nullptr))
        return false;
      parent = (it ? *it : *old) + 1;
      old_namespace = old != nullptr;
    } else if (auto fr = friend_records.find(s); fr != friend_records.end()) {
      // A friend's record names the routine; it stands in its class's chain.
      auto it = c.fresh_index.find(fr->second->data);
      if (s->parent || (s->flags1 & (sf1_is_member | sf1_not_bound)) || !friend_entry_saved(s) || it == nullptr)
        return false;
      parent = *it + 1;
    } else if (auto fm = friend_set_members.find(s); fm != friend_set_members.end()) {
      auto it = c.fresh_index.find(fm->second->data);
      if (s->parent || (s->flags1 & (sf1_is_member | sf1_not_bound)) || !friend_record_saved(s) || it == nullptr)
        return false;
      parent = *it + 1;
    } else if (class_special) {
      // (A constructor template alone among the constructors stands for
      // them.)
      if (!(parent = class_parent()) || (!(s->flags1 & sf1_not_bound) && s->kind != sk_type) ||
          (s->kind != sk_member_function && s->kind != sk_overloaded_function && s->kind != sk_type &&
           s->kind != sk_function_template))
        return false;
    } else if (s->flags1 & sf1_is_member) {
      if (!(parent = class_parent())) return false;
    } else if (s->parent) {
      return false;
    }
    saved_ref data, record_type;
    std::uint8_t record_flags = 0;
    if (extern_record_kind(s->kind)) {
      // The file scope's record of an external name: the entity that
      // first declared it and its type so far.
      const auto* record = static_cast<const symbol_extern_record*>(s->data);
      if (!record || !ref_of(c, record->word, 0, &data) || data.cls == er_old ||
          !ref_of(c, reinterpret_cast<std::uintptr_t>(record->name_or_type), iek_type, &record_type))
        return false;
      record_flags = record->flags;
    } else if (s->kind == sk_overloaded_function || s->kind == sk_namespace_projection) {
      // The set's newest routine; the entity a using-declaration names.
      auto it = c.symbol_index.find(static_cast<const fe_symbol*>(s->data));
      if (it == c.symbol_index.end() ||
          (s->kind == sk_namespace_projection &&
           ((!using_target_kind(it->first->kind) && !friend_records.count(s) && !friend_set_members.count(s)) ||
            s->supplement)))
        return false;
      data.cls = er_symbol;
      data.value = it->second;
    } else if (s->kind == sk_projection) {
      if (!member_projection_ref(c, s, &data)) return false;
    } else if (s->kind == sk_function_template || s->kind == sk_class_template || s->kind == sk_variable_template) {
      // Its template entry; the record is saved with the templates.
      const auto* supplement = static_cast<const symbol_template_supplement*>(s->data);
      if (!supplement || !ref_of(c, supplement->words[0], iek_template, &data) || data.cls != er_new) return false;
    } else if (!ref_of(c, reinterpret_cast<std::uintptr_t>(s->data), 0, &data) || data.cls != er_new) {
      return false;
    }
    body.push_back(static_cast<char>(s->kind));
    // Where it is entered: the file scope, its class, or nowhere (an
    // unnamed tag's symbol); and its identifier, by name or as one of the
    // shared unnamed ones.
    const bool in_namespace = namespace_members.count(s) != 0;
    const bool enumerator = enumerators.count(s) != 0;
    const auto overloaded = overload_members.find(s);
    if (enumerator && (s->kind != sk_constant || !(s->flags5 & sf5_on_member_chain) || in_namespace || parent))
      return false;
    body.push_back(static_cast<char>(old_parent     ? sp_old_member
                                     : in_namespace ? (old_namespace ? sp_old_namespace : sp_namespace)
                                     : enumerator   ? sp_enumerator
                                     : overloaded != overload_members.end() ? sp_overload_member
                                     : class_special ? sp_class_special
                                     : friend_records.count(s) ? sp_class_friend
                                     : friend_set_members.count(s) ? sp_friend_overload
                                     : instance_symbols.count(s) ? sp_template_instance
                                     : class_instance_symbols.count(s) ? sp_class_instance
                                     : variable_instance_symbols.count(s) ? sp_variable_instance
                                     : parent       ? sp_member
                                     : i < listed_symbols ? sp_file_scope
                                                          : sp_none));
    std::uint8_t unnamed = 0xFF;
    for (int u = 0; u < unnamed_use_count; ++u)
      if (s->identifier == unnamed_identifier(static_cast<unnamed_identifier_use>(u))) unnamed = static_cast<std::uint8_t>(u);
    if (unnamed == 0xFF && is_shared_unnamed_identifier(s->identifier)) return false;
    // A conversion function's name is one of the names made from types.
    auto conversion = conversion_rows.end();
    if (unnamed == 0xFF && !entity_name_spelling(s->identifier->name)) {
      conversion = conversion_rows.find(s->identifier);
      if (conversion == conversion_rows.end()) {
        *reason = "the header prefix declares operator functions";
        return false;
      }
      unnamed = 0xFE;
    }
    body.push_back(static_cast<char>(unnamed));
    put_var(body, names.number(s->identifier->name));
    if (conversion != conversion_rows.end()) put_var(body, conversion->second);
    // The numbers of a symbol, mostly small, 7 bits a byte.
    put_var(body, s->position.seq);
    put_var(body, s->position.column);
    std::uint8_t flags5 = s->flags5;
    if (in_namespace && namespace_members[s] == closing_namespace()) flags5 |= sf5_on_member_chain;
    for (std::uint8_t f : {s->flags1, s->flags2, s->flags3, s->flags4, flags5, s->set_flags})
      body.push_back(static_cast<char>(f));
    put_var(body, s->sequence);
    put_var(body, parent);
    put_ref(body, data);
    if (extern_record_kind(s->kind)) {
      put_ref(body, record_type);
      body.push_back(static_cast<char>(record_flags));
    }
    std::uint64_t extra = s->kind == sk_field ? 0 : s->extra;
    if (extra > 0xFF) return false;
    body.push_back(static_cast<char>(extra));
    if (s->kind == sk_projection && !put_projection_base(body, c, s)) return false;
    if (s->kind == sk_class_or_struct || s->kind == sk_union) {
      if (!put_class_supplement(body, static_cast<const symbol_class_supplement*>(s->supplement), &c.symbol_index)) return false;
      // A completed class's record of its special members.
      auto* info = s->data ? class_special_members(static_cast<const il_type*>(s->data)) : nullptr;
      body.push_back(info ? 1 : 0);
      if (info) {
        recorded_classes.insert(static_cast<const il_type*>(s->data));
        std::vector<bool*> marks;
        il_routine** routines[class_special_routine_count];
        fe_symbol** symbols[class_special_symbol_count];
        class_special_info_words(info, &marks, routines, symbols);
        put_var(body, marks.size());
        for (bool* m : marks) body.push_back(*m ? 1 : 0);
        for (il_routine** r : routines) {
          saved_ref ref;
          if (!ref_of(c, reinterpret_cast<std::uintptr_t>(*r), iek_routine, &ref) || ref.cls == er_old)
            return false;
          put_ref(body, ref);
        }
        for (fe_symbol** m : symbols) {
          auto it = *m ? c.symbol_index.find(*m) : c.symbol_index.end();
          if (*m && it == c.symbol_index.end()) return false;
          put_var(body, *m ? it->second + 1 : 0);
        }
      }
    } else if (s->kind == sk_enum) {
      const auto* es = static_cast<const symbol_enum_supplement*>(s->supplement);
      if (es->words[0] || es->words[1]) return false;
      put_var(body, es->first_position.seq);
      put_var(body, es->first_position.column);
      body.push_back(static_cast<char>(es->flags));
    } else if (s->kind == sk_field) {
      const auto* words = reinterpret_cast<const std::uint32_t*>(s->extra);
      for (int k = 0; k < 5; ++k) put_var(body, words ? words[k] : 0);
    } else if (s->kind == sk_namespace) {
      // Its names are entered again one by one; what else the supplement
      // holds is a plain namespace's (no using-directives, inline members
      // or lookups of dependent names).
      const auto* ns = static_cast<const symbol_namespace_supplement*>(s->supplement);
      if (!ns || ns->symbol != s || ns->entity != s->data || ns->names.carriers || ns->placeholder_class ||
          ns->words[0] || ns->words[1] || ns->words[2] || ns->words[3] || (ns->ns_flags & ~(nsf_visited | nsf_inline)))
        return false;
      bool closing = s->data == closing_namespace();
      body.push_back(static_cast<char>(ns->names.flags | (closing ? 0x01 : 0)));
      body.push_back(static_cast<char>(closing && !ns->names.complete ? 1 : ns->names.complete));
      body.push_back(static_cast<char>(ns->ns_flags));
      put_var(body, ns->first_visible_sequence);
      // Its using-directives (one for each inline member too), in order,
      // and its inline members, newest first.
      auto directives = directives_after(ns->using_directives, 0, &using_directive_record::next_in_namespace);
      if ((directives.empty() ? nullptr : directives.back()) != ns->using_directives_tail) return false;
      put32(body, static_cast<std::uint32_t>(directives.size()));
      for (const using_directive_record* r : directives)
        if (!put_directive(body, c, r)) return false;
      std::vector<std::uint32_t> members;
      for (const symbol_list_node* n = ns->inline_members; n; n = n->next) {
        auto it = c.symbol_index.find(n->symbol);
        if (it == c.symbol_index.end() || n->symbol->kind != sk_namespace) return false;
        members.push_back(it->second);
      }
      put32(body, static_cast<std::uint32_t>(members.size()));
      for (std::uint32_t m : members) put_var(body, m);
    }
    if (overloaded != overload_members.end()) {
      // The set's next routine (its number + 1, 0 at the end), its scope's
      // number and the depth it was bound at.
      std::uint32_t next = 0;
      if (overloaded->second) {
        auto it = c.symbol_index.find(overloaded->second);
        if (it == c.symbol_index.end()) return false;
        next = it->second + 1;
      }
      put_var(body, next);
      put_var(body, static_cast<std::uint32_t>(s->scope_number));
      put_var(body, static_cast<std::uint32_t>(s->binding_depth));
    }
    if (friend_records.count(s) || friend_set_members.count(s)) {
      // The class's next friend record, or the set's (its number + 1, 0
      // at the end).
      auto it = s->next_binding ? c.symbol_index.find(s->next_binding) : c.symbol_index.end();
      if (s->next_binding && it == c.symbol_index.end()) return false;
      put_var(body, s->next_binding ? it->second + 1 : 0);
    }
    if (class_special || class_instance_symbols.count(s) || variable_instance_symbols.count(s)) {
      // Its class scope's number and the depth it was made at (an
      // instance's: its template's scope).
      put_var(body, static_cast<std::uint32_t>(s->scope_number));
      put_var(body, static_cast<std::uint32_t>(s->binding_depth));
    }
    if (enumerator) {
      // Its scope's number, its depth when bound, and where it stands on
      // its identifier's member chain.
      std::uint32_t rank = 0;
      for (const fe_symbol* m = s->next_binding; m; m = m->next_binding) ++rank;
      put_var(body, static_cast<std::uint32_t>(s->scope_number));
      put_var(body, static_cast<std::uint32_t>(s->binding_depth));
      put_var(body, rank);
    }
    if (in_namespace) {
      // Where it stands on its identifier's member chain, counted from
      // the chain's far end (the closing namespace's names go on top, in
      // their order): a unit using the file links them in that order.
      std::uint32_t rank = 0;
      if (!(s->flags5 & sf5_on_member_chain)) {
        for (const fe_symbol* m = s->identifier->member_binding; m; m = m->next_binding) ++rank;
        for (const fe_symbol* m = s->prev_in_scope; m; m = m->prev_in_scope) ++rank;
      } else {
        for (const fe_symbol* m = s->next_binding; m; m = m->next_binding) ++rank;
      }
      put_var(body, static_cast<std::uint32_t>(s->binding_depth));
      put_var(body, rank);
      body.push_back(s->parent ? 1 : 0);
    }
  }
  put32(body, static_cast<std::uint32_t>(completed.size()));
  for (std::uint32_t i : completed) {
    const auto* cs = static_cast<const symbol_class_supplement*>(
        static_cast<const il_type*>(at_start.entries[i].first)->header.symbol->supplement);
    put_var(body, i);
    if (!put_class_supplement(body, cs)) {
      *reason = "the header prefix declares names of other kinds";
      return false;
    }
  }
  // Every class the prefix completed is a saved class's.
  for (const il_type* t : classes_with_special_records())
    if (!at_start.index.contains(t) && !recorded_classes.contains(t)) {
      *reason = "the header prefix declares classes of other kinds";
      return false;
    }
  put32(body, static_cast<std::uint32_t>(folds.size()));
  for (const auto& [set, entry] : folds) {
    put_var(body, set);
    put_var(body, entry);
  }
  // How many operator functions the prefix declared: a unit that declared
  // none lets enumerations and plain classes skip the search for them.
  put32(body, static_cast<std::uint32_t>(operator_functions_at_start));
  put32(body, static_cast<std::uint32_t>(operator_functions_declared - operator_functions_at_start));
  // The classes the prefix's constant evaluations constructed, which the
  // debug information describes.
  {
    const auto& constructed = constexpr_constructed_classes();
    put32(body, static_cast<std::uint32_t>(constructed_classes_at_start));
    put32(body, static_cast<std::uint32_t>(constructed.size() - constructed_classes_at_start));
    for (std::size_t k = constructed_classes_at_start; k < constructed.size(); ++k) {
      saved_ref ref;
      if (!ref_of(c, reinterpret_cast<std::uintptr_t>(constructed[k]), iek_type, &ref) || ref.cls == er_null) {
        *reason = "the header prefix declares classes of other kinds";
        return false;
      }
      put_ref(body, ref);
    }
  }
  // The implicit members the prefix queued for definition.
  put32(body, static_cast<std::uint32_t>(pending_implicit_member_count() - pending_members_at_start));
  for (std::size_t k = pending_members_at_start; k < pending_implicit_member_count(); ++k) {
    bool at_definition = false;
    source_position definition{};
    il_routine* r = pending_implicit_member_at(k, &at_definition, &definition);
    auto it = c.fresh_index.find(r);
    if (it == nullptr || c.fresh[*it].second != iek_routine) {
      *reason = "the header prefix declares classes of other kinds";
      return false;
    }
    put_var(body, *it);
    body.push_back(at_definition ? 1 : 0);
    put_var(body, definition.seq);
    put_var(body, definition.column);
  }
  // The alias and weak reference requests the prefix made.
  put32(body, static_cast<std::uint32_t>(alias_requests_at_start));
  put32(body, static_cast<std::uint32_t>(alias_request_count() - alias_requests_at_start));
  for (std::size_t k = alias_requests_at_start; k < alias_request_count(); ++k) {
    const alias_request& q = alias_request_at(k);
    auto it = c.fresh_index.find(q.entity);
    std::uint8_t want = q.target == atk_routine ? iek_routine : q.target == atk_variable ? iek_variable : 0;
    if (it == nullptr || !want || c.fresh[*it].second != want ||
        (q.kind != ak_alias && q.kind != ak_weakref && (q.kind != ak_ifunc || want != iek_routine)) || !q.name) {
      *reason = "the header prefix gives attributes";
      return false;
    }
    put_var(body, *it);
    body.push_back(static_cast<char>(q.target));
    put_var(body, names.number(q.name));
    put_var(body, q.position.seq);
    put_var(body, q.position.column);
    body.push_back(static_cast<char>(q.kind));
  }
  // The using-directives made at file scope (those made in a namespace
  // left its target lists when it ended), and the imports of the debug
  // information.
  {
    *reason = "the header prefix holds using-directives of other kinds";
    std::uint32_t counts[4];
    bool full_walk = false;
    count_directives(counts, &full_walk);
    auto kept = directives_after(file_scope_using_directives, directive_counts_at_start[0],
                                 &using_directive_record::next_in_namespace);
    auto made = scope_stack_depth >= 0 ? directives_after(scope_stack[0].using_directives, directive_counts_at_start[1],
                                                          &using_directive_record::next_made)
                                       : std::vector<const using_directive_record*>{};
    auto targets = scope_stack_depth >= 0 ? directives_after(scope_stack[0].using_targets, directive_counts_at_start[2],
                                                             &using_directive_record::next_target)
                                          : std::vector<const using_directive_record*>{};
    // The closing namespace's entry's directives leave their lists when it ends.
    if (closing_namespace())
      for (const using_directive_record* r = scope_stack[1].using_directives; r; r = r->next_made) {
        targets.erase(std::remove(targets.begin(), targets.end(), r), targets.end());
        if (r->target_depth == 0) --counts[2];
      }
    // Each the entry made is on its own target list, as made at its depth.
    if (counts[0] < directive_counts_at_start[0] || counts[1] < directive_counts_at_start[1] ||
        counts[2] < directive_counts_at_start[2] || counts[3] < directive_counts_at_start[3] || made != targets)
      return false;
    for (std::uint32_t k : directive_counts_at_start) put32(body, k);
    put32(body, static_cast<std::uint32_t>(kept.size()));
    for (const using_directive_record* r : kept)
      if (!put_directive(body, c, r)) return false;
    put32(body, static_cast<std::uint32_t>(made.size()));
    for (const using_directive_record* r : made)
      if (r->made_depth != 0 || r->target_depth != 0 || !put_directive(body, c, r)) return false;
    body.push_back(full_walk && !full_walk_at_start ? 1 : 0);
    const auto& imports = unit_namespace_imports();
    put32(body, static_cast<std::uint32_t>(imports.size() - directive_counts_at_start[3]));
    for (std::size_t k = directive_counts_at_start[3]; k < imports.size(); ++k) {
      const namespace_import& i = imports[k];
      saved_ref alias, nominated, scope;
      if (i.entity_kind != uek_none || i.entity ||
          !ref_of(c, reinterpret_cast<std::uintptr_t>(i.alias), iek_namespace, &alias) ||
          !ref_of(c, reinterpret_cast<std::uintptr_t>(i.nominated), iek_namespace, &nominated) ||
          nominated.cls == er_null || !ref_of(c, reinterpret_cast<std::uintptr_t>(i.scope), iek_scope, &scope) ||
          scope.cls == er_null)
        return false;
      put_ref(body, alias);
      put_ref(body, nominated);
      put_ref(body, scope);
      put_var(body, i.position.seq);
      put_var(body, i.position.column);
    }
  }
  // The default member initializers, in the order of their fields: their
  // tokens are read again by each constructor after the stop.
  {
    *reason = "the header prefix declares default member initializers";
    std::vector<std::pair<std::uint32_t, kept_member_initializer>> kept;
    for (const kept_member_initializer& m : kept_member_initializers()) {
      auto it = c.fresh_index.find(m.field);
      if (member_initializers_at_start || m.reading || it == nullptr ||
          c.fresh[*it].second != iek_field)
        return false;
      kept.push_back({*it, m});
    }
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    put32(body, static_cast<std::uint32_t>(kept.size()));
    for (const auto& [field, m] : kept) {
      saved_ref cls;
      if (!ref_of(c, reinterpret_cast<std::uintptr_t>(m.cls), iek_type, &cls) || cls.cls != er_new) return false;
      put_var(body, field);
      put_ref(body, cls);
      body.push_back(static_cast<char>((m.read ? 1 : 0) | (m.failed ? 2 : 0) | (m.may_throw ? 4 : 0)));
      if (!put_token_cache(body, c, names, m.cache)) return false;
    }
    *reason = "the header prefix declares entities of other kinds";
  }
  // The constructors the prefix's classes inherit, each with its base, in
  // the order of the routines (an inherited one is named and defined from
  // it).
  {
    std::vector<std::pair<std::uint32_t, saved_ref>> inherited;
    *reason = "the header prefix declares classes of other kinds";
    if (inheriting_uses_pending()) return false;
    for (const auto& [routine, base] : inherited_constructors()) {
      auto it = c.fresh_index.find(routine);
      saved_ref ref;
      if (it == nullptr || c.fresh[*it].second != iek_routine ||
          !ref_of(c, reinterpret_cast<std::uintptr_t>(base), iek_type, &ref) || ref.cls == er_null)
        return false;
      inherited.push_back({*it, ref});
    }
    std::sort(inherited.begin(), inherited.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    put32(body, static_cast<std::uint32_t>(inherited.size()));
    for (const auto& [routine, base] : inherited) {
      put_var(body, routine);
      put_ref(body, base);
    }
    if (!put_inherited_templates(body, c)) return false;
    *reason = "the header prefix declares entities of other kinds";
  }
  // The run-time type-information classes the unit made before the prefix
  // and the prefix defined (<typeinfo>'s std::type_info): no entry named
  // them at the start, so they are saved as the prefix's own, and a unit
  // using the file takes the restored ones for its own.
  {
    std::string rtti;
    std::uint32_t defined = 0;
    for (int k = 0; k < rtti_class_count; ++k)
      if (const std::uint32_t* it = rtti_class_type(k) ? c.fresh_index.find(rtti_class_type(k)) : nullptr) {
        ++defined;
        put_var(rtti, static_cast<std::uint32_t>(k));
        put_var(rtti, *it);
      }
    put32(body, defined);
    body += rtti;
  }
  *reason = "the header prefix holds lambda expressions of other kinds";
  if (!put_closures(body, c, names, closures)) return false;
  *reason = "the header prefix declares entities of other kinds";
  if (!put_function_templates(body, c, names, reason)) return false;
  if (!put_class_templates(body, c, names, reason)) return false;
  if (!put_variable_templates(body, c, names, reason)) return false;
  // Every default's constant among the entries is a saved header's, whose
  // record is made again when restored.
  for (const auto& [entry, kind] : c.fresh)
    if (kind == iek_constant && is_template_param_default(static_cast<const il_constant*>(entry)) &&
        !c.remade_defaults.count(entry)) {
      *reason = "the header prefix makes constants of other kinds";
      return false;
    }
  if (!put_alias_types(body, c, reason)) return false;
  if (!put_dependent_names(body, c, names, reason)) return false;
  if (!put_noexcept_conditions(body, c, names, reason)) return false;
  if (!put_deferred_decltypes(body, c, names, reason)) return false;
  if (!put_friend_templates(body, c, names, reason)) return false;
  if (!put_member_templates(body, c, reason)) return false;
  if (!put_function_template_attributes(body, c, reason)) return false;
  if (!put_instance_marks(body, c, reason)) return false;
  if (!put_namespace_additions(body, c)) {
    *reason = "the header prefix holds using-directives of other kinds";
    return false;
  }
  if (!put_block_imports(body, c)) {
    *reason = "a routine the header prefix defines holds using-declarations of other kinds";
    return false;
  }
  put_anonymous_union_members(body, c);
  put32(body, static_cast<std::uint32_t>(last_entity_number()));
  put32(body, static_cast<std::uint32_t>(class_scope_number_state()));
  *reason = "the header prefix makes template instances of other kinds";
  if (!put_explicit_instantiations(*explicit_marks, c)) return false;
  *reason = nullptr;
  out.clear();
  put32(out, static_cast<std::uint32_t>(names.names.size()));
  for (std::string_view name : names.names) put_string(out, std::string(name));
  out += body;
  return true;
}

}  // namespace

namespace {

// --- Capture ----------------------------------------------------------------------------------------

void put_section(std::string& out, std::uint32_t tag, const std::string& body) {
  put32(out, tag);
  put32(out, static_cast<std::uint32_t>(body.size()));
  out += body;
}

void list_files(il_source_file* f, std::uint32_t parent, std::vector<il_source_file*>* files,
                std::vector<std::uint32_t>* parents) {
  for (il_source_file* c = f->first_child; c; c = c->next_sibling) {
    files->push_back(c);
    parents->push_back(parent);
    list_files(c, static_cast<std::uint32_t>(files->size()), files, parents);
  }
}

void put_definition(std::string& body, const macro_definition* d) {
  body.push_back(static_cast<char>(d->flags));
  body.push_back(static_cast<char>(d->operator_kind));
  put32(body, d->parameter_count);
  std::uint32_t listed = 0;
  for (const macro_parameter* p = d->parameters; p; p = p->next) ++listed;
  put32(body, listed);
  for (const macro_parameter* p = d->parameters; p; p = p->next) {
    put_text(body, p->name);
    body.push_back(p->used_expanded ? 1 : 0);
  }
  if (!d->replacement) {
    put32(body, 0);
  } else {
    put32(body, d->replacement_size + 1);
    body.append(reinterpret_cast<const char*>(d->replacement), d->replacement_size);
  }
}

void put_macros(std::string& body, std::uint32_t list, const fe_symbol* first, std::uint32_t* count) {
  for (const fe_symbol* s = first; s; s = s->next_in_scope) {
    if (s->kind != sk_macro || !macro_of(s)) continue;
    const macro_definition* d = macro_of(s);
    ++*count;
    put32(body, list);
    put_string(body, s->identifier->name);
    put32(body, s->position.seq);
    put32(body, s->position.column);
    body.push_back(static_cast<char>(s->flags1));
    put_definition(body, d);
  }
}

// The push_macro stacks; *reason when an entry is not one this format keeps.
std::string put_macro_stacks(const char** reason) {
  std::string detached, entries;
  std::uint32_t detached_count = 0, entry_count = 0;
  std::unordered_map<const fe_symbol*, std::uint32_t> detached_index;
  for (const auto& [name, stack] : pushed_macro_stacks()) {
    const fe_symbol* current = find_macro_symbol(intern_identifier(name.data(), name.size()));
    for (const pushed_macro& m : stack) {
      std::uint32_t ref = 0;
      if (m.symbol == current && m.symbol) {
        ref = 1;
      } else if (m.symbol) {
        if (m.symbol->kind != sk_macro || m.symbol->identifier->name != name) {
          *reason = "a push_macro entry holds a symbol of another name";
          return {};
        }
        auto [it, added] = detached_index.emplace(m.symbol, detached_count + 2);
        if (added) {
          ++detached_count;
          put_string(detached, name);
          put32(detached, m.symbol->position.seq);
          put32(detached, m.symbol->position.column);
          detached.push_back(static_cast<char>(m.symbol->flags1));
        }
        ref = it->second;
      }
      ++entry_count;
      put_string(entries, name);
      put32(entries, ref);
      entries.push_back(m.definition ? 1 : 0);
      if (m.definition) put_definition(entries, m.definition);
    }
  }
  std::string body;
  put32(body, detached_count);
  body += detached;
  put32(body, entry_count);
  return body + entries;
}

// The file scope's IL records of push_macro and pop_macro.
std::string put_il_pragmas(const char** reason) {
  std::string rows;
  std::uint32_t count = 0;
  for (const il_pragma* p = file_scope_il_scope ? file_scope_il_scope->pragmas : nullptr; p; p = p->next) {
    if (p->owner || (p->pragma_kind != pk_push_macro && p->pragma_kind != pk_pop_macro)) {
      *reason = "the header prefix holds pragmas other than once";
      return {};
    }
    ++count;
    rows.push_back(static_cast<char>(p->pragma_kind));
    put32(rows, p->position.seq);
    put32(rows, p->position.column);
    put_text(rows, p->text);
  }
  std::string body;
  put32(body, count);
  return body + rows;
}

// What in a prefix that declares entities lies beyond the C declarations
// a saved state is to keep: typedefs, tags, enumerators, variables and
// routines, their definitions (bodies and initial values) included, with
// the attributes whose whole effect is in the IL entries and assembler
// names (the table of external names is made again from the restored
// entities). The other attributes reach state beyond the entries (alias
// requests) that no section saves.
// The attribute records the prefix made, reached from any entry of the
// unit's IL (a type's attribute layer is in no scope's list), each once:
// every one must be of a kept kind.
struct attribute_census {
  std::uint64_t count = 0;
  std::uint64_t modes = 0;  // of them mode and vector_size attributes
  bool refused = false;
};
// Mode and vector_size attributes: their handlers replace the entity's
// type, and a typedef's record goes with the layer replaced.
bool replaces_type(std::uint8_t kind) { return kind == ak_mode || kind == ak_vector_size; }
std::uint64_t type_replacing_read_count() {
  return attributes_of_kind_read_count(ak_mode) + attributes_of_kind_read_count(ak_vector_size);
}
// The entries of the bodies of the routines the prefix defined (their
// locals' and parameters' attributes stand in the bodies' regions), and
// what the bodies reach of the file scope's region that its lists do not
// (a local static variable).
void add_body_entries(walked_entries* now) {
  address_set seen;
  address_map<std::uint8_t> known;
  for (const auto& [entry, kind] : *now) known[entry] = static_cast<std::uint8_t>(kind);
  walked_entries strays;
  const std::size_t file_scope_entries = now->size();
  for (std::size_t i = 0; i < file_scope_entries; ++i) {
    const auto [entry, kind] = (*now)[i];
    if (kind != iek_routine || at_start.index.contains(entry)) continue;
    const int region = static_cast<const il_routine*>(entry)->region;
    if (region > at_start.regions && region <= region_count) walk_body_entries(region, now, &seen, &known, &strays);
  }
  walked_entries reached;
  walk_stray_entries(strays, &reached, &known, &seen);
  now->insert(now->end(), reached.begin(), reached.end());
}
void take_attribute_census(attribute_census* c) {
  walked_entries now;
  walk_entries(&now);
  add_body_entries(&now);
  for (const auto& [entry, kind] : now) {
    if (kind != iek_attribute || at_start.index.contains(entry)) continue;
    const auto* a = static_cast<const il_attribute*>(entry);
    // An alignas specifier is its own entry (counted as the specifier).
    if (a->byte != as_alignas) ++c->count;
    if (replaces_type(a->attribute_kind)) ++c->modes;
    if (!kept_attribute_kind(a->attribute_kind) || a->position_record) c->refused = true;
  }
  // The copies on instances no scope lists (an explicit instantiation
  // declaration's, "extern template int f(int);"): the capture reaches
  // them from their templates' records, and checks it does.
  address_set walked;
  for (const auto& [entry, kind] : now)
    if (kind == iek_attribute) walked.insert(entry);
  for (const il_attribute* a : unlisted_attribute_copies(walked)) {
    ++c->count;
    if (!kept_attribute_kind(a->attribute_kind) || a->position_record || replaces_type(a->attribute_kind))
      c->refused = true;
  }
}

const char* beyond_params(const il_param_type* p) {
  for (; p; p = p->next)
    if (p->ms_attributes) return "the header prefix gives attributes";
  return nullptr;
}

const char* beyond_type(const il_type* t) {
  switch (t->kind) {
    case tk_routine:
      return t->routine.routine_supplement ? beyond_params(t->routine.routine_supplement->first_param) : nullptr;
    case tk_vecreg:
      return "the header prefix declares types of other kinds";
    default:
      return nullptr;
  }
}

std::uint64_t attributes_at_start = 0, attribute_specifiers_at_start = 0, modes_at_start = 0, unknown_at_start = 0;

// Attributes read in a template's own declaration attach to no saved
// entry: what the template keeps of them is in its saved records (its
// type), and each instance reads them again from the template's tokens.
// Only the kinds kept elsewhere are counted (one whose handler records
// more, such as constructor, still refuses the prefix); mode and
// vector_size are counted with the other type-replacing ones.
std::uint64_t template_attributes_read() {
  std::uint64_t n = 0;
  for (int kind = 0; kind <= ak_last; ++kind)
    if (kept_attribute_kind(static_cast<std::uint8_t>(kind)) && !replaces_type(static_cast<std::uint8_t>(kind)))
      n += template_attributes_of_kind_read_count(kind);
  return n;
}
std::uint64_t template_attributes_at_start = 0;

// The file scope's routines, variables and types made before the prefix
// (builtins and other predeclared entities), each with a hash of its
// symbol: a prefix that redeclares or completes one may change its entry
// in place, which the state carries as patches of the entry's words, but
// nothing carries a change of the symbol.
struct predeclared_entry {
  const il_entity_header* header;
  std::uint64_t hash;
  bool folded;  // its symbol folded into an overload set
};
std::vector<predeclared_entry> predeclared_at_start;

// The symbol's chains change as later symbols are entered, and its mark of
// use as later declarations use the entity: both are left out.
std::uint64_t symbol_hash(const il_entity_header* h) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  if (h->symbol) {
    std::string symbol(reinterpret_cast<const char*>(h->symbol), sizeof(fe_symbol));
    symbol[offsetof(fe_symbol, flags1)] &= static_cast<char>(~sf1_referenced);
    symbol[offsetof(fe_symbol, flags2)] &= static_cast<char>(~sf2_evaluated_use);
    // Its folding into a set of the prefix is checked apart.
    symbol[offsetof(fe_symbol, flags3)] &= static_cast<char>(~sf3_folded);
    for (std::size_t i = offsetof(fe_symbol, scope_number); i < sizeof(fe_symbol); ++i)
      hash = (hash ^ static_cast<unsigned char>(symbol[i])) * 0x100000001b3ull;
  }
  return hash;
}

// The routine symbols made before the prefix that ended the chain of an
// overload set the prefix made at file scope (the predeclared operator
// new beside a placement form the prefix declares): each set took its
// place.
std::unordered_set<const fe_symbol*> predeclared_set_tails() {
  std::unordered_set<const fe_symbol*> tails;
  for (const fe_symbol* sym = file_scope_names.first; sym; sym = sym->next_in_scope) {
    if (sym->kind != sk_overloaded_function || at_start.symbols.count(sym)) continue;
    const fe_symbol* m = static_cast<const fe_symbol*>(sym->data);
    while (m && m->next_binding) m = m->next_binding;
    if (m && at_start.symbols.count(m)) tails.insert(m);
  }
  return tails;
}

bool predeclared_entry_changed() {
  const auto tails = predeclared_set_tails();
  for (const predeclared_entry& e : predeclared_at_start) {
    if (symbol_hash(e.header) != e.hash) return true;
    const fe_symbol* sym = e.header->symbol;
    if (sym && (sym->flags3 & sf3_folded) && !e.folded && !tails.count(sym)) return true;
  }
  return false;
}

// A name as the scanner spells identifiers: not an operator function's,
// and in a file read back no bytes no assembler takes (a resealed file
// could name a routine so). The text is followed by its NUL.
bool identifier_spelling(std::string_view name) {
  for (std::size_t i = 0; i < name.size();) {
    int n = 1;
    if (!is_identifier_char_at(&n, name.data() + i, i == 0) || n <= 0) return false;
    i += static_cast<std::size_t>(n);
  }
  return !name.empty();
}

// A literal operator's name: "operator \"\" " and its suffix, an
// identifier (looked up by that text, as the declaration interned it).
bool literal_operator_spelling(std::string_view name) {
  constexpr std::string_view head = "operator \"\" ";
  return name.size() > head.size() && name.substr(0, head.size()) == head &&
         identifier_spelling(name.substr(head.size()));
}
// A function parameter pack's element in an instance ("rest#0" of
// "T... rest"): the pack's name, "#" and the element's index.
bool pack_element_spelling(std::string_view name) {
  const std::size_t mark = name.rfind('#');
  if (mark == std::string_view::npos || mark + 1 == name.size() || name.size() - mark > 7 ||
      !identifier_spelling(name.substr(0, mark)))
    return false;
  for (char c : name.substr(mark + 1))
    if (c < '0' || c > '9') return false;
  return true;
}
// The names a saved entity may have: an identifier, an operator
// function's ("operator=", "operator \"\" _km"), a destructor's
// ("~point") or a pack element's.
bool entity_name_spelling(std::string_view name) {
  return identifier_spelling(name) || is_operator_function_name(name.data(), name.size()) ||
         literal_operator_spelling(name) || (name.size() > 1 && name[0] == '~' && identifier_spelling(name.substr(1))) ||
         pack_element_spelling(name);
}

// What a C++ prefix holds beyond the kinds a saved state keeps: those of
// C (in extern "C" and "C++" blocks or not, with bool, wchar_t and C++'s
// predeclared entities), inline and constexpr routines, overload sets of
// routines, scoped enumerations, namespaces (inline and unnamed ones too)
// holding them, namespace aliases, using-directives and using-declarations
// of one entity the prefix declared. The state of classes and templates
// lies beyond the saved entries (member lookup, template instances), and a
// stop inside a linkage block or namespace leaves the parser within it.
// A function template a saved state keeps: a plain one at namespace scope
// (no member or explicit specialization; a friend defined in its class
// keeps that class), its parameters types, values and templates (each
// template template parameter's stand-in as below), packs of them too (of
// the defaults read per use, a non-type parameter's only),
// its records' only words the template code's entry and record, and no
// instance asked for yet.
// A template template parameter a saved state keeps: named, its name
// standing for the stand-in of its position whose header is its own list
// (a stand-in as below), its type a parameter's, its default none or a
// template (and none for a pack).
bool unnamed_template_template_param_saved(const template_param_info& p);
bool template_template_param_saved(const template_param_info& p, int position, int depth) {
  if (unnamed_template_template_param(p)) return unnamed_template_template_param_saved(p);
  const class_template_record* r = p.symbol && p.symbol->kind == sk_class_template ? class_template_of(p.symbol) : nullptr;
  return r && depth < saved_standin_depth && r->param_position == position + 1 && r->param_pack == p.pack && p.inner && r->header == p.inner &&
         p.type && !p.default_type && !p.default_value && !p.param_constant && !p.default_tokens &&
         p.has_default == (p.default_template != nullptr) && !(p.pack && p.has_default) &&
         !template_param_standin_beyond_saved(r, depth + 1);
}
const char* template_header_beyond_saved(const template_header* h, int depth);
// An unnamed template template parameter saved: its default none or a
// template, its own list of type and non-type parameters alone (no
// template template parameter: it would need a stand-in), with no tokens
// (and kept by no record but through the parameter).
bool unnamed_template_template_param_saved(const template_param_info& p) {
  if (!p.inner || !p.type || p.default_type || p.default_value || p.param_constant || p.default_tokens ||
      p.has_default != (p.default_template != nullptr) || (p.pack && p.has_default) || p.inner->tokens)
    return false;
  template_header list = *p.inner;
  list.kept = true;
  if (template_header_beyond_saved(&list, saved_standin_depth)) return false;
  for (int i = 0; i < p.inner->count; ++i)
    if (p.inner->params[i].kind == tpk_template) return false;
  return true;
}
const char* template_header_beyond_saved(const template_header* h, int depth = 0) {
  const char* other = "the header prefix declares function templates of other kinds";
  if (h->count <= 0 || !h->params || h->explicit_specialization || h->instantiation_kind || !h->entry || !h->kept ||
      h->malformed || h->second_empty_list)
    return other;
  for (int i = 0; i < h->count; ++i) {
    const template_param_info& p = h->params[i];
    if (p.kind == tpk_template) {
      if (!template_template_param_saved(p, i, depth) ||
          (p.name && !identifier_spelling(std::string_view(p.name->name, p.name->length))))
        return other;
      continue;
    }
    if ((p.kind != tpk_type && p.kind != tpk_nontype) || (p.pack && p.has_default) || p.default_template || p.inner ||
        (p.default_tokens && !default_read_per_use(p)) ||
        (p.name && !identifier_spelling(std::string_view(p.name->name, p.name->length))))
      return other;
  }
  return nullptr;
}
// An instance a saved state keeps: one a call or an explicit
// instantiation of the prefix asked for (or the definition of another
// instance the prefix made, with the request: put_instance_marks), whose
// definition is still to be made (queued or not) or was made with a body
// of its own (a constant evaluation's, or an explicit specialization's),
// not both defined here and left to another unit.
const char* instance_beyond_saved(const function_template_record* r, const function_instance* i) {
  const auto* routine = i->symbol ? static_cast<const il_routine*>(i->symbol->data) : nullptr;
  if (i->tmpl != r || i->symbol->kind != (r->member_class ? sk_member_function : sk_routine) || !routine || i->args != routine->template_args ||
      routine->template_ref != r->header->entry || (i->instantiated && !routine->region && !i->specialized) ||
      (i->explicitly_instantiated && i->not_instantiated_here) || function_instances_await_definition())
    return "the header prefix makes template instances";
  return nullptr;
}
// The member declaration parts a saved member function template keeps:
// the marks of the declaration in its class that its instances take.
constexpr std::uint8_t member_template_flags = mfd_static | mfd_inline | mfd_definition | mfd_explicit | mfd_constexpr;
// A member function template of a class (a constructor, conversion or
// operator template too): its class, its declaration's marks and access and whether
// it is defined in the class are saved. One "template<>
// template<...>" specializes for an instance, one defined outside a class
// template for its instances, or with attributes on its declaration, not.
bool member_template_kind_saved(std::uint8_t special_kind) {
  return special_kind == sfk_none || special_kind == sfk_constructor || special_kind == sfk_conversion || special_kind == sfk_operator;
}
bool member_template_saved(const function_template_record* r) {
  return r->member_class && member_template_kind_saved(r->special_kind) && !(r->member_flags & ~member_template_flags) &&
         r->access <= ehf1_access_mask && !r->specialized_for_instance &&
         !r->outer_header && !r->outer_args && !r->enclosing_header && !r->enclosing_args && !r->friend_class;
}
const char* function_template_beyond_saved(const fe_symbol* sym) {
  const char* other = "the header prefix declares function templates of other kinds";
  const function_template_record* r = function_template_of(sym);
  const auto* supplement = static_cast<const symbol_template_supplement*>(sym->data);
  if (!r || r->symbol != sym || !r->header ||
      supplement->words[0] != reinterpret_cast<std::uintptr_t>(r->header->entry))
    return other;
  for (int k = 1; k < 24; ++k)
    if (k != 2 && supplement->words[k]) return other;
  for (const function_instance* i = r->instances; i; i = i->next)
    if (const char* why = instance_beyond_saved(r, i)) return why;
  if (r->member_class ? !member_template_saved(r)
                     : (r->special_kind || r->member_flags || r->access || r->defined_in_class ||
                        r->specialized_for_instance || r->outer_header ||
                        r->outer_args || r->enclosing_header || r->enclosing_args))
    return other;
  if (const char* why = template_header_beyond_saved(r->header)) return why;
  if (r->definition && r->definition != r->header)
    if (const char* why = template_header_beyond_saved(r->definition)) return why;
  return nullptr;
}
// A variable template a saved state keeps: one of a namespace (not a
// static data member template) whose headers are saved ones, its partial
// specializations plain ones, and each instance's variable an instance of
// its template over its arguments.
const char* variable_template_beyond_saved(const fe_symbol* sym) {
  const char* other = "the header prefix declares variable templates of other kinds";
  variable_template_values v;
  std::vector<variable_instance_values> instances;
  const auto* supplement = static_cast<const symbol_template_supplement*>(sym->data);
  if (!variable_template_values_of(sym, &v, &instances) || !v.header ||
      supplement->words[0] != reinterpret_cast<std::uintptr_t>(v.header->entry))
    return other;
  for (int k = 1; k < 24; ++k)
    if (k != 2 && supplement->words[k]) return other;
  for (const template_header* h : {v.header, v.definition})
    if (h && template_header_beyond_saved(h)) return other;
  for (const partial_specialization* p = v.partials; p; p = p->next)
    if (!p->header || !p->pattern || p->outer || p->outer_args || p->instance_own || p->declaration_only ||
        template_header_beyond_saved(p->header))
      return other;
  for (const variable_instance_values& i : instances) {
    const auto* var = i.symbol && i.symbol->kind == sk_variable ? static_cast<const il_variable*>(i.symbol->data) : nullptr;
    if (!var || !i.args || var->template_args != i.args || var->template_ref != v.header->entry ||
        !(var->variable_flags[2] & vf2_template_instance) || (i.symbol->flags1 & sf1_is_member))
      return "the header prefix makes template instances of other kinds";
  }
  return nullptr;
}
// Whether the template entry is one of a variable template's headers'.
bool variable_template_entry(const fe_symbol* sym, const il_template* t) {
  variable_template_values v;
  std::vector<variable_instance_values> instances;
  if (!variable_template_values_of(sym, &v, &instances)) return false;
  bool own = (v.header && t == v.header->entry) || (v.definition && t == v.definition->entry);
  for (const partial_specialization* p = v.partials; p && !own; p = p->next) own = p->header && t == p->header->entry;
  return own;
}

// --- Entities: explicit instantiations -------------------------------------------------------------

// The marks explicit instantiation directives left on an instance, as
// saved (see saved_explicit_marks).
std::uint8_t class_instance_marks(const class_instance* i) {
  return static_cast<std::uint8_t>((i->explicitly_instantiated ? 1 : 0) | (i->instantiated_elsewhere ? 2 : 0) |
                                   (i->members_explicitly_instantiated ? 4 : 0));
}
std::uint8_t function_instance_marks(const function_instance* i) {
  return static_cast<std::uint8_t>((i->explicitly_instantiated ? 1 : 0) | (i->not_instantiated_here ? 2 : 0));
}
// A directive names an instance read from its template: never a dependent
// one or an explicit specialization, nor one both defined here and left to
// another unit.
bool class_marks_fit(std::uint8_t marks, bool dependent, bool specialized, bool instantiated) {
  return !marks || (marks <= 7 && (marks & 3) != 3 && !dependent && !specialized && instantiated);
}
bool explicit_marks_beyond_saved(const class_instance* i) {
  return !class_marks_fit(class_instance_marks(i), i->dependent, i->specialized, i->instantiated);
}

// The saved instances' marks, in the symbols' order: each its symbol's
// number and its marks (which routines and static data members a
// directive covers the entries' own marks say); then the member classes
// explicitly specialized, each a saved entry's number, in order.
bool put_explicit_instantiations(std::string& out, const entity_capture& c) {
  std::vector<std::pair<std::uint32_t, std::uint8_t>> rows;
  auto add = [&](const fe_symbol* sym, std::uint8_t marks) {
    auto it = c.symbol_index.find(sym);
    if (it == c.symbol_index.end()) return false;
    rows.push_back({it->second, marks});
    return true;
  };
  for (std::uint32_t t : symbols_of_kind(c, sk_class_template))
    for (const class_instance* i = class_template_of(c.symbols[t])->instances; i; i = i->next)
      if (std::uint8_t m = class_instance_marks(i); m && !add(i->cls->header.symbol, m)) return false;
  for (std::uint32_t t : symbols_of_kind(c, sk_function_template))
    for (const function_instance* i = function_template_of(c.symbols[t])->instances; i; i = i->next)
      if (std::uint8_t m = function_instance_marks(i); m && !add(i->symbol, m)) return false;
  std::sort(rows.begin(), rows.end());
  put32(out, static_cast<std::uint32_t>(rows.size()));
  for (const auto& [symbol, marks] : rows) {
    put_var(out, symbol);
    out.push_back(static_cast<char>(marks));
  }
  std::vector<std::uint32_t> specialized;
  for (const il_type* cls : specialized_member_class_list()) {
    const std::uint32_t* at = c.fresh_index.find(cls);
    if (!at) return false;
    specialized.push_back(*at);
  }
  std::sort(specialized.begin(), specialized.end());
  put32(out, static_cast<std::uint32_t>(specialized.size()));
  for (std::uint32_t entry : specialized) put_var(out, entry);
  return true;
}

// The instances of a class template a saved state keeps: each with
// marks of explicit instantiations that fit it, its class the instance's (its
// symbol in no list beside the template's), read from the primary
// definition or a partial specialization (or not yet: its template only
// declared, or its arguments naming a template parameter), or an explicit
// specialization's class of its own; and nothing of the template code or the class code kept
// beside them: no member's body, default argument or noexcept condition
// still to be read, no instance or member being made.
const char* class_instances_beyond_saved(const class_template_record* r) {
  if (!r->instances) return nullptr;
  const char* other = "the header prefix makes template instances of other kinds";
  if (!class_instances_at_rest()) return other;
  if (unread_kept_member_parts()) return other;
  for (const class_instance* i = r->instances; i; i = i->next) {
    const il_type* cls = i->cls;
    const fe_symbol* s = cls ? cls->header.symbol : nullptr;
    const il_class_type_supplement* cs = cls ? cls->class_part.class_supplement : nullptr;
    if (i->tmpl != r || (i->dependent && i->specialized) || i->instantiating || i->choosing_pattern ||
        explicit_marks_beyond_saved(i) || (i->alias_expansion && !i->dependent) || !s || s->data != cls ||
        s->identifier != r->symbol->identifier ||
        s->kind != (r->type_kind == tk_union ? sk_union : sk_class_or_struct) || s->parent != r->symbol->parent ||
        (s->flags1 & sf1_is_member) || !cs || cs->template_ref != r->header->entry || cs->template_args != i->args ||
        !(cls->class_part.class_flags[ccf_class] & ccf_class_template_instance) ||
        ((i->dependent || i->specialized) ? i->instantiated || i->pattern : i->instantiated != (i->pattern != nullptr)) ||
        (i->pattern && i->pattern != r->definition && !partial_number(r, i->pattern)) ||
        (i->pattern && i->pattern == r->definition && i->pattern_args != i->args))
      return other;
  }
  return nullptr;
}
// A class template a saved state keeps: a primary template or an alias
// template at namespace scope (no member template), or a template
// template parameter's stand-in as below, with no explicit specialization, its members
// defined outside its class and partial specializations as below, its
// parameters as a saved function template's, and its instances as above.
const char* class_template_beyond_saved(const fe_symbol* sym) {
  const char* other = "the header prefix declares class templates of other kinds";
  const class_template_record* r = class_template_of(sym);
  const auto* supplement = static_cast<const symbol_template_supplement*>(sym->data);
  if (!r || r->symbol != sym || !r->header || !supplement || !class_template_held_but_outside_member_templates(r) ||
      outside_member_templates_beyond_saved(r) ||
      supplement->words[0] != reinterpret_cast<std::uintptr_t>(r->header->entry))
    return other;
  for (int k = 1; k < 24; ++k)
    if (k != 2 && supplement->words[k]) return other;
  if (r->param_position) return template_param_standin_beyond_saved(r);
  if (const char* why = class_instances_beyond_saved(r)) return why;
  if (r->member_class || r->param_pack ||
      r->explicitly_specialized || (r->type_kind != tk_class && r->type_kind != tk_struct && r->type_kind != tk_union) ||
      (r->home_namespace && (r->home_namespace->is_alias || !r->home_namespace->namespace_scope)) ||
      r->home_number != (r->home_namespace ? r->home_namespace->namespace_scope->number : scope_stack[0].number))
    return other;
  // An alias template: its type over its parameters, which each use
  // substitutes; no definition, member or partial specialization.
  if (r->alias_type && (r->definition || r->members || r->partials || r->type_kind != tk_struct ||
                        template_header_beyond_saved(r->header)))
    return "the header prefix declares alias templates of other kinds";
  for (const template_header* h : {r->header, r->definition})
    if (h && (template_header_beyond_saved(h) || (!h->tokens && !r->alias_type))) return other;
  // Its members defined outside: each one of the class itself or of one
  // of its partial specializations (no member class template's), a
  // member template's or not.
  for (const member_definition* m = r->members; m; m = m->next)
    if ((m->partial_header && !partial_number(r, m->partial_header)) || m->outer_header || m->partial_args ||
        template_header_beyond_saved(m->header) || !m->header->tokens || member_nesting_beyond_saved(m))
      return other;
  // Its partial specializations: each defined at namespace scope, its
  // header as the template's.
  for (const partial_specialization* p = r->partials; p; p = p->next)
    if (!p->header || !p->pattern || p->outer || p->outer_args || p->instance_own || p->declaration_only ||
        template_header_beyond_saved(p->header) || !p->header->tokens)
      return other;
  return nullptr;
}
// Its member class templates defined outside as saved: each declared by
// the template or one of its partial specializations, named, each class
// on the way named, its headers a saved template's with tokens and no
// template template parameter; and no instance of the template made yet
// (each would hold those member templates' records of its own).
bool outside_member_templates_beyond_saved(const class_template_record* r) {
  const std::vector<outside_member_class_template> found = outside_member_class_templates_of(r);
  if (!found.empty() && (r->instances || r->param_position)) return true;
  auto header_saved = [](const template_header* h) {
    if (!h || !h->tokens || template_header_beyond_saved(h)) return false;
    for (int k = 0; k < h->count; ++k)
      if (h->params[k].kind == tpk_template) return false;
    return true;
  };
  for (const outside_member_class_template& o : found) {
    if (!o.name || !identifier_spelling(o.name) || (o.partial && !partial_number(r, o.partial->header)) ||
        !header_saved(o.outer) || !header_saved(o.inner))
      return true;
    for (const char* n : o.nested)
      if (!n || !identifier_spelling(n)) return true;
  }
  return false;
}
// A member defined outside as saved: a member class (named, or "X<T>::A::B"
// with no name, read from its head for each instance) or a member of the
// class or of classes nested in it, its name where its header's tokens
// say, each class on the way named.
bool member_nesting_beyond_saved(const member_definition* m) {
  if (m->member_name && !identifier_spelling(m->member_name)) return true;
  if (m->member_class) return m->name_token || m->nested_class_count || m->nested_classes;
  if (!token_index(m->header, m->name_token) || m->nested_class_count < 0 ||
      (m->nested_class_count != 0) != (m->nested_classes != nullptr) || (m->nested_class_count && !m->member_name))
    return true;
  for (int k = 0; k < m->nested_class_count; ++k)
    if (!m->nested_classes[k] || !identifier_spelling(m->nested_classes[k])) return true;
  return false;
}
// A template template parameter's stand-in a saved state keeps: its own
// parameter list a saved template's header (with no tokens), no
// definition, member, partial specialization or namespace, and its
// instances (over parameters) as above.
const char* template_param_standin_beyond_saved(const class_template_record* r, int depth) {
  const char* other = "the header prefix declares class templates of other kinds";
  if (!r->header || r->header->tokens || r->definition || r->members || r->partials || r->alias_type ||
      r->member_class || r->explicitly_specialized || r->home_namespace || r->type_kind != tk_class ||
      template_header_beyond_saved(r->header, depth))
    return other;
  return class_instances_beyond_saved(r);
}
// The partial specialization of the template whose header h is, counted
// from 1 (0: none).
std::uint32_t partial_number(const class_template_record* r, const template_header* h) {
  std::uint32_t k = 1;
  for (const partial_specialization* p = r->partials; p; p = p->next, ++k)
    if (p->header == h) return k;
  return 0;
}
// Where among the header's tokens t stands, counted from 1 (0: not there).
std::size_t token_index(const template_header* h, const cached_token* t) {
  std::size_t k = 1;
  for (const cached_token* u = h->tokens ? h->tokens->first : nullptr; u; u = u->next, ++k)
    if (u == t) return k;
  return 0;
}
// Every template entry of the scope is a saved function or class
// template's header's.
const char* templates_beyond_saved(const il_scope* s) {
  for (const il_template* t = s->templates; t; t = t->next) {
    const fe_symbol* sym = t->header.symbol;
    if (sym && sym->kind == sk_class_template) {
      const class_template_record* r = class_template_of(sym);
      bool own = r && (t == r->header->entry || (r->definition && t == r->definition->entry));
      for (const member_definition* m = r ? r->members : nullptr; m && !own; m = m->next) own = t == m->header->entry;
      if (r && !own)
        for (const outside_member_class_template& o : outside_member_class_templates_of(r))
          own = own || t == o.outer->entry || t == o.inner->entry;
      for (const partial_specialization* p = r ? r->partials : nullptr; p && !own; p = p->next)
        own = t == p->header->entry;
      if (!own) return "the header prefix declares class templates of other kinds";
      continue;
    }
    if (sym && sym->kind == sk_variable_template) {
      if (!variable_template_entry(sym, t)) return "the header prefix declares variable templates of other kinds";
      continue;
    }
    if (!sym || sym->kind != sk_function_template) return "the header prefix declares templates";
    const function_template_record* r = function_template_of(sym);
    if (!r || (t != r->header->entry && (!r->definition || t != r->definition->entry)))
      return "the header prefix declares function templates of other kinds";
  }
  return nullptr;
}
const char* scope_beyond_saved(const il_scope* s) {
  if (s->using_declarations) return "the header prefix holds using-declarations";
  return templates_beyond_saved(s);
}
const char* names_beyond_saved(const fe_symbol* first) {
  for (const fe_symbol* sym = first; sym; sym = sym->next_in_scope) {
    if (at_start.symbols.count(sym)) continue;
    // An overload set of routines and function templates, and of those a
    // using-declaration brought in, is saved.
    if (sym->kind == sk_overloaded_function)
      for (const fe_symbol* m = static_cast<const fe_symbol*>(sym->data); m; m = m->next_binding)
        if (m->kind == sk_function_template) {
          // A function template beside routines or other templates.
          if (const char* why = function_template_beyond_saved(m)) return why;
        } else if (m->kind != sk_routine && !(m->kind == sk_namespace_projection && using_target_saved(m) &&
                                              overload_using_target_kind(static_cast<const fe_symbol*>(m->data)->kind))) {
          return "the header prefix declares overloaded routines of other kinds";
        }
    // An operator function's name is saved; a conversion function's, made
    // from its type, not.
    if (!entity_name_spelling(sym->identifier->name) && !(sym->kind == sk_namespace && is_unnamed_namespace_symbol(sym)))
      return "the header prefix declares operator functions";
    // A using-declaration of one entity the prefix declared; of an entity
    // made before it (std's), or a member's, not.
    if (sym->kind == sk_projection || (sym->kind == sk_namespace_projection && !using_target_saved(sym)))
      return "the header prefix holds using-declarations";
    if (sym->kind == sk_function_template) {
      if (const char* why = function_template_beyond_saved(sym)) return why;
    } else if (sym->kind == sk_class_template) {
      if (const char* why = class_template_beyond_saved(sym)) return why;
    } else if (sym->kind == sk_variable_template) {
      if (const char* why = variable_template_beyond_saved(sym)) return why;
    }
  }
  return nullptr;
}

void note_namespaces_at_start() {
  namespace_names_at_start.clear();
  for (const fe_symbol* sym = file_scope_names.first; sym; sym = sym->next_in_scope)
    if (sym->kind == sk_namespace && sym->supplement) {
      const auto* ns = static_cast<const symbol_namespace_supplement*>(sym->supplement);
      namespace_names_at_start.push_back({ns, ns->names.last, ns->using_directives_tail, ns->inline_members});
    }
  count_directives(directive_counts_at_start, &full_walk_at_start);
}

const char* cxx_beyond_saved() {
  const il_scope* s = file_scope_il_scope;
  if (!s) return "the header prefix declares entities outside the file scope";
  // The namespaces the prefix made, at any depth.
  std::vector<const il_namespace*> made;
  for (const il_namespace* n = s->namespaces; n; n = n->next)
    if (!at_start.index.contains(n)) made.push_back(n);
  for (const auto& n : namespace_names_at_start)
    if (const il_scope* scope = n.supplement->entity ? n.supplement->entity->namespace_scope : nullptr)
      for (const il_namespace* inner = scope->namespaces; inner; inner = inner->next)
        if (!at_start.index.contains(inner)) made.push_back(inner);
  for (std::size_t i = 0; i < made.size(); ++i) {
    const il_namespace* n = made[i];
    if (n->is_alias || !n->namespace_scope || !n->header.symbol || !namespace_supplement(n))
      return "the header prefix declares namespaces of other kinds";
    for (const il_namespace* inner = n->namespace_scope->namespaces; inner; inner = inner->next) made.push_back(inner);
  }
  // Names, using-directives and inline members added to a namespace made
  // before the prefix (std) are saved as the prefix's own are.
  for (const auto& n : namespace_names_at_start)
    if (!n.supplement->entity || !at_start.index.contains(n.supplement->entity))
      return "the header prefix declares names in a namespace made before it";
  if (const char* why = scope_beyond_saved(s)) return why;
  for (const auto& n : namespace_names_at_start) {
    if (n.supplement->names.last == n.last) continue;
    if (const il_scope* scope = n.supplement->entity->namespace_scope)
      if (const char* why = scope_beyond_saved(scope)) return why;
    if (const char* why = names_beyond_saved(first_added_name(n))) return why;
  }
  if (const char* why = names_beyond_saved(file_scope_names.first)) return why;
  for (const il_namespace* n : made) {
    if (const char* why = scope_beyond_saved(n->namespace_scope)) return why;
    if (const char* why = names_beyond_saved(namespace_supplement(n)->names.first)) return why;
  }
  // The token after the stop is read at the end of a declaration of
  // the prefix's last linkage specification ("extern "C" int f(int);"):
  // only within a block is the parser still inside it. A namespace or
  // template scope ends after that token too.
  if (((current_linkage_is_c || in_explicit_cpp_linkage()) && !at_declaration_boundary) ||
      (scope_stack_depth != 0 && !closing_namespace()))
    return ends_inside_reason;
  return nullptr;
}

const char* declarations_beyond_c_kinds() {
  if (lexer_settings.cplusplus)
    if (const char* why = cxx_beyond_saved()) return why;
  // Attributes may leave no trace in the IL (unused, vector_size on a
  // typedef) yet change what later declarations mean.
  std::uint64_t attributes = attributes_read_count() - attributes_at_start;
  const il_scope* s = file_scope_il_scope;
  if (!s) return "the header prefix declares entities outside the file scope";
  if (predeclared_entry_changed()) return "the header prefix redeclares a predeclared entity";
  // Entries at line 0 are the predeclared ones, made before the prefix.
  for (const il_routine* r = s->routines; r; r = r->next) {
    if (r->header.position.seq == 0) continue;
    // A definition's body is saved from its region.
    if (!r->region && (r->routine_flags[2] & rf2_defined)) return "the header prefix defines a routine";
  }
  for (const il_type* t = s->types; t; t = t->next)
    if (const char* why = beyond_type(t)) return why;
  // Every attribute read is one kept (none skipped or leaving no entry),
  // but for mode and vector_size attributes: one of a typedef goes with the attribute
  // layer its handler replaced by the type it names, reached from no
  // entry, and what it did is that type; and but for those of names the
  // table does not know (visibility, __leaf__), dropped with a warning
  // (a prefix that gave it saves no state).
  attribute_census census;
  take_attribute_census(&census);
  std::uint64_t modes = type_replacing_read_count() - modes_at_start;
  if (census.refused || census.modes > modes ||
      attributes + (attribute_copies_count() - attribute_copies_at_start) !=
          census.count + (attribute_specifiers_read_count() - attribute_specifiers_at_start) +
                        (modes - census.modes) + (unknown_attributes_read_count() - unknown_at_start) +
                        (template_attributes_read() - template_attributes_at_start))
    return "the header prefix gives attributes";
  // C++'s std namespace is made before the prefix (checked above).
  // The file scope's dynamic initializations (C++'s objects constructed
  // at start-up) are the prefix's entries, linked in by a patch.
  if ((!lexer_settings.cplusplus && (s->namespaces || s->dynamic_inits)) || s->using_declarations ||
      templates_beyond_saved(s) ||
      s->ms_attributes || s->orphaned_entities || s->entity_exprs || s->vla_dimensions || s->local_static_inits)
    return "the header prefix declares entities of other kinds";
  return nullptr;
}

}  // namespace

void note_prefix_start() {
  take_entity_snapshot();
  attributes_at_start = attributes_read_count();
  attribute_specifiers_at_start = attribute_specifiers_read_count();
  modes_at_start = type_replacing_read_count();
  note_namespaces_at_start();
  alias_requests_at_start = alias_request_count();
  pending_members_at_start = pending_implicit_member_count();
  member_initializers_at_start = member_initializer_count();
  pending_instances_at_start = pending_function_instances().size();
  friend_templates_at_start = friend_template_count();
  constructed_classes_at_start = constexpr_constructed_classes().size();
  operator_functions_at_start = operator_functions_declared;
  conversion_names_at_start = conversion_function_names().size();
  unknown_at_start = unknown_attributes_read_count();
  template_attributes_at_start = template_attributes_read();
  attribute_copies_at_start = attribute_copies_count();
  closures_at_start = closure_class_count();
  predeclared_at_start.clear();
  if (!file_scope_il_scope) return;
  auto note = [](const il_entity_header* h) {
    predeclared_at_start.push_back({h, symbol_hash(h), h->symbol && (h->symbol->flags3 & sf3_folded)});
  };
  for (const il_routine* r = file_scope_il_scope->routines; r; r = r->next) note(&r->header);
  for (const il_variable* v = file_scope_il_scope->variables; v; v = v->next) note(&v->header);
  for (const il_type* t = file_scope_il_scope->types; t; t = t->next) note(&t->header);
}

namespace {

// What the prefix left that no state holds, checked before any section
// is written (null when nothing).
const char* prefix_state_obstacle() {
  source_stack_entry* primary_entry = source_stack_entry_at(0);
  il_source_file* primary = primary_entry ? primary_entry->map_record : nullptr;
  if (tokens_outside_directives != 0)
    if (const char* why = declarations_beyond_c_kinds()) return why;
  if (pragmas_beyond_preprocessing != 0 || pending_pragmas) return "the header prefix holds pragmas other than once";
  if (!primary || primary_entry->encoding != 0 || primary_entry->line_delta != 0)
    return "the primary source is not read line by line as bytes";
  if (il_macro_entries_wanted) return "the IL keeps macro entries";
  return nullptr;
}

// The sections before the entities: the format, the files, the line map,
// the macros, the files' guards, the macro stacks, the IL's pragmas and
// the file listing.
std::string put_prefix_head(std::uint32_t stop_line, std::uint64_t prefix_sum, const char** reason) {
  il_source_file* primary = source_stack_entry_at(0)->map_record;
  std::vector<il_source_file*> files;
  std::vector<std::uint32_t> parents;
  list_files(primary, 0, &files, &parents);
  std::unordered_map<const il_source_file*, std::uint32_t> index{{primary, 0}};
  std::string body;
  put32(body, static_cast<std::uint32_t>(files.size()));
  for (std::size_t i = 0; i < files.size(); ++i) {
    const il_source_file* f = files[i];
    if (f->file_flags & sff_preincluded) {
      *reason = "the unit has forced includes";
      return {};
    }
    index[f] = static_cast<std::uint32_t>(i + 1);
    put32(body, parents[i]);
    put_text(body, f->file_name ? f->file_name : "");
    put_text(body, f->full_name);
    put_text(body, f->written_name);
    put32(body, f->first_seq);
    put32(body, static_cast<std::uint32_t>(f->last_seq));
    put32(body, f->first_line);
    body.push_back(static_cast<char>(f->file_flags));
    body.push_back(static_cast<char>(f->file_flags_2));
  }
  std::string out;
  std::string format;
  put32(format, pch_state_format);
  put32(format, stop_line);
  put64(format, prefix_sum);
  put_section(out, pss_format, format);
  put_section(out, pss_files, body);

  body.clear();
  const line_map_entry* e = line_map_list;
  while (e && e->source_file != primary) e = e->next;
  std::uint32_t entries = 0;
  std::string rows;
  for (; e; e = e->next) {
    auto it = index.find(e->source_file);
    if (it == index.end()) {
      *reason = "the line map holds files outside the primary source";
      return {};
    }
    ++entries;
    put32(rows, it->second);
    put32(rows, e->first_seq);
    put32(rows, e->last_seq);
    put32(rows, e->first_line);
  }
  put32(body, entries);
  put_section(out, pss_line_map, body + rows);

  // The macros, most of a large state, are written in place: the
  // section's length and count are filled in after them. The room for
  // them (and for the file's head, put in front of the state later) is
  // taken at once, above what they need: room never written costs
  // nothing, while growing copied the bytes into fresh memory each time.
  std::size_t room = out.size() + (std::size_t{1} << 20);
  for (const fe_symbol* list : {unscoped_symbols_head, file_scope_names.first})
    for (const fe_symbol* s = list; s; s = s->next_in_scope)
      if (s->kind == sk_macro && macro_of(s)) {
        const macro_definition* d = macro_of(s);
        room += 64 + s->identifier->length + d->replacement_size + 16 * d->parameter_count;
        for (const macro_parameter* p = d->parameters; p; p = p->next) room += std::strlen(p->name);
      }
  out.reserve(room);
  put32(out, pss_macros);
  std::size_t length_at = out.size();
  put32(out, 0);
  put32(out, 0);
  std::uint32_t macros = 0;
  put_macros(out, 0, unscoped_symbols_head, &macros);
  put_macros(out, 1, file_scope_names.first, &macros);
  std::string words;
  put32(words, static_cast<std::uint32_t>(out.size() - length_at - 4));
  put32(words, macros);
  out.replace(length_at, words.size(), words);

  body.clear();
  rows.clear();
  std::uint32_t infos = 0;
  for (const file_info_record* r : all_file_info_records()) {
    if (!r->flags && !r->guard_macro) continue;
    if (r->flags & fi_exact_identity) {
      *reason = "the header prefix read files by identity";
      return {};
    }
    ++infos;
    put_string(rows, r->name);
    rows.push_back(static_cast<char>(r->flags));
    put_text(rows, r->guard_macro);
  }
  put32(body, infos);
  put_section(out, pss_file_info, body + rows);

  body = put_macro_stacks(reason);
  if (*reason) return {};
  put_section(out, pss_macro_stacks, body);
  body = put_il_pragmas(reason);
  if (*reason) return {};
  put_section(out, pss_il_pragmas, body);

  body.clear();
  rows.clear();
  for (const file_listing_event& e : recorded_file_listing()) {
    put32(rows, static_cast<std::uint32_t>(e.depth));
    put_string(rows, e.name);
    rows.push_back(e.system_header ? 1 : 0);
  }
  put32(body, static_cast<std::uint32_t>(recorded_file_listing().size()));
  put_section(out, pss_file_listing, body + rows);
  return out;
}

// The entities and the counters, which end the state: the lines' and
// __COUNTER__'s as given (the stop's), the symbols' as they are now.
bool put_prefix_tail(std::string& out, std::uint32_t line_sequence, std::uint64_t counter, bool multibyte,
                     bool past_stop, const char** reason) {
  std::string body;
  if (!put_prefix_messages(body, line_sequence, past_stop, reason)) return false;
  put_section(out, pss_messages, body);
  body.clear();
  std::string explicit_marks;
  if (tokens_outside_directives != 0) {
    std::string entities;
    if (!put_entities(entities, &explicit_marks, reason)) return false;
    body.push_back(1);
    body += entities;
  } else {
    body.push_back(0);
    put32(explicit_marks, 0);
    put32(explicit_marks, 0);
  }
  put_section(out, pss_entities, body);
  put_section(out, pss_explicit_directives, explicit_marks);

  body.clear();
  put32(body, line_sequence);
  put64(body, counter);
  put32(body, last_symbol_sequence());
  body.push_back(multibyte ? 1 : 0);
  put_section(out, pss_counters, body);
  put32(out, pss_end);
  return true;
}

// A capture put off from the stop to the end of the template declaration
// the stop fell inside: the sections before the entities as they were at
// the stop, and what was read by then.
struct put_off_capture {
  bool pending = false;
  std::string head;
  std::uint32_t line_sequence = 0;
  std::uint64_t counter = 0;
  unsigned long pragmas = 0;
  bool multibyte = false;
};
put_off_capture put_off;

// The parser stands in a template declaration of the file scope (the
// template's tokens taken, it is declared once they are read).
bool inside_file_scope_template() {
  if (!lexer_settings.cplusplus || scope_stack_depth < 1 || scope_stack[0].kind != sck_file ||
      current_linkage_is_c || in_explicit_cpp_linkage())
    return false;
  for (int d = 1; d <= scope_stack_depth; ++d)
    if (scope_stack[d].kind != sck_template_declaration) return false;
  return true;
}

}  // namespace

std::string capture_prefix_state(std::uint32_t stop_line, std::uint64_t prefix_sum, const char** reason) {
  *reason = prefix_state_obstacle();
  if (*reason) return {};
  std::string out = put_prefix_head(stop_line, prefix_sum, reason);
  if (*reason || !put_prefix_tail(out, line_sequence_number, counter_value, lexer_settings.multibyte_chars, false, reason))
    return {};
  return out;
}

bool put_off_prefix_capture(std::uint32_t stop_line, std::uint64_t prefix_sum, const char** reason) {
  put_off = put_off_capture{};
  if (tokens_outside_directives == 0 || !inside_file_scope_template() || prefix_state_obstacle() != ends_inside_reason)
    return false;
  const char* why = nullptr;
  std::string head = put_prefix_head(stop_line, prefix_sum, &why);
  if (why) return false;
  put_off = {true, std::move(head), line_sequence_number, counter_value, pragmas_beyond_preprocessing, lexer_settings.multibyte_chars != 0};
  *reason = ends_inside_reason;
  return true;
}

std::string finish_prefix_capture(std::uint32_t lines, std::uint16_t column, const char** reason) {
  put_off_capture p = std::move(put_off);
  put_off = put_off_capture{};
  *reason = ends_inside_reason;
  // Only the token after the stop was read past the stop (the lines
  // before its own held nothing else), and it changed nothing the head
  // holds.
  if (!p.pending || current_token.kind == tok_end_of_source || current_token.position.seq != p.line_sequence + lines ||
      current_token.position.column != column || line_sequence_number != p.line_sequence + lines ||
      counter_value != p.counter || pragmas_beyond_preprocessing != p.pragmas || inside_file_scope_template() ||
      scope_stack_depth != 0)
    return {};
  *reason = prefix_state_obstacle();
  if (*reason) return {};
  std::string out = std::move(p.head);
  if (!put_prefix_tail(out, p.line_sequence, p.counter, p.multibyte, true, reason)) return {};
  return out;
}

// --- Decoding -----------------------------------------------------------------------------------------

namespace {

// A replacement list is well formed when its items end exactly at its end
// byte and name only existing parameters.
bool replacement_well_formed(const unsigned char* r, std::size_t size, std::uint32_t parameters) {
  std::size_t at = 0;
  while (at < size) {
    unsigned char code = r[at];
    if (code == 0) return at + 1 == size;
    if (size - at < rli_header_size + 1) return false;
    std::uint32_t count = rli_count(r + at);
    switch (code) {
      case rli_text:
        if (size - at - rli_header_size < static_cast<std::size_t>(count) + 1) return false;
        at += rli_header_size + count;
        continue;
      case rli_param_raw:
      case rli_stringize:
      case rli_charize:
      case rli_param_expanded:
        if (count == 0 || count > parameters) return false;
        break;
      case rli_paste:
      case rli_ms_variadic:
        break;
      default:
        return false;
    }
    at += rli_header_size;
  }
  return false;
}

bool decode_files(byte_reader& in, pch_prefix_state* st) {
  std::uint32_t n = in.get_count(26);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_file f{};
    f.parent = in.get32();
    f.file_name = in.get_string();
    f.full_name = in.get_string(&f.has_full_name);
    f.written_name = in.get_string(&f.has_written_name);
    f.first_seq = in.get32();
    f.last_seq = static_cast<std::int32_t>(in.get32());
    f.first_line = in.get32();
    f.flags = static_cast<std::uint8_t>(in.get(1));
    f.flags2 = static_cast<std::uint8_t>(in.get(1));
    // A parent is the primary file or a file listed before.
    if (f.parent > i) return false;
    st->files.push_back(std::move(f));
  }
  return !in.bad;
}

bool decode_map(byte_reader& in, pch_prefix_state* st) {
  std::uint32_t n = in.get_count(16);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_map_entry e{in.get32(), in.get32(), in.get32(), in.get32()};
    if (e.file > st->files.size()) return false;
    // Entries follow each other in sequence order.
    if (!st->map.empty() && e.first_seq <= st->map.back().first_seq) return false;
    st->map.push_back(e);
  }
  return !in.bad && !st->map.empty() && st->map.front().file == 0;
}

// Reads a definition; only with check are its parameters and replacement
// list checked (a restore reads again what decoding checked).
bool decode_definition(byte_reader& in, saved_definition* m, bool check = true) {
  m->flags = static_cast<std::uint8_t>(in.get(1));
  m->operator_kind = static_cast<std::uint8_t>(in.get(1));
  std::uint32_t count = in.get32();
  std::uint32_t listed = in.get_count(5);
  if (in.bad || count > 0xFFFF || listed != count || m->operator_kind > omk_has_builtin) return false;
  m->parameter_count = static_cast<std::uint16_t>(count);
  m->parameters_at = in.at;
  for (std::uint32_t k = 0; k < listed && !in.bad; ++k) {
    if (!check) {
      in.at += 4 + load_le(in.bytes + in.at, 4) + 1;
      continue;
    }
    bool present = false;
    in.get_view(&present);
    in.get(1);
    if (!present) return false;
  }
  std::uint32_t size = in.get32();
  m->has_replacement = size != 0;
  if (size) {
    if (in.bad || in.end - in.at < size - 1 || size - 1 == 0) return false;
    m->replacement_at = in.at;
    m->replacement_size = size - 1;
    in.at += size - 1;
    return !check || replacement_well_formed(reinterpret_cast<const unsigned char*>(in.bytes) + m->replacement_at,
                                   m->replacement_size, count);
  }
  return !in.bad && m->operator_kind != omk_none;
}

// A line and column, the column within its 16 bits.
bool decode_position(byte_reader& in, source_position* position) {
  position->seq = in.get32();
  std::uint32_t column = in.get32();
  position->column = static_cast<std::uint16_t>(column);
  return !in.bad && column <= 0xFFFF;
}

// The same, each number 7 bits a byte.
bool decode_var_position(byte_reader& in, source_position* position) {
  std::uint64_t seq = in.get_var(), column = in.get_var();
  position->seq = static_cast<std::uint32_t>(seq);
  position->column = static_cast<std::uint16_t>(column);
  return !in.bad && seq <= UINT32_MAX && column <= 0xFFFF;
}
// A number 7 bits a byte within 32 bits.
bool get_var32(byte_reader& in, std::uint32_t* v) {
  std::uint64_t w = in.get_var();
  *v = static_cast<std::uint32_t>(w);
  return !in.bad && w <= UINT32_MAX;
}

bool decode_macro(byte_reader& in, saved_macro_def* m, bool check = true) {
  m->list = in.get32();
  m->name = in.get_view();
  if (!decode_position(in, &m->position)) return false;
  m->symbol_flags = static_cast<std::uint8_t>(in.get(1));
  return m->list <= 1 && !m->name.empty() && decode_definition(in, m, check);
}

bool decode_macros(byte_reader& in, pch_prefix_state* st) {
  std::uint32_t n = in.get_count(27);
  st->macros_at = in.at;
  st->macro_count = n;
  saved_macro_def m{};
  for (std::uint32_t i = 0; i < n && !in.bad; ++i)
    if (!decode_macro(in, &m)) return false;
  st->macros_end = in.at;
  return !in.bad;
}

// The saved macros in order, as decoding checked them.
struct saved_macro_walk {
  byte_reader in;
  explicit saved_macro_walk(const pch_prefix_state* st) : in{st->bytes, st->macros_at, st->macros_end} {}
  const saved_macro_def& next() {
    decode_macro(in, &m, false);
    return m;
  }
  saved_macro_def m{};
};

bool decode_macro_stacks(byte_reader& in, pch_prefix_state* st) {
  std::uint32_t n = in.get_count(14);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_detached_macro m{};
    m.name = in.get_string();
    if (!decode_position(in, &m.position) || m.name.empty()) return false;
    m.symbol_flags = static_cast<std::uint8_t>(in.get(1));
    st->detached.push_back(std::move(m));
  }
  n = in.get_count(10);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_pushed_macro m{};
    m.name = in.get_string();
    m.symbol = in.get32();
    m.has_definition = in.get(1) != 0;
    if (in.bad || m.name.empty() || m.symbol > st->detached.size() + 1) return false;
    // A detached symbol belongs to the entry's own name; a definition is
    // only kept with a symbol.
    if (m.symbol >= 2 && st->detached[m.symbol - 2].name != m.name) return false;
    if (m.symbol == 0 && m.has_definition) return false;
    if (m.has_definition && !decode_definition(in, &m.definition)) return false;
    st->pushed.push_back(std::move(m));
  }
  return !in.bad;
}

bool decode_file_listing(byte_reader& in, pch_prefix_state* st) {
  std::uint32_t n = in.get_count(10);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    file_listing_event e{};
    e.depth = static_cast<std::int32_t>(in.get32());
    e.name = in.get_string();
    std::uint64_t system_header = in.get(1);
    // Depths are those of open files: at most the nesting limit.
    if (in.bad || e.depth < -1 || e.depth > 100000 || e.name.empty() || system_header > 1) return false;
    e.system_header = system_header != 0;
    st->listing.push_back(std::move(e));
  }
  return !in.bad;
}

bool decode_il_pragmas(byte_reader& in, pch_prefix_state* st) {
  std::uint32_t n = in.get_count(13);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_il_pragma p{};
    p.kind = static_cast<std::uint8_t>(in.get(1));
    if (!decode_position(in, &p.position)) return false;
    p.text = in.get_string(&p.has_text);
    if (p.kind != pk_push_macro && p.kind != pk_pop_macro) return false;
    st->pragmas.push_back(std::move(p));
  }
  return !in.bad;
}

bool decode_infos(byte_reader& in, pch_prefix_state* st) {
  std::uint32_t n = in.get_count(9);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_file_info r{};
    r.name = in.get_string();
    r.flags = static_cast<std::uint8_t>(in.get(1));
    r.guard = in.get_string(&r.has_guard);
    if (r.name.empty() || (r.flags & fi_exact_identity)) return false;
    st->infos.push_back(std::move(r));
  }
  return !in.bad;
}

}  // namespace
namespace {

// --- Entities: decoding --------------------------------------------------------------------------------

bool decode_ref(byte_reader& in, saved_ref* r, const saved_entities* e = nullptr) {
  r->cls = static_cast<std::uint8_t>(in.get(1));
  r->kind = 0;
  r->value = 0;
  r->text = {};
  switch (r->cls) {
    case er_identifier:
    case er_text: {
      std::uint64_t name = in.get_var();
      if (in.bad || !e || name >= e->names.size() || (r->cls == er_identifier && !e->spelled[name])) return false;
      r->value = static_cast<std::uint32_t>(name);
      r->text = e->names[name];
      return true;
    }
    case er_old:
    case er_new:
    case er_symbol:
    {
      r->kind = static_cast<std::uint8_t>(in.get(1));
      std::uint64_t value = in.get_var();
      r->value = static_cast<std::uint32_t>(value);
      return !in.bad && r->kind < iek_count && value <= UINT32_MAX;
    }
    case er_null:
      return !in.bad;
    default:
      return false;
  }
}

// A reference in range of what the file and the unit hold.
bool ref_in_range(const saved_entities& e, const saved_ref& r, std::size_t symbols) {
  switch (r.cls) {
    case er_old: return r.value < e.old_count;
    case er_new: return r.value < e.kinds.size() && e.kinds[r.value] == r.kind;
    case er_symbol: return r.value < symbols;
    default: return true;
  }
}

// A member projection's base class record: none, or a saved one.
bool decode_projection_base(byte_reader& in, const saved_entities& e, saved_symbol* s) {
  saved_ref& b = s->projection_base;
  return decode_ref(in, &b) && (b.cls == er_null || (b.cls == er_new && b.kind == iek_base_class)) &&
         ref_in_range(e, b, 0);
}
// A member projection is a class's member naming a member of a class,
// never another projection.
bool member_projections_well_formed(const saved_entities& e) {
  for (const saved_symbol& s : e.symbols)
    if (s.kind == sk_projection &&
        ((s.placement != sp_member && s.placement != sp_overload_member) || !(s.flags[0] & sf1_is_member) ||
         s.data.value >= e.symbols.size() ||
         !member_projection_target_kind(e.symbols[s.data.value].kind) ||
         !(e.symbols[s.data.value].flags[0] & sf1_is_member)))
      return false;
  return true;
}

// A using-directive's record as put_directive wrote it: it nominates a
// namespace, is active, and its depths are -1 or more.
bool decode_directive(byte_reader& in, const saved_entities& e, saved_directive* d) {
  std::uint32_t made = 0, target = 0;
  if (!decode_ref(in, &d->nominated)) return false;
  d->flags = static_cast<std::uint8_t>(in.get(1));
  if (!get_var32(in, &made) || !get_var32(in, &target) || d->nominated.cls > er_new || !d->nominated.cls ||
      d->nominated.kind != iek_namespace || !ref_in_range(e, d->nominated, 0) || (d->flags & ~(udf_active | udf_inline)) ||
      !(d->flags & udf_active) || made > 0x10000 || target > 0x10000)
    return false;
  d->made_depth = static_cast<std::int32_t>(made) - 1;
  d->target_depth = static_cast<std::int32_t>(target) - 1;
  return true;
}

// A counted list of directives.
bool decode_directives(byte_reader& in, const saved_entities& e, std::vector<saved_directive>* out) {
  std::uint32_t count = in.get_count(4);
  for (std::uint32_t k = 0; k < count && !in.bad; ++k) {
    saved_directive d{};
    if (!decode_directive(in, e, &d)) return false;
    out->push_back(d);
  }
  return !in.bad;
}

// A token cache as put_token_cache wrote it: the kinds and what each
// carries agree, names are identifiers of the table, constants' types are
// types, and only the last token ends it.
bool decode_token_cache(byte_reader& in, const saved_entities& e, std::vector<saved_token>* tokens) {
  std::uint32_t n = in.get_count(6);
  if (!n) return false;
  tokens->reserve(n);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_token t;
    if (!get_var32(in, &t.kind)) return false;
    t.payload = static_cast<std::uint8_t>(in.get(1));
    if (in.bad || t.kind >= token_kind_count || (t.kind == tok_end_of_source) != (i + 1 == n) ||
        !decode_var_position(in, &t.position) || !get_var32(in, &t.serial) || !get_var32(in, &t.capture_serial))
      return false;
    const token_kind k = static_cast<token_kind>(t.kind);
    const bool locator = k == tok_identifier || k == tok_ptr_to_member || k == tok_cli_typeid ||
                         k == tok_decltype_construct;
    const bool constant = k == tok_float_constant || k == tok_int_constant || k == tok_char_constant ||
                          k == tok_string_literal || k == tok_true || k == tok_false;
    if (t.payload != (locator ? cp_locator : constant ? cp_constant : cp_none)) return false;
    if (t.payload == cp_locator) {
      if (!get_var32(in, &t.name) || t.name > e.names.size() ||
          (t.name && !identifier_spelling(e.names[t.name - 1])) || !decode_var_position(in, &t.name_position))
        return false;
      for (std::uint8_t& f : t.name_flags) f = static_cast<std::uint8_t>(in.get(1));
      // A name in error is looked up silently: its expression would
      // reach the code as an error with no message given.
      if (t.name_flags[1] & nls_in_error) return false;
    } else if (t.payload == cp_constant) {
      t.constant_kind = static_cast<std::uint8_t>(in.get(1));
      if ((t.constant_kind != ck_integer && t.constant_kind != ck_float && t.constant_kind != ck_string) ||
          !decode_ref(in, &t.type) || (t.type.cls != er_new && t.type.cls != er_old) || t.type.kind != iek_type ||
          !ref_in_range(e, t.type, 0))
        return false;
      for (std::uint8_t& f : t.constant_flags) f = static_cast<std::uint8_t>(in.get(1));
      for (std::uint8_t& f : t.header_flags) f = static_cast<std::uint8_t>(in.get(1));
      std::uint32_t word10 = 0;
      if (!get_var32(in, &word10) || word10 > 0xFFFF || !decode_var_position(in, &t.constant_position)) return false;
      t.word10 = static_cast<std::uint16_t>(word10);
      if (t.constant_kind != ck_string) {
        t.bits = in.get_var();
      } else {
        std::uint32_t length = 0;
        if (!get_var32(in, &length) || length > 0x7FFFFFFF || length > in.end - in.at) return false;
        t.text = std::string_view(in.bytes + in.at, length);
        in.at += length;
        t.string_number = static_cast<std::int32_t>(in.get32());
      }
    }
    if (in.bad) return false;
    tokens->push_back(t);
  }
  return !in.bad;
}

// Tokens a template keeps (its own, a non-type default's read per use): a
// well-formed cache whose names hold no marks of a lookup.
bool decode_unmarked_tokens(byte_reader& in, const saved_entities& e, std::vector<saved_token>* tokens) {
  if (!decode_token_cache(in, e, tokens)) return false;
  return std::none_of(tokens->begin(), tokens->end(), [](const saved_token& t) {
    return t.name_flags[0] || t.name_flags[1] || t.name_flags[2];
  });
}

bool decode_template_header(byte_reader& in, const saved_entities& e, saved_template_header* h);
// An unnamed template template parameter's own list: a header of type
// and non-type parameters, without tokens.
bool decode_unnamed_template_template_param(byte_reader& in, const saved_entities& e, saved_template_param* p) {
  auto list = std::make_shared<saved_template_header>();
  if (!decode_template_header(in, e, list.get()) || list->has_tokens) return false;
  for (const saved_template_param& q : list->params)
    if (q.kind == tpk_template) return false;
  p->own_list = std::move(list);
  return true;
}
// A template header as put_template_header wrote it: its entry a saved
// template entry, each parameter a type or non-type one with a name of the
// table and a type of its kind (a type parameter's its own saved type, a
// non-type one's a constant standing for it), its tokens a well-formed
// cache.
// A template template parameter: its type a saved one, no default type
// or value, and no constant; its stand-in a class template symbol (which
// the class templates' section then says is a stand-in for its
// position), and its default none or a template.
bool decode_template_template_param(byte_reader& in, const saved_entities& e, saved_template_param* p) {
  if (p->type.cls != er_new || p->type.kind != iek_type || !ref_in_range(e, p->type, 0) || p->default_type.cls ||
      p->default_value.cls || p->param_constant.cls || !get_var32(in, &p->standin) || p->standin >= e.symbols.size())
    return false;
  const std::uint8_t named = static_cast<std::uint8_t>(in.get(1));
  p->standin_named = named == 1;
  if (named > 2 || (named < 2 && e.symbols[p->standin].kind != sk_class_template) || (named == 2 && p->standin) ||
      !decode_ref(in, &p->default_template) || (p->default_template.cls == er_null) != !p->has_default ||
      (p->default_template.cls != er_null &&
       ((p->default_template.cls != er_new && p->default_template.cls != er_old) ||
        p->default_template.kind != iek_template || !ref_in_range(e, p->default_template, 0))))
    return false;
  return named < 2 || decode_unnamed_template_template_param(in, e, p);
}
bool decode_template_header(byte_reader& in, const saved_entities& e, saved_template_header* h) {
  std::uint32_t count = 0;
  if (!decode_ref(in, &h->entry) || h->entry.cls != er_new || h->entry.kind != iek_template ||
      !ref_in_range(e, h->entry, 0) || !decode_var_position(in, &h->position) ||
      !decode_var_position(in, &h->end_position) || !get_var32(in, &count) || count == 0 ||
      count > (in.end - in.at) / 16)
    return false;
  auto entry_of = [&](const saved_ref& r, std::uint8_t kind, bool present) {
    return (r.cls == er_null) == !present && (r.cls == er_null || r.cls == er_new || r.cls == er_old) &&
           (r.cls == er_null || r.kind == kind) && ref_in_range(e, r, 0);
  };
  for (std::uint32_t i = 0; i < count && !in.bad; ++i) {
    saved_template_param p;
    p.kind = static_cast<std::uint8_t>(in.get(1));
    const std::uint8_t marks = static_cast<std::uint8_t>(in.get(1));
    p.has_default = marks & 1;
    p.pack = (marks & 2) != 0;
    p.per_use = (marks & 4) != 0;
    p.remade = (marks & 8) != 0;
    // A pack has no default; only a non-type default is read per use, and
    // only such a one's value made again.
    if ((p.kind != tpk_type && p.kind != tpk_nontype && p.kind != tpk_template) || marks > 13 || (marks & 3) == 3 ||
        (p.kind == tpk_template && p.per_use) ||
        (p.per_use && (p.kind != tpk_nontype || !p.has_default)) || (p.remade && !p.per_use) || !get_var32(in, &p.name) ||
        p.name > e.names.size() || (p.name && !identifier_spelling(e.names[p.name - 1])) ||
        !decode_var_position(in, &p.position) || !decode_var_position(in, &p.default_position))
      return false;
    for (saved_ref* r : {&p.type, &p.default_type, &p.default_value, &p.param_constant})
      if (!decode_ref(in, r)) return false;
    if (p.kind == tpk_template) {
      if (!decode_template_template_param(in, e, &p) || !p.name != (p.own_list != nullptr)) return false;
      h->params.push_back(p);
      continue;
    }
    const bool type = p.kind == tpk_type;
    if (!entry_of(p.type, iek_type, true) || (type && p.type.cls != er_new) ||
        !entry_of(p.default_type, iek_type, type && p.has_default) ||
        !entry_of(p.default_value, iek_constant, !type && p.has_default) || (p.remade && p.default_value.cls != er_new) ||
        !entry_of(p.param_constant, iek_constant, !type) || (!type && p.param_constant.cls != er_new))
      return false;
    if (p.per_use && !decode_unmarked_tokens(in, e, &p.default_tokens)) return false;
    h->params.push_back(p);
  }
  std::uint8_t tokens = static_cast<std::uint8_t>(in.get(1));
  if (in.bad || tokens > 1) return false;
  h->has_tokens = tokens != 0;
  return !h->has_tokens || decode_unmarked_tokens(in, e, &h->tokens);
}
// A template's namespace: none, a saved one or one made before the prefix
// (std: restoring checks it is one of the file scope's namespaces).
bool decode_home(byte_reader& in, const saved_entities& e, saved_ref* home) {
  return decode_ref(in, home) && (home->cls == er_null || ((home->cls == er_new || home->cls == er_old) && home->kind == iek_namespace)) &&
         ref_in_range(e, *home, 0);
}
// A template's definition: none (0), its declaration's header (1) or a
// header of its own on another entry (2).
bool decode_definition(byte_reader& in, const saved_entities& e, const saved_template_header& header,
                       std::uint8_t* definition, saved_template_header* definition_header) {
  *definition = static_cast<std::uint8_t>(in.get(1));
  return *definition <= 2 &&
         (*definition != 2 ||
          (decode_template_header(in, e, definition_header) && definition_header->entry.value != header.entry.value));
}
// A template section's count: a record for each symbol of its kind.
bool get_template_count(byte_reader& in, const saved_entities& e, std::uint8_t kind, std::uint32_t* n) {
  *n = in.get_count(8);
  std::size_t symbols = 0;
  for (const saved_symbol& s : e.symbols) symbols += s.kind == kind;
  return !in.bad && *n == symbols;
}

// A template record's symbol: one of the section's kind, after the
// previous record's (none for the first).
bool get_template_symbol(byte_reader& in, const saved_entities& e, std::uint8_t kind, const std::uint32_t* previous,
                         std::uint32_t* symbol) {
  return get_var32(in, symbol) && *symbol < e.symbols.size() && e.symbols[*symbol].kind == kind &&
         (!previous || *previous < *symbol);
}

// The function templates: each a function template symbol's, once and in
// the symbols' order, every such symbol's; its header's entry the one its
// symbol names, its definition's another; its type a saved type and its
// namespace none or a saved one.
bool decode_function_templates(byte_reader& in, saved_entities* e) {
  std::vector<std::uint32_t> instance_of(e->symbols.size(), 0);  // its template's number + 1
  std::uint32_t n = 0;
  if (!get_template_count(in, *e, sk_function_template, &n)) return false;
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_function_template f;
    if (!get_template_symbol(in, *e, sk_function_template,
                             e->function_templates.empty() ? nullptr : &e->function_templates.back().symbol, &f.symbol))
      return false;
    f.flags = static_cast<std::uint8_t>(in.get(1));
    if (f.flags > 31 || !decode_ref(in, &f.type) || f.type.cls != er_new || f.type.kind != iek_type ||
        !ref_in_range(*e, f.type, 0) || !decode_home(in, *e, &f.home) || !decode_template_header(in, *e, &f.header) ||
        f.header.entry.value != e->symbols[f.symbol].data.value ||
        !decode_definition(in, *e, f.header, &f.definition, &f.definition_header))
      return false;
    // One entered in a namespace is that namespace's (a saved one or one
    // made before the prefix).
    const saved_symbol& s = e->symbols[f.symbol];
    if ((s.placement == sp_namespace || s.placement == sp_old_namespace) &&
        (f.home.cls != (s.placement == sp_namespace ? er_new : er_old) || s.parent != f.home.value + 1))
      return false;
    // Each instance's symbol an instance routine's, once; its routine an
    // instance of this template's entry (checked as restored).
    std::uint32_t instances = 0;
    if (!get_var32(in, &instances) || instances > (in.end - in.at) / 4) return false;
    for (std::uint32_t k = 0; k < instances && !in.bad; ++k) {
      saved_function_instance i;
      if (!get_var32(in, &i.symbol) || i.symbol >= e->symbols.size() ||
          e->symbols[i.symbol].placement != sp_template_instance || instance_of[i.symbol])
        return false;
      instance_of[i.symbol] = static_cast<std::uint32_t>(e->function_templates.size()) + 1;
      i.flags = static_cast<std::uint8_t>(in.get(1));
      // One defined in the prefix has its routine's body saved.
      if (i.flags > 7 || !decode_var_position(in, &i.requested_at) ||
          ((i.flags & 4) && std::none_of(e->bodies.begin(), e->bodies.end(), [&](const saved_body& b) {
             return b.routine == e->symbols[i.symbol].data.value;
           })))
        return false;
      f.instances.push_back(i);
    }
    e->function_templates.push_back(std::move(f));
  }
  // Every instance symbol one template's; the queued ones each pending
  // once, in order, and no other.
  std::size_t queued = 0;
  for (std::size_t k = 0; k < e->symbols.size(); ++k)
    if (e->symbols[k].placement == sp_template_instance && !instance_of[k]) return false;
  for (const saved_function_template& f : e->function_templates)
    for (const saved_function_instance& i : f.instances) queued += i.flags & 1;
  std::uint32_t pending = 0;
  if (!get_var32(in, &pending) || pending != queued) return false;
  std::vector<std::uint8_t> seen(e->symbols.size(), 0);
  for (std::uint32_t k = 0; k < pending && !in.bad; ++k) {
    std::uint32_t symbol = 0;
    if (!get_var32(in, &symbol) || symbol >= e->symbols.size() || !instance_of[symbol] || seen[symbol]) return false;
    const auto& instances = e->function_templates[instance_of[symbol] - 1].instances;
    if (!std::any_of(instances.begin(), instances.end(),
                     [&](const saved_function_instance& i) { return i.symbol == symbol && (i.flags & 1); }))
      return false;
    seen[symbol] = 1;
    e->pending_instances.push_back(symbol);
  }
  return !in.bad;
}

// The requests between saved instances: each instance once, in order, a
// requester other than itself whose body was read, and every chain of
// requesters ending (the depth of a later instance walks it); then the
// explicit specializations.
bool decode_instance_marks(byte_reader& in, saved_entities* e) {
  std::vector<const saved_function_instance*> all;
  for (const saved_function_template& f : e->function_templates)
    for (const saved_function_instance& i : f.instances) all.push_back(&i);
  std::uint32_t n = 0;
  if (!get_var32(in, &n) || n > all.size()) return false;
  constexpr std::uint32_t none = ~std::uint32_t{0};
  std::vector<std::uint32_t> by(all.size(), none);
  for (std::uint32_t k = 0; k < n && !in.bad; ++k) {
    std::uint32_t instance = 0, requester = 0;
    if (!get_var32(in, &instance) || !get_var32(in, &requester) || instance >= all.size() ||
        requester >= all.size() || instance == requester || !(all[requester]->flags & 4) ||
        (!e->instance_requests.empty() && e->instance_requests.back().first >= instance))
      return false;
    by[instance] = requester;
    e->instance_requests.emplace_back(instance, requester);
  }
  // 1: on the chain being walked; 2: its chain ends.
  std::vector<std::uint8_t> state(all.size(), 0);
  std::vector<std::uint32_t> walked;
  for (std::uint32_t start = 0; start < all.size(); ++start) {
    walked.clear();
    std::uint32_t j = start;
    for (; j != none && state[j] == 0; j = by[j]) {
      state[j] = 1;
      walked.push_back(j);
    }
    if (j != none && state[j] == 1) return false;
    for (std::uint32_t w : walked) state[w] = 2;
  }
  // The explicit specializations: each once, in order, neither queued
  // nor made from its template.
  if (!get_var32(in, &n) || n > all.size()) return false;
  for (std::uint32_t k = 0; k < n && !in.bad; ++k) {
    std::uint32_t instance = 0;
    if (!get_var32(in, &instance) || instance >= all.size() || (all[instance]->flags & 5) ||
        (!e->specialized_instances.empty() && e->specialized_instances.back() >= instance))
      return false;
    e->specialized_instances.push_back(instance);
  }
  return !in.bad;
}

// A reference that is none or a saved type.
bool decode_type_or_null(byte_reader& in, const saved_entities& e, saved_ref* ref) {
  return decode_ref(in, ref) && (ref->cls == er_null || ((ref->cls == er_new || ref->cls == er_old) &&
                                                         ref->kind == iek_type && ref_in_range(e, *ref, 0)));
}
// A class template's instances: each one's symbol an instance class's,
// once, of the template's name and naming the namespace its symbol names;
// its arguments saved ones; its marks of one kind, a dependent one's
// expansion none or a type;
// the declaration it was read from the template's definition or one of
// its partial specializations (with arguments of its own).
bool decode_class_instances(byte_reader& in, const saved_entities& e, saved_class_template* t,
                            std::vector<std::uint8_t>* instance_of) {
  std::uint32_t count = 0;
  if (!get_var32(in, &count) || count > (in.end - in.at) / 4) return false;
  const saved_symbol& tmpl = e.symbols[t->symbol];
  for (std::uint32_t k = 0; k < count && !in.bad; ++k) {
    saved_class_instance i;
    if (!get_var32(in, &i.symbol) || i.symbol >= e.symbols.size()) return false;
    const saved_symbol& s = e.symbols[i.symbol];
    if (s.placement != sp_class_instance || (*instance_of)[i.symbol] || s.name_number != tmpl.name_number ||
        s.parent != (tmpl.placement == sp_namespace && tmpl.names_namespace ? tmpl.parent : 0) || s.kind != (t->type_kind == tk_union ? sk_union : sk_class_or_struct) ||
        !decode_ref(in, &i.args) || i.args.cls != er_new || i.args.kind != iek_template_arg ||
        !ref_in_range(e, i.args, 0) || !decode_var_position(in, &i.requested_at) || !get_var32(in, &i.pattern) ||
        (i.pattern == 1 && !t->definition) || i.pattern > t->partials.size() + 1)
      return false;
    (*instance_of)[i.symbol] = 1;
    if (i.pattern > 1 && (!decode_ref(in, &i.pattern_args) || i.pattern_args.cls != er_new ||
                          i.pattern_args.kind != iek_template_arg || !ref_in_range(e, i.pattern_args, 0)))
      return false;
    // A dependent instance or an explicit specialization is read from no
    // declaration of the template; any other was instantiated once read.
    i.flags = static_cast<std::uint8_t>(in.get(1));
    if (i.flags > 7 || (i.flags & 3) == 3 || ((i.flags & 3) ? i.pattern || (i.flags & 4) : !i.pattern != !(i.flags & 4)) ||
        ((i.flags & 1) && !decode_type_or_null(in, e, &i.expansion)))
      return false;
    t->instances.push_back(i);
  }
  return !in.bad;
}
// The waiting members: each of a saved template's instance that was read
// from a declaration, one of the template's definitions, its routine none
// or a saved routine, its marks the readings'.
bool decode_waiting_members(byte_reader& in, saved_entities* e) {
  std::uint32_t count = 0;
  if (!get_var32(in, &count) || count > (in.end - in.at) / 5) return false;
  for (std::uint32_t k = 0; k < count && !in.bad; ++k) {
    saved_waiting_member m;
    if (!get_var32(in, &m.tmpl) || m.tmpl >= e->class_templates.size() || !get_var32(in, &m.instance) ||
        m.instance >= e->class_templates[m.tmpl].instances.size() ||
        !e->class_templates[m.tmpl].instances[m.instance].pattern || !get_var32(in, &m.member) ||
        m.member >= e->class_templates[m.tmpl].members.size() || !decode_ref(in, &m.routine) ||
        (m.routine.cls != er_null && (m.routine.cls != er_new || m.routine.kind != iek_routine)) ||
        !ref_in_range(*e, m.routine, 0) || (m.flags = static_cast<std::uint8_t>(in.get(1))) > 7)
      return false;
    e->waiting_members.push_back(m);
  }
  return !in.bad;
}

// The kept member bodies: each a saved routine's (once) and a saved
// type's, its parameter records a C++ declaration's (made, marks of their
// kind, names of the table or the shared unnamed ones), its tokens ending
// the cache. The routine a member of that class is checked as restored.
bool decode_kept_bodies(byte_reader& in, saved_entities* e) {
  std::uint32_t count = 0;
  if (!get_var32(in, &count) || count > (in.end - in.at) / 8) return false;
  std::unordered_set<std::uint32_t> routines;
  for (std::uint32_t k = 0; k < count && !in.bad; ++k) {
    saved_kept_body b;
    std::uint32_t counter = 0, param_index = 0, depth = 0, params = 0;
    if (!decode_ref(in, &b.routine) || b.routine.cls != er_new || b.routine.kind != iek_routine ||
        !ref_in_range(*e, b.routine, 0) || !routines.insert(b.routine.value).second || !decode_ref(in, &b.cls) ||
        b.cls.cls != er_new || b.cls.kind != iek_type || !ref_in_range(*e, b.cls, 0) ||
        !decode_var_position(in, &b.position) || !decode_var_position(in, &b.info_position))
      return false;
    b.flags = static_cast<std::uint8_t>(in.get(1));
    b.flags2 = static_cast<std::uint8_t>(in.get(1));
    if (!get_var32(in, &counter) || !get_var32(in, &param_index) || !get_var32(in, &depth) ||
        !get_var32(in, &params) || counter > 0x7FFFFFFF || param_index > 0x7FFFFFFF || depth > 0x7FFFFFFF ||
        params > (in.end - in.at) / 8 || (b.flags2 & ~std::uint8_t{dif2_preserved | dif2_erroneous}))
      return false;
    b.counter = static_cast<std::int32_t>(counter);
    b.param_index = static_cast<std::int32_t>(param_index) - 1;
    b.prototype_scope_depth = static_cast<std::int32_t>(depth) - 1;
    for (std::uint32_t q = 0; q < params && !in.bad; ++q) {
      saved_body_param p;
      std::uint32_t ordinal = 0;
      p.naming = static_cast<std::uint8_t>(in.get(1));
      if (p.naming > unnamed_use_count + 1 ||
          (p.naming == 1 && (!get_var32(in, &p.name) || p.name >= e->names.size() || !e->spelled[p.name] ||
                             !identifier_spelling(e->names[p.name]))))
        return false;
      p.kind = static_cast<std::uint8_t>(in.get(1));
      p.flags = static_cast<std::uint8_t>(in.get(1));
      p.sclass = static_cast<std::uint8_t>(in.get(1));
      if (in.bad || p.kind != 3 || (p.flags & ~std::uint8_t{prf_pack | prf_error}) || (p.naming == 0) != ((p.flags & prf_error) != 0) ||
          p.sclass > sc_asm || !get_var32(in, &ordinal) || ordinal > 0x7FFFFFFF ||
          !decode_ref(in, &p.declared_type) || p.declared_type.cls > er_new ||
          (p.declared_type.cls && p.declared_type.kind != iek_type) || !ref_in_range(*e, p.declared_type, 0) ||
          !decode_var_position(in, &p.position) || !decode_var_position(in, &p.second_position))
        return false;
      p.ordinal = static_cast<std::int32_t>(ordinal);
      b.params.push_back(p);
    }
    if (!decode_token_cache(in, *e, &b.tokens)) return false;
    e->kept_bodies.push_back(std::move(b));
  }
  return !in.bad;
}

// The kept member defaults, conditions and member classes: each list's
// entries saved ones of their kinds, in order and once; a default's class
// a saved type, its value none or a saved node other than its stand-in, a
// condition's routine type and class saved ones, a member class's owner
// a saved type other than itself, and each its tokens ending the cache.
// What they stand for is checked as restored.
// A counted list of rows, each found by an entry of the kind, in the
// entries' order and once, the rest of each row as `rest` reads it, then
// its tokens.
template <class Row, class Rest>
bool decode_entry_rows(byte_reader& in, const saved_entities& e, std::uint8_t kind, std::uint32_t Row::*entry,
                       Rest rest, std::vector<Row>* rows) {
  std::uint32_t count = 0;
  if (!get_var32(in, &count) || count > (in.end - in.at) / 8) return false;
  for (std::uint32_t k = 0; k < count && !in.bad; ++k) {
    Row row;
    if (!get_var32(in, &(row.*entry)) || row.*entry >= e.kinds.size() || e.kinds[row.*entry] != kind ||
        (!rows->empty() && rows->back().*entry >= row.*entry) || !rest(row) ||
        !decode_token_cache(in, e, &row.tokens))
      return false;
    rows->push_back(std::move(row));
  }
  return !in.bad;
}
bool decode_kept_member_parts(byte_reader& in, saved_entities* e) {
  auto fresh = [&](saved_ref* ref, std::uint8_t kind) {
    return decode_ref(in, ref) && ref->cls == er_new && ref->kind == kind && ref_in_range(*e, *ref, 0);
  };
  return decode_entry_rows(in, *e, iek_expr_node, &saved_kept_default::standin,
                           [&](saved_kept_default& d) {
                             return fresh(&d.cls, iek_type) &&
                                    (fresh(&d.value, iek_expr_node) ? d.value.value != d.standin
                                                                    : d.value.cls == er_null && !in.bad);
                           },
                           &e->kept_defaults) &&
         decode_entry_rows(in, *e, iek_exception_specification, &saved_kept_noexcept::spec,
                           [&](saved_kept_noexcept& n) {
                             return fresh(&n.routine, iek_routine_type_supplement) && fresh(&n.cls, iek_type);
                           },
                           &e->kept_noexcepts) &&
         decode_entry_rows(in, *e, iek_type, &saved_kept_class::cls,
                           [&](saved_kept_class& m) {
                             return fresh(&m.owner, iek_type) && m.owner.value != m.cls &&
                                    decode_var_position(in, &m.horizon);
                           },
                           &e->kept_classes);
}

// The class templates: each a class template symbol's, once and in the
// symbols' order, every such symbol's, at file scope or a member of its
// namespace; its class key a class's, its header's entry the one its
// symbol names and a definition's another.
// A class template's stand-in marks: its parameter's position + 1 (0: a
// real template), then for a stand-in whether it is a pack and its
// scope's number.
bool decode_template_param_standin(byte_reader& in, saved_class_template* t) {
  std::uint32_t home = 0;
  if (!get_var32(in, &t->param_position) || t->param_position > 0xFFFF) return false;
  if (!t->param_position) return true;
  const std::uint8_t pack = static_cast<std::uint8_t>(in.get(1));
  if (pack > 1 || !get_var32(in, &home) || home > INT32_MAX) return false;
  t->param_pack = pack == 1;
  t->home_number = static_cast<std::int32_t>(home);
  return true;
}
// Each template template parameter of the saved templates' headers names
// a stand-in of its position, a pack as it is; and no stand-in's own list
// reaches that stand-in again through the stand-ins its parameters name
// (each is restored once those are).
bool template_param_standins_fit(const saved_entities& e) {
  std::vector<std::int32_t> record_of(e.symbols.size(), -1);
  for (std::size_t t = 0; t < e.class_templates.size(); ++t) record_of[e.class_templates[t].symbol] = static_cast<std::int32_t>(t);
  // Each stand-in's height: how many stand-ins deep its list nests (-1
  // while it is being checked, -2 not yet checked).
  std::vector<int> height(e.class_templates.size(), -2);
  // The height of the stand-ins a header's parameters name (-1: one does
  // not fit); depth is how deep the header itself stands.
  std::function<int(const saved_template_header&, int)> header_height;
  auto standin_height = [&](std::uint32_t symbol, std::uint32_t position, bool pack, int depth) {
    const std::int32_t t = record_of[symbol];
    if (t < 0 || depth >= saved_standin_depth) return -1;
    const saved_class_template& ct = e.class_templates[static_cast<std::size_t>(t)];
    if (ct.param_position != position + 1 || ct.param_pack != pack || height[t] == -1) return -1;
    if (height[t] == -2) {
      height[t] = -1;
      const int below = header_height(ct.header, depth + 1);
      if (below < 0) return -1;
      height[t] = below + 1;
    }
    return depth + height[t] <= saved_standin_depth ? height[t] : -1;
  };
  header_height = [&](const saved_template_header& h, int depth) {
    int most = 0;
    for (std::size_t i = 0; i < h.params.size(); ++i)
      if (h.params[i].kind == tpk_template && !h.params[i].own_list) {
        const int k = standin_height(h.params[i].standin, static_cast<std::uint32_t>(i), h.params[i].pack, depth);
        if (k < 0) return -1;
        most = std::max(most, k);
      }
    return most;
  };
  auto header_fits = [&](const saved_template_header& h, int depth) { return header_height(h, depth) >= 0; };
  for (const saved_function_template& f : e.function_templates)
    if (!header_fits(f.header, 0) || (f.definition == 2 && !header_fits(f.definition_header, 0))) return false;
  for (const saved_class_template& ct : e.class_templates) {
    if (!header_fits(ct.header, 0) || (ct.definition == 2 && !header_fits(ct.definition_header, 0))) return false;
    for (const saved_member_definition& m : ct.members)
      if (!header_fits(m.header, 0)) return false;
    for (const saved_partial_specialization& p : ct.partials)
      if (!header_fits(p.header, 0)) return false;
  }
  return true;
}
// The member class templates defined outside, for each class template in
// order: each one's name and each nested class's one of the table, its
// partial specialization one of the template's, and its headers with
// tokens, on entries of their own, with no template template parameter;
// none of a stand-in's, nor of a template with instances.
bool decode_outside_member_templates(byte_reader& in, saved_entities* e) {
  auto header_fits = [&](const saved_template_header& h) {
    return h.has_tokens && std::none_of(h.params.begin(), h.params.end(),
                                        [](const saved_template_param& p) { return p.kind == tpk_template; });
  };
  for (std::size_t t = 0; t < e->class_templates.size() && !in.bad; ++t) {
    const saved_class_template& ct = e->class_templates[t];
    std::uint32_t count = 0;
    if (!get_var32(in, &count) || count > (in.end - in.at) / 8 ||
        (count && (ct.param_position || !ct.instances.empty())))
      return false;
    for (std::uint32_t k = 0; k < count && !in.bad; ++k) {
      saved_outside_member_template o;
      o.tmpl = static_cast<std::uint32_t>(t);
      std::uint32_t nested = 0;
      if (!get_var32(in, &o.name) || o.name >= e->names.size() || !identifier_spelling(e->names[o.name]) ||
          !get_var32(in, &o.partial) || o.partial > ct.partials.size() || !get_var32(in, &nested) ||
          nested > in.end - in.at)
        return false;
      for (std::uint32_t n = 0; n < nested && !in.bad; ++n) {
        std::uint32_t name = 0;
        if (!get_var32(in, &name) || name >= e->names.size() || !identifier_spelling(e->names[name])) return false;
        o.nested.push_back(name);
      }
      if (!decode_template_header(in, *e, &o.outer) || !decode_template_header(in, *e, &o.inner) ||
          !header_fits(o.outer) || !header_fits(o.inner) || o.outer.entry.value == o.inner.entry.value ||
          o.outer.entry.value == ct.header.entry.value || o.inner.entry.value == ct.header.entry.value)
        return false;
      e->outside_member_templates.push_back(std::move(o));
    }
  }
  return !in.bad;
}
// A member's nesting: a member class has no name token and no nested
// classes; a member of nested classes has a name, and each class's name
// one of the table.
bool decode_member_nesting(byte_reader& in, const saved_entities& e, saved_member_definition* m) {
  const std::uint32_t mark = in.get(1);
  std::uint32_t count = 0;
  if (mark > 1 || !get_var32(in, &count) || count > in.end - in.at || (mark && count) || (count && !m->name))
    return false;
  m->nesting.member_class = mark != 0;
  for (std::uint32_t k = 0; k < count && !in.bad; ++k) {
    std::uint32_t name = 0;
    if (!get_var32(in, &name) || name >= e.names.size() || !identifier_spelling(e.names[name])) return false;
    m->nesting.nested.push_back(name);
  }
  return !in.bad;
}
// A template's partial specializations: each header on an entry of its
// own (not the template's declaration's or definition's), with tokens,
// its arguments saved ones.
bool decode_partial_specializations(byte_reader& in, const saved_entities& e, const saved_template_header& header,
                                    std::uint8_t definition, const saved_template_header& definition_header,
                                    std::vector<saved_partial_specialization>* out) {
  std::uint32_t partials = 0;
  if (!get_var32(in, &partials) || partials > (in.end - in.at) / 8) return false;
  for (std::uint32_t k = 0; k < partials && !in.bad; ++k) {
    saved_partial_specialization p;
    if (!decode_template_header(in, e, &p.header) || !p.header.has_tokens || !decode_ref(in, &p.pattern) ||
        p.pattern.cls != er_new || p.pattern.kind != iek_template_arg || !ref_in_range(e, p.pattern, 0) ||
        p.header.entry.value == header.entry.value ||
        (definition == 2 && p.header.entry.value == definition_header.entry.value))
      return false;
    out->push_back(std::move(p));
  }
  return !in.bad;
}
bool decode_class_templates(byte_reader& in, saved_entities* e) {
  std::vector<std::uint8_t> instance_of(e->symbols.size(), 0);
  std::uint32_t n = 0;
  if (!get_template_count(in, *e, sk_class_template, &n)) return false;
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_class_template t;
    if (!get_template_symbol(in, *e, sk_class_template,
                             e->class_templates.empty() ? nullptr : &e->class_templates.back().symbol, &t.symbol))
      return false;
    const saved_symbol& s = e->symbols[t.symbol];
    t.type_kind = static_cast<std::uint8_t>(in.get(1));
    if ((t.type_kind != tk_class && t.type_kind != tk_struct && t.type_kind != tk_union) ||
        !decode_home(in, *e, &t.home) || !decode_template_param_standin(in, &t) ||
        (t.param_position ? t.home.cls != er_null || s.placement != sp_none
         : t.home.cls == er_null ? s.placement != sp_file_scope
         : t.home.cls == er_new ? s.placement != sp_namespace || s.parent != t.home.value + 1
                                : s.placement != sp_old_namespace || s.parent != t.home.value + 1) ||
        !decode_template_header(in, *e, &t.header) || t.header.entry.value != s.data.value ||
        !decode_definition(in, *e, t.header, &t.definition, &t.definition_header))
      return false;
    // Each member's name one of the table, its header's entry another
    // and its name token among the header's tokens.
    std::uint32_t members = 0;
    if (!get_var32(in, &members) || members > (in.end - in.at) / 8) return false;
    for (std::uint32_t k = 0; k < members && !in.bad; ++k) {
      saved_member_definition m;
      if (!get_var32(in, &m.name) || m.name > e->names.size() || (m.name && !identifier_spelling(e->names[m.name - 1])) ||
          !get_var32(in, &m.name_token) || !get_var32(in, &m.partial) ||
          (m.member_template = static_cast<std::uint8_t>(in.get(1))) > 1 || !decode_member_nesting(in, *e, &m) ||
          !decode_template_header(in, *e, &m.header) || !m.header.has_tokens ||
          (m.name_token == 0) != m.nesting.member_class || m.name_token > m.header.tokens.size() ||
          m.header.entry.value == t.header.entry.value ||
          (t.definition == 2 && m.header.entry.value == t.definition_header.entry.value))
        return false;
      t.members.push_back(std::move(m));
    }
    if (!decode_partial_specializations(in, *e, t.header, t.definition, t.definition_header, &t.partials)) return false;
    for (const saved_member_definition& m : t.members)
      if (m.partial > t.partials.size()) return false;
    // A stand-in is its parameter's list alone.
    if (t.param_position && (t.type_kind != tk_class || t.definition || t.header.has_tokens || !t.members.empty() ||
                             !t.partials.empty()))
      return false;
    if (!decode_class_instances(in, *e, &t, &instance_of)) return false;
    e->class_templates.push_back(std::move(t));
  }
  // Every instance class symbol one instance's.
  for (std::size_t k = 0; k < e->symbols.size(); ++k)
    if (e->symbols[k].placement == sp_class_instance && !instance_of[k]) return false;
  if (!template_param_standins_fit(*e)) return false;
  return !in.bad && decode_outside_member_templates(in, e) && decode_waiting_members(in, e) && decode_kept_bodies(in, e) &&
         decode_kept_member_parts(in, e);
}

// The bases' constructor templates inherited: each use a type entry's, in
// the order of the classes, its base a type; each instance a routine a
// type entry inherited, each pair once, in order; each constructor one
// of the inherited constructors, once and in order, its instance a
// routine. (That the types are classes is checked as restored.)
bool decode_inherited_templates(byte_reader& in, saved_entities* e) {
  const std::size_t entries = e->entries.size();
  auto entry_of = [&](std::uint32_t* at, std::uint8_t kind) {
    return get_var32(in, at) && *at < entries && e->entries[*at].kind == kind;
  };
  std::uint32_t n = 0;
  if (!get_var32(in, &n) || n > (in.end - in.at) / 4) return false;
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    std::uint32_t cls = 0;
    saved_ref base;
    source_position position{};
    if (!entry_of(&cls, iek_type) || !decode_type_or_null(in, *e, &base) || base.cls == er_null ||
        !decode_var_position(in, &position) ||
        (!e->inherited_template_uses.empty() && std::get<0>(e->inherited_template_uses.back()) > cls))
      return false;
    e->inherited_template_uses.emplace_back(cls, base, position);
  }
  for (auto* rows : {&e->inherited_template_instances, &e->constructors_from_instances}) {
    const bool constructors = rows == &e->constructors_from_instances;
    if (!get_var32(in, &n) || n > (in.end - in.at) / 2) return false;
    for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
      std::pair<std::uint32_t, std::uint32_t> row;
      if (!entry_of(&row.first, constructors ? iek_routine : iek_type) || !entry_of(&row.second, iek_routine) ||
          (!rows->empty() && (constructors ? rows->back().first >= row.first : rows->back() >= row)) ||
          (constructors && std::none_of(e->inherited_constructors.begin(), e->inherited_constructors.end(),
                                        [&](const auto& k) { return k.first == row.first; })))
        return false;
      rows->push_back(row);
    }
  }
  return !in.bad;
}

// The variable templates: each a variable template symbol's, once and in
// the symbols' order, every such symbol's; its header's entry the one its
// symbol names, its definition's and its partial specializations' others;
// its type none or a type, its namespace its symbol's; each instance's
// symbol a variable instance's, one template's only (its variable an
// instance of the template over its arguments: checked as restored).
bool decode_variable_templates(byte_reader& in, saved_entities* e) {
  std::vector<std::uint8_t> instance_of(e->symbols.size(), 0);
  std::uint32_t n = 0;
  if (!get_template_count(in, *e, sk_variable_template, &n)) return false;
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_variable_template v;
    if (!get_template_symbol(in, *e, sk_variable_template,
                             e->variable_templates.empty() ? nullptr : &e->variable_templates.back().symbol, &v.symbol))
      return false;
    const saved_symbol& s = e->symbols[v.symbol];
    v.flags = static_cast<std::uint8_t>(in.get(1));
    if (v.flags > 1 || !decode_type_or_null(in, *e, &v.type) || !decode_home(in, *e, &v.home) ||
        (v.home.cls == er_null ? s.placement != sp_file_scope
         : v.home.cls == er_new ? s.placement != sp_namespace || s.parent != v.home.value + 1
                                : s.placement != sp_old_namespace || s.parent != v.home.value + 1) ||
        !decode_template_header(in, *e, &v.header) || v.header.entry.value != s.data.value ||
        !decode_definition(in, *e, v.header, &v.definition, &v.definition_header))
      return false;
    if (!decode_partial_specializations(in, *e, v.header, v.definition, v.definition_header, &v.partials)) return false;
    std::uint32_t instances = 0;
    if (!get_var32(in, &instances) || instances > (in.end - in.at) / 4) return false;
    for (std::uint32_t k = 0; k < instances && !in.bad; ++k) {
      saved_variable_instance m;
      if (!get_var32(in, &m.symbol) || m.symbol >= e->symbols.size() ||
          e->symbols[m.symbol].placement != sp_variable_instance || instance_of[m.symbol] ||
          e->symbols[m.symbol].name_number != s.name_number ||
          e->symbols[m.symbol].parent != (s.placement == sp_namespace && s.names_namespace ? s.parent : 0) ||
          !decode_ref(in, &m.args) ||
          m.args.cls != er_new || m.args.kind != iek_template_arg || !ref_in_range(*e, m.args, 0) ||
          !decode_var_position(in, &m.requested_at))
        return false;
      instance_of[m.symbol] = 1;
      m.flags = static_cast<std::uint8_t>(in.get(1));
      if (m.flags > 7) return false;
      v.instances.push_back(m);
    }
    e->variable_templates.push_back(std::move(v));
  }
  for (std::size_t k = 0; k < e->symbols.size(); ++k)
    if (e->symbols[k].placement == sp_variable_instance && !instance_of[k]) return false;
  return !in.bad;
}

// Each class template's alias type: none or a type, the template then a
// struct's key with no definition, member or partial specialization.
bool decode_alias_types(byte_reader& in, saved_entities* e) {
  for (std::size_t t = 0; t < e->class_templates.size() && !in.bad; ++t) {
    saved_ref alias;
    const saved_class_template& ct = e->class_templates[t];
    if (!decode_type_or_null(in, *e, &alias) ||
        (alias.cls != er_null &&
         (ct.type_kind != tk_struct || ct.definition || !ct.members.empty() || !ct.partials.empty())))
      return false;
    e->alias_types.push_back(alias);
  }
  return !in.bad;
}

// The dependent names: each a type entry, once, in order; its scope a
// type, its name an identifier, its arguments none or a template
// argument (the types' kinds are checked once the entries are made).
bool decode_dependent_names(byte_reader& in, saved_entities* e) {
  const std::uint32_t n = in.get_count(5);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_dependent_name d;
    if (!get_var32(in, &d.entry) || d.entry >= e->entries.size() || e->entries[d.entry].kind != iek_type ||
        (!e->dependent_names.empty() && e->dependent_names.back().entry >= d.entry) ||
        !decode_type_or_null(in, *e, &d.scope) || d.scope.cls == er_null || !get_var32(in, &d.name) ||
        d.name >= e->names.size() || !identifier_spelling(e->names[d.name]) || !decode_ref(in, &d.args) ||
        (d.args.cls != er_null && ((d.args.cls != er_new && d.args.cls != er_old) ||
                                   d.args.kind != iek_template_arg || !ref_in_range(*e, d.args, 0))))
      return false;
    const std::uint8_t form = static_cast<std::uint8_t>(in.get(1));
    if (in.bad || form > 1) return false;
    d.template_form = form != 0;
    e->dependent_names.push_back(d);
  }
  return !in.bad;
}

// The deferred noexcept conditions: each its namespace none or a
// namespace, its class none or a type, its tokens well formed, its
// parameters' names identifiers and their types types, and its
// specifications exception specification entries in order, each
// specification read by one condition only.
bool decode_noexcept_conditions(byte_reader& in, saved_entities* e) {
  const std::uint32_t n = in.get_count(4);
  std::vector<bool> taken(e->entries.size(), false);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_noexcept_condition k;
    std::uint32_t params = 0, specs = 0;
    if (!decode_home(in, *e, &k.home_namespace) || !decode_type_or_null(in, *e, &k.home_class) ||
        !decode_unmarked_tokens(in, *e, &k.tokens) || !get_var32(in, &params) ||
        params > static_cast<std::size_t>(in.end - in.at) / 4)
      return false;
    for (std::uint32_t j = 0; j < params; ++j) {
      saved_noexcept_param p;
      if (!get_var32(in, &p.name) || p.name >= e->names.size() || !identifier_spelling(e->names[p.name]) ||
          !decode_type_or_null(in, *e, &p.type) || p.type.cls == er_null || !decode_var_position(in, &p.position))
        return false;
      const std::uint8_t pack = static_cast<std::uint8_t>(in.get(1));
      if (in.bad || pack > 1) return false;
      p.pack = pack != 0;
      k.params.push_back(p);
    }
    if (!get_var32(in, &specs) || specs > static_cast<std::size_t>(in.end - in.at)) return false;
    for (std::uint32_t j = 0; j < specs; ++j) {
      std::uint32_t s = 0;
      if (!get_var32(in, &s) || s >= e->entries.size() || e->entries[s].kind != iek_exception_specification ||
          taken[s] || (!k.specs.empty() && k.specs.back() >= s))
        return false;
      taken[s] = true;
      k.specs.push_back(s);
    }
    e->noexcept_conditions.push_back(std::move(k));
  }
  return !in.bad;
}

// A tree node's reference to an entry: none, or one of the kind, saved or
// made before the prefix.
bool decode_entry_or_null(byte_reader& in, const saved_entities& e, std::uint8_t kind, saved_ref* ref) {
  return decode_ref(in, ref) && (ref->cls == er_null || ((ref->cls == er_new || ref->cls == er_old) &&
                                                         ref->kind == kind && ref_in_range(e, *ref, 0)));
}
// A text of the table that is a spelled identifier.
bool decode_identifier_name(byte_reader& in, const saved_entities& e, std::uint32_t* name) {
  return get_var32(in, name) && *name < e.names.size() && identifier_spelling(e.names[*name]);
}
// The dependent decltypes: each a type entry, once, in order; its
// namespace none or a namespace, its class none or a type, its tokens
// well formed, its parameters of the three kinds and named by
// identifiers, its function parameters named by identifiers with types,
// and its tree's nodes of codes a tree holds, each naming only nodes
// before it (the node shapes are checked once the entries are made).
bool decode_operand_node(byte_reader& in, const saved_entities& e, std::uint32_t count, saved_operand_node* n) {
  if (!get_var32(in, &n->code) || n->code > e.names.size() ||
      (n->code && !operand_tree_code(e.names[n->code - 1])))
    return false;
  if (!decode_entry_or_null(in, e, iek_type, &n->type) || !decode_entry_or_null(in, e, iek_routine, &n->resolved) ||
      !decode_entry_or_null(in, e, iek_constant, &n->entity) ||
      !decode_entry_or_null(in, e, iek_variable, &n->variable) || !decode_entry_or_null(in, e, iek_field, &n->field))
    return false;
  std::uint32_t args = 0, operands = 0;
  if (!get_var32(in, &n->param) || !get_var32(in, &n->level) || n->param > 0xFFFF || n->level > 0xFFFF) return false;
  n->value = in.get_var();
  n->flags = static_cast<std::uint8_t>(in.get(1));
  if (in.bad || n->flags > 3 || !get_var32(in, &n->name) || n->name > e.names.size() || !get_var32(in, &args) ||
      args > static_cast<std::size_t>(in.end - in.at) / 3)
    return false;
  for (std::uint32_t i = 0; i < args; ++i) {
    saved_ref a;
    std::uint32_t value = 0;
    if (!decode_entry_or_null(in, e, iek_type, &a)) return false;
    const std::uint8_t expansion = static_cast<std::uint8_t>(in.get(1));
    if (in.bad || expansion > 1 || !get_var32(in, &value) || value > count) return false;
    n->name_args.push_back(a);
    n->expansions.push_back(expansion != 0);
    n->value_args.push_back(value);
  }
  if (!get_var32(in, &operands) || operands > static_cast<std::size_t>(in.end - in.at)) return false;
  for (std::uint32_t i = 0; i < operands; ++i) {
    std::uint32_t o = 0;
    if (!get_var32(in, &o) || o >= count) return false;
    n->operands.push_back(o);
  }
  return !in.bad;
}
bool decode_deferred_decltypes(byte_reader& in, saved_entities* e) {
  const std::uint32_t n = in.get_count(8);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_deferred_decltype d;
    std::uint32_t params = 0, function_params = 0, nodes = 0;
    if (!get_var32(in, &d.entry) || d.entry >= e->entries.size() ||
        (e->entries[d.entry].kind != iek_type && e->entries[d.entry].kind != iek_constant) ||
        (!e->deferred_decltypes.empty() && e->deferred_decltypes.back().entry >= d.entry) ||
        !decode_home(in, *e, &d.home_namespace) || !decode_type_or_null(in, *e, &d.member_class) ||
        !decode_var_position(in, &d.horizon))
      return false;
    d.marks = static_cast<std::uint8_t>(in.get(1));
    if (in.bad || d.marks > 15 || !decode_unmarked_tokens(in, *e, &d.tokens) || !get_var32(in, &params) ||
        params > static_cast<std::size_t>(in.end - in.at) / 5)
      return false;
    for (std::uint32_t j = 0; j < params; ++j) {
      saved_decltype_param p;
      p.kind = static_cast<std::uint8_t>(in.get(1));
      const std::uint8_t pack = static_cast<std::uint8_t>(in.get(1));
      if (in.bad || p.kind < tpk_type || p.kind > tpk_template || pack > 1 || !get_var32(in, &p.name) ||
          p.name > e->names.size() || (p.name && !identifier_spelling(e->names[p.name - 1])) ||
          !decode_var_position(in, &p.position))
        return false;
      p.pack = pack != 0;
      d.params.push_back(p);
    }
    if (!get_var32(in, &function_params) || function_params > static_cast<std::size_t>(in.end - in.at) / 7)
      return false;
    for (std::uint32_t j = 0; j < function_params; ++j) {
      saved_decltype_function_param f;
      if (!decode_identifier_name(in, *e, &f.name) || !decode_type_or_null(in, *e, &f.type) ||
          f.type.cls == er_null || !get_var32(in, &f.index) || !get_var32(in, &f.level) || f.index > 0xFFFF ||
          f.level > 0xFFFF || !decode_var_position(in, &f.position))
        return false;
      const std::uint8_t pack = static_cast<std::uint8_t>(in.get(1));
      if (in.bad || pack > 1) return false;
      f.pack = pack != 0;
      d.function_params.push_back(f);
    }
    if (!get_var32(in, &nodes) || nodes > static_cast<std::size_t>(in.end - in.at) / 8) return false;
    for (std::uint32_t j = 0; j < nodes; ++j) {
      saved_operand_node node;
      if (!decode_operand_node(in, *e, j, &node)) return false;
      d.nodes.push_back(std::move(node));
    }
    if (!get_var32(in, &d.tree) || d.tree > nodes || (nodes && !d.tree)) return false;
    e->deferred_decltypes.push_back(std::move(d));
  }
  return !in.bad;
}

// The friend templates: each its class a saved type or one made before
// the prefix, its namespace none or a namespace, its name an identifier
// of the table; then the friend function templates' classes, each a
// function template's symbol once, in the symbols' order, and a type.
bool decode_friend_templates(byte_reader& in, saved_entities* e) {
  auto entry = [&](const saved_ref& r, std::uint8_t kind, bool may_be_null) {
    return (r.cls == er_null && may_be_null) ||
           ((r.cls == er_new || r.cls == er_old) && r.kind == kind && ref_in_range(*e, r, 0));
  };
  std::uint32_t n = in.get_count(4);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_friend_template f;
    if (!decode_ref(in, &f.declaring) || !entry(f.declaring, iek_type, false) || !decode_ref(in, &f.ns) ||
        !entry(f.ns, iek_namespace, true) || !get_var32(in, &f.name) || f.name >= e->names.size() ||
        !entity_name_spelling(e->names[f.name]))
      return false;
    const std::uint8_t is_class = static_cast<std::uint8_t>(in.get(1));
    if (is_class > 1 || !decode_ref(in, &f.member_of) || !entry(f.member_of, iek_type, true)) return false;
    f.is_class = is_class != 0;
    e->friend_templates.push_back(f);
  }
  n = in.get_count(4);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    std::uint32_t symbol = 0;
    saved_ref cls;
    if (!get_var32(in, &symbol) || symbol >= e->symbols.size() || e->symbols[symbol].kind != sk_function_template ||
        (!e->friend_classes.empty() && e->friend_classes.back().first >= symbol) || !decode_ref(in, &cls) ||
        !entry(cls, iek_type, false))
      return false;
    e->friend_classes.push_back({symbol, cls});
  }
  return !in.bad;
}

// The member function templates: each a function template's symbol, once
// and in order, its class a saved type that is the symbol's parent, its
// parts those a member declaration gives; every function template that
// is a class's member has its row, and each instance that is a member
// its template's class for its parent.
// Each row a function template's (once, in the symbols' order), its list
// a saved attribute entry.
bool decode_function_template_attributes(byte_reader& in, saved_entities* e) {
  std::uint32_t n = in.get_count(4);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    std::uint32_t symbol = 0;
    saved_ref first;
    if (!get_var32(in, &symbol) || !decode_ref(in, &first) || first.cls != er_new || first.kind != iek_attribute ||
        !ref_in_range(*e, first, 0) ||
        (!e->function_template_attributes.empty() && e->function_template_attributes.back().first >= symbol) ||
        symbol >= e->symbols.size() || e->symbols[symbol].kind != sk_function_template)
      return false;
    e->function_template_attributes.push_back({symbol, first});
  }
  return !in.bad;
}
bool decode_member_templates(byte_reader& in, saved_entities* e) {
  std::uint32_t n = in.get_count(4);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_member_template m{};
    if (!get_var32(in, &m.symbol) || m.symbol >= e->symbols.size() ||
        e->symbols[m.symbol].kind != sk_function_template ||
        (!e->member_templates.empty() && e->member_templates.back().symbol >= m.symbol) || !decode_ref(in, &m.cls) ||
        m.cls.cls != er_new || m.cls.kind != iek_type || !ref_in_range(*e, m.cls, 0) ||
        !(e->symbols[m.symbol].flags[0] & sf1_is_member) ||
        (e->symbols[m.symbol].placement != sp_member && e->symbols[m.symbol].placement != sp_overload_member &&
         e->symbols[m.symbol].placement != sp_class_special) ||
        e->symbols[m.symbol].parent != m.cls.value + 1)
      return false;
    m.special_kind = static_cast<std::uint8_t>(in.get(1));
    m.member_flags = static_cast<std::uint8_t>(in.get(1));
    m.access = static_cast<std::uint8_t>(in.get(1));
    m.defined_in_class = static_cast<std::uint8_t>(in.get(1));
    // A constructor template is bound nowhere (its class's record of its
    // constructors holds it), any other in its class; an operator template
    // has an operator function's name, a plain one none.
    const std::string_view name = e->symbols[m.symbol].name;
    if (!member_template_kind_saved(m.special_kind) || (m.member_flags & ~member_template_flags) ||
        m.access > ehf1_access_mask || m.defined_in_class > 1 ||
        (m.special_kind == sfk_constructor) != ((e->symbols[m.symbol].flags[0] & sf1_not_bound) != 0) ||
        ((m.special_kind == sfk_none || m.special_kind == sfk_operator) &&
         (m.special_kind == sfk_operator) != is_operator_function_name(name.data(), name.size())))
      return false;
    e->member_templates.push_back(m);
  }
  std::vector<std::uint32_t> class_of(e->symbols.size(), 0);  // a member template's class + 1
  for (const saved_member_template& m : e->member_templates) class_of[m.symbol] = m.cls.value + 1;
  for (const saved_function_template& f : e->function_templates) {
    const saved_symbol& s = e->symbols[f.symbol];
    const bool member = (s.flags[0] & sf1_is_member) != 0 || s.placement == sp_member;
    if (member ? !s.parent || s.parent != class_of[f.symbol] : class_of[f.symbol] != 0)
      return false;
    for (const saved_function_instance& k : f.instances) {
      const saved_symbol& is = e->symbols[k.symbol];
      if (class_of[f.symbol] ? !(is.flags[0] & sf1_is_member) || is.parent != class_of[f.symbol]
                             : (is.flags[0] & sf1_is_member) != 0)
        return false;
    }
  }
  // The classes' conversion templates: each class once, in order, a
  // class's symbol; each template a conversion template of that class, in
  // one list once; every conversion template in one.
  std::vector<std::uint8_t> listed(e->symbols.size(), 0);
  n = in.get_count(2);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    std::uint32_t cls = 0, count = 0;
    if (!get_var32(in, &cls) || cls >= e->symbols.size() ||
        (e->symbols[cls].kind != sk_class_or_struct && e->symbols[cls].kind != sk_union) ||
        (!e->conversion_templates.empty() && e->conversion_templates.back().first >= cls) || !get_var32(in, &count) ||
        count == 0 || count > e->member_templates.size())
      return false;
    std::vector<std::uint32_t> templates;
    for (std::uint32_t k = 0; k < count && !in.bad; ++k) {
      std::uint32_t t = 0;
      if (!get_var32(in, &t) || t >= e->symbols.size() || listed[t]) return false;
      auto row = std::find_if(e->member_templates.begin(), e->member_templates.end(),
                              [&](const saved_member_template& m) { return m.symbol == t; });
      if (row == e->member_templates.end() || row->special_kind != sfk_conversion ||
          row->cls.value != e->symbols[cls].data.value)
        return false;
      listed[t] = 1;
      templates.push_back(t);
    }
    e->conversion_templates.push_back({cls, std::move(templates)});
  }
  for (const saved_member_template& m : e->member_templates)
    if ((m.special_kind == sfk_conversion) != (listed[m.symbol] != 0)) return false;
  return !in.bad;
}

// A generic lambda's part of its closure's record: symbols in range, each
// instance a saved routine once, types and namespaces entries of their
// kinds.
bool decode_generic_closure(byte_reader& in, saved_entities* e, saved_generic_closure* g) {
  auto entry = [&](saved_ref* r, std::uint8_t kind) {
    return decode_ref(in, r) && ref_in_range(*e, *r, 0) &&
           (r->cls == er_null || ((r->cls == er_new || r->cls == er_old) && r->kind == kind));
  };
  auto symbol = [&](std::uint32_t* s) { return get_var32(in, s) && *s > 0 && *s <= e->symbols.size(); };
  std::uint32_t pack = 0;
  if (!decode_token_cache(in, *e, &g->tokens) || !get_var32(in, &g->base_depth) || g->base_depth > INT32_MAX ||
      !get_var32(in, &g->base_scope_number) || g->base_scope_number > INT32_MAX ||
      !decode_var_position(in, &g->end_position))
    return false;
  std::unordered_set<std::uint32_t> routines;
  std::uint32_t n = in.get_count(3);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_generic_instance k;
    if (!entry(&k.routine, iek_routine) || k.routine.cls != er_new || !routines.insert(k.routine.value).second)
      return false;
    std::uint32_t args = in.get_count(1);
    for (std::uint32_t a = 0; a < args && !in.bad; ++a) {
      saved_ref t;
      if (!entry(&t, iek_type)) return false;
      k.arguments.push_back(t);
    }
    g->instances.push_back(std::move(k));
  }
  n = in.get_count(2);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_ref t;
    if (!entry(&t, iek_type)) return false;
    std::uint8_t deduced = static_cast<std::uint8_t>(in.get(1));
    if (deduced > 1) return false;
    g->params.push_back({t, deduced});
  }
  if (!get_var32(in, &pack) || pack > g->params.size() || !entry(&g->written_return, iek_type)) return false;
  g->pack = pack;
  g->read = static_cast<std::uint8_t>(in.get(1));
  if (g->read > 1) return false;
  n = in.get_count(1);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    std::uint32_t s = 0;
    if (!symbol(&s)) return false;
    g->local_names.push_back(s - 1);
  }
  if (!entry(&g->home_class, iek_type) || !entry(&g->home_namespace, iek_namespace)) return false;
  n = in.get_count(2);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    source_position p;
    if (!decode_var_position(in, &p)) return false;
    g->reported_defaults.push_back(p);
  }
  return !in.bad;
}

// The closures' records, each closure once and each number once in its
// context; a field symbol bound nowhere is a closure's member for a
// capture.
bool decode_closures(byte_reader& in, saved_entities* e) {
  auto entry = [&](saved_ref* r, std::uint8_t kind, bool old, bool null) {
    return decode_ref(in, r) && ref_in_range(*e, *r, 0) &&
           (r->cls == er_null ? null : (r->cls == er_new || (old && r->cls == er_old)) && (!kind || r->kind == kind));
  };
  std::uint32_t n = in.get_count(8);
  std::unordered_set<std::uint32_t> closures, fields;
  std::set<std::tuple<std::uint8_t, std::uint8_t, std::uint32_t, std::uint32_t>> numbers;
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_closure k;
    if (!entry(&k.closure, iek_type, false, false) || !entry(&k.call_operator, iek_routine, false, true) ||
        !entry(&k.context, 0, true, false) ||
        (k.context.kind != iek_routine && k.context.kind != iek_scope && k.context.kind != iek_variable &&
         k.context.kind != iek_field) ||
        !entry(&k.context_variable, iek_variable, false, true) || !entry(&k.context_class, iek_type, true, true) ||
        !entry(&k.context_field, iek_field, false, true) || !entry(&k.outer_this_type, iek_type, true, true) ||
        // A member's closure is numbered among the member's.
        (k.context_field.cls != er_null) != (k.context.kind == iek_field) ||
        (k.context_field.cls != er_null && k.context.value != k.context_field.value) ||
        !entry(&k.default_constructor, iek_routine, false, true) || !decode_var_position(in, &k.position) ||
        !get_var32(in, &k.number) || k.number > INT32_MAX - 1)
      return false;
    k.flags = static_cast<std::uint8_t>(in.get(1));
    if (k.flags > 127 || (!k.default_constructor.cls && (k.flags & 12)) || (!(k.flags & 16) && (k.flags & 96)) ||
        (k.call_operator.cls == er_null) != ((k.flags & 16) != 0) || !closures.insert(k.closure.value).second ||
        !numbers.insert({k.context.cls, k.context.kind, k.context.value, k.number}).second)
      return false;
    std::uint32_t captures = in.get_count(5);
    for (std::uint32_t f = 0; f < captures && !in.bad; ++f) {
      saved_closure_capture m;
      if (!entry(&m.field, iek_field, false, false) || !fields.insert(m.field.value).second) return false;
      m.flags = static_cast<std::uint8_t>(in.get(1));
      // A member initializer's closure captures "this" only.
      if (m.flags > 7 || (k.context_field.cls != er_null && !(m.flags & 1)) || !decode_var_position(in, &m.position) ||
          !get_var32(in, &m.symbol) || m.symbol > e->symbols.size() || (m.symbol && (!(k.flags & 16) || (m.flags & 1))))
        return false;
      k.captures.push_back(m);
    }
    std::uint32_t conversions = in.get_count(6);
    for (std::uint32_t v = 0; v < conversions && !in.bad; ++v) {
      std::array<saved_ref, 3> routines;
      for (saved_ref& r : routines)
        if (!entry(&r, iek_routine, false, false)) return false;
      k.conversions.push_back(routines);
    }
    if ((k.flags & 16) && !decode_generic_closure(in, e, &k.generic)) return false;
    e->closures.push_back(std::move(k));
  }
  for (const saved_symbol& sym : e->symbols)
    if (sym.kind == sk_field && sym.placement == sp_none &&
        (sym.data.cls != er_new || sym.data.kind != iek_field || !fields.count(sym.data.value)))
      return false;
  return !in.bad;
}

// The blocks' imports: each in a saved block scope, naming a namespace
// (the nominated one, an alias's too) or an entity of its kind.
bool decode_block_imports(byte_reader& in, saved_entities* e) {
  const std::uint32_t n = in.get_count(7);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_block_import m{};
    m.entity_kind = static_cast<std::uint8_t>(in.get(1));
    const std::uint8_t kind = block_import_entity_kind(m.entity_kind);
    if (m.entity_kind > uek_type || !decode_ref(in, &m.scope) || !decode_ref(in, &m.alias) ||
        !decode_ref(in, &m.nominated) || !decode_ref(in, &m.entity) || !decode_var_position(in, &m.position) ||
        m.scope.cls != er_new || m.scope.kind != iek_scope || m.alias.cls > er_new || m.nominated.cls > er_new ||
        m.entity.cls > er_new || (m.alias.cls && m.alias.kind != iek_namespace) ||
        (m.nominated.cls && m.nominated.kind != iek_namespace) ||
        (kind ? (!m.entity.cls || m.entity.kind != kind || m.alias.cls || m.nominated.cls)
              : (m.entity.cls || !m.nominated.cls)) ||
        !ref_in_range(*e, m.scope, 0) || !ref_in_range(*e, m.alias, 0) || !ref_in_range(*e, m.nominated, 0) ||
        !ref_in_range(*e, m.entity, 0))
      return false;
    e->block_imports.push_back(m);
  }
  return !in.bad;
}

// The fields held by anonymous unions: each a field's symbol, once, in
// order, its holder an object's or a field's symbol; every field bound in
// the file scope or a namespace listed (a member of an anonymous union
// there).
bool decode_anonymous_union_members(byte_reader& in, saved_entities* e) {
  const std::uint32_t n = in.get_count(2);
  std::vector<std::uint8_t> listed(e->symbols.size(), 0);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    std::uint32_t member = 0, holder = 0;
    if (!get_var32(in, &member) || !get_var32(in, &holder) || member >= e->symbols.size() ||
        holder >= e->symbols.size() || holder == member || e->symbols[member].kind != sk_field ||
        (!e->anonymous_union_members.empty() && e->anonymous_union_members.back().first >= member) ||
        (e->symbols[holder].kind != sk_variable && e->symbols[holder].kind != sk_field))
      return false;
    listed[member] = 1;
    e->anonymous_union_members.push_back({member, holder});
  }
  for (std::size_t i = 0; i < e->symbols.size(); ++i) {
    const saved_symbol& s = e->symbols[i];
    const bool bound_outside_classes =
        s.placement == sp_file_scope || s.placement == sp_namespace || s.placement == sp_old_namespace;
    if (s.kind == sk_field && bound_outside_classes && !listed[i]) return false;
  }
  return !in.bad;
}

bool decode_entities(byte_reader& in, pch_prefix_state* st) {
  auto* e = new saved_entities;
  st->entities = e;
  std::uint32_t names = in.get_count(5);
  e->names.reserve(names);
  e->spelled.reserve(names);
  for (std::uint32_t i = 0; i < names && !in.bad; ++i) {
    bool present = false;
    e->names.push_back(in.get_view(&present));
    if (!present) return false;
    // The name a dependent decltype type carries is an identifier too.
    e->spelled.push_back(entity_name_spelling(e->names.back()) || e->names.back() == deferred_decltype_type_name);
  }
  e->old_count = in.get32();
  e->old_shape = in.get(8);
  std::uint32_t n = in.get_count(4);
  e->entries.reserve(n);
  e->kinds.reserve(n);
  e->section_end = in.end;
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_entry entry{};
    entry.kind = static_cast<std::uint8_t>(in.get(1));
    entry.flags = static_cast<std::uint8_t>(in.get(1));
    std::uint64_t size = in.get_var();
    entry.size = static_cast<std::uint32_t>(size);
    if (in.bad || !saved_kind(entry.kind) || size != kind_size(entry.kind) ||
        (entry.flags & ~(ilf_in_file_scope_region | ilf_lowered)))
      return false;
    entry.bytes_at = in.at;
    if (!packed_well_formed(in, entry.size)) return false;
    e->entries.push_back(entry);
    e->kinds.push_back(entry.kind);
  }
  n = in.get_count(5);
  e->slots.reserve(n);
  std::uint64_t slot_entry = 0;
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_slot s{};
    std::uint64_t step = in.get_var(), offset = in.get_var();
    if (in.bad || step >= e->entries.size() - slot_entry || offset >= e->entries[slot_entry + step].size) return false;
    slot_entry += step;
    s.entry = static_cast<std::uint32_t>(slot_entry);
    s.offset = static_cast<std::uint32_t>(offset);
    // The symbols are not read yet: a symbol's number is checked once they are.
    saved_ref ref;
    if (!decode_ref(in, &ref, e) || ref.cls == er_null || s.offset % 8 || s.offset + 8 > e->entries[s.entry].size ||
        (ref.cls != er_symbol && !ref_in_range(*e, ref, 0)))
      return false;
    s.ref = {ref.value, ref.cls, ref.kind};
    // One slot a word, in order.
    if (!e->slots.empty() && (s.entry < e->slots.back().entry ||
                              (s.entry == e->slots.back().entry && s.offset <= e->slots.back().offset)))
      return false;
    e->slots.push_back(s);
  }
  n = in.get_count(12);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_patch p{};
    p.entry = in.get32();
    p.offset = in.get32();
    if (!decode_ref(in, &p.from) || !decode_ref(in, &p.to) || p.offset % 8 || p.entry >= e->old_count ||
        p.from.cls > er_old || p.to.cls > er_new)
      return false;
    // A completed entry's pointer is set, never cleared.
    std::uint64_t named = in.get(1);
    if (in.bad || named > 1 || (named && p.to.cls == er_null)) return false;
    p.named = named != 0;
    e->patches.push_back(p);
  }
  n = in.get_count(12);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_flags_patch p{in.get32(), in.get32(), in.get32()};
    if (p.entry >= e->old_count || p.offset != offsetof(il_entity_header, flags1)) return false;
    e->flag_patches.push_back(p);
  }
  n = in.get_count(4);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_word_patch p{};
    if (!get_var32(in, &p.entry) || !get_var32(in, &p.offset)) return false;
    p.from = in.get_var();
    p.to = in.get_var();
    // One patch a word, in order.
    if (in.bad || p.entry >= e->old_count || p.offset % 8 || p.from == p.to ||
        (!e->word_patches.empty() && (p.entry < e->word_patches.back().entry ||
                                      (p.entry == e->word_patches.back().entry && p.offset <= e->word_patches.back().offset))))
      return false;
    e->word_patches.push_back(p);
  }
  n = in.get_count(5);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    std::uint8_t kind = static_cast<std::uint8_t>(in.get(1));
    std::uint32_t entry = in.get32();
    if (entry >= e->entries.size() || e->entries[entry].kind != kind) return false;
    e->kind_lists.push_back({kind, entry});
  }
  n = in.get_count(8);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    std::uint32_t slot = in.get32(), entry = in.get32();
    if (entry >= e->entries.size() || e->entries[entry].kind != iek_type) return false;
    e->caches.push_back({slot, entry});
  }
  // The bodies: the last entries, each run after the one before, each in a
  // region of its own among those the prefix made, which are no more than
  // it has entries (each region holds its scope at least).
  e->regions_at_start = in.get32();
  e->regions_made = in.get32();
  n = in.get_count(4);
  if (in.bad || e->regions_made > e->entries.size() + 1 || e->regions_at_start > INT32_MAX - e->regions_made - 1)
    return false;
  {
    std::uint64_t next_first = 0;
    std::vector<bool> region_taken(e->regions_made + 1, false), routine_taken(e->entries.size(), false);
    for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
      saved_body b{};
      if (!get_var32(in, &b.routine) || !get_var32(in, &b.first) || !get_var32(in, &b.count) || !get_var32(in, &b.region))
        return false;
      std::uint64_t has_position = in.get(1);
      if (has_position > 1 || (has_position && !decode_var_position(in, &b.position))) return false;
      b.has_position = has_position != 0;
      if (b.routine >= e->entries.size() || e->entries[b.routine].kind != iek_routine || b.count == 0 ||
          b.first < next_first || b.first > e->entries.size() || b.count > e->entries.size() - b.first ||
          e->entries[b.first].kind != iek_scope || b.region == 0 || b.region > e->regions_made ||
          region_taken[b.region] || (!e->bodies.empty() && b.first != next_first))
        return false;
      if (routine_taken[b.routine]) return false;
      routine_taken[b.routine] = true;
      next_first = b.first + b.count;
      region_taken[b.region] = true;
      e->bodies.push_back(b);
    }
    // Exactly the bodies' entries are outside the file scope's region.
    std::uint64_t first_local = e->bodies.empty() ? e->entries.size() : e->bodies.front().first;
    if (!e->bodies.empty() && next_first != e->entries.size()) return false;
    for (std::size_t i = 0; i < e->entries.size(); ++i)
      if (((e->entries[i].flags & ilf_in_file_scope_region) != 0) != (i < first_local)) return false;
    for (const auto& [kind, entry] : e->kind_lists)
      if (entry >= first_local) return false;
  }
  n = in.get_count(2);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_ref type;
    std::uint32_t name = 0;
    if (!decode_ref(in, &type) || (type.cls != er_new && type.cls != er_old) || type.kind != iek_type ||
        !ref_in_range(*e, type, 0) || !get_var32(in, &name) || name >= e->names.size() ||
        e->names[name].size() <= 9 || e->names[name].substr(0, 9) != "operator ")
      return false;
    e->conversion_names.push_back({type, name});
  }
  n = in.get_count(17);
  e->symbols.reserve(n);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_symbol s{};
    s.kind = static_cast<std::uint8_t>(in.get(1));
    s.placement = static_cast<std::uint8_t>(in.get(1));
    s.unnamed = static_cast<std::uint8_t>(in.get(1));
    std::uint64_t name = in.get_var();
    if (in.bad || name >= e->names.size() || (s.unnamed == 0xFF && !e->spelled[name])) return false;
    s.name = e->names[name];
    s.name_number = static_cast<std::uint32_t>(name);
    // A conversion function's: the name of its row (or of a class's friend
    // record naming one, "friend Key::operator int();").
    const bool friend_record = s.kind == sk_namespace_projection &&
                               (s.placement == sp_class_friend || s.placement == sp_friend_overload);
    if (s.unnamed == 0xFE && (!get_var32(in, &s.conversion_row) || s.conversion_row >= e->conversion_names.size() ||
                              e->conversion_names[s.conversion_row].second != name ||
                              (s.kind != sk_member_function && s.kind != sk_overloaded_function &&
                               s.kind != sk_function_template && !friend_record)))
      return false;
    if (s.placement > sp_friend_overload ||
        (s.unnamed != 0xFF && s.unnamed != 0xFE && s.unnamed >= unnamed_use_count))
      return false;
    if (!decode_var_position(in, &s.position) || !saved_symbol_kind(s.kind) || s.name.empty()) return false;
    for (std::uint8_t& f : s.flags) f = static_cast<std::uint8_t>(in.get(1));
    if (!get_var32(in, &s.sequence) || !get_var32(in, &s.parent)) return false;
    if (!decode_ref(in, &s.data) || (s.data.cls != er_symbol && !ref_in_range(*e, s.data, 0)) ||
        (s.data.cls && s.data.cls != er_symbol && s.data.kind != symbol_entry_kind(s.kind)) ||
        (s.data.cls == er_symbol &&
         ((s.kind != sk_overloaded_function && s.kind != sk_namespace_projection && s.kind != sk_projection) ||
          s.data.kind != 0)))
      return false;
    if (extern_record_kind(s.kind)) {
      if (s.data.cls > er_new || s.data.cls == er_old || !decode_ref(in, &s.record_type) ||
          s.record_type.cls > er_new || (s.record_type.cls && s.record_type.kind != iek_type) ||
          !ref_in_range(*e, s.record_type, 0))
        return false;
      s.record_flags = static_cast<std::uint8_t>(in.get(1));
    } else if ((s.kind == sk_overloaded_function || s.kind == sk_namespace_projection || s.kind == sk_projection)
                   ? s.data.cls != er_symbol
                   : s.data.cls != er_new) {
      // An overload set stands for its newest routine's symbol, a
      // using-declaration for the symbol it names.
      return false;
    }
    s.extra = in.get(1);
    if (s.kind == sk_projection && !decode_projection_base(in, *e, &s)) return false;
    // A member's class is a saved type, or (sp_old_member) an entry made
    // before the prefix that a completion below names.
    // A namespace's member names a saved namespace, and is no field.
    bool old_parent = s.placement == sp_old_member;
    auto class_parent = [&] {
      return s.parent != 0 && s.parent <= e->entries.size() && e->entries[s.parent - 1].kind == iek_type &&
             (s.flags[0] & sf1_is_member);
    };
    if (s.placement == sp_overload_member && (s.flags[0] & sf1_is_member)) {
      // A member function or member template of a class's set (a
      // constructor is bound nowhere), or a base's member a
      // using-declaration projects.
      if ((s.kind != sk_member_function && s.kind != sk_projection && s.kind != sk_function_template) ||
          !class_parent())
        return false;
    } else if (s.placement == sp_overload_member) {
      // A routine or a using-declaration of one, in a namespace or not.
      if (s.extra > 0xFF || (s.kind != sk_routine && s.kind != sk_namespace_projection && s.kind != sk_function_template) ||
          s.parent > e->entries.size() ||
          (s.parent && e->entries[s.parent - 1].kind != iek_namespace) || (s.flags[0] & sf1_not_bound))
        return false;
    } else if (s.placement == sp_template_instance) {
      // A function template instance's routine, bound nowhere, in a
      // namespace or not, or a member template's, of a class.
      if (s.extra > 0xFF || s.kind != ((s.flags[0] & sf1_is_member) ? sk_member_function : sk_routine) ||
          s.parent > e->entries.size() ||
          (s.parent && e->entries[s.parent - 1].kind != ((s.flags[0] & sf1_is_member) ? iek_type : iek_namespace)) ||
          ((s.flags[0] & sf1_is_member) && !s.parent))
        return false;
    } else if (s.placement == sp_class_instance) {
      // A class template instance's class, bound nowhere, in a namespace
      // or not.
      if (s.extra > 0xFF || (s.kind != sk_class_or_struct && s.kind != sk_union) || s.parent > e->entries.size() ||
          (s.parent && e->entries[s.parent - 1].kind != iek_namespace) || (s.flags[0] & sf1_is_member))
        return false;
    } else if (s.placement == sp_variable_instance) {
      // A variable template instance's variable, bound nowhere, in a
      // namespace or not.
      if (s.extra > 0xFF || s.kind != sk_variable || s.parent > e->entries.size() ||
          (s.parent && e->entries[s.parent - 1].kind != iek_namespace) || (s.flags[0] & sf1_is_member))
        return false;
    } else if (s.placement == sp_class_friend || s.placement == sp_friend_overload) {
      // A friend routine's record in its class (the class's number), or
      // the class's set of them of one name; a record on such a set's chain.
      if ((s.kind != sk_namespace_projection &&
           (s.kind != sk_overloaded_function || s.placement != sp_class_friend)) ||
          s.parent == 0 || s.parent > e->entries.size() ||
          e->entries[s.parent - 1].kind != iek_type || (s.flags[0] & (sf1_is_member | sf1_not_bound)))
        return false;
    } else if (s.placement == sp_class_special) {
      // A class's constructors, destructor or name as a member: bound nowhere.
      if ((s.kind != sk_member_function && s.kind != sk_overloaded_function && s.kind != sk_type &&
           s.kind != sk_function_template) ||
          !class_parent() ||
          (!(s.flags[0] & sf1_not_bound) && s.kind != sk_type))
        return false;
    } else if (s.placement == sp_namespace) {
      if (s.extra > 0xFF || s.parent == 0 || s.parent > e->entries.size() ||
          e->entries[s.parent - 1].kind != iek_namespace || (s.flags[0] & sf1_not_bound))
        return false;
    } else if (s.placement == sp_old_namespace) {
      // Its namespace is an entry made before the prefix, which the
      // restore checks is a namespace of the file scope.
      if (s.extra > 0xFF || s.parent == 0 || s.parent > e->old_count || (s.flags[0] & sf1_not_bound))
        return false;
    } else if (s.extra > 0xFF || s.parent > (old_parent ? e->old_count : e->entries.size()) ||
               (s.parent && !old_parent && e->entries[s.parent - 1].kind != iek_type) ||
               (s.kind == sk_field && !s.parent &&
                ((s.placement != sp_none && s.placement != sp_file_scope) || (s.flags[0] & sf1_is_member))) ||
               (s.parent && !(s.flags[0] & sf1_is_member)) ||
               (s.placement == sp_member || old_parent) != (s.parent != 0) || (s.flags[0] & sf1_not_bound)) {
      return false;
    }
    if (s.kind == sk_class_or_struct || s.kind == sk_union) {
      if (!decode_var_position(in, &s.first_position)) return false;
      for (int k = 0; k < 3; ++k) s.supplement_bytes[k] = static_cast<std::uint8_t>(in.get(1));
      if (!get_var32(in, &s.field_words[0])) return false;
      for (std::uint32_t& k : s.specials)
        if (!get_var32(in, &k) || k > n) return false;
      std::uint8_t has_info = static_cast<std::uint8_t>(in.get(1));
      if (has_info > 1) return false;
      s.has_special_info = has_info != 0;
      if (s.has_special_info) {
        class_special_info probe{};
        std::vector<bool*> marks;
        il_routine** routines[class_special_routine_count];
        fe_symbol** symbols[class_special_symbol_count];
        class_special_info_words(&probe, &marks, routines, symbols);
        if (in.get_var() != marks.size()) return false;
        for (std::size_t k = 0; k < marks.size(); ++k) {
          s.info_marks.push_back(static_cast<std::uint8_t>(in.get(1)));
          if (s.info_marks.back() > 1) return false;
        }
        for (saved_ref& ref : s.info_routines)
          if (!decode_ref(in, &ref) || (ref.cls != er_null && (ref.cls != er_new || ref.kind != iek_routine)) ||
              !ref_in_range(*e, ref, 0))
            return false;
        for (std::uint32_t& k : s.info_symbols)
          if (!get_var32(in, &k) || k > n) return false;
      }
    } else if (s.kind == sk_enum) {
      if (!decode_var_position(in, &s.first_position)) return false;
      s.supplement_bytes[0] = static_cast<std::uint8_t>(in.get(1));
    } else if (s.kind == sk_field) {
      for (std::uint32_t& w : s.field_words)
        if (!get_var32(in, &w)) return false;
    } else if (s.kind == sk_namespace) {
      // Its names' list flags (bound on the member chain), how complete
      // the list is, and the namespace's marks.
      for (int k = 0; k < 3; ++k) s.supplement_bytes[k] = static_cast<std::uint8_t>(in.get(1));
      if (!get_var32(in, &s.field_words[0]) || s.supplement_bytes[0] > 1 || s.supplement_bytes[1] > 2 ||
          (s.supplement_bytes[2] & ~(nsf_visited | nsf_inline)))
        return false;
      if (!decode_directives(in, *e, &s.directives)) return false;
      std::uint32_t count = in.get_count(1);
      for (std::uint32_t k = 0; k < count && !in.bad; ++k) {
        std::uint32_t m = 0;
        if (!get_var32(in, &m)) return false;
        s.inline_members.push_back(m);
      }
    }
    if (s.placement == sp_overload_member &&
        (!get_var32(in, &s.next_member) || !get_var32(in, &s.scope_number) || !get_var32(in, &s.binding_depth)))
      return false;
    if ((s.placement == sp_class_friend || s.placement == sp_friend_overload) &&
        (!get_var32(in, &s.next_member) || s.next_member > n))
      return false;
    if ((s.placement == sp_class_special || s.placement == sp_class_instance || s.placement == sp_variable_instance) &&
        (!get_var32(in, &s.scope_number) || !get_var32(in, &s.binding_depth)))
      return false;
    if (s.placement == sp_enumerator &&
        (s.kind != sk_constant || !get_var32(in, &s.scope_number) || !get_var32(in, &s.binding_depth) ||
         !get_var32(in, &s.chain_rank)))
      return false;
    if (s.placement == sp_namespace || s.placement == sp_old_namespace) {
      if (!get_var32(in, &s.binding_depth) || !get_var32(in, &s.chain_rank)) return false;
      s.names_namespace = static_cast<std::uint8_t>(in.get(1));
      if (s.names_namespace > 1) return false;
    }
    e->symbols.push_back(std::move(s));
  }
  n = in.get_count(7);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_class_completion k{};
    if (!get_var32(in, &k.entry) || !decode_var_position(in, &k.first_position)) return false;
    for (std::uint8_t& b : k.supplement_bytes) b = static_cast<std::uint8_t>(in.get(1));
    if (!get_var32(in, &k.scope_number) || k.entry >= e->old_count ||
        (!e->completions.empty() && k.entry <= e->completions.back().entry))
      return false;
    e->completions.push_back(k);
  }
  for (const saved_symbol& sym : e->symbols)
    if (sym.placement == sp_old_member) {
      // The completions are in the order of their entries.
      auto k = std::lower_bound(e->completions.begin(), e->completions.end(), sym.parent - 1,
                                [](const saved_class_completion& c, std::uint64_t entry) { return c.entry < entry; });
      if (k == e->completions.end() || k->entry != sym.parent - 1) return false;
    }
  // Each fold a file scope set's, in the order of the sets, each routine
  // made before the prefix folded once.
  n = in.get_count(2);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    std::uint32_t set = 0, entry = 0;
    if (!get_var32(in, &set) || !get_var32(in, &entry) || set >= e->symbols.size() || entry >= e->old_count ||
        e->symbols[set].kind != sk_overloaded_function || e->symbols[set].placement != sp_file_scope ||
        (!e->folds.empty() && set <= e->folds.back().first) ||
        std::any_of(e->folds.begin(), e->folds.end(), [&](const auto& f) { return f.second == entry; }))
      return false;
    e->folds.push_back({set, entry});
  }
  e->operator_functions_at_start = in.get32();
  e->operator_functions = in.get32();
  if (e->operator_functions > 0x7FFFFFFF - e->operator_functions_at_start) return false;
  e->constructed_at_start = in.get32();
  n = in.get_count(2);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_ref ref;
    if (!decode_ref(in, &ref) || (ref.cls != er_new && ref.cls != er_old) || ref.kind != iek_type ||
        !ref_in_range(*e, ref, 0))
      return false;
    e->constructed.push_back(ref);
  }
  n = in.get_count(4);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_body m{};
    if (!get_var32(in, &m.routine) || m.routine >= e->entries.size() || e->entries[m.routine].kind != iek_routine)
      return false;
    std::uint8_t at = static_cast<std::uint8_t>(in.get(1));
    if (at > 1 || !decode_var_position(in, &m.position)) return false;
    m.has_position = at != 0;
    e->pending_members.push_back(m);
  }
  e->alias_requests_at_start = in.get32();
  n = in.get_count(7);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_alias_request q{};
    if (!get_var32(in, &q.entity)) return false;
    q.target = static_cast<std::uint8_t>(in.get(1));
    if (!get_var32(in, &q.name) || !decode_var_position(in, &q.position)) return false;
    q.kind = static_cast<std::uint8_t>(in.get(1));
    std::uint8_t want = q.target == atk_routine ? iek_routine : q.target == atk_variable ? iek_variable : 0;
    if (in.bad || !want || q.entity >= e->entries.size() || e->entries[q.entity].kind != want ||
        q.name >= e->names.size() || e->names[q.name].empty() ||
        (q.kind != ak_alias && q.kind != ak_weakref && (q.kind != ak_ifunc || want != iek_routine)))
      return false;
    // The name goes into the assembly as the attribute's check let it.
    for (unsigned char ch : e->names[q.name])
      if (ch == '"' || ch < 0x20 || ch == 0x7f) return false;
    e->alias_requests.push_back(q);
  }
  for (std::uint32_t& k : e->directive_counts_at_start) k = in.get32();
  for (auto* list : {&e->file_directives, &e->made_directives}) {
    n = in.get_count(4);
    for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
      saved_directive d{};
      if (!decode_directive(in, *e, &d)) return false;
      // The entry's own are made at its depth, their target it too.
      if (list == &e->made_directives && (d.made_depth != 0 || d.target_depth != 0)) return false;
      list->push_back(d);
    }
  }
  std::uint64_t full_walk = in.get(1);
  if (full_walk > 1) return false;
  e->full_walk = full_walk != 0;
  n = in.get_count(7);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_import m{};
    if (!decode_ref(in, &m.alias) || !decode_ref(in, &m.nominated) || !decode_ref(in, &m.scope) ||
        !decode_var_position(in, &m.position) || m.alias.cls > er_new || m.nominated.cls > er_new ||
        m.scope.cls > er_new || (m.alias.cls && m.alias.kind != iek_namespace) || !m.nominated.cls ||
        m.nominated.kind != iek_namespace || !m.scope.cls || m.scope.kind != iek_scope ||
        !ref_in_range(*e, m.alias, 0) || !ref_in_range(*e, m.nominated, 0) || !ref_in_range(*e, m.scope, 0))
      return false;
    e->imports.push_back(m);
  }
  // Each overload set's chain runs through routines of sets only, each
  // reached once (a chain that loops or shares a routine is forged), and
  // every such routine is one set's.
  {
    std::vector<std::uint8_t> reached(e->symbols.size(), 0);
    for (const saved_symbol& sym : e->symbols) {
      if (sym.kind != sk_overloaded_function) continue;
      // (A class's friends of one name: a chain of friend records.)
      const std::uint8_t placement = sym.placement == sp_class_friend ? sp_friend_overload : sp_overload_member;
      for (std::uint64_t m = sym.data.value + 1ull; m; m = e->symbols[m - 1].next_member) {
        if (m > e->symbols.size() || e->symbols[m - 1].placement != placement || reached[m - 1] ||
            (placement == sp_friend_overload && e->symbols[m - 1].parent != sym.parent))
          return false;
        reached[m - 1] = 1;
      }
    }
    for (std::size_t i = 0; i < e->symbols.size(); ++i)
      if ((e->symbols[i].placement == sp_overload_member || e->symbols[i].placement == sp_friend_overload) &&
          !reached[i])
        return false;
  }
  // A class's special members and the symbols its record names are its
  // own members of their kinds; its friends' records run through records
  // of its own, each reached once, every one some class's.
  {
    std::vector<std::uint8_t> reached(e->symbols.size(), 0);
    auto own = [&](const saved_symbol& cls, std::uint32_t number, std::initializer_list<std::uint8_t> kinds) {
      if (!number) return true;
      const saved_symbol& m = e->symbols[number - 1];
      return m.parent == cls.data.value + 1 && m.placement != sp_class_friend &&
             std::find(kinds.begin(), kinds.end(), m.kind) != kinds.end();
    };
    for (const saved_symbol& sym : e->symbols) {
      if (sym.kind != sk_class_or_struct && sym.kind != sk_union) continue;
      const auto routine = {static_cast<std::uint8_t>(sk_member_function)};
      const auto routines = {static_cast<std::uint8_t>(sk_member_function), static_cast<std::uint8_t>(sk_overloaded_function)};
      const auto type = {static_cast<std::uint8_t>(sk_type)};
      // (A constructor template may be the class's only constructor.)
      const auto constructors = {static_cast<std::uint8_t>(sk_member_function),
                                 static_cast<std::uint8_t>(sk_overloaded_function),
                                 static_cast<std::uint8_t>(sk_function_template)};
      if (!own(sym, sym.specials[0], constructors) || !own(sym, sym.specials[1], routines) ||
          !own(sym, sym.specials[2], routine) || !own(sym, sym.specials[3], type) || !own(sym, sym.specials[4], type) ||
          !own(sym, sym.specials[5], routines) || !own(sym, sym.specials[6], routine))
        return false;
      for (std::uint32_t m : sym.info_symbols)
        if (!own(sym, m, routine)) return false;
      for (std::uint64_t m = sym.specials[7]; m; m = e->symbols[m - 1].next_member) {
        const saved_symbol& f = e->symbols[m - 1];
        if (f.placement != sp_class_friend || f.parent != sym.data.value + 1 || reached[m - 1]) return false;
        reached[m - 1] = 1;
      }
    }
    for (std::size_t i = 0; i < e->symbols.size(); ++i)
      if ((e->symbols[i].placement == sp_class_friend && !reached[i]) ||
          ((e->symbols[i].placement == sp_class_friend || e->symbols[i].placement == sp_friend_overload) &&
           e->symbols[i].kind == sk_namespace_projection &&
           (e->symbols[i].data.value >= e->symbols.size() ||
            !friend_target_kind(e->symbols[e->symbols[i].data.value].kind))))
        return false;
    // A set's routines are members of the set's class.
    for (const saved_symbol& sym : e->symbols) {
      if (sym.kind != sk_overloaded_function) continue;
      for (std::uint64_t m = sym.data.value + 1ull; m; m = e->symbols[m - 1].next_member)
        if ((e->symbols[m - 1].flags[0] & sf1_is_member) != (sym.flags[0] & sf1_is_member) ||
            ((sym.flags[0] & sf1_is_member) && e->symbols[m - 1].parent != sym.parent))
          return false;
    }
  }
  // A using-declaration names a saved entity's symbol (never another
  // using-declaration's, which lookup would follow); one in an overload
  // set a routine's or a function template's. (A friend's record may name a function template:
  // checked with the friends above.)
  for (const saved_symbol& sym : e->symbols)
    if (sym.kind == sk_namespace_projection &&
        (sym.data.value >= e->symbols.size() ||
         (!using_target_kind(e->symbols[sym.data.value].kind) && sym.placement != sp_class_friend &&
          sym.placement != sp_friend_overload) ||
         (sym.placement == sp_overload_member && !overload_using_target_kind(e->symbols[sym.data.value].kind))))
      return false;
  if (!member_projections_well_formed(*e)) return false;
  // An inline member is a namespace's symbol.
  for (const saved_symbol& sym : e->symbols)
    for (std::uint32_t m : sym.inline_members)
      if (m >= e->symbols.size() || e->symbols[m].kind != sk_namespace) return false;
  n = in.get_count(6);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_member_initializer m;
    if (!get_var32(in, &m.field) || m.field >= e->entries.size() || e->entries[m.field].kind != iek_field ||
        !decode_ref(in, &m.cls) || m.cls.cls != er_new || m.cls.kind != iek_type || !ref_in_range(*e, m.cls, 0))
      return false;
    m.state = static_cast<std::uint8_t>(in.get(1));
    if (m.state > 7 || !decode_token_cache(in, *e, &m.tokens)) return false;
    // Each field once, in order: the last one's is enough to compare with.
    if (!e->member_initializers.empty() && e->member_initializers.back().field >= m.field) return false;
    e->member_initializers.push_back(std::move(m));
  }
  n = in.get_count(3);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    std::uint32_t routine = 0;
    saved_ref base;
    if (!get_var32(in, &routine) || routine >= e->entries.size() || e->entries[routine].kind != iek_routine ||
        (!e->inherited_constructors.empty() && e->inherited_constructors.back().first >= routine) ||
        !decode_ref(in, &base) || (base.cls != er_new && base.cls != er_old) || base.kind != iek_type ||
        !ref_in_range(*e, base, 0))
      return false;
    e->inherited_constructors.push_back({routine, base});
  }
  if (!decode_inherited_templates(in, e)) return false;
  // Each class once, in order, a type entry of the file scope's region.
  n = in.get_count(2);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    std::uint32_t k = 0, entry = 0;
    if (!get_var32(in, &k) || !get_var32(in, &entry) || k >= static_cast<std::uint32_t>(rtti_class_count) ||
        entry >= e->entries.size() || e->entries[entry].kind != iek_type ||
        !(e->entries[entry].flags & ilf_in_file_scope_region) ||
        (!e->rtti_classes.empty() && e->rtti_classes.back().first >= k))
      return false;
    e->rtti_classes.push_back({k, entry});
  }
  if (!decode_closures(in, e)) return false;
  if (!decode_function_templates(in, e)) return false;
  if (!decode_class_templates(in, e)) return false;
  if (!decode_variable_templates(in, e)) return false;
  if (!decode_alias_types(in, e)) return false;
  if (!decode_dependent_names(in, e)) return false;
  if (!decode_noexcept_conditions(in, e)) return false;
  if (!decode_deferred_decltypes(in, e)) return false;
  if (!decode_friend_templates(in, e)) return false;
  if (!decode_member_templates(in, e)) return false;
  if (!decode_function_template_attributes(in, e)) return false;
  if (!decode_instance_marks(in, e)) return false;
  // Each namespace once, one made before the prefix; its inline members
  // are namespaces the prefix added to it.
  n = in.get_count(11);
  for (std::uint32_t i = 0; i < n && !in.bad; ++i) {
    saved_namespace_additions a;
    if (!get_var32(in, &a.entry) || !get_var32(in, &a.directives_before) || !get_var32(in, &a.inline_before) ||
        a.entry >= e->old_count ||
        std::any_of(e->namespace_additions.begin(), e->namespace_additions.end(),
                    [&](const saved_namespace_additions& b) { return b.entry == a.entry; }))
      return false;
    if (!decode_directives(in, *e, &a.directives)) return false;
    std::uint32_t count = in.get_count(1);
    for (std::uint32_t k = 0; k < count && !in.bad; ++k) {
      std::uint32_t m = 0;
      if (!get_var32(in, &m) || m >= e->symbols.size() || e->symbols[m].kind != sk_namespace ||
          e->symbols[m].placement != sp_old_namespace || e->symbols[m].parent != a.entry + 1)
        return false;
      a.inline_members.push_back(m);
    }
    e->namespace_additions.push_back(std::move(a));
  }
  if (!decode_block_imports(in, e)) return false;
  if (!decode_anonymous_union_members(in, e)) return false;
  e->entity_number = static_cast<std::int32_t>(in.get32());
  e->class_scope_number = static_cast<std::int32_t>(in.get32());
  for (const saved_slot& s : e->slots)
    if (s.ref.cls == er_symbol && s.ref.value >= e->symbols.size()) return false;
  for (const saved_patch& p : e->patches)
    if (!ref_in_range(*e, p.from, 0) || !ref_in_range(*e, p.to, 0)) return false;
  return !in.bad;
}

}  // namespace

namespace {

// The instances' marks: each row a saved instance's symbol, after the
// previous row's, its marks of its kind (a class instance's on one read
// from its template); none without saved entities.
bool decode_explicit_instantiations(byte_reader& in, pch_prefix_state* st) {
  const std::uint32_t n = in.get_count(2);
  const saved_entities* e = st->entities;
  if (n && !e) return false;
  // Each class instance's record by its symbol's number.
  std::vector<const saved_class_instance*> class_instances(n ? e->symbols.size() : 0, nullptr);
  if (n)
    for (const saved_class_template& t : e->class_templates)
      for (const saved_class_instance& i : t.instances) class_instances[i.symbol] = &i;
  for (std::uint32_t k = 0; k < n && !in.bad; ++k) {
    saved_explicit_marks row{};
    if (!get_var32(in, &row.symbol) || row.symbol >= e->symbols.size() ||
        (!st->explicit_marks.empty() && st->explicit_marks.back().symbol >= row.symbol))
      return false;
    row.marks = static_cast<std::uint8_t>(in.get(1));
    if (in.bad || !row.marks) return false;
    const std::uint8_t placement = e->symbols[row.symbol].placement;
    if (placement == sp_template_instance) {
      if (row.marks > 2) return false;
    } else if (placement == sp_class_instance) {
      const saved_class_instance* found = class_instances[row.symbol];
      if (!found || !class_marks_fit(row.marks, found->flags & 1, found->flags & 2, found->flags & 4)) return false;
    } else {
      return false;
    }
    st->explicit_marks.push_back(row);
  }
  // The specialized member classes: saved types, in order.
  const std::uint32_t classes = in.get_count(1);
  if (classes && !e) return false;
  for (std::uint32_t k = 0; k < classes && !in.bad; ++k) {
    std::uint32_t entry = 0;
    if (!get_var32(in, &entry) || entry >= e->entries.size() || e->entries[entry].kind != iek_type ||
        (!st->specialized_member_classes.empty() && st->specialized_member_classes.back() >= entry))
      return false;
    st->specialized_member_classes.push_back(entry);
  }
  return !in.bad;
}

}  // namespace

pch_prefix_state* decode_prefix_state(pch_file_bytes* file, std::size_t at, std::size_t size, const char** reason) {
  *reason = "the saved state is damaged";
  if (size == 0) {
    *reason = "the file holds no saved state";
    release_pch_file_bytes(file);
    return nullptr;
  }
  auto* st = new pch_prefix_state;
  st->file = *file;
  *file = pch_file_bytes{};
  const char* bytes = st->bytes = st->file.data;
  byte_reader in{bytes, at, at + size};
  // The sections in their one order, each read within its own length.
  static const std::uint32_t order[] = {pss_format,       pss_files,      pss_line_map,     pss_macros,  pss_file_info,
                                        pss_macro_stacks, pss_il_pragmas, pss_file_listing, pss_messages,
                                        pss_entities,     pss_explicit_directives, pss_counters};
  bool ok = true;
  for (std::uint32_t tag : order) {
    std::uint32_t got = in.get32();
    std::uint32_t length = in.get32();
    if (in.bad || got != tag || in.end - in.at < length) {
      ok = false;
      break;
    }
    byte_reader section{bytes, in.at, in.at + length};
    in.at += length;
    switch (tag) {
      case pss_format:
        if (section.get32() != pch_state_format) {
          *reason = "the saved state has another format";
          ok = false;
          break;
        }
        st->stop_line = section.get32();
        st->prefix_sum = section.get(8);
        break;
      case pss_files: ok = decode_files(section, st); break;
      case pss_line_map: ok = decode_map(section, st); break;
      case pss_macros: ok = decode_macros(section, st); break;
      case pss_file_info: ok = decode_infos(section, st); break;
      case pss_macro_stacks: ok = decode_macro_stacks(section, st); break;
      case pss_il_pragmas: ok = decode_il_pragmas(section, st); break;
      case pss_file_listing: ok = decode_file_listing(section, st); break;
      case pss_messages:
        // Each block follows the listing events it came after.
        ok = decode_prefix_messages(section, &st->messages) &&
             (st->messages.blocks.empty() || st->messages.blocks.back().listing_events <= st->listing.size());
        break;
      case pss_entities: {
        std::uint64_t present = section.get(1);
        ok = present <= 1 && (!present || decode_entities(section, st));
        break;
      }
      case pss_explicit_directives: ok = decode_explicit_instantiations(section, st); break;
      case pss_counters:
        st->line_sequence = section.get32();
        st->counter = section.get(8);
        st->symbol_sequence = section.get32();
        st->multibyte = section.get(1) != 0;
        break;
    }
    if (!ok || section.bad || section.at != section.end) {
      ok = false;
      break;
    }
  }
  if (ok && (in.get32() != pss_end || in.bad || in.at != in.end)) ok = false;
  // Every saved line lies at or below the last sequence number.
  for (const saved_map_entry& e : st->map)
    if (ok && e.first_seq > st->line_sequence + 1) ok = false;
  if (!ok) {
    free_prefix_state(st);
    return nullptr;
  }
  *reason = nullptr;
  return st;
}

// --- Restoring ----------------------------------------------------------------------------------------

std::uint32_t prefix_state_stop_line(const pch_prefix_state* st) { return st->stop_line; }

const char* prefix_state_conflict(const pch_prefix_state* st, std::uint32_t stop_line, std::uint64_t prefix_sum) {
  if (st->stop_line != stop_line || st->prefix_sum != prefix_sum)
    return "the primary source's header lines are not the ones the file was made from";
  if (xref_output() || il_macro_entries_wanted || raw_listing_stream)
    return "an output of this run lists what the header prefix reads";
  return prefix_messages_conflict(st->messages);
}

namespace {

char* permanent_text(std::string_view s) {
  char* copy = static_cast<char*>(alloc_in_region(s.size() + 1, 0));
  std::memcpy(copy, s.data(), s.size());
  copy[s.size()] = '\0';
  return copy;
}

// The parameter records of a definition, checked when decoded: a counted
// name with its NUL, then the used-expanded byte.
struct parameter_walk {
  const char* at;
  const char* name() const { return at + 4; }
  bool used_expanded() const { return at[4 + load_le(at, 4)] != 0; }
  void next() { at += 4 + load_le(at, 4) + 1; }
};

bool same_definition(const pch_prefix_state* st, const fe_symbol* s, const saved_macro_def& m) {
  const macro_definition* d = macro_of(s);
  if (!d || s->position.seq != m.position.seq || s->position.column != m.position.column || d->flags != m.flags ||
      d->operator_kind != m.operator_kind || d->parameter_count != m.parameter_count)
    return false;
  parameter_walk saved{st->bytes + m.parameters_at};
  std::size_t k = 0;
  for (const macro_parameter* p = d->parameters; p; p = p->next, ++k, saved.next())
    if (k >= m.parameter_count || !p->name || std::strcmp(saved.name(), p->name) != 0) return false;
  if (k != m.parameter_count || (d->replacement != nullptr) != m.has_replacement) return false;
  // __DATE__ and __TIME__ stand for the time of this translation, not that
  // of the run that made the file: the current ones are kept.
  if (d->flags & mdf_dynamic) return true;
  return !d->replacement || (d->replacement_size == m.replacement_size &&
                             std::memcmp(d->replacement, st->bytes + m.replacement_at, m.replacement_size) == 0);
}

// Memory for many definitions at once, or (null) each from region 0.
struct definition_store {
  char* next = nullptr;
  void* take(std::size_t size) {
    if (!next) return alloc_in_region(size, 0);
    void* p = next;
    next += size;
    return p;
  }
};

macro_definition* make_definition(const pch_prefix_state* st, const saved_definition& m,
                                  definition_store* store) {
  auto* d = static_cast<macro_definition*>(store->take(sizeof(macro_definition)));
  d->flags = m.flags;
  d->operator_kind = m.operator_kind;
  d->parameter_count = m.parameter_count;
  if (m.parameter_count) {
    auto* p = static_cast<macro_parameter*>(store->take(sizeof(macro_parameter) * m.parameter_count));
    d->parameters = p;
    parameter_walk saved{st->bytes + m.parameters_at};
    for (std::size_t k = 0; k < m.parameter_count; ++k, saved.next()) {
      p[k].name = saved.name();
      p[k].used_expanded = saved.used_expanded();
      p[k].next = k + 1 < m.parameter_count ? &p[k + 1] : nullptr;
    }
  }
  if (m.has_replacement) {
    d->replacement = reinterpret_cast<const unsigned char*>(st->bytes) + m.replacement_at;
    d->replacement_size = m.replacement_size;
  }
  return d;
}

// An entry that names the current macro needs a saved macro of its name.
bool stacks_fit(const pch_prefix_state* st) {
  if (!pushed_macro_stacks().empty()) return false;
  std::unordered_map<std::string_view, bool> names;
  for (const saved_pushed_macro& m : st->pushed)
    if (m.symbol == 1) names[m.name] = false;
  if (names.empty()) return true;
  saved_macro_walk walk(st);
  for (std::uint32_t i = 0; i < st->macro_count; ++i) {
    auto it = names.find(walk.next().name);
    if (it != names.end()) it->second = true;
  }
  for (const auto& name : names)
    if (!name.second) return false;
  return true;
}

void restore_macro_stacks(const pch_prefix_state* st) {
  std::vector<fe_symbol*> detached;
  for (const saved_detached_macro& m : st->detached) {
    fe_symbol* s = alloc_symbol(sk_macro, intern_identifier(m.name.data(), m.name.size()), m.position);
    s->flags1 = m.symbol_flags;
    detached.push_back(s);
  }
  for (const saved_pushed_macro& m : st->pushed) {
    pushed_macro entry{};
    if (m.symbol == 1)
      entry.symbol = find_macro_symbol(intern_identifier(m.name.data(), m.name.size()));
    else if (m.symbol >= 2)
      entry.symbol = detached[m.symbol - 2];
    definition_store each;
    if (m.has_definition) entry.definition = make_definition(st, m.definition, &each);
    // A detached symbol holds the definition it was pushed with until a
    // pop puts it back.
    if (m.symbol >= 2 && !entry.symbol->data) entry.symbol->data = entry.definition;
    restore_pushed_macro(m.name, entry);
  }
}

void restore_il_pragmas(const pch_prefix_state* st) {
  for (const saved_il_pragma& p : st->pragmas) {
    il_pragma* entry = make_pragma_entry(nullptr, p.kind);
    entry->position = p.position;
    entry->text = p.has_text ? permanent_text(p.text) : nullptr;
    add_pragma_entry_to_scope(nullptr, entry, 0);
  }
}

void restore_macros(const pch_prefix_state* st) {
  // Current macros the prefix left as they were stay where they are; every
  // other is removed, and the saved ones not kept are entered in order.
  // The current macros (those of the command line and the predefined ones)
  // are few beside a large prefix's: they are the ones looked up.
  std::unordered_map<std::string_view, fe_symbol*> current;
  for (fe_symbol* s : {unscoped_symbols_head, file_scope_names.first})
    for (; s; s = s->next_in_scope)
      if (s->kind == sk_macro) current.emplace(s->identifier->name, s);
  std::vector<bool> kept(st->macro_count, false);
  std::unordered_map<const fe_symbol*, bool> kept_symbols;
  // The definitions made are counted first: they take one block.
  std::size_t store_size = 0;
  saved_macro_walk walk(st);
  for (std::uint32_t i = 0; i < st->macro_count; ++i) {
    const saved_macro_def& m = walk.next();
    auto it = current.find(m.name);
    if (it == current.end() || kept_symbols.count(it->second) || !same_definition(st, it->second, m)) {
      store_size += sizeof(macro_definition) + sizeof(macro_parameter) * m.parameter_count;
      continue;
    }
    kept[i] = true;
    kept_symbols[it->second] = true;
    it->second->flags1 = m.symbol_flags;
  }
  std::vector<fe_symbol*> removed;
  for (fe_symbol* s : {unscoped_symbols_head, file_scope_names.first})
    for (; s; s = s->next_in_scope)
      if (s->kind == sk_macro && !kept_symbols.count(s)) removed.push_back(s);
  for (fe_symbol* s : removed) remove_symbol(s);
  definition_store store;
  if (store_size) store.next = map_pch_memory(store_size);
  walk = saved_macro_walk(st);
  for (std::uint32_t i = 0; i < st->macro_count; ++i) {
    const saved_macro_def& m = walk.next();
    if (kept[i]) continue;
    identifier_entry* id = intern_identifier(m.name.data(), m.name.size());
    fe_symbol* s = enter_macro_symbol(id, m.position, make_definition(st, m, &store));
    s->flags1 = m.symbol_flags;
  }
}

}  // namespace

namespace {

// --- Entities: restoring ---------------------------------------------------------------------------------

struct entity_restore {
  const pch_prefix_state* st = nullptr;
  const saved_entities* e = nullptr;
  std::vector<void*> made;
  std::vector<fe_symbol*> symbols;
  std::vector<identifier_entry*> identifiers;  // by name number, interned once
  std::vector<identifier_entry*> conversion_ids;  // the conversion functions' names, by row
  // The template template parameters' stand-ins restored so far, by
  // symbol number.
  std::unordered_map<std::uint32_t, class_template_record*> standins;
  // The dependent decltypes' trees, made (and checked) before anything is
  // restored, by record.
  std::vector<std::vector<std::unique_ptr<decltype_operand_node>>> decltype_nodes;
  bool bad = false;
};

identifier_entry* identifier_of(entity_restore& r, std::uint32_t name) {
  identifier_entry*& id = r.identifiers[name];
  if (!id) id = intern_identifier(r.e->names[name].data(), r.e->names[name].size());
  return id;
}

void* resolve(entity_restore& r, const saved_ref& ref) {
  switch (ref.cls) {
    case er_old: return at_start.entries[ref.value].first;
    case er_new: return r.made[ref.value];
    case er_symbol: return r.symbols[ref.value];
    case er_identifier: {
      return const_cast<char*>(identifier_of(r, ref.value)->name);
    }
    case er_text: {
      char* text = copy_counted_string_to_il(ref.text.size(), true, ref.text.data());
      return text;
    }
    default: return nullptr;
  }
}

// The pointers the walker names in the entry being checked, with kinds:
// each saved slot must be one of them.
std::vector<std::pair<std::uintptr_t, std::uint8_t>>* named;
void* check_pointer(void* p, il_entry_kind kind) {
  if (p) named->push_back({reinterpret_cast<std::uintptr_t>(p), static_cast<std::uint8_t>(kind)});
  return p;
}

std::uintptr_t word_at(const void* entry, std::uint32_t offset) {
  std::uintptr_t w;
  std::memcpy(&w, static_cast<const char*>(entry) + offset, sizeof w);
  return w;
}

// Whether the unit can take the saved entries: the IL made before the
// prefix is the saved run's, and every patched word holds what it held.
// The blocks' imports are the prefix's alone (the unit has read no block
// yet); each stands in a saved body's scope, and what it names made
// before the prefix is of its kind.
bool block_imports_fit(const saved_entities& e) {
  if (e.block_imports.empty()) return true;
  if (!unit_block_namespace_imports().empty()) return false;
  auto old_of_kind = [](const saved_ref& ref) {
    return ref.cls != er_old || at_start.entries[ref.value].second == ref.kind;
  };
  for (const saved_block_import& m : e.block_imports)
    if (!old_of_kind(m.alias) || !old_of_kind(m.nominated) || !old_of_kind(m.entity) ||
        std::none_of(e.bodies.begin(), e.bodies.end(), [&](const saved_body& b) {
          return m.scope.value >= b.first && m.scope.value - b.first < b.count;
        }))
      return false;
  return true;
}
bool entities_fit(const saved_entities& e) {
  if (!at_start.taken || at_start.entries.size() != e.old_count || at_start.shape != e.old_shape) return false;
  if (static_cast<std::uint32_t>(region_count) != e.regions_at_start || region_count != at_start.regions) return false;
  if (!file_scope_il_scope || scope_stack_depth != 0) return false;
  if (constexpr_constructed_classes().size() != e.constructed_at_start ||
      (!e.member_initializers.empty() && member_initializer_count() != 0) ||
      (!e.conversion_names.empty() && !conversion_function_names().empty()) ||
      static_cast<std::uint32_t>(operator_functions_declared) != e.operator_functions_at_start ||
      (!e.pending_instances.empty() && !pending_function_instances().empty()))
    return false;
  // A folded routine is a predeclared one of the set's name, still bound
  // alone.
  for (const auto& [set, entry] : e.folds) {
    const auto& [old, kind] = at_start.entries[entry];
    const fe_symbol* sym = kind == iek_routine ? static_cast<const il_routine*>(old)->header.symbol : nullptr;
    if (!sym || sym->kind != sk_routine || (sym->flags3 & sf3_folded) || !sym->identifier ||
        std::string_view(sym->identifier->name) != e.symbols[set].name ||
        static_cast<const il_routine*>(old)->header.position.seq != 0 || !at_start.symbols.count(sym))
      return false;
  }
  for (const saved_patch& p : e.patches) {
    const auto& [entry, kind] = at_start.entries[p.entry];
    if (p.offset + 8 > kind_size(kind) || !(p.named ? completable_kind(kind) : patchable_word(kind, p.offset)))
      return false;
    std::uintptr_t want = p.from.cls == er_old ? reinterpret_cast<std::uintptr_t>(at_start.entries[p.from.value].first) : 0;
    if (p.from.cls == er_old && at_start.entries[p.from.value].second != p.from.kind) return false;
    if (word_at(entry, p.offset) != want) return false;
    if (p.to.cls == er_old && at_start.entries[p.to.value].second != p.to.kind) return false;
  }
  for (const saved_flags_patch& p : e.flag_patches)
    if (!has_entity_header(at_start.entries[p.entry].second)) return false;
  for (const saved_word_patch& p : e.word_patches) {
    const auto& [entry, kind] = at_start.entries[p.entry];
    if (!completable_kind(kind) || p.offset + 8 > kind_size(kind) || word_at(entry, p.offset) != p.from) return false;
  }
  if (alias_request_count() != e.alias_requests_at_start) return false;
  // The file scope's directives are those the saved run had, and each
  // namespace a directive or import names made before the prefix is one.
  {
    std::uint32_t counts[4];
    bool full_walk = false;
    count_directives(counts, &full_walk);
    if (!std::equal(std::begin(counts), std::end(counts), std::begin(e.directive_counts_at_start))) return false;
    auto old_namespace = [](const saved_ref& ref) {
      return ref.cls != er_old || (at_start.entries[ref.value].second == iek_namespace &&
                                   !static_cast<const il_namespace*>(at_start.entries[ref.value].first)->is_alias);
    };
    auto old_scope = [](const saved_ref& ref) {
      return ref.cls != er_old || at_start.entries[ref.value].second == iek_scope;
    };
    for (const auto* list : {&e.file_directives, &e.made_directives})
      for (const saved_directive& d : *list)
        if (!old_namespace(d.nominated)) return false;
    for (const saved_symbol& sym : e.symbols)
      for (const saved_directive& d : sym.directives)
        if (!old_namespace(d.nominated)) return false;
    // A namespace the prefix added directives or inline members to is one
    // of the file scope's namespaces, holding as many of each as then.
    for (const saved_namespace_additions& a : e.namespace_additions) {
      const void* ns = at_start.entries[a.entry].first;
      auto n = std::find_if(namespace_names_at_start.begin(), namespace_names_at_start.end(),
                            [&](const namespace_at_start& k) { return k.supplement->entity == ns; });
      if (at_start.entries[a.entry].second != iek_namespace || n == namespace_names_at_start.end() ||
          n->supplement->using_directives_tail != n->directives_tail ||
          n->supplement->inline_members != n->inline_members ||
          list_length(n->supplement->using_directives, &using_directive_record::next_in_namespace) != a.directives_before ||
          list_length(n->supplement->inline_members, &symbol_list_node::next) != a.inline_before)
        return false;
      for (const saved_directive& d : a.directives)
        if (!old_namespace(d.nominated)) return false;
    }
    for (const saved_import& m : e.imports)
      if (!old_namespace(m.nominated) || !old_scope(m.scope) ||
          (m.alias.cls == er_old && at_start.entries[m.alias.value].second != iek_namespace))
        return false;
  }
  // A name added to a namespace made before the prefix is one of the file
  // scope's namespaces as they were then, and so is a template's
  // namespace made before it.
  auto file_scope_namespace = [](std::uint32_t entry) {
    const void* ns = at_start.entries[entry].first;
    return at_start.entries[entry].second == iek_namespace &&
           std::any_of(namespace_names_at_start.begin(), namespace_names_at_start.end(),
                       [&](const namespace_at_start& n) { return n.supplement->entity == ns; });
  };
  for (const saved_symbol& sym : e.symbols)
    if (sym.placement == sp_old_namespace && !file_scope_namespace(sym.parent - 1)) return false;
  for (const saved_function_template& f : e.function_templates)
    if (f.home.cls == er_old && !file_scope_namespace(f.home.value)) return false;
  for (const saved_class_template& t : e.class_templates)
    if (t.home.cls == er_old && !file_scope_namespace(t.home.value)) return false;
  for (const saved_variable_template& v : e.variable_templates)
    if (v.home.cls == er_old && !file_scope_namespace(v.home.value)) return false;
  // A completed class is a struct or union with a tag and no members yet.
  for (const saved_class_completion& k : e.completions) {
    const auto& [entry, kind] = at_start.entries[k.entry];
    if (kind != iek_type) return false;
    const auto* t = static_cast<const il_type*>(entry);
    const fe_symbol* tag = t->header.symbol;
    if ((t->kind != tk_struct && t->kind != tk_union) || !tag || !tag->supplement ||
        (tag->kind != sk_class_or_struct && tag->kind != sk_union) ||
        static_cast<const symbol_class_supplement*>(tag->supplement)->members.first)
      return false;
  }
  std::vector<il_type**> slots;
  basic_type_cache_slots(&slots);
  for (const auto& [slot, entry] : e.caches)
    if (slot >= slots.size() || *slots[slot]) return false;
  for (const saved_slot& s : e.slots)
    if (s.ref.cls == er_old && at_start.entries[s.ref.value].second != s.ref.kind) return false;
  for (const saved_symbol& s : e.symbols)
    if (s.record_type.cls == er_old && at_start.entries[s.record_type.value].second != iek_type) return false;
  return block_imports_fit(e);
}

// The entries made before the prefix that it completes in place, checked
// on copies with every patch applied: each pointer the walker names in one
// is a pointer it named before, of the same kind, or a patch's, of the
// patch's kind; each patch of a named word is one of them; the kinds that
// decide how the walker reads the entry are those it had.
bool completions_fit(entity_restore& r) {
  const saved_entities& e = *r.e;
  std::vector<std::uint32_t> completed;
  for (const saved_word_patch& p : e.word_patches) completed.push_back(p.entry);
  for (const saved_patch& p : e.patches)
    if (p.named) completed.push_back(p.entry);
  std::sort(completed.begin(), completed.end());
  completed.erase(std::unique(completed.begin(), completed.end()), completed.end());
  named_list before, after;
  for (std::uint32_t i : completed) {
    const auto& [entry, kind] = at_start.entries[i];
    std::size_t size = kind_size(kind);
    entry_copy copy(entry, size);
    // The patches' pointers, a named word's apart from a list link's.
    struct allowed_pointer {
      std::uintptr_t first;
      std::uint8_t second;
      bool named;
    };
    std::vector<allowed_pointer> allowed;
    std::size_t named_patches = 0;
    for (const saved_patch& p : e.patches) {
      if (p.entry != i) continue;
      void* to = p.to.cls == er_old ? at_start.entries[p.to.value].first : p.to.cls == er_new ? r.made[p.to.value] : nullptr;
      std::memcpy(copy.entry() + p.offset, &to, sizeof to);
      if (to) allowed.push_back({reinterpret_cast<std::uintptr_t>(to), p.to.kind, p.named});
      if (p.named && to) ++named_patches;
    }
    for (const saved_word_patch& p : e.word_patches)
      if (p.entry == i) store_le(copy.entry() + p.offset, p.to);
    for (const saved_flags_patch& p : e.flag_patches)
      if (p.entry == i) std::memcpy(copy.entry() + p.offset, &p.value, 4);
    if (kind == iek_type && reinterpret_cast<const il_type*>(copy.entry())->kind != static_cast<const il_type*>(entry)->kind)
      return false;
    if (entry_beyond(copy.entry(), kind)) return false;
    walker_named_pointers(kind, entry, &before);
    walker_named_pointers(kind, copy.entry(), &after);
    // A plain word's patch never clears or replaces a pointer.
    for (const saved_word_patch& p : e.word_patches)
      if (p.entry == i && p.from && named_among(before, static_cast<std::uintptr_t>(p.from))) return false;
    std::size_t patched_named = 0;
    for (const auto& [pointer, pointer_kind] : after) {
      auto fits = [&](auto& n) { return n.first == pointer && n.second != 0xFF && n.second == pointer_kind; };
      if (auto it = std::find_if(allowed.begin(), allowed.end(), fits); it != allowed.end()) {
        it->second = 0xFF;  // taken
        if (it->named) ++patched_named;
      } else if (auto old = std::find_if(before.begin(), before.end(), fits); old != before.end()) {
        old->second = 0xFF;
      } else {
        return false;
      }
    }
    if (patched_named < named_patches) return false;
  }
  return true;
}

// A closure's record names a closure class, its call operator and
// conversions are members of it and its members for captures fields of
// it; a context made before the prefix is an entry of a context's kind.
// The classes inheriting constructor templates and their bases are classes.
bool inherited_templates_fit(entity_restore& r) {
  auto is_class = [&](const void* p) {
    const auto* t = static_cast<const il_type*>(p);
    return t && (t->kind == tk_class || t->kind == tk_struct || t->kind == tk_union);
  };
  auto old_type = [](const saved_ref& ref) {
    return ref.cls != er_old || at_start.entries[ref.value].second == iek_type;
  };
  for (const auto& [cls, base, position] : r.e->inherited_template_uses)
    if (!is_class(r.made[cls]) || !old_type(base) || !is_class(resolve(r, base))) return false;
  for (const auto& [cls, instance] : r.e->inherited_template_instances)
    if (!is_class(r.made[cls])) return false;
  return true;
}
// A variable template instance's variable is an instance of its
// template's entry over its record's arguments, and only such a variable
// has arguments.
bool variable_instances_fit(const entity_restore& r) {
  std::unordered_set<const void*> instances;
  for (const saved_variable_template& v : r.e->variable_templates)
    for (const saved_variable_instance& i : v.instances) {
      const auto* var = static_cast<const il_variable*>(r.made[r.e->symbols[i.symbol].data.value]);
      if (var->template_ref != r.made[v.header.entry.value] || var->template_args != r.made[i.args.value] ||
          !(var->variable_flags[2] & vf2_template_instance) || !instances.insert(var).second)
        return false;
    }
  for (std::size_t i = 0; i < r.made.size(); ++i)
    if (r.e->entries[i].kind == iek_variable && static_cast<const il_variable*>(r.made[i])->template_args &&
        !instances.count(r.made[i]))
      return false;
  return true;
}
bool closures_fit(entity_restore& r) {
  for (const saved_closure& k : r.e->closures) {
    const auto* cls = static_cast<const il_type*>(r.made[k.closure.value]);
    if ((cls->kind != tk_class && cls->kind != tk_struct) || !(cls->type_flags_3 & ctf3_lambda_closure) ||
        (k.call_operator.cls && member_function_class(static_cast<const il_routine*>(r.made[k.call_operator.value])) != cls))
      return false;
    for (const auto& routines : k.conversions)
      for (const saved_ref& v : routines)
        if (member_function_class(static_cast<const il_routine*>(r.made[v.value])) != cls) return false;
    if (k.default_constructor.cls &&
        member_function_class(static_cast<const il_routine*>(r.made[k.default_constructor.value])) != cls)
      return false;
    for (const saved_generic_instance& i : k.generic.instances)
      if (member_function_class(static_cast<const il_routine*>(r.made[i.routine.value])) != cls) return false;
    std::vector<const saved_ref*> old_refs{&k.generic.written_return, &k.generic.home_class, &k.generic.home_namespace};
    for (const auto& p : k.generic.params) old_refs.push_back(&p.first);
    for (const saved_generic_instance& i : k.generic.instances)
      for (const saved_ref& a : i.arguments) old_refs.push_back(&a);
    for (const saved_ref* t : old_refs)
      if (t->cls == er_old && at_start.entries[t->value].second != t->kind) return false;
    const il_field* f = cls->class_part.first_field;
    for (const saved_closure_capture& m : k.captures) {
      if (f != r.made[m.field.value]) return false;
      f = f->next;
    }
    if (k.context.cls == er_old) {
      std::uint8_t kind = at_start.entries[k.context.value].second;
      if (kind != iek_routine && kind != iek_scope && kind != iek_variable) return false;
    }
    for (const saved_ref* t : {&k.context_class, &k.outer_this_type})
      if (t->cls == er_old && at_start.entries[t->value].second != iek_type) return false;
  }
  return true;
}

// Each dependent-name type among the entries has a record, and only
// those (their supplements' words clear as saved); a scope or arguments
// made before the prefix are a type and a template argument.
bool dependent_names_fit(const entity_restore& r) {
  std::size_t types = 0;
  for (std::size_t i = 0; i < r.made.size(); ++i)
    if (r.e->entries[i].kind == iek_type && is_dependent_name_type(static_cast<const il_type*>(r.made[i]))) ++types;
  if (types != r.e->dependent_names.size()) return false;
  for (const saved_dependent_name& d : r.e->dependent_names) {
    const auto* t = static_cast<const il_type*>(r.made[d.entry]);
    if (!is_dependent_name_type(t) || !t->template_param.param_supplement ||
        t->template_param.param_supplement->owner != t || t->template_param.param_supplement->word)
      return false;
    if ((d.scope.cls == er_old && at_start.entries[d.scope.value].second != iek_type) ||
        (d.args.cls == er_old && at_start.entries[d.args.value].second != iek_template_arg))
      return false;
  }
  return true;
}

// A noexcept condition's namespace, class and parameters' types made
// before the prefix are a namespace and types; each specification reading
// one is a noexcept condition's that may throw until read.
bool noexcept_conditions_fit(const entity_restore& r) {
  auto old_of = [](const saved_ref& ref, std::uint8_t kind) {
    return ref.cls != er_old || at_start.entries[ref.value].second == kind;
  };
  for (const saved_noexcept_condition& k : r.e->noexcept_conditions) {
    if (!old_of(k.home_namespace, iek_namespace) || !old_of(k.home_class, iek_type)) return false;
    for (const saved_noexcept_param& p : k.params)
      if (!old_of(p.type, iek_type)) return false;
    for (std::uint32_t s : k.specs)
      if (static_cast<const il_exception_specification*>(r.made[s])->flags != 0x10) return false;
  }
  return true;
}

// Each dependent decltype type among the entries has a record, and only
// those (their supplements' words clear as saved); what a record names
// made before the prefix is of the kind it says; each tree's nodes (made
// here, attached with the records) have what the mangled names and the
// reads take from a node of their codes.
bool deferred_decltypes_fit(entity_restore& r) {
  std::size_t types = 0;
  for (std::size_t i = 0; i < r.made.size(); ++i)
    if (r.e->entries[i].kind == iek_type && has_deferred_decltype_form(static_cast<const il_type*>(r.made[i])))
      ++types;
  if (types != static_cast<std::size_t>(std::count_if(
                   r.e->deferred_decltypes.begin(), r.e->deferred_decltypes.end(),
                   [&](const saved_deferred_decltype& d) { return r.e->entries[d.entry].kind == iek_type; })))
    return false;
  auto old_fits = [](const saved_ref& ref) {
    return ref.cls != er_old || at_start.entries[ref.value].second == ref.kind;
  };
  for (const saved_deferred_decltype& d : r.e->deferred_decltypes) {
    if (r.e->entries[d.entry].kind == iek_type) {
      const auto* t = static_cast<const il_type*>(r.made[d.entry]);
      if (!has_deferred_decltype_form(t) || !t->template_param.param_supplement ||
          t->template_param.param_supplement->owner != t || t->template_param.param_supplement->word)
        return false;
    } else {
      // A bound's constant (of a template parameter default's form) or a
      // kept default argument's, its operand clear.
      const auto* c = static_cast<const il_constant*>(r.made[d.entry]);
      if ((!has_template_param_default_form(c) && !has_deferred_default_form(c)) || c->template_param.operand)
        return false;
    }
    if (!old_fits(d.home_namespace) || !old_fits(d.member_class)) return false;
    for (const saved_decltype_function_param& f : d.function_params)
      if (!old_fits(f.type)) return false;
    std::vector<std::unique_ptr<decltype_operand_node>> nodes;
    for (const saved_operand_node& s : d.nodes) {
      for (const saved_ref* ref : {&s.type, &s.resolved, &s.entity, &s.variable, &s.field})
        if (!old_fits(*ref)) return false;
      auto n = std::make_unique<decltype_operand_node>();
      n->code = s.code ? operand_tree_code(r.e->names[s.code - 1]) : "";
      n->type = static_cast<il_type*>(resolve(r, s.type));
      n->param = static_cast<int>(s.param) - 1;
      n->level = static_cast<int>(s.level);
      n->value = s.value;
      n->negative = (s.flags & 1) != 0;
      n->floating = (s.flags & 2) != 0;
      n->name = s.name ? permanent_text(r.e->names[s.name - 1]) : nullptr;
      bool values = false;
      for (std::size_t i = 0; i < s.name_args.size(); ++i) {
        if (!old_fits(s.name_args[i])) return false;
        n->name_args.push_back(static_cast<il_type*>(resolve(r, s.name_args[i])));
        n->expansions.push_back(s.expansions[i]);
        n->value_args.push_back(s.value_args[i] ? nodes[s.value_args[i] - 1].get() : nullptr);
        values = values || s.value_args[i];
      }
      if (!values) n->value_args.clear();  // all types: none kept
      for (std::uint32_t o : s.operands) n->operands.push_back(nodes[o].get());
      n->resolved = static_cast<const il_routine*>(resolve(r, s.resolved));
      n->entity = static_cast<const il_constant*>(resolve(r, s.entity));
      n->variable = static_cast<const il_variable*>(resolve(r, s.variable));
      n->field = static_cast<const il_field*>(resolve(r, s.field));
      if (!operand_node_well_formed(*n)) return false;
      nodes.push_back(std::move(n));
    }
    r.decltype_nodes.push_back(std::move(nodes));
  }
  return true;
}

// A kept body's routine is a member function of its class, or a friend
// defined in it ("friend Unit operator+(Unit a, Unit b) { ... }" in a
// class template): a routine the class's friend records name.
bool kept_body_of_its_class(const entity_restore& r, const saved_kept_body& b) {
  const il_type* owner = member_function_class(static_cast<const il_routine*>(r.made[b.routine.value]));
  if (owner) return owner == r.made[b.cls.value];
  for (const saved_symbol& s : r.e->symbols)
    if ((s.placement == sp_class_friend || s.placement == sp_friend_overload) && s.parent == b.cls.value + 1 &&
        s.kind == sk_namespace_projection && s.data.value < r.e->symbols.size() &&
        r.e->symbols[s.data.value].data.cls == er_new && r.e->symbols[s.data.value].data.value == b.routine.value)
      return true;
  return false;
}
// A member projection's base class record is one of its class's.
bool member_projections_fit(const entity_restore& r) {
  for (const saved_symbol& s : r.e->symbols) {
    if (s.kind != sk_projection || s.projection_base.cls == er_null) continue;
    const auto* cls = static_cast<const il_type*>(r.made[s.parent - 1]);
    const il_class_type_supplement* cs =
        (cls->kind == tk_class || cls->kind == tk_struct || cls->kind == tk_union) ? cls->class_part.class_supplement : nullptr;
    const il_base_class* b = cs ? cs->base_classes : nullptr;
    while (b && b != r.made[s.projection_base.value]) b = b->next;
    if (!b) return false;
  }
  return true;
}
void restore_member_projection(entity_restore& r, const saved_symbol& s, fe_symbol* sym) {
  auto* record = static_cast<symbol_projection_record*>(sym->data);
  record->target = r.symbols[s.data.value];
  record->base_class = s.projection_base.cls == er_null ? nullptr : r.made[s.projection_base.value];
}

// A kept default's stand-in is an error node, as made for its parameter;
// a kept condition is its routine type's, "may throw" until read; a kept
// member class an incomplete class declared in its owner's scope; each
// class a class.
void check_kept_member_parts(entity_restore& r) {
  auto is_class = [&](const saved_ref& ref) {
    const auto* t = static_cast<const il_type*>(r.made[ref.value]);
    return t->kind == tk_class || t->kind == tk_struct || t->kind == tk_union;
  };
  for (const saved_kept_default& d : r.e->kept_defaults)
    if (static_cast<const il_expr_node*>(r.made[d.standin])->kind != enk_error || !is_class(d.cls)) r.bad = true;
  for (const saved_kept_noexcept& n : r.e->kept_noexcepts) {
    const auto* spec = static_cast<const il_exception_specification*>(r.made[n.spec]);
    if (static_cast<const il_routine_type_supplement*>(r.made[n.routine.value])->exception_specification != spec ||
        spec->flags != 0x10 || !is_class(n.cls))
      r.bad = true;
  }
  for (const saved_kept_class& k : r.e->kept_classes) {
    const auto* cls = static_cast<const il_type*>(r.made[k.cls]);
    const il_scope* home = (cls->kind == tk_class || cls->kind == tk_struct || cls->kind == tk_union)
                               ? cls->header.parent_scope : nullptr;
    if (!home || !(cls->type_flags & tf_incomplete) || home->kind != sck_class_struct_union ||
        home->associated_entity != r.made[k.owner.value] || !is_class(k.owner))
      r.bad = true;
  }
}

// Makes the saved entries and names, checked: null (nothing linked) when
// they do not check out. Linking them into the unit is a step of its own.
entity_restore* make_entities(const pch_prefix_state* st) {
  const saved_entities& e = *st->entities;
  auto* made = new entity_restore;
  made->st = st;
  made->e = &e;
  entity_restore& r = *made;
  r.made.reserve(e.entries.size());
  r.identifiers.assign(e.names.size(), nullptr);
  r.symbols.reserve(e.symbols.size());
  for (const saved_entry& s : e.entries) {
    void* entry = alloc_il_entry(s.size);
    byte_reader in{st->bytes, s.bytes_at, e.section_end};
    unpack(in, static_cast<char*>(entry), s.size);
    // The kinds that decide how the rest of an entry is read, before the
    // walker reads it.
    if (entry_beyond(entry, s.kind, false)) r.bad = true;
    il_entry_flags(entry) = s.flags;
    r.made.push_back(entry);
  }
  for (const auto& [type, name] : e.conversion_names)
    r.conversion_ids.push_back(make_conversion_identifier(permanent_text(e.names[name]), e.names[name].size()));
  for (const saved_symbol& s : e.symbols) {
    identifier_entry* id = s.unnamed == 0xFE   ? r.conversion_ids[s.conversion_row]
                           : s.unnamed != 0xFF ? unnamed_identifier(static_cast<unnamed_identifier_use>(s.unnamed))
                                               : identifier_of(r, s.name_number);
    r.symbols.push_back(alloc_symbol(static_cast<symbol_kind>(s.kind), id, s.position));
  }
  for (const saved_slot& s : e.slots) {
    if (r.bad) break;
    // A string constant's bytes, as many as it says it has (the kinds
    // were checked as unpacked).
    if (string_text_word(e.entries[s.entry].kind, r.made[s.entry], s.offset) &&
        (s.ref.cls != er_text || e.names[s.ref.value].size() != static_cast<const il_constant*>(r.made[s.entry])->string.length)) {
      r.bad = true;
      break;
    }
    saved_ref ref;
    ref.cls = s.ref.cls;
    ref.kind = s.ref.kind;
    ref.value = s.ref.value;
    if (ref.cls == er_text) ref.text = e.names[ref.value];
    void* p = resolve(r, ref);
    // A symbol only in an entity header's first word.
    if (s.ref.cls == er_symbol &&
        (!has_entity_header(e.entries[s.entry].kind) || s.offset != offsetof(il_entity_header, symbol)))
      r.bad = true;
    std::memcpy(static_cast<char*>(r.made[s.entry]) + s.offset, &p, sizeof p);
  }
  // Every pointer the walker's description names is of the kind it names.
  il_walk_state saved = il_walk;
  il_walk = il_walk_state{};
  il_walk.pointer_hook = check_pointer;
  il_walk.link_hook = check_pointer;
  std::vector<std::pair<std::uintptr_t, std::uint8_t>> pointers;
  named = &pointers;
  std::size_t slot = 0;
  for (std::size_t i = 0; i < r.made.size() && !r.bad; ++i) {
    pointers.clear();
    remap_entry_pointers(static_cast<il_entry_kind>(e.entries[i].kind), r.made[i]);
    for (; slot < e.slots.size() && e.slots[slot].entry == i && !r.bad; ++slot) {
      const saved_slot& s = e.slots[slot];
      if (s.ref.cls == er_symbol) continue;
      if ((s.ref.cls == er_new || s.ref.cls == er_old) && unnamed_slot(e.entries[i].kind, r.made[i], s.offset, s.ref.kind))
        continue;  // its kind was checked with the reference
      if ((s.ref.cls == er_text || s.ref.cls == er_identifier) && unnamed_text_word(e.entries[i].kind, s.offset))
        continue;
      if (s.ref.cls == er_identifier && alias_name_word(e.entries[i].kind, r.made[i], s.offset)) continue;
      std::uintptr_t value = word_at(r.made[i], s.offset);
      bool found = false;
      for (auto& [pointer, kind] : pointers)
        if (pointer == value && kind != 0xFF &&
            (text_kind(kind) ? s.ref.cls == er_identifier || s.ref.cls == er_text : kind == s.ref.kind)) {
          kind = 0xFF;  // taken
          found = true;
          break;
        }
      if (!found) r.bad = true;
    }
    // Every pointer the walker names is a saved slot's (none came in the
    // entry's plain bytes).
    for (const auto& named_pointer : pointers)
      if (named_pointer.second != 0xFF) r.bad = true;
    // What the kinds say must be there is (the entry's own words only:
    // checked here, while the entry is at hand).
    if (entry_beyond(r.made[i], e.entries[i].kind)) r.bad = true;
    // A routine's region is only a saved body's.
    if (e.entries[i].kind == iek_routine && static_cast<const il_routine*>(r.made[i])->region != 0) r.bad = true;
  }
  named = nullptr;
  il_walk = saved;
  if (!r.bad && (!e.word_patches.empty() || std::any_of(e.patches.begin(), e.patches.end(),
                                                         [](const saved_patch& p) { return p.named; })) &&
      !completions_fit(r))
    r.bad = true;
  // A body hangs from the function scope of its routine.
  for (const saved_body& b : e.bodies) {
    const auto* scope = static_cast<const il_scope*>(r.made[b.first]);
    if (scope->kind != sck_function || scope->associated_entity != r.made[b.routine]) r.bad = true;
  }
  // A namespace's symbol is a namespace symbol that stands for it, and its
  // scope is a namespace scope of it.
  for (std::size_t i = 0; i < e.symbols.size() && !r.bad; ++i) {
    const saved_symbol& sym = e.symbols[i];
    if (sym.kind != sk_namespace) continue;
    const auto* ns = static_cast<const il_namespace*>(r.made[sym.data.value]);
    if (ns->header.symbol != r.symbols[i]) r.bad = true;
    if (ns->is_alias) {
      // An alias's chain ends at a namespace (the walker checked each
      // link's kind; a forged chain may loop).
      const il_namespace* end = ns;
      for (std::size_t steps = 0; end && end->is_alias && steps <= r.made.size() + at_start.entries.size(); ++steps)
        end = end->aliased;
      if (!end || end->is_alias) r.bad = true;
    } else if (!ns->namespace_scope || ns->namespace_scope->kind != sck_namespace ||
               ns->namespace_scope->associated_entity != ns) {
      r.bad = true;
    }
  }
  // A namespace's member is in a namespace, not an alias.
  for (const saved_symbol& sym : e.symbols)
    if (!r.bad && sym.placement == sp_namespace && static_cast<const il_namespace*>(r.made[sym.parent - 1])->is_alias)
      r.bad = true;
  // Each saved namespace is exactly one namespace symbol's.
  {
    std::vector<std::uint8_t> owners(e.entries.size(), 0);
    for (const saved_symbol& sym : e.symbols)
      if (sym.kind == sk_namespace && owners[sym.data.value]++) r.bad = true;
    for (std::size_t i = 0; i < e.entries.size(); ++i)
      if (e.entries[i].kind == iek_namespace && !owners[i]) r.bad = true;
  }
  // A constructed class is one.
  for (const saved_ref& t : e.constructed) {
    const auto* type = static_cast<const il_type*>(resolve(r, t));
    if (!type || (type->kind != tk_class && type->kind != tk_struct && type->kind != tk_union)) r.bad = true;
  }
  // A tag stands for a type of its kind, a member for a member of a class.
  for (const saved_symbol& sym : e.symbols) {
    auto type_kind_of = [&](std::uint32_t entry) { return static_cast<const il_type*>(r.made[entry])->kind; };
    const bool class_member = sym.placement == sp_member || sym.placement == sp_class_special ||
                              (sym.placement == sp_overload_member && (sym.flags[0] & sf1_is_member));
    if ((sym.kind == sk_class_or_struct && type_kind_of(sym.data.value) != tk_struct &&
         type_kind_of(sym.data.value) != tk_class) ||
        (sym.kind == sk_union && type_kind_of(sym.data.value) != tk_union) ||
        (sym.kind == sk_enum && (type_kind_of(sym.data.value) != tk_integer ||
                                 !(static_cast<const il_type*>(r.made[sym.data.value])->integer.enum_flags & ief_is_enum))) ||
        (sym.parent && class_member && type_kind_of(sym.parent - 1) != tk_struct &&
         type_kind_of(sym.parent - 1) != tk_union && type_kind_of(sym.parent - 1) != tk_class))
      r.bad = true;
  }
  // An instance's routine is an instance of its template's entry, and
  // its arguments are the routine's.
  for (const saved_function_template& f : e.function_templates)
    for (const saved_function_instance& i : f.instances) {
      const auto* routine = static_cast<const il_routine*>(r.made[e.symbols[i.symbol].data.value]);
      if (routine->template_ref != r.made[f.header.entry.value] ||
          !(routine->routine_flags[6] & rf6_template_instance))
        r.bad = true;
    }
  // A kept body's routine is a member function of its class, its
  // parameters' types types.
  for (const saved_kept_body& b : e.kept_bodies) {
    if (!kept_body_of_its_class(r, b)) r.bad = true;
    for (const saved_body_param& p : b.params)
      if (p.declared_type.cls == er_old &&
          (p.declared_type.value >= at_start.entries.size() || at_start.entries[p.declared_type.value].second != iek_type))
        r.bad = true;
  }
  // A non-type default read per use: an integer's (or an enumeration's)
  // value is a constant of its type whose record is made again, any
  // other's the placeholder no argument equals; every constant of a
  // record's form is such a default's.
  std::unordered_set<const void*> remade;
  auto defaults_fit = [&](const saved_template_header& h) {
    for (const saved_template_param& p : h.params) {
      if (!p.per_use) continue;
      const auto* type = static_cast<const il_type*>(resolve(r, p.type));
      const auto* value = static_cast<const il_constant*>(resolve(r, p.default_value));
      if (p.remade != (is_integral_or_unscoped_enum_type(type) || is_enum_type(type)) || value->kind != ck_template_param ||
          (p.remade ? !has_template_param_default_form(value) || value->template_param.operand || value->type != type
                    : value->template_param.word16 != 0x7fff))
        r.bad = true;
      if (p.remade) remade.insert(value);
    }
  };
  for (const saved_function_template& f : e.function_templates) {
    defaults_fit(f.header);
    if (f.definition == 2) defaults_fit(f.definition_header);
  }
  for (const saved_class_template& t : e.class_templates) {
    defaults_fit(t.header);
    if (t.definition == 2) defaults_fit(t.definition_header);
    for (const saved_member_definition& m : t.members) defaults_fit(m.header);
    for (const saved_partial_specialization& p : t.partials) defaults_fit(p.header);
  }
  for (const saved_variable_template& v : e.variable_templates) {
    defaults_fit(v.header);
    if (v.definition == 2) defaults_fit(v.definition_header);
    for (const saved_partial_specialization& p : v.partials) defaults_fit(p.header);
  }

  // (A deferred bound's constant has a record of the deferred decltypes.)
  for (const saved_deferred_decltype& d : e.deferred_decltypes)
    if (e.entries[d.entry].kind == iek_constant && !remade.insert(r.made[d.entry]).second) r.bad = true;
  for (std::size_t i = 0; i < e.entries.size(); ++i)
    if (e.entries[i].kind == iek_constant &&
        (has_template_param_default_form(static_cast<const il_constant*>(r.made[i])) ||
         has_deferred_default_form(static_cast<const il_constant*>(r.made[i]))) &&
        !remade.count(r.made[i]))
      r.bad = true;
  // A friend template's class, and a friend function template's, is a
  // class.
  auto is_class_type = [&](const saved_ref& t) {
    const auto* type = static_cast<const il_type*>(resolve(r, t));
    return type->kind == tk_class || type->kind == tk_struct || type->kind == tk_union;
  };
  for (const saved_friend_template& f : e.friend_templates)
    if (!is_class_type(f.declaring) || (f.member_of.cls != er_null && !is_class_type(f.member_of))) r.bad = true;
  for (const auto& [symbol, cls] : e.friend_classes)
    if (!is_class_type(cls)) r.bad = true;
  // An instance's class is its template's instance over its arguments.
  for (const saved_class_template& t : e.class_templates)
    for (const saved_class_instance& i : t.instances) {
      const auto* cls = static_cast<const il_type*>(r.made[e.symbols[i.symbol].data.value]);
      const il_class_type_supplement* cs = (cls->kind == tk_class || cls->kind == tk_struct || cls->kind == tk_union) ? cls->class_part.class_supplement : nullptr;
      if (!cs || cs->template_ref != r.made[t.header.entry.value] || cs->template_args != r.made[i.args.value] ||
          !(cls->class_part.class_flags[ccf_class] & ccf_class_template_instance))
        r.bad = true;
    }
  if (!variable_instances_fit(r)) r.bad = true;
  if (!inherited_templates_fit(r)) r.bad = true;
  if (!closures_fit(r)) r.bad = true;
  if (!dependent_names_fit(r)) r.bad = true;
  if (!noexcept_conditions_fit(r)) r.bad = true;
  if (!deferred_decltypes_fit(r)) r.bad = true;
  if (!member_projections_fit(r)) r.bad = true;
  check_kept_member_parts(r);
  if (r.bad) {
    delete made;
    return nullptr;
  }
  return made;
}

// A token cache made again from its saved tokens (its own).
token_cache* make_token_cache(entity_restore& r, const std::vector<saved_token>& tokens) {
  token_cache* cache = alloc_token_cache();
  init_token_cache(cache, true);
  for (const saved_token& s : tokens) {
    cached_token* t = alloc_cached_token(s.position, s.serial, static_cast<token_kind>(s.kind));
    t->capture_serial = s.capture_serial;
    t->owner = t;
    t->payload_kind = static_cast<cached_payload_kind>(s.payload);
    if (s.payload == cp_locator) {
      name_locator& l = t->payload.locator;
      l = name_locator{};
      l.identifier = s.name ? identifier_of(r, s.name - 1) : nullptr;
      l.position = s.name_position;
      l.qual_flags = s.name_flags[0];
      l.state_flags = s.name_flags[1];
      l.name_flags = s.name_flags[2];
    } else if (s.payload == cp_constant) {
      il_constant* k = alloc_cached_constant();
      std::memset(static_cast<void*>(k), 0, sizeof *k);
      k->kind = static_cast<constant_kind>(s.constant_kind);
      k->type = static_cast<il_type*>(resolve(r, s.type));
      k->flags1 = s.constant_flags[0];
      k->flags2 = s.constant_flags[1];
      k->flags3 = s.constant_flags[2];
      k->flags4 = s.constant_flags[3];
      k->header.flags1 = s.header_flags[0];
      k->header.flags2 = s.header_flags[1];
      k->header.flags3 = s.header_flags[2];
      k->header.flags4 = s.header_flags[3];
      k->header.position = s.constant_position;
      k->word10 = s.word10;
      if (k->kind == ck_integer) {
        k->integer_value.bits = s.bits;
      } else if (k->kind == ck_float) {
        std::memcpy(&k->float_value.value, &s.bits, sizeof s.bits);
      } else {
        char* text = static_cast<char*>(alloc_in_region(s.text.size() + 1, 0));
        std::memcpy(text, s.text.data(), s.text.size());
        text[s.text.size()] = '\0';
        k->string.text = text;
        k->string.length = s.text.size();
        k->string.string_number = s.string_number;
      }
      t->payload.constant = k;
    }
    append_cached_token(cache, t);
  }
  return cache;
}

// Puts `entry` where `old` stands on the kind's list (at the end when it
// is on none).
void replace_on_kind_list(void* old, void* entry, il_entry_kind kind) {
  il_kind_list& list = il_kind_lists[kind];
  void* before = nullptr;
  void* e = list.head;
  while (e && e != old) {
    before = e;
    e = il_next_of_kind(e);
  }
  if (!old || !e) {
    append_to_kind_list(nullptr, entry, kind);
    return;
  }
  il_next_of_kind(entry) = il_next_of_kind(old);
  il_next_of_kind(old) = nullptr;
  (before ? il_next_of_kind(before) : list.head) = entry;
  if (list.tail == old) list.tail = entry;
}

// A function template's header made again: its entry, positions and
// parameters (their names in no scope: an instance declares them again),
// kept by its template's record.
// A template's header as saved; its non-type defaults read per use take
// their tokens, and an integer's value is made again over the earlier
// parameters, seen from the template's namespace as where it was read.
template_header* restored_template_header(entity_restore& r, const saved_template_header& s, il_namespace* home);
void restore_class_instances(entity_restore& r, const saved_class_template& t, class_template_record* rec,
                             const std::vector<const template_header*>& partial_headers);
// A template template parameter's stand-in, made once the stand-ins its
// own list names are: a class template bound nowhere, its record's
// header that list, and its instances (over parameters).
class_template_record* restored_template_param_standin(entity_restore& r, std::uint32_t symbol) {
  if (auto it = r.standins.find(symbol); it != r.standins.end()) return it->second;
  const auto t = std::find_if(r.e->class_templates.begin(), r.e->class_templates.end(),
                              [&](const saved_class_template& k) { return k.symbol == symbol; });
  template_header* h = restored_template_header(r, t->header, nullptr);
  class_template_record* rec = attach_restored_class_template(r.symbols[symbol], h, t->type_kind, nullptr);
  rec->param_position = static_cast<int>(t->param_position);
  rec->param_pack = t->param_pack;
  rec->home_number = t->home_number;
  r.standins.emplace(symbol, rec);
  restore_class_instances(r, *t, rec, {});
  return rec;
}
// Its own list is its stand-in's header; its name that stand-in's
// symbol, or (in another header sharing the stand-in) a name of its own
// standing for it.
void restore_template_template_param(entity_restore& r, const saved_template_param& p, template_param_info* q) {
  if (p.own_list) {
    q->inner = restored_template_header(r, *p.own_list, nullptr);
    q->default_template = static_cast<il_template*>(resolve(r, p.default_template));
    return;
  }
  class_template_record* standin = restored_template_param_standin(r, p.standin);
  q->inner = standin->header;
  q->default_template = static_cast<il_template*>(resolve(r, p.default_template));
  if (p.standin_named) {
    q->symbol = r.symbols[p.standin];
  } else {
    q->symbol = alloc_symbol(sk_class_template, q->name, q->position);
    name_template_param_standin(q->symbol, standin);
  }
}
template_header* restored_template_header(entity_restore& r, const saved_template_header& s, il_namespace* home) {
  auto* h = static_cast<template_header*>(fe_xmalloc(sizeof(template_header)));
  *h = template_header{};
  h->count = static_cast<int>(s.params.size());
  h->params = static_cast<template_param_info*>(fe_xmalloc(sizeof(template_param_info) * (s.params.size() + 1)));
  for (std::size_t i = 0; i <= s.params.size(); ++i) h->params[i] = template_param_info{};
  for (std::size_t i = 0; i < s.params.size(); ++i) {
    const saved_template_param& p = s.params[i];
    template_param_info& q = h->params[i];
    q.kind = p.kind;
    q.has_default = p.has_default != 0;
    q.pack = p.pack;
    q.name = p.name ? identifier_of(r, p.name - 1) : nullptr;
    q.position = p.position;
    q.default_position = p.default_position;
    q.type = static_cast<il_type*>(resolve(r, p.type));
    q.default_type = static_cast<il_type*>(resolve(r, p.default_type));
    q.default_value = static_cast<il_constant*>(resolve(r, p.default_value));
    q.param_constant = static_cast<il_constant*>(resolve(r, p.param_constant));
    if (p.per_use) q.default_tokens = make_token_cache(r, p.default_tokens);
    if (p.kind == tpk_template) restore_template_template_param(r, p, &q);
    // (Its form was checked once the entries were made.)
    if (p.remade)
      remake_template_param_default(q.default_value, q.default_tokens, h->params, static_cast<int>(i), q.default_position,
                                    home);
  }
  h->entry = static_cast<il_template*>(resolve(r, s.entry));
  h->position = s.position;
  h->end_position = s.end_position;
  h->tokens = s.has_tokens ? make_token_cache(r, s.tokens) : nullptr;
  h->kept = true;
  return h;
}
// The function templates' records, attached to their symbols as their
// declarations attached them.
void restore_function_templates(entity_restore& r) {
  std::unordered_map<std::uint32_t, function_instance*> instances;
  for (const saved_function_template& f : r.e->function_templates) {
    fe_symbol* sym = r.symbols[f.symbol];
    auto* home = static_cast<il_namespace*>(resolve(r, f.home));
    template_header* h = restored_template_header(r, f.header, home);
    function_template_record* rec = attach_function_template_record(sym, h, static_cast<il_type*>(resolve(r, f.type)));
    rec->home_namespace = home;
    rec->is_static = (f.flags & 1) != 0;
    rec->is_inline = (f.flags & 2) != 0;
    rec->is_constexpr = (f.flags & 4) != 0;
    rec->is_deleted = (f.flags & 8) != 0;
    rec->referenced = (f.flags & 16) != 0;
    rec->definition = f.definition == 0   ? nullptr
                      : f.definition == 1 ? h
                                          : restored_template_header(r, f.definition_header, home);
    for (const saved_function_instance& i : f.instances) {
      function_instance* k =
          add_restored_function_instance(rec, r.symbols[i.symbol], (i.flags & 2) != 0, i.requested_at);
      // Defined in the prefix (a constant evaluation's): its body is the
      // routine's, restored with it.
      k->instantiated = (i.flags & 4) != 0;
      instances.emplace(i.symbol, k);
    }
  }
  for (std::uint32_t symbol : r.e->pending_instances) queue_restored_function_instance(instances[symbol]);
}

// The requests between the restored instances, on their templates' lists
// in the saved order, and the explicit specializations among them.
void restore_instance_marks(entity_restore& r) {
  if (r.e->instance_requests.empty() && r.e->specialized_instances.empty()) return;
  std::vector<function_instance*> all;
  for (const saved_function_template& f : r.e->function_templates)
    for (function_instance* k = function_template_of(r.symbols[f.symbol])->instances; k; k = k->next) all.push_back(k);
  std::vector<std::pair<function_instance*, function_instance*>> requests;
  for (const auto& [instance, by] : r.e->instance_requests) requests.emplace_back(all[instance], all[by]);
  restore_function_instance_requests(requests);
  for (std::uint32_t k : r.e->specialized_instances) restore_explicit_specialization(all[k]);
}

// A class template's instances, on its list in order: the same classes
// the prefix made, read from the same declarations.
void restore_class_instances(entity_restore& r, const saved_class_template& t, class_template_record* rec,
                             const std::vector<const template_header*>& partial_headers) {
  for (const saved_class_instance& i : t.instances) {
    auto* args = static_cast<il_template_arg*>(resolve(r, i.args));
    template_header* pattern = i.pattern == 0   ? nullptr
                               : i.pattern == 1 ? rec->definition
                                                : const_cast<template_header*>(partial_headers[i.pattern - 2]);
    add_restored_class_instance(rec, static_cast<il_type*>(r.made[r.e->symbols[i.symbol].data.value]), args,
                                i.requested_at, pattern,
                                i.pattern > 1 ? static_cast<il_template_arg*>(resolve(r, i.pattern_args)) : args,
                                {(i.flags & 1) != 0, (i.flags & 2) != 0, (i.flags & 4) != 0},
                                static_cast<il_type*>(resolve(r, i.expansion)));
  }
}
// The out-of-class members waiting for the end of the declarations, in
// the order they were queued.
void restore_waiting_members(entity_restore& r) {
  for (const saved_waiting_member& m : r.e->waiting_members) {
    class_template_record* rec = class_template_of(r.symbols[r.e->class_templates[m.tmpl].symbol]);
    class_instance* inst = rec->instances;
    for (std::uint32_t k = 0; k < m.instance; ++k) inst = inst->next;
    member_definition* def = rec->members;
    for (std::uint32_t k = 0; k < m.member; ++k) def = def->next;
    add_restored_waiting_class_member({inst, def, static_cast<il_routine*>(resolve(r, m.routine)), (m.flags & 1) != 0,
                                       (m.flags & 2) != 0, (m.flags & 4) != 0});
  }
}

// The kept member bodies, in order, each with parameter records of its
// own (their symbols bound nowhere, as the declaration's scope left them).
void restore_kept_bodies(entity_restore& r) {
  for (const saved_kept_body& b : r.e->kept_bodies) {
    decl_info info{};
    info.position = b.info_position;
    info.flags = b.flags;
    info.flags2 = b.flags2;
    info.counter = b.counter;
    info.param_index = b.param_index;
    info.prototype_scope_depth = b.prototype_scope_depth;
    param_record** tail = &info.params;
    for (const saved_body_param& p : b.params) {
      param_record* q = alloc_param_record();
      q->kind = p.kind;
      q->flags = p.flags;
      q->sclass = p.sclass;
      q->ordinal = p.ordinal;
      q->declared_type = static_cast<il_type*>(resolve(r, p.declared_type));
      q->position = p.position;
      q->second_position = p.second_position;
      if (p.naming) {
        identifier_entry* id = p.naming == 1 ? identifier_of(r, p.name)
                                             : unnamed_identifier(static_cast<unnamed_identifier_use>(p.naming - 2));
        q->symbol = alloc_symbol(sk_parameter, id, p.position);
        q->symbol->data = q;
      }
      *tail = q;
      tail = &q->next;
    }
    add_restored_member_body(static_cast<il_routine*>(r.made[b.routine.value]), static_cast<il_type*>(r.made[b.cls.value]),
                             info, make_token_cache(r, b.tokens), b.position);
  }
}

// The kept member defaults, conditions and member classes, to be read on
// first use as the prefix left them.
void restore_kept_member_parts(entity_restore& r) {
  for (const saved_kept_default& d : r.e->kept_defaults)
    add_restored_member_default({static_cast<il_expr_node*>(r.made[d.standin]), static_cast<il_type*>(resolve(r, d.cls)),
                                 nullptr, static_cast<il_expr_node*>(resolve(r, d.value))},
                                make_token_cache(r, d.tokens));
  for (const saved_kept_noexcept& n : r.e->kept_noexcepts)
    add_restored_member_noexcept({static_cast<il_exception_specification*>(r.made[n.spec]),
                                  static_cast<il_routine_type_supplement*>(resolve(r, n.routine)),
                                  static_cast<il_type*>(resolve(r, n.cls)), nullptr},
                                 make_token_cache(r, n.tokens));
  for (const saved_kept_class& k : r.e->kept_classes)
    add_restored_nested_instance_class({static_cast<il_type*>(r.made[k.cls]), static_cast<il_type*>(resolve(r, k.owner)),
                                        nullptr, k.horizon},
                                       make_token_cache(r, k.tokens));
}

// The member class templates defined outside, given back to their
// templates in order.
void restore_outside_member_templates(entity_restore& r) {
  for (const saved_outside_member_template& o : r.e->outside_member_templates) {
    const saved_class_template& t = r.e->class_templates[o.tmpl];
    class_template_record* rec = class_template_of(r.symbols[t.symbol]);
    auto* home = static_cast<il_namespace*>(resolve(r, t.home));
    const partial_specialization* partial = rec->partials;
    for (std::uint32_t k = 1; k < o.partial; ++k) partial = partial->next;
    outside_member_class_template restored{identifier_of(r, o.name)->name, restored_template_header(r, o.outer, home),
                                           restored_template_header(r, o.inner, home), o.partial ? partial : nullptr, {}};
    for (std::uint32_t n : o.nested) restored.nested.push_back(identifier_of(r, n)->name);
    add_restored_outside_member_class_template(rec, restored);
  }
}
// A restored member definition's name token (none for a member class) and
// the classes it is nested in, as name_defined_member set them.
void restore_member_nesting(entity_restore& r, const saved_member_definition& m, member_definition* d) {
  d->member_class = m.nesting.member_class;
  d->name_token = nullptr;
  if (m.name_token) d->name_token = d->header->tokens->first;
  for (std::uint32_t k = 1; k < m.name_token; ++k) d->name_token = d->name_token->next;
  if (m.nesting.nested.empty()) return;
  d->nested_classes = static_cast<const char**>(fe_xmalloc(m.nesting.nested.size() * sizeof(const char*)));
  for (std::size_t k = 0; k < m.nesting.nested.size(); ++k) d->nested_classes[k] = identifier_of(r, m.nesting.nested[k])->name;
  d->nested_class_count = static_cast<int>(m.nesting.nested.size());
}
// The class templates' records, attached to their symbols as their
// declarations attached them.
// A template's partial specializations made again, in order, and their
// headers.
partial_specialization* restored_partial_specializations(entity_restore& r,
                                                         const std::vector<saved_partial_specialization>& partials,
                                                         il_namespace* home,
                                                         std::vector<const template_header*>* headers) {
  partial_specialization* first = nullptr;
  partial_specialization** end = &first;
  for (const saved_partial_specialization& p : partials) {
    auto* d = static_cast<partial_specialization*>(fe_xmalloc(sizeof(partial_specialization)));
    *d = partial_specialization{};
    d->header = restored_template_header(r, p.header, home);
    d->pattern = static_cast<il_template_arg*>(resolve(r, p.pattern));
    headers->push_back(d->header);
    *end = d;
    end = &d->next;
  }
  return first;
}
void restore_class_templates(entity_restore& r) {
  for (const saved_class_template& t : r.e->class_templates) {
    if (t.param_position) {
      restored_template_param_standin(r, t.symbol);
      continue;
    }
    auto* home = static_cast<il_namespace*>(resolve(r, t.home));
    template_header* h = restored_template_header(r, t.header, home);
    class_template_record* rec = attach_restored_class_template(r.symbols[t.symbol], h, t.type_kind, home);
    rec->definition = t.definition == 0   ? nullptr
                      : t.definition == 1 ? h
                                          : restored_template_header(r, t.definition_header, home);
    std::vector<const template_header*> partial_headers;
    rec->partials = restored_partial_specializations(r, t.partials, home, &partial_headers);
    member_definition** tail = &rec->members;
    for (const saved_member_definition& m : t.members) {
      auto* d = static_cast<member_definition*>(fe_xmalloc(sizeof(member_definition)));
      *d = member_definition{};
      d->header = restored_template_header(r, m.header, home);
      d->member_name = m.name ? identifier_of(r, m.name - 1)->name : nullptr;
      d->partial_header = m.partial ? partial_headers[m.partial - 1] : nullptr;
      d->member_template = m.member_template != 0;
      restore_member_nesting(r, m, d);
      *tail = d;
      tail = &d->next;
    }
    restore_class_instances(r, t, rec, partial_headers);
  }
  restore_outside_member_templates(r);
  restore_waiting_members(r);
  restore_kept_bodies(r);
  restore_kept_member_parts(r);
}

// The variable templates' records, attached to their symbols, with their
// partial specializations and instances.
void restore_variable_templates(entity_restore& r) {
  for (const saved_variable_template& v : r.e->variable_templates) {
    variable_template_values values;
    values.home_namespace = static_cast<il_namespace*>(resolve(r, v.home));
    values.header = restored_template_header(r, v.header, values.home_namespace);
    values.definition = v.definition == 0   ? nullptr
                        : v.definition == 1 ? values.header
                                            : restored_template_header(r, v.definition_header, values.home_namespace);
    values.type = static_cast<il_type*>(resolve(r, v.type));
    values.internal = (v.flags & 1) != 0;
    std::vector<const template_header*> partial_headers;
    values.partials = restored_partial_specializations(r, v.partials, values.home_namespace, &partial_headers);
    std::vector<variable_instance_values> instances;
    for (const saved_variable_instance& i : v.instances)
      instances.push_back({r.symbols[i.symbol], static_cast<il_template_arg*>(resolve(r, i.args)), i.requested_at,
                           (i.flags & 1) != 0, (i.flags & 2) != 0, (i.flags & 4) != 0});
    restore_variable_template(r.symbols[v.symbol], values, instances);
  }
}

// The marks of the explicit instantiations on the restored instances, and
// the member classes explicitly specialized.
void restore_explicit_instantiations(entity_restore& r) {
  for (std::uint32_t entry : r.st->specialized_member_classes)
    note_member_class_specialized(static_cast<const il_type*>(r.made[entry]));
  if (r.st->explicit_marks.empty()) return;
  std::unordered_map<const fe_symbol*, function_instance*> function_instances;
  for (const saved_function_template& f : r.e->function_templates)
    for (function_instance* i = function_template_of(r.symbols[f.symbol])->instances; i; i = i->next)
      function_instances.emplace(i->symbol, i);
  for (const saved_explicit_marks& row : r.st->explicit_marks) {
    fe_symbol* sym = r.symbols[row.symbol];
    if (r.e->symbols[row.symbol].placement == sp_class_instance) {
      class_instance* i = class_instance_of(static_cast<il_type*>(sym->data));
      i->explicitly_instantiated = (row.marks & 1) != 0;
      i->instantiated_elsewhere = (row.marks & 2) != 0;
      i->members_explicitly_instantiated = (row.marks & 4) != 0;
      continue;
    }
    // Every instance symbol is a saved template's (checked as decoded).
    if (auto it = function_instances.find(sym); it != function_instances.end()) {
      it->second->explicitly_instantiated = (row.marks & 1) != 0;
      it->second->not_instantiated_here = (row.marks & 2) != 0;
    }
  }
}

// The alias templates' types, on their records.
void restore_dependent_names(entity_restore& r) {
  for (const saved_dependent_name& d : r.e->dependent_names)
    attach_dependent_name(static_cast<il_type*>(r.made[d.entry]),
                          dependent_name{static_cast<il_type*>(resolve(r, d.scope)), identifier_of(r, d.name),
                                         static_cast<il_template_arg*>(resolve(r, d.args)), d.template_form});
}
void restore_noexcept_conditions(entity_restore& r) {
  for (const saved_noexcept_condition& k : r.e->noexcept_conditions) {
    deferred_noexcept_condition d;
    d.tokens = make_token_cache(r, k.tokens);
    d.home_namespace = static_cast<il_namespace*>(resolve(r, k.home_namespace));
    d.home_class = static_cast<il_type*>(resolve(r, k.home_class));
    for (const saved_noexcept_param& p : k.params)
      d.params.push_back({identifier_of(r, p.name), static_cast<il_type*>(resolve(r, p.type)), p.position, p.pack});
    for (std::uint32_t s : k.specs) d.specs.push_back(static_cast<il_exception_specification*>(r.made[s]));
    restore_deferred_noexcept_condition(d);
  }
}
void restore_deferred_decltypes(entity_restore& r) {
  for (std::size_t k = 0; k < r.e->deferred_decltypes.size(); ++k) {
    const saved_deferred_decltype& d = r.e->deferred_decltypes[k];
    deferred_decltype_view v;
    for (const saved_decltype_param& p : d.params) {
      template_param_info info{};
      info.kind = p.kind;
      info.pack = p.pack;
      info.name = p.name ? identifier_of(r, p.name - 1) : nullptr;
      info.position = p.position;
      v.params.push_back(info);
    }
    v.home_namespace = static_cast<il_namespace*>(resolve(r, d.home_namespace));
    v.member_class = static_cast<il_type*>(resolve(r, d.member_class));
    v.horizon = d.horizon;
    v.tree = d.tree ? r.decltype_nodes[k][d.tree - 1].get() : nullptr;
    v.member_form = (d.marks & 1) != 0;
    v.value_only = (d.marks & 2) != 0;
    v.kept_as_written = (d.marks & 4) != 0;
    v.template_argument = (d.marks & 8) != 0;
    for (const saved_decltype_function_param& f : d.function_params)
      v.function_params.push_back({identifier_of(r, f.name), static_cast<il_type*>(resolve(r, f.type)),
                                   static_cast<int>(f.index), f.position, static_cast<int>(f.level), f.pack});
    if (r.e->entries[d.entry].kind == iek_type)
      attach_deferred_decltype(static_cast<il_type*>(r.made[d.entry]), v, make_token_cache(r, d.tokens),
                               std::move(r.decltype_nodes[k]));
    else  // a bound or a kept default argument
      attach_deferred_bound(static_cast<il_constant*>(r.made[d.entry]), v, make_token_cache(r, d.tokens),
                            std::move(r.decltype_nodes[k]));
  }
}
void restore_alias_types(entity_restore& r) {
  for (std::size_t t = 0; t < r.e->alias_types.size(); ++t)
    class_template_of(r.symbols[r.e->class_templates[t].symbol])->alias_type =
        static_cast<il_type*>(resolve(r, r.e->alias_types[t]));
}

// The friend templates after those of the unit so far, and the classes
// of the friend function templates defined in them.
void restore_friend_templates(entity_restore& r) {
  for (const saved_friend_template& f : r.e->friend_templates)
    add_restored_friend_template({static_cast<const il_type*>(resolve(r, f.declaring)),
                                  static_cast<const il_namespace*>(resolve(r, f.ns)), identifier_of(r, f.name),
                                  f.is_class, static_cast<const il_type*>(resolve(r, f.member_of))});
  for (const auto& [symbol, cls] : r.e->friend_classes)
    function_template_of(r.symbols[symbol])->friend_class = static_cast<il_type*>(resolve(r, cls));
}

// The member function templates' records: their classes and the parts of
// their member declarations, as declare_member_function_template set them.
void restore_member_templates(entity_restore& r) {
  for (const saved_member_template& m : r.e->member_templates) {
    function_template_record* rec = function_template_of(r.symbols[m.symbol]);
    rec->member_class = static_cast<il_type*>(resolve(r, m.cls));
    rec->home_namespace = nullptr;
    rec->special_kind = m.special_kind;
    rec->member_flags = m.member_flags;
    rec->access = m.access;
    rec->defined_in_class = m.defined_in_class != 0;
  }
  for (const auto& [cls, templates] : r.e->conversion_templates) {
    auto* cs = static_cast<symbol_class_supplement*>(r.symbols[cls]->supplement);
    symbol_list_node** tail = &cs->conversion_templates;
    for (std::uint32_t t : templates) {
      symbol_list_node* n = alloc_symbol_list_node();
      n->symbol = r.symbols[t];
      n->next = nullptr;
      *tail = n;
      tail = &n->next;
    }
  }
}

void restore_function_template_attributes(entity_restore& r) {
  for (const auto& [symbol, first] : r.e->function_template_attributes)
    function_template_of(r.symbols[symbol])->declaration_attributes = static_cast<il_attribute*>(resolve(r, first));
}

// The closures, in the order made: the lambda module's records again.
void restore_closures(entity_restore& r) {
  for (const saved_closure& k : r.e->closures) {
    closure_state st;
    st.closure = static_cast<il_type*>(r.made[k.closure.value]);
    st.call_operator = static_cast<il_routine*>(resolve(r, k.call_operator));
    st.position = k.position;
    st.context = resolve(r, k.context);
    st.number = static_cast<int>(k.number);
    st.context_variable = static_cast<il_variable*>(resolve(r, k.context_variable));
    st.context_class = static_cast<il_type*>(resolve(r, k.context_class));
    st.nested = (k.flags & 1) != 0;
    st.members_shared = (k.flags & 2) != 0;
    st.default_constructor = static_cast<il_routine*>(resolve(r, k.default_constructor));
    st.default_trivial = (k.flags & 4) != 0;
    st.default_declared_deleted = (k.flags & 8) != 0;
    st.context_field = static_cast<il_field*>(resolve(r, k.context_field));
    st.outer_this_type = static_cast<il_type*>(resolve(r, k.outer_this_type));
    for (const saved_closure_capture& m : k.captures)
      st.captures.push_back({static_cast<il_field*>(r.made[m.field.value]), (m.flags & 1) != 0, (m.flags & 2) != 0,
                             (m.flags & 4) != 0, m.position, m.symbol ? r.symbols[m.symbol - 1] : nullptr});
    if (k.flags & 16) {
      const saved_generic_closure& g = k.generic;
      st.generic_tokens = make_token_cache(r, g.tokens);
      st.base_depth = static_cast<int>(g.base_depth);
      st.base_scope_number = static_cast<int>(g.base_scope_number);
      st.end_position = g.end_position;
      st.has_default = (k.flags & 32) != 0;
      st.default_by_reference = (k.flags & 64) != 0;
      for (const saved_generic_instance& i : g.instances) {
        st.instances.push_back(static_cast<il_routine*>(r.made[i.routine.value]));
        std::vector<il_type*> arguments;
        for (const saved_ref& a : i.arguments) arguments.push_back(static_cast<il_type*>(resolve(r, a)));
        st.instance_arguments.push_back(std::move(arguments));
      }
      for (const auto& [type, deduced] : g.params) {
        st.signature.params.push_back(static_cast<il_type*>(resolve(r, type)));
        st.signature.deduced.push_back(deduced != 0);
      }
      st.signature.pack = static_cast<int>(g.pack) - 1;
      st.signature.written_return = static_cast<il_type*>(resolve(r, g.written_return));
      st.signature.read = g.read != 0;
      for (std::uint32_t n : g.local_names) st.local_names.push_back(r.symbols[n]);
      st.home_class = static_cast<il_type*>(resolve(r, g.home_class));
      st.home_namespace = static_cast<il_namespace*>(resolve(r, g.home_namespace));
      st.reported_defaults = g.reported_defaults;
    }
    for (const auto& v : k.conversions)
      st.conversions.push_back({static_cast<il_routine*>(r.made[v[0].value]), static_cast<il_routine*>(r.made[v[1].value]),
                                static_cast<il_routine*>(r.made[v[2].value])});
    add_restored_closure(st);
  }
}

void restore_block_imports(entity_restore& r) {
  for (const saved_block_import& m : r.e->block_imports)
    add_restored_block_import({static_cast<il_namespace*>(resolve(r, m.alias)),
                               static_cast<il_namespace*>(resolve(r, m.nominated)),
                               static_cast<il_scope*>(resolve(r, m.scope)), m.position,
                               static_cast<using_entity_kind>(m.entity_kind), resolve(r, m.entity)});
}

void link_entities(entity_restore* made) {
  entity_restore& r = *made;
  const saved_entities& e = *r.e;

  for (const saved_patch& p : e.patches) {
    void* to = resolve(r, p.to);
    std::memcpy(static_cast<char*>(at_start.entries[p.entry].first) + p.offset, &to, sizeof to);
  }
  // In the order the completed entries were checked in.
  for (const saved_word_patch& p : e.word_patches)
    store_le(static_cast<char*>(at_start.entries[p.entry].first) + p.offset, p.to);
  for (const saved_flags_patch& p : e.flag_patches) {
    auto v = static_cast<std::uint32_t>(p.value);
    std::memcpy(static_cast<char*>(at_start.entries[p.entry].first) + p.offset, &v, 4);
  }
  for (const saved_class_completion& k : e.completions) {
    auto* cs = static_cast<symbol_class_supplement*>(
        static_cast<il_type*>(at_start.entries[k.entry].first)->header.symbol->supplement);
    cs->first_position = k.first_position;
    cs->default_access = k.supplement_bytes[0];
    cs->flags = k.supplement_bytes[1];
    cs->lookup_flags = k.supplement_bytes[2];
    cs->scope_number = static_cast<std::int32_t>(k.scope_number);
  }
  // A run-time type-information class takes the place on its kind list of
  // the one this unit made, as defining it did in the saved run.
  for (const auto& [kind, entry] : e.kind_lists) {
    auto rtti = std::find_if(e.rtti_classes.begin(), e.rtti_classes.end(), [&](const auto& k) { return k.second == entry; });
    if (rtti == e.rtti_classes.end())
      append_to_kind_list(nullptr, r.made[entry], static_cast<il_entry_kind>(kind));
    else
      replace_on_kind_list(rtti_class_type(static_cast<int>(rtti->first)), r.made[entry], iek_type);
  }
  for (const auto& [k, entry] : e.rtti_classes) set_rtti_class_type(static_cast<int>(k), static_cast<il_type*>(r.made[entry]));
  std::vector<il_type**> slots;
  basic_type_cache_slots(&slots);
  for (const auto& [slot, entry] : e.caches) *slots[slot] = static_cast<il_type*>(r.made[entry]);
  std::vector<std::pair<std::uint32_t, fe_symbol*>> chained;
  std::vector<char> folded_set(e.symbols.size(), 0);
  for (const auto& f : e.folds) folded_set[f.first] = 1;
  for (std::size_t i = 0; i < e.symbols.size(); ++i) {
    const saved_symbol& s = e.symbols[i];
    fe_symbol* sym = r.symbols[i];
    if (extern_record_kind(s.kind)) {
      auto* record = static_cast<symbol_extern_record*>(sym->data);
      record->word = reinterpret_cast<std::uintptr_t>(s.data.cls ? r.made[s.data.value] : nullptr);
      record->name_or_type = resolve(r, s.record_type);
      record->flags = s.record_flags;
    } else if (s.kind == sk_overloaded_function || s.kind == sk_namespace_projection) {
      sym->data = r.symbols[s.data.value];
    } else if (s.kind == sk_projection) {
      restore_member_projection(r, s, sym);
    } else if (s.kind != sk_function_template && s.kind != sk_class_template && s.kind != sk_variable_template) {
      // A template's records are made with the templates below.
      sym->data = r.made[s.data.value];
    }
    if (s.kind == sk_class_or_struct || s.kind == sk_union) {
      auto* cs = static_cast<symbol_class_supplement*>(sym->supplement);
      cs->first_position = s.first_position;
      cs->default_access = s.supplement_bytes[0];
      cs->flags = s.supplement_bytes[1];
      cs->lookup_flags = s.supplement_bytes[2];
      cs->scope_number = static_cast<std::int32_t>(s.field_words[0]);
      fe_symbol* specials[class_special_count];
      for (int k = 0; k < class_special_count; ++k) specials[k] = s.specials[k] ? r.symbols[s.specials[k] - 1] : nullptr;
      set_class_specials(cs, specials);
      if (s.has_special_info) {
        class_special_info* info = restored_class_special_members(static_cast<const il_type*>(sym->data));
        std::vector<bool*> marks;
        il_routine** routines[class_special_routine_count];
        fe_symbol** symbols[class_special_symbol_count];
        class_special_info_words(info, &marks, routines, symbols);
        for (std::size_t k = 0; k < marks.size(); ++k) *marks[k] = s.info_marks[k] != 0;
        for (int k = 0; k < class_special_routine_count; ++k)
          *routines[k] = static_cast<il_routine*>(resolve(r, s.info_routines[k]));
        for (int k = 0; k < class_special_symbol_count; ++k)
          *symbols[k] = s.info_symbols[k] ? r.symbols[s.info_symbols[k] - 1] : nullptr;
      }
    } else if (s.kind == sk_enum) {
      auto* es = static_cast<symbol_enum_supplement*>(sym->supplement);
      es->first_position = s.first_position;
      es->flags = s.supplement_bytes[0];
    } else if (s.kind == sk_field) {
      std::memcpy(reinterpret_cast<void*>(sym->extra), s.field_words, sizeof s.field_words);
    } else {
      sym->extra = s.extra;
    }
    if (s.kind == sk_namespace) {
      auto* ns = static_cast<symbol_namespace_supplement*>(sym->supplement);
      ns->entity = static_cast<il_namespace*>(sym->data);
      ns->names.flags = s.supplement_bytes[0];
      ns->names.complete = s.supplement_bytes[1];
      ns->ns_flags = s.supplement_bytes[2];
      ns->first_visible_sequence = s.field_words[0];
    }
    if (s.placement == sp_namespace || s.placement == sp_old_namespace) {
      // Bound as the end of its namespace's definition left it: in the
      // namespace's names and table, on the identifier's member chain.
      sym->parent = s.placement == sp_namespace ? r.made[s.parent - 1] : at_start.entries[s.parent - 1].first;
      set_symbol_scope(-1, sym);
      if (!s.names_namespace) sym->parent = nullptr;
      chained.push_back({s.chain_rank, sym});
    } else if (s.placement == sp_overload_member) {
      // In no list: on its set's chain, newest first.
      sym->parent = s.parent ? r.made[s.parent - 1] : nullptr;
      sym->scope_number = static_cast<std::int32_t>(s.scope_number);
      sym->binding_depth = static_cast<std::int32_t>(s.binding_depth);
      sym->next_binding = s.next_member ? r.symbols[s.next_member - 1] : nullptr;
    } else if (s.placement == sp_template_instance) {
      sym->parent = s.parent ? r.made[s.parent - 1] : nullptr;
    } else if (s.placement == sp_class_instance || s.placement == sp_variable_instance) {
      // Found through its template's record (and a class's, its class) only.
      sym->parent = s.parent ? r.made[s.parent - 1] : nullptr;
      sym->scope_number = static_cast<std::int32_t>(s.scope_number);
      sym->binding_depth = static_cast<std::int32_t>(s.binding_depth);
    } else if (s.placement == sp_class_friend || s.placement == sp_friend_overload) {
      sym->next_binding = s.next_member ? r.symbols[s.next_member - 1] : nullptr;
    } else if (s.placement == sp_class_special) {
      // Found through its class's supplement only.
      sym->parent = r.made[s.parent - 1];
      sym->scope_number = static_cast<std::int32_t>(s.scope_number);
      sym->binding_depth = static_cast<std::int32_t>(s.binding_depth);
    } else if (s.placement == sp_enumerator) {
      // As its enumeration's scope left it when it ended.
      sym->scope_number = static_cast<std::int32_t>(s.scope_number);
      sym->binding_depth = static_cast<std::int32_t>(s.binding_depth);
      chained.push_back({s.chain_rank, sym});
      sym->binding_depth = static_cast<std::int32_t>(s.binding_depth);
    } else if (s.placement == sp_member || s.placement == sp_old_member) {
      sym->parent = s.placement == sp_member ? r.made[s.parent - 1] : at_start.entries[s.parent - 1].first;
      sym->flags1 |= sf1_is_member;
      enter_symbol(-1, sym, true);
    } else if (s.placement == sp_file_scope && !folded_set[i]) {
      enter_symbol(0, sym, true);
    }
    sym->flags1 = s.flags[0];
    sym->flags2 = s.flags[1];
    sym->flags3 = s.flags[2];
    sym->flags4 = s.flags[3];
    sym->flags5 = s.flags[4];
    sym->set_flags = s.flags[5];
    sym->sequence = s.sequence;
  }
  // A set standing where a routine made before the prefix was takes its
  // place, the routine its oldest member.
  for (const auto& [set, entry] : e.folds) {
    fe_symbol* o = r.symbols[set];
    fe_symbol* old = static_cast<il_routine*>(at_start.entries[entry].first)->header.symbol;
    fe_symbol* newest = static_cast<fe_symbol*>(o->data);
    fold_into_overload_set(old, o, false, nullptr);
    fe_symbol* last = newest;
    while (last->next_binding) last = last->next_binding;
    last->next_binding = old;
    o->data = newest;
  }
  // The namespaces' names on their identifiers' member chains, in the
  // order their ends linked them.
  std::stable_sort(chained.begin(), chained.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [rank, sym] : chained) push_second_chain_binding(sym);
  // The using-directives: each namespace's and its inline members, the
  // file scope's kept ones, and those its entry made, each on the entry's
  // target list too.
  auto directive = [&](const saved_directive& d) {
    using_directive_record* x = alloc_using_directive_record();
    *x = using_directive_record{};
    x->nominated = static_cast<il_namespace*>(resolve(r, d.nominated));
    x->made_depth = d.made_depth;
    x->target_depth = d.target_depth;
    x->flags = d.flags;
    return x;
  };
  auto extend = [&](symbol_namespace_supplement* ns, const std::vector<saved_directive>& directives,
                    const std::vector<std::uint32_t>& inline_members) {
    for (const saved_directive& d : directives) {
      using_directive_record* x = directive(d);
      if (ns->using_directives_tail)
        ns->using_directives_tail->next_in_namespace = x;
      else
        ns->using_directives = x;
      ns->using_directives_tail = x;
    }
    for (std::size_t k = inline_members.size(); k-- > 0;) {
      symbol_list_node* node = alloc_symbol_list_node();
      node->symbol = r.symbols[inline_members[k]];
      node->next = ns->inline_members;
      ns->inline_members = node;
    }
  };
  for (std::size_t i = 0; i < e.symbols.size(); ++i)
    if (e.symbols[i].kind == sk_namespace)
      extend(static_cast<symbol_namespace_supplement*>(r.symbols[i]->supplement), e.symbols[i].directives,
             e.symbols[i].inline_members);
  // Those the prefix added to namespaces made before it, after theirs.
  for (const saved_namespace_additions& a : e.namespace_additions)
    extend(namespace_supplement(static_cast<const il_namespace*>(at_start.entries[a.entry].first)), a.directives,
           a.inline_members);
  {
    using_directive_record** kept = &file_scope_using_directives;
    while (*kept) kept = &(*kept)->next_in_namespace;
    for (const saved_directive& d : e.file_directives) {
      *kept = directive(d);
      kept = &(*kept)->next_in_namespace;
    }
    scope_stack_entry& file = scope_stack[0];
    using_directive_record** made_link = &file.using_directives;
    while (*made_link) made_link = &(*made_link)->next_made;
    using_directive_record** target_link = &file.using_targets;
    while (*target_link) target_link = &(*target_link)->next_target;
    for (const saved_directive& d : e.made_directives) {
      using_directive_record* x = directive(d);
      *made_link = x;
      made_link = &x->next_made;
      *target_link = x;
      target_link = &x->next_target;
    }
    if (e.full_walk) set_scope_flag(file, sfl_full_walk);
  }
  for (const saved_import& m : e.imports)
    add_restored_namespace_import({static_cast<il_namespace*>(resolve(r, m.alias)),
                                   static_cast<il_namespace*>(resolve(r, m.nominated)),
                                   static_cast<il_scope*>(resolve(r, m.scope)), m.position});
  restore_block_imports(r);
  for (const auto& [member, holder] : e.anonymous_union_members) r.symbols[member]->supplement = r.symbols[holder];
  // The regions the prefix made, numbered as it numbered them; each body's
  // entries stand in their routine's.
  const int base = region_count;
  // Each is trimmed as the end of its routine's scope trims it: the
  // entries were made apart, and an untrimmed region kept its whole first
  // block (a prefix of thousands of inline routines took hundreds of MB).
  for (std::uint32_t k = 0; k < e.regions_made; ++k) trim_region(new_region());
  for (const saved_body& b : e.bodies) {
    const int region = base + static_cast<int>(b.region);
    set_region_scope(region, static_cast<il_scope*>(r.made[b.first]));
    static_cast<il_routine*>(r.made[b.routine])->region = region;
    if (b.has_position) set_routine_definition_position(static_cast<il_routine*>(r.made[b.routine]), b.position);
    for (std::uint32_t i = b.first; i < b.first + b.count; ++i) set_il_entry_region(r.made[i], region);
  }
  // The external names of the file scope's routines and variables, which
  // an alias or weak reference of the unit may name (an assembler name).
  for (std::size_t i = 0; i < r.made.size(); ++i)
    if (e.entries[i].flags & ilf_in_file_scope_region) {
      if (e.entries[i].kind == iek_routine)
        register_external_name(r.made[i], atk_routine);
      else if (e.entries[i].kind == iek_variable)
        register_external_name(r.made[i], atk_variable);
    }
  operator_functions_declared += static_cast<int>(e.operator_functions);
  for (std::size_t k = 0; k < e.conversion_names.size(); ++k)
    add_restored_conversion_name(static_cast<il_type*>(resolve(r, e.conversion_names[k].first)), r.conversion_ids[k]);
  for (const saved_ref& t : e.constructed) add_restored_constexpr_constructed_class(static_cast<il_type*>(resolve(r, t)));
  for (const saved_body& m : e.pending_members)
    add_restored_pending_implicit_member(static_cast<il_routine*>(r.made[m.routine]), m.has_position, m.position);
  for (const saved_alias_request& q : e.alias_requests)
    add_restored_alias_request({r.made[q.entity], static_cast<attribute_target>(q.target),
                                permanent_text(e.names[q.name]), q.position, q.kind});
  for (const saved_member_initializer& m : e.member_initializers)
    add_restored_member_initializer({static_cast<il_field*>(r.made[m.field]), static_cast<il_type*>(resolve(r, m.cls)),
                                     make_token_cache(r, m.tokens), (m.state & 1) != 0, (m.state & 2) != 0, false,
                                     (m.state & 4) != 0});
  for (const auto& [routine, base] : e.inherited_constructors)
    add_restored_inherited_constructor(static_cast<il_routine*>(r.made[routine]), static_cast<il_type*>(resolve(r, base)));
  for (const auto& [cls, base, position] : e.inherited_template_uses)
    add_restored_inherited_template_use(
        {static_cast<il_type*>(r.made[cls]), static_cast<il_type*>(resolve(r, base)), position});
  for (const auto& [cls, instance] : e.inherited_template_instances)
    add_restored_inherited_template_instance(static_cast<il_type*>(r.made[cls]), static_cast<il_routine*>(r.made[instance]));
  for (const auto& [routine, instance] : e.constructors_from_instances)
    add_restored_constructor_from_template_instance(static_cast<il_routine*>(r.made[routine]),
                                                    static_cast<il_routine*>(r.made[instance]));
  restore_dependent_names(r);
  restore_noexcept_conditions(r);
  restore_deferred_decltypes(r);
  restore_closures(r);
  restore_function_templates(r);
  restore_class_templates(r);
  restore_variable_templates(r);
  restore_explicit_instantiations(r);
  restore_alias_types(r);
  restore_friend_templates(r);
  restore_member_templates(r);
  restore_function_template_attributes(r);
  restore_instance_marks(r);
  set_last_entity_number(e.entity_number);
  set_class_scope_number_state(e.class_scope_number);
  typeref_chains_changed();
  delete made;
}

}  // namespace

bool apply_prefix_state(pch_prefix_state* st) {
  source_stack_entry* primary_entry = source_stack_entry_at(0);
  il_source_file* primary = primary_entry ? primary_entry->map_record : nullptr;
  // Only over a primary file that has just been opened, as when saved.
  if (!primary || source_stack_top != 0 || primary_entry->lines_read != 0 || primary->first_child ||
      !current_line_map_entry || current_line_map_entry->source_file != primary ||
      current_line_map_entry->first_seq != st->map.front().first_seq || !stacks_fit(st) ||
      (!st->pragmas.empty() && (!file_scope_il_scope || scope_stack_depth != 0 || file_scope_il_scope->pragmas)) ||
      (st->entities && !entities_fit(*st->entities)))
    return false;
  entity_restore* entities = st->entities ? make_entities(st) : nullptr;
  if (st->entities && !entities) return false;
  std::vector<il_source_file*> files{primary};
  for (const saved_file& s : st->files) {
    il_source_file* f = make_source_file_entry();
    f->file_name = permanent_text(s.file_name);
    f->full_name = s.has_full_name ? permanent_text(s.full_name) : nullptr;
    f->written_name = s.has_written_name ? permanent_text(s.written_name) : nullptr;
    f->first_seq = s.first_seq;
    f->last_seq = s.last_seq;
    f->first_line = s.first_line;
    f->file_flags = s.flags;
    f->file_flags_2 = s.flags2;
    il_source_file* parent = files[s.parent];
    if (parent->last_child)
      parent->last_child->next_sibling = f;
    else
      parent->first_child = f;
    parent->last_child = f;
    files.push_back(f);
  }
  // The primary file's opening entry is the one this run made; the rest
  // follow it as saved, the last one left open.
  current_line_map_entry->last_seq = st->map.front().last_seq;
  for (std::size_t i = 1; i < st->map.size(); ++i) {
    const saved_map_entry& e = st->map[i];
    add_line_map_entry(e.first_seq, e.first_line, files[e.file]);
    current_line_map_entry->last_seq = e.last_seq;
  }
  clear_line_map_cache();
  restore_macros(st);
  restore_macro_stacks(st);
  restore_il_pragmas(st);
  // The include listing and the dependencies name the prefix's files as
  // reading them would have, and the prefix's messages come among them
  // where they came.
  std::size_t next_message = 0;
  for (std::size_t i = 0; i < st->listing.size(); ++i) {
    print_prefix_messages(st->messages, static_cast<std::uint32_t>(i), &next_message);
    replay_file_listing(st->listing[i]);
  }
  print_prefix_messages(st->messages, UINT32_MAX, &next_message);
  count_prefix_messages(st->messages);
  for (const saved_file_info& r : st->infos) {
    file_info_record* info = find_file_info(r.name.c_str(), true, false);
    if (!info) continue;
    info->flags = r.flags;
    info->guard_macro = r.has_guard ? permanent_text(r.guard) : nullptr;
  }
  line_sequence_number = st->line_sequence;
  counter_value = static_cast<unsigned long>(st->counter);
  set_last_symbol_sequence(st->symbol_sequence);
  if (st->multibyte) lexer_settings.multibyte_chars = true;
  if (entities) link_entities(entities);
  skip_source_lines(st->stop_line);
  // The definitions point into the file's bytes.
  keep_pch_file_bytes(&st->file);
  return true;
}

void free_prefix_state(pch_prefix_state* state) {
  if (!state) return;
  release_pch_file_bytes(&state->file);
  delete state->entities;
  delete state;
}
