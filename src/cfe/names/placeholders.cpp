#include "cfe/names/placeholders.h"

#include <unordered_map>

#include "cfe/driver/fe_settings.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/names/using_directives.h"
#include "cfe/types/types.h"

namespace {

// The placeholder class made for each dependent type of the unit.
std::unordered_map<const il_type*, il_type*> placeholder_classes;

// Option bits a placeholder member records (in word1).
constexpr uintptr_t pw_retry = 0x1;
constexpr uintptr_t pw_qualified = 0x2;
constexpr uintptr_t pw_placeholder_flag = 0x4;

// The qualified bit counts only together with retry: a qualified locator gives 0x1 | 0x2 = 0x3
// when lkf_retry is set and 0 when neither option is.
uintptr_t recorded_bits(uint32_t w, const name_locator* L) {
  uintptr_t bits = 0;
  if (w & lkf_retry) {
    bits |= pw_retry;
    if (L->qual_flags & lqf_qualified) bits |= pw_qualified;
  }
  if (w & lkf_placeholder_flag) bits |= pw_placeholder_flag;
  return bits;
}

bool top_is_template_scope() {
  if (scope_stack_depth < 0) return false;
  const scope_stack_entry& e = scope_stack[scope_stack_depth];
  return e.kind == sck_template_declaration || scope_is_template_scope(e) ||
         scope_flag(e, sfl_template_context);
}

}  // namespace

void reset_placeholders() { placeholder_classes.clear(); }

bool is_placeholder_symbol(const fe_symbol* s) { return s && (s->flags4 & sf4_placeholder); }

il_type* canonical_template_param_type(il_type* type) {
  il_type* t = skip_typerefs(type);
  if (t && t->kind == tk_template_param && t->template_param.param_supplement &&
      t->template_param.param_supplement->stands_for)
    return t->template_param.param_supplement->stands_for;
  // With no recorded type the caller's own type comes back, typedefs included, not the stripped t.
  return type;
}

bool is_dependent_type_for_lookup(const il_type* type) {
  // Walks through typedefs, pointees and array elements, testing each level, so a pointer to a
  // typedef of a template parameter answers true. The bound ends the walk on a chain that loops
  // back on itself, with the answer false; a null type is false too.
  for (int i = 0; type && i < 100000; ++i) {
    if (type->kind == tk_template_param) return true;
    if ((type->type_flags & tf_dependent)) return true;
    switch (type->kind) {
      case tk_typeref:
        type = type->typeref.referenced_type;
        break;
      case tk_pointer:
        type = type->pointer.pointee;
        break;
      case tk_array:
        type = type->array.element_type;
        break;
      case tk_class:
      case tk_struct:
      case tk_union:
        return (type->class_part.class_flags[ccf_dependent] & 0x80) != 0;
      default:
        return false;
    }
  }
  return false;
}

// With no symbol given, one is made under the name of the represented type, or under an unnamed
// identifier when that type has none. Unless it stands for a template template parameter, the
// class gets size 1 and loses tf_incomplete, so it passes as a complete type.
il_type* make_placeholder_class(fe_symbol* s, il_type* represented, bool template_template) {
  il_type* cls = make_type(tk_class);
  if (represented) {
    cls->header.flags3 |= represented->header.flags3 & 0xC0;
  }
  cls->class_part.class_flags[ccf_placeholder] |= 0x01;
  cls->class_part.class_flags[ccf_dependent] |= 0x80;
  if (template_template) {
    cls->class_part.class_flags[ccf_placeholder] |= 0x02;
  } else {
    cls->size = 1;
    cls->alignment = 0;
    cls->type_flags &= static_cast<uint8_t>(~tf_incomplete);
  }
  fe_symbol* sym = s;
  if (!sym) {
    identifier_entry* id = represented && represented->header.symbol
                               ? represented->header.symbol->identifier
                               : unnamed_identifier(unnamed_decl_scope);
    sym = alloc_symbol(sk_class_or_struct, id, represented ? represented->header.position
                                                           : null_source_position);
  }
  sym->data = cls;
  cls->header.symbol = sym;
  cls->header.name = sym->identifier->name;
  auto* cs = static_cast<symbol_class_supplement*>(sym->supplement);
  if (cs) {
    cs->lookup_flags |= csf_placeholder_class | csf_dependent_pattern;
    cs->represented_type = represented;
    // A fresh number sets this class apart; make_dependent_member_symbol copies it into the
    // members it makes.
    cs->scope_number = new_entity_number();
  }
  return cls;
}

il_type* dependent_class_for_type(il_type* type) {
  // Typedefs are stripped before the map is searched, so T and a typedef of T share one
  // placeholder. A real class is its own answer and is not entered.
  il_type* key = skip_typerefs(type);
  if (!key) return nullptr;
  if (is_class_type(key)) return key;
  auto it = placeholder_classes.find(key);
  if (it != placeholder_classes.end()) return it->second;
  bool template_template = key->kind == tk_template_param && key->template_param.param_kind == 1;
  il_type* cls = make_placeholder_class(nullptr, key, template_template);
  placeholder_classes[key] = cls;
  return cls;
}

il_type* namespace_placeholder_class(il_namespace* ns) {
  symbol_namespace_supplement* supp = namespace_supplement(ns);
  if (!supp) return nullptr;
  if (!supp->placeholder_class) {
    supp->placeholder_class = make_placeholder_class(nullptr, nullptr, false);
    supp->placeholder_class->header.symbol->identifier = supp->symbol->identifier;
  }
  return supp->placeholder_class;
}

// The order of the tests decides: lkf_past_namespace together with lkf_qualifier gives a class
// template, lkf_qualifier alone a type, and an option word of 0 a constant. A preferred type is
// refused for operator, conversion and destructor names, which cannot name a type.
int placeholder_kind_for(uint32_t w, const name_locator* L) {
  if ((w & lkf_past_namespace) ||
      (fe_settings.microsoft_mode && top_is_template_scope() &&
       (w & lkf_template_args_follow) && (w & lkf_retry)))
    return sk_class_template;
  if ((w & (lkf_qualifier | lkf_tag | lkf_keep_injected_name | lkf_class_only)) ||
      (top_is_template_scope() && (w & lkf_prefer_type) &&
       !(L->qual_flags & (lqf_operator | lqf_conversion | lqf_destructor))))
    return sk_type;
  return sk_constant;
}

bool placeholder_kind_matches(uint32_t w, const fe_symbol* s, const name_locator* L) {
  const fe_symbol* t = symbol_target(const_cast<fe_symbol*>(s));
  if (!t || !(t->flags4 & sf4_placeholder)) return false;
  if (t->kind != placeholder_kind_for(w, L)) return false;
  // The qualified bit is masked out on both sides, so a member recorded with 0x3 still matches a
  // lookup whose bits come to 0x1.
  return (t->word1 & (pw_retry | pw_placeholder_flag)) ==
         (recorded_bits(w, L) & (pw_retry | pw_placeholder_flag));
}

fe_symbol* make_dependent_member_symbol(int kind, il_type* cls, uint32_t w, name_locator* L) {
  fe_symbol* s = alloc_symbol(static_cast<symbol_kind>(kind), L->identifier, L->position);
  s->flags4 |= sf4_placeholder;
  symbol_class_supplement* cs = class_symbol_supplement(cls);
  s->scope_number = cs ? cs->scope_number : -1;
  il_entity_header* h = nullptr;
  switch (kind) {
    case sk_constant: {
      int saved;
      // The constant goes to the file-scope region, and the caller's region is put back at once so
      // that later allocations are not redirected.
      switch_to_file_scope_region(&saved);
      il_constant* c = alloc_constant(ck_address);
      restore_region(saved);
      c->address.base_kind = abk_nonstring_constant;
      if (L->qual_flags & lqf_conversion)
        c->address.base = locator_special_type(L);
      else if (L->qual_flags & lqf_operator)
        c->address.offset = L->special_type;
      else if ((L->qual_flags & lqf_destructor) && locator_special_type(L))
        c->address.base = locator_special_type(L);
      s->data = c;
      h = &c->header;
      break;
    }
    case sk_type: {
      // Being a template parameter type, it passes is_dependent_type_for_lookup, and
      // dependent_class_for_type can give it a class of its own; that is how a name such as
      // T::x::y goes one level deeper.
      il_type* t = make_type(tk_template_param);
      t->template_param.param_flags |= 0x80;  // a placeholder member's type
      s->data = t;
      h = &t->header;
      break;
    }
    case sk_static_data_member: {
      il_variable* v = make_variable(sc_static);
      v->type = cls;
      s->data = v;
      h = &v->header;
      break;
    }
    // Any other kind is taken for a template: alloc_symbol must have given the symbol a template
    // supplement as its data, since the entry is stored there.
    default: {
      il_template* tpl = make_template_entry();
      tpl->template_kind = 9;
      static_cast<symbol_template_supplement*>(s->data)->words[0] =
          reinterpret_cast<uintptr_t>(tpl);
      h = &tpl->header;
      break;
    }
  }
  s->word1 = recorded_bits(w, L);
  if (h) set_il_entity_name_from_symbol(h, s);
  set_member_parent_class(s, h, cls);
  if (cs) cs->lookup_flags |= csf_placeholders_made;
  return s;
}

fe_symbol* make_placeholder_member_for(uint32_t w, name_locator* L, il_type* cls) {
  return make_dependent_member_symbol(placeholder_kind_for(w, L), cls, w, L);
}

fe_symbol* make_and_enter_placeholder_member(il_type* cls, uint32_t w, name_locator* L) {
  fe_symbol* s = make_placeholder_member_for(w, L, cls);
  enter_symbol(-1, s, true);
  return s;
}

// The flag decides how the untyped owner is read, as a class type or as a namespace, so the two
// arguments must agree.
fe_symbol* make_placeholder_constant(identifier_entry* id, source_position position, void* owner,
                                     bool owner_is_class, uintptr_t value) {
  fe_symbol* s = alloc_symbol(sk_constant, id, position);
  s->flags4 |= sf4_placeholder;
  int saved;
  switch_to_file_scope_region(&saved);
  il_constant* c = alloc_constant(ck_address);
  restore_region(saved);
  c->address.base_kind = abk_nonstring_constant;
  c->address.offset = value;
  s->data = c;
  if (owner_is_class)
    set_member_parent_class(s, &c->header, static_cast<il_type*>(owner));
  else
    set_parent_namespace(static_cast<il_namespace*>(owner), &c->header, s);
  return s;
}

// Reuses a constant only if parent, membership and value all agree. Asking for value 5 twice gives
// one symbol; asking for 7 then adds a second at the head of the chain.
fe_symbol* find_or_make_placeholder_constant(fe_symbol* member, uintptr_t value) {
  for (fe_symbol* s = member->identifier->third_chain; s; s = s->next_binding) {
    if (s->kind != sk_constant || !(s->flags4 & sf4_placeholder)) continue;
    if (s->parent != member->parent || symbol_is_member(s) != symbol_is_member(member)) continue;
    auto* c = static_cast<il_constant*>(s->data);
    if (c && c->address.offset == value) return s;
  }
  fe_symbol* s = make_placeholder_constant(member->identifier, member->position, member->parent,
                                           symbol_is_member(member), value);
  s->next_binding = member->identifier->third_chain;
  member->identifier->third_chain = s;
  return s;
}

fe_symbol* make_placeholder_type_for(fe_symbol* s) {
  name_locator L = empty_name_locator;
  L.identifier = s->identifier;
  L.position = s->position;
  il_type* cls = symbol_is_member(s) ? static_cast<il_type*>(s->parent) : nullptr;
  fe_symbol* p = make_dependent_member_symbol(sk_type, cls, lkf_qualifier, &L);
  // The two symbols point at each other, and when the original names a type the placeholder takes
  // over that type in place of the one just made.
  s->forwarding_link = p;
  p->forwarding_link = s;
  p->flags4 |= sf4_keep;
  if (il_type* t = type_of_type_symbol(s)) p->data = t;
  return p;
}
