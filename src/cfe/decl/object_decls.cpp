// Object declarations: the storage class and definition status of a
// variable's declarator, the variable made or found, its initializer and
// the checks that need the finished variable.
#include "cfe/decl/object_decls.h"
#include "cfe/template/class_templates.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cfe/class/decl_records.h"
#include "cfe/class/lambda_closures.h"
#include "cfe/class/virtual_functions.h"
#include "cfe/decl/decl_specifiers.h"
#include "cfe/decl/attribute_handlers.h"
#include "cfe/decl/attributes.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/decl/decl_loop.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/member_definitions.h"
#include "cfe/template/function_templates.h"
#include "cfe/template/variable_templates.h"
#include "com/driver/not_built.h"
#include "cfe/names/scope_contexts.h"
#include "cfe/decl/declarators.h"
#include "cfe/decl/default_init.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/initializers.h"
#include "cfe/decl/pending_pragmas.h"
#include "cfe/decl/prior_decls.h"
#include "cfe/decl/redeclarations.h"
#include "cfe/decl/register_names.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/needed_marking.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/expr/expr_support.h"
#include "cfe/names/scope_end.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/xref_listing.h"
#include "cfe/types/types.h"
#include "cfe/decl/function_decls.h"

namespace {

bool at_namespace_scope() {
  scope_kind k = scope_stack[declaration_scope_depth].kind;
  return k == sck_file || k == sck_namespace || k == sck_namespace_extension;
}

void apply_variable_asm_name(il_variable* v, decl_parse_state* state, bool is_register) {
  const char* name = state->asm_name;
  if (!name) return;
  const source_position* position = &state->asm_name_position;
  if (is_register) {
    int number = lookup_register_name(name);
    if (number == register_name_unknown || number == register_name_not_a_register) {
      error_at_str(1132, position, name);
      return;
    }
    if (v->byte10 && v->byte10 != number) {
      warning_at(1320, position);
      return;
    }
    v->byte10 = static_cast<std::uint8_t>(number);
    v->flag10 |= 0x01;
    return;
  }
  if (gnu_version() >= 30000 && lookup_register_name(name) > register_name_not_a_register) {
    error_at(1379, position);
    return;
  }
  if (v->header.external_name && std::strcmp(v->header.external_name, name) != 0) {
    if (gnu_c_mode() && (v->variable_flags[6] & vf6_defined))
      warning_at(1708, position);
    else
      warning_at(1320, position);
    return;
  }
  v->header.external_name = const_cast<char*>(name);
  register_external_name(v, atk_variable);
}

void check_variable_alignment(decl_parse_state* state, il_variable* v) {
  std::uint32_t requested = state->requested_alignment;
  if (!requested) return;
  if (v->type && requested < type_alignment(v->type)) {
    error_at(2036, &state->start_position);
  } else if (v->words18[0] && v->words18[0] != requested) {
    char a[16], b[16];
    std::snprintf(a, sizeof a, "%u", requested);
    std::snprintf(b, sizeof b, "%u", static_cast<unsigned>(v->words18[0]));
    error_at_str_str(2041, &state->start_position, a, b);
  } else {
    v->words18[0] = requested;
  }
  state->requested_alignment = 0;
}

// A block's automatic or static object has no linkage: a block-scope
// extern of its name that it hides declares the object with linkage (the
// external-declaration record finds it), not the local one.
bool variable_has_linkage(const il_variable* v) {
  return v && (!(v->header.flags2 & ehf2_is_local) || v->sclass == sc_extern);
}

// Whether an asm name can be written as a symbol of the assembly; shown
// gets the name with its control characters as octal escapes.
bool asm_name_is_writable(const char* name, std::string& shown) {
  bool writable = *name != '\0';
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
    if (*p <= ' ' || *p == 0x7f || *p == '"' || *p == '#' || *p == ';' || *p == ',') writable = false;
    if (*p < ' ' || *p == 0x7f) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\%03o", *p);
      shown += escape;
    } else {
      if (*p == '"' || *p == '\\') shown += '\\';
      shown += static_cast<char>(*p);
    }
  }
  return writable;
}

}  // namespace

void scan_asm_name_specifier(decl_parse_state* state, bool is_function) {
  if (!gnu_mode()) return;
  source_position position = current_token.position;
  if (report_gnu_extensions()) warning_at(1712, &position);
  next_token();
  if (!require_token(tok_lparen, 126)) return;
  if (current_token.kind != tok_string_literal) {
    error_here_and_skip(1052);
    accept_token(tok_rparen);
    return;
  }
  const char* text = current_token.constant.string.text;
  source_position text_position = current_token.position;
  next_token();
  require_token(tok_rparen, 18);
  if (state->storage_class_written == sc_typedef) {
    warning_at(1131, &position);
    return;
  }
  bool block = function_scope_depth >= 0 && !at_namespace_scope();
  bool automatic = state->storage_class_written == sc_auto || state->storage_class_written == sc_unspecified;
  if (!is_function && block && automatic) {
    warning_at(1182, &position);
    return;
  }
  // The name goes into the assembly as it is: a line end, a blank, a quote
  // or a statement separator in it would make other statements of it.
  if (std::string shown; !asm_name_is_writable(text, shown)) {
    error_at_str(1553, &text_position, ("invalid asm name \"" + shown + "\"").c_str());
    return;
  }
  state->asm_name = text;
  state->asm_name_position = text_position;
  if (!is_function && state->storage_class_written == sc_register) state->named_register = 1;
}

fe_symbol* declare_variable(name_locator* name, decl_parse_state* state, unsigned flags) {
  source_position position = name->identifier ? name->position : state->start_position;
  if (gnu_mode() && state->sclass == sc_register && state->asm_name && at_namespace_scope()) {
    state->sclass = sc_extern;
    flags &= ~dvf_defines;
  }
  bool defines = flags & dvf_defines;
  if (defines) state->parse_flags |= dpf_is_definition;
  if (state->specifier_flags & dsf_constexpr)
    state->declared_type = make_qualified_type(state->declared_type, tq_const);
  decl_linkage_info link;
  init_decl_linkage_info(&link);
  link.name = name;
  link.sclass = state->sclass;
  link.type = state->declared_type;
  link.is_definition = defines;
  choose_declaration_scope(declaration_scope_depth, &link);
  determine_linkage(&link, state);
  fe_symbol* previous = link.previous;
  if (!previous && link.previous_other_scope &&
      (link.previous_other_scope->kind == sk_variable || link.previous_other_scope->kind == sk_static_data_member) &&
      variable_has_linkage(static_cast<il_variable*>(link.previous_other_scope->data)))
    previous = link.previous_other_scope;
  il_variable* variable = nullptr;
  fe_symbol* symbol = nullptr;
  if (link.previous_same_scope && !previous) {
    // Another kind of entity has the name in this scope.
    error_at_entity(148, &position, link.previous_same_scope);
    *name = empty_name_locator;
    name->position = position;
    name->state_flags |= nls_in_error;
  } else if (previous && previous->kind != sk_variable && previous->kind != sk_static_data_member) {
    error_at_entity(148, &position, previous);
    *name = empty_name_locator;
    name->position = position;
    name->state_flags |= nls_in_error;
    previous = nullptr;
  } else if (previous) {
    variable = static_cast<il_variable*>(previous->data);
    bool previously_defined = variable->variable_flags[6] & vf6_defined;
    bool previously_initialized = variable->init_kind != 0 || (variable->variable_flags[7] & vf7_initialized);
    if ((c_mode() || (microsoft_mode() && (flags & dvf_tentative))) && previously_initialized &&
        !(flags & dvf_initialized)) {
      defines = false;
      flags &= ~(dvf_defines | dvf_tentative);
    } else if (cpp_mode() && previously_defined && defines && !(variable->variable_flags[6] & vf6_tentative)) {
      diag_at_pos_entity(ds_error, 248, &position, &previous->position, previous);
      variable = nullptr;
      *name = empty_name_locator;
      name->position = position;
      name->state_flags |= nls_in_error;
      previous = nullptr;
    }
    if (variable && !check_variable_redeclaration_type(state, variable, &position) && defines)
      state->declared_type = get_error_type();
    if (variable) {
      symbol = previous;
      state->previous_type = variable->type;
      storage_class old_sc = variable->sclass;
      if (check_linkage_conflict(&old_sc, &link, &position, false)) variable->sclass = old_sc;
      bool was_thread_local = variable->variable_flags[6] & vf6_thread_local;
      bool is_thread_local = declaration_is_thread_local(state);
      if (was_thread_local != is_thread_local)
        diag_at_pos(ds_error, is_thread_local ? 2661 : 2662, &position, &previous->position);
      if (link.block_scope_extern && previous->scope_number != scope_stack[link.scope_index].number &&
          name->identifier) {
        xref_hold_block_extern(true);
        symbol = declare_symbol(name->identifier, position, sk_variable, link.scope_index, true);
        xref_hold_block_extern(false);
        symbol->data = variable;
      }
    }
  }
  if (!variable) {
    if (name->identifier && !(name->state_flags & nls_in_error)) {
      xref_hold_block_extern(link.block_scope_extern);
      symbol = declare_symbol(name->identifier, position, sk_variable, link.scope_index, false);
      xref_hold_block_extern(false);
    } else {
      symbol = make_unnamed_symbol(sk_variable, position);
    }
    bool external_record = uses_external_declaration_record(&link);
    void* earlier = external_record ? enter_external_declaration(&link, name, state, state->declared_type, false)
                                      : nullptr;
    if (earlier) {
      variable = static_cast<il_variable*>(earlier);
      variable->variable_flags[6] |= vf6_declared_elsewhere;
    } else {
      // An entity with linkage is listed in its namespace (in C++) or the
      // file scope, also when a block declares it.
      int depth = link.linkage_kind ? (cpp_mode() && namespace_scope_depth > 0 ? namespace_scope_depth : 0)
                                    : link.scope_index;
      variable = make_variable_of_type(link.sclass, state->declared_type, depth);
      set_il_entity_name_from_symbol(&variable->header, symbol);
      variable->header.position = position;
      variable->header.symbol = symbol;
      if (external_record) tie_external_declaration(name, variable);
      state->entity_flags |= def_new_entity;
      if (function_scope_depth >= 0 && !at_namespace_scope()) variable->header.flags2 |= ehf2_is_local;
    }
    symbol->data = variable;
  }
  // An extern redeclaration of a defined variable ("int v = 3; extern int
  // v;", also in a block) leaves it defined here.
  if (!(link.sclass == sc_extern && !defines && (variable->variable_flags[6] & vf6_defined) &&
        variable->sclass != sc_extern))
    variable->sclass = link.sclass;
  if (defines) variable->variable_flags[6] |= vf6_defined;
  if (flags & dvf_tentative) {
    variable->variable_flags[6] |= vf6_tentative;
  } else if (defines) {
    variable->variable_flags[6] &= static_cast<std::uint8_t>(~vf6_tentative);
  }
  if (state->specifier_flags & dsf_constexpr) {
    if (!defines)
      error_at(2544, &position);
    else
      variable->variable_flags[6] |= vf6_constexpr;
  }
  if ((state->declaration_modifiers & dmod_thread) || (state->specifier_flags & dsf_c11_thread_local)) {
    if (state->declaration_modifiers & dmod_thread) {
      if (link.sclass == sc_auto || link.sclass == sc_register) {
        error_at(1393, &state->storage_class_position);
      } else {
        variable->variable_flags[6] |= vf6_thread_local;
      }
    }
  }
  state->entity = symbol;
  // A redeclaration is listed where it stands; a new name was listed when entered.
  if (symbol && symbol == previous) xref_record(symbol, 0x3, &position);
  apply_declaration_attributes(state, defines);
  if (gnu_mode()) apply_variable_asm_name(variable, state, state->sclass == sc_register || state->named_register);
  record_entity_linkage(&link, previous, symbol, &variable->header, &position);
  if (array_type_is_variable_length(variable->type, nullptr)) variable->variable_flags[7] |= vf7_vla;
  if (defines && (get_type_qualifiers(variable->type, 0) & tq_volatile)) variable->variable_flags[7] |= vf7_volatile;
  apply_pending_pragmas(nullptr, symbol);
  return symbol;
}

bool quiet_uninitialized_auto = false;

namespace {

// The declaration defines a variable template instance that exists
// already (its specialization, or the template's tokens read for it): the
// variable takes the declaration's type and specifiers.
void define_template_instance_variable(fe_symbol* symbol, decl_parse_state* state, unsigned flags) {
  auto* variable = static_cast<il_variable*>(symbol->data);
  const bool defines = flags & dvf_defines;
  if (state->specifier_flags & dsf_constexpr) {
    state->declared_type = make_qualified_type(state->declared_type, tq_const);
    if (defines) variable->variable_flags[6] |= vf6_constexpr;
  }
  if (state->declared_type) variable->type = state->declared_type;
  if (defines) {
    state->parse_flags |= dpf_is_definition;
    variable->variable_flags[6] |= vf6_defined;
  }
  if (declaration_is_thread_local(state)) variable->variable_flags[6] |= vf6_thread_local;
  // A static data member's definition is in every unit that uses the
  // instance (an explicit specialization's is its own).
  if (defines && symbol->kind == sk_static_data_member && !(variable->variable_flags[2] & vf2_specialized))
    variable->variable_flags[7] |= vf7_weak;
  state->entity = symbol;
  apply_declaration_attributes(state, defines);
}

}  // namespace

void declare_object_declarator(decl_parse_state* state, name_locator* name, declarator_positions* positions) {
  il_type* type = state->declared_type ? state->declared_type : get_error_type();
  source_position position = name->identifier ? name->position : state->start_position;
  if (is_void_type(type) || ((type->kind == tk_typeref || is_array_type(type)) &&
                             (get_type_qualifiers(type, 0) & tq_unaligned))) {
    if (get_type_qualifiers(type, 0) & ~(tq_near | tq_far)) warning_at(21, &position);
  }
  if (state->sclass == sc_asm) {
    error_at(668, &state->storage_class_position);
    state->sclass = sc_unspecified;
    name->state_flags |= nls_in_error;
  }
  if (state->specifier_flags & dsf_inline) {
    diag_at(gnu_c_mode() ? ds_warning : ds_error, 326, &state->inline_position);
    if (!(state->specifier_flags & dsf_type_specifier))
      check_missing_type_specifier(type, false, &state->specifier_position, false, false,
                                   !(state->specifier_flags & dsf_no_specifiers));
  } else if (!(state->specifier_flags & dsf_type_specifier) &&
             !(state->declarator_flags & (drf_constructor | drf_destructor))) {
    check_missing_type_specifier(type, false, &state->specifier_position, false, false,
                                 !(state->specifier_flags & dsf_no_specifiers));
  }
  bool namespace_scope = at_namespace_scope();
  if (namespace_scope) {
    if (state->sclass == sc_auto) {
      error_at(150, &state->storage_class_position);
      state->sclass = sc_unspecified;
    } else if (state->sclass == sc_register && !state->asm_name) {
      error_at(150, &state->storage_class_position);
      state->sclass = sc_unspecified;
    }
  }
  bool in_body = function_scope_depth >= 0 && !namespace_scope;
  if (state->sclass == sc_unspecified) {
    if (in_body) {
      state->sclass = (state->declaration_modifiers & dmod_thread) ? sc_static : sc_auto;
    } else if (state->decl_context & dcx_single_linkage_decl) {
      state->sclass = sc_extern;
    }
  }
  bool initializer = current_token.kind == tok_equal || (cpp_mode() && current_token.kind == tok_lbrace) ||
                     (state->declarator_flags & drf_paren_initializer);
  if (state->completion_flags & dcf_for_range_declaration) {
    if (!require_token(tok_colon, 53)) skip_to_stop_token();
    initializer = false;
  }
  // The loop variable of a range-based for whose range could not be used
  // (reported already): an "auto" type becomes the error type quietly.
  if (quiet_uninitialized_auto && !initializer && declares_auto_object(state))
    state->declared_type = type = get_error_type();
  // An "auto" object needs an initializer to take its type from.
  if (!initializer && cpp_mode() && declares_auto_object(state) && !is_error_type(type)) {
    error_at((state->type_flags & dtf_decltype_auto) ? 2703 : 1608, &position);
    state->declared_type = type = get_error_type();
  }
  unsigned flags = dvf_always;
  bool vla = fe_settings.sw[opt_vla] && array_type_is_variable_length(type, nullptr);
  if (vla && !namespace_scope) {
    if (state->sclass == sc_extern || state->sclass == sc_static) error_at(895, &position);
  }
  if (initializer) {
    flags |= dvf_defines | dvf_initialized;
    if (in_body && state->sclass == sc_extern) {
      error_at(state->named_register ? 2602 : 2601, &position);
      state->sclass = sc_static;
      state->declared_type = type = get_error_type();
    }
  } else if (c_mode()) {
    if (in_body) {
      if (state->sclass != sc_extern) flags |= dvf_defines;
    } else if (state->sclass == sc_unspecified || state->sclass == sc_static) {
      flags |= dvf_defines | dvf_tentative;
    }
  } else {
    if (state->sclass != sc_extern) flags |= dvf_defines;
  }
  if (cpp_mode() && type && check_abstract_class_type(type, is_array_type(type) ? 606 : 323, &position))
    state->declared_type = type = get_error_type();
  // "int A::s = 1;" defines a static data member of A.
  il_type* member_class = cpp_mode() ? class_of_qualified_name(name) : nullptr;
  // After "template" or "template<>": a static data member of a class
  // template instance, explicitly instantiated or specialized.
  // "C::m" of a static data member template: declared as the variable
  // templates below are.
  fe_symbol* member_template = member_variable_template_named(member_class, name);
  bool specialization = false;
  const bool had_header = template_header_pending();
  if (member_class && !member_template && had_header) {
    template_header* h = take_template_header();
    if (h->instantiation_kind) {
      declare_member_instantiation(name, state, h->instantiation_kind);
      if (initializer) {
        error_at(65, &current_token.position);
        skip_to_stop_token();
      }
      return;
    }
    specialization = h->explicit_specialization;
  }
  fe_symbol* symbol = member_class && !member_template ? declare_out_of_class_static_member(name, state) : nullptr;
  if (!specialization && !had_header && symbol &&
      !(static_cast<il_variable*>(symbol->data)->variable_flags[2] & vf2_specialized) &&
      old_member_specialization(member_class, symbol, &name->position))
    mark_member_specialized(symbol);
  if (specialization) mark_member_specialized(symbol);
  // "template<> int A<int>::s;" only declares the specialization (another
  // unit defines it); with an initializer it is the definition.
  if (specialization && symbol && !initializer) {
    static_cast<il_variable*>(symbol->data)->variable_flags[6] &= static_cast<std::uint8_t>(~vf6_defined);
    flags &= ~dvf_defines;
  }
  // The definition's attributes ("alignas(16) char A::s[4];") are the
  // member's too.
  if (symbol) apply_declaration_attributes(state, flags & dvf_defines);
  // Variable templates: the template's own declaration, an explicit
  // specialization or instantiation "v<args>", an instance's definition.
  if (cpp_mode() && (!member_class || member_template)) {
    fe_symbol* named = !member_template                        ? variable_template_named(name)
                       : (name->name_flags & lnf_template_id) ? member_template
                                                              : nullptr;
    const bool template_id = named != nullptr;
    if (template_header_pending()) {
      const template_header* h = pending_template_header();
      if (template_id && (h->instantiation_kind || h->explicit_specialization)) {
        take_template_header();
        auto* args = static_cast<il_template_arg*>(name->template_args);
        if (h->instantiation_kind) {
          explicitly_instantiate_variable(named, args, &position, h->instantiation_kind);
          if (initializer) {
            error_at(65, &current_token.position);
            skip_to_stop_token();
          }
          return;
        }
        symbol = variable_template_specialization(named, args, &position);
        if (!symbol) {
          if (initializer) {
            if (current_token.kind == tok_equal) next_token();
            skip_to_stop_token();
          }
          return;
        }
        define_template_instance_variable(symbol, state, flags);
      } else if (template_id && h->count > 0) {
        declare_variable_partial_specialization(named, name, state, initializer);
        return;
      } else if (!h->instantiation_kind) {
        if (member_template)
          define_member_variable_template(member_template, name, state, initializer);
        else
          declare_variable_template(name, state, initializer);
        return;
      }
    } else if (fe_symbol* instance = take_variable_instance_being_defined(name)) {
      symbol = instance;
      define_template_instance_variable(symbol, state, flags);
    } else if (member_template && !template_id) {
      // The template named as one variable.
      error_at_entity(443, &position, member_template);
    }
  }
  if (member_class && !symbol) {
    if (initializer) {
      if (current_token.kind == tok_equal) next_token();
      skip_to_stop_token();
    }
    return;
  }
  if (!symbol) symbol = declare_variable(name, state, flags);
  auto* variable = static_cast<il_variable*>(symbol->data);
  // A class template instance named only so far is made before its
  // initialization is chosen (its constructors, its member initializers).
  if (cpp_mode() && variable && variable->type && ((flags & dvf_defines) || initializer))
    is_incomplete_type_for_use(type_without_array_levels(variable->type));
  // C99: an inline definition may not define a modifiable static object.
  if (c_mode() && in_body && (flags & dvf_defines) && variable && variable->sclass == sc_static &&
      !(get_type_qualifiers(variable->type, 0) & tq_const))
    record_deferred_inline_check(current_function_routine(), position, true);
  // The initializer sees the names of the member's class.
  bool reopened = member_class && reactivate_class_scopes(member_class);
  if (initializer) {
    state->has_initializer = true;
    state->init_position = current_token.position;
    state->direct_braced_initializer = current_token.kind == tok_lbrace;
    if (current_token.kind == tok_equal) next_token();
    bool parenthesized = (state->declarator_flags & drf_paren_initializer) != 0;
    bool incomplete = false;
    // Closures of a namespace-scope variable's initializer are named in
    // its context; so are those of a static data member of a class
    // template instance (each instance's are its own).
    const bool names_closures =
        cpp_mode() && !in_body && variable &&
        (member_class ? class_instance_of(member_class) != nullptr
                      : !(variable->variable_flags[2] & vf2_template_instance));
    il_variable* saved_context = names_closures ? set_closure_context_variable(variable) : nullptr;
    scan_declaration_initializer(state, &state->init_position, 0, parenthesized, &incomplete);
    if (names_closures) set_closure_context_variable(saved_context);
    variable->variable_flags[7] |= vf7_initialized;
    if (state->declared_type && !is_error_type(state->declared_type)) state->declared_type = variable->type;
    (void)positions;
  } else if (flags & dvf_defines) {
    if (!(name->state_flags & nls_in_error) && !default_initialize_declaration(symbol, &position, &state->init_statement))
      check_default_initialization(variable->type, symbol, false, nullptr);
  }
  if (reopened) end_class_scope_reactivation();
  check_variable_alignment(state, variable);
  // Incomplete types.
  il_type* vt = variable->type;
  bool tentative = flags & dvf_tentative;
  if (vt && !is_error_type(vt) && !initializer &&
      ((flags & dvf_defines) || variable->sclass == sc_static) && is_incomplete_type_for_use(vt)) {
    if (tentative && (is_unknown_bound_array_type(vt) || (c_mode() && !is_void_type(vt) &&
                                                          variable->sclass != sc_static))) {
      // Completed by a later declaration; checked at the end of the unit.
    } else if (strict_mode() && tentative && variable->sclass == sc_static) {
      diag_at(is_array_type(vt) ? ds_warning : strict_discretionary_severity, 70, &position);
    } else {
      error_at(is_incomplete_nullptr_type(vt) ? 2175 : 70, &position);
      variable->type = get_error_type();
    }
  }
  // A definition with external linkage is a root of what the unit needs;
  // what its initializer uses is reached from it.
  // A variable template's instance is emitted only where it is used.
  const bool implicit_instance = (variable->variable_flags[2] & (vf2_template_instance | vf2_specialized)) ==
                                 vf2_template_instance;
  if ((flags & dvf_defines) && (variable->sclass == sc_unspecified || variable->sclass == sc_extern) &&
      !in_function_body() && !is_error_type(variable->type) && !implicit_instance)
    mark_entity_needed(variable, iek_variable);
}
