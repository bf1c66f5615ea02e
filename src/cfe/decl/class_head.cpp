// Class-key specifiers: the key, the tag and whether it is found or new,
// and the hand-over of a body to the class specifier.
#include "cfe/decl/ms_attributes.h"
#include "cfe/decl/class_head.h"
#include "cfe/decl/decl_services.h"

#include "cfe/decl/declarator_ids.h"
#include "cfe/decl/predeclared.h"

#include "cfe/class/class_specifier.h"
#include "cfe/class/nested_instance_classes.h"
#include "cfe/decl/attribute_handlers.h"
#include "cfe/decl/attributes.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/elaborated_types.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/ms_modifiers.h"
#include "cfe/decl/pending_pragmas.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/scope_contexts.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/namespace_lookup.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/types/class_properties.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/names/identifiers.h"
#include "cfe/template/class_templates.h"

namespace {

struct key_info {
  type_kind kind;
  symbol_kind symbol;
  int cli_kind;
};

key_info key_of(token_kind k) {
  switch (k) {
    case tok_class: return {tk_class, sk_class_or_struct, 0};
    case tok_union: return {tk_union, sk_union, 0};
    case tok_ms_interface: return {tk_struct, sk_class_or_struct, 0};
    case tok_ref_class:
    case tok_partial_ref_class: return {tk_class, sk_class_or_struct, 2};
    case tok_ref_struct:
    case tok_partial_ref_struct: return {tk_struct, sk_class_or_struct, 2};
    case tok_value_class: return {tk_class, sk_class_or_struct, 1};
    case tok_value_struct: return {tk_struct, sk_class_or_struct, 1};
    case tok_interface_class: return {tk_class, sk_class_or_struct, 3};
    case tok_interface_struct: return {tk_struct, sk_class_or_struct, 3};
    default: return {tk_struct, sk_class_or_struct, 0};
  }
}

const char* kind_name(int symbol_kind) {
  switch (symbol_kind) {
    case sk_union: return "union";
    case sk_enum: return "enum";
    default: return "class or struct";
  }
}

bool is_tag_kind(symbol_kind k) { return k == sk_class_or_struct || k == sk_union || k == sk_enum; }

// Makes the tag's class type and symbol.
il_type* make_tag_class(const key_info& key, elaborated_lookup* lookup, decl_parse_state* state) {
  (void)state;
  il_type* cls = make_type(key.kind);
  fe_symbol* s = nullptr;
  if (lookup && lookup->locator.identifier && !(lookup->locator.state_flags & nls_in_error)) {
    // A tag first named in a C parameter list is local to the prototype (232).
    s = enter_declared_symbol(key.symbol, lookup->scope_index, &lookup->locator, false);
  } else {
    s = make_unnamed_symbol(key.symbol, lookup ? lookup->locator.position : current_token.position);
  }
  s->data = cls;
  cls->header.symbol = s;
  set_il_entity_name_from_symbol(&cls->header, s);
  cls->header.position = s->position;
  // A class declared in a class is its member.
  if (cpp_mode() && lookup && lookup->scope_index >= 0 &&
      scope_stack[lookup->scope_index].kind == sck_class_struct_union && !symbol_not_bound(s))
    set_member_parent_class(s, &cls->header, static_cast<il_type*>(scope_stack[lookup->scope_index].assoc_entity));
  if (function_scope_depth >= 0) cls->type_flags_3 |= ctf3_local_class;
  cls->class_part.class_supplement->flag_bytes[0] =
      static_cast<std::uint8_t>((cls->class_part.class_supplement->flag_bytes[0] & ~0x07) | key.cli_kind);
  return cls;
}

// Steps over "<" ... ">" (nested lists and brackets included).
void skip_template_argument_tokens() {
  int angles = 0;
  while (current_token.kind != tok_end_of_source) {
    token_kind k = current_token.kind;
    if (k == tok_lparen || k == tok_lbracket || k == tok_lbrace) {
      skip_balanced_tokens_ext(false);
      continue;
    }
    if (k == tok_less) ++angles;
    if (k == tok_greater) --angles;
    if (k == tok_shift_right) angles -= 2;
    next_token();
    if (angles <= 0) break;
  }
}

}  // namespace

bool class_definition_follows(token_kind token, int symbol_kind, bool tolerant, bool reference_only) {
  if (reference_only) return false;
  if (token == tok_lbrace) return true;
  if (!cpp_mode() || tolerant || token != tok_colon) return false;
  if (symbol_kind == sk_enum) return cpp11_mode();
  return true;
}

bool check_tag_kind_against_symbol(int symbol_kind, fe_symbol* found, const source_position* position) {
  if (!found || !is_tag_kind(found->kind) || found->kind == symbol_kind) {
    if (found && !is_tag_kind(found->kind) && found->kind != sk_class_template && found->kind != sk_undefined) {
      if (found->kind == sk_type) {
        error_at_str(1215, position, found->identifier->name);
        return true;
      }
      diag_at_str_entity(ds_error, 471, position, kind_name(symbol_kind), found);
      return true;
    }
    return false;
  }
  bool class_vs_union = (symbol_kind == sk_union) != (found->kind == sk_union) && symbol_kind != sk_enum &&
                        found->kind != sk_enum;
  if (class_vs_union) {
    error_at_entity(469, position, found);
    return true;
  }
  bool enum_involved = symbol_kind == sk_enum || found->kind == sk_enum;
  int severity = cfront_mode() && !enum_involved ? ds_warning : ds_error;
  diag_at_str_entity(severity, 471, position, kind_name(symbol_kind), found);
  return severity >= ds_error;
}

void attach_class_head_attributes(il_attribute* list, il_type* type, decl_parse_state* state, bool definition,
                                  bool followed_by_semicolon, bool declaration_only, bool is_enum) {
  (void)state;
  (void)followed_by_semicolon;
  if (!list || !type || is_error_type(type)) return;
  if (is_template_param_type(type)) {
    warning_at(2020, &list->position);
    return;
  }
  if (!definition && !declaration_only) {
    bool reported_std = false, reported_gnu = false;
    il_attribute* kept = nullptr;
    for (il_attribute* a = list; a;) {
      il_attribute* next = a->next;
      a->next = nullptr;
      if (a->byte == as_standard) {
        if (!reported_std) error_at(2002, &a->position);
        reported_std = true;
        a->attribute_kind = ak_ignored;
      } else if (a->byte == as_gnu) {
        if (!reported_gnu) warning_at(is_enum ? 1586 : 1323, &a->position);
        reported_gnu = true;
        a->attribute_kind = ak_ignored;
      }
      append_attributes(&kept, a);
      a = next;
    }
    list = kept;
  }
  set_attach_definition_context(definition);
  attach_attributes(type, list, atk_type);
  set_attach_definition_context(false);
}

il_type* scan_class_head(std::uint32_t options, decl_parse_state* state, bool* error, bool* definition) {
  *error = false;
  *definition = false;
  token_kind key_token = current_token.kind;
  if (key_token == tok_partial_ref_class || key_token == tok_partial_ref_struct || key_token == tok_ref_class ||
      key_token == tok_ref_struct || key_token == tok_value_class || key_token == tok_value_struct ||
      key_token == tok_interface_class || key_token == tok_interface_struct)
    subsystem_not_available("C++/CLI class keys");
  key_info key = key_of(key_token);
  source_position key_position = current_token.position;
  next_token();
  il_attribute* head_attributes = token_starts_attribute() ? scan_attributes(2) : nullptr;
  class_modifier_record modifiers{};
  if (microsoft_mode()) scan_class_head_modifiers(&head_attributes, &modifiers, false);
  if (current_token.kind == tok_ellipsis) {
    error_at(821, &current_token.position);
    next_token();
  }
  bool tolerant = (options & dso_tolerant) != 0;
  bool reference_only = (options & dso_reference_only) != 0;
  elaborated_lookup lookup{};
  lookup.tag_declaration = (options & dso_tag_declaration) != 0;
  fe_symbol* found = nullptr;
  il_type* cls = nullptr;
  bool named = current_token.kind == tok_identifier ||
               (cpp_mode() && (current_token.kind == tok_colon_colon || current_token.kind == tok_operator));
  if (!named) {
    if (tolerant || reference_only) {
      error_here_and_skip(40);
      *error = true;
      return get_error_type();
    }
    bool body = current_token.kind == tok_lbrace || (cpp_mode() && current_token.kind == tok_colon);
    if (!body) {
      error_at(111, &current_token.position);
      *error = true;
      return get_error_type();
    }
    if (gnu_cpp_mode() && gnu_version() < 30300 && key.kind == tk_class) key.kind = tk_struct;
    lookup.locator = empty_name_locator;
    lookup.locator.position = key_position;
    lookup.scope_index = tag_declaration_scope_index();
    cls = make_tag_class(key, &lookup, state);
    *definition = true;
  } else if (il_type* instance = cpp_mode() ? take_class_instance_being_defined() : nullptr) {
    // A class template instance read from its template's tokens: the name
    // (with a specialization's arguments) is the instance's.
    next_token();
    if (current_token.kind == tok_less) skip_template_argument_tokens();
    // A member class template defined outside its class: "S::N".
    while (current_token.kind == tok_colon_colon) {
      next_token();
      if (current_token.kind == tok_identifier) next_token();
      if (current_token.kind == tok_less) skip_template_argument_tokens();
    }
    if (cpp11_mode() && current_token.kind == tok_identifier && token_is_identifier("final")) {
      token_kind next = next_token_kind();
      if (next == tok_lbrace || next == tok_colon) {
        next_token();
        lookup.final_class = true;
      }
    }
    cls = instance;
    lookup.scope_index = scope_stack_depth;
    *definition = class_definition_follows(current_token.kind, key.symbol, tolerant, reference_only);
    // The key of the definition read (the primary's or a partial
    // specialization's), not of the first declaration, gives the default
    // access: "template <class T> class P; template <class T> struct P<T,
    // int> {...};" has public members.
    if (*definition && (key.kind == tk_class || key.kind == tk_struct) &&
        (instance->kind == tk_class || instance->kind == tk_struct))
      instance->kind = key.kind;
  } else {
    // "friend struct hash<bitset>;" only names the specialization: it is
    // not made here (bitset<0> befriends hash<bitset<0>>, specialized
    // after it; "friend struct X<N + 1>;" would make instances without end).
    const bool friend_name = cpp_mode() && state && (state->specifier_flags & dsf_friend);
    const bool outer_head = specialization_head_named();
    if (friend_name) naming_specialization_head(true);
    // "friend class X;" declares no member X.
    if (friend_name) lookup.tag_declaration = false;
    found = scan_elaborated_type_name(&lookup, key.symbol, tolerant, reference_only);
    if (friend_name) naming_specialization_head(outer_head);
    if (lookup.erroneous) {
      *error = true;
      if (class_definition_follows(current_token.kind, key.symbol, tolerant, reference_only)) {
        // An erroneous head still has its body parsed.
        lookup.locator = empty_name_locator;
        cls = make_tag_class(key, &lookup, state);
        class_specifier(cls, state, lookup.scope_index);
      }
      return get_error_type();
    }
    *definition = lookup.definition;
    if (found) {
      cls = static_cast<il_type*>(found->data);
      const bool specializing = *definition && cls && specializing_member_class(cls->header.name) &&
                                (lookup.locator.qual_flags & lqf_qualified);
      // The template's definition of a member class of an instance, kept
      // until the class is used, gives way to the specialization.
      if (specializing) drop_nested_instance_class(cls);
      if (*definition && cls && (cls->type_flags_3 & ctf3_has_fields || !(cls->type_flags & tf_incomplete) ||
                                 class_is_being_defined(cls))) {
        // Made from the template already: it was used before.
        if (specializing && class_made_from_template(cls))
          error_at_entity(795, &lookup.locator.position, found);
        else
          diag_at_pos_entity(ds_error, 248, &lookup.locator.position, &found->position, found);
        // The body of the second definition is read into a fresh class.
        lookup.locator = empty_name_locator;
        lookup.locator.position = current_token.position;
        cls = make_tag_class(key, &lookup, state);
        *error = true;
      } else if (specializing) {
        // "template<> struct X<int>::A::B {...}": B is the program's own
        // class, not made from the template.
        note_member_class_specialized(cls);
      }
    } else if (il_type* predeclared = key.symbol == sk_class_or_struct
                                          ? predeclared_class_for_tag(lookup.locator.identifier, lookup.scope_index)
                                          : nullptr) {
      // type_info and the run-time support classes: the program's first
      // declaration names the class the unit predeclared.
      cls = predeclared;
      fe_symbol* s = declare_symbol(lookup.locator.identifier, lookup.locator.position, sk_class_or_struct,
                                    lookup.scope_index, false);
      s->data = cls;
      cls->header.symbol = s;
      set_il_entity_name_from_symbol(&cls->header, s);
      cls->header.position = s->position;
      lookup.predeclared_use = true;
      add_type_to_scope(cls, lookup.scope_index);
    } else {
      cls = make_tag_class(key, &lookup, state);
      const scope_stack_entry& where = scope_stack[lookup.scope_index];
      if (where.kind == sck_namespace_reactivation) {
        // A class a template's instance declares in its namespace (reopened
        // for the instance): the namespace's, found by its later declarations.
        add_type_to_scope_level(lookup.scope_index, cls);
        if (cls->header.symbol)
          enter_in_scope_table(namespace_name_list(where.namespace_entity), cls->header.symbol, sck_namespace);
      } else {
        add_type_to_scope(cls, lookup.scope_index);
      }
      if (*definition && lookup.locator.identifier &&
          member_class_definition_specialized(scope_stack[lookup.scope_index].assoc_entity,
                                              lookup.locator.identifier->name)) {
        // The explicit specialization is this instance's member: the
        // template's body here only declares it.
        while (current_token.kind != tok_lbrace && current_token.kind != tok_end_of_source) next_token();
        if (current_token.kind == tok_lbrace) skip_balanced_tokens_ext(false);
        if (current_token.kind == tok_rbrace) next_token();
        *definition = false;
      }
    }
  }
  // Pending pragmas bind to a definition or a declaration "struct S;".
  if (*definition || current_token.kind == tok_semicolon) {
    if (cls && cls->header.symbol) apply_pending_pragmas(nullptr, cls->header.symbol);
  }
  bool apply_modifiers = microsoft_mode() && cpp_mode() && cls && !*error && !is_error_type(cls);
  source_position name_position = lookup.locator.position;
  if (apply_modifiers) apply_class_modifiers(&modifiers, head_attributes, *definition, cls, &name_position);
  if (*definition) {
    if (lookup.final_class) mark_class_final(cls);
    attach_class_head_attributes(head_attributes, cls, state, true, false, false, false);
    // "struct A::B { ... }": the body sees the names of A. "struct N::B
    // { ... }" is read in N, from a namespace that encloses it (553).
    bool reopened = lookup.qualifying_class && reactivate_class_scopes(lookup.qualifying_class);
    int scope_index = lookup.scope_index;
    if (lookup.qualifying_namespace && cls) {
      open_qualifying_namespace(state, lookup.qualifying_namespace, &lookup.locator);
      if (!state->namespace_scopes_pushed) *error = true;
      scope_index = scope_stack_depth;
    }
    if (!class_specifier(cls, state, scope_index)) *error = true;
    if (apply_modifiers)
      check_inheritance_kind_for_class(cls, modifiers.inheritance_kind ? &modifiers.inheritance_position : &name_position);
    // "struct A::B {...}": B's scope is nested in A's (its members' names
    // are A's nested names), wherever the definition is written.
    if (reopened && cls && cls->class_part.class_supplement && cls->class_part.class_supplement->member_scope) {
      il_type* outer = skip_typerefs(lookup.qualifying_class);
      il_class_type_supplement* os = outer ? outer->class_part.class_supplement : nullptr;
      if (os && os->member_scope) cls->class_part.class_supplement->member_scope->parent = os->member_scope;
    }
    if (lookup.qualifying_namespace) close_qualifying_namespace(state);
    if (reopened) end_class_scope_reactivation();
    if (state->class_attributes) {
      attach_class_head_attributes(state->class_attributes, cls, state, true, false, false, false);
      state->class_attributes = nullptr;
    }
    if (state->ms_attribute_blocks && cls && cls->header.symbol) {
      apply_ms_attributes_to_symbol(state->ms_attribute_blocks, cls->header.symbol);
      state->ms_attribute_blocks = nullptr;
    }
  } else {
    bool declaration_only = current_token.kind == tok_semicolon && lookup.tag_declaration;
    if (declaration_only && state->ms_attribute_blocks && cls && cls->header.symbol) {
      apply_ms_attributes_to_symbol(state->ms_attribute_blocks, cls->header.symbol);
      state->ms_attribute_blocks = nullptr;
    }
    attach_class_head_attributes(head_attributes, cls, state, false, current_token.kind == tok_semicolon,
                                 declaration_only, false);
  }
  if (!named && cls) add_type_to_scope(cls, lookup.scope_index);
  return *error && !cls ? get_error_type() : cls;
}
