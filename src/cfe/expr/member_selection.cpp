// Member selection with "." and "->", also in the member-designator mode
// of __builtin_offsetof.
#include <algorithm>
#include <vector>

#include "cfe/class/access_control.h"
#include "cfe/class/base_lookup.h"
#include "cfe/class/class_completion.h"
#include "cfe/class/class_specifier.h"
#include "cfe/class/implicit_members.h"
#include "cfe/class/special_members.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/implicit_member_defs.h"
#include "cfe/expr/parenthesized.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/names/class_lookup.h"
#include "cfe/template/function_templates.h"
#include "cfe/names/lookup.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/token_lookup.h"
#include "cfe/template/variable_templates.h"
#include "cfe/types/type_compare.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/expr/expr_handlers.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/il_services.h"
#include "cfe/expr/member_access.h"
#include "cfe/expr/pending_services.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/qualified_names.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/names/template_args.h"
#include "cfe/lex/token_routines.h"
#include "cfe/operand/base_class_casts.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operator_overload.h"
#include "cfe/names/namespace_lookup.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/pending_uses.h"
#include "cfe/operand/property_operands.h"
#include "cfe/operand/temporaries.h"
#include "cfe/operand/variable_values.h"
#include "cfe/types/class_layout.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// The longest chain of operator-> calls followed before giving up.
constexpr std::size_t max_arrow_chain = 1024;

// The class's own symbol of the name as declared (a using-declaration's
// projection is not followed).
fe_symbol* find_member_symbol(il_type* cls, identifier_entry* id) {
  name_list_header* names = class_member_names(skip_typerefs(cls));
  if (!names) return nullptr;
  for (fe_symbol* s = find_symbol_in_scope_table(names, id); s; s = s->next_same_name)
    if (s->identifier == id) return s;
  return nullptr;
}

fe_symbol* find_member(il_type* cls, identifier_entry* id) {
  name_list_header* names = class_member_names(skip_typerefs(cls));
  if (!names) return nullptr;
  for (fe_symbol* s = find_symbol_in_scope_table(names, id); s; s = s->next_same_name) {
    if (s->identifier != id) continue;
    fe_symbol* t = symbol_target(s);
    return t ? t : s;
  }
  return nullptr;
}

// The access of a field of the object, with the value category the object
// gives it.
void build_field_selection(operand* object, il_field* field, bool arrow, operand* result) {
  // A property names its accessors, called when it is used.
  if (field->property) return make_property_operand(object, field, result);
  operand saved = *object;
  // A member of a class temporary designates part of that object (an
  // xvalue): a reference bound to it keeps the whole temporary, and a
  // class member is moved from, never copied bitwise.
  il_expr_node* temporary = nullptr;
  if (!arrow && ex_cplusplus() && object->category == vc_prvalue && !(field->field_flags[1] & ff1_bit_field) &&
      operand_temp_init_node(object, &temporary) && is_class_type(skip_typerefs(object->type))) {
    temporary->expr_flags |= ef_is_lvalue;
    make_lvalue_operand(object, temporary);
    make_operand_xvalue(object);
  }
  bool lvalue = arrow || operand_is_lvalue(object);
  bool xvalue = !arrow && operand_is_xvalue(object);
  il_expr_node* object_node = operand_to_expr_node(object);
  object_node->next = nullptr;
  il_expr_node* node = make_member_access_with_path(object_node, field, false);
  // A mutable member of a const object is not const.
  if ((field->field_flags[0] & ff0_is_mutable) && (get_type_qualifiers(node->type, 0) & tq_const))
    node->type = make_qualified_type(field->type, get_type_qualifiers(node->type, 0) & ~tq_const & tq_all);
  if (!lvalue && !xvalue) {
    node->expr_flags &= static_cast<uint8_t>(~(ef_is_lvalue | ef_is_xvalue));
    node->type = rvalue_type(node->type);
    make_expression_operand(result, node);
  } else {
    if (xvalue) mark_expr_xvalue(node);
    make_lvalue_operand(result, node);
  }
  copy_operand_attributes_and_uses(result, &saved);
  result->flags &= static_cast<uint8_t>(~of_identifier);
  // "(s).m" is a member access, not in parentheses itself (decltype
  // gives the member's type).
  result->flags2 &= static_cast<uint8_t>(~of2_parenthesized);
  result->nonconstant |= saved.nonconstant;
  // A reference member names the object it refers to: the member's value
  // (an address) is loaded and the result is that object, an lvalue
  // whatever the class object's category and whichever kind of reference
  // the member is (an "int&&" member too: std::tuple<int&&>'s _M_head).
  if (is_native_reference_type(field->type)) dereference_reference_operand(result);
}

// The type of the object a member selection names: the pointed-to type
// after "->" (typedefs skipped).
il_type* selected_object_type(const operand* object, bool arrow) {
  il_type* t = skip_typerefs(object->type);
  if (arrow && t && is_pointer_type(t)) t = skip_typerefs(pointed_to_type(t));
  return t;
}

// A destructor defaulted on its first declaration with nothing to destroy
// gets no definition: calling it by name destroys nothing, as a scalar's
// pseudo-destructor call.
bool destroys_nothing(fe_symbol* destructor) {
  il_routine* r = symbol_routine(destructor);
  return r && (r->routine_flags[17] & rf17_trivial) && !(r->routine_flags[12] & rf12_deleted);
}

// The "()" of a pseudo-destructor call: only the object is evaluated.
void scan_pseudo_destructor_call(operand* obj, const source_position& start, operand* result) {
  auto fail = [&](int message) {
    expr_error_at(message, &current_token.position);
    make_error_operand(result);
    result->position = start;
  };
  if (current_token.kind != tok_lparen) return fail(126);
  next_token();
  if (current_token.kind != tok_rparen) return fail(18);
  next_token();
  *result = *obj;
  make_void_cast(result);
  result->position = start;
}

// After "~": the destructor of the object's type, named by the type. A
// class's destructor is bound to the object like any member function (the
// call that follows calls it, through the class's table when it is
// virtual); a scalar's, or that of a class with nothing to destroy, is a
// pseudo-destructor call: "()" follows, and only the object is evaluated.
void scan_destructor_selection(operand* object, bool arrow, const source_position& start, operand* bound_object,
                               operand* result) {
  auto fail = [&]() {
    make_error_operand(result);
    result->position = start;
  };
  next_token();
  source_position name_pos = current_token.position;
  if (current_token.kind != tok_identifier) {
    expr_error_at(40, &name_pos);
    return fail();
  }
  bool error = false;
  fe_symbol* s = nullptr;
  // "~X" is looked up in the object's class as well as around the
  // expression: there "VBox" is the injected name of the instance
  // VBox<int>, where outside it names only the template.
  if (next_token_kind() != tok_less && next_token_kind() != tok_colon_colon) {
    il_type* object_type = selected_object_type(object, arrow);
    if (object_type && is_class_type(object_type) && !is_incomplete_type(object_type)) {
      // An instance's injected name is not in its member list: it is the
      // class's own name.
      fe_symbol* own = object_type->header.symbol;
      if (own && own->identifier == current_token.locator.identifier && type_of_type_symbol(own)) {
        s = own;
      } else {
        name_locator name = current_token.locator;
        name.symbol = nullptr;
        fe_symbol* in_class = lookup_in_scope_of(&name, object_type, lkf_keep_injected_name_2);
        if (in_class && type_of_type_symbol(symbol_target(in_class))) s = in_class;
      }
    }
  }
  if (!s) s = lookup_token_name(tlo_types_only, lkc_type, &error);
  next_token();
  operand obj = *object;
  apply_operand_conversions(&obj, arrow ? 0u : aoc_keep_lvalue);
  if (error || obj.kind == ok_error) return fail();
  fe_symbol* t = s ? symbol_target(s) : nullptr;
  il_type* named = t ? type_of_type_symbol(t) : nullptr;
  if (!named) {
    expr_error_at(263, &name_pos);
    return fail();
  }
  il_type* object_type = obj.type;
  if (arrow) {
    if (!is_pointer_type(obj.type)) {
      operand_error(132, &obj);
      return fail();
    }
    object_type = pointed_to_type(obj.type);
  }
  il_type* self = skip_typerefs(remove_type_qualifiers(object_type));
  if (is_error_type(self) || is_error_type(named)) return fail();
  if (!types_are_equivalent(self, skip_typerefs(remove_type_qualifiers(named)), 0)) {
    if (expr_errors_permitted()) error_at_type(480, &name_pos, object_type);
    return fail();
  }
  if (is_class_type(self)) {
    if (is_incomplete_type(self)) {
      if (expr_errors_permitted()) error_at_type(arrow ? 395 : 71, &start, self);
      return fail();
    }
    special_selection dtor = probe_destructor(self);
    if (dtor.chosen && !destroys_nothing(dtor.chosen)) {
      // Called by name: an implicit destructor needs its definition.
      define_implicit_member_for_use(symbol_routine(dtor.chosen));
      operand unbound;
      init_operand(&unbound, ok_error);
      bind_member_functions(dtor.chosen, &obj, &name_pos, result, bound_object ? bound_object : &unbound);
      result->position = start;
      return;
    }
  }
  scan_pseudo_destructor_call(&obj, start, result);
}

void select_qualified_destructor(operand* object, bool arrow, il_type* naming, const source_position& start,
                                 operand* bound_object, operand* result);

// The class named at the current token when it is a base class of the
// object's class (looked up in that class first, as "~B" is).
il_type* qualifying_base_class(const operand* object, bool arrow) {
  il_type* self = selected_object_type(object, arrow);
  if (!self || !is_class_type(self) || is_incomplete_type(self) || !current_token.locator.identifier) return nullptr;
  self = skip_typerefs(remove_type_qualifiers(self));
  name_locator name = current_token.locator;
  name.symbol = nullptr;
  fe_symbol* found = lookup_in_scope_of(&name, self, lkf_keep_injected_name_2);
  il_type* named = found ? type_of_type_symbol(symbol_target(found)) : nullptr;
  named = named ? skip_typerefs(remove_type_qualifiers(named)) : nullptr;
  if (!named || named == self || !is_class_type(named) || !find_base_class(self, named)) return nullptr;
  return named;
}

// "p->S::~S": the destructor named with the object's class; the call
// destroys the object without going through its virtual table. The class
// name must be the one after "~" (which names the object's class).
// At the "::" of "::T::~T": true with that "::" read (T current).
bool global_destructor_name_follows() {
  token_cache ahead;
  init_token_cache(&ahead, true);
  cache_current_token(&ahead);
  next_token();  // "::"
  token_kind second = tok_error;
  if (peek_two_token_kinds(&second, tok_colon_colon) == tok_colon_colon && second == tok_tilde) {
    discard_token_cache(&ahead);
    return true;
  }
  rescan_token_cache(&ahead);
  return false;
}

void scan_qualified_destructor_selection(operand* object, bool arrow, const source_position& start,
                                         operand* bound_object, operand* result) {
  source_position qualifier_pos = current_token.position;
  identifier_entry* qualifier = current_token.locator.identifier;
  il_type* base = qualifying_base_class(object, arrow);
  next_token();  // the class name
  next_token();  // "::"
  identifier_entry* named = nullptr;
  {
    std::uint32_t serial = 0;
    peek_token_kind(&serial, &named);
  }
  if (!qualifier || qualifier != named) {
    il_type* object_type = object->type;
    if (arrow && object_type && is_pointer_type(skip_typerefs(object_type)))
      object_type = pointed_to_type(skip_typerefs(object_type));
    if (expr_errors_permitted()) error_at_type(480, &qualifier_pos, object_type);
    skip_to_stop_token();
    make_error_operand(result);
    result->position = start;
    return;
  }
  if (base) {
    // "p->B::~B()" with B a base: B's destructor, without the virtual table.
    next_token();  // "~"
    return select_qualified_destructor(object, arrow, base, start, bound_object, result);
  }
  scan_destructor_selection(object, arrow, start, bound_object, result);
  if (result->kind != ok_error) result->flags |= of_qualified;
}

// Whether the identifier after "." or "->" starts a template-id qualifier
// ("p.Holder<int>::v"): the injected name of a base that is a class
// template instance, or a class template the class does not hide.
bool names_class_template(const operand* object, bool arrow) {
  il_type* object_type = selected_object_type(object, arrow);
  if (!object_type || !is_class_type(object_type) || !current_token.locator.identifier) return false;
  name_locator name = current_token.locator;
  name.symbol = nullptr;
  fe_symbol* in_class = lookup_in_scope_of(&name, object_type, 0);
  // A constructor is not named by the class's name here: "VBox<int>::"
  // names the instance (its injected name) or the template.
  if (in_class && special_kind_of_routine_symbol(symbol_target(in_class)) != sfk_constructor) {
    in_class = symbol_target(in_class);
    return in_class->kind == sk_class_template ||
           (is_injected_class_name(in_class) && (in_class->flags2 & sf2_injected_instance));
  }
  name = current_token.locator;
  name.symbol = nullptr;
  fe_symbol* outside = lookup_identifier(&name, 0);
  return outside && symbol_target(outside)->kind == sk_class_template;
}

// "p->N::S::~S" (the destructor name scanned with its qualifier): the
// destructor of the naming class, which the object's class is or derives
// from, called without the virtual table.
void select_qualified_destructor(operand* object, bool arrow, il_type* naming, const source_position& start,
                                 operand* bound_object, operand* result) {
  source_position name_pos = current_token.position;
  next_token();
  operand obj = *object;
  apply_operand_conversions(&obj, arrow ? 0u : aoc_keep_lvalue);
  if (obj.kind == ok_error) {
    make_error_operand(result);
    result->position = start;
    return;
  }
  il_type* object_type = obj.type;
  if (arrow && is_pointer_type(obj.type)) object_type = pointed_to_type(obj.type);
  il_type* self = skip_typerefs(remove_type_qualifiers(object_type));
  special_selection dtor{};
  const bool related =
      is_class_type(self) && !is_incomplete_type(self) && (self == naming || find_base_class(self, naming));
  if (related) dtor = probe_destructor(naming);
  // A class with nothing to destroy declares no destructor.
  if (related && !dtor.chosen && dtor.kind == ssk_ok) return scan_pseudo_destructor_call(&obj, start, result);
  if (!dtor.chosen ||
      !convert_object_to_member_class(&obj, member_class_of_symbol(symbol_target(dtor.chosen)), arrow, &name_pos,
                                      true)) {
    if (!dtor.chosen && expr_errors_permitted()) error_at_type(480, &name_pos, object_type);
    make_error_operand(result);
    result->position = start;
    return;
  }
  if (destroys_nothing(dtor.chosen)) return scan_pseudo_destructor_call(&obj, start, result);
  define_implicit_member_for_use(symbol_routine(dtor.chosen));
  operand unbound;
  init_operand(&unbound, ok_error);
  bind_member_functions(dtor.chosen, &obj, &name_pos, result, bound_object ? bound_object : &unbound);
  if (result->kind != ok_error) result->flags |= of_qualified;
  result->position = start;
}

}  // namespace

void select_field_of_object(operand* object, il_field* field, bool arrow, operand* result) {
  build_field_selection(object, field, arrow, result);
}

void scan_member_selection(operand* bound_object, operand* object, bool member_designator,
                           operand* result) {
  (void)bound_object;
  bool arrow = current_token.kind == tok_arrow;
  source_position pos = current_token.position;
  source_position start = object->position;
  auto fail = [&]() {
    make_error_operand(result);
    result->position = start;
  };
  bool refused = false;
  expr_context* ctx = curr_expr_context;
  if (ctx && must_be_constant() && !member_designator) {
    if (ctx->kind == eck_pp_expression) {
      expr_error_at(58, &pos);
      refused = true;
    } else if ((ctx->kind == eck_integral_constant && !ex_cxx_constexpr()) || ctx->kind == eck_template_argument) {
      // C++11: the constant evaluator folds an integral constant
      // expression whole.
      expr_error_at(ctx->kind == eck_integral_constant ? 60 : 531, &pos);
      refused = true;
    }
  }
  next_token();
  // An operator or conversion function is named by its operator name.
  if (ex_cplusplus() && current_token.kind == tok_operator) {
    il_type* object_type = selected_object_type(object, arrow);
    scan_qualified_name(0, object_type && is_class_type(object_type) ? object_type : nullptr);
  }
  if (ex_cplusplus() && current_token.kind == tok_tilde && !member_designator && !refused)
    return scan_destructor_selection(object, arrow, start, bound_object, result);
  if (ex_cplusplus() && current_token.kind == tok_identifier && !member_designator && !refused) {
    token_kind second = tok_error;
    if (peek_two_token_kinds(&second, tok_colon_colon) == tok_colon_colon && second == tok_tilde)
      return scan_qualified_destructor_selection(object, arrow, start, bound_object, result);
  }
  // "p->::T::~T()": the type named from the global namespace; the names
  // must agree, so the type is the one the unqualified name finds too.
  if (ex_cplusplus() && current_token.kind == tok_colon_colon && next_token_kind() == tok_identifier &&
      !member_designator && !refused && global_destructor_name_follows())
    return scan_qualified_destructor_selection(object, arrow, start, bound_object, result);
  // "obj.template f<...>": the member is a template.
  bool template_keyword = false;
  if (ex_cplusplus() && current_token.kind == tok_template && next_token_kind() == tok_identifier) {
    template_keyword = true;
    next_token();
  }
  // "p->B::m": the member named in a class the object's class is or
  // derives from; a member function so named is called without its
  // virtual table.
  il_type* naming = nullptr;
  source_position qualifier_pos = current_token.position;
  if (ex_cplusplus() && !member_designator && !refused && !template_keyword &&
      ((current_token.kind == tok_identifier &&
        (next_token_kind() == tok_colon_colon || (next_token_kind() == tok_less && names_class_template(object, arrow)))) ||
       (current_token.kind == tok_colon_colon && next_token_kind() == tok_identifier))) {
    il_type* object_type = selected_object_type(object, arrow);
    if (!object_type || !is_class_type(object_type))
      subsystem_not_available("qualified names in member selections of non-class objects");
    if (scan_qualified_name(0, object_type) && current_token.kind == tok_identifier) {
      if (current_token.locator.state_flags & nls_in_error) {
        next_token();
        return fail();
      }
      if (current_token.locator.qual_flags & (lqf_finalizer | lqf_literal_operator))
        subsystem_not_available("qualified finalizer and literal operator names in member selections");
      naming = (current_token.locator.qual_flags & lqf_qualified) ? locator_class_qualifier(&current_token.locator)
                                                                     : nullptr;
      if (naming) naming = skip_typerefs(naming);
      if ((current_token.locator.qual_flags & lqf_destructor) && naming && is_class_type(naming))
        return select_qualified_destructor(object, arrow, naming, start, bound_object, result);
      il_type* self = skip_typerefs(remove_type_qualifiers(object_type));
      // "s.N::v" with N a namespace (or an unqualified name): no member.
      if (!naming || !is_class_type(naming) || (naming != self && !find_base_class(self, naming))) {
        if (expr_errors_permitted()) error_at_type(245, &qualifier_pos, self);
        next_token();
        return fail();
      }
    }
  }
  if (ex_cplusplus() && (current_token.kind == tok_tilde || current_token.kind == tok_colon_colon ||
                         current_token.kind == tok_template || current_token.kind == tok_operator ||
                         (current_token.kind == tok_identifier && next_token_kind() == tok_colon_colon)))
    subsystem_not_available("qualified, destructor and operator names in member selections");
  operand obj = *object;
  apply_operand_conversions(&obj, arrow ? 0u : aoc_keep_lvalue);
  il_type* cls = nullptr;
  if (!refused && obj.kind != ok_error) {
    if (arrow) {
      // A class object's operator-> is applied until a pointer results.
      std::vector<il_type*> chain;
      while (ex_cplusplus() && obj.kind != ok_error && is_class_type(obj.type) &&
             lookup_operator_in_scope(onk_arrow, skip_typerefs(obj.type))) {
        il_type* cls_here = skip_typerefs(obj.type);
        if (std::find(chain.begin(), chain.end(), cls_here) != chain.end() || chain.size() == max_arrow_chain) {
          expr_diag_at_type(1031, ds_error, &pos, chain.front());
          make_error_operand(&obj);
          break;
        }
        chain.push_back(cls_here);
        operand next;
        resolve_operator_overload(onk_arrow, oof_unary | oof_members_only | oof_no_builtins, &obj, nullptr, &pos,
                                  &next);
        obj = next;
        apply_operand_conversions(&obj, 0);
      }
      if (obj.kind == ok_error || is_error_type(obj.type))
        ;  // reported; the member name is still read
      else if (!is_pointer_type(obj.type))
        operand_error(ex_cplusplus() ? 132 : 44, &obj);
      else
        cls = pointed_to_type(obj.type);
    } else {
      cls = obj.type;
    }
  }
  if (current_token.kind != tok_identifier) {
    expr_error_at(ex_cplusplus() ? 134 : 135, &current_token.position);
    return fail();
  }
  identifier_entry* id = current_token.locator.identifier;
  name_locator name_locator_copy = current_token.locator;
  source_position name_pos = current_token.position;
  next_token();
  if (refused || obj.kind == ok_error || !cls || is_error_type(cls)) return fail();
  if (!is_class_type(cls)) {
    expr_error_at(arrow ? (ex_cplusplus() ? 132 : 133) : (ex_cplusplus() ? 154 : 155), &start);
    return fail();
  }
  // Inside its own definition a class names the members declared so far
  // ("this->x" in a later member's return type).
  if (is_incomplete_type(cls) && !class_is_being_defined(skip_typerefs(cls))) {
    if (expr_errors_permitted()) error_at_type(arrow ? 395 : 71, &start, cls);
    return fail();
  }
  il_type* lookup_class = naming ? naming : cls;
  fe_symbol* member = find_member(lookup_class, id);
  // "y.operator int()" with no such function: the instance of a conversion
  // function template of the class whose result deduces to int.
  bool conversion_instance = false;
  if (!member && ex_cplusplus() && !member_designator && (name_locator_copy.qual_flags & lqf_conversion)) {
    // The class's own templates, then its bases' (depth first).
    std::vector<il_type*> pending{skip_typerefs(lookup_class)};
    for (std::size_t i = 0; i < pending.size() && i < 256 && !member; ++i) {
      member = lookup_member_template_by_type(pending[i], &name_locator_copy);
      if (member && member->kind != sk_member_function) member = nullptr;
      il_class_type_supplement* sup = pending[i]->class_part.class_supplement;
      for (il_base_class* b = sup ? sup->base_classes : nullptr; b && !member; b = b->next)
        if (il_type* bc = b->base ? skip_typerefs(b->base) : nullptr; bc && is_class_type(bc)) pending.push_back(bc);
    }
    if (member) {
      conversion_instance = true;
      check_member_access(cls, lookup_class, member, &name_pos);
      if (!convert_object_to_member_class(&obj, member_class_of_symbol(member), arrow, &name_pos, naming != nullptr))
        return fail();
      note_function_instance_used(member, &name_pos);
    }
  }
  if (ex_cplusplus() && !member_designator && !is_error_type(cls) && !conversion_instance) {
    // Base members, the access of the member named in the object's class,
    // and the object converted to the member's class.
    bool failed = false;
    fe_symbol* named = member ? find_member_symbol(lookup_class, id)
                              : find_member_through_bases(lookup_class, id, &name_pos, &failed);
    if (failed) return fail();
    if (named) {
      member = symbol_target(named);
      check_member_access(cls, lookup_class, named, &name_pos);
      bool nonstatic = member && (member->kind == sk_field || member->kind == sk_member_function ||
                                  member->kind == sk_overloaded_function);
      if (nonstatic &&
          !convert_object_to_member_class(&obj, member_class_of_symbol(member), arrow, &name_pos, naming != nullptr))
        return fail();
    }
  }
  if (ex_cplusplus() && member && !member_designator) {
    // A member template named with its explicit arguments.
    bool is_template = member->kind == sk_function_template || member->kind == sk_variable_template;
    if (member->kind == sk_overloaded_function)
      for (fe_symbol* f = static_cast<fe_symbol*>(member->data); f && !is_template; f = f->next_binding)
        is_template = symbol_target(f)->kind == sk_function_template;
    il_template_arg* explicit_args = nullptr;
    bool template_id = current_token.kind == tok_less && (is_template || template_keyword);
    if (template_id) {
      next_token();
      raise_stop_token(tok_greater);
      explicit_args = scan_template_args_by_form(true);
      lower_stop_token(tok_greater);
      if (current_token.kind == tok_shift_right) split_shift_token();
      if (current_token.kind != tok_greater) {
        expr_error_at(441, &current_token.position);
        return fail();
      }
      next_token();
      if (!is_template) {
        expr_error_at_entity(896, &name_pos, member);
        return fail();
      }
    }
    if (member->kind == sk_member_function || member->kind == sk_overloaded_function ||
        member->kind == sk_function_template) {
      operand bound;
      init_operand(&bound, ok_error);
      bind_member_functions(member, &obj, &name_pos, result, bound_object ? bound_object : &bound);
      if (naming && result->kind != ok_error) result->flags |= of_qualified;
      if (template_id && result->kind == ok_overload_set) {
        result->template_args = explicit_args;
        result->flags2 |= of2_explicit_template_args;
      }
      result->position = start;
      return;
    }
    if (member->kind == sk_variable_template) {
      // "s.v<args>": the instance, a static data member.
      fe_symbol* tmpl = member;
      member = template_id ? variable_template_instance(tmpl, explicit_args, &name_pos) : nullptr;
      if (!member) {
        if (!template_id && expr_errors_permitted()) error_at_entity(443, &name_pos, tmpl);
        return fail();
      }
    }
    if (member->kind == sk_static_data_member) {
      auto* v = static_cast<il_variable*>(member->data);
      make_variable_operand(v, &name_pos, result, note_symbol_use(member, &name_pos));
      result->flags3 |= of3_static_member_access;
      evaluate_object_first(&obj, result);
      result->position = start;
      return;
    }
  }
  if (!member || member->kind != sk_field) {
    if (member && member->kind == sk_constant) {
      make_constant_symbol_operand(member, result);
      evaluate_object_first(&obj, result);
      result->position = start;
      return;
    }
    if (member_designator && member) {
      expr_error_at(1439, &name_pos);
      return fail();
    }
    il_type* named = skip_typerefs(naming ? naming : cls);
    if (expr_errors_permitted() && named->header.symbol)
      diag_at_str_entity(ds_error, ex_cplusplus() ? 136 : 137, &name_pos, id->name,
                         named->header.symbol);
    else if (expr_errors_permitted())
      error_at_str(ex_cplusplus() ? 136 : 137, &name_pos, id->name);
    return fail();
  }
  auto* field = static_cast<il_field*>(member->data);
  if (member_designator) {
    if (is_reference_type(field->type)) {
      expr_error_at(2062, &name_pos);
      return fail();
    }
    if (field->field_flags[1] & ff1_bit_field) {
      expr_error_at(1440, &name_pos);
      return fail();
    }
  }
  // The use of the field is noted (a deprecated one warns).
  mark_symbol_use(false, member, &name_pos, puf_reference);
  build_field_selection(&obj, field, arrow, result);
  result->position = start;
}
