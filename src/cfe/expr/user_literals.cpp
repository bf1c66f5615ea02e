// User-defined literals: "12_km", "1.5_h", "'c'_x", "\"ab\"_s" call the
// literal operator of their suffix: the cooked form with the literal's
// value (and a string's length), or, for a number without one, the raw
// form with the number's spelling.
#include "cfe/expr/user_literals.h"

#include <cstring>
#include <string>

#include "cfe/decl/decl_services.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/expr/call_expressions.h"
#include "cfe/expr/expr_handlers.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/lexer_hooks.h"
#include "cfe/lex/literals.h"
#include "cfe/lex/scanner.h"
#include "cfe/names/lookup.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/symbols.h"
#include "cfe/names/use_marking.h"
#include "cfe/operand/call_candidates.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/initialization.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/operand/pending_uses.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/template/function_templates.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/type_sizes.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// The form decides which parameters a cooked operator must have. The two number forms also admit
// raw and template operators; characters and strings do not.
enum literal_form { lf_integer, lf_float, lf_char, lf_string };

bool is_character_type(const il_type* t) {
  const il_type* s = skip_typerefs(t);
  return s && s->kind == tk_integer &&
         (s->integer.int_kind == ik_char || (s->integer.char_flags & (icf_wchar_t | icf_char16_t | icf_char32_t)));
}

// A number whose operator takes its spelling carries the spelling, as a
// string constant without the string mark.
bool is_number_spelling(const il_constant* c) {
  // literal_word gives modifiable access to the word, so const is cast away here although the
  // constant is only read.
  return c->kind == ck_string && !(literal_word(const_cast<il_constant*>(c)) & lk_string);
}

// The lexer's token kind only helps in resolve_hook; scan_user_defined_literal passes
// tok_user_defined_literal, so there the constant alone decides. A number replaced by its spelling
// is not taken for a string, but it no longer shows whether it was floating. Raw and template
// operators do not need that, as classify treats both number forms alike for them.
literal_form form_of(const il_constant* c, token_kind lexer_kind) {
  if (lexer_kind == tok_float_constant || c->kind == ck_float) return lf_float;
  if (lexer_kind == tok_string_literal || (c->kind == ck_string && !is_number_spelling(c))) return lf_string;
  // Character and integer constants differ only in their type here, so a constant without a type
  // counts as an integer.
  return c->type && is_character_type(c->type) ? lf_char : lf_integer;
}

// A missing type equals nothing, not even another missing type.
bool same_type(il_type* a, il_type* b) { return a && b && types_are_equivalent(a, b, 0); }

// Each pointer holds the last operator of its sort that classify met, so it names a unique choice
// only when its count is 1. A higher count means the call is ambiguous.
struct candidates {
  fe_symbol* cooked = nullptr;
  fe_symbol* raw = nullptr;
  fe_symbol* templ = nullptr;
  int cooked_count = 0;
  int raw_count = 0;
  int template_count = 0;
};

// The parameters a cooked operator of the form takes (the string's
// element pointer for a string).
bool cooked_parameters_match(il_type* routine_type, literal_form form, const il_constant* value) {
  // The parameter types must be equivalent to the expected ones; no conversion is considered. An
  // operator taking int therefore does not fit 12_km, while one taking unsigned long long does.
  il_type* t = skip_typerefs(routine_type);
  if (!t || t->kind != tk_routine) return false;
  il_param_type* p = t->routine.routine_supplement->first_param;
  if (!p) return false;
  il_param_type* second = p->next;
  switch (form) {
    case lf_integer:
      return !second && same_type(p->type, get_integer_type(ik_unsigned_long_long));
    case lf_float:
      return !second && same_type(p->type, get_float_type(fk_long_double));
    case lf_char:
      return !second && same_type(p->type, value->type);
    case lf_string: {
      il_type* pointer = skip_typerefs(p->type);
      il_type* array = skip_typerefs(value->type);
      if (!pointer || !is_pointer_type(pointer) || !array || array->kind != tk_array) return false;
      il_type* element = skip_typerefs(array_element_type(array));
      // Qualifiers are dropped on both sides, so that a const char* parameter matches a string
      // whatever qualifiers its element type has.
      if (!same_type(remove_type_qualifiers(pointed_to_type(pointer)), remove_type_qualifiers(element)))
        return false;
      // Exactly two parameters are needed, the second of type size_t. An operator with a lone
      // const char* is thus no cooked string operator; it is the raw form for numbers.
      return second && !second->next && same_type(second->type, get_integer_type(TARG_SIZE_T_INT_KIND));
    }
  }
  return false;
}

// Accepts exactly one parameter, a pointer to const plain char. Other character types and a
// pointer to non-const char are refused.
bool is_raw_operator(il_type* routine_type) {
  il_type* t = skip_typerefs(routine_type);
  if (!t || t->kind != tk_routine) return false;
  il_param_type* p = t->routine.routine_supplement->first_param;
  if (!p || p->next) return false;
  il_type* pointer = skip_typerefs(p->type);
  if (!pointer || !is_pointer_type(pointer)) return false;
  il_type* pointee = pointed_to_type(pointer);
  return (get_type_qualifiers(pointee, 0) & tq_const) && skip_typerefs(pointee)->kind == tk_integer &&
         skip_typerefs(pointee)->integer.int_kind == ik_char;
}

// Sorts the overloads found for a suffix by the way they could take this literal; those that fit
// in no way are left out silently, and the caller reports an error if nothing remains. Both the
// hook and the scan use it, so they judge operators by the same rules.
candidates classify(fe_symbol* found, literal_form form, const il_constant* value) {
  candidates c;
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(found, &it); f; f = overload_set_iter_next(&it)) {
    // A symbol that refers to another is judged, and later called, by its target.
    fe_symbol* s = symbol_target(f) ? symbol_target(f) : f;
    if (s->kind == sk_function_template) {
      // Templates are counted without looking at their parameters; a template that cannot take the
      // characters shows up only when its instance is requested. For characters and strings they
      // are passed over.
      if (form == lf_integer || form == lf_float) {
        c.templ = s;
        ++c.template_count;
      }
      continue;
    }
    il_routine* r = symbol_routine(s);
    if (!r) continue;
    if ((form == lf_integer || form == lf_float) && is_raw_operator(r->type)) {
      c.raw = s;
      ++c.raw_count;
    } else if (cooked_parameters_match(r->type, form, value)) {
      c.cooked = s;
      ++c.cooked_count;
    }
  }
  return c;
}

// Gives null when the suffix has no operator, which both callers test for.
fe_symbol* lookup_literal_operator(const char* suffix, const source_position& pos) {
  name_locator locator;
  make_literal_operator_locator(suffix, std::strlen(suffix), &locator, pos);
  return lookup_identifier(&locator, 0);
}

// The lexer asks when it forms the token: the operator, and whether it
// takes the spelling (then a number too large for its type is no error).
fe_symbol* resolve_hook(const char* suffix, token_kind literal_kind, bool* takes_characters) {
  *takes_characters = false;
  // The token is still being formed, so its position, constant and text must already be in
  // current_token when the lexer calls this.
  fe_symbol* found = lookup_literal_operator(suffix, current_token.position);
  if (!found) return nullptr;
  literal_form form = form_of(&current_token.constant, literal_kind);
  // A fitting cooked operator takes precedence: the spelling is wanted only when there is none and
  // a raw or template operator exists. Errors are left to scan_user_defined_literal, so an
  // operator that does not fit is still returned.
  candidates c = classify(found, form, &current_token.constant);
  if (!c.cooked && (c.raw || c.templ) && (form == lf_integer || form == lf_float)) {
    *takes_characters = true;
    // The token keeps the number's spelling (the text before the suffix):
    // it is all the raw operator needs, also when the token is read again.
    if (current_token.text_start && current_token.text_end) {
      // text_end points at the last character, hence the + 1. For 12_km the text has 5 characters
      // and the suffix 3, which leaves "12".
      std::string text(current_token.text_start, current_token.text_end + 1);
      std::size_t length = text.size() > std::strlen(suffix) ? text.size() - std::strlen(suffix) : 0;
      text.resize(length);
      il_constant spelling;
      init_constant(&spelling, ck_string);
      // The length includes the terminating zero, 3 for "12"; the loop that builds the template
      // arguments relies on this.
      set_string_constant(&spelling, text.c_str(), length + 1, 0);
      copy_constant(&current_token.constant, &spelling);
      // Clearing the word removes the string mark, and its absence is how is_number_spelling
      // recognizes the constant later.
      literal_word(&current_token.constant) = 0;
    }
  }
  return found;
}

}  // namespace

// A constexpr literal operator's call gives its value where a constant is
// wanted; any other call is no constant.
static void finish_literal_call(operand* result, const source_position* pos) {
  // Folding is tried only where a constant is required or folding is under way; if it succeeds,
  // the report is skipped.
  if (!((must_be_constant() || fold_context()) && constexpr_call_folded(result, pos)))
    report_nonconstant_operation(pos, 2563);
  result->position = *pos;
}

// resolve_hook puts a number's spelling into the token, and the raw and template branches of
// scan_user_defined_literal need it there.
void install_user_literal_hook() { lexer_hooks.resolve_user_defined_literal = resolve_hook; }

void scan_user_defined_literal(operand* result) {
  // Position, value, suffix and form are all taken before next_token, which replaces
  // current_token. Of the suffix only the pointer is kept, so its text has to outlive the token.
  source_position pos = current_token.position;
  error_position = pos;
  il_constant value;
  copy_constant(&value, &current_token.constant);
  const char* suffix = current_token.literal_suffix ? current_token.literal_suffix : "";
  literal_form form = form_of(&value, tok_user_defined_literal);
  next_token();
  // The token is already consumed at this point, so a failure only has to leave an error operand
  // at the literal's position.
  auto fail = [&]() {
    make_error_operand(result);
    result->position = pos;
  };
  fe_symbol* found = lookup_literal_operator(suffix, pos);
  candidates c = found ? classify(found, form, &value) : candidates{};
  fe_symbol* chosen = nullptr;
  bool raw = false;
  // A number whose spelling the token carries has only a raw operator.
  if (is_number_spelling(&value)) c.cooked_count = 0;
  // A single cooked operator wins over any raw or template ones. Without a cooked one, raw and
  // template operators are counted together, so one of each makes 2 and ends in the ambiguity
  // error below.
  if (c.cooked_count == 1) {
    chosen = c.cooked;
  } else if (c.cooked_count == 0 && c.raw_count + c.template_count == 1) {
    if (c.templ) {
      // The template's instance for the characters of the number's
      // spelling as its arguments ("12_x": operator"" _x<'1', '2'>()).
      if (!is_number_spelling(&value)) {
        // The value cannot stand in for the spelling: 0x10 and 16 are the same number but give
        // different template arguments.
        error_at(2645, &pos);
        return fail();
      }
      il_template_arg* args = nullptr;
      il_template_arg** tail = &args;
      // Stops before the terminating zero: "12" has length 3, so i takes 0 and 1 and the arguments
      // are '1' and '2'. tail keeps them in the order they were written.
      for (std::uint64_t i = 0; value.string.text && i + 1 < value.string.length; ++i) {
        const char ch = value.string.text[i];
        il_constant* k = alloc_constant_in_file_scope(ck_integer);
        set_integer_constant(k, static_cast<std::uint8_t>(ch), 0, ik_char);
        il_template_arg* a = make_template_arg(tak_nontype);
        a->value = k;
        *tail = a;
        tail = &a->next;
      }
      set_call_explicit_template_args(args, true, &pos);
      chosen = function_template_instance_for_call(c.templ, args, nullptr, &pos);
      // The explicit arguments are shared state, so they are cleared before the result is tested;
      // a failed instance then leaves none behind for a later call.
      set_call_explicit_template_args(nullptr, false, nullptr);
      if (!chosen) {
        error_at(2645, &pos);
        return fail();
      }
      report_deleted_function_use(chosen, &pos);
      note_function_instance_used(chosen, &pos);
      operand callee;
      make_routine_operand(false, chosen, &pos, note_symbol_use(chosen, &pos), &callee);
      apply_operand_conversions(&callee, 0);
      // The characters went in as template arguments, so the call itself has no arguments.
      make_call_operand(&callee, nullptr, nullptr, 0, &pos, result, nullptr);
      finish_literal_call(result, &pos);
      return;
    }
    chosen = c.raw;
    raw = true;
  }
  if (!chosen) {
    if (c.cooked_count > 1 || c.raw_count + c.template_count > 1)
      error_at(2646, &pos);
    else
      error_at(2645, &pos);
    return fail();
  }
  report_deleted_function_use(chosen, &pos);
  operand callee;
  make_routine_operand(false, chosen, &pos, note_symbol_use(chosen, &pos), &callee);
  apply_operand_conversions(&callee, 0);
  il_type* routine_type = skip_typerefs(symbol_routine(chosen)->type);
  // There is a first parameter, because classify accepts neither a cooked nor a raw operator
  // without one.
  il_param_type* first = routine_type->routine.routine_supplement->first_param;
  operand argument;
  if (raw) {
    if (!is_number_spelling(&value)) {
      error_at(2645, &pos);
      return fail();
    }
    make_constant_operand(&argument, &value);
  } else {
    make_constant_operand(&argument, &value);
  }
  argument.position = pos;
  // For a string or a number's spelling this turns the constant into the pointer the parameter
  // expects.
  convert_operand_to_type(&argument, first->type, nullptr, nullptr, true, 0, 168);
  il_expr_node* arguments = operand_to_expr_node(&argument);
  if (form == lf_string && !raw) {
    // The length in characters, without the terminating zero.
    il_type* array = skip_typerefs(value.type);
    il_type* element = skip_typerefs(array_element_type(array));
    // Both sizes must be computed before they are read below. The length comes from the array
    // type, so zeros inside the string count: u"ab" with 2-byte elements has 6 bytes, 3 elements
    // and length 2.
    set_type_size_and_alignment(array);
    set_type_size_and_alignment(element);
    std::uint64_t element_size = element->size ? element->size : 1;
    std::uint64_t length = array->size / element_size;
    // The node is built as size_t and needs no conversion, since cooked_parameters_match has
    // already required that type for the second parameter.
    arguments->next = make_int_constant_node(static_cast<std::int32_t>(length ? length - 1 : 0),
                                             static_cast<integer_kind>(TARG_SIZE_T_INT_KIND));
  }
  make_call_operand(&callee, nullptr, arguments, 0, &pos, result, nullptr);
  finish_literal_call(result, &pos);
}
