// Friend classes and friend functions.
#include "cfe/class/friends.h"
#include "cfe/decl/operator_functions.h"

#include <cctype>
#include <string>
#include <vector>

#include "cfe/class/class_specifier.h"
#include "cfe/class/decl_records.h"
#include "cfe/class/deferred_members.h"
#include "cfe/class/member_functions.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/decl_state.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/diag/line_map.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/overload_sets.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"
#include "cfe/class/virtual_functions.h"
#include "cfe/decl/decl_services.h"
#include "cfe/decl/declarator_ids.h"
#include "cfe/decl/declarators.h"
#include "cfe/decl/member_definitions.h"
#include "cfe/decl/redeclarations.h"
#include "cfe/decl/function_decls.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/lookup.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/namespace_lookup.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/names/using_directives.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/keywords.h"
#include "cfe/template/class_templates.h"
#include "cfe/template/function_templates.h"

namespace {

// A token of a conversion function template's target type as written; a
// name of one of the template's parameters stands as its position, so that
// "operator T*" and "operator U*" compare equal.
struct shape_token {
  token_kind kind;
  const identifier_entry* id;
  int param;  // -1: not a parameter
  bool operator==(const shape_token& o) const { return kind == o.kind && id == o.id && param == o.param; }
};

// The target type's tokens after "operator" up to the parameter list's
// "(" (at the outer level), over the header's parameters.
std::vector<shape_token> conversion_shape(const cached_token* t, const std::vector<const identifier_entry*>& params) {
  std::vector<shape_token> shape;
  int level = 0;
  for (; t && t->kind != tok_end_of_source; t = t->next) {
    if (level == 0 && t->kind == tok_lparen) break;
    if (t->kind == tok_lparen || t->kind == tok_lbracket) ++level;
    if (t->kind == tok_rparen || t->kind == tok_rbracket) --level;
    shape_token s{t->kind, nullptr, -1};
    if (t->payload_kind == cp_locator) {
      s.id = t->payload.locator.identifier;
      for (std::size_t i = 0; i < params.size(); ++i)
        if (params[i] && params[i] == s.id) {
          s.param = static_cast<int>(i);
          s.id = nullptr;
        }
    }
    shape.push_back(s);
  }
  return shape;
}

std::vector<const identifier_entry*> param_names(const template_header* h) {
  std::vector<const identifier_entry*> names;
  for (int i = 0; h && i < h->count; ++i) names.push_back(h->params[i].name);
  return names;
}

std::vector<shape_token> conversion_shape(const cached_token* t, const template_header* h) {
  return conversion_shape(t, param_names(h));
}

// Whether a class template's definition declares, in its class body, a
// member function of the name (null: a conversion function template whose
// target type has the shape; with plain, a conversion function that is no
// template, its target type over the class template's own parameters): the
// members of an instance over the parameters are not made, so the tokens
// are read.
// The "{" of the body of the class `name` that the class body opened at
// `open` defines at its own level ("struct In {", "struct In : B {"), or
// null.
const cached_token* nested_class_body(const cached_token* open, const identifier_entry* name) {
  int depth = 0;
  for (const cached_token* t = open; t && t->kind != tok_end_of_source; t = t->next) {
    if (t->kind == tok_lbrace) ++depth;
    if (t->kind == tok_rbrace && --depth == 0) break;
    if (depth != 1 || !(t->kind == tok_class || t->kind == tok_struct || t->kind == tok_union)) continue;
    const cached_token* id = t->next;
    if (!id || id->payload_kind != cp_locator || id->payload.locator.identifier != name) continue;
    for (const cached_token* u = id->next; u && u->kind != tok_end_of_source; u = u->next) {
      if (u->kind == tok_lbrace) return u;
      if (u->kind == tok_semicolon || u->kind == tok_rbrace || u->kind == tok_lparen) break;
    }
  }
  return nullptr;
}

// Whether the class body opened at `open` names `name` at its own level.
bool mentioned_in_body(const cached_token* open, const identifier_entry* name) {
  int depth = 0;
  for (const cached_token* t = open; t && t->kind != tok_end_of_source; t = t->next) {
    if (t->kind == tok_lbrace) ++depth;
    if (t->kind == tok_rbrace && --depth == 0) break;
    if (depth == 1 && t->payload_kind == cp_locator && t->payload.locator.identifier == name) return true;
  }
  return false;
}

// The cv- and ref-qualifiers after the parameter list of a conversion
// function whose target type starts at `t` ("operator int() const"), as a
// mask; -1 when no list follows.
int conversion_qualifiers(const cached_token* t) {
  int level = 0;
  for (; t && t->kind != tok_end_of_source; t = t->next) {
    if (level == 0 && t->kind == tok_lparen) break;
    if (t->kind == tok_lparen || t->kind == tok_lbracket) ++level;
    if (t->kind == tok_rparen || t->kind == tok_rbracket) --level;
  }
  const cached_token* close = closing_parenthesis(t);
  return close ? function_qualifiers(close) : -1;
}

// The "{" of the body of the class `nested` names in the class template's
// definition ("A<T>::In::In2": In2's in In's), or null when one on the
// way is not defined there.
const cached_token* nested_body_of(const template_header* definition,
                                   const std::vector<const identifier_entry*>& nested) {
  const cached_token* t = definition && definition->tokens ? definition->tokens->first : nullptr;
  while (t && t->kind != tok_lbrace && t->kind != tok_end_of_source) t = t->next;
  if (!t || t->kind != tok_lbrace) return nullptr;
  for (const identifier_entry* n : nested)
    if (!(t = nested_class_body(t, n))) return nullptr;
  return t;
}

bool template_declares_member(const template_header* definition, const identifier_entry* name,
                              const std::vector<shape_token>* conversion, bool plain = false,
                              const std::vector<const identifier_entry*>* nested = nullptr,
                              int conversion_quals = -1) {
  const cached_token* t = definition && definition->tokens ? definition->tokens->first : nullptr;
  // "A<T>::In::g": the member of the class nested in the template's class,
  // when the template's class defines it (else it is not known here).
  if (nested && !nested->empty()) {
    while (t && t->kind != tok_lbrace && t->kind != tok_end_of_source) t = t->next;
    for (const identifier_entry* n : *nested) {
      const cached_token* body = nested_class_body(t, n);
      // A class not even named there ("A<T>::In3::g") has no members;
      // one declared only (or through a typedef) is not known here.
      if (!body) return mentioned_in_body(t, n);
      t = body;
    }
  }
  const std::vector<const identifier_entry*> own = param_names(definition);
  bool member_header = false;  // the member declared is a template
  int depth = 0;
  std::vector<const identifier_entry*> params;  // of the last "template<...>" in the body
  for (; t && t->kind != tok_end_of_source; t = t->next) {
    if (t->kind == tok_lbrace) ++depth;
    if (t->kind == tok_rbrace && --depth == 0) break;
    if (depth != 1) continue;
    if (t->kind == tok_semicolon || t->kind == tok_rbrace) {
      params.clear();
      member_header = false;
    }
    if (t->kind == tok_template && t->next && t->next->kind == tok_less) {
      params.clear();
      member_header = true;
      int angles = 0;
      for (const cached_token* u = t->next; u && u->kind != tok_end_of_source; u = u->next) {
        if (u->kind == tok_less) ++angles;
        if (u->kind == tok_greater && --angles == 0) break;
        if ((u->kind == tok_class || u->kind == tok_typename) && u->next && u->next->payload_kind == cp_locator)
          params.push_back(u->next->payload.locator.identifier);
      }
    }
    if (name && t->payload_kind == cp_locator && t->payload.locator.identifier == name && t->next &&
        t->next->kind == tok_lparen)
      return true;
    // (With conversion_quals, only one of those cv- and ref-qualifiers.)
    if (conversion && t->kind == tok_operator && member_header != plain &&
        conversion_shape(t->next, plain ? own : params) == *conversion &&
        (conversion_quals < 0 || conversion_qualifiers(t->next) == conversion_quals))
      return true;
  }
  return false;
}

// "operator T*": the function's name as the friend spells it, for messages.
std::string conversion_spelling(const cached_token* t) {
  std::string text = "operator";
  int level = 0;
  for (; t && t->kind != tok_end_of_source; t = t->next) {
    if (level == 0 && t->kind == tok_lparen) break;
    if (t->kind == tok_lparen || t->kind == tok_lbracket) ++level;
    if (t->kind == tok_rparen || t->kind == tok_rbracket) --level;
    const bool word = t->payload_kind == cp_locator || std::isalpha(static_cast<unsigned char>(token_names[t->kind][0]));
    if (word || text == "operator") text += ' ';
    if (t->payload_kind == cp_locator && t->payload.locator.identifier)
      text.append(t->payload.locator.identifier->name, t->payload.locator.identifier->length);
    else
      text += token_names[t->kind];
  }
  return text;
}

// The "operator" token of a member conversion function template's own
// declaration (after "explicit", "constexpr", ...), or null.
const cached_token* conversion_operator_token(const template_header* h) {
  for (const cached_token* t = h && h->tokens ? h->tokens->first : nullptr; t; t = t->next) {
    if (t->kind == tok_operator) return t;
    if (t->kind == tok_lparen || t->kind == tok_lbrace || t->kind == tok_semicolon) break;
  }
  return nullptr;
}

// A friend template of a class: the template's name and its namespace
// (null: the global one).
struct friend_template {
  const il_type* declaring;
  const il_namespace* ns;
  const identifier_entry* name;
  bool is_class;
  const il_type* member_of;  // a member function template of this class
  // "template<class T> friend int A<T>::f();": the members of every
  // instance of this template (member_of is the instance over the
  // parameters); the named member is a template itself under a second
  // header ("template<class T> template<class U> friend ..."). "A<T*>::f"
  // names the member of the partial specialization of that pattern; as in
  // g++, f of every instance is befriended all the same.
  const class_template_record* every;
  bool member_template;
  // A conversion function template of member_of: its target type as
  // written (name is null).
  std::vector<shape_token> conversion;
  // "A<T>::In::In2::g": with every, the classes nested in each instance
  // that hold the member, outermost first.
  std::vector<const identifier_entry*> nested;
};
std::vector<friend_template> friend_templates;
// While a friend function template's definition is read: the scope its
// template is declared in (-1 otherwise).
int friend_template_depth = -1;
fe_symbol* friend_template_declared = nullptr;

// The namespace a friend declaration in the current class refers to: the
// innermost one enclosing the class (an instance's is its template's).
const il_namespace* enclosing_friend_namespace() {
  for (int d = scope_stack_depth; d >= 0; --d) {
    const scope_stack_entry& e = scope_stack[d];
    if (e.kind == sck_namespace || e.kind == sck_namespace_extension || e.kind == sck_namespace_reactivation)
      return e.namespace_entity;
    if (e.kind == sck_file || e.kind == sck_instantiation_context) return nullptr;
  }
  return nullptr;
}

// The class a symbol names (a class, or a typedef of one); null otherwise.
il_type* symbol_class_type(const fe_symbol* s) {
  if (s->kind == sk_class_or_struct || s->kind == sk_union || s->kind == sk_type) {
    il_type* t = s->data ? skip_typerefs(static_cast<il_type*>(s->data)) : nullptr;
    return t && is_class_type(t) ? t : nullptr;
  }
  return nullptr;
}

// Whether the symbol (or one of its overloads) is a member function template.
// "template<class R> friend struct B::S;": whether s is a member class
// template of class b.
bool names_member_class_template(const fe_symbol* s, const il_type* b) {
  const class_template_record* t = s->kind == sk_class_template ? class_template_of(s) : nullptr;
  return t && t->member_class && classes_are_same(skip_typerefs(t->member_class), skip_typerefs(b));
}

bool names_member_template(fe_symbol* s) {
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(s, &it); f; f = overload_set_iter_next(&it))
    if (f->kind == sk_function_template) return true;
  return false;
}

// The first token of the qualifier that ends at the "::" at index sep:
// "N::A<int>::", "::A<B<int>>::" (npos when the brackets do not pair).
std::size_t qualifier_start(const std::vector<const cached_token*>& before, std::size_t sep) {
  const std::size_t none = static_cast<std::size_t>(-1);
  std::size_t i = sep;  // the "::" after the part being read
  for (;;) {
    if (i == 0) return none;
    std::size_t k = i - 1;
    if (before[k]->kind == tok_greater || before[k]->kind == tok_shift_right) {
      // Back to the "<" that opens the argument list.
      int depth = 0, parens = 0;
      for (;; --k) {
        token_kind t = before[k]->kind;
        if (t == tok_rparen || t == tok_rbracket) ++parens;
        else if (t == tok_lparen || t == tok_lbracket) --parens;
        else if (parens == 0 && t == tok_greater) ++depth;
        else if (parens == 0 && t == tok_shift_right) depth += 2;
        else if (parens == 0 && t == tok_less && --depth == 0) break;
        if (k == 0) return none;
      }
      if (k == 0) return none;
      --k;
    }
    if (before[k]->kind != tok_identifier) return none;
    // "M::" or "::" before the part: the qualifier goes on.
    if (k >= 1 && before[k - 1]->kind == tok_colon_colon) {
      if (k >= 2 && (before[k - 2]->kind == tok_identifier || before[k - 2]->kind == tok_greater ||
                     before[k - 2]->kind == tok_shift_right)) {
        i = k - 1;
        continue;
      }
      return k - 1;
    }
    return k;
  }
}

// The scope a friend function is declared in: the innermost one that is
// not a class.
int friend_declaration_depth() {
  for (int i = scope_stack_depth; i > 0; --i) {
    scope_kind k = scope_stack[i].kind;
    if (k != sck_class_struct_union && k != sck_class_reactivation && k != sck_template_declaration) return i;
  }
  return 0;
}

// The scope a friend function (no template) is entered in. An instance's
// friends are the namespace's functions, as the template's would be: past
// the instantiation context, which is popped with the instance, lies the
// file scope (a template of a namespace has the namespace opened again
// above the context), where the namespace's other declarations of the
// function meet them.
int friend_function_depth() {
  const int depth = friend_declaration_depth();
  return scope_stack[depth].kind == sck_instantiation_context ? 0 : depth;
}

// Whether the type is the type parameter: the same one, or one at its
// depth and position (equal instances share one over the first such
// parameter met).
bool same_type_param(il_type* type, il_type* param) {
  il_type* t = type ? skip_typerefs(type) : nullptr;
  if (!t || !param || t->kind != tk_template_param || param->kind != tk_template_param) return t && t == param;
  const il_template_param_type_supplement* a = t->template_param.param_supplement;
  const il_template_param_type_supplement* b = param->template_param.param_supplement;
  return t == param || (a && b && a->index == b->index && a->depth == b->depth);
}

// The class a qualifier's tokens name ("A<int>", "N::A<int>::B"), read as
// a type; null when they name no class (*refused when that was reported).
// A dependent instance sets *every to its template and *pattern to the
// partial specialization it names (null for the primary).
il_type* qualifier_class(const std::vector<const cached_token*>& tokens, const template_header* outer,
                         const class_template_record** every, const template_header** pattern, bool* refused) {
  token_cache* cache = alloc_token_cache();
  init_token_cache(cache, true);
  for (const cached_token* t : tokens) append_cached_token(cache, copy_token_unresolved(t));
  append_end_token_to_cache(cache);
  replay_token_cache(cache);  // its first token is current
  il_type* type = scan_type_id_argument();
  bool whole = current_token.kind == tok_end_of_source;
  while (current_token.kind != tok_end_of_source) next_token();
  next_token();
  release_token_cache(cache);
  il_type* cls = type && whole ? skip_typerefs(type) : nullptr;
  if (!cls || is_error_type(cls) || !is_class_type(cls)) return nullptr;
  // Its members are looked up: an instance named here is made complete.
  class_instance* inst = class_instance_of(cls);
  if (inst && inst->dependent) {
    // "A<T>" over the header's own parameters, in order: every instance.
    bool over_params = outer && inst->tmpl && inst->tmpl->definition;
    int i = 0;
    for (const il_template_arg* a = inst->args; a && over_params; a = a->next, ++i)
      over_params = i < outer->count && a->arg_kind == tak_type && !outer->params[i].pack &&
                    same_type_param(static_cast<il_type*>(a->value), outer->params[i].type);
    if (!over_params || !outer || i != outer->count) {
      // "A<T*>" over the header's parameters: the partial specialization
      // of that pattern declares the member named. Without one the class
      // named is not defined (70, as g++ refuses), but for a class
      // template instance's friend, where g++ takes the primary's member.
      bool own = false;
      const partial_specialization* p = partial_named_by_args(inst->tmpl, outer, inst->args, &own);
      if (p) {
        *pattern = p->header;
      } else if (scope_stack[friend_declaration_depth()].kind != sck_instantiation_context) {
        error_at(70, &tokens.front()->position);
        *refused = true;
        return nullptr;
      }
    }
    *every = inst->tmpl;
    return cls;
  }
  if (inst && !inst->instantiated && !inst->instantiating && !inst->specialized && inst->tmpl && inst->tmpl->definition)
    instantiate_class_instance(inst, &tokens.front()->position);
  return cls;
}

// The namespace that qualifies a friend template's name: the tokens
// "[::] N :: M ::" just before the name's token (none: the enclosing
// namespace). False when a qualifier names no namespace (a class names a
// member template of another class).
bool qualifying_namespace(const token_cache* tokens, const cached_token* name, const il_namespace** out,
                          il_type** member_of, const template_header* outer = nullptr,
                          const class_template_record** every = nullptr, const template_header** pattern = nullptr,
                          bool* refused = nullptr, std::vector<const identifier_entry*>* nested = nullptr) {
  std::vector<const cached_token*> before;
  for (const cached_token* u = tokens->first; u && u != name; u = u->next) before.push_back(u);
  std::vector<const cached_token*> qualifiers;
  bool global = false;
  std::size_t i = before.size();
  // "A<int>::f": a class template instance (or a class in one) qualifies
  // the name; its type is read from the qualifier's tokens.
  const std::size_t start = i >= 2 && before[i - 1]->kind == tok_colon_colon ? qualifier_start(before, i - 1)
                                                                                : static_cast<std::size_t>(-1);
  bool template_id = false;
  for (std::size_t k = start; k + 1 < i && start != static_cast<std::size_t>(-1); ++k)
    template_id = template_id || before[k]->kind == tok_less;
  if (template_id) {
    std::vector<const cached_token*> qualifier(before.begin() + static_cast<std::ptrdiff_t>(start),
                                               before.begin() + static_cast<std::ptrdiff_t>(i - 1));
    const class_template_record* all = nullptr;
    const template_header* partial = nullptr;
    bool error = false;
    il_type* cls = nullptr;
    // "A<T>::In::g": a class nested in every instance; the instance over
    // the parameters is read, the nested classes' names kept.
    std::size_t close = 0;
    int angles = 0;
    for (std::size_t k = 0; k < qualifier.size(); ++k) {
      if (qualifier[k]->kind == tok_less) ++angles;
      if (qualifier[k]->kind == tok_greater && --angles == 0) close = k;
    }
    std::vector<const identifier_entry*> names;
    bool chain = nested && every && close > 0 && close + 1 < qualifier.size();
    for (std::size_t k = close + 1; chain && k < qualifier.size(); k += 2)
      chain = qualifier[k]->kind == tok_colon_colon && k + 1 < qualifier.size() &&
              qualifier[k + 1]->kind == tok_identifier && qualifier[k + 1]->payload_kind == cp_locator &&
              qualifier[k + 1]->payload.locator.identifier;
    if (chain) {
      std::vector<const cached_token*> head(qualifier.begin(), qualifier.begin() + static_cast<std::ptrdiff_t>(close + 1));
      cls = qualifier_class(head, outer, &all, &partial, &error);
      if (all && cls && !error) {
        for (std::size_t k = close + 2; k < qualifier.size(); k += 2)
          names.push_back(qualifier[k]->payload.locator.identifier);
        *nested = names;
      } else {
        cls = nullptr;
        all = nullptr;
        partial = nullptr;
        chain = false;
      }
    }
    if (!chain && !error) cls = qualifier_class(qualifier, outer, &all, &partial, &error);
    if (refused) *refused = error;
    if (all && !every) subsystem_not_available("friend templates named through dependent class template instances");
    if (every) *every = all;
    if (pattern) *pattern = partial;
    if (!cls) return false;
    *member_of = cls;
    *out = nullptr;
    return true;
  }
  while (i > 0 && before[i - 1]->kind == tok_colon_colon) {
    if (i < 2 || before[i - 2]->kind != tok_identifier || before[i - 2]->payload_kind != cp_locator) {
      global = true;
      break;
    }
    qualifiers.insert(qualifiers.begin(), before[i - 2]);
    i -= 2;
  }
  if (!global && qualifiers.empty()) {
    *out = enclosing_friend_namespace();
    return true;
  }
  il_namespace* ns = nullptr;  // the global namespace
  for (std::size_t k = 0; k < qualifiers.size(); ++k) {
    name_locator locator{};
    locator.identifier = qualifiers[k]->payload.locator.identifier;
    locator.position = qualifiers[k]->position;
    fe_symbol* s = k == 0 && !global ? lookup_identifier(&locator, 0)
                   : ns              ? lookup_in_namespace_qualified(ns, &locator, 0)
                                     : lookup_in_global_namespace(&locator, 0);
    s = s ? symbol_target(s) : nullptr;
    // The last qualifier may name a class: a member template of it.
    il_type* cls = s && k + 1 == qualifiers.size() && s->kind != sk_namespace ? symbol_class_type(s) : nullptr;
    if (cls) {
      *member_of = cls;
      break;
    }
    if (!s || s->kind != sk_namespace) return false;
    ns = skip_namespace_aliases(static_cast<il_namespace*>(s->data));
  }
  *out = ns;
  return true;
}

// Whether "::" stands just before the name's token.
bool name_token_is_qualified(const token_cache* tokens, const cached_token* name) {
  for (const cached_token* u = tokens->first; u; u = u->next)
    if (u->next == name) return u->kind == tok_colon_colon;
  return false;
}

bool befriends(const il_type* n, const il_namespace* ns, const identifier_entry* name, bool is_class) {
  for (const friend_template& f : friend_templates)
    if (classes_are_same(f.declaring, n) && !f.member_of && f.ns == ns && f.name == name && f.is_class == is_class)
      return true;
  return false;
}

// Whether the friend names a member of the class: of that class, or of any
// instance of its template.
bool friend_names_class(const friend_template& f, const il_type* cls) {
  if (!f.member_of || !cls) return false;
  if (!f.every) return classes_are_same(f.member_of, cls);
  // A class nested in an instance: its names out to the instance.
  for (std::size_t i = f.nested.size(); i > 0; --i) {
    const il_type* c = skip_typerefs(const_cast<il_type*>(cls));
    if (!c->header.symbol || c->header.symbol->identifier != f.nested[i - 1]) return false;
    const il_scope* sc = c->header.parent_scope;
    cls = sc && sc->kind == sck_class_struct_union ? static_cast<const il_type*>(sc->associated_entity) : nullptr;
    if (!cls) return false;
  }
  const class_instance* inst = class_instance_of(cls);
  return inst && inst->tmpl == f.every;
}

bool befriends_member(const il_type* n, const il_type* member_of, const identifier_entry* name) {
  for (const friend_template& f : friend_templates)
    if (classes_are_same(f.declaring, n) && friend_names_class(f, member_of) && f.name == name &&
        (!f.every || f.member_template))
      return true;
  return false;
}

// The target type of an instance's conversion function (no template) as
// its class template's declaration writes it, over that declaration's
// parameters; empty when it is not found there.
std::vector<shape_token> conversion_shape_of_member(const il_routine* r, const il_type* cls) {
  const class_instance* inst = class_instance_of(cls);
  // A class nested in an instance ("A<int>::In"): the instance's tokens
  // hold its declaration.
  while (!inst && cls) {
    const il_type* c = skip_typerefs(const_cast<il_type*>(cls));
    const il_scope* sc = c->header.parent_scope;
    cls = sc && sc->kind == sck_class_struct_union ? static_cast<const il_type*>(sc->associated_entity) : nullptr;
    inst = cls ? class_instance_of(cls) : nullptr;
  }
  const template_header* h = inst ? inst->pattern : nullptr;
  const cached_token* op = nullptr;
  for (const cached_token* t = h && h->tokens ? h->tokens->first : nullptr; t && t->kind != tok_end_of_source;
       t = t->next) {
    if (t->kind == tok_operator) op = t;
    if (compare_positions(t->position, r->header.position) == 0)
      return op ? conversion_shape(op->next, h) : std::vector<shape_token>{};
  }
  return {};
}

// "template<class T> friend int A<T>::f();": whether class n befriends the
// routine, a member function of an instance of such a template.
bool befriends_instance_member(const il_type* n, const il_routine* r) {
  // A member function template's instance is no such member.
  if ((r->routine_flags[6] & rf6_template_instance) && r->template_ref &&
      function_template_of(r->template_ref->header.symbol))
    return false;
  const identifier_entry* name = r->header.symbol ? r->header.symbol->identifier : nullptr;
  il_type* cls = nullptr;
  for (const friend_template& f : friend_templates) {
    if (!f.every || f.member_template || !classes_are_same(f.declaring, n)) continue;
    if (!f.name && !f.conversion.empty() && r->special_kind == sfk_conversion) {
      if (!cls) cls = member_function_class(r);
      if (friend_names_class(f, cls) && conversion_shape_of_member(r, cls) == f.conversion) return true;
      continue;
    }
    if (!f.name || f.name != name) continue;
    if (!cls) cls = member_function_class(r);
    if (friend_names_class(f, cls)) return true;
  }
  return false;
}

// Whether class n befriends the member conversion function template (of
// member_of, declared under header h) by its target type.
bool befriends_conversion(const il_type* n, const il_type* member_of, const template_header* h) {
  const cached_token* o = nullptr;
  bool looked = false;
  std::vector<shape_token> shape;
  for (const friend_template& f : friend_templates) {
    if (f.conversion.empty() || (f.every && !f.member_template) || !classes_are_same(f.declaring, n) ||
        !friend_names_class(f, member_of))
      continue;
    if (!looked) {
      looked = true;
      o = conversion_operator_token(h);
      if (o) shape = conversion_shape(o->next, h);
    }
    if (o && shape == f.conversion) return true;
  }
  return false;
}

bool listed(const il_class_list_entry* list, const il_type* cls) {
  for (; list; list = list->next)
    if (classes_are_same(list->class_type, cls)) return true;
  return false;
}

il_class_list_entry* new_entry(const void* owner, il_type* cls, il_class_list_entry* next) {
  il_class_list_entry* e = make_class_list_entry_beside(owner);
  e->class_type = cls;
  e->next = next;
  return e;
}

bool has_default_arguments(const il_type* t) {
  t = t ? skip_typerefs(t) : nullptr;
  if (!t || t->kind != tk_routine || !t->routine.routine_supplement) return false;
  for (il_param_type* p = t->routine.routine_supplement->first_param; p; p = p->next)
    if (p->param_flags[0] & ptf_has_default_arg) return true;
  return false;
}

// One friend function declarator; answers false when the declaration ended
// with a body.
bool declare_friend_function(class_def_state* cs, decl_parse_state* state, name_locator* name, decl_info* info) {
  source_position at = name->identifier ? name->position : state->start_position;
  bool definition = current_token.kind == tok_lbrace;
  bool qualified = (name->qual_flags & lqf_qualified) != 0;
  if (definition && qualified) {
    error_at(1012, &at);
    skip_balanced_tokens();
    if (current_token.kind == tok_rbrace) next_token();
    if (current_token.kind == tok_semicolon) next_token();
    return false;
  }
  bool defaults = has_default_arguments(state->declared_type);
  if ((name->name_flags & lnf_template_id) && !(name->state_flags & nls_in_error)) {
    // "friend long f<>(A*);": the specialization of a function template
    // the declared type matches (arguments deduced from it). A
    // specialization cannot be defined in a friend declaration.
    if (definition) {
      error_at(278, &at);
      skip_balanced_tokens();
      if (current_token.kind == tok_rbrace) next_token();
      if (current_token.kind == tok_semicolon) next_token();
      return false;
    }
    fe_symbol* previous = nullptr;
    function_instance* found = instance_named_by_declarator(state, name, &at, &previous);
    if (found)
      add_friend_function(cs->cls, static_cast<il_routine*>(found->symbol->data), &at);
    else if (previous)
      error_at_entity(495, &at, previous);
    else if (name->identifier)
      error_at_str(20, &at, name->identifier->name);
    return true;
  }
  if (qualified) {
    fe_symbol* found = name->symbol ? symbol_target(name->symbol) : nullptr;
    if (found && found->kind == sk_member_function && found->data) {
      if (defaults && strict_mode()) diag_at(strict_severity(), 1443, &at);
      add_friend_function(cs->cls, static_cast<il_routine*>(found->data), &at);
      return true;
    }
    // "friend void ::f();" and "friend void N::f();": a function of that
    // namespace, declared there before.
    il_namespace* ns = namespace_of_qualified_name(name);
    bool namespace_qualified = (name->qual_flags & lqf_global_only) || ns;
    if (namespace_qualified && !found && !(name->state_flags & nls_in_error)) {
      name_locator probe = *name;
      probe.symbol = nullptr;
      found = lookup_in_namespace_qualified(ns, &probe, lkf_redeclaration);
    }
    if (namespace_qualified && found && (found->kind == sk_routine || found->kind == sk_overloaded_function)) {
      fe_symbol* match = find_redeclared_overload(found, state->declared_type);
      if (!match) {
        overload_set_iterator it;
        fe_symbol* first = overload_set_iter_begin(found, &it);
        error_at_entity(148, &at, first ? first : found);
        return true;
      }
      // One another class only befriends is not a member of the
      // namespace yet: the qualified name does not name it (754).
      if ((match->flags4 & sf4_hidden) && !microsoft_mode()) {
        error_at_entity(754, &at, match);
        return true;
      }
      if (defaults && strict_mode()) diag_at(strict_severity(), 1444, &at);
      add_friend_function(cs->cls, static_cast<il_routine*>(symbol_target(match)->data), &at);
      return true;
    }
    if (namespace_qualified && !(name->state_flags & nls_in_error) && name->identifier) {
      error_at_str(20, &at, name->identifier->name);
      return true;
    }
    // "friend void A::m();": a member function of another class, declared
    // there before (one of its overloads).
    if (il_type* other = class_of_qualified_name(name); other && !(name->state_flags & nls_in_error)) {
      fe_symbol* members = nullptr;
      set_constructor_return_type(state);
      fe_symbol* member = matching_member_function(other, name, state->declared_type, &members);
      if (member) {
        if (defaults && strict_mode()) diag_at(strict_severity(), 1443, &at);
        add_friend_function(cs->cls, member_function_routine(member), &at);
      } else if (members && members->kind != sk_undefined) {
        error_at_entity(148, &at, members);
      } else if (other->header.symbol && name->identifier) {
        error_at_str_entity(136, &at, name->identifier->name, other->header.symbol);
      }
      return true;
    }
    if (name->state_flags & nls_in_error) return true;
    subsystem_not_available("friend declarations of members of other classes");
  }
  if (defaults && strict_mode()) diag_at(strict_severity(), 1444, &at);
  // The function belongs to the enclosing namespace.
  int saved = declaration_scope_depth;
  declaration_scope_depth = friend_function_depth();
  state->decl_context &= static_cast<std::uint8_t>(~dcx_definitions_allowed);
  // A definition here is a definition of the namespace's function (a
  // second one is 248).
  if (definition) info->flags |= dif_defined_here;
  declare_function_declarator(state, info, name, nullptr);
  declaration_scope_depth = saved;
  fe_symbol* s = state->entity;
  il_routine* r = nullptr;
  // A function this declaration names first is found only by
  // argument-dependent lookup, through the class, until a declaration
  // outside a friend declaration names it.
  if (s && (state->entity_flags & def_new_entity) && !fe_settings.sw[opt_friend_injection]) s->flags4 |= sf4_hidden;
  if (s && (s->kind == sk_routine || s->kind == sk_member_function) && s->data) {
    r = static_cast<il_routine*>(s->data);
    if (defaults) r->routine_flags[17] |= rf17_friend_with_defaults;
    add_friend_function(cs->cls, r, &at);
  }
  if (!definition) return true;
  // Only a class at namespace scope may define a friend.
  scope_kind outer = scope_stack[friend_declaration_depth()].kind;
  if (r && (outer == sck_block || outer == sck_function)) {
    error_at_entity(553, &at, s);
    r = nullptr;
  }
  // Inline, and read once the class is complete, in the class's scope like
  // a member's body (null: read and dropped after an error).
  if (r) {
    r->routine_flags[1] |= rf1_inline;
    r->routine_flags[16] |= rf16_body_pending;
  }
  defer_member_function_body(cs, r, info);
  // The body's "}" ends the declaration; a ";" after it is extra.
  if (current_token.kind == tok_rbrace) next_token();
  if (current_token.kind == tok_semicolon) next_token();
  return false;
}

}  // namespace

void check_friend_default_arguments(il_routine* previous, decl_parse_state* state, const source_position* pos) {
  bool defaults = has_default_arguments(state->declared_type);
  if ((state->specifier_flags & dsf_friend) && defaults) {
    if (!gnu_cpp_mode()) diag_at(ds_discretionary, 1048, pos);
  } else if (previous && (previous->routine_flags[17] & rf17_friend_with_defaults) && strict_mode()) {
    diag_at_entity(strict_severity(), 1445, pos, previous->header.symbol);
  }
}

bool parse_friend_declaration(class_def_state* cs, decl_parse_state* state) {
  source_position at = state->start_position;
  if (current_token.kind == tok_semicolon) {
    // A friend that is not a class is ignored.
    il_type* t = state->specifier_type;
    if (t && is_class_type(skip_typerefs(t))) add_friend_class(t, cs->cls, &at);
    return false;
  }
  for (bool first = true;; first = false) {
    if (!first) {
      run_deferred_decl_actions(true, state);
      reset_declarator_state(state);
    }
    raise_stop_token(tok_comma);
    name_locator name = empty_name_locator;
    name.position = current_token.position;
    decl_info info;
    init_decl_info(&info);
    scan_declarator(0x10201u, state, cs->cls, &name, &info, nullptr);
    lower_stop_token(tok_comma);
    bool more = true;
    if (!is_routine_type(state->declared_type)) {
      if (!is_error_type(state->declared_type)) error_at(278, &name.position);
    } else {
      more = declare_friend_function(cs, state, &name, &info);
    }
    release_decl_list(info.params);
    if (!more) return true;
    if (!accept_token(tok_comma)) break;
  }
  return false;
}

int friend_template_definition_depth() { return friend_template_depth; }

void note_friend_template(fe_symbol* s) { friend_template_declared = s; }

namespace {

// Whether the "(" after before holds the operand of a specifier
// ("decltype(T())", "__attribute__((...))"): neither a parameter list nor
// a declarator.
bool operand_parentheses(const cached_token* before) {
  if (!before) return false;
  switch (before->kind) {
    case tok_decltype: case tok_typeof: case tok_underlying_type: case tok_sizeof: case tok_alignof:
    case tok_alignas: case tok_attribute: case tok_declspec:
      return true;
    default:
      return false;
  }
}

// Whether the "(" between before and next groups a declarator rather than
// opening the parameter list: it leads to a pointer or reference, or it
// follows a type keyword ("void (A<T>::f)()").
bool opens_declarator_group(const cached_token* before, const cached_token* next) {
  if (next && (next->kind == tok_star || next->kind == tok_amp || next->kind == tok_amp_amp)) return true;
  if (!before) return false;
  switch (before->kind) {
    case tok_void: case tok_char: case tok_char16_t: case tok_char32_t: case tok_wchar_t: case tok_bool:
    case tok_short: case tok_int: case tok_long: case tok_signed: case tok_unsigned: case tok_float:
    case tok_double: case tok_const: case tok_volatile:
      return true;
    default:
      return false;
  }
}

}  // namespace

void parse_friend_template(class_def_state* cs, template_header* h, const source_position* pos,
                           const template_header* outer_header) {
  next_token();  // "friend"
  token_cache* tokens = capture_template_tokens(&h->malformed, false);
  int depth = friend_declaration_depth();
  // A class template instance's friend: its template's namespace (the file
  // scope behind the instantiation context).
  if (scope_stack[depth].kind == sck_instantiation_context) depth = 0;
  scope_kind outer = scope_stack[depth].kind;
  if (outer != sck_file && outer != sck_namespace && outer != sck_namespace_extension &&
      outer != sck_namespace_reactivation) {
    error_at(980, pos);
    release_token_cache(tokens);
    return;
  }
  const cached_token* t = tokens->first;
  bool definition = false;
  const identifier_entry* name = nullptr;
  const cached_token* name_token = nullptr;
  bool is_class = false;
  if (t && (t->kind == tok_class || t->kind == tok_struct || t->kind == tok_union)) {
    // "friend class X;", "friend class N::X;"
    is_class = true;
    t = t->next;
    while (t && (t->kind == tok_colon_colon || (t->kind == tok_identifier && t->next && t->next->kind == tok_colon_colon)))
      t = t->next;
    if (t && t->kind == tok_identifier && t->payload_kind == cp_locator && t->next &&
        t->next->kind == tok_semicolon) {
      name = t->payload.locator.identifier;
      name_token = t;
    } else if (t && t->kind == tok_identifier && t->next && (t->next->kind == tok_less || t->next->kind == tok_lbrace)) {
      // "friend class X<T>;" would declare a partial specialization,
      // "friend class X {...}" define one here: neither is allowed.
      const int message = t->next->kind == tok_less ? 842 : 40;
      const source_position at = t->position;
      release_token_cache(tokens);
      error_at(message, &at);
      return;
    }
  } else {
    // A function: the name before the parameter list's "(" at the outer
    // level.
    // A body at the outer level makes a definition, and so do a
    // function-try-block and "= delete" ("= default" too, which the
    // declaration then refuses).
    int level = 0;
    for (const cached_token* u = t; u && !definition; u = u->next) {
      if (u->kind == tok_lparen || u->kind == tok_lbracket) ++level;
      if (u->kind == tok_rparen || u->kind == tok_rbracket) --level;
      if (level == 0 && (u->kind == tok_lbrace || u->kind == tok_equal || u->kind == tok_try)) definition = true;
    }
    // Angle brackets count only outside parentheses: "E<(sizeof(T) > 4)>"
    // holds a comparison.
    // A parenthesized declarator ("int (*f(T))[3]", "void (A<T>::f)()")
    // holds the name: its parentheses are entered, and a ")" that closes
    // one after a name ends the search.
    int angles = 0, parens = 0, groups = 0;
    const cached_token* before = nullptr;
    for (; t; before = t, t = t->next) {
      if (angles == 0 && parens == groups) {
        if (t->kind == tok_operator) break;
        if (t->kind == tok_lparen && !operand_parentheses(before)) {
          if (!opens_declarator_group(before, t->next)) break;
          ++groups;
          ++parens;
          continue;
        }
        if (t->kind == tok_rparen && groups > 0 && before && before->kind == tok_identifier) break;
      }
      if (t->kind == tok_lparen || t->kind == tok_lbracket) ++parens;
      if (t->kind == tok_rparen || t->kind == tok_rbracket) --parens;
      if (groups > parens) groups = parens;
      if (parens != groups) continue;
      if (t->kind == tok_less) ++angles;
      if (t->kind == tok_greater) --angles;
      // "X<Y<T>>": the cached ">>" closes two argument lists.
      if (t->kind == tok_shift_right && angles >= 2) angles -= 2;
    }
    if (t && t->kind == tok_operator) {
      // "friend bool operator==(...)": the operator's name ("()" and "[]"
      // are two tokens; conversion and literal operators are not read).
      const cached_token* o = t->next;
      int op = o ? operator_kind_of_token[o->kind] : 0;
      if (o && o->kind == tok_lparen) op = o->next && o->next->kind == tok_rparen ? 41 : 0;
      if (o && o->kind == tok_lbracket) op = o->next && o->next->kind == tok_rbracket ? 42 : 0;
      // "new", "delete", "new[]", "delete[]": operator kinds 1 to 4.
      if (o && (o->kind == tok_new || o->kind == tok_delete)) {
        const bool array = o->next && o->next->kind == tok_lbracket && o->next->next &&
                           o->next->next->kind == tok_rbracket;
        op = (o->kind == tok_new ? 1 : 2) + (array ? 2 : 0);
      }
      // A conversion function's type (or new and delete) follows; nothing
      // usable is a missing name.
      bool conversion = o && o->kind != tok_semicolon && o->kind != tok_end_of_source && o->kind != tok_rbrace;
      if ((op == 0 || op == 43) && conversion) {
        // "template<class T> friend X::operator T() const;": X's conversion
        // function templates to that type form. A conversion function is
        // a member: without a class there is nothing to name.
        const source_position at = t->position;
        const il_namespace* ns = nullptr;
        il_type* member_of = nullptr;
        if (!name_token_is_qualified(tokens, t)) {
          release_token_cache(tokens);
          error_at(438, &at);
          return;
        }
        const class_template_record* every = nullptr;
        const template_header* pattern = nullptr;
        bool refused = false;
        std::vector<const identifier_entry*> nested;  // "A<T>::In::operator int"
        if (!qualifying_namespace(tokens, t, &ns, &member_of, outer_header ? outer_header : h, &every, &pattern,
                                  &refused, &nested)) {
          release_token_cache(tokens);
          if (refused) return;
          subsystem_not_available("friend templates named through class template instances");
        }
        if (outer_header && !every) subsystem_not_available("friend templates under two headers of other members");
        // "template<class T> friend A<T>::operator T();" (one header): the
        // conversion function of every instance that is no template.
        const bool plain = every && !outer_header;
        std::vector<shape_token> shape = conversion_shape(o, h);
        const std::string spelled = conversion_spelling(o);
        bool found =
            every && template_declares_member(pattern ? pattern : every->definition, nullptr, &shape, plain, &nested);
        // "friend A<T>::In::operator int() const;" where In declares
        // "operator int();": that function, with other qualifiers.
        const int quals = conversion_qualifiers(o);
        const bool other_quals =
            found && quals >= 0 &&
            !template_declares_member(pattern ? pattern : every->definition, nullptr, &shape, plain, &nested, quals);
        if (member_of && !every)
          if (symbol_class_supplement* sup = class_symbol_supplement(skip_typerefs(member_of)))
            for (symbol_list_node* n = sup->conversion_templates; n && !found; n = n->next) {
              function_template_record* r = function_template_of(n->symbol);
              const cached_token* mo = r ? conversion_operator_token(r->header) : nullptr;
              found = mo && conversion_shape(mo->next, r->header) == shape;
            }
        release_token_cache(tokens);
        if (other_quals) {
          error_at_entity(148, &at, member_of && member_of->header.symbol ? member_of->header.symbol : every->symbol);
          return;
        }
        if (!found) {
          std::string named;
          for (const identifier_entry* n : nested) named += std::string(n->name) + "::";
          named += spelled;
          if (member_of && member_of->header.symbol)
            error_at_str_entity(136, &at, named.c_str(), member_of->header.symbol);
          else
            error_at(438, &at);
          return;
        }
        if (definition) {
          // A qualified name declares nothing: it cannot be defined here.
          error_at(40, &at);
          return;
        }
        friend_templates.push_back({skip_typerefs(cs->cls), ns, nullptr, false, skip_typerefs(member_of), every,
                                    every && !plain, shape, nested});
        return;
      }
      if (op != 0 && op != 43) name = operator_identifier(op);
    } else if (t && before && before->kind == tok_identifier && before->payload_kind == cp_locator) {
      name = before->payload.locator.identifier;
      name_token = before;
    } else if (t && before && (before->kind == tok_greater || before->kind == tok_shift_right)) {
      // "friend void f<T>(T);": a template's own declaration has no
      // arguments.
      const cached_token* id = nullptr;
      for (const cached_token* u = tokens->first; u && u != before && !id; u = u->next)
        if (u->kind == tok_identifier && u->next && u->next->kind == tok_less) id = u;
      const source_position at = id ? id->position : *pos;
      release_token_cache(tokens);
      error_at(842, &at);
      return;
    }
  }
  if (!name) {
    release_token_cache(tokens);
    error_at(40, pos);
    return;
  }
  // "friend void N::f(U);" befriends N's template.
  const il_namespace* ns = enclosing_friend_namespace();
  il_type* member_of = nullptr;
  const bool qualified = name_token && name_token != tokens->first && name_token_is_qualified(tokens, name_token);
  const class_template_record* every = nullptr;
  const template_header* pattern = nullptr;
  std::vector<const identifier_entry*> nested;
  if (outer_header && !qualified) subsystem_not_available("friend templates under two headers of other members");
  if (qualified) {
    // "A<T>::f" over the header's parameters names f of every instance
    // (under a second header, a member template).
    bool refused = false;
    if (!qualifying_namespace(tokens, name_token, &ns, &member_of, outer_header ? outer_header : h, &every, &pattern,
                              &refused, &nested)) {
      release_token_cache(tokens);
      if (refused) return;
      subsystem_not_available("friend templates named through class template instances");
    }
    if (outer_header && !every) subsystem_not_available("friend templates under two headers of other members");
    // A qualified name names a template declared before.
    name_locator locator{};
    locator.identifier = name_token->payload.locator.identifier;
    locator.position = name_token->position;
    il_namespace* home = const_cast<il_namespace*>(ns);
    fe_symbol* found = every      ? nullptr
                       : member_of ? lookup_in_scope_of(&locator, member_of, 0)
                       : home      ? lookup_in_namespace_qualified(home, &locator, 0)
                                   : lookup_in_global_namespace(&locator, 0);
    found = found ? symbol_target(found) : nullptr;
    // (A nested class's member is looked for where its class is made.)
    const bool missing = every ? is_class || !template_declares_member(pattern ? pattern : every->definition,
                                                                       locator.identifier, nullptr, false, &nested)
                               : !found || (member_of && (is_class ? !names_member_class_template(found, member_of)
                                                                   : !names_member_template(found)));
    if (missing) {
      const source_position at = name_token->position;
      release_token_cache(tokens);
      std::string named;  // "In::g": the member of a nested class
      for (const identifier_entry* n : nested) named += std::string(n->name) + "::";
      named += name->name;
      if (member_of && member_of->header.symbol)
        error_at_str_entity(136, &at, named.c_str(), member_of->header.symbol);
      else if (home)
        error_at_str_entity(136, &at, name->name, home->header.symbol);
      else
        error_at_str(283, &at, name->name);
      return;
    }
    // "template<class T> friend void A<T>::g(int);" where A declares only
    // "void g();": no member of that signature (as for a class that is no
    // template's).
    if (every && !is_class && !outer_header && name_token->next && name_token->next->kind == tok_lparen) {
      const cached_token* first = tokens->first;
      while (first && (first->kind == tok_friend || first->kind == tok_inline)) first = first->next;
      const cached_token* class_token = nullptr;
      for (const cached_token* u = first; u && u != name_token; u = u->next)
        if (u->kind == tok_identifier && u->payload_kind == cp_locator &&
            u->payload.locator.identifier == every->symbol->identifier && u->next && u->next->kind == tok_less)
          class_token = u;
      const template_header* d = pattern ? pattern : every->definition;
      // "friend void A<T>::In::g(int);": compared with In's declarations
      // when A's definition defines In.
      const cached_token* body = nested.empty() ? nullptr : nested_body_of(d, nested);
      if (class_token && (nested.empty() || body) &&
          !(body ? body_member_signature_may_match(body, name->name, first, class_token, name_token,
                                                   every->symbol->identifier)
                 : member_signature_may_match(d, name->name, first, class_token, name_token,
                                              every->symbol->identifier))) {
        const source_position at = name_token->position;
        release_token_cache(tokens);
        error_at_entity(148, &at, member_of && member_of->header.symbol ? member_of->header.symbol : every->symbol);
        return;
      }
    }
  }
  if ((ns != enclosing_friend_namespace() || member_of) && definition) {
    // A qualified name declares nothing: it cannot be defined here.
    release_token_cache(tokens);
    error_at(40, pos);
    return;
  }
  friend_templates.push_back({skip_typerefs(cs->cls), ns, name, is_class, member_of ? skip_typerefs(member_of) : nullptr,
                              every, outer_header != nullptr, {}, nested});
  // A class, or a template a qualified name names, is declared elsewhere.
  if (is_class || qualified || h->malformed) {
    release_token_cache(tokens);
    return;
  }
  // The declaration (a definition too) declares the template in the
  // enclosing namespace, as that namespace's own template declaration
  // would; argument-dependent lookup finds it through the class.
  h->tokens = tokens;
  h->end_position = last_token_position(tokens);
  int saved_depth = friend_template_depth;
  friend_template_depth = depth;
  template_header* saved = swap_pending_template_header(h);
  friend_template_declared = nullptr;
  replay_template_tokens(h->tokens, false);
  swap_pending_template_header(saved);
  friend_template_depth = saved_depth;
  // Found through the class by argument-dependent lookup, as a friend
  // defined in its class is.
  if (friend_template_declared) {
    record_friend_function(cs->cls, friend_template_declared);
    // A body written in the class reads the class's names.
    function_template_record* r = definition ? function_template_of(friend_template_declared) : nullptr;
    if (r) r->friend_class = skip_typerefs(cs->cls);
  }
  friend_template_declared = nullptr;
  if (!h->kept) {
    release_token_cache(h->tokens);
    h->tokens = nullptr;
  }
}

bool is_friend_template_instance_class(const il_type* c, const il_type* n) {
  if (friend_templates.empty()) return false;
  class_instance* inst = class_instance_of(c);
  if (!inst || !inst->tmpl || !inst->tmpl->symbol) return false;
  if (inst->tmpl->member_class) {
    // An instance of a member class template (or of one of its partial
    // specializations) befriended by its class's qualified name.
    const il_type* owner = skip_typerefs(inst->tmpl->member_class);
    for (const friend_template& f : friend_templates)
      if (f.is_class && f.member_of && !f.every && classes_are_same(f.declaring, n) &&
          classes_are_same(f.member_of, owner) && f.name == inst->tmpl->symbol->identifier)
        return true;
  }
  return befriends(n, inst->tmpl->home_namespace, inst->tmpl->symbol->identifier, true);
}

bool is_friend_template_instance_routine(const il_routine* r, const il_type* n) {
  if (friend_templates.empty() || !r) return false;
  if (befriends_instance_member(n, r)) return true;
  if (!(r->routine_flags[6] & rf6_template_instance) || !r->template_ref) return false;
  return is_friend_function_template(r->template_ref->header.symbol, n);
}

bool is_friend_function_template(const fe_symbol* s, const il_type* n) {
  if (friend_templates.empty() || !s) return false;
  function_template_record* t = function_template_of(s);
  if (!t) return false;
  if (t->member_class && t->special_kind == sfk_conversion)
    return befriends_conversion(n, skip_typerefs(t->member_class), t->header);
  if (t->member_class) return befriends_member(n, skip_typerefs(t->member_class), s->identifier);
  return befriends(n, t->home_namespace, s->identifier, false);
}

void init_friend_templates_for_tu() { friend_templates.clear(); }

std::size_t friend_template_count() { return friend_templates.size(); }

bool plain_friend_template(std::size_t index, friend_template_view* out) {
  if (index >= friend_templates.size()) return false;
  const friend_template& f = friend_templates[index];
  if (f.every || f.member_template || !f.conversion.empty() || !f.nested.empty() || !f.name) return false;
  *out = {f.declaring, f.ns, f.name, f.is_class, f.member_of};
  return true;
}

void add_restored_friend_template(const friend_template_view& f) {
  friend_templates.push_back({f.declaring, f.ns, f.name, f.is_class, f.member_of, nullptr, false, {}, {}});
}

void add_friend_class(il_type* friend_class, il_type* declaring, const source_position* pos) {
  il_type* f = friend_class ? skip_typerefs(friend_class) : nullptr;
  il_type* c = skip_typerefs(declaring);
  if (!f || is_error_type(f) || !is_class_type(f) || !c || !is_class_type(c)) return;
  if (classes_are_same(f, c)) {
    warning_at(524, pos);
    return;
  }
  il_class_type_supplement* fs = f->class_part.class_supplement;
  il_class_type_supplement* cs = c->class_part.class_supplement;
  if (listed(fs->befriending_classes, c)) remark_at(325, pos);
  fs->befriending_classes = new_entry(fs, c, fs->befriending_classes);
  cs->friend_classes = new_entry(cs, f, cs->friend_classes);
}

void add_friend_function(il_type* declaring, il_routine* r, const source_position* pos) {
  il_type* c = skip_typerefs(declaring);
  if (!r || !c || !is_class_type(c)) return;
  if (listed(r->befriending_classes, c)) remark_at(325, pos);
  r->befriending_classes = new_entry(r, c, r->befriending_classes);
  il_class_type_supplement* cs = c->class_part.class_supplement;
  il_routine_list_entry* e = make_pointer_list_entry();
  e->routine = r;
  e->next = cs->friend_routines;
  cs->friend_routines = e;
  if (r->header.symbol) record_friend_function(c, r->header.symbol);
}
