// Lambda expressions and their closure classes.
//
// The closure class is made when "[" is read and stays incomplete while
// the body is parsed: a body that names an enclosing-function variable
// under a capture default adds a member for it then. The class is
// completed after the body, and the closure object is the temporary that
// aggregate initialization of the class from the captured entities makes.
#include "cfe/class/lambda_closures.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cfe/class/class_completion.h"
#include "cfe/class/class_specifier.h"
#include "cfe/class/decl_records.h"
#include "cfe/class/implicit_members.h"
#include "cfe/class/member_functions.h"
#include "cfe/decl/attributes.h"
#include "cfe/decl/decl_loop.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/names/identifiers.h"
#include "cfe/decl/decl_services.h"
#include "cfe/decl/decl_state.h"
#include "cfe/decl/derived_declarators.h"
#include "cfe/decl/function_declarators.h"
#include "cfe/decl/type_names.h"
#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/nesting.h"
#include "cfe/expr/expr_entry.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/expr_support.h"
#include "cfe/expr/member_access.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/il/scope_lists.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_routines.h"
#include "cfe/template/deferred_expressions.h"
#include "cfe/template/definition_checks.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/scope_contexts.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/names/token_lookup.h"
#include "cfe/names/lookup.h"
#include "cfe/names/lookup_results.h"
#include "cfe/operand/auto_deduction.h"
#include "cfe/operand/class_construction.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/initialization.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/operand/pending_uses.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/operand/variable_values.h"
#include "cfe/stmt/function_definitions.h"
#include "cfe/template/class_templates.h"
#include "cfe/template/deferred_expressions.h"
#include "cfe/template/function_templates.h"
#include "cfe/template/pack_tokens.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

struct capture {
  fe_symbol* symbol = nullptr;  // null: "this"
  bool by_reference = false;
  bool implicit = false;
  il_field* field = nullptr;
  source_position position{};
  // An init-capture ("[x = e]", "[&r = v]"): the value of e, read where the
  // lambda stands; the symbol is the name the body sees.
  bool has_init = false;
  operand init{};
};

struct lambda_record {
  il_type* closure = nullptr;
  il_routine* call_operator = nullptr;
  source_position position{};
  // The attributes written right after the captures ("[] [[nodiscard]]
  // (int k) ..."): the call operator's, each operator getting a copy.
  il_attribute* introducer_attributes = nullptr;
  int base_depth = -1;  // the scope stack's top at the "[" (or the init-captures' scope)
  int init_scope_depth = -1;  // the scope holding the init-captures' names
  bool has_default = false;
  bool default_by_reference = false;
  bool deduce_return = false;
  bool return_deduced = false;
  // "this" of the enclosing member function (through enclosing lambdas):
  // its pointer type, or null outside member functions.
  il_type* outer_this_type = nullptr;
  lambda_record* outer = nullptr;  // the lambda whose body holds this one
  // A closure a header file's state restored that was made in another
  // lambda's body (whose record, no longer needed, is not kept).
  bool restored_nested = false;
  std::vector<capture> captures;
  il_field* last_field = nullptr;
  // A lambda without captures: per call operator (a generic lambda's has
  // one per parameter types converted to), its conversion to a pointer to
  // function and the static invoker "_FUN" it returns.
  using pointer_conversion = closure_state::pointer_conversion;
  std::vector<pointer_conversion> conversions;
  const void* context = nullptr;
  il_variable* context_variable = nullptr;  // a namespace-scope variable's initializer
  il_field* context_field = nullptr;  // a default member initializer
  // The class of that member, or of a static data member whose initializer
  // the closure is made in: the closure is the class's.
  il_type* context_class = nullptr;
  int number = 0;  // among the closures of its context, from 0
  // A default argument's closure read for an instance: a member
  // function's is named in the parameter's scope of the function (its
  // position counted from the last parameter); a namespace's function's
  // is local to the unit, in the scope stack's namespace level home_depth.
  const il_routine* default_function = nullptr;
  int default_from_end = -1;
  int home_depth = -1;
  bool members_shared = false;  // weak definitions, else local to the unit  // what numbers the closure for the mangler
  // A generic lambda ("[](auto x) ..."): its tokens from the parameter
  // list's "(" to the body's "}", read again for each call operator made
  // for the argument types of a call (instances); the scope the lambda
  // stands in, which the calls must be made in.
  token_cache* generic_tokens = nullptr;  // owned
  int base_scope_number = -1;
  source_position end_position{};  // the body's "}"
  std::vector<il_routine*> instances;
  fe_symbol* call_template = nullptr;  // what messages name for no instance
  // The call operator template's signature, read once when the closure is
  // complete: the mangler names the closure and the instances from it.
  generic_lambda_signature signature;
  // For calls made once that scope is closed: the entities of block,
  // function and template scopes the body's names denote (re-entered for
  // each instance), and the class or namespace the lambda stands in.
  std::vector<fe_symbol*> local_names;
  il_type* home_class = nullptr;
  il_namespace* home_namespace = nullptr;
  // The defaults (by their first token) whose messages were given when
  // the signature was read: the instances do not read them again.
  std::vector<source_position> reported_defaults;

  lambda_record() = default;
  lambda_record(const lambda_record&) = delete;
  lambda_record& operator=(const lambda_record&) = delete;
  ~lambda_record() {
    if (generic_tokens) release_token_cache(generic_tokens);
  }
};

// The call a generic lambda's call operator is being made for: its
// arguments give the "auto" parameters their types.
struct generic_call {
  lambda_record* lambda;
  expr_list_element* arguments;
  bool failed;
  // Reading the signature: the parameters keep their "auto".
  bool signature = false;
  // Reading the body where the lambda stands, for the messages its
  // statements over none of the parameters give (each "auto" an int).
  bool check = false;
  // What each parameter's "auto" stood for (null: a parameter without it).
  std::vector<il_type*> deduced{};
};
// Per generic call operator made: what its parameters' "auto" stood for.
std::unordered_map<const il_routine*, std::vector<il_type*>> instance_arguments;
// Per generic lambda's conversion function and static invoker: the call
// operator they were made for.
std::unordered_map<const il_routine*, const il_routine*> generic_conversion_operators;
generic_call* deducing_call = nullptr;
int generic_instance_depth = 0;
// The lambdas whose instances are being read away from their scope (their
// local names re-entered): an automatic variable whose scope is not open is
// then one of an enclosing function's.
std::vector<lambda_record*> closed_scope_instances;
constexpr int max_generic_instance_depth = 64;

std::vector<std::unique_ptr<lambda_record>> records;
// Closures made so far per context: the next one's number.
std::unordered_map<const void*, int> closures_in_context;
std::unordered_map<const il_type*, lambda_record*> record_of_closure;
// Per closure class: its deleted default constructor (null when the class
// got none), which the lambda's own initialization of the closure passes by.
struct closure_default_constructor {
  il_routine* routine;
  bool trivial;
};
std::unordered_map<const il_type*, closure_default_constructor> closure_default_constructors;
// Lambdas whose capture list or body is being parsed, innermost last.
std::vector<lambda_record*> open_lambdas;
il_variable* initialized_variable = nullptr;
// The default member initializers being read, innermost last: the class
// and member whose context names their closures, and how many lambdas were
// open when the reading began (those are not the closures' outer ones).
struct member_initializer_read {
  il_field* field;
  il_type* cls;
  std::size_t open_lambdas;
};
std::vector<member_initializer_read> initializer_reads;
// The default arguments being read away from where they were written,
// innermost last, with how many lambdas and member initializer reads were
// open when the reading began.
struct default_argument_read {
  const il_routine* function;
  const il_param_type* parameter;
  il_type* cls;
  std::size_t open_lambdas;
  std::size_t initializer_reads;
};
std::vector<default_argument_read> default_reads;
// The default read whose own closures a lambda at "[" makes, or null.
const default_argument_read* innermost_default_read() {
  if (default_reads.empty()) return nullptr;
  const default_argument_read& d = default_reads.back();
  if (d.open_lambdas != open_lambdas.size() || d.initializer_reads != initializer_reads.size()) return nullptr;
  // Read in trial over another template's parameters, it is kept unread:
  // its closure belongs to no instance.
  if (reading_trial_over_template_params()) return nullptr;
  return &d;
}
// The closures a default member initializer makes, in the order its first
// reading makes them: every later reading (another constructor, an
// aggregate initialization) takes them again.
std::unordered_map<const il_field*, std::vector<lambda_record*>> initializer_closures;

constexpr std::size_t max_lambda_nesting = 256;

// The lambda whose call operator is the function being parsed.
lambda_record* current_lambda() {
  il_routine* r = current_function_routine();
  if (!r) return nullptr;
  for (auto it = open_lambdas.rbegin(); it != open_lambdas.rend(); ++it)
    if ((*it)->call_operator == r) return *it;
  return nullptr;
}

int symbol_scope_depth(const fe_symbol* s) {
  for (int d = scope_stack_depth; d >= 0; --d)
    if (scope_stack[d].number == s->scope_number) return d;
  return -1;
}

// The depth of an automatic variable's scope as the closures between it
// and the body see it: in an instance read after the lambda's scope closed,
// a variable of that scope counts as outside every open lambda.
int variable_scope_depth(const fe_symbol* s) {
  int depth = symbol_scope_depth(s);
  return depth < 0 && !closed_scope_instances.empty() ? 0 : depth;
}

bool is_automatic(const il_variable* v) {
  return v && (v->header.flags2 & ehf2_is_local) && (v->sclass == sc_auto || v->sclass == sc_register);
}

capture* find_capture(lambda_record* l, const fe_symbol* s) {
  for (capture& c : l->captures)
    if (c.symbol == s) return &c;
  return nullptr;
}

capture* find_this_capture(lambda_record* l) {
  for (capture& c : l->captures)
    if (!c.symbol) return &c;
  return nullptr;
}

il_type* referred_type(il_type* t) {
  return is_reference_type(t) ? pointed_to_type(skip_typerefs(t)) : t;
}

// Whether the variable, as the lambda's body sees it, is the copy an
// enclosing lambda without "mutable" holds: a const object (a capture by
// reference of it refers to a const object).
bool copied_into_const_closure(const lambda_record* l, const fe_symbol* s) {
  const int depth = variable_scope_depth(s);
  for (lambda_record* o = l->outer; o; o = o->outer) {
    const capture* oc = nullptr;
    for (const capture& c : o->captures)
      if (c.symbol == s) oc = &c;
    if (!oc) {
      // Not captured there yet: a capture default takes it once the inner
      // lambda is complete ("[=] { [&] { v; }; }"), as the default says,
      // unless the variable is the enclosing lambda's own.
      if (depth < 0 || !o->has_default) continue;
      if (depth > o->base_depth || o->default_by_reference || !o->call_operator) return false;
      il_type* t = skip_typerefs(o->call_operator->type);
      return t->routine.routine_supplement->member_qualifiers & tq_const;
    }
    if (oc->by_reference || !o->call_operator) return false;
    il_type* t = skip_typerefs(o->call_operator->type);
    return t->routine.routine_supplement->member_qualifiers & tq_const;
  }
  return false;
}

// The closure's member for a capture: the variable's type (what a
// reference refers to), a reference to it for a capture by reference, the
// enclosing "this" pointer for "this".
void make_capture_field(lambda_record* l, capture* c) {
  il_field* f = make_field();
  if (!c->symbol) {
    f->type = l->outer_this_type;
    f->header.name = const_cast<char*>("__this");
  } else {
    auto* v = static_cast<il_variable*>(c->symbol->data);
    il_type* t = referred_type(v->type);
    if (c->by_reference && copied_into_const_closure(l, c->symbol))
      t = make_qualified_type(t, get_type_qualifiers(t, 0) | tq_const);
    f->type = c->by_reference ? make_reference_type(t) : t;
    f->header.name = c->symbol->identifier ? const_cast<char*>(c->symbol->identifier->name) : nullptr;
  }
  f->header.position = c->position;
  fe_symbol* s = make_unnamed_symbol(sk_field, c->position);
  s->data = f;
  f->header.symbol = s;
  if (l->last_field)
    l->last_field->next = f;
  else
    l->closure->class_part.first_field = f;
  l->last_field = f;
  c->field = f;
}

// The lambdas between the variable's scope and `l` (exclusive) that would
// have to capture it too: each must name it or have a capture default.
bool enclosing_lambdas_allow(lambda_record* l, int variable_depth, const fe_symbol* s) {
  for (lambda_record* o = l->outer; o && o->base_depth >= variable_depth; o = o->outer) {
    if (s ? find_capture(o, s) : find_this_capture(o)) return true;
    if (!o->has_default) return false;
  }
  return true;
}

// The access of the capture's member through the closure's "this" (the
// call operator's own).
void capture_member_operand(capture* c, const source_position* pos, operand* result) {
  il_scope* scope = innermost_function_scope();
  il_variable* self = scope ? scope->this_parameter : nullptr;
  if (!self || !c->field) {
    make_error_operand(result);
    result->position = *pos;
    return;
  }
  operand object;
  make_variable_operand(self, pos, &object, nullptr);
  apply_operand_conversions(&object, 0);
  select_field_of_object(&object, c->field, true, result);
  result->position = *pos;
}

capture* add_capture(lambda_record* l, fe_symbol* s, bool by_reference, bool implicit, const source_position* pos) {
  capture c;
  c.symbol = s;
  c.by_reference = by_reference;
  c.implicit = implicit;
  c.position = *pos;
  l->captures.push_back(c);
  capture* added = &l->captures.back();
  // Members for explicit captures are made once the list is read (their
  // order is the list's); implicit ones join the class at once.
  if (implicit) make_capture_field(l, added);
  return added;
}

// Whether the variable may be captured at all: the message otherwise.
int capture_message(const il_variable* v) {
  if (!is_automatic(v)) return 1886;
  if (array_type_is_variable_length(v->type, nullptr)) return 1911;
  return 0;
}

// The closure's parameters and "mutable", "->" type: the call operator's
// routine type (with its parameter records in info); the GNU attributes
// written for the call operator itself go to *attributes.
il_type* scan_lambda_declarator(lambda_record* l, decl_info* info, bool* is_mutable, il_attribute** attributes) {
  decl_parse_state state;
  start_decl_parse_state(&state);
  state.start_position = current_token.position;
  state.lambda_declarator = true;
  il_type* routine = nullptr;
  // "[x] mutable {...}", "[x] noexcept {...}", "[x] -> int {...}": the
  // specifiers of an empty parameter list written without it (as g++
  // takes them, with a warning).
  const token_kind k = current_token.kind;
  const bool no_parameters = k == tok_mutable || k == tok_noexcept || k == tok_throw || k == tok_arrow;
  if (no_parameters) warning_at_str(453, &current_token.position, "()");
  if (current_token.kind == tok_lparen || no_parameters) {
    if (!no_parameters) next_token();
    function_declarator_context ctx{};
    ctx.no_parameters = no_parameters;
    ctx.options = 0x10201u;
    ctx.info = info;
    ctx.in_declaration = true;
    ctx.member_class = l->closure;
    ctx.declares_function = true;
    ctx.lambda = true;
    routine = scan_function_declarator(&state, &ctx);
    *is_mutable = ctx.mutable_seen;
    *attributes = state.declaration_attributes;
  } else {
    routine = make_routine_type(get_void_type());
    routine->routine.routine_supplement->routine_type_flags |= rtf_prototyped;
    // With no parameter list, attributes after the introducer's own are
    // read as they are after a parameter list.
    if (token_starts_attribute()) {
      routine = scan_declarator_attributes(&state, routine, false);
      *attributes = state.declaration_attributes;
    }
    if (current_token.kind == tok_mutable || current_token.kind == tok_arrow || current_token.kind == tok_noexcept ||
        current_token.kind == tok_throw) {
      // After the introducer's attributes the parameter list is required.
      error_at(1913, &current_token.position);
      return nullptr;
    }
  }
  il_routine_type_supplement* rs = routine->routine.routine_supplement;
  if (rs->member_qualifiers) {
    error_at(1915, &state.start_position);
    rs->member_qualifiers = 0;
  }
  if (rs->byte & 0xC0) {
    error_at(2607, &state.start_position);
    rs->byte &= static_cast<std::uint8_t>(~0xC0);
  }
  if (state.trailing_return_type) {
    routine->routine.return_type = state.trailing_return_type;
  } else {
    routine->routine.return_type = get_void_type();
    l->deduce_return = true;
  }
  if (!*is_mutable) rs->member_qualifiers |= tq_const;
  return routine;
}

// "x = e", "x(e)", "x{e}" (at the name): a member of the closure
// initialized with e, named x in the body; by copy its type is e's as
// "auto" deduces it, by reference e must be an lvalue. The names live in a
// scope of their own between the enclosing function and the closure.
bool scan_init_capture(lambda_record* l, bool by_reference) {
  source_position pos = current_token.position;
  identifier_entry* id = current_token.locator.identifier;
  next_token();
  token_kind opener = current_token.kind;
  next_token();
  operand value;
  scan_expression_token(&value, nullptr, opener == tok_equal ? prec_assignment : prec_comma, 0);
  if (opener == tok_lparen && !require_token(tok_rparen, 18)) return false;
  if (opener == tok_lbrace && !require_token(tok_rbrace, 67)) return false;
  il_type* type = nullptr;
  if (value.kind != ok_error) {
    if (by_reference) {
      if (value.category != vc_glvalue || !operand_is_lvalue(&value)) {
        error_at(463, &value.position);
        make_error_operand(&value);
      }
      type = value.type;
    } else {
      // A class object is copied or moved into the member by its
      // constructor, from the operand as it is.
      if (!is_class_type(skip_typerefs(value.type))) apply_operand_conversions(&value, 0);
      type = value.type;
      if (type && get_type_qualifiers(type, 0)) type = make_qualified_type(skip_typerefs(type), 0);
    }
  }
  if (!type) return true;
  for (capture& c : l->captures) {
    if (c.symbol && c.symbol->identifier == id) {
      discretionary_error_at(&pos, 1916);
      return true;
    }
  }
  if (l->init_scope_depth < 0) {
    push_scope_simple(sck_func_prototype, nullptr, nullptr, -1);
    l->init_scope_depth = l->base_depth = scope_stack_depth;
  }
  il_variable* v = make_variable(sc_auto);
  v->type = type;
  v->header.flags2 |= ehf2_is_local;
  v->header.position = pos;
  fe_symbol* s = alloc_symbol(sk_variable, id, pos);
  s->data = v;
  v->header.symbol = s;
  v->header.name = const_cast<char*>(id->name);
  enter_symbol(l->init_scope_depth, s, true);
  capture* c = add_capture(l, s, by_reference, false, &pos);
  c->has_init = true;
  c->init = value;
  return true;
}

// One capture of the list (at its first token). False when the list
// cannot be read further.
bool scan_one_capture(lambda_record* l) {
  source_position pos = current_token.position;
  bool by_reference = false;
  if (current_token.kind == tok_amp) {
    by_reference = true;
    next_token();
  }
  if (current_token.kind == tok_this) {
    next_token();
    if (!l->outer_this_type) {
      error_at(259, &pos);
      return true;
    }
    if (by_reference) {
      error_at(1887, &pos);
      return true;
    }
    if (l->has_default && !l->default_by_reference) {
      discretionary_error_at(&pos, 1884);
    }
    if (find_this_capture(l)) {
      discretionary_error_at(&pos, 1916);
      return true;
    }
    if (!enclosing_lambdas_allow(l, -1, nullptr)) {
      error_at(1893, &pos);
      return true;
    }
    add_capture(l, nullptr, false, false, &pos);
    return true;
  }
  if (current_token.kind != tok_identifier) {
    error_at(40, &current_token.position);
    return false;
  }
  pos = current_token.position;
  token_kind after = next_token_kind();
  if (after == tok_equal || after == tok_lparen || after == tok_lbrace) return scan_init_capture(l, by_reference);
  identifier_entry* id = current_token.locator.identifier;
  bool lookup_error = false;
  fe_symbol* s = lookup_token_name(0, lkc_expression, &lookup_error);
  next_token();
  // An instance of a variadic template reads its packs' captures one by
  // one: "..." left here follows a name that is no pack.
  if (current_token.kind == tok_ellipsis) {
    error_at(2075, &current_token.position);
    next_token();
  }
  if (!s) {
    if (!lookup_error) error_at_str(20, &pos, id->name);
    return true;
  }
  fe_symbol* target = symbol_target(s);
  if (target) s = target;
  if (s->kind != sk_variable) {
    error_at_entity(1885, &pos, s);
    return true;
  }
  auto* v = static_cast<il_variable*>(s->data);
  if (int message = capture_message(v)) {
    error_at(message, &pos);
    return true;
  }
  if (l->has_default && by_reference == l->default_by_reference) discretionary_error_at(&pos, 1884);
  if (find_capture(l, s)) {
    discretionary_error_at(&pos, 1916);
    return true;
  }
  int depth = variable_scope_depth(s);
  if (!enclosing_lambdas_allow(l, depth, s)) {
    error_at(2032, &pos);
    return true;
  }
  add_capture(l, s, by_reference, false, &pos);
  return true;
}

// "[" ... "]" (the "[" is current).
void scan_lambda_captures(lambda_record* l) {
  next_token();
  raise_stop_token(tok_rbracket);
  raise_stop_token(tok_comma);
  bool first = true;
  if (current_token.kind == tok_equal ||
      (current_token.kind == tok_amp && (next_token_kind() == tok_comma || next_token_kind() == tok_rbracket))) {
    l->has_default = true;
    l->default_by_reference = current_token.kind == tok_amp;
    next_token();
    first = false;
    if (current_token.kind == tok_comma && next_token_kind() == tok_rbracket) {
      discretionary_error_at(&current_token.position, 229);
      next_token();
    }
  }
  while (current_token.kind != tok_rbracket && current_token.kind != tok_end_of_source) {
    if (!first) {
      if (current_token.kind != tok_comma) break;
      next_token();
    }
    first = false;
    if (!scan_one_capture(l)) {
      skip_to_stop_token();
      if (current_token.kind != tok_comma) break;
    }
  }
  lower_stop_token(tok_comma);
  lower_stop_token(tok_rbracket);
  require_token(tok_rbracket, 17);
}

// The type "this" has in the function being parsed, lambdas looked
// through (null: no "this").
il_type* enclosing_this_type() {
  if (il_variable* standin = aggregate_this_standin()) return skip_typerefs(standin->type);
  if (lambda_record* l = current_lambda()) return l->outer_this_type;
  il_scope* scope = innermost_function_scope();
  il_variable* v = scope ? scope->this_parameter : nullptr;
  return v ? skip_typerefs(v->type) : nullptr;
}

// The captured entity as an operand where the lambda stands (through the
// enclosing closure in a lambda body).
void captured_source(capture& c, operand* o) {
  if (c.has_init) {
    *o = c.init;
  } else if (!c.symbol) {
    if (!make_this_operand(&c.position, o)) make_error_operand(o);
  } else if (!reference_through_closure(c.symbol, &c.position, o)) {
    make_variable_operand(static_cast<il_variable*>(c.symbol->data), &c.position, o,
                          note_symbol_use(c.symbol, &c.position));
  }
}

// An array captured by copy is copied element by element: a braced list
// of its elements (nested for arrays of arrays), each read from a fresh
// operand of the array that `source` makes.
expr_list_element* array_copy_list(const std::function<void(operand*)>& source, il_type* array_type,
                                   const source_position& pos) {
  il_type* t = skip_typerefs(array_type);
  if (t->array.bound_flags & (abf_constant_bound | abf_expression_bound)) {
    subsystem_not_available("lambda captures of arrays of variable or dependent length");
    return nullptr;
  }
  il_type* element_type = t->array.element_type;
  expr_list_element* list = alloc_list_element(elk_braced_list);
  list->open_brace = list->close_brace = pos;
  expr_list_element** tail = &list->nested;
  for (std::uint64_t i = 0; i < t->array.element_count; ++i) {
    auto element = [&, i](operand* out) {
      operand whole;
      source(&whole);
      apply_operand_conversions(&whole, 0);  // the address of the first element
      il_expr_node* pointer = operand_to_expr_node(&whole);
      pointer->next = make_integer_constant_node(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i >> 32),
                                                 ik_unsigned_long_long);
      il_expr_node* sum = make_operation_node(eok_pointer_add, pointer->type, pointer);
      make_lvalue_operand(out, make_indirection_node(sum));
      out->position = pos;
    };
    if (is_array_type(skip_typerefs(element_type))) {
      *tail = array_copy_list(element, element_type, pos);
    } else {
      operand o;
      element(&o);
      // A class element stays an lvalue: its copy constructor makes the copy.
      if (!is_class_type(skip_typerefs(element_type))) apply_operand_conversions(&o, 0);
      *tail = make_operand_element(&o);
    }
    if (!*tail) return list;
    tail = &(*tail)->next;
  }
  return list;
}

// The closure object: the class initialized from the captured entities,
// named where the lambda stands.
void build_closure_object(lambda_record* l, operand* result) {
  expr_list list{};
  for (capture& c : l->captures) {
    if (c.symbol && !c.by_reference && c.field && is_array_type(skip_typerefs(c.field->type))) {
      expr_list_element* copy = array_copy_list([&](operand* o) { captured_source(c, o); }, c.field->type, c.position);
      if (copy) list_add(&list, copy, false);
      continue;
    }
    operand o;
    captured_source(c, &o);
    // A class object stays as it is: its copy (or, from an rvalue, move)
    // constructor makes the member; an rvalue copy made first would be
    // moved from and destroyed.
    if ((!c.symbol || !c.by_reference) && !is_class_type(skip_typerefs(o.type))) apply_operand_conversions(&o, 0);
    list_add(&list, make_operand_element(&o), false);
  }
  // Only the lambda makes a closure: for this once the class is an
  // aggregate of its captures with a default constructor that is not
  // deleted (a trivial one: nothing is called).
  il_class_type_supplement* supplement = l->closure->class_part.class_supplement;
  const bool aggregate = supplement && supplement->aggregate_flag;
  auto found = closure_default_constructors.find(l->closure);
  closure_default_constructor ctor = found != closure_default_constructors.end() ? found->second
                                                                                : closure_default_constructor{};
  if (supplement) supplement->aggregate_flag = true;
  set_default_constructor_deleted(l->closure, ctor.routine, ctor.trivial, false);
  build_class_functional_cast(l->closure, &list, true, &l->position, result);
  if (supplement) supplement->aggregate_flag = aggregate;
  set_default_constructor_deleted(l->closure, ctor.routine, ctor.trivial, true);
}

// The call operator's type as a plain function type: the pointer
// conversion's target and the static invoker's type.
il_type* plain_function_type(il_routine* op) {
  il_type* t = skip_typerefs(op->type);
  il_type* plain = make_routine_type(t->routine.return_type);
  il_routine_type_supplement* rs = plain->routine.routine_supplement;
  set_routine_type_linkage(rs, 2);
  rs->routine_type_flags |= rtf_prototyped;
  for (il_param_type* p = t->routine.routine_supplement->first_param; p; p = p->next) {
    il_param_type* copy = make_param_type_at(p->type, op->header.position);
    copy->ordinal = p->ordinal;
    copy->name = p->name;
    append_param_type(plain, copy);
  }
  return plain;
}

il_routine* declare_closure_member(lambda_record* l, name_locator* name, il_type* type, special_function_kind kind,
                                   std::uint8_t flags) {
  member_function_decl d{};
  d.cls = l->closure;
  d.name = name;
  d.type = type;
  d.kind = kind;
  d.access = 0;
  d.flags = static_cast<std::uint8_t>(flags | mfd_inline | mfd_generated);
  d.position = l->position;
  fe_symbol* s = declare_member_function(&d);
  il_routine* r = s ? member_function_routine(s) : nullptr;
  if (r) r->routine_flags[2] |= rf2_compiler_generated;
  if (r && !l->members_shared) r->sclass = sc_static;
  return r;
}

// A lambda without captures converts to a pointer to a function: the
// static invoker "_FUN", which calls the call operator with no closure
// (it uses none), is what the conversion function returns.
void declare_pointer_conversion(lambda_record* l, il_routine* op) {
  name_locator fun_name = empty_name_locator;
  fun_name.identifier = intern_identifier("_FUN", 4);
  fun_name.position = l->position;
  il_routine* invoker = declare_closure_member(l, &fun_name, plain_function_type(op), sfk_none, mfd_static);
  il_type* pointer = make_pointer_type(plain_function_type(op));
  name_locator conv_name = empty_name_locator;
  conv_name.identifier = conversion_function_identifier(pointer);
  conv_name.position = l->position;
  conv_name.qual_flags = lqf_conversion;
  conv_name.special_type = reinterpret_cast<std::uintptr_t>(pointer);
  il_type* conv_type = make_routine_type(pointer);
  conv_type->routine.routine_supplement->routine_type_flags |= rtf_prototyped;
  set_routine_type_linkage(conv_type->routine.routine_supplement, 2);
  conv_type->routine.routine_supplement->member_qualifiers |= tq_const;
  il_routine* conversion = declare_closure_member(l, &conv_name, conv_type, sfk_conversion, 0);
  if (!invoker || !conversion) return;
  l->conversions.push_back(lambda_record::pointer_conversion{op, invoker, conversion});
  if (l->generic_tokens) generic_conversion_operators[invoker] = generic_conversion_operators[conversion] = op;
}

// Their bodies, once the class is complete.
void define_pointer_conversion(lambda_record* l, const lambda_record::pointer_conversion& c) {
  il_routine* op = c.call_operator;
  const source_position& pos = l->position;
  {
    il_scope* scope = open_generated_body(c.invoker, &pos);
    il_expr_node* arguments = nullptr;
    il_expr_node** tail = &arguments;
    for (il_variable* v = scope ? scope->parameters : nullptr; v; v = v->next) {
      *tail = make_variable_rvalue_node(v);
      tail = &(*tail)->next;
    }
    operand callee;
    op->header.flags1 |= ehf1_referenced;
    make_routine_operand(false, op->header.symbol, &pos, nullptr, &callee);
    apply_operand_conversions(&callee, 0);
    operand object;
    make_expression_operand(&object, make_cast_node(make_int_constant_node(0, ik_int),
                                                    make_pointer_type(l->closure)));
    operand call;
    make_call_operand(&callee, &object, arguments, 0, &pos, &call, nullptr);
    // A reference result is bound to the call's lvalue, as a return
    // statement binds it: its address is returned, not the value.
    il_type* result = skip_typerefs(c.invoker->type)->routine.return_type;
    if (result && is_reference_type(skip_typerefs(result)) && !operand_is_error(&call))
      convert_operand_to_type(&call, result, nullptr, nullptr, true, 130, 121);
    il_expr_node* value = operand_to_expr_node(&call);
    il_statement* statements = nullptr;
    if (is_void_type(skip_typerefs(op->type)->routine.return_type)) {
      statements = make_statement(stmk_expr);
      statements->position = pos.seq;
      statements->expression = value;
      value = nullptr;
    }
    close_generated_body(scope, statements, value, &pos);
  }
  {
    il_scope* scope = open_generated_body(c.conversion, &pos);
    // The invoker's address leaves the unit's sight: it must be kept.
    c.invoker->routine_flags[0] |= rf0_address_taken;
    close_generated_body(scope, nullptr, make_routine_address_node_marked(c.invoker), &pos);
  }
}

// The scope that declares the closure: the innermost one outside
// parameter lists (a default argument's lambda belongs to the scope of
// the function's declaration).
int closure_declaration_depth() {
  int d = declaration_scope_depth;
  while (d > 0 && scope_stack[d].kind == sck_func_prototype) --d;
  return d;
}

// A lambda of a default argument read for a call, away from where it was
// written: not in the function the call stands in (nor capturing through
// its lambdas), but the called function's: a member's closure is its
// class's, numbered in the parameter's scope; another's is the unit's own,
// in the innermost namespace open (where the reading put its names).
void place_default_argument_closure(lambda_record* l, const default_argument_read& read) {
  l->outer = nullptr;
  l->outer_this_type = nullptr;
  l->context_variable = nullptr;
  l->context_class = nullptr;
  if (read.cls) {
    l->context_class = read.cls;
    l->default_function = read.function;
    int from_end = 0;
    for (const il_param_type* p = read.parameter ? read.parameter->next : nullptr; p; p = p->next) ++from_end;
    l->default_from_end = from_end;
    l->context = read.parameter;
    return;
  }
  int d = scope_stack_depth;
  while (d > 0 && scope_stack[d].kind != sck_namespace && scope_stack[d].kind != sck_namespace_extension &&
         scope_stack[d].kind != sck_namespace_reactivation)
    --d;
  l->home_depth = d;
  const scope_stack_entry& level = scope_stack[d];
  if (level.kind == sck_namespace_reactivation && level.namespace_entity && level.namespace_entity->namespace_scope)
    l->context = level.namespace_entity->namespace_scope;
  else
    l->context = get_il_scope_of_scope_entry(d);
}

// Whether the closure's members are shared by every unit that has them
// (the lambda is in an inline function or a template instance, or in such
// a lambda): otherwise they are local to the unit, as two units' lambdas
// of one name need not be alike.
bool closure_members_shared(lambda_record* l) {
  if (l->home_depth >= 0) return false;
  if (l->outer) return l->outer->members_shared;
  // Named in the context of a member of a class other units may define
  // alike, or of a variable other units may define alike.
  if (const il_type* cls = l->context_class)
    return !(cls->type_flags_3 & ctf3_local_class) && !entity_in_unnamed_namespace(&cls->header);
  if (il_variable* v = l->context_variable) return v->sclass != sc_static && !entity_in_unnamed_namespace(&v->header);
  il_routine* f = function_scope_depth >= 0 ? current_function_routine() : nullptr;
  if (!f || f->sclass == sc_static) return false;
  return (f->routine_flags[1] & rf1_inline) || (f->routine_flags[6] & rf6_template_instance);
}

void mark_deleted(il_routine* r) {
  r->routine_flags[12] |= rf12_deleted;
  r->routine_flags[17] &= static_cast<std::uint8_t>(~rf17_trivial);
}

// A closure is neither made without its captures nor assigned to.
void delete_closure_default_members(il_type* cls) {
  // Nor is it an aggregate: "decltype(l) m{}" asks for the constructor.
  if (il_class_type_supplement* supplement = cls->class_part.class_supplement) supplement->aggregate_flag = false;
  closure_default_constructor& ctor = closure_default_constructors[cls];
  ctor.routine = delete_implicit_default_constructor(cls, &ctor.trivial);
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(class_constructors(cls), &it); f; f = overload_set_iter_next(&it)) {
    il_routine* r = member_function_routine(f);
    if (r && is_default_constructor_routine(r)) mark_deleted(r);
  }
  il_class_type_supplement* s = cls->class_part.class_supplement;
  for (il_routine* r = s && s->member_scope ? s->member_scope->routines : nullptr; r; r = r->next)
    if (r->special_kind == sfk_operator && r->special_value.operator_kind == 15 &&
        (r->routine_flags[12] & rf12_implicitly_declared))
      mark_deleted(r);
}

il_type* make_closure_class(lambda_record* l) {
  il_type* cls = make_type(tk_class);
  fe_symbol* s = make_unnamed_symbol(sk_class_or_struct, l->position);
  s->data = cls;
  cls->header.symbol = s;
  cls->header.position = l->position;
  int depth = closure_declaration_depth();
  bool local = function_scope_depth >= 0;
  if (l->home_depth >= 0) {
    depth = l->home_depth;
    local = false;
  } else if (il_type* owner = l->context_class) {
    // A member's closure is the class's, wherever the initializer is read.
    local = (owner->type_flags_3 & ctf3_local_class) != 0;
    for (int d = scope_stack_depth; d >= 0; --d)
      if (scope_stack[d].assoc_entity == owner &&
          (scope_stack[d].kind == sck_class_struct_union || scope_stack[d].kind == sck_class_reactivation)) {
        depth = d;
        break;
      }
  }
  if (local) cls->type_flags_3 |= ctf3_local_class;
  cls->type_flags_3 |= ctf3_lambda_closure;
  add_type_to_scope_level(depth, cls);
  return cls;
}

// The call operator of the routine type (the lambda's, or a generic
// lambda's for one call), with the attributes written for it.
bool declare_call_operator(lambda_record* l, il_type* routine_type, il_attribute* attributes) {
  name_locator name = empty_name_locator;
  make_operator_name_locator(l->position, &name, 41);
  member_function_decl d{};
  d.cls = l->closure;
  d.name = &name;
  d.type = routine_type;
  d.kind = sfk_operator;
  d.operator_kind = 41;
  d.access = 0;
  d.flags = mfd_inline | mfd_definition;
  d.position = l->position;
  fe_symbol* s = declare_member_function(&d);
  l->call_operator = s ? member_function_routine(s) : nullptr;
  if (!l->call_operator) return false;
  if (!l->members_shared) l->call_operator->sclass = sc_static;
  il_attribute* leading = copy_attributes(l->introducer_attributes, -1);
  std::vector<il_attribute*> copies;
  for (il_attribute* a = leading; a; a = a->next) copies.push_back(a);
  if (attributes || leading)
    l->call_operator->type = attach_declaration_attributes(l->call_operator, atk_routine, attributes, leading);
  // One that does not apply is reported once, not for each generic instance.
  il_attribute* a = l->introducer_attributes;
  for (std::size_t i = 0; a && i < copies.size(); ++i, a = a->next)
    if (copies[i]->attribute_kind == ak_ignored) a->attribute_kind = ak_ignored;
  return true;
}

// At the body's "{": the call operator's definition.
bool parse_call_operator_body(lambda_record* l, decl_info* info) {
  if (current_token.kind != tok_lbrace) {
    error_at(1913, &current_token.position);
    return false;
  }
  push_stop_token_set();
  raise_stop_token(tok_rbrace);
  scan_member_function_body(l->call_operator, info, &l->position);
  lower_stop_token(tok_rbrace);
  pop_stop_token_set();
  if (current_token.kind == tok_rbrace) next_token();
  return true;
}

// At the "(" of a lambda's parameter list: whether a parameter's type is
// written with "auto" (the tokens are read again after the look).
bool generic_parameters_ahead() {
  token_cache ahead;
  init_token_cache(&ahead, true);
  cache_balanced_tokens(&ahead, 0);
  bool generic = false;
  for (cached_token* t = ahead.first; t; t = t->next) generic = generic || t->kind == tok_auto;
  rescan_token_cache(&ahead);
  return generic;
}

// A generic lambda's parameter list, specifiers and body, kept for its
// instances (the "(" is current; the token after the body is afterwards).
bool cache_generic_lambda(lambda_record* l) {
  token_cache* tokens = alloc_token_cache();
  init_token_cache(tokens, true);
  cache_balanced_tokens(tokens, 0);
  if (current_token.kind == tok_rparen) {
    cache_current_token(tokens);
    next_token();
  }
  while (current_token.kind != tok_lbrace && current_token.kind != tok_end_of_source &&
         current_token.kind != tok_semicolon && current_token.kind != tok_rbrace) {
    if (current_token.kind == tok_lparen || current_token.kind == tok_lbracket) {
      cache_balanced_tokens(tokens, 0);
      if (current_token.kind == tok_end_of_source) break;
    }
    cache_current_token(tokens);
    next_token();
  }
  source_position body{};
  std::uint32_t end_serial = 0;
  if (current_token.kind != tok_lbrace || !cache_function_body(tokens, &body, &end_serial)) {
    error_at(1913, &current_token.position);
    release_token_cache(tokens);
    return false;
  }
  l->end_position = current_token.position;
  next_token();
  // (cache_function_body ends the body's tokens with an end token.)
  if (!tokens->last || tokens->last->kind != tok_end_of_source) append_end_token_to_cache(tokens);
  l->generic_tokens = tokens;
  l->base_scope_number = scope_stack[l->base_depth].number;
  return true;
}

// Whether a scope's names are the lambda's surroundings inside a function
// (blocks, parameters, template parameters), not a class's or namespace's
// that an instance reopens.
bool is_local_scope_kind(scope_kind k) {
  return k == sck_block || k == sck_function || k == sck_func_prototype || k == sck_condition ||
         k == sck_template_declaration || k == sck_template_instantiation;
}

// Whether a symbol the body names is one of the local entities around the
// lambda: declared in such a scope, or re-entered for an instance being
// read away from its scope.
bool is_local_name(const lambda_record* l, fe_symbol* s) {
  const int depth = symbol_scope_depth(s);
  if (depth >= 0) return depth <= l->base_depth && is_local_scope_kind(scope_stack[depth].kind);
  for (const lambda_record* o : closed_scope_instances)
    if (std::find(o->local_names.begin(), o->local_names.end(), s) != o->local_names.end()) return true;
  return false;
}

// The class (not a closure) or else namespace the lambda stands in.
void note_generic_home(lambda_record* l) {
  for (int d = l->base_depth; d >= 0; --d) {
    const scope_stack_entry& e = scope_stack[d];
    if (e.kind == sck_class_struct_union || e.kind == sck_class_reactivation) {
      il_type* cls = entry_class_type(e);
      if (cls && !is_closure_class(skip_typerefs(cls))) {
        l->home_class = cls;
        return;
      }
    } else if (e.kind == sck_namespace || e.kind == sck_namespace_extension || e.kind == sck_namespace_reactivation) {
      l->home_namespace = e.namespace_entity;
      return;
    } else if (e.kind == sck_file || e.kind == sck_instantiation_context) {
      return;
    }
  }
}

// A generic lambda's body is read for calls (and checked once), after the
// closure is complete: the names it uses are looked up now. Under a capture default
// the enclosing variables (and "this") they may denote are captured; the
// local entities they denote are kept for instances read once the scope
// is closed.
void note_generic_body_names(lambda_record* l) {
  note_generic_home(l);
  if (l->has_default && l->outer_this_type && !find_this_capture(l) && enclosing_lambdas_allow(l, -1, nullptr))
    add_capture(l, nullptr, false, true, &l->position);
  token_kind before = tok_end_of_source;
  for (cached_token* t = l->generic_tokens->first; t; before = t->kind, t = t->next) {
    if (t->kind != tok_identifier || t->payload_kind != cp_locator) continue;
    if (before == tok_dot || before == tok_arrow || before == tok_colon_colon) continue;
    name_locator locator = t->payload.locator;
    locator.symbol = nullptr;
    fe_symbol* s = lookup_identifier(&locator, 0);
    if (!s || is_result_carrier(s)) continue;
    const int depth = variable_scope_depth(s);
    if (is_local_name(l, s) && std::find(l->local_names.begin(), l->local_names.end(), s) == l->local_names.end()) {
      l->local_names.push_back(s);
      // Used by the instances, which may be read after the scope's end.
      s->flags1 |= sf1_referenced;
    }
    if (!l->has_default || s->kind != sk_variable || find_capture(l, s)) continue;
    auto* v = static_cast<il_variable*>(s->data);
    if (!is_automatic(v) || depth < 0 || depth > l->base_depth || capture_message(v) ||
        !enclosing_lambdas_allow(l, depth, s))
      continue;
    add_capture(l, s, l->default_by_reference, true, &t->position);
  }
}

bool same_parameter_types(il_type* a, il_type* b) {
  il_param_type* p = skip_typerefs(a)->routine.routine_supplement->first_param;
  il_param_type* q = skip_typerefs(b)->routine.routine_supplement->first_param;
  for (; p && q; p = p->next, q = q->next)
    if (!types_are_equivalent(p->type, q->type, 0)) return false;
  return !p && !q;
}

// A generic lambda's tokens for a call with `argument_count` arguments: a
// parameter pack ("auto... xs", "const auto &... xs") written out as one
// parameter per argument it takes ("auto xs#0, auto xs#1"), and the body's
// expansions of it ("xs...", "sizeof...(xs)") with it. For the signature
// the pack is one parameter under its own name and its expansions stay as
// written: the name spells them over the pack ("sZfp_", "spfp_").
token_cache* generic_instance_tokens(const lambda_record* l, int argument_count, bool signature) {
  std::vector<cached_token*> params;  // "(" to its ")"
  int nesting = 0;
  const cached_token* after_params = nullptr;
  for (const cached_token* t = l->generic_tokens->first; t; t = t->next) {
    params.push_back(const_cast<cached_token*>(t));
    if (t->kind == tok_lparen || t->kind == tok_lbracket || t->kind == tok_lbrace || t->kind == tok_less) ++nesting;
    if (t->kind == tok_rparen || t->kind == tok_rbracket || t->kind == tok_rbrace || t->kind == tok_greater) --nesting;
    if (t->kind == tok_shift_right) nesting -= 2;
    if (nesting <= 0) {
      after_params = t->next;
      break;
    }
  }
  // The parameter holding a pack: its first token, the "...", and the
  // declarations before and after it.
  std::size_t start = 1, ellipsis = 0;
  int others = 0;
  nesting = 0;
  for (std::size_t i = 1; i + 1 < params.size(); ++i) {
    token_kind k = params[i]->kind;
    if (k == tok_lparen || k == tok_lbracket || k == tok_lbrace || k == tok_less) ++nesting;
    if (k == tok_rparen || k == tok_rbracket || k == tok_rbrace || k == tok_greater) --nesting;
    if (k == tok_shift_right) nesting -= 2;
    if (nesting != 0) continue;
    if (k == tok_comma) {
      ++others;
      if (!ellipsis) start = i + 1;
    } else if (k == tok_ellipsis && !ellipsis && i > start) {
      ellipsis = i;
    }
  }
  if (!ellipsis || !after_params) return copy_template_tokens(l->generic_tokens);
  const cached_token* name = ellipsis + 1 < params.size() && params[ellipsis + 1]->kind == tok_identifier &&
                                     params[ellipsis + 1]->payload_kind == cp_locator
                                 ? params[ellipsis + 1]
                                 : nullptr;
  std::size_t end = ellipsis + (name ? 2 : 1);  // the parameter's end
  const int count = std::max(0, argument_count - others);
  token_cache* written = alloc_token_cache();
  init_token_cache(written, true);
  auto append = [&](const cached_token* t) { append_cached_token(written, copy_cached_token(t)); };
  std::size_t before_end = start;
  // No element: the parameter and the comma before it (or after it) go.
  if (count == 0 && start > 1) --before_end;
  for (std::size_t i = 0; i < before_end; ++i) append(params[i]);
  for (int e = 0; e < count; ++e) {
    if (e > 0) {
      const cached_token* at = params[ellipsis];
      cached_token* comma = alloc_cached_token(at->position, at->serial, tok_comma);
      comma->capture_serial = at->capture_serial;
      comma->owner = comma;
      append_cached_token(written, comma);
    }
    for (std::size_t i = start; i < ellipsis; ++i) append(params[i]);
    if (name) {
      cached_token* element = copy_cached_token(name);
      element->payload.locator = empty_name_locator;
      element->payload.locator.identifier = signature ? name->payload.locator.identifier
                                                      : pack_element_identifier(name->payload.locator.identifier, e);
      element->payload.locator.position = name->position;
      append_cached_token(written, element);
    }
  }
  std::size_t rest = end;
  if (count == 0 && start == 1 && rest < params.size() && params[rest]->kind == tok_comma) ++rest;
  for (std::size_t i = rest; i < params.size(); ++i) append(params[i]);
  for (const cached_token* t = after_params; t; t = t->next)
    if (t->kind != tok_end_of_source) append(t);
  append_end_token_to_cache(written);
  if (!name || signature) return written;
  token_cache* expanded = expand_instance_packs(written, {instance_pack{name->payload.locator.identifier, count}});
  release_token_cache(written);
  return expanded;
}

// The number of parameters the generic lambda's list writes, and the
// position of its parameter pack among them (-1: none).
int written_parameter_count(const lambda_record* l, int* pack) {
  int nesting = 0, count = 1;
  *pack = -1;
  for (const cached_token* t = l->generic_tokens->first; t; t = t->next) {
    const token_kind k = t->kind;
    if (k == tok_lparen || k == tok_lbracket || k == tok_lbrace || k == tok_less) ++nesting;
    if (k == tok_rparen || k == tok_rbracket || k == tok_rbrace || k == tok_greater) --nesting;
    if (k == tok_shift_right) nesting -= 2;
    if (nesting <= 0) break;
    if (nesting == 1 && k == tok_comma) ++count;
    if (nesting == 1 && k == tok_ellipsis && *pack < 0) *pack = count - 1;
  }
  return count;
}

// Whether the signature can be read with the "auto" parameters' types
// unknown: no operand in the parameter list or after it ("decltype",
// "sizeof", "noexcept" ...), whose operators, members or types on such a
// parameter could not be told. Without it the closure and its instances
// are named after the instances' own parameter types.
// After the parameter list (at nesting 0 of the tokens from its "("), an
// exception specification with an operand ("noexcept(noexcept(x + y))"):
// the last token of it, else null.
const cached_token* exception_specification_end(const cached_token* t, int nesting) {
  if (nesting != 0 || t->kind != tok_noexcept || !t->next || t->next->kind != tok_lparen) return nullptr;
  return closing_parenthesis(t->next);
}

bool signature_readable(const lambda_record* l) {
  int nesting = 0;
  token_kind before = tok_end_of_source;
  int decltype_nesting = -1;  // inside a decltype operand opened at this nesting
  for (const cached_token* t = l->generic_tokens->first; t; before = t->kind, t = t->next) {
    const token_kind k = t->kind;
    if (k == tok_lbrace && nesting == 0) return true;
    // The exception specification is left out of the signature's reading.
    if (const cached_token* end = exception_specification_end(t, nesting)) {
      t = end;
      continue;
    }
    if (k == tok_lparen || k == tok_lbracket || k == tok_lbrace) ++nesting;
    if (k == tok_rparen || k == tok_rbracket || k == tok_rbrace) --nesting;
    if (decltype_nesting >= nesting) decltype_nesting = -1;
    // decltype, and sizeof in its operand or as an array bound, are kept as
    // their expressions.
    if (k == tok_decltype && decltype_nesting < 0) decltype_nesting = nesting;
    const bool kept = k == tok_sizeof && (before == tok_lbracket || decltype_nesting >= 0);
    const bool operand = (k == tok_sizeof && !kept) || k == tok_noexcept || k == tok_alignof ||
                         k == tok_ALIGNOF || k == tok_typeid || k == tok_typeof;
    if (operand && t->next && t->next->kind == tok_lparen) return false;
  }
  return true;
}

// The signature's tokens: those of an instance without the exception
// specification, which is no part of the names, and whose operand cannot be
// read with the "auto" parameters' types unknown. Takes the tokens.
token_cache* signature_tokens(token_cache* tokens) {
  token_cache* kept = alloc_token_cache();
  init_token_cache(kept, true);
  int nesting = 0;
  bool body = false;
  for (const cached_token* t = tokens->first; t && t->kind != tok_end_of_source; t = t->next) {
    if (!body) {
      if (const cached_token* end = exception_specification_end(t, nesting)) {
        t = end;
        continue;
      }
      body = t->kind == tok_lbrace && nesting == 0;
      if (t->kind == tok_lparen || t->kind == tok_lbracket || t->kind == tok_lbrace) ++nesting;
      if (t->kind == tok_rparen || t->kind == tok_rbracket || t->kind == tok_rbrace) --nesting;
    }
    append_cached_token(kept, copy_cached_token(t));
  }
  append_end_token_to_cache(kept);
  release_token_cache(tokens);
  return kept;
}

// --- The body read where the lambda stands --------------------------------------------------

// As a template's definition is, a generic lambda's body is checked where
// it stands for what does not depend on its parameters, whether or not a
// call ever makes a call operator (definition_checks): the statements of
// the body that name none of them, read in a call operator of its own that
// is then dropped. Left out too: the whole check when the parameters' or
// the result's types are computed or a parameter pack is written.
//
// The tokens of an instance ("(" ... ")" specifiers "{" body "}") with only
// the body's statements to check, or null when there is nothing to check.
token_cache* checked_body_tokens(const token_cache* tokens) {
  definition_filter filter;
  const cached_token* t = tokens->first;
  if (!t || t->kind != tok_lparen) return nullptr;
  // The parameters: their names; a type or default computed from them
  // ("decltype(x)", "sizeof") leaves the check out.
  int nesting = 0;
  const cached_token* body = nullptr;
  for (; t && t->kind != tok_end_of_source; t = t->next) {
    const token_kind k = t->kind;
    if (nesting == 0 && k == tok_lbrace) {
      body = t;
      break;
    }
    if (k == tok_decltype || k == tok_sizeof || k == tok_alignof || k == tok_typeid || k == tok_typeof ||
        k == tok_ellipsis || k == tok_lbracket || k == tok_try || k == tok_noexcept || filter.names_left_out(t))
      return nullptr;
    // The specifiers and the result type after the list: no parentheses.
    if (nesting == 0 && k == tok_lparen && t != tokens->first) return nullptr;
    if (k == tok_lparen || k == tok_lbracket || k == tok_lbrace) ++nesting;
    if (k == tok_rparen || k == tok_rbracket || k == tok_rbrace) --nesting;
    if (nesting > 0 && k == tok_identifier && t->payload_kind == cp_locator)
      filter.left_out.insert(t->payload.locator.identifier);
  }
  if (!body) return nullptr;
  token_cache* kept = alloc_token_cache();
  init_token_cache(kept, true);
  for (const cached_token* u = tokens->first; u != body; u = u->next) append_cached_token(kept, copy_cached_token(u));
  if (!append_checked_body(kept, tokens, body, &filter)) {
    release_token_cache(kept);
    return nullptr;
  }
  return kept;
}

// What an instance read away from the lambda's scope opened in its place.
struct closed_surroundings {
  int depth_before = 0;
  bool context = false;
  bool class_scopes = false;
  bool class_instance_scopes = false;
  bool namespaces = false;
  pending_template_state outside{};
};

// The scopes a lambda's instance sees once the lambda's own scope is
// closed (returned, or passed to a template whose instance calls it): only
// the file scope of the call's, the class or namespace the lambda stands in
// reopened, and the local entities its body names re-entered in a scope of
// their own. Answers that scope's depth.
int open_closed_surroundings(lambda_record* l, closed_surroundings* c) {
  c->depth_before = scope_stack_depth;
  c->outside = suspend_pending_template_state();
  int class_depth = -1;
  if (l->home_class) {
    const il_type* home = skip_typerefs(l->home_class);
    for (int d = scope_stack_depth; d >= 0 && class_depth < 0; --d) {
      const scope_stack_entry& e = scope_stack[d];
      if ((e.kind == sck_class_struct_union || e.kind == sck_class_reactivation) &&
          skip_typerefs(entry_class_type(e)) == home)
        class_depth = d;
    }
  }
  // A class still being defined is open already: the instance looks up
  // from it (not from the call's blocks).
  if (class_depth < 0) {
    push_instantiation_context(false);
    c->context = true;
    if (l->home_class) {
      c->class_instance_scopes = open_class_instance_scopes(l->home_class);
      c->class_scopes = reactivate_class_scopes_ext(l->home_class, !c->class_instance_scopes);
    } else if (l->home_namespace) {
      push_namespace_reactivation_scopes(l->home_namespace);
      c->namespaces = true;
    }
  }
  push_scope_simple(sck_func_prototype, nullptr, nullptr, -1);
  const int depth = scope_stack_depth;
  if (class_depth >= 0) scope_stack[depth].lookup_parent = class_depth;
  for (fe_symbol* s : l->local_names) enter_symbol(depth, make_kind22_symbol(s->position, s, depth), true);
  closed_scope_instances.push_back(l);
  return depth;
}

void close_closed_surroundings(lambda_record* l, closed_surroundings* c) {
  closed_scope_instances.pop_back();
  pop_scope();
  if (c->class_scopes) end_class_scope_reactivation();
  if (c->class_instance_scopes) close_class_instance_scopes(l->home_class);
  if (c->namespaces) pop_namespace_reactivation_scopes();
  if (c->context) pop_to_saved_scope_depth();
  resume_pending_template_state(c->outside);
}

// The call operator of a generic lambda for the arguments' types: read
// from its tokens in the scope the lambda stands in (what the call's
// scopes declare after it is not seen), unless made for them before.
bool make_generic_instance(lambda_record* l, expr_list* arguments, bool signature = false,
                           token_cache* check_tokens = nullptr) {
  if (generic_instance_depth >= max_generic_instance_depth) {
    error_position = current_token.position;
    catastrophe_here_str("generic lambda instances too deeply nested", 1553);
  }
  ++generic_instance_depth;
  generic_call call{l, arguments ? arguments->first : nullptr, false, signature};
  call.check = check_tokens != nullptr;
  generic_call* outer_call = deducing_call;
  deducing_call = &call;
  il_routine* saved_operator = l->call_operator;
  const bool saved_deduce = l->deduce_return;
  const bool saved_deduced = l->return_deduced;
  l->return_deduced = false;
  open_lambdas.push_back(l);
  const source_position saved_horizon = lookup_horizon();
  set_lookup_horizon(l->end_position);
  const bool saved_hides_locals = set_lookup_horizon_hides_locals(true);
  int argument_count = 0;
  for (expr_list_element* a = arguments ? arguments->first : nullptr; a; a = a->next) ++argument_count;
  // The signature is read with a parameter pack as one parameter.
  if (signature) argument_count = written_parameter_count(l, &l->signature.pack);
  int pack = -1;
  if (check_tokens) argument_count = written_parameter_count(l, &pack);
  token_cache* copy = check_tokens ? check_tokens : generic_instance_tokens(l, argument_count, signature);
  if (signature) copy = signature_tokens(copy);
  replay_token_cache(copy);
  closed_surroundings closed;
  const bool scope_closed =
      l->base_depth > scope_stack_depth || scope_stack[l->base_depth].number != l->base_scope_number;
  const int surroundings = scope_closed ? open_closed_surroundings(l, &closed) : l->base_depth;
  // The body's own names lie above the scope standing for the lambda's.
  const int saved_base_depth = l->base_depth;
  l->base_depth = surroundings;
  // The complete closure class reopened, its names seen before those of
  // the scopes around the lambda (not the call's).
  const bool reopened = reactivate_class_scopes_ext(l->closure, false);
  if (reopened) scope_stack[scope_stack_depth].lookup_parent = surroundings;
  // The scopes the body opens above these are its own.
  const int saved_local_depth = set_lookup_horizon_local_depth(scope_stack_depth);
  decl_info info;
  init_decl_info(&info);
  bool is_mutable = false;
  l->deduce_return = false;
  il_attribute* attributes = nullptr;
  il_type* routine_type = scan_lambda_declarator(l, &info, &is_mutable, &attributes);
  deducing_call = outer_call;
  if (signature && routine_type) {
    // The parameters written without "auto" as they are.
    generic_lambda_signature& sig = l->signature;
    std::size_t i = 0;
    for (il_param_type* p = skip_typerefs(routine_type)->routine.routine_supplement->first_param; p; p = p->next, ++i) {
      if (sig.params.size() <= i) {
        sig.params.resize(i + 1);
        sig.deduced.resize(i + 1);
      }
      if (!sig.deduced[i]) sig.params[i] = p->type;
    }
    sig.params.resize(i);
    sig.deduced.resize(i);
    sig.written_return = l->deduce_return ? nullptr : skip_typerefs(routine_type)->routine.return_type;
    sig.read = !call.failed;
  }
  // One parameter per argument, or a default for each parameter after
  // the arguments (their "auto" is deduced from arguments only).
  int parameters = 0;
  bool defaults_fill = true;
  for (il_param_type* p = routine_type ? skip_typerefs(routine_type)->routine.routine_supplement->first_param : nullptr;
       p; p = p->next)
    if (++parameters > argument_count && !(p->param_flags[0] & ptf_has_default_arg)) defaults_fill = false;
  const bool fits = routine_type && !call.failed && (parameters == argument_count ||
                                                     (!signature && parameters > argument_count && defaults_fill));
  bool made_before = false;
  for (il_routine* r : l->instances)
    made_before = made_before || (fits && same_parameter_types(r->type, routine_type));
  if (!signature && fits && !made_before && current_token.kind == tok_lbrace &&
      declare_call_operator(l, routine_type, attributes)) {
    // The messages of a statement read again are given once, as in the
    // instances of a template.
    ++diag_repeat_reads;
    if (check_tokens) {
      // Errors only (what the left-out statements would have used, a
      // variable they read, is no warning), what it asked for taken back,
      // and then dropped: no call names it, no routine list holds it.
      definition_check_state check;
      begin_definition_check(&check, nullptr);
      parse_call_operator_body(l, &info);
      end_definition_check(&check);
      remove_symbol(l->call_operator->header.symbol);
    } else {
      // Made after the class is complete: the unit's routines list it, as
      // they list member template instances.
      add_routine_to_scope(l->call_operator, 0);
      l->instances.push_back(l->call_operator);
      call.deduced.resize(static_cast<std::size_t>(parameters));
      instance_arguments[l->call_operator] = std::move(call.deduced);
      parse_call_operator_body(l, &info);
    }
    --diag_repeat_reads;
  }
  release_decl_list(info.params);
  while (current_token.kind != tok_end_of_source) next_token();
  if (reopened) end_class_scope_reactivation();
  if (scope_closed) close_closed_surroundings(l, &closed);
  l->base_depth = saved_base_depth;
  set_lookup_horizon(saved_horizon);
  set_lookup_horizon_hides_locals(saved_hides_locals);
  set_lookup_horizon_local_depth(saved_local_depth);
  open_lambdas.pop_back();
  next_token();
  release_token_cache(copy);
  l->call_operator = saved_operator;
  l->deduce_return = saved_deduce;
  l->return_deduced = saved_deduced;
  --generic_instance_depth;
  return fits;
}

// The body's statements over none of the parameters read where the
// lambda stands (the closure complete), for their messages.
void check_generic_body(lambda_record* l) {
  int pack = -1;
  written_parameter_count(l, &pack);
  // (Before any call: the call operator it declares is alone in the class.)
  if (pack >= 0 || !l->instances.empty()) return;
  token_cache* tokens = generic_instance_tokens(l, 0, false);
  token_cache* kept = checked_body_tokens(tokens);
  release_token_cache(tokens);
  if (kept) make_generic_instance(l, nullptr, false, kept);
}

}  // namespace

bool is_lambda_introducer() {
  // "[" followed by "]", "=", "&", "this" or an identifier then "," "]"
  // "=" ... : everything the expression scanner meets at "[" in C++ is a
  // lambda (designators are recognised before the scanner is reached).
  return current_token.kind == tok_lbracket;
}

// A lambda of a default member initializer read again: the closure its
// first reading made, its object made here. Init-captures are read again:
// their values are this reading's (another constructor's "this").
void reuse_initializer_closure(lambda_record* l, operand* result) {
  std::vector<capture> kept = l->captures;
  lambda_record again;
  again.position = current_token.position;
  again.base_depth = scope_stack_depth;
  again.outer_this_type = l->outer_this_type;
  again.closure = l->closure;
  open_lambdas.push_back(&again);
  scan_lambda_captures(&again);
  open_lambdas.pop_back();
  for (std::size_t i = 0; i < again.captures.size() && i < l->captures.size(); ++i)
    if (l->captures[i].has_init && again.captures[i].has_init) l->captures[i].init = again.captures[i].init;
  if (again.init_scope_depth >= 0 && scope_stack_depth == again.init_scope_depth) pop_scope();
  // The rest was read the first time.
  while (current_token.kind != tok_lbrace && current_token.kind != tok_end_of_source &&
         current_token.kind != tok_semicolon) {
    if (current_token.kind == tok_lparen || current_token.kind == tok_lbracket) skip_balanced_tokens();
    next_token();
  }
  if (current_token.kind == tok_lbrace) {
    skip_balanced_tokens();
    next_token();
  }
  build_closure_object(l, result);
  result->position = l->position;
  l->captures = std::move(kept);
}

void parse_lambda_expression(operand* result) {
  check_nesting_depth("lambda expression");
  // Each level's names hold those of all enclosing levels: deeper nests
  // would cost time out of all proportion.
  if (open_lambdas.size() >= max_lambda_nesting) {
    error_position = current_token.position;
    catastrophe_here_str("lambda expression too deeply nested", 1553);
  }
  // A default member initializer's closure is made once, whichever
  // constructor reads the initializer.
  std::vector<lambda_record*>* field_closures = nullptr;
  const default_argument_read* default_read = innermost_default_read();
  if (!default_read && !initializer_reads.empty() && open_lambdas.size() == initializer_reads.back().open_lambdas) {
    const il_field* field = initializer_reads.back().field;
    field_closures = &initializer_closures[field];
    const auto made = static_cast<std::size_t>(closures_in_context[field]);
    if (made < field_closures->size()) {
      ++closures_in_context[field];
      reuse_initializer_closure((*field_closures)[made], result);
      return;
    }
  }
  auto owned = std::make_unique<lambda_record>();
  lambda_record* l = owned.get();
  if (field_closures) field_closures->push_back(l);
  records.push_back(std::move(owned));
  l->position = current_token.position;
  l->base_depth = scope_stack_depth;
  l->outer = current_lambda();
  l->outer_this_type = enclosing_this_type();
  if (l->outer_this_type && !is_pointer_type(l->outer_this_type)) l->outer_this_type = nullptr;
  if (l->outer_this_type)
    l->outer_this_type = make_qualified_type(l->outer_this_type, 0);
  l->context = function_scope_depth >= 0 ? static_cast<const void*>(current_function_routine())
                                         : static_cast<const void*>(scope_stack[closure_declaration_depth()].scope);
  if (function_scope_depth < 0 && !l->outer && initialized_variable) {
    l->context_variable = initialized_variable;
    l->context = initialized_variable;
    if (entity_is_class_member(&initialized_variable->header) && initialized_variable->header.parent_scope)
      l->context_class = static_cast<il_type*>(initialized_variable->header.parent_scope->associated_entity);
  }
  if (!initializer_reads.empty() && !default_read) {
    const member_initializer_read& read = initializer_reads.back();
    // A lambda of the function that reads the initializer does not hold it.
    if (open_lambdas.size() == read.open_lambdas) {
      l->outer = nullptr;
      l->context_field = read.field;
      l->context_class = read.cls;
      l->context = read.field;
    }
  }
  if (default_read) place_default_argument_closure(l, *default_read);
  l->members_shared = closure_members_shared(l);
  l->number = closures_in_context[l->context]++;
  if (gnu_cpp_mode() && !cpp11_mode()) warning_at_if_enabled(2667, &l->position);
  l->closure = make_closure_class(l);
  record_of_closure[l->closure] = l;
  open_lambdas.push_back(l);
  scan_lambda_captures(l);
  // One list of one notation, GNU or standard, as g++ reads it there: a
  // second list is read where attributes after a parameter list stand.
  if (current_token.kind == tok_attribute) l->introducer_attributes = scan_gnu_attribute_list(1);
  else if (token_starts_attribute()) l->introducer_attributes = scan_standard_attribute_list(1);
  for (capture& c : l->captures)
    if (!c.field) make_capture_field(l, &c);

  class_def_state cs{};
  cs.cls = l->closure;
  cs.counter = 1;
  cs.no_member_yet = true;
  cs.current_access = 0;
  push_scope_simple(sck_class_struct_union, l->closure, nullptr, -1);
  int class_depth = scope_stack_depth;

  bool ok = true;
  if (cpp14_mode() && current_token.kind == tok_lparen && generic_parameters_ahead()) {
    // The call operators are made for the calls' argument types.
    ok = cache_generic_lambda(l);
    if (ok) note_generic_body_names(l);
  } else {
    decl_info info;
    init_decl_info(&info);
    bool is_mutable = false;
    il_attribute* attributes = nullptr;
    il_type* routine_type = scan_lambda_declarator(l, &info, &is_mutable, &attributes);
    ok = routine_type && declare_call_operator(l, routine_type, attributes) && parse_call_operator_body(l, &info);
    release_decl_list(info.params);
  }
  open_lambdas.pop_back();
  if (ok && !l->generic_tokens && l->captures.empty() && (gnu_cpp_mode() || !l->has_default))
    declare_pointer_conversion(l, l->call_operator);
  cs.last_field = l->last_field;
  complete_class_definition(l->closure, declaration_scope_depth, &cs);
  delete_closure_default_members(l->closure);
  if (scope_stack_depth == class_depth) pop_scope();
  if (l->init_scope_depth >= 0 && scope_stack_depth == l->init_scope_depth) pop_scope();
  // A generic lambda's closure is named from its call operator template's
  // signature, whether or not it is ever called.
  if (ok && l->generic_tokens && signature_readable(l)) make_generic_instance(l, nullptr, true);
  if (ok && l->generic_tokens) check_generic_body(l);
  // The conversion and the invoker are defined when the conversion is
  // used (like implicit members, they are not emitted otherwise).
  if (!ok) {
    make_error_operand(result);
    result->position = l->position;
    return;
  }
  build_closure_object(l, result);
  result->position = l->position;
}

bool reference_through_closure(fe_symbol* s, const source_position* pos, operand* result) {
  lambda_record* l = current_lambda();
  if (!l || !s || s->kind != sk_variable) return false;
  auto* v = static_cast<il_variable*>(s->data);
  if (!is_automatic(v)) return false;
  int depth = variable_scope_depth(s);
  if (depth < 0 || depth > l->base_depth) return false;
  // A name whose value is not used ("sizeof x") needs no capture.
  expr_context* ctx = curr_expr_context;
  if (ctx && (ctx->kind == eck_unevaluated || ctx->unevaluated) && !find_capture(l, s)) return false;
  capture* c = find_capture(l, s);
  // A generic lambda's closure was completed with the captures its body's
  // names could need.
  if (!c && l->generic_tokens && l->has_default)
    subsystem_not_available("generic lambdas naming an enclosing variable their capture default did not capture");
  if (!c) {
    if (!l->has_default) {
      // A const variable with a constant arithmetic value ("const int n =
      // 3;") names that value without a capture, as g++ takes it: the
      // value is read, not the object ("x * n", "int a[n]", "case n:").
      if (il_constant* value = get_variable_constant_value(v)) {
        if (value->kind == ck_integer || value->kind == ck_float) {
          make_variable_constant_operand(value, v, result);
          result->flags2 |= of2_uncaptured_value;
          result->position = *pos;
          return true;
        }
      }
      error_at(1890, pos);
      make_error_operand(result);
      result->position = *pos;
      return true;
    }
    if (int message = capture_message(v)) {
      error_at(message, pos);
      make_error_operand(result);
      result->position = *pos;
      return true;
    }
    if (!enclosing_lambdas_allow(l, depth, s)) {
      error_at(2032, pos);
      make_error_operand(result);
      result->position = *pos;
      return true;
    }
    c = add_capture(l, s, l->default_by_reference, true, pos);
  }
  capture_member_operand(c, pos, result);
  return true;
}

int lambda_this_operand(const source_position* pos, operand* result) {
  lambda_record* l = current_lambda();
  if (!l) return 0;
  auto fail = [&](int message) {
    error_at(message, pos);
    make_error_operand(result);
    result->position = *pos;
    return -1;
  };
  if (!l->outer_this_type) return fail(259);
  capture* c = find_this_capture(l);
  if (!c) {
    if (!l->has_default || !enclosing_lambdas_allow(l, -1, nullptr)) return fail(1893);
    c = add_capture(l, nullptr, false, true, pos);
  }
  capture_member_operand(c, pos, result);
  apply_operand_conversions(result, 0);
  result->position = *pos;
  return 1;
}

il_type* lambda_enclosing_this_class(bool* in_lambda) {
  lambda_record* l = current_lambda();
  *in_lambda = l != nullptr;
  if (!l || !l->outer_this_type) return nullptr;
  return skip_typerefs(pointed_to_type(l->outer_this_type));
}

bool lambda_return_type_deduced(il_type** type) {
  lambda_record* l = current_lambda();
  if (!l || !l->deduce_return) return false;
  il_type* t = skip_typerefs(l->call_operator->type);
  *type = l->return_deduced ? t->routine.return_type : nullptr;
  return true;
}

void deduce_lambda_return_type(il_type* type, const source_position* pos) {
  lambda_record* l = current_lambda();
  if (!l || !l->deduce_return) return;
  il_type* t = skip_typerefs(l->call_operator->type);
  if (l->return_deduced) {
    il_type* previous = t->routine.return_type;
    if (!is_error_type(type) && !is_error_type(previous) && skip_typerefs(type) != skip_typerefs(previous) &&
        !(is_void_type(type) && is_void_type(previous)))
      error_at_type_type(2706, pos, type, previous);
    return;
  }
  l->return_deduced = true;
  t->routine.return_type = type;
}

void use_closure_conversion(il_routine* r) {
  if (!r || r->special_kind != sfk_conversion) return;
  fe_symbol* s = r->header.symbol;
  il_type* cls = s && symbol_is_member(s) ? static_cast<il_type*>(s->parent) : nullptr;
  auto it = cls ? record_of_closure.find(cls) : record_of_closure.end();
  if (it == record_of_closure.end()) return;
  lambda_record* l = it->second;
  if (r->routine_flags[2] & rf2_defined) return;
  for (const lambda_record::pointer_conversion& c : l->conversions)
    if (c.conversion == r) define_pointer_conversion(l, c);
}

bool is_closure_class(const il_type* cls) { return record_of_closure.count(cls) != 0; }

std::size_t closure_class_count() { return record_of_closure.size(); }

il_routine* closure_call_operator(const il_type* cls) {
  auto it = record_of_closure.find(cls);
  return it == record_of_closure.end() ? nullptr : it->second->call_operator;
}

int closure_number(const il_type* cls) {
  auto it = record_of_closure.find(cls);
  return it == record_of_closure.end() ? 0 : it->second->number;
}

void begin_member_initializer_closures(il_field* field, il_type* cls) {
  initializer_reads.push_back({field, cls, open_lambdas.size()});
  // Every reading numbers the member's closures from 0 again.
  closures_in_context.erase(field);
}

void end_member_initializer_closures() { initializer_reads.pop_back(); }

void begin_default_argument_closures(const il_routine* function, const il_param_type* parameter) {
  il_type* cls = nullptr;
  if (function && entity_is_class_member(&function->header) && function->header.parent_scope)
    cls = static_cast<il_type*>(function->header.parent_scope->associated_entity);
  default_reads.push_back({function, parameter, cls, open_lambdas.size(), initializer_reads.size()});
}

void end_default_argument_closures() { default_reads.pop_back(); }

const il_routine* closure_default_function(const il_type* cls, int* from_end) {
  auto it = record_of_closure.find(cls);
  if (it == record_of_closure.end() || !it->second->default_function) return nullptr;
  *from_end = it->second->default_from_end;
  return it->second->default_function;
}

const il_type* closure_context_class(const il_type* cls) {
  auto it = record_of_closure.find(cls);
  return it == record_of_closure.end() || it->second->outer || it->second->restored_nested ? nullptr
                                                                                         : it->second->context_class;
}

const il_field* closure_context_field(const il_type* cls) {
  auto it = record_of_closure.find(cls);
  return it == record_of_closure.end() ? nullptr : it->second->context_field;
}

il_variable* set_closure_context_variable(il_variable* v) {
  il_variable* saved = initialized_variable;
  initialized_variable = v;
  return saved;
}

const il_variable* closure_context_variable(const il_type* cls) {
  auto it = record_of_closure.find(cls);
  if (it == record_of_closure.end()) return nullptr;
  // A closure inside another takes the outer one's context through its scope.
  return it->second->outer || it->second->restored_nested ? nullptr : it->second->context_variable;
}

bool make_generic_call_operator(il_type* cls, expr_list* arguments) {
  auto it = record_of_closure.find(cls);
  return it == record_of_closure.end() || !it->second->generic_tokens || make_generic_instance(it->second, arguments);
}

fe_symbol* generic_call_operator_template(il_type* cls) {
  lambda_record* l = record_of_closure.at(cls);
  if (!l->call_template) {
    name_locator name = empty_name_locator;
    make_operator_name_locator(l->position, &name, 41);
    l->call_template = alloc_symbol(sk_function_template, name.identifier, l->position);
  }
  return l->call_template;
}

bool generic_lambda_parameter_type(il_type* declared, int index, il_type** type) {
  generic_call* call = deducing_call;
  if (!call || open_lambdas.empty() || open_lambdas.back() != call->lambda || index < 0) return false;
  const auto at = static_cast<std::size_t>(index);
  if (call->signature) {
    generic_lambda_signature& sig = call->lambda->signature;
    if (sig.params.size() <= at) {
      sig.params.resize(at + 1);
      sig.deduced.resize(at + 1);
    }
    sig.params[at] = declared;
    sig.deduced[at] = true;
    *type = declared;
    return true;
  }
  if (call->check) {
    // Each "auto" an int, as an lvalue argument would make it; the checked
    // statements name no parameter.
    operand probe;
    make_type_placeholder_operand(&probe, get_integer_type(ik_int));
    il_type* value = nullptr;
    if (!deduce_auto_type(&probe, declared, &value, type)) {
      call->failed = true;
      *type = get_error_type();
    }
    return true;
  }
  expr_list_element* a = call->arguments;
  for (int i = 0; a && i < index; ++i) a = a->next;
  il_type* value = nullptr;
  if (!a || a->kind != elk_operand || !deduce_auto_type(element_operand(a), declared, &value, type)) {
    call->failed = true;
    *type = get_error_type();
  }
  if (call->deduced.size() <= at) call->deduced.resize(at + 1);
  call->deduced[at] = value;
  return true;
}

namespace {

// Whether a default's tokens depend on the call operator's parameters:
// they name one of them (in an unevaluated operand, or its type through
// decltype), or hold a lambda, whose closure belongs to each instance.
bool default_over_parameters(const lambda_record* l, const token_cache* tokens) {
  token_kind before = tok_equal;
  for (const cached_token* t = tokens->first; t; before = t->kind, t = t->next) {
    if (t->kind == tok_lbracket && before != tok_identifier && before != tok_rparen && before != tok_rbracket)
      return true;
    if (t->kind != tok_identifier || t->payload_kind != cp_locator) continue;
    if (before == tok_dot || before == tok_arrow || before == tok_colon_colon) continue;
    name_locator locator = t->payload.locator;
    locator.symbol = nullptr;
    fe_symbol* s = lookup_identifier(&locator, 0);
    const int depth = s ? symbol_scope_depth(s) : -1;
    if (depth > l->base_depth && scope_stack[depth].kind == sck_func_prototype) return true;
  }
  return false;
}

}  // namespace

void scan_generic_signature_default() {
  lambda_record* l = deducing_call->lambda;
  const source_position first = current_token.position;
  token_cache* tokens = capture_default_argument_tokens();
  if (!tokens->first || default_over_parameters(l, tokens)) {
    release_token_cache(tokens);
    return;
  }
  // Read for its messages now, as for a function template's default that
  // names none of its parameters, even when no call ever makes an instance.
  // Its warnings are left to the instances, which read it again.
  append_end_token_to_cache(tokens);
  const int errors_before = error_count;
  const int saved_threshold = reporting_threshold;
  reporting_threshold = std::max(reporting_threshold, static_cast<int>(ds_discretionary));
  replay_token_cache(tokens);
  check_default_argument();
  if (current_token.kind != tok_end_of_source) {
    if (error_count == errors_before) error_at(18, &current_token.position);
    while (current_token.kind != tok_end_of_source) next_token();
  }
  reporting_threshold = saved_threshold;
  next_token();
  release_token_cache(tokens);
  if (error_count != errors_before) l->reported_defaults.push_back(first);
}

bool skip_reported_generic_default() {
  generic_call* call = deducing_call;
  if (!call || call->signature || open_lambdas.empty() || open_lambdas.back() != call->lambda) return false;
  // The check of the body reads no default: a call's instance does.
  if (call->check) {
    release_token_cache(capture_default_argument_tokens());
    return true;
  }
  const std::vector<source_position>& reported = call->lambda->reported_defaults;
  const source_position at = current_token.position;
  if (std::none_of(reported.begin(), reported.end(),
                   [&](const source_position& p) { return compare_positions(p, at) == 0; }))
    return false;
  release_token_cache(capture_default_argument_tokens());
  return true;
}

bool reading_generic_lambda_signature() {
  return deducing_call && deducing_call->signature && !open_lambdas.empty() &&
         open_lambdas.back() == deducing_call->lambda;
}

int generic_signature_pack_parameter() {
  return reading_generic_lambda_signature() ? deducing_call->lambda->signature.pack : -1;
}

void generic_lambda_signature_unreadable() {
  if (reading_generic_lambda_signature()) deducing_call->failed = true;
}

const generic_lambda_signature* generic_closure_signature(const il_type* cls) {
  auto it = record_of_closure.find(cls);
  return it != record_of_closure.end() && it->second->signature.read ? &it->second->signature : nullptr;
}

const std::vector<il_type*>* generic_instance_arguments(const il_routine* call_operator) {
  auto it = instance_arguments.find(call_operator);
  return it == instance_arguments.end() ? nullptr : &it->second;
}

const il_routine* generic_conversion_call_operator(const il_routine* r) {
  auto it = generic_conversion_operators.find(r);
  return it == generic_conversion_operators.end() ? nullptr : it->second;
}

fe_symbol* generic_closure_conversion(il_type* type, il_type* target) {
  il_type* cls = skip_typerefs(type);
  auto it = cls ? record_of_closure.find(cls) : record_of_closure.end();
  if (it == record_of_closure.end()) return nullptr;
  lambda_record* l = it->second;
  if (!l->generic_tokens || !l->captures.empty() || (l->has_default && !gnu_cpp_mode())) return nullptr;
  il_type* t = target ? skip_typerefs(target) : nullptr;
  if (t && is_reference_type(t)) t = skip_typerefs(pointed_to_type(t));
  if (!t || !is_pointer_type(t)) return nullptr;
  il_type* f = skip_typerefs(pointed_to_type(t));
  if (!f || !is_routine_type(f) || (f->routine.routine_supplement->routine_type_flags & rtf_has_ellipsis))
    return nullptr;
  auto made = [&]() -> fe_symbol* {
    for (const lambda_record::pointer_conversion& c : l->conversions)
      if (same_parameter_types(c.call_operator->type, f)) return c.conversion->header.symbol;
    return nullptr;
  };
  if (fe_symbol* c = made()) return c;
  // The call operator for the target's parameter types, as a call with
  // arguments of those types makes it.
  expr_list arguments{};
  for (il_param_type* p = f->routine.routine_supplement->first_param; p; p = p->next) {
    il_type* pt = skip_typerefs(p->type);
    operand o;
    make_type_placeholder_operand(&o, is_reference_type(pt) ? pointed_to_type(pt) : p->type);
    if (!is_lvalue_reference_type(pt)) make_operand_xvalue(&o);
    list_add(&arguments, make_operand_element(&o), false);
  }
  make_generic_instance(l, &arguments);
  for (il_routine* r : l->instances) {
    if (!same_parameter_types(r->type, f)) continue;
    // Declared as members: in the closure class reopened.
    const bool reopened = reactivate_class_scopes_ext(l->closure, false);
    declare_pointer_conversion(l, r);
    if (reopened) end_class_scope_reactivation();
    // Made after the class is complete: the unit's routines list them, as
    // they list the call operator.
    if (fe_symbol* c = made()) {
      add_routine_to_scope(l->conversions.back().invoker, 0);
      add_routine_to_scope(l->conversions.back().conversion, 0);
      return c;
    }
    break;
  }
  return made();
}

bool closures_made_since(std::size_t first, std::vector<closure_state>* out, const char** why) {
  out->clear();
  if (!open_lambdas.empty() || !initializer_reads.empty() || deducing_call || first > records.size()) {
    *why = "the header prefix ends inside a lambda expression";
    return false;
  }
  for (std::size_t i = first; i < records.size(); ++i) {
    const lambda_record& l = *records[i];
    if (l.default_function || l.home_depth >= 0) {
      *why = "the header prefix holds lambdas of default arguments read away from their declarations";
      return false;
    }
    // A generic lambda's instances re-enter what it names; one in or
    // around another lambda would need the other's instances too.
    const bool generic = l.generic_tokens != nullptr;
    const bool nested_generic = std::any_of(records.begin() + static_cast<std::ptrdiff_t>(first), records.end(),
                                            [&](const std::unique_ptr<lambda_record>& o) {
                                              return o->outer == &l && (generic || o->generic_tokens);
                                            });
    if (generic && (l.outer || l.restored_nested || nested_generic || l.introducer_attributes || l.init_scope_depth >= 0 ||
                    l.call_template ||
                    std::any_of(l.captures.begin(), l.captures.end(), [](const capture& c) { return c.has_init; }))) {
      *why = "the header prefix holds generic lambda expressions of other kinds";
      return false;
    }
    if (!generic && (nested_generic || (l.outer && l.outer->generic_tokens))) {
      *why = "the header prefix holds generic lambda expressions of other kinds";
      return false;
    }
    // A member initializer's closure is made again from its record with
    // the captures a later reading reads: "this" is all it may hold
    // without the reading's values.
    const bool of_field_reads_more = l.context_field && std::any_of(l.captures.begin(), l.captures.end(), [](const capture& c) {
      return c.symbol || c.has_init;
    });
    if (of_field_reads_more || (!l.call_operator && !generic) || !l.closure) {
      *why = "the header prefix holds lambda expressions of other kinds";
      return false;
    }
    closure_state st;
    st.closure = l.closure;
    st.call_operator = l.call_operator;
    st.position = l.position;
    st.context = l.context;
    st.number = l.number;
    st.context_variable = l.context_variable;
    st.context_class = l.context_class;
    st.nested = l.outer != nullptr || l.restored_nested;
    st.members_shared = l.members_shared;
    st.context_field = l.context_field;
    st.outer_this_type = l.outer_this_type;
    for (const capture& c : l.captures)
      st.captures.push_back({c.field, c.symbol == nullptr, c.by_reference, c.implicit, c.position,
                             generic ? c.symbol : nullptr});
    if (generic) {
      st.generic_tokens = l.generic_tokens;
      st.base_depth = l.base_depth;
      st.base_scope_number = l.base_scope_number;
      st.end_position = l.end_position;
      st.has_default = l.has_default;
      st.default_by_reference = l.default_by_reference;
      st.instances = l.instances;
      for (const il_routine* r : l.instances) {
        auto it = instance_arguments.find(r);
        st.instance_arguments.push_back(it != instance_arguments.end() ? it->second : std::vector<il_type*>{});
      }
      st.signature = l.signature;
      st.local_names = l.local_names;
      st.home_class = l.home_class;
      st.home_namespace = l.home_namespace;
      st.reported_defaults = l.reported_defaults;
    }
    st.conversions = l.conversions;
    if (auto it = closure_default_constructors.find(l.closure); it != closure_default_constructors.end()) {
      st.default_constructor = it->second.routine;
      st.default_trivial = it->second.trivial;
      st.default_declared_deleted = it->second.routine && declared_only_to_be_deleted(it->second.routine);
    }
    out->push_back(std::move(st));
  }
  return true;
}

void add_restored_closure(const closure_state& st) {
  auto owned = std::make_unique<lambda_record>();
  lambda_record* l = owned.get();
  records.push_back(std::move(owned));
  l->closure = st.closure;
  l->call_operator = st.call_operator;
  l->position = st.position;
  l->context = st.context;
  l->number = st.number;
  l->context_variable = st.context_variable;
  l->context_class = st.context_class;
  l->restored_nested = st.nested;
  l->members_shared = st.members_shared;
  l->context_field = st.context_field;
  l->outer_this_type = st.outer_this_type;
  // A restored capture of a variable is never read again (but for a
  // generic lambda's instances, which find it by its symbol): only the
  // closure's member is kept.
  for (const closure_state::capture_member& m : st.captures) {
    capture c;
    c.symbol = m.symbol;
    c.field = m.field;
    c.by_reference = m.by_reference;
    c.implicit = m.implicit;
    c.position = m.position;
    l->captures.push_back(std::move(c));
    l->last_field = m.field;
  }
  if (l->context_field) initializer_closures[l->context_field].push_back(l);
  l->conversions = st.conversions;
  if (st.generic_tokens) {
    l->generic_tokens = st.generic_tokens;  // owned from now
    l->base_depth = st.base_depth;
    l->base_scope_number = st.base_scope_number;
    l->end_position = st.end_position;
    l->has_default = st.has_default;
    l->default_by_reference = st.default_by_reference;
    l->instances = st.instances;
    for (std::size_t i = 0; i < st.instances.size() && i < st.instance_arguments.size(); ++i)
      instance_arguments[st.instances[i]] = st.instance_arguments[i];
    l->signature = st.signature;
    l->local_names = st.local_names;
    l->home_class = st.home_class;
    l->home_namespace = st.home_namespace;
    l->reported_defaults = st.reported_defaults;
    for (const lambda_record::pointer_conversion& c : l->conversions)
      generic_conversion_operators[c.invoker] = generic_conversion_operators[c.conversion] = c.call_operator;
  }
  record_of_closure[l->closure] = l;
  closure_default_constructors[l->closure] = {st.default_constructor, st.default_trivial};
  if (st.default_constructor && st.default_declared_deleted) add_restored_deleted_only_constructor(st.default_constructor);
  int& next = closures_in_context[l->context];
  next = std::max(next, l->number + 1);
}

void reset_lambda_closures_for_tu() {
  deducing_call = nullptr;
  generic_instance_depth = 0;
  closed_scope_instances.clear();
  initialized_variable = nullptr;
  initializer_reads.clear();
  default_reads.clear();
  initializer_closures.clear();
  open_lambdas.clear();
  record_of_closure.clear();
  instance_arguments.clear();
  generic_conversion_operators.clear();
  closures_in_context.clear();
  records.clear();
}

