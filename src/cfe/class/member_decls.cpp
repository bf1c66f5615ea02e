// Member declarations: the specifiers of one member declaration and each
// of its declarators, sorted into the kinds of member they declare.
#include "cfe/class/member_decls.h"
#include "cfe/decl/operator_functions.h"

#include "cfe/class/anonymous_unions.h"
#include "cfe/class/data_members.h"
#include "cfe/class/decl_records.h"
#include "cfe/class/deferred_members.h"
#include "cfe/class/friends.h"
#include "cfe/class/implicit_members.h"
#include "cfe/class/member_functions.h"
#include "cfe/class/virtual_functions.h"
#include "cfe/decl/attributes.h"
#include "cfe/decl/decl_loop.h"
#include "cfe/decl/ms_attributes.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/decl_specifiers.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/enum_specifier.h"
#include "cfe/il/il_constants.h"
#include "cfe/decl/declarators.h"
#include "cfe/decl/function_decls.h"
#include "cfe/decl/pending_pragmas.h"
#include "cfe/decl/typedefs.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_entries.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/symbols.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/scope_stack.h"
#include "cfe/stmt/function_definitions.h"
#include "cfe/template/function_templates.h"
#include "cfe/template/member_templates.h"
#include "cfe/template/variable_templates.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// Builds the option mask for scan_decl_specifiers from the language mode and from the state. It
// reads dcx_extension_seen, so the extension keyword must have been taken and noted in
// decl_context before this is called; a call made earlier would lose dso_context_bit. Empty
// declarations are allowed in GNU mode, and elsewhere only after that keyword.
std::uint32_t member_specifier_options(decl_parse_state* state) {
  std::uint32_t o = c_mode() ? 0x2806u : 0x28B7u;
  if (cpp11_attributes_enabled) o |= dso_std_attributes;
  if (gnu_mode()) o |= dso_gnu_attributes | dso_empty_ok;
  if (state->decl_context & dcx_extension_seen) o |= dso_context_bit | dso_empty_ok;
  if (microsoft_mode() && microsoft_version() >= 1700) o |= dso_ms_attribute_blocks;
  return o;
}

// A declaration whose specifiers are followed by ";".
void check_member_without_declarator(class_def_state* cs, decl_parse_state* state) {
  bool tag_declared = (state->specifier_flags & dsf_tag_only) != 0;
  bool tag_defined = (state->specifier_flags & dsf_definition) != 0;
  // An anonymous member is tried first, and only without a storage class, because it is the one
  // case here that makes a field: it goes through the same field declaration as a named member,
  // but with an empty name and the specifier type as its whole type. It returns before any of the
  // "declares nothing" messages below.
  if (state->storage_class_written == sc_unspecified && detect_anonymous_member(state)) {
    name_locator name = empty_name_locator;
    name.position = current_token.position;
    state->member_kind |= mdk_anonymous_member;
    state->declared_type = state->specifier_type;
    declare_field_with_initializer(cs, &name, state, false);
    return;
  }
  // An enumeration counts as named even without a name, since its enumerators are declared all the
  // same. An unnamed class counts as defined but not named, so in C++ it goes on to the messages
  // below.
  bool named_definition = tag_defined && state->specifier_type &&
                          (state->specifier_type->header.name || is_enum_type(state->specifier_type));
  if (cpp_mode() && named_definition && state->storage_class_written == sc_unspecified) {
    // A nested class or an enumeration: declared by its definition.
  } else if (cpp_mode()) {
    // In C++, "typedef int;" gets 376 and "int;" gets 64 as an error. A type defined here that
    // reaches this point without "typedef" gets 64 at the milder strict_or severity. A tag that is
    // only declared, as in "struct S;", gets no message.
    if (state->storage_class_written == sc_typedef && !tag_declared) {
      diag_at(strict_or(ds_warning), 376, &current_token.position);
    } else if (!tag_declared) {
      diag_at(tag_defined ? strict_or(ds_warning) : ds_error, 64, &current_token.position);
    }
  } else if (!old_c_mode()) {
    if (tag_defined) {
      diag_at(strict_or(ds_warning), 40, &current_token.position);
    } else if (!tag_declared) {
      if (gnu_c_mode() && state->declaration_attributes)
        warning_at(2433, &current_token.position);
      else
        diag_at(strict_or(ds_warning), 64, &current_token.position);
    }
  }
  reject_pending_pragmas();
}

// Whether the tokens at hand declare a constructor ("C(" with C the class)
// or a destructor ("~C").
special_function_kind special_member_ahead(class_def_state* cs, decl_parse_state* state) {
  if (state->storage_class_written == sc_typedef || (state->specifier_flags & dsf_friend)) return sfk_none;
  // The "~" alone decides for a destructor; whether the class's own name follows is checked by
  // scan_special_member_declarator, which can then give a message and go on.
  if (current_token.kind == tok_tilde) return sfk_destructor;
  // The class name has already been read as a type specifier, so a constructor shows up as
  // specifier type C with "(" current. A typedef name for the class does not count, which is why a
  // typeref is turned away before the types are compared.
  if (current_token.kind != tok_lparen || !state->specifier_type || state->specifier_type->kind == tk_typeref ||
      skip_typerefs(state->specifier_type) != cs->cls)
    return sfk_none;
  // One more token tells a constructor from a parenthesized declarator: "C(int)" is a constructor,
  // while "C(*next)" declares a pointer named next and must go to the ordinary declarator scan.
  token_kind next = next_token_kind();
  if (next == tok_star || next == tok_amp || next == tok_amp_amp || next == tok_colon_colon) return sfk_none;
  return sfk_constructor;
}

// The declarator of a constructor or destructor: its name is the class's,
// its result void; the parameter list and qualifiers are read as for any
// function declarator.
void scan_special_member_declarator(class_def_state* cs, decl_parse_state* state, special_function_kind kind,
                                    name_locator* name, decl_info* info) {
  fe_symbol* class_symbol = cs->cls->header.symbol;
  *name = empty_name_locator;
  // The name token of a constructor is behind the scanner by now, so its position comes from the
  // type specifier; for a destructor the position is that of the "~".
  name->position = kind == sfk_constructor ? state->type_specifier_position : current_token.position;
  name->identifier = class_symbol ? class_symbol->identifier : nullptr;
  if (kind == sfk_destructor) {
    next_token();
    // A wrong name after "~" is reported and marks the locator in error, yet the identifier is
    // still taken, so that the parameter list is scanned from its "(". A class without an
    // identifier can match nothing and always gets the message.
    if (current_token.kind != tok_identifier || !name->identifier ||
        current_token.locator.identifier != name->identifier) {
      error_at(40, &current_token.position);
      name->state_flags |= nls_in_error;
    }
    if (current_token.kind == tok_identifier) next_token();
    name->qual_flags |= lqf_destructor;
    state->member_kind |= mdk_destructor;
  } else {
    state->member_kind |= mdk_constructor;
  }
  // A destructor says no return type (a constructor's "type" is its name).
  if (kind == sfk_destructor && (state->specifier_flags & dsf_type_specifier))
    error_at(966, &state->specifier_position);
  // For a constructor the specifier type is the class itself, which must not serve as its return
  // type. It is replaced by the unknown type while the declarator is scanned, and void is put in
  // its place once the routine type exists.
  state->specifier_flags &= ~dsf_type_specifier;
  state->specifier_type = get_unknown_type();
  if (current_token.kind != tok_lparen) {
    error_at(40, &current_token.position);
    name->state_flags |= nls_in_error;
  }
  // The name was settled above, so the declarator scan writes into a scratch locator. Passing the
  // real one would let the scan overwrite the identifier and the error and destructor flags.
  name_locator scratch = empty_name_locator;
  scan_declarator(dco_name_optional | dco_name_allowed | dco_constructor, state, cs->cls, &scratch, info, nullptr);
  // If the scan gave no function type, the error type is stored. The code below can then count on
  // a routine type, whose return type is changed in place.
  il_type* t = state->declared_type ? skip_typerefs(state->declared_type) : nullptr;
  if (!t || t->kind != tk_routine) {
    state->declared_type = get_error_type();
    return;
  }
  t->routine.return_type = get_void_type();
  if (kind == sfk_destructor && t->routine.routine_supplement->first_param) error_at(409, &name->position);
}

// Copies the access in force into the member entity the symbol stands for.
void record_member_access(fe_symbol* s, class_def_state* cs) {
  int kind = 0;
  void* entry = symbol_il_entry(s, &kind);
  if (!entry) return;
  il_entity_header* h = entity_header_of(static_cast<il_entry_kind>(kind), entry);
  // Only the access bits are replaced; the other bits of flags1 belong to other properties of the
  // entity and are kept.
  if (h) h->flags1 = static_cast<std::uint8_t>((h->flags1 & ~ehf1_access_mask) | (cs->current_access & ehf1_access_mask));
}

// A function declarator in a class: the member function is declared, then
// what follows it is read: a body (kept for when the class is complete),
// "= delete", or nothing. True when a body ended the declaration.
bool declare_member_function_declarator(class_def_state* cs, decl_parse_state* state, special_function_kind kind,
                                        name_locator* name, decl_info* info, bool first_declarator) {
  if (state->specifier_flags & dsf_mutable) error_at(721, &state->specifier_position);
  // Whether the member is static is settled in this local, not in the state: the checks below
  // clear it after an error and set it for allocation operators, and only the final value reaches
  // d.flags.
  bool is_static = state->storage_class_written == sc_static;
  if (kind != sfk_none && state->storage_class_written != sc_unspecified) {
    error_at(379, &state->storage_class_position);
    is_static = false;
  }
  // The kind is refined in steps: constructor and destructor come from the caller, operator is set
  // here and conversion further down. The tests for "static", "explicit" and the parameter counts
  // depend on it, so they must stay after the step that sets it.
  if (kind == sfk_none && (name->qual_flags & lqf_operator)) kind = sfk_operator;
  // A literal operator is called through its name alone: it is no member.
  if ((name->qual_flags & lqf_literal_operator) && !(name->state_flags & nls_in_error)) {
    error_at(2647, &name->position);
    name->state_flags |= nls_in_error;
  }
  if (kind == sfk_operator && is_static && cpp_mode() && refuse_static_member_operator(name, &name->position))
    is_static = false;
  if (kind == sfk_none && (name->qual_flags & lqf_conversion) && !(name->state_flags & nls_in_error)) {
    // A conversion function returns its conversion type, and says no other.
    kind = sfk_conversion;
    if (state->specifier_flags & dsf_type_specifier) error_at(454, &state->specifier_position);
    il_type* t = skip_typerefs(state->declared_type);
    t->routine.return_type = locator_special_type(name);
    if (is_static) {
      error_at(438, &name->position);
      is_static = false;
    }
  }
  // A class's operator new, new[], delete and delete[] are static members
  // whether or not they say so (operator kinds 1 to 4).
  if (kind == sfk_operator && name->special_type >= 1 && name->special_type <= 4) is_static = true;
  // The order follows the grammar, in which "override" and "final" stand before "= 0". When the
  // "=" is no pure specifier it must still be current afterwards, since the code below looks for
  // it to find "= delete" and "= default".
  uint8_t virt_specifiers = cpp_mode() ? scan_virt_specifiers() : 0;
  bool pure = current_token.kind == tok_equal && scan_pure_specifier();
  token_kind k = current_token.kind;
  // A ":" opens a body only for a constructor, where it starts the member initializers. The answer
  // is taken now because the declaration needs mfd_definition before any token of the body is
  // read.
  bool body = k == tok_lbrace || k == tok_try || (k == tok_colon && kind == sfk_constructor);
  // A body may follow only the first declarator: in "int f(), g() { }" the "{" gets the message.
  // The body is still processed, so scanning goes on after it.
  if (body && !first_declarator) error_at(65, &current_token.position);
  if (!(state->specifier_flags & dsf_type_specifier) && kind == sfk_none)
    check_missing_type_specifier(state->declared_type, false, &state->specifier_position, true, body,
                                 !(state->specifier_flags & dsf_no_specifiers));
  issue_pending_decl_diagnostics(info, false);
  member_function_decl d{};
  d.cls = cs->cls;
  d.name = name;
  d.type = state->declared_type;
  d.kind = kind;
  d.operator_kind = kind == sfk_operator ? static_cast<std::uint8_t>(name->special_type) : 0;
  d.access = cs->current_access;
  // A declarator without an identifier has no useful name position, so messages point to the start
  // of the declaration.
  d.position = name->identifier ? name->position : state->start_position;
  if (is_static) d.flags |= mfd_static;
  if (state->specifier_flags & dsf_inline) d.flags |= mfd_inline;
  if (state->specifier_flags & dsf_virtual) d.flags |= mfd_virtual;
  if (state->specifier_flags & dsf_explicit) {
    if (kind == sfk_constructor || kind == sfk_conversion)
      d.flags |= mfd_explicit;
    else
      error_at(773, &state->start_position);
  }
  if (state->specifier_flags & dsf_constexpr) d.flags |= mfd_constexpr;
  if (body) d.flags |= mfd_definition;
  if (template_header_pending()) {
    // A member function template: its tokens are read again for each
    // instance. It is never virtual, so never pure.
    if (pure) error_at(320, &name->position);
    // The implicit const of a constexpr member is added to the routine type before the template is
    // declared, so that the declaration is made with the qualified type.
    il_type* rt = skip_typerefs(d.type);
    if (rt && rt->kind == tk_routine && implicitly_const_constexpr_member(d.flags & mfd_constexpr, is_static, kind))
      rt->routine.routine_supplement->member_qualifiers |= tq_const;
    state->entity = declare_member_function_template(&d);
    // The declaration's attributes go to each instance's routine.
    if (function_template_record* r = state->entity ? function_template_of(state->entity) : nullptr) {
      append_attributes(&r->declaration_attributes, state->trailing_attributes);
      append_attributes(&r->declaration_attributes, state->declaration_attributes);
    }
    // The lists now hang on the template's record; clearing them keeps the rest of this
    // declaration from applying them a second time.
    state->trailing_attributes = state->declaration_attributes = nullptr;
    if (current_token.kind == tok_equal) {
      token_kind next = next_token_kind();
      function_template_record* r = state->entity ? function_template_of(state->entity) : nullptr;
      if (next == tok_delete && scan_defaulted_or_deleted()) {
        // Its instances are deleted functions: a call that chooses one is
        // an error.
        if (r) r->is_deleted = true;
      } else if (next == tok_default && (cpp11_mode() || gnu_mode())) {
        // A template is no special member: it cannot be defaulted.
        error_at(1929, &current_token.position);
        next_token();
        next_token();
      } else {
        subsystem_not_available("pure specifiers on member function templates");
      }
    }
    // Without a body the caller goes on with the declarator list. With one, the loop stops only at
    // the end of the source, so the tokens being read must end with this template; true then tells
    // the caller that nothing of the declaration is left.
    if (!body) return false;
    while (current_token.kind != tok_end_of_source) next_token();
    return true;
  }
  // A member function template's instance, defined from the template's
  // tokens.
  fe_symbol* instance = take_instance_being_defined();
  // An instance already has its symbol, so it is not declared again; everything below works on
  // either symbol alike, up to the reading of the body.
  fe_symbol* symbol = instance ? instance : declare_member_function(&d);
  state->entity = symbol;
  // Attributes written on the member (section, noinline, ...) go to its routine.
  apply_declaration_attributes(state, body);
  // The parameters an operator or conversion function may have, counting
  // the object's.
  if (il_routine* r = kind == sfk_operator || kind == sfk_conversion ? member_function_routine(symbol) : nullptr)
    check_operator_function_params(r->type, name);
  if (symbol) apply_pending_pragmas(nullptr, symbol);
  else reject_pending_pragmas();
  // A deleted function's overrides are checked with it marked deleted.
  bool defined_by_equal = current_token.kind == tok_equal;
  if (current_token.kind == tok_equal) {
    token_kind next = next_token_kind();
    if (next == tok_delete && scan_defaulted_or_deleted()) {
      if (il_routine* r = member_function_routine(symbol)) {
        // A deleted function also counts as defined: the "= delete" is its definition.
        r->routine_flags[12] |= rf12_deleted;
        r->routine_flags[2] |= rf2_defined;
      }
    } else if (next == tok_default) {
      // Takes the "=" and then "default". Before C++11 the form is still accepted after a message,
      // a warning in GNU C++ and an error elsewhere, and the member is defaulted all the same.
      next_token();
      next_token();
      if (!cpp11_mode()) {
        if (gnu_cpp_mode())
          warning_at(2673, &name->position);
        else
          error_at(1929, &name->position);
      }
      // Defaulted in its class, the member is inline as one defined there:
      // every unit that needs it defines it.
      if (il_routine* r = member_function_routine(symbol))
        if (mark_defaulted_member(r, cs->cls, &name->position)) {
          r->routine_flags[2] |= rf2_defined;
          r->routine_flags[1] |= rf1_inline;
        }
    } else {
      error_at(321, &current_token.position);
      skip_to_stop_token();
    }
  }
  if (il_routine* r = member_function_routine(symbol))
    check_virtual_override(r, cs->cls, (state->specifier_flags & dsf_virtual) != 0, virt_specifiers, pure,
                           &d.position);
  if (defined_by_equal) return false;
  if (!body) return false;
  // An instance's body is scanned at once, as its tokens are the ones being read now. A body
  // written in the class is handed to defer_member_function_body, because it may name members
  // declared further down.
  if (instance) {
    scan_member_function_body(member_function_routine(symbol), info, &d.position);
    if (current_token.kind == tok_rbrace) next_token();
    return true;
  }
  defer_member_function_body(cs, member_function_routine(symbol), info);
  // The body's "}" ends the declaration; a ";" after it is extra.
  if (current_token.kind == tok_rbrace) next_token();
  if (current_token.kind == tok_semicolon) next_token();
  return true;
}

}  // namespace

// Reads the specifiers once, then loops over the declarators and sends each to the function,
// typedef, static member or field path. True means the declaration has already been ended, by a
// body or by error recovery; false means the caller still has to deal with the ";". Friends are
// handled wholly by parse_friend_declaration, whose answer is passed on.
bool parse_member_declaration(class_def_state* cs) {
  decl_parse_state state;
  start_decl_parse_state(&state);
  state.start_position = current_token.position;
  state.member_class = cs->cls;
  state.parse_flags |= dpf_member_declaration;
  append_ms_attribute_blocks(&state.ms_attribute_blocks);
  il_attribute* leading = token_starts_attribute() && cpp_mode() ? scan_attributes(1) : nullptr;
  // This has to come before the specifier scan, because member_specifier_options looks at the flag
  // set here.
  if (gnu_mode() && current_token.kind == tok_extension) {
    next_token();
    state.decl_context |= dcx_extension_seen;
  }
  // While the specifiers are scanned ":" is a stop token, so that skipping after an error does not
  // run past the colon of a bit field. Each raise needs its matching lower.
  raise_stop_token(tok_colon);
  scan_decl_specifiers(member_specifier_options(&state), &state, nullptr);
  lower_stop_token(tok_colon);
  append_attributes(&state.declaration_attributes, leading);
  // A class or enum declared here is a member with the access in force;
  // so are the enumerators of an unscoped enumeration defined here.
  if (cpp_mode() && state.specifier_type && (state.specifier_flags & (dsf_definition | dsf_tag_only))) {
    il_type* t = state.specifier_type;
    fe_symbol* tag = t->header.symbol;
    // The scope number separates a tag declared in this class from one found in an enclosing scope
    // and merely named here; the latter keeps its own parent and access.
    if (tag && !symbol_is_member(tag) && tag->scope_number == scope_stack[scope_stack_depth].number)
      set_member_parent_class(tag, &t->header, cs->cls);
    if (tag && symbol_is_member(tag) && tag->parent == cs->cls)
      t->header.flags1 = static_cast<std::uint8_t>((t->header.flags1 & ~ehf1_access_mask) | cs->current_access);
    // After "public: enum E { a, b };" both a and b become public members of the class.
    // Enumerators of a scoped enumeration stay inside it and are left alone, and one without a
    // symbol has no name to make a member of.
    if ((state.specifier_flags & dsf_definition) && is_enum_type(t) && !(t->integer.enum_flags & ief_scoped_enum)) {
      for (il_constant* e = first_enumerator(t); e; e = e->next) {
        if (!e->header.symbol) continue;
        set_member_parent_class(e->header.symbol, &e->header, cs->cls);
        e->header.flags1 = static_cast<std::uint8_t>((e->header.flags1 & ~ehf1_access_mask) | cs->current_access);
      }
    }
  }
  // Nothing here can begin a member. A ":" is let through, since it may start an unnamed bit
  // field, which the declarator loop handles. Otherwise the tokens are skipped and a ";" is taken
  // if there is one, hence the answer true.
  if ((state.specifier_flags & dsf_no_specifiers) && current_token.kind != tok_colon &&
      !(state.specifier_flags & dsf_type_specifier) && !token_can_start_declarator()) {
    error_at(40, &current_token.position);
    error_at(65, &current_token.position);
    discard_pending_pragmas();
    skip_to_stop_token();
    accept_token(tok_semicolon);
    return true;
  }
  if (cpp_mode() && (state.specifier_flags & dsf_friend)) {
    bool terminated = parse_friend_declaration(cs, &state);
    run_deferred_decl_actions(false, &state);
    return terminated;
  }
  if (current_token.kind == tok_semicolon) {
    check_member_without_declarator(cs, &state);
    run_deferred_decl_actions(false, &state);
    return false;
  }
  bool first = true;
  for (;;) {
    // Saved before first is cleared, because declare_member_function_declarator needs it much
    // later to refuse a body after a second declarator.
    bool first_declarator = first;
    if (!first) {
      // The previous declarator's deferred actions must run before its state is reset. The
      // argument true means that more declarators follow; each way out of the declaration passes
      // false instead. The specifiers are not scanned again, so in "int a, *b;" both start from
      // int.
      run_deferred_decl_actions(true, &state);
      reset_declarator_state(&state);
    }
    first = false;
    // The "," is a stop token for one declarator at a time. Every path out of this pass, whether
    // it returns, continues or breaks, lowers it exactly once, and a new exit has to do the same
    // or the count stays raised.
    raise_stop_token(tok_comma);
    name_locator name = empty_name_locator;
    name.position = current_token.position;
    bool bit_field = false;
    // Each declarator of the list is named or not on its own.
    state.member_kind &= ~mdk_unnamed_bit_field;
    if (current_token.kind == tok_colon) {
      // An unnamed bit field.
      state.member_kind |= mdk_unnamed_bit_field;
      state.declared_type = state.specifier_type;
      bit_field = true;
    } else {
      if (!(state.specifier_flags & dsf_type_specifier) && !token_can_start_declarator()) {
        error_here_and_skip(170);
        accept_token(tok_semicolon);
        discard_pending_pragmas();
        lower_stop_token(tok_comma);
        run_deferred_decl_actions(false, &state);
        return true;
      }
      special_function_kind special = cpp_mode() ? special_member_ahead(cs, &state) : sfk_none;
      decl_info info;
      init_decl_info(&info);
      if (special != sfk_none) {
        scan_special_member_declarator(cs, &state, special, &name, &info);
      } else {
        std::uint32_t options = c_mode() ? (dco_name_allowed | dco_nonstatic_member) : 0x10201u;
        if (gnu_c_mode() && function_scope_depth >= 0) options |= dco_vla_allowed;
        scan_declarator(options, &state, cs->cls, &name, &info, nullptr);
      }
      if (current_token.kind == tok_attribute)
        append_attributes(&state.trailing_attributes, scan_gnu_attribute_list(10));
      // After a constructor's declarator the ":" starts member initializers, so it means a bit
      // field only when the declarator is no special member.
      bit_field = current_token.kind == tok_colon && special == sfk_none;
      if (state.storage_class_written != sc_typedef && cpp_mode() && is_routine_type(state.declared_type)) {
        bool body = declare_member_function_declarator(cs, &state, special, &name, &info, first_declarator);
        if (body) {
          lower_stop_token(tok_comma);
          run_deferred_decl_actions(false, &state);
          return true;
        }
        release_decl_list(info.params);
        lower_stop_token(tok_comma);
        // Attributes go before "= 0", "= delete" or "= default", not after.
        if (current_token.kind == tok_attribute) {
          error_at(65, &current_token.position);
          skip_attributes();
        }
        if (!accept_token(tok_comma)) break;
        continue;
      }
      release_decl_list(info.params);
    }
    // Typedefs are tested first, so "typedef int F();" gets here although its type is a function
    // type: the function path above leaves typedefs out.
    if (state.storage_class_written == sc_typedef) {
      fe_symbol* typedef_symbol = declare_typedef(&name, &state, cs->cls);
      if (cpp_mode() && typedef_symbol && typedef_symbol->identifier) {
        int kind = 0;
        void* entry = symbol_il_entry(typedef_symbol, &kind);
        set_member_parent_class(typedef_symbol,
                                entry ? entity_header_of(static_cast<il_entry_kind>(kind), entry) : nullptr, cs->cls);
      }
      record_member_access(typedef_symbol, cs);
    } else if (cpp_mode() && (state.specifier_flags & dsf_inline)) {
      error_at(326, &state.inline_position);
    } else if (cpp_mode() && state.storage_class_written == sc_static && !bit_field) {
      if (state.specifier_flags & dsf_virtual) error_at(378, &state.virtual_position);
      if (template_header_pending())
        declare_member_variable_template(cs, &name, &state);
      else
        declare_static_data_member(cs, &name, &state);
    } else {
      // A static bit field was kept off the static member path above; it gets this message and is
      // then declared as an ordinary field.
      if (cpp_mode() && bit_field && state.storage_class_written == sc_static)
        error_at(379, &state.storage_class_position);
      if (!(state.specifier_flags & dsf_type_specifier) && !bit_field)
        check_missing_type_specifier(state.declared_type, false, &state.specifier_position, false, false,
                                     !(state.specifier_flags & dsf_no_specifiers));
      if (state.specifier_flags & dsf_virtual) error_at(378, &state.virtual_position);
      il_field* field = declare_field_with_initializer(cs, &name, &state, bit_field);
      if (field && field->property && (current_token.kind == tok_equal || current_token.kind == tok_lbrace)) {
        // A property has no storage to initialize.
        error_at(909, &current_token.position);
        skip_to_stop_token();
      }
      // The initializer is kept only when the field just declared is really the class's last one.
      // If no field was made, last_field is still the previous member, and without the comparison
      // that member would be given this initializer.
      if (cpp11_mode() && !bit_field && cs->last_field && cs->last_field == field &&
          (current_token.kind == tok_equal || current_token.kind == tok_lbrace))
        cache_member_initializer(cs, cs->last_field);
      // An "=" still current here was taken by nothing above, as before C++11, where members have
      // no default initializers; it is reported and skipped so that the list can go on at the next
      // "," or ";".
      if (cpp_mode() && current_token.kind == tok_equal) {
        error_here_and_skip(322);
      }
    }
    lower_stop_token(tok_comma);
    if (current_token.kind == tok_attribute) scan_gnu_attribute_list(10);
    if (!accept_token(tok_comma)) break;
    // For GNU C++ from 3.4 on, "int a, ;" only warns and ends the list. Without this test the loop
    // would start another pass with the ";" as its declarator.
    if (gnu_cpp_mode() && gnu_version() >= 30400 && current_token.kind == tok_semicolon) {
      warning_at(229, &current_token.position);
      break;
    }
  }
  // Blocks no member took (a typedef, a second declarator) are checked as
  // standing alone, so none is dropped unseen.
  if (state.ms_attribute_blocks) apply_standalone_ms_attributes(state.ms_attribute_blocks);
  run_deferred_decl_actions(false, &state);
  return false;
}
