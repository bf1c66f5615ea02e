// Expressions in a function template's own declaration that name its
// parameters (the operand of decltype): their tokens are kept and read
// again for each candidate's arguments. An operand that is invalid for the
// arguments makes the candidate fail, with no message, so that overload
// resolution takes another (substitution failure is no error).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "cfe/template/function_templates.h"

struct il_constant;
struct il_type;
struct template_bindings;

// At the first token of decltype's operand (after "("): in a function
// template's own declaration, an operand that names the template's
// parameters is taken up to the ")" (left current) and a dependent type
// stands for it; any other operand is read now. Answers the decltype type.
il_type* scan_decltype_operand_of_template();

// The same while a generic lambda's signature is read for its name: an
// operand over its parameters is kept as its expression (a dependent type
// that only names it); null, the lambda named after its instances
// instead, when the expression has a form the name cannot spell.
il_type* scan_decltype_operand_of_generic_signature();
// An array bound over such a lambda's parameters ("int (*)[sizeof(x)]"),
// at its first token: a constant standing for it (*spelled false when the
// name cannot spell it), or null, with the input as it was, for a bound
// over none of them.
il_constant* scan_array_bound_of_generic_signature(bool* spelled);

// Where a template's declaration is read: its namespace (null for the
// global one) or, for a member, its class.
struct il_namespace;
void template_declaration_context(il_namespace** ns, il_type** cls);

// Whether the class's own scope is open (its definition is being read).
bool class_scope_is_open(il_type* cls);

// Per unit: gives back the operands kept by the last unit.
void release_deferred_expressions();

// Whether the type is a dependent decltype type.
bool is_deferred_decltype(const il_type* type);
// Whether its operand names the parameter at the (0-based) position (any: -1).
bool deferred_decltype_names_param(const il_type* type, int position);
// The decltype type for the bindings: null when its operand is invalid for
// them; the type itself while they are another template's parameters.
il_type* deferred_decltype_for_bindings(il_type* type, const template_bindings* b);
// Whether an operand is being read in trial for arguments that are another
// template's parameters: a form not built for type-dependent operands fails
// that read (its type stays dependent) instead of stopping the run.
bool reading_trial_over_template_params();
// At the first token of an array bound (after "[") in a function
// template's own declaration: a bound computed from the template's
// parameters (sizeof(T), N - 1) is taken up to the "]" (left current) and
// a constant stands for it; null, with the input as it was, for any other
// bound.
il_constant* scan_array_bound_of_template();
// The same for a non-type template argument (is_int<T>::value) at its
// first token: taken up to the "," or ">" that ends it.
il_constant* scan_template_argument_of_template();
// At the first token of a non-type argument of a partial specialization
// (its header pending): an expression over the header's parameters that is
// not one of them alone ("N + 1", "sizeof(T)") is taken up to the "," or
// ">" that ends it, answering true; any other is left to be read.
bool skip_value_over_pending_params();
// The default of a non-type template parameter that names the earlier
// parameters (at its first token, they in scope): a constant standing for
// it, its type type, read again for each list of their arguments (composed
// over another template's parameters for a use in that one's declaration).
struct source_position;
struct template_param_info;
struct token_cache;
il_constant* defer_template_param_default(const token_cache* tokens, const template_param_info* earlier, int count,
                                          il_type* type, const source_position& at);
// Whether the constant is such a default's; whether it has the form of
// one (its record aside).
bool is_template_param_default(const il_constant* c);
bool has_template_param_default_form(const il_constant* c);
// A header file's restored template: its default's constant (saved with
// no record) takes a record made again from the default's tokens, its
// names seen from the template's namespace (null: the global one) as
// where it was first read. False when the constant is none of that form.
struct il_namespace;
bool remake_template_param_default(il_constant* c, const token_cache* tokens, const template_param_info* earlier,
                                   int count, const source_position& at, il_namespace* home);
// Whether the constant stands for a deferred bound or argument.
bool is_deferred_bound(const il_constant* c);
bool deferred_bound_names_param(const il_constant* c, int position);
// The bound's value for the bindings: null when it is no valid constant
// for them; the constant itself while they are another template's
// parameters.
il_constant* deferred_bound_for_bindings(il_constant* c, const template_bindings* b);

// At the first token of a parameter's default (after "=") in a function
// template's own declaration: a default that names the template's
// parameters ("C one = C('1')"), whose parameter's type does ("typename
// X<T>::type = Useless()"), or that holds a lambda (each instance's closure
// its own), is taken up to the "," or ")" that ends it
// (left current) and kept for the instances, each reading it when a call
// uses it; true then. False, with the input as it was, for any other.
struct il_param_type;
struct deferred_decltype_view;
bool scan_default_argument_of_template(il_param_type* parameter);
// At the first token of a parameter's default: its tokens up to the ","
// or ")" that ends it (left current), a comma inside a template's argument
// list ("A<1, 2>::v") being the list's; no end token.
token_cache* capture_default_argument_tokens();
// Whether the parameter's default is such a kept default (of the template
// or of an instance not yet read).
struct il_expr_node;
bool is_deferred_default_argument(const il_expr_node* e);
// The instance's default: the kept default with the bindings' arguments.
il_expr_node* deferred_default_for_bindings(il_expr_node* e, const template_bindings* b);
// Reads an instance's kept default for its arguments (messages as for any
// default), making it the parameter's default; a default read before or
// written plainly is left.
void read_deferred_default_argument(il_param_type* parameter);

// Whether the constant has the form of a kept default's (its record
// aside: a restored one's operand is clear until it is attached); the
// record of one read over its own template's parameters as a header file
// saves it (an instance's, composed for its arguments, has none). A
// restored one takes its record as a deferred bound does
// (attach_deferred_bound).
bool has_deferred_default_form(const il_constant* c);
bool deferred_default_view_of(const il_constant* c, deferred_decltype_view* out);

// Whether two dependent decltype types have the same operand (two
// dependent names: the same member of equivalent scopes).
bool same_deferred_decltype(const il_type* a, const il_type* b);
// Whether two deferred values have the same operand.
bool same_deferred_value(const il_constant* a, const il_constant* b);

// The operand as its mangled name spells it: an expression tree whose
// names were resolved where the template was declared.
struct decltype_operand_node {
  const char* code;  // operator code ("pl", "cl", "dt", "cv", "tl", "st", ...); "L" a literal,
                     // "P" a non-type parameter, "N" a function name, "fp" a
                     // function parameter; "nw"/"na" ends with its initializer
                     // ("pi", "il", or "" for none)
  il_type* type;     // cv, tl, st, at, u (vendor), the named casts, nw, na: the type; L: the literal's type
  int param;         // P, fp: the parameter's position
  int level = 0;     // fp: the parameter lists still open where it is named
                     // (1 in a later parameter of its own list)
  std::uint64_t value;  // L: the literal's bits (a floating one's as the target holds it)
  bool negative;        // L: written after a "-" (its magnitude is value); never for a floating one
  bool floating = false;  // L: of a floating type
  const char* name;     // N, dt, pt: the name
  std::vector<il_type*> name_args;  // N: its template arguments (types); sP: the pack's elements
  std::vector<bool> expansions;     // sP: which elements are pack expansions
  // N, dt, pt, sr: the template arguments that are values, at their
  // places among name_args (whose entries there are null); empty when all
  // are types.
  std::vector<decltype_operand_node*> value_args;
  std::vector<decltype_operand_node*> operands;
  // N as a call's callee: the function a call that depends on no template
  // parameter resolves to (spelled by its external name); else null.
  const struct il_routine* resolved = nullptr;
  // "E": a non-type argument that designates an entity (its address, a
  // pointer to the member, or the entity a reference binds to).
  const struct il_constant* entity = nullptr;
  // "V": an entity named in the expression, spelled "L_Z" + its name + "E":
  // a variable or static data member, a field (under "&"), or a function
  // not called (in resolved).
  const struct il_variable* variable = nullptr;
  const struct il_field* field = nullptr;
};
// The operand's tree (*member_form: an id-expression or a member access,
// unparenthesized, the form mangled as "Dt"); null when it has a form the
// tree does not cover.
const decltype_operand_node* deferred_decltype_operand(const il_type* type, bool* member_form);
// The same for a deferred array bound.
const decltype_operand_node* deferred_bound_operand(const il_constant* c);

// A function parameter a deferred operand names (a trailing return type's
// "decltype(t + u)"): declared again, with its type for the arguments, to
// read the operand.
struct deferred_function_param {
  identifier_entry* name;
  il_type* type;
  int index;  // 0-based, in the parameter list
  source_position position;
  int level;  // parameter lists still open around it where it is named
  bool pack;  // a function parameter pack ("A... a"): one parameter per element
};

// A dependent decltype type's record as a header file saves it: its
// operand's tokens, the template's parameters (kind, pack, name and
// position), where its names are looked up, its marks, the function
// parameters it names and its tree. Only a record read over its own
// template's parameters has one (not one composed for another template's).
struct deferred_decltype_view {
  const token_cache* tokens = nullptr;
  std::vector<template_param_info> params;
  il_namespace* home_namespace = nullptr;
  il_type* member_class = nullptr;
  source_position horizon{};
  const decltype_operand_node* tree = nullptr;
  bool member_form = false, value_only = false, kept_as_written = false, template_argument = false;
  std::vector<deferred_function_param> function_params;
};
bool deferred_decltype_view_of(const il_type* type, deferred_decltype_view* out);
// The same for a deferred array bound or template argument ("char
// (*)[sizeof(T)]", "enable_if<(N > 0)>"); a template parameter's default
// has none (it is made again from the default's tokens).
bool deferred_bound_view_of(const il_constant* c, deferred_decltype_view* out);
// A restored dependent decltype type (its supplement's word clear) takes
// a record of the view, with its own tokens and the nodes its tree is
// made of (the view's tree one of them, or null).
void attach_deferred_decltype(il_type* type, const deferred_decltype_view& view, token_cache* tokens,
                              std::vector<std::unique_ptr<decltype_operand_node>> nodes);
// A restored deferred bound (its operand word clear) takes one.
void attach_deferred_bound(il_constant* c, const deferred_decltype_view& view, token_cache* tokens,
                           std::vector<std::unique_ptr<decltype_operand_node>> nodes);
// A tree node's operator code as a restored tree holds it (kept to the end
// of the run); null for a text no tree holds.
const char* operand_tree_code(std::string_view text);
// Whether a node (its operands checked before it) has what the mangled
// name and the reads take from a node of its code.
bool operand_node_well_formed(const decltype_operand_node& n);
// Whether the type has the form of a dependent decltype type (its record
// aside: a restored one's supplement word is clear until it is attached).
bool has_deferred_decltype_form(const il_type* type);
// The name a dependent decltype type carries (an identifier's).
inline constexpr std::string_view deferred_decltype_type_name = "decltype(...)";
