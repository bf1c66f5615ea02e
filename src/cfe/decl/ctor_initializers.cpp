// Constructor initializer lists and destructor lists.
#include "cfe/decl/ctor_initializers.h"
#include "cfe/expr/new_delete.h"

#include "cfe/decl/initializer_walk.h"

#include <unordered_map>
#include <vector>

#include "cfe/class/deferred_members.h"
#include "cfe/class/implicit_members.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/implicit_member_defs.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/names/use_marking.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/expr/braced_init.h"
#include "cfe/expr/member_access.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_copy.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/lex/tokens.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup.h"
#include "cfe/names/qualified_names.h"
#include "cfe/names/symbols.h"
#include "cfe/names/token_lookup.h"
#include "cfe/operand/class_construction.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/initialization.h"
#include "cfe/operand/addresses.h"
#include "cfe/operand/base_class_casts.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/variable_values.h"
#include "com/driver/not_built.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/operand/temporaries.h"
#include "cfe/template/class_templates.h"
#include "cfe/template/function_templates.h"
#include "cfe/types/types.h"

namespace {

enum : std::uint8_t {
  cif_implicit = 0x01,
  cif_braced = 0x04,
  cif_default_member_init = 0x08,
};
enum : std::uint8_t { cik_virtual_base = 0, cik_direct_base = 1, cik_member = 2, cik_delegation = 3 };

struct entry {
  il_constructor_init* init = nullptr;
  il_field* field = nullptr;
  il_base_class* base = nullptr;
  bool explicit_init = false;
  int order = 0;  // list order: the group, then declaration order
  // The members of an anonymous struct or union (this entry's field) the
  // list names, each with its own initialization (the last one is being
  // read).
  std::vector<il_constructor_init*> inside;
};

struct mem_init_list {
  il_routine* constructor = nullptr;
  il_type* cls = nullptr;
  bool written = false;
  // An out-of-class "= default": the implicit list's messages go to it.
  bool at_definition = false;
  source_position position{};
  std::vector<entry> entries;  // in initialization order
  entry* last_explicit = nullptr;
  bool order_remark_issued = false;
};

// Constructor -> the constructor it delegates to.
std::unordered_map<il_routine*, il_routine*> delegation_table;

il_type* routine_class(const il_routine* r) {
  fe_symbol* s = r ? r->header.symbol : nullptr;
  return s && symbol_is_member(s) ? skip_typerefs(static_cast<il_type*>(s->parent)) : nullptr;
}

il_routine* final_delegation_target(il_routine* x) {
  il_routine* target = x;
  for (int guard = 0; guard < 100000; ++guard) {
    if (!(target->routine_flags[17] & rf17_delegating)) break;
    auto found = delegation_table.find(target);
    if (found == delegation_table.end() || found->second == target) break;
    target = found->second;
    if (target == x) break;
  }
  if (target != x) delegation_table[x] = target;
  return target;
}

bool innermost_is_class(il_type* t, il_type** cls) {
  il_type* s = skip_typerefs(t);
  if (s && s->kind == tk_array) s = skip_typerefs(array_innermost_element_type(s));
  *cls = s && is_class_type(s) ? s : nullptr;
  return *cls != nullptr;
}

bool const_qualified(il_type* t) { return (get_type_qualifiers(t, 0) & tq_const) != 0; }

il_type* type_of_symbol(fe_symbol* s) {
  if (!s) return nullptr;
  switch (s->kind) {
    case sk_type:
    case sk_class_or_struct:
    case sk_union:
      return static_cast<il_type*>(s->data);
    default:
      return nullptr;
  }
}

// The entry's own record of a base (the entries own theirs).
il_base_class* base_record_for_entry(const il_base_class* b) {
  il_base_class* r = make_base_class();
  r->base = b->base;
  r->position = b->position;
  r->base_flags = static_cast<uint8_t>(b->base_flags & ~bcf_overriders_only);  // it has no overriders
  r->base_offset = b->base_offset;
  return r;
}

void make_implicit_entries(mem_init_list* l) {
  il_class_type_supplement* supplement = l->cls->class_part.class_supplement;
  int order = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (il_base_class* b = supplement ? supplement->base_classes : nullptr; b; b = b->next) {
      bool is_virtual = (b->base_flags & bcf_virtual) != 0;
      if (is_virtual != (pass == 0) || !(b->base_flags & bcf_direct || is_virtual)) continue;
      entry e;
      e.init = make_constructor_init(is_virtual ? cik_virtual_base : cik_direct_base);
      e.init->flags |= cif_implicit;
      e.init->base_class = base_record_for_entry(b);
      e.base = b;
      e.order = order++;
      l->entries.push_back(e);
    }
  for (il_field* f = l->cls->class_part.first_field; f; f = f->next) {
    entry e;
    e.init = make_constructor_init(cik_member);
    e.init->flags |= cif_implicit;
    e.init->field = f;
    e.field = f;
    e.order = order++;
    l->entries.push_back(e);
  }
}

entry* find_field_entry(mem_init_list* l, il_field* f) {
  for (entry& e : l->entries)
    if (e.field == f) return &e;
  return nullptr;
}

fe_symbol* entry_symbol(const entry* e) { return e->field ? e->field->header.symbol : nullptr; }

void note_mem_init_order(mem_init_list* l, entry* e, const source_position* pos) {
  entry* last = l->last_explicit;
  if (last && e->order < last->order && !l->order_remark_issued) {
    fe_symbol* a = entry_symbol(e);
    fe_symbol* b = entry_symbol(last);
    if (a && b) diag_at_entity_entity(ds_remark, 1774, pos, a, b);
    l->order_remark_issued = true;
  }
  l->last_explicit = e;
}

// The initialization of a non-class target from a parenthesized or
// braced initializer (one element), as direct-initialization.
il_dynamic_init* convert_element(expr_list_element* element, il_type* target) {
  initializer_result r;
  init_initializer_result(&r);
  convert_initializer(element, target, true, element->kind == elk_braced_list, false, 0, false,
                      is_reference_type(target), false, nullptr, &r, nullptr);
  if ((r.output_flags & iro_failed) && !r.dynamic_init) return nullptr;
  if (r.dynamic_init) return r.dynamic_init;
  if (!r.constant) return nullptr;
  il_dynamic_init* d = make_dynamic_init_in_context(dik_constant);
  d->value = r.constant;
  return d;
}

// "(" ... ")" after the name: the expressions, read into the list.
bool scan_paren_list(expr_list* list) {
  next_token();
  return scan_parenthesized_initializers(list, cpp11_mode()) == 0;
}

// The initialization of the target (a member's type, or the base class)
// from the initializer at the current token ("(" or "{").
il_dynamic_init* scan_mem_initializer_value(il_type* target, bool member, const source_position* pos,
                                            bool* braced, bool* failed) {
  *failed = false;
  *braced = false;
  il_type* cls = nullptr;
  bool is_class = !is_reference_type(target) && innermost_is_class(target, &cls) && !is_array_type(target);
  if (current_token.kind == tok_lbrace && cpp11_mode()) {
    *braced = true;
    expr_list_element* list = scan_braced_init_list_plain(false);
    il_dynamic_init* d = nullptr;
    if (is_class && !is_aggregate_type(cls)) {
      expr_list args{};
      for (expr_list_element* e = list->nested; e;) {
        expr_list_element* next = e->next;
        e->next = nullptr;
        list_add(&args, e, false);
        e = next;
      }
      list->nested = nullptr;
      free_expr_list(list);
      d = list_initialize_class_object(cls, &args, ccf_direct, pos);
    } else {
      d = convert_element(list, target);
      free_expr_list(list);
    }
    *failed = d == nullptr;
    return d;
  }
  if (current_token.kind != tok_lparen) {
    error_at(cpp11_mode() ? 2492 : 126, &current_token.position);
    *failed = true;
    return nullptr;
  }
  expr_list list{};
  if (!scan_paren_list(&list)) {
    free_expr_list_and_clear(&list);
    *failed = true;
    return nullptr;
  }
  il_dynamic_init* d = nullptr;
  if (!list.first) {
    // "()": value-initialization.
    if (member && is_reference_type(target)) {
      error_at(810, pos);
      *failed = true;
      return nullptr;
    }
    // A class is value-initialized: a trivial default constructor is not
    // called (nor defined), an implicit one runs on a zeroed object.
    if (is_class && class_has_constructors(cls)) return value_initialize_class(cls, pos, false, failed);
    // An array of class objects: each element value-initialized.
    if (cls && !is_class && !is_reference_type(target) &&
        (class_has_constructors(cls) || class_needs_construction(cls)))
      return construct_class_object(cls, &list, ccf_direct, pos);
    return make_dynamic_init_in_context(dik_value_init);
  }
  if (is_class) {
    d = construct_class_object(cls, &list, ccf_direct, pos);
  } else if (list.first->next) {
    source_position p = expr_list_element_position(list.first->next);
    error_at(147, &p);
  } else if (is_array_type(target) && list.first->kind == elk_operand) {
    source_position p = expr_list_element_position(list.first);
    error_at(522, &p);
  } else {
    d = convert_element(list.first, target);
  }
  free_expr_list_and_clear(&list);
  *failed = d == nullptr;
  return d;
}

// The member or base that the name of a mem-initializer denotes; null
// after its message.
// A name written as "decltype(e)" has no identifier: its type is the
// locator's special type.
entry* resolve_mem_initializer_name(mem_init_list* l, name_locator* name, bool* delegates) {
  *delegates = false;
  const source_position* pos = &name->position;
  il_type* decltype_type = name->identifier ? nullptr : locator_special_type(name);
  name_locator member = *name;
  if (!(name->qual_flags & lqf_qualified)) member.symbol = nullptr;
  const bool template_id = (name->name_flags & lnf_template_id) && name->symbol;
  fe_symbol* found = decltype_type                        ? nullptr
                     : template_id                        ? name->symbol
                     : (name->qual_flags & lqf_qualified) ? nullptr
                                                          : lookup_in_scope_of(&member, l->cls, 0);
  if (found && found->kind == sk_field) {
    il_field* f = static_cast<il_field*>(found->data);
    // A property has no storage to initialize.
    if (f && f->property) {
      error_at(974, pos);
      return nullptr;
    }
    entry* e = f ? find_field_entry(l, f) : nullptr;
    // A member of an anonymous union (or struct) of the class: the entry
    // of the outermost unnamed member that holds it initializes it.
    il_field* outermost = f;
    for (int guard = 0; outermost && enclosing_unnamed_member(outermost) && guard < 10000; ++guard)
      outermost = enclosing_unnamed_member(outermost);
    if (!e && outermost != f) {
      e = find_field_entry(l, outermost);
      if (e && !e->explicit_init) {
        e->init->field = f;
        e->inside.push_back(e->init);
        return e;
      }
      if (e) {
        for (il_constructor_init* other : e->inside) {
          if (other->field == f) {
            error_at_entity(360, pos, found);
            return nullptr;
          }
          // Two members of one union (the nearest holder of both) are an
          // error; members of an anonymous struct each get their own.
          il_field* common = enclosing_unnamed_member(f);
          for (int guard = 0; common && guard < 10000; ++guard, common = enclosing_unnamed_member(common)) {
            il_field* p = other->field;
            while (p && p != common) p = enclosing_unnamed_member(p);
            if (p) break;
          }
          if (common && skip_typerefs(common->type)->kind == tk_union) {
            error_at(829, pos);
            return nullptr;
          }
        }
        il_constructor_init* c = make_constructor_init(cik_member);
        c->field = f;
        e->inside.push_back(c);
        return e;
      }
    }
    if (!e) {
      error_at_str_type(293, pos, name->identifier->name, l->cls);
      return nullptr;
    }
    if (l->cls->kind == tk_union) {
      for (entry& other : l->entries)
        if (other.field && other.explicit_init && &other != e) {
          error_at(829, pos);
          return nullptr;
        }
    }
    if (e->explicit_init) {
      error_at_entity(360, pos, found);
      return nullptr;
    }
    return e;
  }
  // A class: the constructor's own class (delegation) or a base.
  name_locator type_name = *name;
  if (!(name->qual_flags & lqf_qualified)) type_name.symbol = nullptr;
  fe_symbol* type_symbol = found;
  if (!decltype_type && !type_of_symbol(type_symbol)) type_symbol = lookup_identifier(&type_name, 0);
  il_type* named = decltype_type ? decltype_type : type_of_symbol(type_symbol);
  il_type* bare = named ? skip_typerefs(named) : nullptr;
  if (bare && bare == l->cls) {
    *delegates = true;
    return nullptr;
  }
  if (bare && is_class_type(bare) && get_type_qualifiers(named, 0) == 0) {
    entry* match = nullptr;
    int matches = 0;
    for (entry& e : l->entries)
      if (e.base && skip_typerefs(e.base->base) == bare) {
        match = &e;
        ++matches;
      }
    if (matches > 1) {
      error_at_type(287, pos, bare);
      return nullptr;
    }
    if (match) {
      if (match->explicit_init) {
        error_at_type(358, pos, bare);
        return nullptr;
      }
      return match;
    }
    il_class_type_supplement* supplement = l->cls->class_part.class_supplement;
    for (il_base_class* b = supplement ? supplement->base_classes : nullptr; b; b = b->next)
      if (skip_typerefs(b->base) == bare && !(b->base_flags & bcf_virtual)) {
        error_at(294, pos);
        return nullptr;
      }
  }
  if (decltype_type)
    error_at_type(2640, pos, l->cls);
  else
    error_at_str_type(293, pos, name->identifier->name, l->cls);
  return nullptr;
}

// Skips what is left of a mem-initializer after an error: to the next ","
// or the body's "{".
void skip_mem_initializer() {
  while (current_token.kind != tok_comma && current_token.kind != tok_lbrace &&
         current_token.kind != tok_semicolon && current_token.kind != tok_end_of_source) {
    if (current_token.kind == tok_lparen) {
      skip_balanced_tokens();
    } else {
      next_token();
    }
  }
}

// A delegating mem-initializer: the entry that is the whole list.
il_constructor_init* scan_delegation(mem_init_list* l, name_locator* name) {
  if (gnu_cpp_mode() && !cpp11_mode()) warning_at(2669, &name->position);
  il_constructor_init* c = make_constructor_init(cik_delegation);
  bool braced = false, failed = false;
  expr_context ctx;
  push_expr_context(&ctx, eck_evaluated);
  il_dynamic_init* d = scan_mem_initializer_value(l->cls, false, &name->position, &braced, &failed);
  pop_expr_context();
  if (braced) c->flags |= cif_braced;
  c->dynamic_init = d;
  if (d && d->init_kind == dik_constructor && d->value) {
    auto* target = static_cast<il_routine*>(d->value);
    if (final_delegation_target(target) == l->constructor) {
      error_at(2605, &name->position);
    } else {
      delegation_table[l->constructor] = target;
      l->constructor->routine_flags[17] |= rf17_delegating;
    }
  }
  if (current_token.kind == tok_comma) {
    error_at(2606, &current_token.position);
    while (current_token.kind != tok_lbrace && current_token.kind != tok_semicolon &&
           current_token.kind != tok_end_of_source) {
      if (current_token.kind == tok_lparen) skip_balanced_tokens();
      else next_token();
    }
  }
  return c;
}

// Reads the mem-initializers; answers the delegation entry when the list
// delegates.
il_constructor_init* scan_written_list(mem_init_list* l) {
  bool first = true;
  for (;;) {
    source_position pos = current_token.position;
    if (current_token.kind == tok_lparen) {
      error_at(361, &pos);
      skip_mem_initializer();
    } else {
      // "N::Base<T>(...)" as well as "::N::Base" and "decltype(e)".
      if (current_token.kind == tok_colon_colon || current_token.kind == tok_decltype ||
          (current_token.kind == tok_identifier && next_token_kind() == tok_colon_colon))
        scan_qualified_name(0, nullptr);
      const bool named_by_decltype = current_token.kind == tok_decltype_construct;
      if (!named_by_decltype && (current_token.kind != tok_identifier || !current_token.locator.identifier)) {
        error_at(40, &pos);
        skip_mem_initializer();
      } else {
        // "Base<T>(...)", "alias<T>(...)": the template-id names the class.
        if (!named_by_decltype && next_token_kind() == tok_less) {
          bool failed = false;
          lookup_token_name(0, lkc_type, &failed);
        }
        name_locator name = current_token.locator;
        if (named_by_decltype) name.identifier = nullptr;
        name.position = pos;
        next_token();
        bool delegates = false;
        entry* e = resolve_mem_initializer_name(l, &name, &delegates);
        if (delegates) {
          if (first && cpp11_mode()) return scan_delegation(l, &name);
          error_at(2606, &pos);
          skip_mem_initializer();
        } else if (!e) {
          skip_mem_initializer();
        } else {
          if (e->field && (name.qual_flags & lqf_qualified)) error_at(284, &pos);
          e->explicit_init = true;
          il_constructor_init* init = e->inside.empty() ? e->init : e->inside.back();
          init->flags &= ~cif_implicit;
          note_mem_init_order(l, e, &pos);
          il_type* target = e->field ? init->field->type : e->base->base;
          bool braced = false, failed = false;
          expr_context ctx;
          push_expr_context(&ctx, eck_evaluated);
          const base_construction outer = begin_base_construction(e->field ? nullptr : target, l->cls);
          il_dynamic_init* d = scan_mem_initializer_value(target, e->field != nullptr, &pos, &braced, &failed);
          end_base_construction(outer);
          pop_expr_context();
          if (braced) init->flags |= cif_braced;
          init->dynamic_init = d;
          if (failed && current_token.kind != tok_comma && current_token.kind != tok_lbrace) skip_mem_initializer();
        }
      }
    }
    first = false;
    if (current_token.kind != tok_comma) break;
    next_token();
  }
  return nullptr;
}

// The member has a default member initializer, or is an anonymous struct
// one of whose members has one ("union { struct { int a = 7; }; ... }").
bool member_has_initializer(const il_field* f) {
  if (f->field_flags[1] & ff1_has_initializer) return true;
  const il_type* t = skip_typerefs(f->type);
  return t && is_class_type(t) && (t->type_flags_3 & ctf3_anonymous) && class_has_member_initializer(t);
}

// A constructor written constexpr (not a template's instance, which is
// simply no constexpr function when it fails the rules) must give every
// member of scalar type (or array of one) a value.
bool checks_constexpr_members(const mem_init_list* l) {
  const il_routine* r = l->constructor;
  return l->written && r && (r->routine_flags[12] & rf12_constexpr) && !(r->routine_flags[17] & rf17_delegating) &&
         !(r->routine_flags[6] & rf6_template_instance) && l->cls && l->cls->kind != tk_union &&
         !class_instance_of(l->cls);
}

// The initializations of the entries without an explicit initializer; the
// members that cannot go without one are collected (and those a constexpr
// constructor leaves without a value).
void finish_implicit_entries(mem_init_list* l, std::vector<il_field*>* uninitialized,
                             std::vector<il_field*>* constexpr_missing) {
  const bool constexpr_members = checks_constexpr_members(l);
  bool member_named = false;
  for (const entry& e : l->entries)
    if (e.explicit_init && e.field) member_named = true;
  for (entry& e : l->entries) {
    if (e.explicit_init) continue;
    // A union's constructor initializes one member: the one its list
    // names, else the one with a default member initializer; the others
    // are not constructed.
    if (e.field && l->cls->kind == tk_union && (member_named || !member_has_initializer(e.field))) {
      e.init = nullptr;
      continue;
    }
    // An anonymous union no list names and none of whose members has a
    // default member initializer is not initialized at all (its deleted
    // default constructor, for a member with a constructor, is not used).
    if (const il_type* anon = e.field ? skip_typerefs(e.field->type) : nullptr;
        anon && anon->kind == tk_union && (anon->type_flags_3 & ctf3_anonymous) && !class_has_member_initializer(anon)) {
      e.init = nullptr;
      continue;
    }
    const source_position* pos = l->written || l->at_definition ? &l->position : (e.field ? &e.field->header.position : &l->position);
    if (e.field && (e.field->field_flags[1] & ff1_has_initializer)) {
      e.init->flags |= cif_default_member_init;
      // Each constructor reads the member's initializer with its own "this".
      bool failed = false;
      e.init->dynamic_init = read_member_initializer(e.field, &failed);
      if (!e.init->dynamic_init) e.init = nullptr;
      continue;
    }
    il_type* target = e.field ? e.field->type : e.base->base;
    il_type* cls = nullptr;
    bool is_class = !is_reference_type(target) && innermost_is_class(target, &cls);
    if (e.field && l->cls->kind != tk_union) {
      // A const member of a class with a default constructor is constructed.
      bool constructed = is_class && (class_has_constructors(cls) || class_needs_construction(cls));
      if (is_reference_type(target) || (const_qualified(target) && !constructed)) {
        uninitialized->push_back(e.field);
        e.init = nullptr;
        continue;
      }
      if (constexpr_members && !is_class && !(e.field->field_flags[1] & ff1_anonymous_holder) &&
          !(e.field->flag_byte & ffb_unnamed))
        constexpr_missing->push_back(e.field);
    }
    if (is_class && (class_needs_construction(cls) || class_has_constructors(cls))) {
      // An array of class objects: each element default-constructed.
      bool failed = false;
      const base_construction outer = begin_base_construction(e.field ? nullptr : cls, l->cls);
      il_dynamic_init* d = default_construct_class(cls, pos, false, &failed);
      end_base_construction(outer);
      if (failed || !d) {
        if (!failed) e.init = nullptr;  // trivial: nothing to do
        continue;
      }
      e.init->dynamic_init = d;
      continue;
    }
    e.init = nullptr;  // nothing to do
  }
}

void report_uninitialized(mem_init_list* l, const std::vector<il_field*>& fields) {
  if (fields.empty()) return;
  fe_symbol* ctor = l->constructor->header.symbol;
  bool reference = false;
  for (il_field* f : fields)
    if (is_reference_type(f->type)) reference = true;
  if (!l->written) {
    diag_group_at_type(ds_error, 368, l->at_definition ? &l->position : &l->cls->header.position, l->cls);
  } else {
    int severity = reference ? ds_error : ds_discretionary;
    if (gnu_cpp_mode() && gnu_version() < 30400 && !reference) severity = ds_warning;
    diag_group_at_entity(severity, 367, &l->position, ctor);
  }
  for (il_field* f : fields)
    if (fe_symbol* s = f->header.symbol) diag_supplement_entity(is_reference_type(f->type) ? 422 : 421, s);
  end_diag_group();
}

// "constexpr A() {}" with a member "int x;": 2557 with the members.
void report_constexpr_uninitialized(mem_init_list* l, const std::vector<il_field*>& fields) {
  if (fields.empty()) return;
  diag_group_at_entity(ds_error, 2557, &l->position, l->constructor->header.symbol);
  for (il_field* f : fields)
    if (fe_symbol* s = f->header.symbol) diag_supplement_entity(2558, s);
  end_diag_group();
}

bool holds(il_field* holder, il_field* f) {
  for (int guard = 0; f && guard < 10000; ++guard, f = enclosing_unnamed_member(f))
    if (f == holder) return true;
  return false;
}

// The initializations inside an anonymous struct or union some of whose
// members the list names, in declaration order: the named members', and
// the default member initializers of the others (of a union, only the
// named member's branch, or else the member with one).
void inside_holder(const entry& e, il_field* holder, il_constructor_init*** tail) {
  il_type* t = skip_typerefs(holder->type);
  const bool is_union = t->kind == tk_union;
  bool any_named = false;
  for (il_constructor_init* c : e.inside)
    if (holds(holder, c->field)) any_named = true;
  for (il_field* f = t->class_part.first_field; f; f = f->next) {
    const bool nested = (f->field_flags[1] & ff1_anonymous_holder) != 0;
    if ((f->flag_byte & ffb_unnamed) && !nested) continue;
    bool named = false;
    for (il_constructor_init* c : e.inside)
      if (holds(f, c->field)) named = true;
    if (is_union && any_named && !named) continue;
    if (nested) {
      inside_holder(e, f, tail);
    } else if (named) {
      for (il_constructor_init* c : e.inside)
        if (c->field == f) {
          **tail = c;
          *tail = &c->next;
        }
    } else if (f->field_flags[1] & ff1_has_initializer) {
      bool failed = false;
      il_constructor_init* c = make_constructor_init(cik_member);
      c->flags |= cif_implicit | cif_default_member_init;
      c->field = f;
      c->dynamic_init = read_member_initializer(f, &failed);
      if (!c->dynamic_init) continue;
      **tail = c;
      *tail = &c->next;
    }
    if (is_union && (named || !any_named) && (f->field_flags[1] & ff1_has_initializer)) break;
  }
}

// The implicit entries' initializations, then the list in initialization
// order: virtual bases, then direct bases, then members.
il_constructor_init* finish_list(mem_init_list* l) {
  std::vector<il_field*> uninitialized, constexpr_missing;
  finish_implicit_entries(l, &uninitialized, &constexpr_missing);
  report_uninitialized(l, uninitialized);
  report_constexpr_uninitialized(l, constexpr_missing);
  il_constructor_init* first = nullptr;
  il_constructor_init** tail = &first;
  for (int kind = cik_virtual_base; kind <= cik_member; ++kind)
    for (entry& e : l->entries) {
      if (!e.init || e.init->init_kind != kind) continue;
      if (!e.explicit_init && !e.init->dynamic_init) continue;
      if (!e.inside.empty()) {
        inside_holder(e, e.field, &tail);
        continue;
      }
      *tail = e.init;
      tail = &e.init->next;
    }
  return first;
}

// The copy of one subobject (a base, or a member of class or array type)
// from the source operand (consumed).
il_dynamic_init* copy_subobject(il_type* target, operand* source, const source_position* pos) {
  il_type* cls = nullptr;
  innermost_is_class(target, &cls);
  if (!cls || class_copy_is_trivial(cls)) {
    il_dynamic_init* d = make_dynamic_init_in_context(dik_bitwise_copy);
    d->value = operand_to_expr_node(source);
    return d;
  }
  if (is_array_type(target)) {
    // The first element's copy, repeated for each element from the
    // matching source element (the lowering walks the two arrays).
    const bool move = operand_is_xvalue(source);
    while (is_array_type(source->type)) {
      apply_operand_conversions(source, 0);
      make_indirection_operand(source);
    }
    if (move) make_operand_xvalue(source);
    expr_list arguments{};
    list_add(&arguments, make_operand_element(source), false);
    il_dynamic_init* d = construct_class_object(cls, &arguments, ccf_direct, pos);
    if (d && d->init_kind != dik_constructor)
      subsystem_not_available("copies of arrays of class objects with copy constructors of this form");
    if (d) d->ctor_flags |= ctf_element_copy;
    return d;
  }
  expr_list arguments{};
  list_add(&arguments, make_operand_element(source), false);
  return construct_class_object(cls, &arguments, ccf_direct, pos);
}

// The source object (the parameter's referenced object) as an operand.
void make_source_operand(il_variable* source, bool move, const source_position* pos, operand* out) {
  make_variable_operand(source, pos, out, nullptr);
  apply_operand_conversions(out, aoc_keep_lvalue);
  if (move) make_operand_xvalue(out);
}

// With exception handling a constructor destroys the bases and members it
// has constructed when an exception leaves it: their destructors are used.
// (A delegating constructor destroys the whole object: its class's.)
il_constructor_init* use_destructors_of_constructed(il_constructor_init* list, il_type* cls,
                                                    const source_position* pos) {
  if (!fe_settings.sw[opt_exceptions]) return list;
  for (il_constructor_init* ci = list; ci; ci = ci->next) {
    il_type* type = nullptr;
    if (ci->init_kind == cik_delegation)
      type = cls;
    else if ((ci->init_kind == cik_virtual_base || ci->init_kind == cik_direct_base) && ci->base_class)
      type = ci->base_class->base;
    else if (ci->init_kind == cik_member && ci->field && !is_reference_type(ci->field->type) &&
             !enclosing_unnamed_member(ci->field))
      type = ci->field->type;  // members of anonymous classes are not destroyed
    il_type* cls = nullptr;
    if (!type || !innermost_is_class(type, &cls) || !class_needs_destruction(cls)) continue;
    if (skip_typerefs(cls)->type_flags_3 & ctf3_anonymous) continue;
    fe_symbol* dtor = class_destructor(cls);
    if (!dtor) continue;
    mark_symbol_use(true, dtor, pos, 0x04);
    define_implicit_member(symbol_routine(dtor));
  }
  return list;
}

}  // namespace

il_constructor_init* build_copy_ctor_initializers(il_routine* constructor, il_variable* source, bool move,
                                                 const source_position* definition) {
  il_type* cls = routine_class(constructor);
  if (!cls || !source) return nullptr;
  source_position pos = definition ? *definition : cls->header.position;
  il_constructor_init* first = nullptr;
  il_constructor_init** tail = &first;
  auto append = [&](il_constructor_init* c, il_dynamic_init* d) {
    c->flags |= cif_implicit;
    c->dynamic_init = d;
    *tail = c;
    tail = &c->next;
  };
  il_class_type_supplement* supplement = cls->class_part.class_supplement;
  for (int pass = 0; pass < 2; ++pass)
    for (il_base_class* b = supplement ? supplement->base_classes : nullptr; b; b = b->next) {
      bool is_virtual = (b->base_flags & bcf_virtual) != 0;
      if (is_virtual != (pass == 0) || !(b->base_flags & bcf_direct || is_virtual)) continue;
      operand o;
      make_source_operand(source, false, &pos, &o);
      if (!convert_object_to_member_class(&o, b->base, false, &pos)) continue;
      if (move) make_operand_xvalue(&o);
      il_constructor_init* c = make_constructor_init(is_virtual ? cik_virtual_base : cik_direct_base);
      c->base_class = base_record_for_entry(b);
      const base_construction outer = begin_base_construction(b->base, cls);
      append(c, copy_subobject(b->base, &o, &pos));
      end_base_construction(outer);
    }
  for (il_field* f = cls->class_part.first_field; f; f = f->next) {
    if (f->flag_byte & ffb_unnamed) continue;
    operand object, member;
    make_source_operand(source, false, &pos, &object);
    select_field_of_object(&object, f, false, &member);
    if (operand_is_error(&member)) continue;
    bool reference = is_reference_type(f->type);
    // A move takes each member as an xvalue, an rvalue reference member
    // too (static_cast<T&&>(x.m)); an lvalue reference member binds as it is.
    if (move && (!reference || is_rvalue_reference_type(f->type))) make_operand_xvalue(&member);
    il_constructor_init* c = make_constructor_init(cik_member);
    c->field = f;
    il_dynamic_init* d = nullptr;
    if (reference) {
      // The reference is bound to the source's referent.
      expr_list_element* element = make_operand_element(&member);
      d = convert_element(element, f->type);
      free_list_element(element);
    } else {
      d = copy_subobject(f->type, &member, &pos);
    }
    append(c, d);
  }
  return first;
}

il_constructor_init* build_inheriting_ctor_initializers(il_routine* constructor, il_type* base,
                                                        il_variable* first_parameter) {
  mem_init_list l;
  l.constructor = constructor;
  l.cls = routine_class(constructor);
  l.position = constructor->header.position;
  if (!l.cls) return nullptr;
  make_implicit_entries(&l);
  entry* target = nullptr;
  for (entry& e : l.entries)
    if (e.base && classes_are_same(e.base->base, base)) target = &e;
  if (target) {
    expr_list arguments{};
    for (il_variable* p = first_parameter; p; p = p->next) {
      bool forward = is_rvalue_reference_type(p->type) ||
                     (!is_reference_type(p->type) && is_class_type(skip_typerefs(p->type)));
      operand o;
      make_source_operand(p, forward, &l.position, &o);
      list_add(&arguments, make_operand_element(&o), false);
    }
    target->explicit_init = true;
    target->init->flags &= ~cif_implicit;
    const base_construction outer = begin_base_construction(base, l.cls);
    target->init->dynamic_init = construct_class_object(base, &arguments, ccf_direct, &l.position);
    end_base_construction(outer);
    free_expr_list_and_clear(&arguments);
  }
  return finish_list(&l);
}

il_constructor_init* scan_ctor_initializers(il_routine* constructor, bool written,
                                            const source_position* definition) {
  mem_init_list l;
  l.constructor = constructor;
  l.cls = routine_class(constructor);
  l.position = definition ? *definition : constructor->header.position;
  l.written = written;
  l.at_definition = definition != nullptr;
  if (!l.cls) return nullptr;
  bool colon = written && current_token.kind == tok_colon;
  if (colon) {
    l.position = current_token.position;
    next_token();
  }
  make_implicit_entries(&l);
  if (colon) {
    if (il_constructor_init* delegation = scan_written_list(&l))
      return use_destructors_of_constructed(delegation, l.cls, &l.position);
  }
  return use_destructors_of_constructed(finish_list(&l), l.cls, &l.position);
}

il_constructor_init* build_destructor_list(il_routine* destructor) {
  il_type* cls = routine_class(destructor);
  if (cls && (destructor->routine_flags[0] & rf0_virtual))
    check_deleting_destructor_deallocation(cls, &destructor->header.position);
  if (!cls || cls->kind == tk_union) return nullptr;
  il_constructor_init* first = nullptr;
  auto push_front = [&](il_constructor_init* c, il_type* type) {
    il_dynamic_init* d = make_dynamic_init(dik_none);
    fe_symbol* dtor = class_destructor(type);
    d->routine = dtor ? symbol_routine(dtor) : nullptr;
    // The destructor calls it: an implicit one is defined.
    if (dtor) {
      mark_symbol_use(true, dtor, &destructor->header.position, 0x04);
      define_implicit_member(d->routine);
    }
    c->dynamic_init = d;
    c->flags |= cif_implicit;
    c->next = first;
    first = c;
  };
  il_class_type_supplement* supplement = cls->class_part.class_supplement;
  for (int pass = 0; pass < 2; ++pass)
    for (il_base_class* b = supplement ? supplement->base_classes : nullptr; b; b = b->next) {
      bool is_virtual = (b->base_flags & bcf_virtual) != 0;
      if (is_virtual != (pass == 0) || !class_needs_destruction(b->base)) continue;
      il_constructor_init* c = make_constructor_init(is_virtual ? cik_virtual_base : cik_direct_base);
      c->base_class = base_record_for_entry(b);
      push_front(c, b->base);
    }
  for (il_field* f = cls->class_part.first_field; f; f = f->next) {
    il_type* member_cls = nullptr;
    if (!innermost_is_class(f->type, &member_cls) || is_reference_type(f->type)) continue;
    if (skip_typerefs(member_cls)->type_flags_3 & ctf3_anonymous) continue;
    if (!class_needs_destruction(member_cls)) continue;
    il_constructor_init* c = make_constructor_init(cik_member);
    c->field = f;
    push_front(c, member_cls);
  }
  return first;
}
