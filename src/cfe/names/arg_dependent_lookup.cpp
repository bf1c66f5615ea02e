/*
 * Finds the functions that a call's argument types bring into reach, in addition to those ordinary
 * lookup found. The work runs in two passes: collect_associated_types flattens an argument's type
 * into a list of distinct types, then lookup_in_lists turns that list into classes and namespaces
 * and searches the classes' friends and the namespaces for the name. The working lists hold bare
 * addresses, keep the order of discovery and hold no entry twice, which also ends the recursion on
 * types and namespaces that lead back to each other.
 */
#include "cfe/names/arg_dependent_lookup.h"

#include "cfe/class/base_lookup.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/namespace_lookup.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/using_directives.h"
#include "cfe/template/class_templates.h"
#include "cfe/template/template_services.h"
#include "cfe/types/types.h"

namespace {

// The global namespace in a namespace list (it has no entity).
char global_namespace_marker;
// The marker's address stands for the null namespace pointer, and namespace_of_key turns it back
// before the lookup.
void* namespace_key(il_namespace* ns) { return ns ? static_cast<void*>(ns) : &global_namespace_marker; }
il_namespace* namespace_of_key(void* key) {
  return key == &global_namespace_marker ? nullptr : static_cast<il_namespace*>(key);
}

// Entries match by address alone, so callers strip typerefs or namespace aliases first; otherwise
// one entity could be listed under two addresses.
bool list_has(pair_node* list, const void* value) {
  for (pair_node* n = list; n; n = n->next)
    if (n->value == value) return true;
  return false;
}

// Appends at the tail without looking for duplicates; callers ask list_has first.
void list_append(pair_node** list, void* value) {
  pair_node* n = alloc_pair_node();
  n->value = value;
  pair_node** link = list;
  while (*link) link = &(*link)->next;
  *link = n;
}

// A function already in the list, alone or as a member of a set, is not
// added again.
bool listed(const symbol_list_node* list, const fe_symbol* s) {
  for (const symbol_list_node* n = list; n; n = n->next) {
    // A node may hold a symbol that merely refers to another, so both the symbol itself and its
    // target are compared.
    const fe_symbol* t = symbol_target(n->symbol);
    if (n->symbol == s || t == s) return true;
    if (t && t->kind == sk_overloaded_function)
      for (const fe_symbol* m = static_cast<const fe_symbol*>(t->data); m; m = m->next_binding)
        if (symbol_target(const_cast<fe_symbol*>(m)) == s) return true;
  }
  return false;
}

void results_append(symbol_list_node** list, fe_symbol* s) {
  if (listed(*list, s)) return;
  symbol_list_node* n = alloc_symbol_list_node();
  n->symbol = s;
  symbol_list_node** link = list;
  while (*link) link = &(*link)->next;
  *link = n;
}

// Peels one pointer or array layer a round, with the typerefs around it, until a round changes
// nothing. For a pointer to an array of A, the first round gives the array, the second A, and the
// third finds A unchanged and returns it. The round limit keeps a chain that loops from hanging
// the lookup.
il_type* reduce(il_type* t) {
  for (int i = 0; t && i < 100000; ++i) {
    il_type* u = skip_typerefs(t);
    if (u && u->kind == tk_pointer)
      u = u->pointer.pointee;
    else if (u && u->kind == tk_ptr_to_member)
      u = u->ptr_to_member.member_type;
    else if (u && u->kind == tk_array)
      u = u->array.element_type;
    if (u == t) return t;
    t = u;
  }
  return t;
}

// The namespace a class belongs to: none for a local class, the outermost
// enclosing class's namespace for a nested one.
bool namespace_of_class(const il_type* cls, il_namespace** out) {
  *out = nullptr;
  // A true answer with a null namespace means the global one; false means the class is local and
  // has no namespace to search.
  const il_type* c = skip_typerefs(cls);
  for (int i = 0; c && i < 100000; ++i) {
    const il_scope* parent = c->header.parent_scope;
    const fe_symbol* s = c->header.symbol;
    // Tested before the scopes so that a nested class takes the answer of its outermost class: for
    // B inside A, with A local to a function, the walk moves to A and then answers false.
    if (s && symbol_is_member(s)) {
      c = skip_typerefs(static_cast<const il_type*>(s->parent));
      continue;
    }
    if (parent && (parent->kind == sck_block || parent->kind == sck_function)) return false;
    if (parent && parent->kind == sck_namespace) {
      *out = static_cast<il_namespace*>(parent->associated_entity);
      return true;
    }
    if (s && s->parent) {
      *out = static_cast<il_namespace*>(s->parent);
      return true;
    }
    // With no parent scope recorded, the class can still be local to a function being parsed now;
    // its scope number is then looked for among the open scopes, leaving out entry 0.
    if (s && scope_stack_depth >= 0 && s->scope_number != scope_stack[0].number && !parent) {
      // Declared in an open block scope.
      for (int d = scope_stack_depth; d > 0; --d)
        if (scope_stack[d].number == s->scope_number &&
            (scope_stack[d].kind == sck_block || scope_stack[d].kind == sck_function))
          return false;
    }
    return true;
  }
  return true;
}

// A null result is the global namespace if has is true; has turns false only for an enumeration
// local to a block or function. The caller deals with member enumerations beforehand.
il_namespace* namespace_of_enum(const il_type* t, bool* has) {
  *has = true;
  const fe_symbol* s = t->header.symbol;
  if (s && s->parent && !symbol_is_member(s)) return static_cast<il_namespace*>(s->parent);
  const il_scope* parent = t->header.parent_scope;
  if (parent && parent->kind == sck_namespace) return static_cast<il_namespace*>(parent->associated_entity);
  if (parent && (parent->kind == sck_block || parent->kind == sck_function)) *has = false;
  return nullptr;
}

}  // namespace

// Lists the type left after peeling, then walks its parts. A pointer to a class template instance
// over N::A lists the instance first and N::A after it. Types such as int are listed too, but add
// nothing in collect_associated_scopes.
void collect_associated_types(il_type* type, pair_node** types) {
  check_nesting_depth("type");
  il_type* t = skip_typerefs(reduce(type));
  // A type already listed is not expanded again, so a type reached through its own arguments ends
  // here.
  if (!t || list_has(*types, t)) return;
  list_append(types, t);
  switch (t->kind) {
    case tk_routine: {
      il_routine_type_supplement* rs = t->routine.routine_supplement;
      for (il_param_type* p = rs ? rs->first_param : nullptr; p; p = p->next) collect_associated_types(p->type, types);
      collect_associated_types(t->routine.return_type, types);
      break;
    }
    case tk_ptr_to_member:
      collect_associated_types(t->ptr_to_member.member_class, types);
      collect_associated_types(t->ptr_to_member.member_type, types);
      break;
    case tk_class:
    case tk_struct:
    case tk_union: {
      // A class template instance: the types of its arguments too.
      il_class_type_supplement* cs = t->class_part.class_supplement;
      if (cs && (t->class_part.class_flags[ccf_class] & ccf_class_template_instance))
        for (il_template_arg* a = cs->template_args; a; a = a->next)
          if (a->arg_kind == tak_type) collect_associated_types(static_cast<il_type*>(a->value), types);
      break;
    }
    default:
      break;
  }
}

// Adds the namespace, the inline namespaces within it and, while it is inline itself, the ones
// around it. For an inline v1 in N, starting at v1 lists v1, climbs to N, lists N, finds v1
// already present and stops because N is not inline; starting at N yields the same two.
void add_associated_namespace(il_namespace* ns, pair_node** namespaces) {
  check_nesting_depth("inline namespace");
  ns = skip_namespace_aliases(ns);
  for (int i = 0; i < 100000; ++i) {
    void* key = namespace_key(ns);
    if (list_has(*namespaces, key)) return;
    // Must come before the recursion: an inline member climbs back to this namespace and stops
    // only because it is already listed.
    list_append(namespaces, key);
    if (symbol_namespace_supplement* supp = namespace_supplement(ns))
      for (symbol_list_node* n = supp->inline_members; n; n = n->next)
        if (n->symbol) add_associated_namespace(static_cast<il_namespace*>(n->symbol->data), namespaces);
    if (!ns || !namespace_is_inline(ns)) return;
    ns = enclosing_namespace_of(ns);
  }
}

void add_class_and_namespace(il_type* cls, pair_node** classes, pair_node** namespaces) {
  cls = skip_typerefs(cls);
  if (!cls || list_has(*classes, cls)) return;
  list_append(classes, cls);
  il_namespace* ns = nullptr;
  // A local class adds no namespace but stays in the class list, so its friends are still
  // searched.
  if (namespace_of_class(cls, &ns)) add_associated_namespace(ns, namespaces);
}

// A template template argument of an instance: the class a member
// template is a member of, or the namespace of any other.
void add_template_argument_template(const il_template* tpl, pair_node** classes, pair_node** namespaces) {
  const fe_symbol* s = tpl ? tpl->header.symbol : nullptr;
  if (!s) return;
  if (symbol_is_member(s)) {
    add_class_and_namespace(static_cast<il_type*>(s->parent), classes, namespaces);
    return;
  }
  // Reached when the symbol does not say it is a member; the scope then decides, and a missing
  // scope counts as the global namespace.
  const il_scope* parent = tpl->header.parent_scope;
  if (parent && parent->kind == sck_class_struct_union && parent->associated_entity)
    add_class_and_namespace(static_cast<il_type*>(parent->associated_entity), classes, namespaces);
  else if (parent && parent->kind == sck_namespace)
    add_associated_namespace(static_cast<il_namespace*>(parent->associated_entity), namespaces);
  else if (!parent)
    add_associated_namespace(nullptr, namespaces);
}

// Type arguments of an instance are not followed here, since collect_associated_types has already
// listed them as entries of their own.
void collect_associated_scopes(pair_node** classes, il_type* type, pair_node** namespaces) {
  il_type* t = skip_typerefs(type);
  if (!t) return;
  if (is_enum_type(t)) {
    const fe_symbol* s = t->header.symbol;
    if (s && symbol_is_member(s)) {
      add_class_and_namespace(static_cast<il_type*>(s->parent), classes, namespaces);
    } else {
      bool has = false;
      il_namespace* ns = namespace_of_enum(t, &has);
      if (has) add_associated_namespace(ns, namespaces);
    }
    return;
  }
  if (!is_class_type(t)) return;
  add_class_and_namespace(t, classes, namespaces);
  // An instance not made yet is made for its bases (the question makes it
  // once its arguments are complete, as g++ completes it in every mode).
  bool instance = t->class_part.class_flags[ccf_class] & ccf_class_template_instance;
  // This has to precede the walk over the bases below, because an instance that is still
  // incomplete has no base list to read.
  if (instance && is_incomplete_type(t)) {
    const front_end_settings& S = fe_settings;
    if (!S.gnu_cpp_mode && !S.microsoft_mode) instantiate_class_template(t);
    else if (S.microsoft_mode && S.microsoft_version > 1499) instantiate_class_template(t);
  }
  // Every base class, direct or not, is in the class's base list.
  il_class_type_supplement* cs = t->class_part.class_supplement;
  for (il_base_class* b = cs ? cs->base_classes : nullptr; b; b = b->next)
    add_class_and_namespace(b->base, classes, namespaces);
  if (instance && cs)
    for (il_template_arg* a = cs->template_args; a; a = a->next)
      if (a->arg_kind == tak_template && template_param_of(a->value) < 0)
        add_template_argument_template(static_cast<il_template*>(a->value), classes, namespaces);
}

// A friend that ordinary lookup does not see (declared only in its class)
// is a result of its own even when a set of the namespace lists it: the
// calls skip it in that set.
void append_friend(symbol_list_node** results, fe_symbol* f) {
  if (!symbol_is_hidden(f)) {
    results_append(results, f);
    return;
  }
  for (const symbol_list_node* n = *results; n; n = n->next)
    if (n->symbol == f) return;
  symbol_list_node* n = alloc_symbol_list_node();
  n->symbol = f;
  symbol_list_node** link = results;
  while (*link) link = &(*link)->next;
  *link = n;
}

void find_friend_in_class(il_type* cls, name_locator* L, symbol_list_node** results) {
  symbol_class_supplement* cs = class_symbol_supplement(cls);
  // The search stops at the first entry with the name, so it relies on friends of one name sharing
  // a single overload set.
  for (fe_symbol* f = cs ? cs->friends : nullptr; f; f = f->next_binding) {
    if (f->identifier != L->identifier) continue;
    if (f->kind == sk_overloaded_function) {
      for (fe_symbol* m = static_cast<fe_symbol*>(f->data); m; m = m->next_binding)
        append_friend(results, symbol_target(m));
    } else {
      append_friend(results, symbol_target(f));
    }
    return;
  }
}

void lookup_in_associated_namespace(il_namespace* ns, name_locator* L, symbol_list_node** results) {
  // The same locator serves one namespace after another, so an answer cached for the previous one
  // must not be reused.
  clear_locator_cache(L);
  uint32_t w = lkf_no_using_directives | lkf_any_declaration_order;
  fe_symbol* r = ns ? lookup_in_namespace_qualified(ns, L, w) : lookup_in_namespace(nullptr, L, w);
  fe_symbol* t = symbol_target(r);
  // Only functions count here; a variable or type of that name in an associated namespace is
  // ignored and does not hide functions from the others.
  if (!t || !is_function_like_symbol(t)) return;
  if (t->kind == sk_overloaded_function) {
    // Sets are spread into their members so that each function is checked for duplicates by
    // itself.
    for (fe_symbol* m = static_cast<fe_symbol*>(t->data); m; m = m->next_binding)
      results_append(results, symbol_target(m));
  } else {
    results_append(results, t);
  }
}

// Takes over the types list and frees it, so the caller must not use it afterwards. The result is
// null when neither ordinary lookup nor the associated scopes offer anything.
symbol_list_node* lookup_in_lists(fe_symbol* ordinary, name_locator* L, pair_node* types, bool add_std) {
  pair_node* classes = nullptr;
  pair_node* namespaces = nullptr;
  for (pair_node* n = types; n; n = n->next)
    collect_associated_scopes(&classes, static_cast<il_type*>(n->value), &namespaces);
  if (add_std) {
    // A separate locator keeps the search for std from disturbing L; if no such namespace is
    // found, nothing is added.
    name_locator std_locator = empty_name_locator;
    std_locator.identifier = intern_identifier("std", 3);
    fe_symbol* s = lookup_in_namespace(nullptr, &std_locator, lkf_namespace_only);
    if (s && s->kind == sk_namespace) add_associated_namespace(static_cast<il_namespace*>(s->data), &namespaces);
  }
  symbol_list_node* results = nullptr;
  // The ordinary result goes in first and whole, even if it is a set, so visible functions met
  // again in the namespaces are dropped as duplicates.
  if (ordinary) results_append(&results, ordinary);
  fe_symbol* saved = L->symbol;
  for (pair_node* c = classes; c; c = c->next)
    find_friend_in_class(static_cast<il_type*>(c->value), L, &results);
  for (pair_node* n = namespaces; n; n = n->next)
    lookup_in_associated_namespace(namespace_of_key(n->value), L, &results);
  // The namespace lookups work through L, so the symbol it held on entry is put back unless its
  // flags mark the symbol as fixed.
  if (!(L->state_flags & nls_symbol_fixed)) L->symbol = saved;
  free_pair_node_list(types);
  free_pair_node_list(classes);
  free_pair_node_list(namespaces);
  return results;
}
