/*
 * Turns the qualified name after "typename" into a type, either the member it names or a
 * dependent-name type that stands for it. scan_dependent_typename copies the name's tokens into a
 * cache, and qualified_type splits them at the last "::" and recurses on the part before it.
 * member_of then joins each scope with its next component, resolving it at once when the scope is
 * known. Otherwise it stores scope, name and arguments in a heap record reached through the type's
 * parameter supplement. When a concrete scope is at hand, resolve_dependent_name does the lookup
 * from such a record.
 */
#include "cfe/template/dependent_names.h"

#include "cfe/class/nested_instance_classes.h"
#include "cfe/template/function_templates.h"

#include <vector>

#include "cfe/diag/diag_entry.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/lookup.h"
#include "cfe/names/namespace_lookup.h"
#include "cfe/names/placeholders.h"
#include "cfe/names/using_directives.h"
#include "cfe/names/symbols.h"
#include "cfe/names/template_args.h"
#include "cfe/decl/decl_services.h"
#include "cfe/template/class_templates.h"
#include "cfe/template/template_types.h"
#include "cfe/types/types.h"

namespace {

// il_template_param_part::param_kind of a dependent name.
constexpr std::uint8_t dependent_name_kind = 2;

il_type* make_dependent_name_type(il_type* scope, identifier_entry* name, il_template_arg* args, bool template_form,
                                  const source_position& position) {
  auto* n = static_cast<dependent_name*>(fe_xmalloc(sizeof(dependent_name)));
  *n = dependent_name{scope, name, args, template_form};
  il_type* t = make_type(tk_template_param);
  t->header.position = position;
  set_il_entity_name(&t->header, name);
  t->template_param.param_kind = dependent_name_kind;
  il_template_param_type_supplement* s = t->template_param.param_supplement;
  s->owner = t;
  // The supplement's word holds the record's address here, while ordinary template parameters keep
  // flag bits in it. The kind set above tells the two apart, so test param_kind before reading the
  // word as a pointer.
  s->word = reinterpret_cast<std::uintptr_t>(n);
  return t;
}

bool depends(const il_type* t) { return type_uses_template_params(t) || dependent_name_of(t); }

// Looks at type and non-type arguments; a template argument does not make the list dependent here.
// A non-type argument counts when its constant is itself of kind ck_template_param.
bool args_depend(const il_template_arg* args) {
  for (const il_template_arg* a = args; a; a = a->next) {
    if (a->arg_kind == tak_type && depends(static_cast<const il_type*>(a->value))) return true;
    if (a->arg_kind == tak_nontype && a->value && static_cast<const il_constant*>(a->value)->kind == ck_template_param)
      return true;
  }
  return false;
}

// Reads the tokens (with an end token appended) in place of the input:
// the parse starts at the first of them; the token current before is
// current again after them.
template <class Parse>
auto read_tokens(const std::vector<cached_token*>& tokens, Parse parse) {
  token_cache* cache = alloc_token_cache();
  init_token_cache(cache, true);
  // Copies go into the cache because it is released below while the caller's tokens live on. The
  // copies keep just identifier and position, so each name is looked up afresh when parsed.
  for (const cached_token* t : tokens) append_cached_token(cache, copy_token_unresolved(t));
  append_end_token_to_cache(cache);
  replay_token_cache(cache);  // its first token is current
  auto result = parse();
  // Tokens the parse left over are reported once and skipped up to the end token; stopping earlier
  // would leave them to be read as part of the surrounding input.
  if (current_token.kind != tok_end_of_source) {
    error_at(65, &current_token.position);
    while (current_token.kind != tok_end_of_source) next_token();
  }
  next_token();
  release_token_cache(cache);
  return result;
}

// The last "::" outside brackets that is not the leading one (npos: none).
std::size_t last_separator(const std::vector<cached_token*>& tokens) {
  // For "A<B::C>::type" the "::" at index 3 is met at angle depth 1 and ignored, and the one at
  // index 6 is returned. Testing i > 0 keeps a leading "::" from splitting off an empty prefix.
  int depth = 0, parens = 0;
  std::size_t found = static_cast<std::size_t>(-1);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    token_kind k = tokens[i]->kind;
    if (k == tok_lparen || k == tok_lbracket) ++parens;
    else if (k == tok_rparen || k == tok_rbracket) --parens;
    else if (parens > 0) continue;  // "(a > b)": a value, no bracket
    else if (k == tok_less) ++depth;
    else if (k == tok_greater) --depth;
    else if (k == tok_shift_right) depth -= 2;
    else if (k == tok_colon_colon && depth == 0 && i > 0) found = i;
  }
  return found;
}

il_type* qualified_type(const std::vector<cached_token*>& tokens);

// "name", "template name<args>" or "name<args>" after the last "::".
il_type* member_of(il_type* scope, const std::vector<cached_token*>& last) {
  std::size_t i = 0;
  bool template_form = false;
  if (i < last.size() && last[i]->kind == tok_template) {
    template_form = true;
    ++i;
  }
  // A component must be an identifier that still carries its locator; an empty list, as after a
  // trailing "::", also ends here with the error type.
  if (i >= last.size() || last[i]->kind != tok_identifier || last[i]->payload_kind != cp_locator) {
    error_at(40, last.empty() ? &current_token.position : &last[0]->position);
    return get_error_type();
  }
  identifier_entry* name = last[i]->payload.locator.identifier;
  source_position position = last[i]->position;
  il_template_arg* args = nullptr;
  if (i + 1 < last.size()) {
    std::vector<cached_token*> arg_tokens(last.begin() + static_cast<std::ptrdiff_t>(i) + 1, last.end());
    bool error = false;
    args = read_template_arg_tokens(arg_tokens, &error);
    if (error) return get_error_type();
    // Set even when "template" was not written. "name<>" yields a null argument list, so this flag
    // is what distinguishes it from a plain name.
    template_form = true;
  }
  // Tested after the arguments are read, so mistakes in them are still reported, but a bad scope
  // gets no second message.
  if (is_error_type(scope)) return scope;
  if (depends(scope)) return make_dependent_name_type(scope, name, args, template_form, position);
  dependent_name n{scope, name, args, template_form};
  if (args_depend(args)) {
    // "typename A::template B<T>" with A known: the member template's
    // instance over the parameters, the type "A::B<T>" names (a definition
    // outside the class must match the declaration that spells it so).
    if (il_type* t = resolve_dependent_name(&n, scope, args)) return t;
    // The class is known but the arguments are not, so a failed lookup is no error yet: the name
    // stays dependent.
    return make_dependent_name_type(scope, name, args, template_form, position);
  }
  il_type* t = resolve_dependent_name(&n, scope, args);
  if (!t) {
    error_at_str(626, &position, name->name);  // not a type name
    return get_error_type();
  }
  return t;
}

}  // namespace

// Steps two tokens at a time, name then "::". An empty list or a lone "::" gives false because no
// component was read, and a trailing "::" after a namespace is accepted.
bool tokens_name_namespace(const std::vector<cached_token*>& tokens, il_namespace** named) {
  std::size_t i = 0;
  bool global = !tokens.empty() && tokens[0]->kind == tok_colon_colon;
  if (global) ++i;
  il_namespace* ns = nullptr;
  bool first = true;
  for (; i < tokens.size(); i += 2) {
    const cached_token* t = tokens[i];
    if (t->kind != tok_identifier || t->payload_kind != cp_locator || !t->payload.locator.identifier) return false;
    if (i + 1 < tokens.size() && tokens[i + 1]->kind != tok_colon_colon) return false;
    name_locator locator = empty_name_locator;
    locator.identifier = t->payload.locator.identifier;
    locator.position = t->position;
    // The first component is looked up from the current scope, or in the global namespace after a
    // leading "::"; later ones are sought inside the namespace found so far.
    fe_symbol* s = first ? (global ? lookup_in_global_namespace(&locator, 0) : lookup_identifier(&locator, 0))
                         : lookup_in_namespace_qualified(ns, &locator, 0);
    s = s ? symbol_target(s) : nullptr;
    if (!s || s->kind != sk_namespace) return false;
    ns = skip_namespace_aliases(static_cast<il_namespace*>(s->data));
    first = false;
  }
  if (named) *named = ns;
  return !first;
}

namespace {

bool names_namespace(const std::vector<cached_token*>& tokens) { return tokens_name_namespace(tokens, nullptr); }

// "A<T>::B::type" recurses with "A<T>::B" and then "A<T>", which has no separator and is read as
// an ordinary type. On the way back member_of adds "B" and then "type".
il_type* qualified_type(const std::vector<cached_token*>& tokens) {
  std::size_t sep = last_separator(tokens);
  // "N::X<T>": a namespace's member is read as any qualified type name.
  if (sep == static_cast<std::size_t>(-1) ||
      names_namespace(std::vector<cached_token*>(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(sep))))
    return read_tokens(tokens, [] { return scan_type_id_argument(); });
  std::vector<cached_token*> prefix(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(sep));
  std::vector<cached_token*> last(tokens.begin() + static_cast<std::ptrdiff_t>(sep) + 1, tokens.end());
  return member_of(qualified_type(prefix), last);
}

}  // namespace

il_template_arg* read_template_arg_tokens(const std::vector<cached_token*>& tokens, bool* error) {
  return read_tokens(tokens, [&] {
    next_token();  // "<"
    // While ">" is a stop token it ends the argument list instead of being parsed as a comparison;
    // the lowering below must balance this.
    raise_stop_token(tok_greater);
    il_template_arg* a = current_token.kind == tok_greater ? nullptr : scan_template_args_by_form(true);
    lower_stop_token(tok_greater);
    if (current_token.kind == tok_shift_right) split_shift_token();
    // Tokens beyond this ">" are left for read_tokens to report. *error is written on failure
    // alone, so the caller must initialize it to false.
    if (current_token.kind == tok_greater) next_token();
    else *error = true;
    return a;
  });
}

il_type* scan_dependent_typename() {
  // The qualified name: ["::"] {["template"] name ["<" ... ">"] "::"} name ["<" ... ">"].
  std::vector<cached_token*> tokens;
  token_cache* cache = alloc_token_cache();
  init_token_cache(cache, true);
  auto take = [&] {
    cache_current_token(cache);
    next_token();
  };
  if (current_token.kind == tok_colon_colon) {
    take();
  } else if (current_token.kind == tok_decltype) {
    // "decltype(e)::name": the decltype is the first component.
    take();
    int parens = 0;
    // The body runs before the test so that the opening "(" is counted first: "decltype(f(x))"
    // takes parens through 1, 2, 1 and 0, then stops.
    do {
      if (current_token.kind == tok_lparen) ++parens;
      else if (current_token.kind == tok_rparen) --parens;
      take();
    } while (parens > 0 && current_token.kind != tok_end_of_source);
    if (current_token.kind == tok_colon_colon) take();
  }
  for (;;) {
    if (current_token.kind == tok_template) take();
    if (current_token.kind != tok_identifier) break;
    take();
    if (current_token.kind == tok_less) {
      // Angle brackets count outside parentheses only: "(a > b)" is a value.
      int depth = 0, parens = 0;
      do {
        token_kind k = current_token.kind;
        if (k == tok_lparen || k == tok_lbracket) ++parens;
        else if (k == tok_rparen || k == tok_rbracket) --parens;
        else if (parens > 0) {
        } else if (k == tok_less) ++depth;
        else if (k == tok_greater) --depth;
        else if (k == tok_shift_right) {
          // At depth 1 just the first ">" of ">>" belongs to this name. After the split the loop
          // runs again, takes that ">" and leaves the other for the enclosing list. In "A<B<T>>"
          // the depth is 2, so the whole token closes both lists.
          if (depth == 1) {
            split_shift_token();
            continue;
          }
          depth -= 2;
        }
        take();
      } while ((depth > 0 || parens > 0) && current_token.kind != tok_end_of_source &&
               current_token.kind != tok_semicolon);
    }
    if (current_token.kind != tok_colon_colon) break;
    take();
  }
  // These pointers still belong to the cache, so it must not be released until qualified_type has
  // returned.
  for (cached_token* t = cache->first; t; t = t->next) tokens.push_back(t);
  il_type* result = tokens.empty() ? nullptr : qualified_type(tokens);
  release_token_cache(cache);
  if (!result) {
    error_at(40, &current_token.position);
    return get_error_type();
  }
  return result;
}

il_type* remake_dependent_name(const dependent_name* n, il_type* scope, il_template_arg* args) {
  // The record has no position of its own, so the new type takes that of the old scope.
  return make_dependent_name_type(scope, n->name, args, n->template_form, n->scope->header.position);
}

il_type* dependent_member_type(il_type* scope, identifier_entry* name, const source_position& position) {
  return make_dependent_name_type(scope, name, nullptr, false, position);
}

il_type* dependent_name_for_placeholder(il_type* type) {
  for (int depth = 0; depth < 64; ++depth) {
    if (!type || type->kind != tk_template_param || !(type->template_param.param_flags & 0x80)) return type;
    fe_symbol* s = type->header.symbol;
    if (!is_placeholder_symbol(s) || s->kind != sk_type || !symbol_is_member(s) || !s->identifier) return type;
    // The placeholder's parent is a class whose supplement leads to the type it stands for, which
    // becomes the scope of the rebuilt name. Without one, the type is returned unchanged.
    const symbol_class_supplement* cs = class_symbol_supplement(static_cast<il_type*>(s->parent));
    il_type* scope = cs ? cs->represented_type : nullptr;
    if (!scope) return type;
    // "C::a::b": the scope is itself such a member.
    scope = dependent_name_for_placeholder(scope);
    if (!depends(scope)) return type;
    return make_dependent_name_type(scope, s->identifier, nullptr, false, s->position);
  }
  return type;
}

const dependent_name* dependent_name_of(const il_type* type) {
  if (!type || type->kind != tk_template_param || type->template_param.param_kind != dependent_name_kind) return nullptr;
  const il_template_param_type_supplement* s = type->template_param.param_supplement;
  // A word of zero gives null, so a type of this kind may have no record and callers must check
  // the result.
  return s ? reinterpret_cast<const dependent_name*>(s->word) : nullptr;
}

bool is_dependent_name_type(const il_type* type) {
  return type && type->kind == tk_template_param && type->template_param.param_kind == dependent_name_kind;
}

void attach_dependent_name(il_type* type, const dependent_name& n) {
  // The record is copied to the heap, so n may be a temporary. The type must already have its
  // parameter supplement, which is not checked here.
  auto* record = static_cast<dependent_name*>(fe_xmalloc(sizeof(dependent_name)));
  *record = n;
  type->template_param.param_supplement->word = reinterpret_cast<std::uintptr_t>(record);
}

il_type* resolve_dependent_name(const dependent_name* n, il_type* scope, il_template_arg* args) {
  il_type* cls = skip_typerefs(scope);
  if (!cls || !is_class_type(cls)) return nullptr;
  // The class is instantiated before the lookup, which needs its members. n->scope supplies the
  // position and must be non-null even though the search is made in the scope argument.
  if (class_instance* inst = class_instance_of(cls)) instantiate_class_instance(inst, &n->scope->header.position);
  else make_nested_instance_class(cls);
  name_locator locator = empty_name_locator;
  locator.identifier = n->name;
  locator.position = cls->header.position;
  fe_symbol* s = lookup_in_scope_of(&locator, cls, 0);
  if (!s) return nullptr;
  if (n->template_form) {
    class_template_record* r = class_template_of(s);
    if (!r) return nullptr;
    // As when the alias is named directly: its type, whose instances are
    // made where a use needs them.
    if (r->alias_type) return alias_template_type(r, args, &locator.position);
    // Arguments that make no instance give null, like a missing member, and the caller decides
    // whether that is an error.
    class_instance* made = class_instance_for_args(r, args, &locator.position, true);
    return made ? made->cls : nullptr;
  }
  // Symbols that name no type, such as functions or constants, give null; member_of reports that
  // when neither scope nor arguments are dependent.
  switch (s->kind) {
    case sk_type:
    case sk_class_or_struct:
    case sk_union:
    case sk_enum:
      return static_cast<il_type*>(s->data);
    default:
      return nullptr;
  }
}
