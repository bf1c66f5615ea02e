// Function declarations: the declarator of a function entered as a
// routine, with its redeclaration, linkage, "main" and implicit-int rules.
#include "cfe/decl/function_decls.h"
#include "cfe/decl/operator_functions.h"

#include <cstring>

#include "cfe/class/access_control.h"
#include "cfe/class/decl_records.h"
#include "cfe/class/friends.h"
#include "cfe/decl/attribute_handlers.h"
#include "cfe/decl/attributes.h"
#include "cfe/il/scope_lists.h"
#include "cfe/names/xref_listing.h"
#include "cfe/types/type_sizes.h"
#include "cfe/decl/decl_loop.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/member_definitions.h"
#include "cfe/class/member_functions.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/pending_pragmas.h"
#include "cfe/decl/prior_decls.h"
#include "cfe/names/overload_sets.h"
#include "cfe/decl/redeclarations.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/pp/pragmas.h"
#include "cfe/stmt/function_definitions.h"
#include "cfe/types/types.h"
#include "cfe/template/class_templates.h"
#include "cfe/template/function_templates.h"
#include "com/driver/not_built.h"

// The first routine declared as main in the translation unit. declare_routine sets it just while
// it is null, so redeclarations leave it alone, and init_function_decls_for_tu clears it.
il_routine* main_routine = nullptr;

namespace {

// Compares the spelling alone; an unnamed declarator answers false. Which storage classes may make
// a function the program's main is decided by the caller.
bool is_main_name(const name_locator* name) {
  return name && name->identifier && std::strcmp(name->identifier->name, "main") == 0;
}

// Besides reporting, this repairs the declaration: a refused "inline" or "static" is taken out of
// the state, so that declare_routine later enters main as an ordinary external function.
void check_main_declaration(decl_parse_state* state, decl_info* info, const source_position* position) {
  il_type* rt = skip_typerefs(state->declared_type);
  if (!rt || rt->kind != tk_routine) return;
  il_type* result = rt->routine.return_type;
  il_type* rs = result ? skip_typerefs(result) : nullptr;
  // An enumeration can have int as its integer kind, so the kind alone is not enough: the enum
  // flag keeps "enum e main()" from passing as int. Error types were reported already and stay
  // silent.
  if (rs && !is_error_type(result) &&
      !(rs->kind == tk_integer && rs->integer.int_kind == ik_int && !(rs->integer.enum_flags & ief_is_enum)))
    diag_at(strict_discretionary_or(ds_warning), 953, position);
  if (cpp_mode() || c99_rules()) {
    if (state->specifier_flags & dsf_inline) {
      error_at(406, position);
      // Cleared in both places, because declare_routine reads the specifier flags while the
      // declaration record travels separately. Leaving either set would still describe main as
      // inline.
      state->specifier_flags &= ~dsf_inline;
      info->flags &= static_cast<std::uint8_t>(~dif_inline);
    }
  }
  if (cpp_mode() && state->storage_class_written == sc_static) {
    error_at(379, position);
    // The effective class is reset while storage_class_written keeps what the source said. In C a
    // static main does not get here, since the caller passes just unspecified and extern ones.
    state->sclass = sc_unspecified;
  }
  il_routine_type_supplement* s = rt->routine.routine_supplement;
  int count = 0;
  il_param_type* first = s->first_param;
  for (il_param_type* p = first; p; p = p->next) ++count;
  // Without a prototype, as in C's "main()", the list says nothing about the parameters, so their
  // types and number are not judged.
  if (!(s->routine_type_flags & rtf_prototyped)) return;
  if (first) {
    il_type* t = skip_typerefs(first->type);
    if (t && !is_error_type(t) && !(t->kind == tk_integer && t->integer.int_kind == ik_int))
      remark_at_type(1971, position, first->type);
    if (first->next) {
      il_type* second = skip_typerefs(first->next->type);
      // Two pointers are peeled off, and any step that is not a pointer leaves null. For "char
      // **argv" p1 is char* and p2 is char, which passes; for "char *argv" p1 is char and p2 is
      // null, so 1973 is given.
      il_type* p1 = second && second->kind == tk_pointer ? skip_typerefs(second->pointer.pointee) : nullptr;
      il_type* p2 = p1 && p1->kind == tk_pointer ? skip_typerefs(p1->pointer.pointee) : nullptr;
      if (!p2 || !(p2->kind == tk_integer && p2->integer.int_kind == plain_char_kind))
        remark_at_type(1973, position, first->next->type);
    }
  }
  // None and two are the accepted counts. "main(int)" has one and "main(int, char**, char**)" has
  // three, so both get the remark.
  if (count == 1 || count >= 3) remark_at(1972, position);
}

// Whether a function body follows the declarator.
bool definition_follows(decl_parse_state* state) {
  // declare_function_declarator clears this bit once a declarator proves to be a plain
  // declaration, so a later declarator read with the same state cannot take a body.
  if (!(state->decl_context & dcx_definitions_allowed)) return false;
  switch (current_token.kind) {
    case tok_comma:
    case tok_asm:
    case tok_semicolon:
    case tok_end_of_source:
    case tok_equal:
      return false;
    case tok_attribute:
      return false;
    // Whatever is not a known end of a declarator counts as the start of a definition. That covers
    // "{" as well as old-style parameter declarations, and it leaves the reporting of a stray
    // token to the definition's scanner.
    default:
      return true;
  }
}

// Gives the routine the name written in asm("..."). The first name wins: repeating it is harmless,
// while a different one is warned about and dropped.
void apply_routine_asm_name(il_routine* routine, decl_parse_state* state) {
  if (!state->asm_name) return;
  il_routine_extra_info* x = routine->extra_info ? routine->extra_info : make_routine_extra_info(routine);
  if (x->text && std::strcmp(x->text, state->asm_name) != 0) {
    warning_at(1320, &state->asm_name_position);
    return;
  }
  // In GNU C a name that arrives after the definition comes too late, unless the routine already
  // had that same name.
  if (gnu_c_mode() && (routine->routine_flags[2] & rf2_defined) && !x->text) {
    warning_at(1708, &state->asm_name_position);
    return;
  }
  // The string is kept by pointer, not copied, and the header shares it, so it has to live as long
  // as the routine. Registering afterwards makes the new external name the one on record.
  x->text = const_cast<char*>(state->asm_name);
  routine->header.external_name = x->text;
  register_external_name(routine, atk_routine);
}

}  // namespace

// Creates a bare routine; name, position and symbol are left for the caller to fill in. A negative
// scope index makes one that is on no scope's list.
il_routine* make_routine_with_type(int scope_index, il_type* type, storage_class sclass) {
  int saved = 0;
  // The routine is allocated in the file scope's region, since it can be declared inside a
  // function body and still be needed after that body's region is gone. The old region comes back
  // right after the allocation.
  switch_to_file_scope_region(&saved);
  il_routine* r = make_routine();
  restore_region(saved);
  r->type = type;
  r->sclass = sclass;
  if (scope_index >= 0) add_routine_to_scope(r, scope_index);
  return r;
}

// Each language mode handles its own cases and returns, so the order of the tests matters: old C,
// then cfront and old Microsoft C++, then lenient C, and last the strict remainder. Errors already
// reported in the type are not reported again.
void check_missing_type_specifier(il_type* type, bool is_main, const source_position* position, bool is_function,
                                  bool is_definition, bool specifiers_written) {
  if (!type || is_error_type(type) || type->kind == tk_unknown) return;
  // "main()" gets 940, "static x;" gets 261 because something was written before the name, and a
  // bare "x;" gets 78. Some branches below put a fixed number in place of this choice.
  int message = is_main ? 940 : specifiers_written ? 261 : 78;
  // Implicit int is normal for functions in old C, so just objects are warned about.
  if (old_c_mode()) {
    if (!is_function) diag_at(ds_warning, message, position);
    return;
  }
  bool auto_type = fe_settings.sw[opt_auto_type] != 0;
  if (cpp_mode() && (cfront_mode() || (microsoft_mode() && microsoft_version() <= 1399)) && !auto_type) {
    if (is_main) {
      remark_at(message, position);
    } else if (!is_function) {
      if (specifiers_written)
        warning_at(839, position);
      else
        discretionary_error_at(position, message);
    } else {
      diag_at(cfront_mode() ? ds_remark : ds_warning, 839, position);
    }
    return;
  }
  // C before C99, and Microsoft or GNU C under any standard, still accept implicit int, so main is
  // silent here and most other cases are warnings or remarks.
  if (c_mode() && (!c99_rules() || microsoft_mode() || gnu_c_mode())) {
    if (is_main) return;
    if (!is_function) {
      if (specifiers_written || microsoft_mode() || gnu_c_mode())
        diag_at(ds_warning, message, position);
      else
        discretionary_error_at(position, message);
      return;
    }
    // "static f();" and "f() { }" are plainly meant as functions returning int and get the mild
    // message, which GNU C raises to a warning under C99 rules. A bare "f();" goes on to the
    // stronger one below.
    if (specifiers_written || is_definition) {
      diag_at(gnu_c_mode() && c99_rules() ? ds_warning : ds_remark, 261, position);
      return;
    }
    diag_at(strict_discretionary_or(ds_warning), message, position);
    return;
  }
  // What is left is C++ outside the two old dialects, and C99 without Microsoft or GNU leniency.
  if (is_main) {
    diag_at(strict_mode() || auto_type ? strict_discretionary_severity : ds_remark, message, position);
    return;
  }
  if (!is_function) {
    discretionary_error_at(position, message);
    return;
  }
  discretionary_error_at(position, 261);
}

namespace {

// Linkage is read from the routine type, where declare_routine stores 3 for "C" and 2 otherwise. A
// symbol whose routine is not attached yet answers false.
bool has_c_linkage(const fe_symbol* s) {
  if (s->kind != sk_routine || !s->data) return false;
  il_type* t = skip_typerefs(static_cast<il_routine*>(s->data)->type);
  return t && t->kind == tk_routine && routine_type_linkage(t->routine.routine_supplement) == 3;
}

// A C++ function whose parameters differ from those of every routine of
// the name in its scope joins them in an overload set; at most one of
// them may have "C" linkage.
fe_symbol* declare_overloading_routine(fe_symbol* existing, name_locator* name, const source_position* position,
                                       bool c_linkage, fe_symbol** set_out) {
  // The existing symbol may be a single function or already a set, so both are searched. A second
  // "C" function is reported but still joins the set, which lets later calls find it.
  if (c_linkage) {
    bool c_member = false;
    if (existing->kind == sk_overloaded_function) {
      for (fe_symbol* m = static_cast<fe_symbol*>(existing->data); m; m = m->next_binding)
        c_member = c_member || has_c_linkage(m);
    } else {
      c_member = has_c_linkage(existing);
    }
    if (c_member) error_at_entity(339, position, existing);
  }
  // The new symbol takes its scope and parent from the existing one, as it belongs beside it. Its
  // data is still unset on return: the caller has to attach the routine.
  fe_symbol* s = alloc_symbol(sk_routine, name->identifier, *position);
  s->scope_number = existing->scope_number;
  s->parent = existing->parent;
  *set_out = add_to_overload_set(existing, s, false, nullptr);
  return s;
}

// "= delete" on the first declaration marks the function deleted and
// defined: every later use is 1931.
void mark_routine_deleted(fe_symbol* declared, decl_parse_state* state, const source_position* position) {
  // Has to run after declare_routine, which sets def_new_entity on a first declaration; that flag
  // decides between deleting the function and reporting 1930.
  il_routine* routine = declared && declared->kind == sk_routine ? static_cast<il_routine*>(declared->data) : nullptr;
  if (!routine) return;
  if (routine->routine_flags[12] & rf12_predeclared) {
    error_at(1967, position);
  } else if (!(state->entity_flags & def_new_entity)) {
    error_at(1930, position);
  } else {
    routine->routine_flags[12] |= rf12_deleted;
    // Counting as defined makes a body written later a second definition, which declare_routine
    // reports as 248.
    routine->routine_flags[2] |= rf2_defined;
  }
}

}  // namespace

// The declared function must be in the set already: the using-declaration's entry is unlinked from
// it, so the declared function is the one that stays.
void hide_conflicting_using_declaration(fe_symbol* set, fe_symbol* declared, fe_symbol* using_symbol,
                                        const source_position* position) {
  error_at_entity_entity(736, position, declared, symbol_target(using_symbol));
  unlink_symbol_from_list(set, using_symbol);
}

// Takes "= delete" and leaves the token after it current. When it answers false nothing has been
// consumed, so the caller can still try "= default" or an initializer.
bool scan_defaulted_or_deleted() {
  if (current_token.kind != tok_equal || next_token_kind() != tok_delete) return false;
  if (!cpp11_mode() && !gnu_mode()) return false;
  // Saved before the tokens are read, because the extension warning for GNU mode before C++11 is
  // given after the scanner has moved on.
  source_position position = current_token.position;
  next_token();
  next_token();
  if (!cpp11_mode()) warning_at_if_enabled(2672, &position);
  return true;
}

// Enters the function in three stages: linkage and scope are worked out in link, then the routine
// is either matched with an earlier declaration or made new, then flags, attributes and external
// names are applied to it. After an error the name is emptied and an unnamed function is entered,
// so later code still has a routine to work with.
fe_symbol* declare_routine(name_locator* name, decl_parse_state* state, decl_info* info, std::uint32_t options) {
  if (fe_symbol* instance = take_instance_being_defined()) {
    state->entity = instance;
    return instance;
  }
  bool is_definition = info && (info->flags & dif_defined_here);
  // "typedef int ft(int) const; ft f;": the qualifiers belong to member
  // functions only, and are dropped from a copy.
  if (cpp_mode() && state->declared_type && state->declared_type->kind == tk_typeref &&
      is_qualified_nonmember_routine_type(state->declared_type) && !class_of_qualified_name(name)) {
    error_at(1002, name->identifier ? &name->position : &state->start_position);
    // The typedef's routine type is shared by its other uses, among them member declarations that
    // may keep the qualifiers; clearing them in place would change those too.
    il_type* copy = copy_routine_type(skip_typerefs(state->declared_type), true);
    copy->routine.routine_supplement->member_qualifiers = 0;
    copy->routine.routine_supplement->byte &= static_cast<std::uint8_t>(~0xC0);
    state->declared_type = copy;
  }
  // (new and delete take no enumeration operands.)
  if (cpp_mode() && (name->qual_flags & lqf_operator) && (name->special_type < 1 || name->special_type > 4))
    ++operator_functions_declared;
  if (is_definition) state->parse_flags |= dpf_is_definition;
  source_position position = name->identifier ? name->position : state->start_position;
  // link carries the inputs to the scope and linkage routines and brings back their findings: the
  // scope index, an earlier declaration, the functions it overloads and any conflicting
  // using-declaration.
  decl_linkage_info link;
  init_decl_linkage_info(&link);
  link.name = name;
  link.sclass = state->sclass;
  link.routine_info = info;
  link.type = state->declared_type;
  link.is_definition = is_definition;
  link.is_function = true;
  link.is_inline = (state->specifier_flags & dsf_inline) != 0;
  choose_declaration_scope(declaration_scope_depth, &link);
  // An implicit declaration has no specifiers to examine, so its linkage is set by hand. Old C
  // puts it at file scope, where later functions see it too.
  if (options & drt_implicit) {
    link.linkage_kind = c_mode() ? 2 : 0;
    link.sclass = sc_extern;
    set_name_linkage(&link);
    link.scope_index = old_c_mode() ? 0 : link.scope_index;
  } else {
    determine_linkage(&link, state);
  }
  // The routine type carries the language linkage before it is compared
  // with an earlier declaration's.
  if (il_type* declared = skip_typerefs(state->declared_type); cpp_mode() && declared && declared->kind == tk_routine)
    set_routine_type_linkage(declared->routine.routine_supplement, link.name_linkage == 3 ? 3 : 2);
  // C++: a block's declaration keeps its default arguments on its own
  // symbol; the function itself gets none of them.
  il_type* block_type = cpp_mode() && link.block_scope_extern ? state->declared_type : nullptr;
  // block_type keeps the type as written, and being non-null it also marks a C++ block declaration
  // for the steps below.
  if (block_type) state->declared_type = routine_type_without_default_args(block_type);
  // A function found in another scope may be the same entity, so it stands in when this scope has
  // none. Anything else found there is simply hidden by the new declaration and is no conflict.
  fe_symbol* previous = link.previous;
  if (!previous && link.previous_other_scope &&
      (link.previous_other_scope->kind == sk_routine || link.previous_other_scope->kind == sk_member_function))
    previous = link.previous_other_scope;
  fe_symbol* symbol = nullptr;
  il_routine* routine = nullptr;
  if (previous && (previous->kind == sk_routine || previous->kind == sk_member_function)) {
    routine = static_cast<il_routine*>(previous->data);
    state->previous_type = routine->type;
    // A friend defined in a class template instance keeps its body until
    // it is used: it is defined all the same.
    bool previously_defined = (routine->routine_flags[2] & rf2_defined) || (routine->routine_flags[16] & rf16_body_pending);
    // A block's redeclaration of an outer function starts its own defaults.
    bool same_scope = previous->scope_number == scope_stack[link.scope_index].number;
    if (cpp_mode() && same_scope)
      check_default_arguments_redeclared(block_type ? block_type : state->declared_type,
                                         block_type ? block_declaration_type(previous) : routine->type,
                                         &position);
    if (cpp_mode()) check_friend_default_arguments(routine, state, &position);
    // A GNU "extern inline" body, marked rf12_inline_only further down, may be followed by the
    // real definition, so it does not count as a duplicate.
    if (previously_defined && is_definition && !(routine->routine_flags[12] & rf12_inline_only)) {
      diag_at_pos_entity(ds_error, 248, &position, &previous->position, previous);
      *name = empty_name_locator;
      // Emptying the locator lost its position, which is put back for later messages. With routine
      // null and the name in error, the code below enters an unnamed function and leaves the first
      // definition untouched.
      name->position = position;
      name->state_flags |= nls_in_error;
      routine = nullptr;
    } else if (!check_function_redeclaration(routine, state->declared_type, is_definition, &position, previous)) {
      routine = nullptr;
      *name = empty_name_locator;
      name->position = position;
      name->state_flags |= nls_in_error;
    } else {
      symbol = previous;
      // Every declaration of a constexpr function says so.
      if (cpp_mode()) {
        const bool was_constexpr = (routine->routine_flags[12] & rf12_constexpr) != 0;
        const bool now_constexpr = (state->specifier_flags & dsf_constexpr) != 0;
        if (was_constexpr != now_constexpr) error_at_entity(was_constexpr ? 2542 : 2543, &position, previous);
      }
      // The check works on a copy, and the result is stored just when it answers true.
      storage_class old_sc = routine->sclass;
      if (check_linkage_conflict(&old_sc, &link, &position, false)) routine->sclass = old_sc;
      if (link.block_scope_extern && previous->scope_number != scope_stack[link.scope_index].number &&
          name->identifier) {
        // A block-scope redeclaration binds the name in the block too,
        // beside the block's other functions of the name.
        if (link.overloads) {
          fe_symbol* set = nullptr;
          symbol = declare_overloading_routine(link.overloads, name, &position, false, &set);
        } else {
          symbol = declare_symbol(name->identifier, position, sk_routine, link.scope_index, true);
        }
        // The block's symbol and the outer one now lead to one routine, so a flag set through
        // either is seen through both.
        symbol->data = routine;
      }
      // A repeat within the same block adds its defaults to those the block already has; the first
      // declaration in a block starts with its own.
      if (block_type)
        set_block_declaration_type(symbol, same_scope ? merge_block_default_arguments(symbol, block_type) : block_type);
    }
  } else if (previous) {
    error_at_entity(148, &position, previous);
    *name = empty_name_locator;
    name->position = position;
    name->state_flags |= nls_in_error;
  }
  // Reached when nothing earlier was found and also when the earlier declaration was refused
  // above.
  if (!routine) {
    // Not asked of a successful redeclaration, which may lean on earlier defaults: after "void
    // f(int, int = 1);" the declaration "void f(int = 2, int);" is valid.
    if (cpp_mode()) check_default_arguments_at_end(block_type ? block_type : state->declared_type, &position);
    if (name->identifier && !(name->state_flags & nls_in_error) && link.overloads) {
      fe_symbol* set = nullptr;
      symbol = declare_overloading_routine(link.overloads, name, &position, link.name_linkage == 3, &set);
      if (link.using_conflict) hide_conflicting_using_declaration(set, symbol, link.using_conflict, &position);
    } else if (name->identifier && !(name->state_flags & nls_in_error)) {
      symbol = declare_symbol(name->identifier, position, sk_routine, link.scope_index, false);
      if (c_mode() && scope_stack[link.scope_index].kind == sck_func_prototype) warning_at(232, &position);
    } else {
      symbol = make_unnamed_symbol(sk_routine, position);
    }
    // The name's external-declaration record belongs to the routine it
    // first named, not to an overload.
    bool external_record = uses_external_declaration_record(&link);
    // The record can answer a routine entered from another scope, as when two blocks each declare
    // the same external function. The new symbol is then tied to that routine and no second one is
    // made.
    void* earlier = external_record ? enter_external_declaration(&link, name, state, state->declared_type, true)
                                    : nullptr;
    if (earlier) {
      routine = static_cast<il_routine*>(earlier);
    } else {
      // A function with linkage joins its namespace's list: the innermost
      // one open, or the one opened again for an instance's friend.
      const bool reopened = scope_stack[link.scope_index].kind == sck_namespace_reactivation;
      // The list can differ from the scope that binds the name: "void g();" in a body inside
      // namespace N is bound in the block but listed with N. In C, and outside namespaces, a
      // function with linkage goes to file scope, index 0.
      int list_scope = !link.linkage_kind ? link.scope_index
                       : reopened         ? link.scope_index
                       : cpp_mode() && namespace_scope_depth > 0 ? namespace_scope_depth
                                                                 : 0;
      routine = make_routine_with_type(list_scope, state->declared_type, link.sclass);
      set_il_entity_name_from_symbol(&routine->header, symbol);
      routine->header.position = position;
      if (external_record) tie_external_declaration(name, routine);
      if (in_function_body()) routine->routine_flags[15] |= rf15_declared_in_block;
    }
    symbol->data = routine;
    if (block_type) set_block_declaration_type(symbol, block_type);
    // A routine found through the record keeps the symbol that first named it.
    if (!routine->header.symbol) routine->header.symbol = symbol;
    state->entity_flags |= def_new_entity;
  }
  // "extern int f(); int f();" stays extern: a redeclaration that writes no class does not erase
  // the earlier one.
  routine->sclass = link.sclass == sc_unspecified && routine->sclass == sc_extern ? sc_extern : link.sclass;
  // Linkage outranks the written class, so a redeclaration that inherits internal linkage without
  // saying "static" still leaves the routine static.
  if (link.linkage_kind == 1) routine->sclass = sc_static;
  // A constexpr function is inline, and the constant evaluator may call it.
  if (cpp_mode() && (state->specifier_flags & dsf_constexpr)) routine->routine_flags[12] |= rf12_constexpr;
  // set_routine_inline may refuse, and the inline-only mark is then not given either. Under the
  // GNU C89 rules an "extern inline" body serves for inlining alone.
  if ((state->specifier_flags & (dsf_inline | dsf_constexpr)) && set_routine_inline(routine, symbol, &position)) {
    if (gnu_mode() && state->storage_class_written == sc_extern)
      if (!c99_rules() || fe_settings.gnu_c89_inlining) routine->routine_flags[12] |= rf12_inline_only;
  }
  if (c_mode()) {
    bool written_inline = (state->specifier_flags & dsf_inline) != 0;
    bool written_extern = state->storage_class_written == sc_extern;
    // is_inline_definition_only reads this bit. After "inline int f(void) { ... }", a file-scope
    // "int f(void);" sets it and makes the definition external. Block and implicit declarations do
    // not count.
    if (!in_function_body() && !(options & drt_implicit) && (!written_inline || written_extern))
      routine->routine_flags[15] |= rf15_external_declaration;
    if (is_definition) {
      if (written_inline && written_extern)
        routine->routine_flags[15] |= rf15_extern_inline_definition;
      else
        routine->routine_flags[15] &= static_cast<std::uint8_t>(~rf15_extern_inline_definition);
    }
  }
  if (options & drt_implicit) routine->routine_flags[12] |= rf12_implicitly_declared;
  if (info && (info->flags & dif_is_main)) {
    routine->routine_flags[12] |= rf12_is_main;
    if (!main_routine) main_routine = routine;
  }
  if (state->has_asm_function) routine->routine_flags[12] |= rf12_asm_function;
  record_entity_linkage(&link, previous, symbol, &routine->header, &position);
  // A declaration outside a friend declaration makes a function a friend
  // declared first visible to ordinary lookup.
  if (cpp_mode() && symbol && !(state->specifier_flags & dsf_friend))
    symbol->flags4 &= static_cast<std::uint8_t>(~sf4_hidden);
  // routine->type can be an earlier declaration's type rather than the one given its linkage
  // above, so it is set here as well.
  il_type* rt = skip_typerefs(routine->type);
  if (cpp_mode() && rt && rt->kind == tk_routine) set_routine_type_linkage(rt->routine.routine_supplement, link.name_linkage == 3 ? 3 : 2);
  // Set before the attributes are applied, since they are handed nothing but the state and find
  // the function through it.
  state->entity = symbol;
  // A redeclaration is listed where it stands; a new name was listed when entered.
  if (symbol && symbol == previous) xref_record(symbol, 0x3, &position);
  apply_declaration_attributes(state, is_definition);
  apply_routine_asm_name(routine, state);
  register_external_name(routine, atk_routine);
  if (symbol) apply_pending_pragmas(nullptr, symbol);
  return symbol;
}

// Answers whether the routine was marked inline by this call. It refuses a function already
// defined as non-inline in strict C++11, and a weak function that is not an alias.
bool set_routine_inline(il_routine* routine, fe_symbol* symbol, const source_position* position) {
  if (cpp11_mode() && strict_mode() && !(routine->routine_flags[1] & rf1_inline) &&
      !(routine->routine_flags[2] & rf2_compiler_generated) && (routine->routine_flags[2] & rf2_defined) &&
      symbol) {
    diag_at_pos_entity(ds_error, 1754, position, &symbol->position, symbol);
    return false;
  }
  if ((routine->routine_flags[13] & rf13_weak) && !(routine->routine_flags[13] & rf13_alias)) {
    warning_at(1805, position);
    return false;
  }
  routine->routine_flags[1] |= rf1_inline;
  return true;
}

// The GNU C89 rules can be chosen for the whole compilation or for one function through its
// rf14_gnu_inline flag; either one turns the C99 rules off.
bool follows_c99_inline_rules(const il_routine* routine) {
  return c_mode() && c99_rules() && !fe_settings.gnu_c89_inlining && !(routine->routine_flags[14] & rf14_gnu_inline);
}

// Tells whether a C inline function has just a body for inlining and no external definition. Under
// C99 rules "inline int f(void) { ... }" alone answers true, and adding "extern int f(void);"
// makes it false. Under the GNU rules it takes an "extern inline" definition to answer true.
bool is_inline_definition_only(const il_routine* routine) {
  if (!routine || !c_mode() || !(routine->routine_flags[1] & rf1_inline) || routine->sclass == sc_static)
    return false;
  if (!follows_c99_inline_rules(routine)) return routine->routine_flags[15] & rf15_extern_inline_definition;
  return !(routine->routine_flags[15] & rf15_external_declaration);
}

// Sends a finished function declarator to the code for templates, out-of-class members,
// definitions or plain declarations. Answers 3 when a body was read, the template code's own
// result for a template, and 0 otherwise. The specifier checks come before the function is entered
// because they correct the state that declare_routine reads.
int declare_function_declarator(decl_parse_state* state, decl_info* info, name_locator* name, source_range* range) {
  (void)range;
  if (template_header_pending()) {
    if (!take_member_function_specialization(state, name)) {
      state->entity = nullptr;
      il_type* member_class = locator_class_qualifier(name);
      int result = declare_function_template(state, info, name);
      // The declaration's own checks, as the template's friend classes
      // allow ("friend void u(T, I)" lets "void u(T, B::I)" name B::I).
      // (A friend declaration's template is checked by the befriending
      // class, which records the friendship after this.)
      if (friend_template_definition_depth() >= 0) return result;
      if (state->entity && state->entity->kind == sk_function_template)
        perform_access_checks_for_template_decl(member_class, state->entity);
      else if (il_routine* member = member_function_routine(state->entity))
        perform_access_checks_for_decl(member_class, member);
      return result;
    }
    info->flags2 |= dif2_member_specialization;
    // "template<> void A<int>::f();" declares the specialization only.
    if (!definition_follows(state)) return 0;
  }
  source_position position = name->identifier ? name->position : state->start_position;
  source_position deleted_position{};
  if (cpp_mode() && current_token.kind == tok_equal && (state->decl_context & dcx_definitions_allowed)) {
    token_kind next = next_token_kind();
    if ((next == tok_default || next == tok_delete) && (cpp11_mode() || gnu_mode()) &&
        class_of_qualified_name(name)) {
      define_out_of_class_defaulted_or_deleted(name, state, info);
      return 0;
    }
    source_position equal_position = current_token.position;
    if (next == tok_delete && scan_defaulted_or_deleted()) {
      // dif_defined_here makes declare_routine treat the deletion as a definition, so deleting an
      // already defined function is a redefinition. The tokens are consumed by now, hence the
      // saved position of "=" for later messages.
      info->flags |= dif_deleted | dif_defined_here;
      deleted_position = equal_position;
    } else if (next == tok_default && (cpp11_mode() || gnu_mode())) {
      // Only special members (which need classes) may be defaulted.
      error_at(1929, &current_token.position);
      // Both tokens are skipped so that the rest is handled as an ordinary declaration instead of
      // an initializer.
      next_token();
      next_token();
    }
  }
  // Catches "typedef int F(void); const F f;" in C, where the qualifier has no function to act on.
  // The near and far qualifiers are exempt.
  if (c_mode() && state->declared_type && state->declared_type->kind == tk_typeref &&
      (get_type_qualifiers(state->declared_type, 1) & ~(tq_near | tq_far)))
    warning_at(21, &position);
  // In C a static main is just another function. In C++ it is still main, and
  // check_main_declaration reports its "static".
  if (is_main_name(name) && (state->sclass == sc_unspecified || state->sclass == sc_extern ||
                             cpp_mode())) {
    info->flags |= dif_is_main;
    check_main_declaration(state, info, &position);
  }
  if (state->sclass == sc_asm) {
    if (strict_mode()) diag_at(strict_severity(), 669, &state->storage_class_position);
  } else if (state->sclass == sc_auto || state->sclass == sc_register || state->named_register) {
    // A function cannot be auto or register: the class is dropped after the message, so the
    // function is declared as if none had been written.
    diag_at(state->sclass == sc_register ? ds_warning : ds_error, 87, &state->storage_class_position);
    state->sclass = sc_unspecified;
  }
  if (cpp_mode() && (name->qual_flags & lqf_operator) && !class_of_qualified_name(name))
    refuse_nonmember_operator(name, &position);
  if (cpp_mode() && (name->qual_flags & (lqf_operator | lqf_conversion))) {
    check_operator_function_params(state->declared_type, name);
    check_allocation_function_scope(state, name);
  }
  // (A literal operator template's instance was checked as the template.)
  if (cpp_mode() && (name->qual_flags & lqf_literal_operator) && !(name->state_flags & nls_in_error) &&
      !instance_definition_pending())
    check_literal_operator(state->declared_type, &position);
  bool out_of_class_member = cpp_mode() && class_of_qualified_name(name);
  // A conversion function is a member; outside its class it is defined
  // with the class's name, and never written with a return type.
  if (cpp_mode() && (name->qual_flags & lqf_conversion) && !(name->state_flags & nls_in_error)) {
    if (!out_of_class_member) {
      error_at(438, &position);
      // The error mark makes declare_routine enter an unnamed function, so the misplaced
      // conversion cannot be found by name.
      name->state_flags |= nls_in_error;
    } else if (state->specifier_flags & dsf_type_specifier) {
      error_at(454, &state->specifier_position);
    }
  }
  if (out_of_class_member && !definition_follows(state)) {
    declare_out_of_class_member_function(name, state, info, false);
    return 0;
  }
  if (definition_follows(state)) {
    // An instance (of a function template, or a member of a class template
    // instance) whose types are not literal is simply no constexpr
    // function: make_pair<int, std::string>. Explicit specializations are
    // checked as written.
    il_template_arg* instance_args = nullptr;
    // Both calls ask whether the body about to be read comes from a template; the literal-type
    // check is skipped for those.
    const bool instance = instantiated_definition_pending() || member_definition_header(&instance_args);
    if (cpp_mode() && (state->specifier_flags & dsf_constexpr) &&
        !(state->declarator_flags & drf_constructor) && !instance)
      check_constexpr_function_types(state->declared_type, &position);
    // Done before the body is scanned, so a missing return type is reported ahead of anything
    // inside it. Constructors, destructors and conversion functions are written without one and
    // are left out.
    if (!(state->specifier_flags & dsf_type_specifier) && !old_c_mode() &&
        !(state->declarator_flags & (drf_constructor | drf_destructor)) && !(name->qual_flags & lqf_conversion))
      check_missing_type_specifier(state->declared_type, (info->flags & dif_is_main) != 0,
                                   &state->specifier_position, true, true,
                                   !(state->specifier_flags & dsf_no_specifiers));
    scan_function_definition(state, info, name);
    state->completion_flags |= dcf_function_body;
    return 3;
  }
  // A function with the asm storage class needs a body, and those with one have returned by now.
  // The name is dropped so that the declaration cannot be used.
  if (state->sclass == sc_asm) {
    error_at(668, &state->storage_class_position);
    *name = empty_name_locator;
    name->state_flags |= nls_in_error;
    state->sclass = sc_unspecified;
  }
  state->decl_context &= static_cast<std::uint8_t>(~dcx_definitions_allowed);
  if (!(state->specifier_flags & dsf_type_specifier) &&
      !(state->declarator_flags & (drf_constructor | drf_destructor | drf_finalizer)) &&
      !(name->qual_flags & lqf_conversion))
    check_missing_type_specifier(state->declared_type, (info->flags & dif_is_main) != 0, &state->specifier_position,
                                 true, false, !(state->specifier_flags & dsf_no_specifiers));
  // "int f(a, b);" names parameters whose types just a definition could supply. Microsoft C
  // accepts it silently.
  if ((info->flags2 & dif2_identifier_list) && !(microsoft_mode() && c_mode()))
    diag_at(gnu_c_mode() ? ds_warning : ds_error, 93, &position);
  // A function declared in a block cannot be static. C++ goes on with extern, and GNU C below
  // 30400 ignores the word; the remaining cases differ just in how severe the message is, and
  // versions from 30400 up to 40000 are silent unless strict mode is on.
  if (in_function_body() && state->sclass == sc_static) {
    if (cpp_mode()) {
      error_at(130, &state->storage_class_position);
      state->sclass = sc_extern;
    } else if (gnu_c_mode() && gnu_version() < 30400) {
      state->sclass = sc_unspecified;
    } else if (gnu_c_mode() && gnu_version() >= 40000) {
      discretionary_error_at(&state->storage_class_position, 130);
    } else if (strict_mode()) {
      diag_at(strict_severity(), 130, &state->storage_class_position);
    }
  }
  if (fe_settings.sw[opt_vla] && array_type_is_variable_length(state->declared_type, nullptr))
    error_at(894, &position);
  // The access checks need the routine this produces, and the deletion below needs the new-entity
  // flag it sets.
  fe_symbol* declared = declare_routine(name, state, info, 0);
  // The declaration's own checks, as the routine's friend classes allow.
  perform_access_checks_for_decl(locator_class_qualifier(name),
                                 declared && (declared->kind == sk_routine || declared->kind == sk_member_function)
                                     ? static_cast<il_routine*>(declared->data)
                                     : nullptr);
  if (info->flags & dif_deleted) mark_routine_deleted(declared, state, &deleted_position);
  // The function is declared before its bad initializer is refused, so later uses still find it.
  // For "int f() = 0;" 146 is given and the tokens up to the next stop token are skipped.
  if (current_token.kind == tok_lparen && (state->declarator_flags & drf_paren_initializer)) {
    error_at_entity(1598, &current_token.position, state->entity);
    skip_balanced_tokens();
  } else if (current_token.kind == tok_equal) {
    error_at_entity(146, &current_token.position, state->entity);
    next_token();
    skip_to_stop_token();
  }
  return 0;
}

// Declares a function that was used without a declaration, by building the state that "extern int
// f();" would have left and passing it through declare_routine. A null or unnamed symbol comes
// back unchanged.
fe_symbol* declare_implicit_function(fe_symbol* symbol) {
  if (!symbol || !symbol->identifier) return symbol;
  decl_parse_state state;
  start_decl_parse_state(&state);
  // C calls go on with an unprototyped function returning int. C++ has no such rule, so the error
  // type is used there.
  il_type* type = c_mode() ? make_routine_type(get_integer_type(ik_int)) : get_error_type();
  if (c_mode()) {
    il_type* rt = skip_typerefs(type);
    rt->routine.routine_supplement->routine_type_flags_2 |= rtf2_implicit;
  }
  state.declared_type = state.specifier_type = type;
  state.sclass = state.storage_class_written = sc_extern;
  name_locator name = empty_name_locator;
  name.identifier = symbol->identifier;
  name.position = symbol->position;
  decl_info info;
  init_decl_info(&info);
  info.flags |= dif_implicit;
  fe_symbol* s = declare_routine(&name, &state, &info, drt_implicit);
  // The state is local, so the work deferred on it has to be run before it goes out of scope.
  run_deferred_decl_actions(false, &state);
  return s;
}

// Answers 0 just when the result is a class that is still incomplete. Void, error and non-function
// types pass, as there is no result object to complete.
int check_call_return_type(il_type* routine_type, const source_position* position, unsigned flags) {
  il_type* rt = skip_typerefs(routine_type);
  if (!rt || rt->kind != tk_routine) return 1;
  il_type* result = rt->routine.return_type;
  if (!result || is_void_type(result) || is_error_type(result)) return 1;
  il_type* r = skip_typerefs(result);
  // The call's result is an object: a class template instance is made
  // here, whatever its arguments.
  if (is_class_type(r) && is_incomplete_type_for_use(r)) {
    // ccr_quiet silences the message but not the answer, so a caller can test a call without
    // reporting it.
    if (!(flags & ccr_quiet)) error_at_type(cpp_mode() ? 1361 : 864, position, result);
    return 0;
  }
  // Computes the result type's size here, now that the type is known to be complete.
  set_type_size_and_alignment(result);
  return 1;
}

void apply_format_args_pragma(pending_pragma* pragma) {
  auto* symbol = static_cast<fe_symbol*>(pragma->target);
  if (!symbol || (symbol->kind != sk_routine && symbol->kind != sk_member_function)) return;
  auto* routine = static_cast<il_routine*>(symbol->data);
  il_type* rt = routine ? skip_typerefs(routine->type) : nullptr;
  if (!rt || rt->kind != tk_routine) return;
  int code = pragma->descriptor && pragma->descriptor->kind == pk_scanf_args ? rtfmt_scanf : rtfmt_printf;
  // Just the kind bits are replaced, so the other bits of the byte survive. They sit in the
  // routine type, so whatever shares that type is marked too.
  rt->routine.routine_supplement->byte2 =
      static_cast<std::uint8_t>((rt->routine.routine_supplement->byte2 & ~rtfmt_kind_mask) | code);
}

// Counts declarations of operator functions that go through declare_routine, redeclarations
// included; new and delete are left out.
int operator_functions_declared = 0;

// Must run before each translation unit: declare_routine does not replace a main_routine that is
// set, so one left over would hide the new unit's main.
void init_function_decls_for_tu() {
  main_routine = nullptr;
  operator_functions_declared = 0;
}
