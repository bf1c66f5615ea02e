// The class specifier: the body of a class, struct or union from "{" to
// "}" and the attributes after it, then its completion.
#include "cfe/class/class_specifier.h"
#include "cfe/class/nested_instance_classes.h"
#include "cfe/template/class_templates.h"
#include "cfe/template/member_templates.h"

#include "cfe/class/base_classes.h"
#include "cfe/class/class_completion.h"
#include "cfe/class/class_using.h"
#include "cfe/class/decl_records.h"
#include "cfe/class/deferred_members.h"
#include "cfe/decl/type_names.h"
#include "cfe/class/member_decls.h"
#include "cfe/decl/attributes.h"
#include "cfe/decl/class_head.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/pending_pragmas.h"
#include "cfe/decl/special_decls.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/line_map.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/template/definition_checks.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"
#include "cfe/types/pragma_pack.h"
#include "cfe/il/il_shared_types.h"

namespace {

// Parses a class body and drives everything that must follow it. Each class_specifier call keeps
// its state in a local class_def_state and links it here, so nested definitions form a chain
// through "enclosing" with the innermost first. The member loop sends each member to the parser
// for its form, and they share the state for the current access and the field list. After the
// closing brace the class is completed, its scope popped and its state unlinked, in that order.
// Deferred member bodies wait until the outermost class has been unlinked.
class_def_state* innermost_class_state = nullptr;

void apply_class_pack_attribute(il_type* cls) {
  std::uint32_t pack = default_pack_alignment();
  if (!pack) return;
  // A pack value the class already has is kept; the default only fills in a missing one.
  if (!cls->class_part.pack_value) {
    // An aligned attribute on the class does not exempt its members from the
    // pragma: the class's own alignment is applied after the capped layout.
    if (cls->class_part.class_flags[ccf_class] & 0x04)
      cls->class_part.pack_value = 1;
    else
      cls->class_part.pack_value = pack;
  }
}

// An unnamed field of the error type in a class whose braces hold nothing.
void add_placeholder_field(class_def_state* cs) {
  il_field* f = make_field();
  f->type = get_error_type();
  f->flag_byte |= ffb_unnamed;
  fe_symbol* s = make_unnamed_symbol(sk_field, current_token.position);
  s->data = f;
  f->header.symbol = s;
  f->header.position = current_token.position;
  // An empty list has no last field, so the new field becomes the first; otherwise it is linked
  // behind the last.
  if (cs->last_field)
    cs->last_field->next = f;
  else
    cs->cls->class_part.first_field = f;
  cs->last_field = f;
}

// "public:", "protected:" and "private:" (several may follow each other);
// true when one was read.
bool scan_access_specifiers(class_def_state* cs) {
  bool any = false;
  for (;;) {
    token_kind k = current_token.kind;
    if (k != tok_public && k != tok_protected && k != tok_private) return any;
    any = true;
    // The last specifier of a run wins: "public: private:" leaves 2.
    cs->current_access = k == tok_public ? 0 : k == tok_protected ? 1 : 2;
    next_token();
    if (current_token.kind == tok_colon) {
      next_token();
    } else {
      error_at(53, &current_token.position);
      // After a missing colon, tokens are skipped only when no declaration can start here. In
      // "public int x;" the member is still parsed, as public.
      if (current_token.kind != tok_identifier && !token_starts_declaration(0)) skip_to_stop_token();
    }
    collect_pending_pragmas(false);
  }
}

// A definition that ends its file without ";" or a declarator.
void warn_definition_at_end_of_file(const source_position& brace) {
  // Equal positions mean that no token was read past the place where the brace was expected, so
  // there is no following token to compare.
  if (compare_positions(brace, current_token.position) == 0) return;
  std::uint32_t line = 0;
  int at_end = 0;
  il_source_file* a = line_map_lookup(brace.seq, lml_physical, &line, &at_end);
  il_source_file* b = line_map_lookup(current_token.position.seq, lml_physical, &line, &at_end);
  // The warning needs the brace and the next token in different source files: a header ending in
  // "struct S { }" gets it when the next token comes from the including file and is not ";".
  if (a && b && a != b && current_token.kind != tok_semicolon) warning_at(1743, &brace);
}

// A class template instance none of whose enclosing classes is being
// defined: the class being defined around it (a trait it is an argument
// of) has nothing of it.
bool instance_outside_classes_being_defined(const il_type* cls) {
  if (!class_instance_of(cls) && !enclosing_class_instance(cls)) return false;
  const fe_symbol* s = cls->header.symbol;
  // Walks outward through the enclosing classes until a symbol that is not a class member is
  // reached. The count keeps a cyclic parent chain from looping forever.
  for (int i = 0; s && symbol_is_member(s) && i < 100000; ++i) {
    const il_type* parent = static_cast<const il_type*>(s->parent);
    if (!parent || class_is_being_defined(parent)) return false;
    s = parent->header.symbol;
  }
  return s != nullptr;
}

}  // namespace

class_def_state* current_class_def_state() { return innermost_class_state; }

bool class_is_being_defined(const il_type* cls) {
  // Compares by identity along the whole chain, so an outer class is found while a nested one is
  // being parsed.
  for (class_def_state* s = innermost_class_state; s; s = s->enclosing)
    if (s->cls == cls) return true;
  return false;
}

bool class_specifier(il_type* cls, decl_parse_state* state, int declaration_scope) {
  check_nesting_depth("class definition");
  (void)state;
  // A deferred class returns before its state is linked, so the chain stays as it was.
  if (cpp_mode() && defer_nested_instance_class(cls, declaration_scope)) return true;
  class_def_state cs{};
  cs.cls = cls;
  cs.counter = 1;
  cs.no_member_yet = true;
  // Members of a "class" start private (2), those of a struct or union public (0).
  cs.current_access = cls->kind == tk_class ? 2 : 0;
  cs.enclosing = innermost_class_state;
  // The chain now points at a local object, so every return below has to restore cs.enclosing
  // first.
  innermost_class_state = &cs;
  apply_class_pack_attribute(cls);
  bool result = true;
  if (current_token.kind == tok_colon) {
    if (c_mode()) {
      error_at(244, &current_token.position);
    } else {
      scan_base_clause(&cs);
    }
  }
  if (current_token.kind != tok_lbrace) {
    if (cls->kind != tk_union || cpp_mode()) error_at(244, &current_token.position);
    // No scope or stop token set has been pushed yet, so unlinking the state is the only cleanup.
    innermost_class_state = cs.enclosing;
    return false;
  }
  push_scope_simple(sck_class_struct_union, cls, nullptr, -1);
  int class_depth = scope_stack_depth;
  push_stop_token_set();
  next_token();
  raise_stop_token(tok_rbrace);
  bool member_loop_ran = false;
  if (current_token.kind == tok_rbrace) {
    if (gnu_c_mode()) {
      cls->type_flags_3 |= ctf3_empty_gnu_struct;
    } else if (c_mode()) {
      error_at(170, &current_token.position);
      add_placeholder_field(&cs);
    }
  } else {
    member_loop_ran = true;
    while (current_token.kind != tok_rbrace && current_token.kind != tok_end_of_source) {
      // Raised anew for each member and lowered at the end of the pass, so that error recovery
      // inside a member stops at its ";".
      raise_stop_token(tok_semicolon);
      collect_pending_pragmas(false);
      bool consumed = false;
      // A stray ";" gets 382, except in C when it is the whole body, as in "struct S { ; }": that
      // one goes on to parse_member_declaration.
      if (current_token.kind == tok_semicolon &&
          !(c_mode() && cs.no_member_yet && next_token_kind() == tok_rbrace)) {
        diag_at(strict_mode() ? strict_severity() : ds_remark, 382, &current_token.position);
        reject_pending_pragmas();
        next_token();
        consumed = true;
      } else if (cpp_mode() && scan_access_specifiers(&cs)) {
        consumed = true;
      } else if (cpp_mode() && current_token.kind == tok_using) {
        parse_member_using_declaration(&cs);
        consumed = true;
      } else if (cpp_mode() && starts_access_declaration()) {
        parse_access_declaration(&cs);
        consumed = true;
      } else if (cpp_mode() && (current_token.kind == tok_template || current_token.kind == tok_export)) {
        parse_member_template_declaration(&cs);
        consumed = true;
      } else if (current_token.kind == tok_static_assert) {
        // C11: a static assertion among the members.
        parse_static_assert(false);
        consumed = true;
      } else {
        bool terminated = parse_member_declaration(&cs);
        if (!terminated) {
          // In "int x }" the brace is left for the loop condition to see; only the missing ";" is
          // diagnosed, and not at all in old C mode.
          if (current_token.kind == tok_rbrace) {
            if (!old_c_mode()) {
              int severity = strict_mode() ? strict_severity() : cpp_mode() ? ds_discretionary : ds_warning;
              diag_at(severity, 65, &current_token.position);
            }
          } else {
            if (current_token.kind != tok_semicolon) {
              // Any other token is reported and skipped up to a stop token; a ";" found there is
              // consumed so that the next pass starts at a new member.
              error_here_and_skip(65);
              accept_token(tok_semicolon);
            } else {
              next_token();
            }
          }
        }
      }
      (void)consumed;
      lower_stop_token(tok_semicolon);
    }
  }
  if (c_mode() && member_loop_ran && !cs.named_member_seen)
    diag_at(strict_mode() ? strict_severity() : ds_warning, 620, &cls->header.position);
  check_misplaced_pragma();
  // Saved before require_token moves on, since the end-of-file check needs the position of the
  // brace.
  source_position brace = current_token.position;
  lower_stop_token(tok_rbrace);
  require_token(tok_rbrace, 67);
  pop_stop_token_set();
  if (gnu_mode() && current_token.kind == tok_attribute) {
    il_attribute* list = scan_gnu_attribute_list(3);
    attach_class_head_attributes(list, cls, state, true, false, false, false);
  }
  warn_definition_at_end_of_file(brace);
  // Runs while the class scope is still on the stack and the state still linked, so
  // current_class_def_state() answers this class during completion.
  complete_class_definition(cls, declaration_scope, &cs);
  // Pops only when the depth is still that of the class scope pushed above.
  if (scope_stack_depth == class_depth) pop_scope();
  recheck_incomplete_class_uses(cls);
  innermost_class_state = cs.enclosing;
  // The outermost class of a nest parses the member bodies of the nest.
  if (cpp_mode() && !cs.enclosing) {
    process_deferred_class_members();
    check_member_class_templates_of_classes();
    check_member_templates_of_classes();
  } else if (cpp_mode() && instance_outside_classes_being_defined(cls)) {
    settle_instance_initializers(cls);
  }
  return result;
}
