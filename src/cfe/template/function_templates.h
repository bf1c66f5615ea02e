// Function templates: the template header (parameter list with defaults),
// the records of a declared function template, its saved declaration
// tokens, the instances made for calls (deduced or with explicit
// arguments) and the instantiation of their definitions from the saved
// tokens once the unit's declarations are read.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "cfe/diag/line_map.h"

struct decl_parse_state;
struct expr_list_element;
struct fe_symbol;
struct identifier_entry;
struct il_constant;
struct il_routine;
struct il_template;
struct il_template_arg;
struct il_type;
struct token_cache;
struct il_exception_specification;
struct il_routine_type_supplement;

enum : std::uint8_t { tpk_type = 1, tpk_nontype = 2, tpk_template = 3 };
// il_routine::routine_flags[6]: the routine is an instance of a function
// template.
// rf6_instantiated_elsewhere: "extern template" leaves its definition to
// another unit.
// rf6_member_specialized: a member function of a class template instance
// explicitly specialized ("template<> void A<int>::f() {...}").
// rf6_explicit_specialization: an instance explicitly specialized
// ("template<> int f<int>(int) {...}"): defined once, as any function.
// rf6_explicitly_instantiated: named by a definition directive ("template
// int f<int>(int);", of its class, or of itself as a member): defined here
// though no routine of the unit uses it.
// rf6_named_only: an instance named only in unevaluated operands (decltype,
// sizeof, noexcept): it is never defined or referred to by the object, so it
// gets no external name (its signature may hold expressions no name spells).
enum : std::uint8_t {
  rf6_template_instance = 0x01,
  rf6_instantiated_elsewhere = 0x02,
  rf6_member_specialized = 0x04,
  rf6_explicit_specialization = 0x08,
  rf6_explicitly_instantiated = 0x10,
  rf6_named_only = 0x20
};

struct template_param_info {
  std::uint8_t kind;  // tpk_
  bool has_default;
  bool pack;          // "class... T", "int... N": any number of arguments
  identifier_entry* name;
  source_position position;
  source_position default_position;
  il_type* type;            // a type parameter's own type; a non-type parameter's declared type
  il_type* default_type;    // may name earlier parameters
  il_constant* default_value;
  il_template* default_template;  // a template template parameter's default
  struct template_header* inner;  // a template template parameter's own parameter list
  il_constant* param_constant;  // stands for a non-type parameter inside the template
  fe_symbol* symbol;            // the parameter's name in the template's scope
  // A non-type default naming earlier parameters ("bool = is_int<T>::value"):
  // its tokens, read for each use with those parameters bound.
  token_cache* default_tokens;
};

struct template_header {
  template_param_info* params;
  int count;
  bool explicit_specialization;  // "template<>"
  // An explicit instantiation ("template" without "<"): 6 a definition,
  // 7 "extern template" (no definition in this unit); 0 for none.
  std::uint8_t instantiation_kind;
  il_template* entry;
  source_position position;
  token_cache* tokens;  // the declaration after the header, ended by an end token
  source_position end_position;  // of its last token: what an instance's names see ends here
  bool kept;            // a template record holds it (else it goes with its declaration)
  bool malformed;       // its tokens do not pair their brackets (reported)
  // "template<> template<>": an explicit specialization's second empty list
  // (a member template of a class template instance).
  bool second_empty_list;
};

// Gives back a header no template record keeps: its tokens, its
// parameters' default-value tokens, its parameters.
void release_template_header(template_header* h);

// A parameter of the header is a template ("template<class> class C").
bool has_template_template_param(const template_header* h);
// Whether a template with the parameter list given fits a template
// template parameter whose own list is previous: the same kinds, packs and
// non-type parameter types in order, a pack of previous standing for the
// rest of given when pack_absorbs.
bool template_param_lists_match(const template_header* previous, const template_header* given, bool pack_absorbs);

struct function_instance;

struct function_template_record {
  fe_symbol* symbol;
  template_header* header;      // of the first declaration: its parameters type `type`
  template_header* definition;  // of the definition (its tokens are instantiated), or null
  il_type* type;                // the routine type over the parameters
  bool referenced;              // an instance was asked for
  bool is_static;
  bool is_inline;
  bool is_constexpr;
  bool is_deleted;              // "= delete"
  struct il_namespace* home_namespace;  // null for the global namespace
  function_instance* instances;
  // A member function template: its class (null for other templates), and
  // what an instance's routine takes from the member declaration.
  il_type* member_class;
  std::uint8_t special_kind;   // sfk_ of the member (constructor templates)
  std::uint8_t member_flags;   // mfd_ bits of the member declaration
  std::uint8_t access;
  bool defined_in_class;       // its definition's tokens are a member declaration
  // A class template instance's member template that "template<> template<...>"
  // defines for the instance: the template's own definition is not its.
  bool specialized_for_instance;
  struct il_attribute* declaration_attributes;  // written on the member's declaration; copied to each instance
  // An out-of-class definition in a class template's member definition: the
  // enclosing header and its arguments, bound again for each instance.
  const template_header* outer_header;
  il_template_arg* outer_args;
  // Outside a member class template of a class template too: the outermost
  // header and its arguments.
  const template_header* enclosing_header;
  il_template_arg* enclosing_args;
  // A friend defined in a class: the class, whose names its body sees as a
  // member's would (it is no member; null for other templates).
  il_type* friend_class;
};

// An instance's routine is deprecated, and wants its result used, as its
// template's declarations say, before its definition (if any) is read for
// it: calls made before that are checked.
void attach_template_deprecation(const function_template_record* r, il_routine* routine);
// All of them, for a template whose definition is not read again with its
// own attributes for the instance.
void attach_template_attributes(const function_template_record* r, il_routine* routine);

struct function_instance {
  function_instance* next;
  function_template_record* tmpl;
  fe_symbol* symbol;  // the instance's routine symbol (not bound in any scope)
  il_template_arg* args;
  int depth;          // instantiations of the template that led to this one
  function_instance* requested_by;  // the instance whose definition asked for it
  source_position requested_at;
  bool queued;     // its definition is to be made (a use needs it)
  bool in_scope;   // its routine joined the file scope's (a call named it)
  bool instantiated;
  bool specialized;  // explicitly
  bool explicitly_instantiated;  // by a directive
  bool not_instantiated_here;    // "extern template": another unit defines it
};

// A template has C++ linkage: inside extern "C" its declaration is refused
// (802 at the position given) and read as C++ while this lives.
struct cpp_linkage_for_template {
  explicit cpp_linkage_for_template(const source_position* pos);
  ~cpp_linkage_for_template();
  cpp_linkage_for_template(const cpp_linkage_for_template&) = delete;
  cpp_linkage_for_template& operator=(const cpp_linkage_for_template&) = delete;
  int saved;
};

// At "template" (or "export") in a declaration: reads the whole template
// declaration. Answers false when the declaration ended without one.
void parse_template_declaration(decl_parse_state* state);
// Whether the declaration being read is a member template's whose header a
// "template<>" precedes ("template<> template<class U> int X<int>::g(U)"),
// and, once its declaration is accepted as the member of the instance
// X<int>, that the "template<>" is its.
bool enclosing_explicit_specialization();
void take_enclosing_explicit_specialization();

// The tokens of a template declaration after its header, up to its ";"
// or the closing brace of a function body (class_form: always to the
// ";"), with an end token; *malformed set (after the message) when its
// brackets do not pair.
token_cache* capture_template_tokens(bool* malformed, bool class_form);
token_cache* copy_template_tokens(const token_cache* from);
// A copy of the token whose name is looked up afresh when read: what a
// look-ahead found out about it is not kept.
struct cached_token;
cached_token* copy_token_unresolved(const cached_token* t);
// The position of the last token of the cache (before its end token).
source_position last_token_position(const token_cache* tokens);
// Parses a copy of the tokens as one declaration; the token after the
// current one is current again afterwards.
void replay_template_tokens(const token_cache* tokens, bool top_level);
// The same for an instance of the header's template (top level): a
// variadic template's tokens with the expansions of the instance's packs
// written out.
void replay_instance_tokens(const template_header* h, const il_template_arg* args);
// A variadic template's own tokens: error 2074 for each of its packs used
// outside an expansion.
void check_header_pack_uses(const template_header* h);

// The header of a template declaration whose function declarator is being
// read; taken (and cleared) by the declaration of the function template.
template_header* take_template_header();
bool template_header_pending();
// The pending header is "template<>": the declaration is an explicit
// specialization's.
bool explicit_specialization_pending();
// Whether the type names a parameter pack of the pending header.
bool type_names_pending_pack(const il_type* type);
bool header_has_packs(const template_header* h);

// The record of a function template symbol (null for other symbols).
function_template_record* function_template_of(const fe_symbol* s);
// A new function template symbol's record and template words.
function_template_record* attach_function_template_record(fe_symbol* s, template_header* h, il_type* type);
// Whether two function template declarations declare the same template:
// equal parameter kinds and equivalent routine types.
bool same_function_template_signature(const function_template_record* r, const template_header* h,
                                      il_type* type);

// A noexcept condition in a function template's declaration (at its first
// token, up to the ")"): kept to be read for each instance; the template's
// own type may throw.
// A condition over none of the template's parameters is known now, or for a
// member of open_class (the class being defined) once the class is complete.
void defer_noexcept_condition(il_routine_type_supplement* rs, il_exception_specification* spec,
                              il_type* open_class = nullptr);
// For an instance: whether the exception specification has a deferred condition;
// then out's flags are the instance's (noexcept or may throw), or, over
// another template's parameters, *still_deferred the condition to keep. The
// condition is read with the bindings' arguments (packs written out) and
// the function parameters it names, of their types for them. A call
// candidate's condition is read only when the instance is chosen
// (read_condition_awaiting_use), as the standard asks: a candidate no call
// chooses never reads it.
struct template_bindings;
bool noexcept_condition_for_instance(const il_exception_specification* spec, const template_bindings* b,
                                     il_exception_specification* out, token_cache** still_deferred);
void read_condition_awaiting_use(il_routine* routine);
void keep_deferred_noexcept_condition(const il_exception_specification* spec, token_cache* tokens);
// Whether the noexcept condition is read for each instance: a routine
// type that names the template's parameters only there is still made again
// for each.
bool noexcept_condition_is_deferred(const il_exception_specification* spec);
// The deferred noexcept conditions as a precompiled header file keeps
// them: each condition's tokens once, in the order they were read, where
// it was written, the function parameters it names, and the exception
// specifications that read it (a template's, its instances' kept ones).
struct il_namespace;
struct noexcept_condition_param {
  identifier_entry* name;
  il_type* type;
  source_position position;
  bool pack;
};
struct deferred_noexcept_condition {
  token_cache* tokens = nullptr;
  il_namespace* home_namespace = nullptr;
  il_type* home_class = nullptr;
  std::vector<noexcept_condition_param> params;
  std::vector<il_exception_specification*> specs;
};
// False when a condition waits for its instance's use, or a specification
// reads tokens held by no condition.
bool deferred_noexcept_conditions(std::vector<deferred_noexcept_condition>* out);
// Holds a condition read back (its tokens taken over) as the declaration
// deferred it.
void restore_deferred_noexcept_condition(const deferred_noexcept_condition& c);
// Whether a call with these arguments (their number) can call the
// template's functions at all (default arguments, an ellipsis and a
// parameter pack counted).
bool function_template_takes_argument_count(fe_symbol* tmpl, expr_list_element* arguments);
// The instance of the template for a call: explicit arguments first, the
// others deduced from the call's arguments or taken from defaults. Null
// when the template is not viable for the call.
fe_symbol* function_template_instance_for_call(fe_symbol* tmpl, il_template_arg* explicit_args,
                                               expr_list_element* arguments, const source_position* pos);
// The routine type of the template an instance routine was made from, over
// its parameters (tk_template_param types: supplement index 1-based,
// depth 1); null for a routine that is no instance.
il_type* instance_template_signature(const il_routine* routine);
// A conversion function template's instance for a conversion to the target
// (its result type deduced from the target's); null when it does not deduce.
fe_symbol* conversion_template_instance(fe_symbol* tmpl, il_type* target, const source_position* pos);
// Explicit specializations: the instance whose type is the declared type
// (explicit arguments first, the others deduced from the type), made
// when new; null when the template has none.
function_instance* function_template_instance_for_type(fe_symbol* tmpl, il_template_arg* explicit_args,
                                                       il_type* type, const source_position* pos);
// The instance is explicitly specialized: it is never instantiated from
// its template; its definition (when the declaration has one) is the
// declaration's, read next.
void note_explicit_specialization(function_instance* instance);
// An explicit instantiation directive of the kind (6 or 7) names the
// instance.
void explicitly_instantiate_function(function_instance* instance, std::uint8_t kind, const source_position* pos);
// A directive of the kind naming an entity a definition directive named
// before (already): 762 for a second definition directive, 1616 for
// "extern template" after one. True when the directive stops there (the
// "extern template" case).
bool repeated_explicit_instantiation(bool already, std::uint8_t kind, const source_position* pos, const fe_symbol* s);
void define_explicit_specialization(function_instance* instance);
// Whether the routine symbol is an instance of a function template.
bool is_function_template_instance(const fe_symbol* s);
// Between instances of two templates that a call finds equally good: 1
// when a's template is more specialised than b's, -1 for the reverse, 0
// when neither is. A call with call_args arguments compares only the
// parameters it gives arguments to; call_args < 0 (no call: a function's
// address, a declaration) compares them all.
int compare_function_template_instances(const fe_symbol* a, const fe_symbol* b, int call_args = -1);
// A used instance gets its definition instantiated at the end of the unit.
void note_function_instance_used(fe_symbol* instance, const source_position* pos);
// The instance whose definition is being read from its template's tokens;
// taken once by the declaration of its routine.
fe_symbol* take_instance_being_defined();
// Whether an instance's definition is being read (not yet taken).
bool instance_definition_pending();
// The instance whose definition is being read, not taken.
fe_symbol* pending_instance_definition();
// Whether that definition is made from the template (not an explicit
// specialization's own).
bool instantiated_definition_pending();
// The definition of a constexpr routine that a constant expression calls,
// made at once: a function template instance's or a class template
// instance member's. False when there is none to make.
bool make_definition_for_constant_evaluation(il_routine* routine);
// Instantiates the definitions of the used instances, until none is left.
void instantiate_pending_function_templates();
// A namespace-scope function template's definition being read (a member
// of the namespace `home`, null the global one): checked once its
// declaration is done.
void note_function_template_definition(function_template_record* r, il_namespace* home = nullptr);
// The definition noted last, replaced by r (a member template's reading
// in its class notes its own).
function_template_record* swap_noted_function_template_definition(function_template_record* r);
// The requests for instance definitions made so far, and the requests
// made since such a mark taken back (what a template's definition check
// read asks for is no use: its instances are made only for real uses).
std::size_t instance_request_mark();
void forget_instance_requests_since(std::size_t mark);

// For precompiled header files: the instances whose definitions wait, in
// request order, and whether any waits for a template definition file; an
// instance restored from a header file (its routine's symbol), put at the
// end of its template's list, and one of them queued again for its
// definition (in the saved request order).
const std::vector<function_instance*>& pending_function_instances();
bool function_instances_await_definition();
function_instance* add_restored_function_instance(function_template_record* r, fe_symbol* symbol, bool in_scope,
                                                  const source_position& requested_at);
void queue_restored_function_instance(function_instance* instance);
// Restored instances that other instances' definitions asked for (read
// for a constant evaluation of the prefix): each (instance, requester)
// linked as when it was made, its depth counted again on that chain. The
// chains must end (the caller checks).
void restore_function_instance_requests(const std::vector<std::pair<function_instance*, function_instance*>>& requests);
// A restored instance explicitly specialized (its definition, if it has
// one, restored with its routine).
void restore_explicit_specialization(function_instance* instance);

// Queues again the instances whose templates had no definition and now
// have one (read from a template definition file).
void requeue_instances_awaiting_definition();
// Gives back the function templates' noexcept conditions once the unit
// makes no more instances.
void release_noexcept_conditions();
// Where a template was declared, so that its defaults' names are looked up
// there: a member template's class (a class template instance's binds the
// class template's parameters), else its namespace (null: the global one).
struct template_home {
  il_type* member_class;
  struct il_namespace* home_namespace;
};
// The value of the non-type parameter's default that names earlier
// parameters, for the arguments of those (types[i], values[i] for i below
// index), read in the template's home; null when it makes no constant
// (after a message, or in a deduction quietly: the candidate fails).
// packs (null: none known) holds the elements of packs before it
// ("class... U, bool V = sizeof...(U) == 1").
struct template_pack_binding;
il_constant* deferred_default_value(const template_header* h, const template_home& home, int index,
                                    il_type** types, il_constant** values, bool deduction = false,
                                    const template_pack_binding* packs = nullptr);
// Reads "<" parameters ">" of a template header (the parameters enter the
// template declaration scope on top as they are read).
template_header* scan_template_header();
// Declares the header's parameter names in the scope on top, standing for
// the arguments.
void declare_bound_template_params(const template_header* h, il_template_arg* args);
// Makes the header the pending one (read by the declaration of a function
// template); answers the one pending before.
template_header* swap_pending_template_header(template_header* h);
// The header whose function declaration is being read (null for none).
const template_header* pending_template_header();
// A header with parameters is pending (no explicit instantiation's or
// specialization's): the declaration read is a template's.
bool function_template_header_pending();
// A class instantiated while a template declaration or an instance's
// definition is read sees neither: they are put aside around it (with a
// user-defined conversion being checked around it).
struct pending_template_state {
  template_header* header;
  fe_symbol* instance;
  int declaration_reads;
  int user_conversion_nesting;
  // "template<> template<class U> ...": the member template of an instance
  // being read (and whether it took the "template<>").
  bool enclosing_specialization;
  bool enclosing_specialization_taken;
};
// Whether a template's own declaration is being read (its parameters are
// unknown): not an instance's.
bool reading_template_declaration();
// Brackets the reading of a template's own declaration.
void begin_template_declaration_read();
void end_template_declaration_read();
pending_template_state suspend_pending_template_state();
void resume_pending_template_state(pending_template_state s);
// Per-unit reset.
void init_function_templates_for_tu();
