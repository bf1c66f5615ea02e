/*
 * Compares the arguments of printf- and scanf-like calls with a literal format string, and tests
 * for the null pointer that a sentinel call must pass. start_format_checks decodes the routine
 * type into a format_check_state, note_format_argument adds a record per argument and picks up the
 * format text, and finish_format_checks runs both checks over the records. check_format drives
 * next_conversion, which reads the format one wanted argument at a time, and hands each pair to
 * check_argument. Records are indexed by argument number less one, so arguments have to be noted
 * in call order from the first, without gaps.
 */
#include "cfe/operand/format_checks.h"

#include <cstring>

#include "cfe/decl/entity_flags.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/decl/attributes.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/operand/constant_checks.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_modes.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/types/conversions.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"

namespace {

// What one conversion wants of its argument.
struct conversion {
  il_type* type = nullptr;  // null: the format ended, or (invalid) an unknown conversion
  bool invalid = false;
  bool vector = false;      // "v": any vector type
  // Set for "%n" and for valid scanf conversions, whose arguments are addresses to write through;
  // check_argument then compares the pointed-to types.
  bool pointer_expected = false;
  // Lets an integer of equal size but other signedness pass, as an int for "%x", and lets "%p"
  // take a pointer to another type.
  bool any_signedness = false;
  bool string_expected = false;
  bool consumes = true;     // scanf "%*d" takes no argument
  int position = 0;         // "n$": 0 none, -1 above 99, -2 zero
};

il_type* integer(an_integer_kind k) { return get_integer_type(k); }

// The order of the kinds settles ties: where int and long both have 4 bytes, a size of 4 gives
// ik_int. A size that no listed kind has falls back to ik_long.
an_integer_kind signed_kind_of_size(std::uint64_t size) {
  for (an_integer_kind k : {ik_int, ik_long, ik_long_long, ik_short, ik_signed_char})
    if (targ_integer_kind_size(k) == size) return k;
  return ik_long;
}

// A kind with no case here, such as one that is already unsigned, comes back unchanged, so it can
// be applied to whatever kind the target uses for a typedef.
an_integer_kind unsigned_of(an_integer_kind k) {
  switch (k) {
    case ik_char: case ik_signed_char: return ik_unsigned_char;
    case ik_short: return ik_unsigned_short;
    case ik_int: return ik_unsigned_int;
    case ik_long: return ik_unsigned_long;
    case ik_long_long: return ik_unsigned_long_long;
    default: return k;
  }
}

an_integer_kind signed_of(an_integer_kind k) {
  switch (k) {
    case ik_unsigned_char: return ik_signed_char;
    case ik_unsigned_short: return ik_short;
    case ik_unsigned_int: return ik_int;
    case ik_unsigned_long: return ik_long;
    case ik_unsigned_long_long: return ik_long_long;
    default: return k;
  }
}

// "n$" after "%" (or after "*"): the argument number it selects.
int positional_number(const char** cursor) {
  // The cursor moves only if the "$" is there: "12$d" gives 12 and leaves the cursor at "d", while
  // "12d" gives 0 and leaves it at "1", so that the caller can read the digits as a width.
  const char* p = *cursor;
  if (*p < '0' || *p > '9') return 0;
  const char* q = p;
  long n = 0;
  while (*q >= '0' && *q <= '9') {
    // Digits stop adding up once n reaches 1000, so a long run cannot overflow; n is then at most
    // 9999, which still counts as above 99.
    if (n < 1000) n = n * 10 + (*q - '0');
    ++q;
  }
  if (*q != '$') return 0;
  *cursor = q + 1;
  if (n == 0) return -2;
  return n > 99 ? -1 : static_cast<int>(n);
}

// The signed integer kind a length modifier selects ("d", "i", "n").
an_integer_kind signed_kind_for(const char* length) {
  if (!std::strcmp(length, "hh")) return ik_signed_char;
  if (!std::strcmp(length, "h")) return ik_short;
  if (!std::strcmp(length, "l")) return ik_long;
  if (!std::strcmp(length, "ll") || !std::strcmp(length, "L") || !std::strcmp(length, "I64")) return ik_long_long;
  if (!std::strcmp(length, "j")) return targ_largest_int_kind;
  // size_t is unsigned, while "%zd" wants the signed kind of the same width.
  if (!std::strcmp(length, "z")) return signed_of(TARG_SIZE_T_INT_KIND);
  if (!std::strcmp(length, "t") || !std::strcmp(length, "I")) return TARG_PTRDIFF_T_INT_KIND;
  if (!std::strcmp(length, "I32")) return signed_kind_of_size(4);
  return ik_int;
}

// Lengths tied to a target typedef are settled first. The others take the signed kind and switch
// it, so "%hhu" goes from ik_signed_char to ik_unsigned_char.
an_integer_kind unsigned_kind_for(const char* length) {
  if (!std::strcmp(length, "z") || !std::strcmp(length, "I")) return TARG_SIZE_T_INT_KIND;
  if (!std::strcmp(length, "t")) return unsigned_of(TARG_PTRDIFF_T_INT_KIND);
  if (!std::strcmp(length, "j")) return targ_largest_unsigned_kind;
  return unsigned_of(signed_kind_for(length));
}

// The next conversion of the format from the cursor; the state says
// whether a "*" width (1) or precision (2) was just returned.
conversion next_conversion(bool scanf, const char** cursor, int* star_state, int* saved_position) {
  // One conversion may take several calls. For "%*.*f" the first call stops after the width star
  // with state 1, the second resumes at "." and stops with state 2, and the third reads the length
  // and letter and sets the state back to 0. The caller must hand the cursor, state and saved
  // position back untouched.
  conversion c;
  const char* p = *cursor;
  if (*star_state == 0) {
    for (;;) {
      while (*p && *p != '%') ++p;
      if (!*p) {
        *cursor = p;
        return c;  // the end of the format
      }
      if (p[1] == '%') {
        p += 2;
        continue;
      }
      break;
    }
    ++p;
    *saved_position = positional_number(&p);
    if (scanf) {
      if (*p == '*') {
        c.consumes = false;
        ++p;
      }
    } else {
      while (*p && std::strchr(" #+,-0:;_", *p)) ++p;
      if (*p == '*') {
        // A "*" width: the next argument is an int.
        ++p;
        c.position = positional_number(&p);
        *star_state = 1;
        *cursor = p;
        c.type = integer(ik_int);
        return c;
      }
    }
    while (*p >= '0' && *p <= '9') ++p;
  }
  if (!scanf && *star_state < 2 && *p == '.') {
    ++p;
    if (*p == '*') {
      // A "*" precision: the next argument is an int.
      ++p;
      c.position = positional_number(&p);
      *star_state = 2;
      *cursor = p;
      c.type = integer(ik_int);
      return c;
    }
    while (*p >= '0' && *p <= '9') ++p;
  }
  *star_state = 0;
  // The number after "%" belongs to the letter and not to a star: in "%2$*1$d" the width is
  // argument 1 and the value is argument 2. It was saved because the star returned first.
  c.position = *saved_position;
  if (*p == 'v') {
    c.vector = true;
    ++p;
  }
  char length[4] = "";
  // Longer spellings stand before their own prefixes; with "h" ahead of "hh", the second "h" of
  // "%hhd" would be taken for the conversion letter.
  static const char* const lengths[] = {"hh", "ll", "I32", "I64", "L", "h", "j", "l", "t", "z", "I"};
  for (const char* l : lengths) {
    std::size_t n = std::strlen(l);
    // Outside Microsoft mode an "I" is left in place, reaches the switch as the letter and makes
    // the conversion invalid.
    if (l[0] == 'I' && !fe_settings.microsoft_mode) continue;
    if (!std::strncmp(p, l, n)) {
      std::strcpy(length, l);
      p += n;
      break;
    }
  }
  if (!c.vector && *p == 'v') {
    c.vector = true;
    ++p;
  }
  char letter = *p;
  if (letter) ++p;
  bool has_length = length[0] != 0;
  switch (letter) {
    case 'a': case 'A': case 'e': case 'E': case 'f': case 'F': case 'g': case 'G':
      if (c.vector) {
        c.invalid = has_length;
        break;
      }
      // A float passed through an ellipsis is promoted to double, so printf wants double for both
      // "%f" and "%lf". scanf writes through a pointer and has to tell the two apart.
      if (!std::strcmp(length, "L"))
        c.type = get_float_type(fk_long_double);
      else if (scanf && !std::strcmp(length, "l"))
        c.type = get_float_type(fk_double);
      else
        c.type = get_float_type(scanf ? fk_float : fk_double);
      break;
    case 'd': case 'i':
      if (c.vector) {
        // strcmp is nonzero on a difference, so a vector integer conversion accepts no length,
        // "h", "hh" or "l" and rejects the rest.
        c.invalid = has_length && std::strcmp(length, "h") && std::strcmp(length, "hh") && std::strcmp(length, "l");
        break;
      }
      c.type = integer(signed_kind_for(length));
      break;
    case 'o': case 'u': case 'x': case 'X':
      c.any_signedness = true;
      if (c.vector) {
        c.invalid = has_length && std::strcmp(length, "h") && std::strcmp(length, "hh") && std::strcmp(length, "l");
        break;
      }
      c.type = integer(unsigned_kind_for(length));
      break;
    case 'c':
      if (c.vector) {
        c.invalid = has_length;
        break;
      }
      if (!std::strcmp(length, "l"))
        c.type = scanf ? get_wchar_t_type() : integer(TARG_WINT_T_INT_KIND);
      else
        c.type = integer(ik_char);
      break;
    case 's':
      c.string_expected = true;
      c.type = make_pointer_type(!std::strcmp(length, "l") ? get_wchar_t_type() : integer(ik_char));
      break;
    case 'p':
      c.any_signedness = true;
      c.type = make_pointer_type(get_void_type());
      break;
    case 'n':
      c.pointer_expected = true;
      c.type = make_pointer_type(integer(signed_kind_for(length)));
      break;
    case '[':
      if (!scanf) {
        c.invalid = true;
        break;
      }
      if (*p == '^') ++p;
      // A "]" directly after "[" or "[^" is a member of the set and does not close it, so "%[]a]"
      // ends at the second "]".
      if (*p == ']') ++p;
      while (*p && *p != ']') ++p;
      if (*p == ']') ++p;
      c.string_expected = true;
      c.type = make_pointer_type(!std::strcmp(length, "l") ? get_wchar_t_type() : integer(ik_char));
      break;
    default:
      c.invalid = true;
      break;
  }
  if (c.invalid) {
    c.type = nullptr;
    *cursor = nullptr;
    return c;
  }
  if (c.vector) c.type = integer(ik_int);  // stands in: any vector type is checked
  if (scanf) {
    c.pointer_expected = true;
    // "s", "n" and "[" chose a pointer type in the switch; the other letters get theirs here, so
    // "%d" wants an int pointer.
    if (c.type && letter != 's' && letter != 'n' && letter != '[') c.type = make_pointer_type(c.type);
  }
  *cursor = p;
  return c;
}

il_type* pointee(il_type* t) { return skip_typerefs(pointed_to_type(skip_typerefs(t))); }

bool is_const_pointee(il_type* pointer) {
  return (get_type_qualifiers(pointed_to_type(skip_typerefs(pointer)), 1) & tq_const) != 0;
}

// Message 182 unless the argument fits the conversion.
void check_argument(const conversion& c, const format_argument_record& arg, bool scanf) {
  if (arg.error || !arg.type) return;
  il_type* a = skip_typerefs(arg.type);
  il_type* t = skip_typerefs(c.type);
  if (is_error_type(a) || is_template_param_type(a)) return;
  if (c.vector) {
    if (!is_vector_type(a)) expr_diag_at(182, ds_warning, &arg.position);
    return;
  }
  if (c.pointer_expected || (c.string_expected && is_pointer_type(t))) {
    // An array argument is its first element's address.
    if (is_array_type(a)) a = skip_typerefs(make_pointer_type(a->array.element_type));
    if (!is_pointer_type(a)) {
      expr_diag_at(182, ds_warning, &arg.position);
      return;
    }
    // The callee writes through this pointer, as with a const char array given to scanf "%s". It
    // must be tested here, because the comparison of pointees below ignores qualifiers.
    if (c.pointer_expected && is_const_pointee(a) && !is_const_pointee(t)) {
      expr_diag_at(182, ds_warning, &arg.position);
      return;
    }
    a = pointee(a);
    t = pointee(t);
    if (is_template_param_type(a)) return;
  }
  if (types_are_equivalent(a, t, teq_ignore_qualifiers)) return;
  // A printf argument is passed promoted: char and short for "%d", "%u" or
  // "%c", float for "%f" are what the callee reads as int or double.
  if (!scanf && !c.pointer_expected && !c.string_expected && (is_arithmetic_type(a) || is_enum_type(a)) &&
      is_arithmetic_type(t)) {
    a = skip_typerefs(default_argument_promoted_type(a));
    if (types_are_equivalent(a, skip_typerefs(default_argument_promoted_type(t)), 0)) return;
  }
  // Equal size is enough here: an int passes for "%x" and an unsigned char pointer for "%s". "%d"
  // sets neither flag, so an unsigned int goes on to the tests below.
  if ((c.any_signedness || c.string_expected) && is_integral_type(a) && is_integral_type(t) && a->size == t->size)
    return;
  if (c.any_signedness && is_pointer_type(a) && is_pointer_type(t)) return;
  // Outside strict mode a pointer may stand where an integer of the same size and alignment is
  // wanted; a constant zero of pointer type still gets a remark.
  if (!op_strict() && is_integral_type(t) && is_pointer_type(a) && a->size == t->size && a->alignment == t->alignment) {
    if (arg.null_cast_of_zero) expr_diag_at(182, ds_remark, &arg.position);
    return;
  }
  if (types_are_layout_compatible(a, t)) {
    expr_diag_at(182, ds_remark, &arg.position);
    return;
  }
  expr_diag_at(182, ds_warning, &arg.position);
}

void check_format(format_check_state* s, const source_position* call_position) {
  if (!s->text || !s->check_arguments) return;
  bool scanf = s->kind == 2;
  const char* cursor = s->text;
  int star_state = 0, saved_position = 0;
  // format_index counts from 1 and the records from 0, so the same number names the record just
  // after the format: with a format as second argument, arguments[2] is the first value.
  std::size_t next = static_cast<std::size_t>(s->format_index);  // index of the next argument
  bool positional_seen = false;
  for (;;) {
    conversion c = next_conversion(scanf, &cursor, &star_state, &saved_position);
    if (c.position == -2) {
      expr_diag_at(1415, ds_warning, call_position);
      return;
    }
    if (c.position == -1) {
      if (s->arguments.size() >= static_cast<std::size_t>(s->format_index) + 100) return;
      if (next >= s->arguments.size() && c.type) expr_diag_at(225, ds_warning, call_position);
      return;
    }
    if (c.position > 0) {
      positional_seen = true;
      // "1$" is the argument just after the format. With format_index 1, "2$" gives 1 + 2 - 1 = 2,
      // and a later conversion without a number goes on from there.
      next = static_cast<std::size_t>(s->format_index) + static_cast<std::size_t>(c.position) - 1;
    }
    // An unknown conversion has a null type too, so the invalid flag must be tested before the
    // format is taken to have ended.
    bool ended = !c.type && !c.invalid && cursor;
    if (ended) {
      // One surplus argument is reported, the first. Once a number was used, next no longer tells
      // which arguments were consumed, so nothing is said.
      if (next < s->arguments.size() && !positional_seen)
        expr_diag_at(226, ds_warning, &s->arguments[next].position);
      return;
    }
    if (!c.consumes) continue;
    if (next >= s->arguments.size()) {
      if (!c.invalid) expr_diag_at(225, ds_warning, call_position);
      return;
    }
    const format_argument_record& arg = s->arguments[next];
    if (!arg.type && !arg.error) {
      expr_diag_at(2497, ds_warning, &arg.position);
      return;
    }
    if (c.invalid) {
      // What an unknown conversion consumes cannot be told, so later arguments could not be paired
      // reliably and the check stops after one warning.
      expr_diag_at(227, ds_warning, &arg.position);
      return;
    }
    check_argument(c, arg, scanf);
    ++next;
  }
}

void check_sentinel(format_check_state* s, const source_position* call_position) {
  int k = s->sentinel_position;
  int n = static_cast<int>(s->arguments.size());
  if (k <= 0) return;
  if (n < k) {
    expr_diag_at(1562, ds_warning, call_position);
    return;
  }
  // The position counts from the end: with 4 arguments, 1 selects index 3 and 2 selects index 2.
  // The test above keeps the index from going negative.
  const format_argument_record& sentinel = s->arguments[static_cast<std::size_t>(n - k)];
  if (sentinel.error) return;
  bool valid = sentinel.null_pointer;
  // In the GNU modes from 40002 on, a sentinel that fell to a named parameter is reported even if
  // it is null; being null only changes the message.
  if (fe_settings.gnu_version >= 40002 && (fe_settings.gnu_c_mode || fe_settings.gnu_cpp_mode) && sentinel.named) {
    expr_diag_at(valid ? 1563 : 1562, ds_warning, &sentinel.position);
    return;
  }
  if (!valid) expr_diag_at(1561, ds_warning, &sentinel.position);
}

// A narrow string literal with its terminator, as a format.
bool is_format_literal(const il_constant* c) {
  // The length counts the terminator, so it must be known to be above zero before text[length - 1]
  // is read.
  return c && c->kind == ck_string && (c->flags1 & cf1_string_char_kind_mask) == 0 && c->string.length > 0 &&
         c->string.text[c->string.length - 1] == 0;
}

// The literal an argument node passes (the array converted to a pointer).
const il_constant* literal_of_argument(const il_expr_node* e) {
  for (int guard = 0; e && guard < 64; ++guard) {
    if (e->kind == enk_constant) {
      // A folded argument is an address whose base is the string constant. A nonzero offset would
      // start inside the literal, so it is not accepted.
      const il_constant* c = e->constant;
      if (c && c->kind == ck_address && c->address.base_kind == abk_constant && c->address.offset == 0)
        c = static_cast<const il_constant*>(c->address.base);
      return is_format_literal(c) ? c : nullptr;
    }
    if (e->kind != enk_operation) return nullptr;
    if (e->operation.op != eok_array_to_pointer && e->operation.op != eok_parens && !is_cast_node(e)) return nullptr;
    e = first_operand(e);
  }
  return nullptr;
}

// A call of a routine whose format_arg attribute names a parameter gives
// the format that its argument there is ("gettext (\"%d\")").
const il_constant* format_through_format_arg(const operand* o) {
  if (o->kind != ok_expression || !o->node) return nullptr;
  il_expr_node* call = o->node;
  while (is_operation(call, eok_parens) || (is_cast_node(call) && first_operand(call))) call = first_operand(call);
  if (!is_operation(call, eok_call)) return nullptr;
  il_routine* r = routine_designated_by_expr(first_operand(call), nullptr);
  if (!r) return nullptr;
  il_attribute* a = find_attribute_of_kind(r->header.attributes, 28);
  if (!a || !a->arguments || a->arguments->arg_kind != aak_constant || !a->arguments->value) return nullptr;
  const il_constant* n = static_cast<const il_constant*>(a->arguments->value);
  if (n->kind != ck_integer) return nullptr;
  long long index = static_cast<long long>(n->integer_value.bits);
  // The node after the callee is argument 1, so an index of 2 takes one step. If the call has too
  // few arguments, arg runs out and the answer is null.
  il_expr_node* arg = first_operand(call)->next;
  for (long long i = 1; arg && i < index; ++i) arg = arg->next;
  return arg ? literal_of_argument(arg) : nullptr;
}

}  // namespace

bool start_format_checks(format_check_state* state, il_type* routine_type) {
  *state = format_check_state{};
  il_type* rt = routine_type ? skip_typerefs(routine_type) : nullptr;
  if (!rt || rt->kind != tk_routine || !rt->routine.routine_supplement) return false;
  il_routine_type_supplement* rs = rt->routine.routine_supplement;
  int kind = rs->byte2 & rtfmt_kind_mask;
  if (kind == rtfmt_printf || kind == rtfmt_scanf) {
    state->kind = kind == rtfmt_printf ? 1 : 2;
    // One word packs both numbers, the format's in the low 16 bits and the first checked
    // argument's in the high 16: 0x00020001 means format 1, values from 2.
    state->format_index = static_cast<int>(rs->words[0] & 0xffff);
    int first = static_cast<int>((rs->words[0] >> 16) & 0xffff);
    // A non-static member function's indexes count the object, which is
    // no argument here.
    if (rs->this_class && state->format_index > 0) {
      --state->format_index;
      if (first > 0) --first;
    }
    int count = 0;
    for (il_param_type* p = rs->first_param; p; p = p->next) ++count;
    // The pragmas name no format parameter: the last named one is it.
    if (state->format_index == 0) {
      // With three named parameters the format becomes 3 and first becomes 4, which turns checking
      // on. With none the index stays 0 and the kind is cleared below.
      state->format_index = count;
      first = count + 1;
    }
    state->check_arguments = first != 0;
    if (state->format_index <= 0) state->kind = 0;
  }
  state->sentinel_position = static_cast<int>(rs->words[1]);
  // Without an ellipsis there is no variable part for a sentinel to end.
  if (!(rs->routine_type_flags & rtf_has_ellipsis)) state->sentinel_position = 0;
  return state->kind != 0 || state->sentinel_position > 0;
}

void note_format_argument(format_check_state* state, int number, expr_list_element* e, bool named) {
  format_argument_record r;
  r.position = expr_list_element_position(e);
  r.named = named;
  if (e->kind == elk_operand) {
    operand* o = element_operand(e);
    r.error = operand_is_error(o);
    r.type = o->type;
    if (!r.error) {
      il_type* t = o->type ? skip_typerefs(o->type) : nullptr;
      bool pointer_zero = o->kind == ok_constant && t && is_pointer_type(t) && operand_is_null_pointer_constant_value(o);
      r.null_pointer = operand_is_null_pointer_argument(o);
      r.null_cast_of_zero = pointer_zero;
    }
    if (state->kind && number == state->format_index) {
      // An operand that is not a constant may still be a call that passes a literal through. If no
      // literal is found, text stays null and check_format returns at once.
      const il_constant* literal = o->kind == ok_constant ? &o->constant : format_through_format_arg(o);
      if (is_format_literal(literal)) {
        state->text = literal->string.text;
        state->text_length = literal->string.length;
      } else if (!r.error) {
        expr_diag_at(1803, ds_remark, &r.position);
      }
    }
  }
  // A number that skips ahead is not recorded: with two records, 3 is appended as index 2 but 4 is
  // dropped.
  if (static_cast<std::size_t>(number) > state->arguments.size() + 1) return;
  state->arguments.push_back(r);
}

void finish_format_checks(format_check_state* state, const source_position* call_position) {
  // Argument types may still depend on template parameters here, so nothing is compared.
  if (in_template_definition()) return;
  if (state->kind) check_format(state, call_position);
  check_sentinel(state, call_position);
}
