// The translation unit's declaration loop: each declaration classified by
// its first tokens, its specifiers scanned once, and each declarator
// handed to the object, function or typedef declaration.
#include "cfe/decl/ms_attributes.h"
#include "cfe/decl/decl_loop.h"

#include "cfe/class/deferred_members.h"
#include "cfe/decl/declarator_ids.h"
#include "cfe/decl/implicit_member_defs.h"

#include "cfe/class/access_control.h"
#include "cfe/class/decl_records.h"
#include "cfe/decl/attribute_handlers.h"
#include "cfe/decl/attributes.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/decl_specifiers.h"
#include "cfe/decl/declarators.h"
#include "cfe/decl/function_decls.h"
#include "cfe/decl/namespaces.h"
#include "cfe/decl/object_decls.h"
#include "cfe/decl/pending_pragmas.h"
#include "cfe/decl/special_decls.h"
#include "cfe/decl/type_names.h"
#include "cfe/decl/typedefs.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/nesting.h"
#include "cfe/driver/ctrl_fe_bridge.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/scope_stack.h"
#include "cfe/pp/pragmas.h"
#include "cfe/stmt/statements.h"
#include "cfe/types/types.h"
#include "cfe/template/function_templates.h"
#include "cfe/template/implicit_inclusion.h"
#include "com/driver/not_built.h"

namespace {

// Lets save_cmd_line_controls run only in the first tu_declaration_loop after
// init_decl_loop_module clears the flag; later units find it set and skip the save.
bool cmd_line_controls_saved = false;

// Tells parse_declaration_body how the declaration ends. Ordinary goes on to specifiers and
// declarators and then needs a ";", semicolon_required needs just the ";", finished takes a ";" if
// one is current, and done leaves the current token alone.
enum head_result { head_ordinary = 0, head_semicolon_required = 2, head_finished = 3, head_done = 4 };

bool stdc_pragmas_at_file_scope() { return c99_rules(); }

// The bit records that this declaration raised the stop token. It is not tested here, so a kind
// has to be lowered before it is raised again, or two raises would be matched by one lower.
void raise_declaration_stop(decl_parse_state* s, token_kind kind, std::uint8_t bit) {
  raise_stop_token(kind);
  s->stop_tokens_pushed |= bit;
}
// Does nothing when the bit is clear, so the normal path can lower a stop token early and
// pop_decl_stop_tokens can still be run over all four kinds at the end.
void lower_declaration_stop(decl_parse_state* s, token_kind kind, std::uint8_t bit) {
  if (!(s->stop_tokens_pushed & bit)) return;
  lower_stop_token(kind);
  s->stop_tokens_pushed &= static_cast<std::uint8_t>(~bit);
}
// Lowers what the normal path left raised, for example the semicolon stop after a missing ";" or
// after the branch of finish_decl_specifiers that takes the ";" itself.
void pop_decl_stop_tokens(decl_parse_state* s) {
  lower_declaration_stop(s, tok_semicolon, dst_semicolon);
  lower_declaration_stop(s, tok_comma, dst_comma);
  lower_declaration_stop(s, tok_equal, dst_equal);
  lower_declaration_stop(s, tok_lbrace, dst_lbrace);
}

bool is_calling_convention(token_kind k) {
  return k == tok_cdecl || k == tok_fastcall || k == tok_stdcall || k == tok_thiscall || k == tok_vectorcall ||
         k == tok_clrcall;
}

// A token that can begin a declarator of a declaration without specifiers.
bool can_begin_implicit_int_declarator() {
  token_kind k = current_token.kind;
  // A name that looks up as a type would begin the specifiers instead, so only other identifiers
  // can be the declared name of something like "f() { }".
  if (k == tok_identifier) return lookup_type_name_token(0, true) == nullptr;
  if (k == tok_lparen || k == tok_star || is_calling_convention(k) || k == tok_based || k == tok_near ||
      k == tok_far)
    return true;
  if (!cpp_mode()) return false;
  return k == tok_amp || (k == tok_amp_amp && fe_settings.sw[opt_rvalue_refs]) ||
         (cli_mode() && (k == tok_caret || k == tok_percent)) || k == tok_operator;
}

// Parses the special forms completely and answers how the caller should finish. They are tested
// before token_starts_declaration because "extern" and "inline" also begin ordinary declarations,
// and only the token after them tells "extern template" or "inline namespace" apart.
head_result scan_declaration_head(decl_parse_state* s) {
  if (at_ms_attribute_block()) {
    append_ms_attribute_blocks(&s->ms_attribute_blocks);
    // Blocks directly followed by ";" belong to no entity. The list is cleared once applied, or
    // the end of parse_declaration_body would apply it a second time.
    if (current_token.kind == tok_semicolon) {
      apply_standalone_ms_attributes(s->ms_attribute_blocks);
      s->ms_attribute_blocks = nullptr;
      return head_finished;
    }
  }
  token_kind k = current_token.kind;
  if (k == tok_static_assert) {
    parse_static_assert(true);
    s->completion_flags |= dcf_no_declarator_list;
    return head_semicolon_required;
  }
  if (cpp_mode()) {
    if (k == tok_extern && next_token_kind() == tok_string_literal) {
      // A linkage specification declares no entity that could carry the attributes, so they are
      // diagnosed (a warning in Microsoft mode, an error otherwise) and dropped before the
      // contents are parsed.
      if (s->declaration_attributes) {
        diag_at(microsoft_mode() ? ds_warning : ds_error, microsoft_mode() ? 2020 : 2002,
                &s->declaration_attributes->position);
        s->declaration_attributes = nullptr;
      }
      parse_linkage_specification(s);
      return head_done;
    }
    if (k == tok_template || k == tok_export || (k == tok_extern && next_token_kind() == tok_template)) {
      parse_template_declaration(s);
      return head_done;
    }
    if (k == tok_namespace || (k == tok_inline && next_token_kind() == tok_namespace)) {
      parse_namespace_definition(s);
      return head_done;
    }
    if (k == tok_using) {
      raise_declaration_stop(s, tok_semicolon, dst_semicolon);
      parse_using(s);
      return head_semicolon_required;
    }
    // An attribute list with only a ";" after it has nothing to attach to; it is reported here and
    // the ";" is left for the caller.
    if (cpp11_mode() && k == tok_semicolon && s->declaration_attributes) {
      reject_pending_pragmas();
      report_unattached_attributes(s->declaration_attributes);
      return head_semicolon_required;
    }
  }
  if (k == tok_asm || k == tok_ms_asm) {
    bool is_asm_declaration = true;
    // Where definitions are allowed, "asm (" and in GNU mode "asm volatile (" are asm
    // declarations. Anything else, as in "asm int f()", makes asm a specifier; the flag then
    // selects the matching option set in decl_specifier_options. The Microsoft keyword skips this
    // test and is always a declaration here.
    if (k == tok_asm && (s->decl_context & dcx_definitions_allowed)) {
      token_kind second = tok_error;
      token_kind next = peek_two_token_kinds(&second, tok_volatile);
      is_asm_declaration = next == tok_lparen || (gnu_mode() && next == tok_volatile && second == tok_lparen);
      if (!is_asm_declaration) s->decl_context |= dcx_asm_as_specifier;
    }
    if (is_asm_declaration) {
      raise_declaration_stop(s, tok_semicolon, dst_semicolon);
      parse_asm_declaration(false, s->declaration_attributes, !(s->decl_context & dcx_old_style_parameter_decl),
                            false);
      return head_done;
    }
    return head_ordinary;
  }
  unsigned options = tsd_namespace_level;
  if (token_starts_declaration(options)) return head_ordinary;
  // Implicit int is considered only after the token has failed to start a declaration, and only
  // where a function definition may stand.
  if ((s->decl_context & dcx_definitions_allowed) && can_begin_implicit_int_declarator()) return head_ordinary;
  if (k == tok_semicolon) {
    source_position position = current_token.position;
    if (s->decl_context & dcx_single_linkage_decl) {
      discretionary_error_at(&position, 170);
    } else if (strict_mode() || s->declaration_attributes) {
      // The strict severity is used only when it is above a warning, so the message is never
      // weaker than a warning here. Without strict mode and without attributes an empty
      // declaration gets just a remark.
      diag_at(strict_discretionary_severity > ds_warning ? strict_discretionary_severity : ds_warning,
              s->declaration_attributes ? 170 : 382, &position);
    } else {
      remark_at(382, &position);
    }
    reject_pending_pragmas();
    return head_finished;
  }
  // A block with no declaration in front is skipped whole, giving one error instead of one for
  // each statement in it. If a declaration starts right after the "}", it is read with this same
  // state rather than by a new call.
  if (k == tok_lbrace) {
    error_at(170, &current_token.position);
    skip_balanced_tokens_ext(false);
    accept_token(tok_rbrace);
    return token_starts_declaration(options) ? head_ordinary : head_done;
  }
  error_here_and_skip(170);
  discard_pending_pragmas();
  if (current_token.kind == tok_semicolon) return head_finished;
  return head_done;
}

std::uint32_t decl_specifier_options(decl_parse_state* s) {
  std::uint32_t o;
  // The first match decides the base set, so asm as a specifier wins over a single linkage
  // declaration; the tests below only add to it.
  if (s->decl_context & dcx_asm_as_specifier)
    o = 0x800002;
  else if (s->decl_context & dcx_single_linkage_decl)
    o = 0x804803;
  else
    o = 0x800803;
  if (s->decl_context & dcx_old_style_parameter_decl) {
    o |= 0x1008;
  } else {
    o |= dso_tag_declaration;
    if (s->decl_context & dcx_definitions_allowed)
      o |= 0x2030;
    else if ((c_mode() && c99_rules()) || microsoft_bugs())
      o |= dso_inline;
  }
  if (cpp11_attributes_enabled) o |= dso_std_attributes;
  if (gnu_mode()) o |= dso_gnu_attributes;
  if (gnu_mode() && (s->decl_context & dcx_extension_seen)) o |= dso_context_bit;
  if (microsoft_mode() && microsoft_version() >= 1700) o |= dso_ms_attribute_blocks;
  // Storage classes and "inline" are accepted in every declaration that is
  // not an old-style parameter declaration.
  o |= dso_storage_class | dso_inline;
  // Takes back the inline bit alone. The storage class bit stays set for an old-style parameter
  // declaration, which in C may be written with register.
  if (s->decl_context & dcx_old_style_parameter_decl) o &= ~dso_inline;
  return o;
}

// After the specifiers: 1 no declarator, 3 finished, 0 with the declarator
// options.
int finish_decl_specifiers(decl_parse_state* s, std::uint32_t* declarator_options) {
  if (s->specifier_flags & dsf_single_linkage) s->decl_context |= dcx_single_linkage_decl;
  bool no_declarator = check_declaration_without_declarator(s);
  // Thread storage needs a declared object, so it is refused both for a declaration that has no
  // declarator and for a typedef.
  if ((no_declarator || s->storage_class_written == sc_typedef) && (s->declaration_modifiers & dmod_thread))
    error_at(1393, &s->storage_class_position);
  // With 1 the caller keeps head_ordinary and consumes the ";" itself. With 3 it switches to
  // head_done and asks for no ";", so a missing one is not reported there.
  if (no_declarator) return current_token.kind == tok_semicolon ? 1 : 3;
  // Old C only warns about "typedef void;". The ";" is consumed here, so the answer must be 3;
  // with 1 the caller would demand another one.
  if (old_c_mode() && s->storage_class_written == sc_typedef && s->specifier_type &&
      is_void_type(s->specifier_type) && current_token.kind == tok_semicolon) {
    warning_at(233, &s->storage_class_position);
    reject_pending_pragmas();
    next_token();
    return 3;
  }
  std::uint32_t o;
  if (c_mode()) {
    o = dco_name_allowed;
  } else if (s->storage_class_written == sc_typedef) {
    o = 0x201;
  } else {
    o = 0x209;
    if (microsoft_mode() || (gnu_cpp_mode() && gnu_version() < 40101)) o = 0x20d;
  }
  if (s->decl_context & dcx_old_style_parameter_decl) {
    o |= dco_parameter;
    if (c99_rules() && fe_settings.sw[opt_vla]) o |= dco_vla_allowed;
  } else if (fe_settings.sw[opt_vla] && !(s->decl_context & dcx_definitions_allowed) &&
             s->storage_class_written != sc_asm) {
    o |= dco_vla_after_pointer;
    // In strict mode a static or extern block declaration keeps only the after-pointer option:
    // "static int (*p)[n];" is valid C, while "static int a[n];" is not, since a static object
    // needs a size fixed at compile time.
    if (!(strict_mode() && (s->storage_class_written == sc_static || s->storage_class_written == sc_extern)))
      o |= dco_vla_allowed;
  }
  // A qualifier alone is enough to avoid this option: "const x;" does not get it, "x;" does.
  if (!(s->specifier_flags & dsf_type_specifier) && !s->specifier_qualifiers) o |= dco_no_specifiers;
  *declarator_options = o;
  return 0;
}

// C++ forbids defining a type inside a function's return type, as in "struct S { int a; } f();".
// Pointers around the declared type are peeled first, so "struct S { int a; } (*p)();" is caught
// as well.
void check_return_type_definition(decl_parse_state* s) {
  if (!cpp_mode() || microsoft_mode() || !(s->specifier_flags & dsf_definition)) return;
  il_type* t = skip_typerefs(s->declared_type);
  while (t && t->kind == tk_pointer) t = skip_typerefs(t->pointer.pointee);
  if (t && t->kind == tk_routine) error_at(306, &s->specifier_position);
}

// Handles one declarator per pass, all sharing the specifiers scanned before. Each pass resets the
// declarator part of the state, scans the declarator, hands it to the declaration of its kind and
// goes on only if a comma follows.
void init_declarator_loop(decl_parse_state* s, std::uint32_t declarator_options, const source_position* linkage) {
  (void)linkage;
  // Kept so that changes made to the qualifiers while one declarator is handled do not reach the
  // next: in "const int a, b;" the const counts for b just as for a.
  std::uint32_t saved_qualifiers = s->specifier_qualifiers;
  source_position saved_qualifier_position = s->qualifier_position;
  for (bool first = true;; first = false) {
    if (!first) {
      // The previous declarator's deferred actions need its state, so they run before the reset.
      // Those of the last declarator are run by parse_declaration_body, with false.
      run_deferred_decl_actions(true, s);
      reset_declarator_state(s);
      s->specifier_qualifiers = saved_qualifiers;
      s->qualifier_position = saved_qualifier_position;
      // GNU attributes written after the comma belong to the declarator that follows them, not to
      // the whole list.
      if (current_token.kind == tok_attribute)
        append_attributes(&s->trailing_attributes, scan_gnu_attribute_list(10));
    } else {
      reset_declarator_state(s);
    }
    // Comma, "=" and "{" can each end a declarator. The last is raised only where a function body
    // may follow it.
    raise_declaration_stop(s, tok_comma, dst_comma);
    raise_declaration_stop(s, tok_equal, dst_equal);
    if (s->decl_context & dcx_definitions_allowed) raise_declaration_stop(s, tok_lbrace, dst_lbrace);
    decl_info info;
    init_decl_info(&info);
    if (s->storage_class_written == sc_asm) info.flags2 |= dif2_asm_function;
    name_locator name = empty_name_locator;
    declarator_positions positions{};
    scan_declarator(declarator_options, s, nullptr, &name, &info, &positions);
    // Decided from the complete declared type, not from the syntax: "int (*p)();" has a pointer
    // type and is declared as an object. An old-style parameter is excluded because C turns a
    // parameter of function type into a pointer.
    bool is_function = s->storage_class_written != sc_typedef && !(s->decl_context & dcx_old_style_parameter_decl) &&
                       is_routine_type(s->declared_type);
    // A function is checked once it is declared: a class that befriends it
    // grants access in its declaration too ("B::I g()", "void A::f(B::I)"
    // of a member A::f, a function template's whose friendships are the
    // template's).
    il_type* qualifier = locator_class_qualifier(&name);
    const bool checks_wait_for_routine = is_function;
    if (!checks_wait_for_routine) perform_access_checks_for_decl(qualifier, nullptr);
    // The GNU order is the asm name first and then the attributes, as in "int x asm("y")
    // __attribute__((unused));".
    if (current_token.kind == tok_asm || current_token.kind == tok_ms_asm) scan_asm_name_specifier(s, is_function);
    if (current_token.kind == tok_attribute) append_attributes(&s->trailing_attributes, scan_gnu_attribute_list(10));
    if (s->decl_context & dcx_old_style_parameter_decl) declare_old_style_parameter(s, &name);
    check_return_type_definition(s);
    // The declarator is complete, so "{" and "=" go back to the function body or initializer read
    // next. The comma stop stays raised until that has been read.
    lower_declaration_stop(s, tok_lbrace, dst_lbrace);
    lower_declaration_stop(s, tok_equal, dst_equal);
    int result = 0;
    if (s->decl_context & dcx_old_style_parameter_decl) {
      // Declared above.
    } else if (is_function) {
      check_qualified_function_redeclaration(s, &name);
      result = declare_function_declarator(s, &info, &name, nullptr);
      // Those a declaration that made no routine left.
      if (checks_wait_for_routine) perform_access_checks_for_decl(qualifier, nullptr);
    } else if (s->storage_class_written == sc_typedef) {
      declare_typedef_declarator(&name, s);
    } else {
      declare_object_declarator(s, &name, &positions);
    }
    // Comes after the declaration calls because C++ looks up names in the initializer of a
    // qualified name such as N::x in N.
    close_qualifying_namespace(s);
    if (statement_parser_active() && !(s->decl_context & dcx_old_style_parameter_decl)) note_block_declarator(s);
    release_decl_list(info.params);
    lower_declaration_stop(s, tok_comma, dst_comma);
    // Only a function declarator sets result, so objects, typedefs and parameters never end the
    // list here. A range-based for has a single declarator followed by ":", so its list ends too.
    if (result == 3 || result == 4) break;
    if (s->completion_flags & dcf_for_range_declaration) break;
    if (!accept_token(tok_comma)) break;
  }
}

}  // namespace

void warn_meaningless_qualifiers(decl_parse_state* state) {
  bool template_context = false;
  diag_at(template_context ? ds_remark : ds_warning, 1960, &state->qualifier_position);
  // Clearing the flag stops parse_declaration_body, which tests it at the end, from warning twice
  // about the same declaration.
  state->type_flags &= static_cast<std::uint8_t>(~dtf_meaningless_qualifiers);
  state->specifier_qualifiers = 0;
}

namespace {

// While a class template's member defined outside the class is read again
// for an instance, the instance is the context of its messages.
bool class_instance_member_read() {
  const fe_symbol* s = instantiation_context_entity();
  return s && (s->kind == sk_class_or_struct || s->kind == sk_union);
}

}  // namespace

// Expects a state prepared by start_decl_parse_state. It reads leading attributes, classifies the
// head, scans specifiers and declarators, consumes the terminator, and then settles deferred
// actions and leftover blocks. A non-null linkage_position marks the single declaration of a form
// like extern "C" int x;.
void parse_declaration_body(decl_parse_state* s, const source_position* linkage_position) {
  check_nesting_depth("declaration");
  error_position = current_token.position;
  s->start_position = current_token.position;
  // Blocks read in front of a declaration statement.
  if (il_ms_attribute* blocks = take_handed_over_ms_attribute_blocks()) s->ms_attribute_blocks = blocks;
  // A namespace-scope declaration's names are checked once its entity is
  // known; so are those of a class template's member defined outside the
  // class, read again for an instance under its template's parameters.
  bool nested_checks = false;
  if (cpp_mode() && declaration_scope_depth >= 0) {
    scope_kind k = scope_stack[declaration_scope_depth].kind;
    if (k == sck_file || k == sck_namespace || k == sck_namespace_extension) {
      begin_deferred_access_checks();
    } else if (k == sck_template_declaration && class_instance_member_read()) {
      // Walks out of the nested template parameter scopes to the scope that holds the template.
      // Checks are deferred only if that is a file or namespace scope; the matching end call is
      // the last statement, so a return added in between would leave them open.
      int d = declaration_scope_depth;
      while (d > 0 && scope_stack[d].kind == sck_template_declaration) --d;
      k = scope_stack[d].kind;
      if (k == sck_file || k == sck_namespace || k == sck_namespace_extension || k == sck_namespace_reactivation) {
        begin_nested_deferred_access_checks();
        nested_checks = true;
      }
    }
  }
  if (fe_settings.sw[opt_auto_type]) s->type_flags |= dtf_auto_is_type_specifier;
  // Taken here only if the caller has not already seen one. The flag adds an option in
  // decl_specifier_options.
  if (gnu_mode() && !(s->decl_context & dcx_extension_seen) && current_token.kind == tok_extension) {
    next_token();
    s->decl_context |= dcx_extension_seen;
  }
  if (linkage_position) {
    s->decl_context |= dcx_single_linkage_decl;
  } else if (s->decl_context & dcx_definitions_allowed) {
    collect_pending_pragmas(false);
  }
  // Read before the head is classified, since some heads reject or report these attributes.
  s->declaration_attributes =
      token_starts_attribute() || attributes_handed_over() ? scan_attributes(1) : nullptr;
  // Remembers that attributes were written even after the list itself has been taken and cleared.
  if (s->declaration_attributes) s->earlier_attributes = true;
  head_result head = scan_declaration_head(s);
  if (head == head_ordinary) {
    raise_declaration_stop(s, tok_semicolon, dst_semicolon);
    scan_decl_specifiers(decl_specifier_options(s), s, nullptr);
    std::uint32_t declarator_options = 0;
    int finished = finish_decl_specifiers(s, &declarator_options);
    if (finished == 0) init_declarator_loop(s, declarator_options, linkage_position);
    if (finished == 3) head = head_done;
  }
  if (s->completion_flags & dcf_function_body) {
    // The body's "}" is still the current token and stands in place of a ";". The boundary flag is
    // set only while the token after a top-level declaration is read, and cleared at once.
    if (current_token.kind == tok_rbrace) {
      at_declaration_boundary = (s->decl_context & dcx_top_level) ? 1 : 0;
      lower_declaration_stop(s, tok_semicolon, dst_semicolon);
      next_token();
      at_declaration_boundary = 0;
    }
  } else if (head == head_ordinary || head == head_semicolon_required) {
    if (current_token.kind == tok_semicolon) {
      at_declaration_boundary = (s->decl_context & dcx_top_level) ? 1 : 0;
      lower_declaration_stop(s, tok_semicolon, dst_semicolon);
      next_token();
      at_declaration_boundary = 0;
    } else {
      // The semicolon stop is still raised during this check; pop_decl_stop_tokens lowers it
      // afterwards.
      require_token(tok_semicolon, 65);
    }
  } else if (head == head_finished) {
    if (current_token.kind == tok_semicolon) {
      lower_declaration_stop(s, tok_semicolon, dst_semicolon);
      next_token();
    }
  }
  // By now the terminator has usually been consumed, so the current token may already belong to
  // the next declaration.
  run_deferred_decl_actions(false, s);
  // Blocks that no declared entity took stand alone.
  if (s->ms_attribute_blocks) {
    apply_standalone_ms_attributes(s->ms_attribute_blocks);
    s->ms_attribute_blocks = nullptr;
  }
  if (s->type_flags & dtf_meaningless_qualifiers) warn_meaningless_qualifiers(s);
  pop_decl_stop_tokens(s);
  if (nested_checks) end_nested_deferred_access_checks();
}

// Gives every declaration a fresh state on the stack and translates the caller's pd_ flags into
// context bits.
void parse_declaration(unsigned flags, void* context_record, const source_position* linkage_position) {
  decl_parse_state s;
  start_decl_parse_state(&s);
  s.start_position = current_token.position;
  if (flags & pd_definitions_allowed) s.decl_context |= dcx_definitions_allowed;
  if (flags & pd_old_style_parameter_decl) s.decl_context |= dcx_old_style_parameter_decl;
  if (flags & pd_top_level) s.decl_context |= dcx_top_level;
  if (flags & pd_extension_seen) s.decl_context |= dcx_extension_seen;
  s.context_record = context_record;
  parse_declaration_body(&s, linkage_position);
}

// A one-shot callback, run after the next declaration read by tu_declaration_loop or once at the
// end of its input. The other two declaration loops do not run it.
void (*declaration_boundary_hook)() = nullptr;

namespace {
void run_declaration_boundary_hook() {
  if (void (*hook)() = declaration_boundary_hook) {
    // Cleared before the call so that the hook can install a successor; clearing it afterwards
    // would erase that one.
    declaration_boundary_hook = nullptr;
    hook();
  }
}
}  // namespace

// Reads the whole unit and then completes the work its templates and implicit members left
// pending. The first token is read with the boundary flag set, as it is between top-level
// declarations.
void tu_declaration_loop() {
  // The unit's file scope, unless the unit set-up opened it.
  if (scope_stack_depth < 0) push_file_scope(false);
  at_declaration_boundary = 1;
  next_token();
  if (!cmd_line_controls_saved) {
    save_cmd_line_controls();
    cmd_line_controls_saved = true;
  }
  at_declaration_boundary = 0;
  if (current_token.kind == tok_end_of_source) {
    // Standard C requires at least one declaration in a translation unit; C++ accepts an empty
    // one.
    if (c_mode() && strict_mode()) diag_at(strict_severity(), 97, &current_token.position);
  } else {
    while (current_token.kind != tok_end_of_source) {
      if (stdc_pragmas_at_file_scope()) process_pending_stdc_pragmas();
      parse_declaration(pd_definitions_allowed | pd_top_level, nullptr, nullptr);
      run_declaration_boundary_hook();
    }
  }
  // Covers an empty unit, where the loop never ran the hook, and a hook installed by the last one
  // run.
  run_declaration_boundary_hook();
  if (stdc_pragmas_at_file_scope()) process_pending_stdc_pragmas();
  if (cpp_mode()) {
    // The instances' bodies may use implicit members, whose bodies may
    // ask for instances in turn; a template definition file read for an
    // instance may give more.
    do {
      // Repeats until nothing is left: the inner loop ends when no implicit member was defined,
      // the outer one when no further template definition file was read.
      do instantiate_pending_function_templates();
      while (define_pending_implicit_members());
    } while (read_template_definition_files());
    // Released only once both loops have settled, because no further instance or implicit member
    // will be defined after that.
    release_noexcept_conditions();
    release_kept_member_noexcepts();
  }
  check_misplaced_pragma();
}

void parse_declarations_to_end() {
  next_token();
  while (current_token.kind != tok_end_of_source)
    parse_declaration(pd_definitions_allowed | pd_top_level, nullptr, nullptr);
  check_misplaced_pragma();
}

void parse_source_text_declarations(int file_number, const char* text) {
  (void)file_number;
  // Both globals are restored at the end, so this can run in the middle of another parse.
  int saved_boundary = at_declaration_boundary;
  int saved_internal = parsing_internal_source;
  parsing_internal_source = 1;
  // Unlike the loops above, no next_token follows, so this call must leave the first token of the
  // text current.
  process_source_text(text, null_source_position);
  while (current_token.kind != tok_end_of_source)
    parse_declaration(pd_definitions_allowed | pd_top_level, nullptr, nullptr);
  // Steps past the end-of-source token of this text; left current, it would also end an enclosing
  // declaration loop.
  next_token();
  at_declaration_boundary = saved_boundary;
  parsing_internal_source = saved_internal;
}

void apply_declaration_attributes(decl_parse_state* state, bool is_definition) {
  // Without an entity the blocks stay in the state, and parse_declaration_body later applies them
  // as standing alone.
  if (state->ms_attribute_blocks && state->entity) {
    apply_ms_attributes_to_symbol(state->ms_attribute_blocks, state->entity);
    state->ms_attribute_blocks = nullptr;
  }
  if (!state->declaration_attributes && !state->trailing_attributes) return;
  fe_symbol* s = state->entity;
  int kind = 0;
  void* entity = s ? symbol_il_entry(s, &kind) : nullptr;
  attribute_target target = static_cast<attribute_target>(kind);
  (void)is_definition;
  // The lists leave the state before they are used, because attaching relinks their nodes and a
  // second call must not find them again.
  il_attribute* trailing = state->trailing_attributes;
  il_attribute* leading = state->declaration_attributes;
  state->trailing_attributes = nullptr;
  state->declaration_attributes = nullptr;
  if (!entity) {
    report_unattached_attributes(trailing);
    report_unattached_attributes(leading);
    return;
  }
  il_type* type = attach_declaration_attributes(entity, target, trailing, leading);
  // Type attributes may have produced a different type, and the state has to agree with the
  // entity.
  if (type) state->declared_type = type;
}

// Splits each list in two: type attributes change the entity's type, the rest is attached to the
// entity. Target must match the real kind of entity, since it alone selects the cast.
il_type* attach_declaration_attributes(void* entity, attribute_target target, il_attribute* trailing,
                                       il_attribute* leading) {
  // Type attributes of the declaration go to the declared type.
  il_type** type_slot = nullptr;
  if (target == atk_variable) type_slot = &static_cast<il_variable*>(entity)->type;
  if (target == atk_routine) type_slot = &static_cast<il_routine*>(entity)->type;
  if (target == atk_field) type_slot = &static_cast<il_field*>(entity)->type;
  // Both parts keep the written order: a list T1, D1, T2 with two type attributes becomes T1, T2
  // and D1. Ignored attributes stay with the entity, as does everything when the target has no
  // type slot.
  for (il_attribute** list : {&trailing, &leading}) {
    il_attribute* rest = nullptr;
    il_attribute* type_attributes = nullptr;
    il_attribute** rest_end = &rest;
    il_attribute** type_end = &type_attributes;
    for (il_attribute* a = *list; a;) {
      // Saved first, because the node is unlinked before it is appended to its new list.
      il_attribute* next = a->next;
      a->next = nullptr;
      if (type_slot && is_type_attribute(a) && a->attribute_kind != ak_ignored)
        type_end = append_after(type_end, a);
      else
        rest_end = append_after(rest_end, a);
      a = next;
    }
    if (type_attributes && type_slot && *type_slot) *type_slot = apply_type_attributes(*type_slot, type_attributes);
    *list = rest;
  }
  // Runs before the new attributes are attached, while they can still be told apart from those the
  // entity already has.
  check_redeclared_abi_tags(entity, target, trailing, leading);
  attach_attributes(entity, trailing, target);
  attach_attributes(entity, leading, target);
  // Null for a target without a type slot; apply_declaration_attributes then leaves the declared
  // type as it was.
  return type_slot ? *type_slot : nullptr;
}

void init_decl_loop_module() { cmd_line_controls_saved = false; }
void init_decl_loop_for_tu() { parsing_internal_source = 0; }
