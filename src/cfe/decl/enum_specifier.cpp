// Enumeration specifiers: the head, the enumerators and their values, and
// the integer kind that underlies the enumeration.
#include "cfe/decl/enum_specifier.h"

#include "cfe/decl/attributes.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/decl/class_head.h"
#include "cfe/decl/decl_services.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/elaborated_types.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/ms_modifiers.h"
#include "cfe/decl/pending_pragmas.h"
#include "cfe/decl/type_names.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/identifiers.h"
#include "cfe/decl/declarator_ids.h"
#include "cfe/names/scope_contexts.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/target_int.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"
#include "cfe/types/type_sizes.h"
#include "cfe/expr/expr_entry.h"

namespace {

// In these modes an enumerator without a base may exceed int. Elsewhere widest_enum_kind() is int,
// and choose_enum_underlying_kind keeps the kind the type already has unless a small kind is asked
// for.
bool wide_enumerations() { return cpp_mode() || (gnu_mode() && !strict_mode()); }

// The ceiling for enumerators of an enumeration without a base: a larger value, or an increment
// past this kind's maximum, gets message 66. Strict mode without the long long option stops at
// unsigned long.
integer_kind widest_enum_kind() {
  if (!wide_enumerations()) return ik_int;
  if (strict_mode() && !fe_settings.sw[opt_long_long]) return ik_unsigned_long;
  return ik_unsigned_long_long;
}

bool value_fits(integer_kind kind, target_integer_value value, bool value_signed) {
  return value_within_kind_range(kind, value, value_signed) != 0;
}

// Kinds not listed, the unsigned ones among them, come back unchanged. Callers use that as a test:
// k != unsigned_counterpart(k) means that k has a distinct unsigned form.
integer_kind unsigned_counterpart(integer_kind k) {
  switch (k) {
    case ik_char:
    case ik_signed_char:
    case ik_unsigned_char: return ik_unsigned_char;
    case ik_short: return ik_unsigned_short;
    case ik_int: return ik_unsigned_int;
    case ik_long: return ik_unsigned_long;
    case ik_long_long: return ik_unsigned_long_long;
    default: return k;
  }
}

// Smallest and largest good value of a list. Each end keeps its own signedness, because one list
// may hold both -1 and a value above the signed maximum, and the bits alone would not order them.
// An empty list leaves known false.
struct value_range {
  bool known = false;
  target_integer_value low{}, high{};
  bool low_signed = true, high_signed = true;
};

// Signed comparison of two values read with their own signedness.
bool less_than(target_integer_value a, bool a_signed, target_integer_value b, bool b_signed) {
  return compare_target_integers(a, a_signed, b, b_signed) < 0;
}

// The first value sets both ends, later ones only widen them: 3, -1, 7 ends with low -1 and high
// 7.
void note_value(value_range* r, const il_constant* c) {
  bool s = constant_is_signed(c) != 0;
  if (!r->known) {
    r->low = r->high = c->integer_value;
    r->low_signed = r->high_signed = s;
    r->known = true;
    return;
  }
  if (less_than(c->integer_value, s, r->low, r->low_signed)) {
    r->low = c->integer_value;
    r->low_signed = s;
  }
  if (less_than(r->high, r->high_signed, c->integer_value, s)) {
    r->high = c->integer_value;
    r->high_signed = s;
  }
}

// The size and alignment of the kind the enumeration ends with (its base,
// or the kind its values chose): the laid-out placeholder kind is dropped.
void relayout_enum(il_type* type) {
  // scan_enum_specifier laid the new type out as int before its base or values were known, so that
  // size must not survive.
  type->size = 0;
  set_type_size_and_alignment(type);
}

// Testing the two ends is enough, since a kind holds a contiguous range.
bool range_fits(const value_range& r, integer_kind k) {
  return value_fits(k, r.low, r.low_signed) && value_fits(k, r.high, r.high_signed);
}

// For enumerations without a base: the first kind, in widening order, that holds both ends of the
// range. With 32-bit int, 0 to 3000000000 fails int and takes unsigned int, while -1 to 3000000000
// fails both and goes on to long or long long.
integer_kind choose_enum_underlying_kind(const value_range& r, il_type* type, const source_position* position,
                                         bool report) {
  integer_kind kind = static_cast<integer_kind>(type->integer.int_kind);
  bool small = (type->integer.extra_flags & ief2_packed) || fe_settings.sw[opt_short_enums];
  if (small) {
    // Packed or short enumerations try the kinds below int first: 0 to 200 takes an unsigned 8-bit
    // kind, -1 to 200 takes short. An empty list takes plain char.
    if (!r.known) return plain_char_kind;
    for (integer_kind k : {plain_char_kind, ik_signed_char, ik_unsigned_char, ik_short})
      if (range_fits(r, k)) return k;
    // Where short is as wide as int, unsigned short would save nothing, so the choice falls
    // through to the int kinds below.
    if (TARG_SIZEOF_SHORT < TARG_SIZEOF_INT && range_fits(r, ik_unsigned_short)) return ik_unsigned_short;
  }
  // An empty list keeps its kind, and so does a type that already has a kind other than int.
  // Without wide enumerations the good values were already confined to int.
  if (!r.known || !wide_enumerations() || kind != ik_int) return kind;
  for (integer_kind k : {ik_int, ik_unsigned_int, ik_long, ik_unsigned_long, ik_long_long, ik_unsigned_long_long}) {
    // Strict mode without long long must not end with a kind above the ceiling its enumerators
    // were checked against.
    if (k == ik_unsigned_long_long && widest_enum_kind() != ik_unsigned_long_long) break;
    if (range_fits(r, k)) return k;
  }
  // No kind holds both ends, as with -1 beside the largest unsigned long long. The caller passes
  // report as false when a value of the list already had an error, which avoids a second message.
  if (report) diag_at(strict_mode() ? ds_error : ds_warning, 1435, position);
  return widest_enum_kind();
}

// An integer type of a kind that refers to the enumeration (the type of
// its enumerators in C).
il_type* enumerator_integer_type(integer_kind k, il_type* enum_type) {
  // A fresh node, not the shared type from get_integer_type, because enum_link is set in it. Here
  // enum_link points to the enumeration, while in the enumeration's own type it leads to the
  // enumerators.
  il_type* t = make_type(tk_integer);
  t->integer.int_kind = k;
  t->integer.enum_link = enum_type;
  t->type_flags &= static_cast<std::uint8_t>(~tf_incomplete);
  set_type_size_and_alignment(t);
  return t;
}

// At ":" after the enumeration's name: the base type, or null after its
// message.
il_type* scan_enum_base(source_position* position) {
  *position = current_token.position;
  next_token();
  bool defined = false;
  il_type* base = scan_type_name(&defined);
  if (!base || is_error_type(base)) return nullptr;
  // Typedefs are skipped for the tests only. The type goes back as written, and the callers skip
  // them again before reading its kind.
  il_type* s = skip_typerefs(base);
  if (!is_integral_type(s)) {
    error_at(1556, position);
    return nullptr;
  }
  if (microsoft_mode() && !cpp11_mode() && is_bool_type(s)) {
    error_at(711, position);
    return nullptr;
  }
  return base;
}

// The flag is set when scan_enum_specifier records a written base. A scoped enumeration with the
// implied int does not have it, so callers test for scoped separately.
bool has_explicit_base(const il_type* type) { return (type->integer.enum_flags & ief_0x20) != 0; }

// An enumerator value of an enumeration with a base must fit the base;
// Microsoft mode truncates what does not.
bool check_enumerator_in_base_range(il_constant* value, integer_kind base, bool increment,
                                    const source_position* position) {
  // The value is both input and output. With increment it arrives as a copy of the previous
  // enumerator and leaves as the next one; otherwise it is the written value, converted to the
  // base kind.
  bool s = constant_is_signed(value) != 0;
  if (increment) {
    // The maximum is tested before adding, so the sum stays within the kind and the overflow
    // result needs no check: for unsigned char 254 becomes 255, while 255 goes on to the
    // out-of-range handling.
    if (!constant_is_kind_maximum(base, value)) {
      target_integer_value v = value->integer_value;
      int overflow = 0;
      add_target_integers(&v, target_integer_from_unsigned(1), s, &overflow);
      set_integer_constant_value(value, v, base);
      return true;
    }
  } else if (value_fits(base, value->integer_value, s)) {
    set_integer_constant_value(value, value->integer_value, base);
    return true;
  }
  if (!microsoft_mode()) {
    error_at_type(1904, position, get_integer_type(base));
    return false;
  }
  warning_at_type(1904, position, get_integer_type(base));
  // Wraps to the smallest value (an increment) or is cut to the width of
  // the kind, sign-extended for signed kinds.
  unsigned bits = static_cast<unsigned>(targ_integer_kind_size(base) * 8);
  // A shift by 64 would be undefined, hence the separate case. For unsigned char the mask is 0xff,
  // and 300 is cut to 44.
  std::uint64_t mask = bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
  bool signed_kind = integer_kind_signed(base);
  // Stepping past the maximum gives the smallest value: unsigned char 255 goes to 0, signed char
  // 127 to the bit pattern 0x80, which the next line extends to -128.
  std::uint64_t v = increment ? (signed_kind ? std::uint64_t{1} << (bits - 1) : 0) : value->integer_value.bits & mask;
  // The constant holds 64 bits, so a narrower negative value needs its upper bits set: 200 in
  // signed char is 0xc8, bit 7 is set, and the result is -56.
  if (signed_kind && bits < 64 && (v >> (bits - 1)) & 1) v |= ~mask;
  set_integer_constant_value(value, target_integer_from_unsigned(v), base);
  return true;
}

// Reads the list from "{" through "}", declaring each enumerator as it goes, then attaches
// attributes, settles the underlying kind, lays the type out and retypes the enumerators. That
// order matters: attributes can affect the kind, and the kind decides the size and the final type.
void scan_enumerator_list(decl_parse_state* state, il_type* type, fe_symbol* enum_symbol) {
  check_nesting_depth("enumeration");
  if (enum_symbol) apply_pending_pragmas(nullptr, enum_symbol);
  // Without the "{" the type stays as it was, with no ief2_has_body.
  if (!require_token(tok_lbrace, 131)) return;
  // Error skipping halts at "," or "}", so one bad enumerator does not swallow the rest of the
  // list. Exits from the loop use break, not return, so that both stop tokens are lowered and a
  // scoped enumeration's scope is popped.
  raise_stop_token(tok_rbrace);
  raise_stop_token(tok_comma);
  il_type* enumerator_type = get_integer_type(ik_int);
  // C outside GNU C gives its enumerators int, in one node shared by the list that links back to
  // the enumeration.
  if (c_mode() && !gnu_c_mode()) enumerator_type = enumerator_integer_type(ik_int, type);
  value_range range;
  // Set once a value has failed; it silences message 1435 when the kind is chosen.
  bool bad = false;
  il_constant* previous = nullptr;
  il_constant* last = nullptr;
  integer_kind widest = widest_enum_kind();
  bool scoped = (type->integer.enum_flags & ief_scoped_enum) != 0;
  // A scoped enumeration without a base has "int".
  bool base = has_explicit_base(type) || scoped;
  integer_kind base_kind = static_cast<integer_kind>(type->integer.int_kind);
  if (current_token.kind == tok_rbrace && !(cpp_mode() || microsoft_mode())) error_at(40, &current_token.position);
  // A scoped enumeration's enumerators live in a scope of its own, which
  // is open while the list is read so that later values can name earlier
  // enumerators unqualified.
  if (scoped) type->integer.enum_link = push_scope_simple(sck_enum, type, nullptr, -1);
  while (current_token.kind != tok_rbrace && current_token.kind != tok_end_of_source) {
    // Copied before next_token() replaces the current token.
    name_locator name = current_token.locator;
    name.position = current_token.position;
    bool named = current_token.kind == tok_identifier;
    if (!named) {
      error_here_and_skip(40);
      if (current_token.kind == tok_comma) {
        next_token();
        continue;
      }
      break;
    }
    next_token();
    il_constant value{};
    bool value_ok = true;
    if (base && accept_token(tok_equal)) {
      il_constant c{};
      value_ok = scan_file_scope_constant(&c, nullptr, nullptr) && c.kind == ck_integer;
      if (value_ok) {
        value = c;
        value_ok = check_enumerator_in_base_range(&value, base_kind, false, &name.position);
      }
      if (!value_ok) {
        bad = true;
        set_error_constant(&value);
      }
    } else if (base) {
      if (!previous) {
        set_integer_constant(&value, 0, 0, base_kind);
      } else if (previous->kind != ck_integer) {
        // The previous value failed and was reported then, so this one becomes an error constant
        // without another message.
        value_ok = false;
        set_error_constant(&value);
      } else {
        value = *previous;
        value_ok = check_enumerator_in_base_range(&value, base_kind, true, &name.position);
        if (!value_ok) {
          bad = true;
          set_error_constant(&value);
        }
      }
    } else if (accept_token(tok_equal)) {
      il_constant c{};
      token_kind next = next_token_kind();
      // A lone literal, as in "a = 5,", is copied from the token without running the expression
      // scanner; "a = 5 + 1" takes the other branch. The copy must come before next_token(), which
      // replaces the token.
      if (current_token.kind == tok_int_constant && (next == tok_comma || next == tok_rbrace)) {
        copy_constant(&c, &current_token.constant);
        next_token();
        value_ok = true;
      } else {
        value_ok = scan_file_scope_constant(&c, nullptr, nullptr);
      }
      if (!value_ok || c.kind != ck_integer) {
        value_ok = false;
        bad = true;
        set_error_constant(&value);
      } else {
        value = c;
        bool s = constant_is_signed(&c) != 0;
        il_type* vt = skip_typerefs(c.type);
        bool wider_than_int = vt && vt->kind == tk_integer && targ_integer_kind_size(static_cast<integer_kind>(
                                                                  vt->integer.int_kind)) > TARG_SIZEOF_INT;
        // A value beyond the ceiling is an error if its type is wider than int or strict mode
        // reports errors. Otherwise it is kept as an int constant, with a warning in strict mode.
        if (!value_fits(widest, c.integer_value, s)) {
          if ((strict_mode() && strict_severity() >= ds_error) || wider_than_int) {
            error_at(66, &name.position);
            value_ok = false;
            bad = true;
          } else {
            if (strict_mode()) warning_at(66, &name.position);
            set_integer_constant_value(&value, c.integer_value, ik_int);
          }
        } else if (!wide_enumerations()) {
          // Without wide enumerations the constant becomes int whatever type was written, so 5L is
          // stored as int 5.
          set_integer_constant_value(&value, c.integer_value, ik_int);
        }
      }
    } else if (!previous) {
      set_integer_constant(&value, 0, 0, ik_int);
    } else if (previous->kind != ck_integer) {
      value_ok = false;
      set_error_constant(&value);
    } else {
      il_type* pt = skip_typerefs(previous->type);
      integer_kind pk = pt && pt->kind == tk_integer ? static_cast<integer_kind>(pt->integer.int_kind) : ik_int;
      bool s = constant_is_signed(previous) != 0;
      // Checked before adding, because no wider kind is left to move to.
      if (constant_is_kind_maximum(widest, previous)) {
        error_at(66, &name.position);
        value_ok = false;
        bad = true;
        set_error_constant(&value);
      } else {
        target_integer_value v = previous->integer_value;
        int overflow = 0;
        add_target_integers(&v, target_integer_from_unsigned(1), s, &overflow);
        integer_kind k = pk;
        // The successor stays in the previous kind while it fits. With 32-bit int, 2147483647 is
        // followed by 2147483648, which fails int and takes unsigned int.
        if (!value_fits(k, v, s) || overflow) {
          // The next kind that holds it.
          k = widest;
          for (integer_kind c : {ik_int, ik_unsigned_int, ik_long, ik_unsigned_long, ik_long_long,
                                 ik_unsigned_long_long}) {
            // After a signed overflow the bits are read as unsigned: 9223372036854775807 plus one
            // would look negative as a signed value, but read as unsigned it fits a 64-bit
            // unsigned kind.
            if (value_fits(c, v, s && !overflow)) {
              k = c;
              break;
            }
          }
        }
        set_integer_constant_value(&value, v, k);
      }
    }
    // Failed values stay out of the range, so they do not influence the underlying kind.
    if (value_ok) note_value(&range, &value);
    // The local value ends with this pass of the loop; the symbol and the enumerator list need a
    // constant that lasts.
    il_constant* constant = make_il_copy_of_constant(&value);
    constant->flags3 |= cf3_is_enumerator;
    if (value_ok && constant->kind == ck_integer && c_mode()) constant->type = enumerator_type;
    // Declared after its value has been read, so in "enum { a = 1, b = a + 1 }" the value of b
    // finds a, but an enumerator's own value cannot name it.
    fe_symbol* s = declare_symbol(name.identifier, name.position, sk_constant, declaration_scope_depth, false);
    s->data = constant;
    constant->header.symbol = s;
    set_il_entity_name_from_symbol(&constant->header, s);
    constant->header.position = name.position;
    // The head of the list depends on the kind of enumeration: a scoped one keeps it in the scope
    // held by enum_link, an unscoped one has enum_link point straight at the first constant.
    if (last) {
      last->next = constant;
    } else if (scoped) {
      static_cast<il_scope*>(type->integer.enum_link)->constants = constant;
    } else {
      type->integer.enum_link = constant;
    }
    last = constant;
    previous = value_ok ? constant : previous;
    // A failed value also counts as the previous one. If it holds an error constant, the next
    // enumerator without "=" fails quietly instead of continuing from an older value.
    if (!value_ok) previous = constant;
    if (current_token.kind == tok_comma) {
      source_position comma = current_token.position;
      next_token();
      if (current_token.kind == tok_rbrace) {
        // A comma before "}" came into the languages with C99 and C++11; earlier levels get 229, a
        // remark unless strict mode sets the severity.
        bool old_level = (c_mode() && fe_settings.std_version < 199901 && !old_c_mode()) ||
                         (cpp_mode() && !cpp11_mode());
        if (old_level) diag_at(strict_mode() ? strict_severity() : ds_remark, 229, &comma);
      }
      continue;
    }
    if (current_token.kind != tok_rbrace) {
      error_here_and_skip(67);
      if (current_token.kind == tok_comma) {
        next_token();
        continue;
      }
      break;
    }
  }
  lower_stop_token(tok_comma);
  lower_stop_token(tok_rbrace);
  // Closed before "}" is passed, so what follows is read outside the enumeration's scope.
  if (scoped) pop_scope();
  require_token(tok_rbrace, 67);
  // Attributes, those before the body and GNU ones after "}", are attached before the kind is
  // chosen, because that choice reads ief2_packed. Clearing the list keeps it from being attached
  // a second time.
  if (state->class_attributes) {
    attach_class_head_attributes(state->class_attributes, type, state, true, false, false, true);
    state->class_attributes = nullptr;
  }
  if (gnu_mode() && current_token.kind == tok_attribute)
    attach_class_head_attributes(scan_gnu_attribute_list(3), type, state, true, false, false, true);
  // With a base every value was checked against it.
  integer_kind kind = base ? base_kind : choose_enum_underlying_kind(range, type, &type->header.position, !bad);
  // GNU modes prefer the unsigned kind when no value is negative: 0 and 5 choose int, then GNU C
  // switches to unsigned int. GNU C++ keeps int and sets a flag, from which enum_underlying_kind
  // answers unsigned int. With -1 in the list int stays.
  if (!base && gnu_mode() && range.known && kind != unsigned_counterpart(kind) &&
      range_fits(range, unsigned_counterpart(kind)) && !(type->integer.extra_flags & ief2_packed) &&
      !fe_settings.sw[opt_short_enums]) {
    if (gnu_c_mode())
      kind = unsigned_counterpart(kind);
    else
      type->integer.extra_flags |= ief2_unsigned_compatible;
  }
  type->integer.int_kind = kind;
  type->integer.extra_flags |= ief2_has_body;
  type->type_flags &= static_cast<std::uint8_t>(~tf_incomplete);
  relayout_enum(type);
  // The enumerators take the final type.
  il_type* final_enumerator_type = cpp_mode() ? type : (gnu_c_mode() ? enumerator_integer_type(kind, type)
                                                                     : enumerator_type);
  // Plain C typed its enumerators while reading them, so this changes types in C++ and GNU C.
  // Error constants keep theirs, and in C++ so does a value the chosen kind cannot hold.
  for (il_constant* c = first_enumerator(type); c; c = c->next) {
    if (c->kind != ck_integer) continue;
    if (cpp_mode() || gnu_c_mode()) {
      bool s = constant_is_signed(c) != 0;
      if (!value_fits(kind, c->integer_value, s) && !gnu_c_mode()) continue;
      c->type = final_enumerator_type;
    }
  }
}

}  // namespace

// Accepts null and types that are not enumerations, answering null for both; typedefs of an
// enumeration are looked through.
il_constant* first_enumerator(const il_type* enum_type) {
  const il_type* t = skip_typerefs(enum_type);
  if (!t || t->kind != tk_integer || !(t->integer.enum_flags & ief_is_enum)) return nullptr;
  return enumerator_list(t);
}

// Use this rather than int_kind, which still holds the signed kind when ief2_unsigned_compatible
// is set. The argument must be an integer type, possibly behind typedefs, as that is not tested
// here.
int enum_underlying_kind(const il_type* enum_type) {
  const il_type* t = skip_typerefs(enum_type);
  integer_kind kind = static_cast<integer_kind>(t->integer.int_kind);
  return (t->integer.extra_flags & ief2_unsigned_compatible) ? unsigned_counterpart(kind) : kind;
}

// Starts at the enum keyword. It reads the head, finds or makes the type, records the base, and
// hands a body to scan_enumerator_list. A type made here is linked to its symbol and scope before
// the body is read.
il_type* scan_enum_specifier(decl_parse_state* state, std::uint32_t options, bool* error, bool* definition) {
  *error = false;
  *definition = false;
  token_kind key = current_token.kind;
  bool scoped = key == tok_enum_class || key == tok_enum_struct;
  source_position key_position = current_token.position;
  next_token();
  // The scoped form may also arrive as two tokens. C++11 accepts that, and so does GNU C++ with
  // gnu_version() above 40399, with warning 2527.
  if (!scoped && cpp_mode() && (current_token.kind == tok_class || current_token.kind == tok_struct) &&
      (cpp11_mode() || (gnu_cpp_mode() && gnu_version() > 40399))) {
    if (!cpp11_mode()) warning_at(2527, &current_token.position);
    scoped = true;
    next_token();
  }
  if (token_starts_attribute()) append_attributes(&state->class_attributes, scan_attributes(2));
  if (microsoft_mode()) {
    // __declspec groups join the enum's attributes; memory and inheritance
    // words are read and dropped (1876 for the latter).
    class_modifier_record modifiers{};
    scan_class_head_modifiers(&state->class_attributes, &modifiers, true);
  }
  bool tolerant = (options & dso_tolerant) != 0;
  bool reference_only = (options & dso_reference_only) != 0;
  elaborated_lookup lookup{};
  lookup.tag_declaration = (options & dso_tag_declaration) != 0;
  fe_symbol* found = nullptr;
  il_type* type = nullptr;
  bool named = current_token.kind == tok_identifier;
  if (named) {
    found = scan_elaborated_type_name(&lookup, sk_enum, tolerant, reference_only);
    if (lookup.erroneous) *error = true;
    *definition = current_token.kind == tok_lbrace && !reference_only;
  }
  // C++: an enumeration base, before a body or ";".
  il_type* base = nullptr;
  // Kept apart from base, which is null after a bad base as well: the comparison with an earlier
  // declaration asks whether a base was written.
  bool base_written = false;
  source_position base_position = current_token.position;
  if (cpp_mode() && !reference_only && current_token.kind == tok_colon) {
    base_written = true;
    base = scan_enum_base(&base_position);
    *definition = current_token.kind == tok_lbrace;
  }
  // A declaration that completes the type without a body, such as "enum E : int;" or "enum class
  // E;".
  bool opaque = (base_written || scoped) && named && current_token.kind == tok_semicolon;
  if (scoped && !named) {
    error_at(2335, &key_position);
    scoped = false;
  }
  if (!named) {
    if (current_token.kind != tok_lbrace) {
      error_here_and_skip(tolerant || reference_only ? 40 : 111);
      *error = true;
      return get_error_type();
    }
    *definition = true;
    // There is no name to point at, so messages and the entity take the position of the keyword.
    lookup.locator = empty_name_locator;
    lookup.locator.position = key_position;
    lookup.scope_index = tag_declaration_scope_index();
  }
  if (found && !*error) {
    type = static_cast<il_type*>(found->data);
    // A second body is still read, but into a new type under an unnamed symbol, so the first
    // definition keeps its own enumerators. The caller receives the error type.
    if (*definition && type && (type->integer.extra_flags & ief2_has_body)) {
      error_at_entity(1460, &lookup.locator.position, found);
      found = nullptr;
      type = nullptr;
      *error = true;
    }
  }
  if (found && type && !*error) {
    bool was_scoped = (type->integer.enum_flags & ief_scoped_enum) != 0;
    if (*definition || opaque) {
      if (was_scoped != scoped) {
        error_at_entity(2111, &lookup.locator.position, found);
        // A body takes the new kind.
        if (*definition)
          type->integer.enum_flags = static_cast<std::uint8_t>(scoped ? type->integer.enum_flags | ief_scoped_enum
                                                                       : type->integer.enum_flags & ~ief_scoped_enum);
      }
    } else if (scoped) {
      // A reference names the enumeration with plain "enum".
      if (!was_scoped)
        error_at(2502, &key_position);
      else if (gnu_cpp_mode())
        warning_at(2502, &key_position);
      else if (!microsoft_mode())
        discretionary_error_at(&key_position, 2502);
    }
  }
  // A complete enumeration (defined, or declared with its base) keeps its
  // base: a body or another such declaration must name the same one (a
  // scoped enumeration without one has "int").
  if (found && type && !*error && (*definition || opaque) &&
      (type->integer.extra_flags & (ief2_has_body | ief2_opaque))) {
    bool is_scoped = (type->integer.enum_flags & ief_scoped_enum) != 0;
    bool had_base = has_explicit_base(type) || is_scoped;
    il_type* b = base ? skip_typerefs(base) : nullptr;
    // No written base counts as int, so "enum class E;" agrees with a later "enum class E : int {
    // }", while "enum class E : short;" followed by "enum class E { }" gets 2501.
    integer_kind now = b ? static_cast<integer_kind>(b->integer.int_kind) : ik_int;
    if (had_base != (base_written || is_scoped) || (had_base && now != type->integer.int_kind)) {
      error_at_entity(2501, &lookup.locator.position, found);
      base = nullptr;
    } else {
      base = nullptr;  // the same base: nothing to record again
    }
  }
  fe_symbol* symbol = found;
  bool made = false;
  if (!type) {
    made = true;
    type = make_type(tk_integer);
    type->integer.enum_flags |= ief_is_enum;
    // A placeholder that allows a first layout. The type stays marked incomplete until a body or a
    // declaration with a fixed kind clears the mark.
    type->integer.int_kind = ik_int;
    type->type_flags |= tf_incomplete;
    set_type_size_and_alignment(type);
    type->type_flags |= tf_incomplete;
    if (!*definition && !base_written && current_token.kind == tok_semicolon && strict_mode())
      diag_at(strict_severity(), 103, &lookup.locator.position);
    // A name in error is not entered into the scope; the type gets an unnamed symbol instead, so
    // that later steps still have one to work with.
    if (named && lookup.locator.identifier && !(lookup.locator.state_flags & nls_in_error) && !*error)
      symbol = enter_declared_symbol(sk_enum, lookup.scope_index, &lookup.locator, false);
    else
      symbol = make_unnamed_symbol(sk_enum, lookup.locator.position);
    symbol->data = type;
    type->header.symbol = symbol;
    set_il_entity_name_from_symbol(&type->header, symbol);
    type->header.position = lookup.locator.position;
    add_type_to_scope(type, lookup.scope_index);
  }
  // Only a new enumeration takes the written kind here: a reference keeps
  // the kind (and the member list) its definition gave it.
  if (scoped && made && !is_error_type(type)) type->integer.enum_flags |= ief_scoped_enum;
  if (base && !is_error_type(type)) {
    il_type* b = skip_typerefs(base);
    // Must precede the body, since scan_enumerator_list reads int_kind as the kind to check values
    // against.
    type->integer.int_kind = b->integer.int_kind;
    type->integer.enum_flags |= ief_0x20;
    if (b->integer.char_flags & icf_bool)
      type->integer.extra_flags |= ief2_bool_base;
    else if (b->integer.char_flags & (icf_wchar_t | icf_char16_t | icf_char32_t))
      type->integer.extra_flags |= ief2_char_base;
  }
  // After a full definition such a redeclaration changes nothing here.
  if (opaque && !*error && !(type->integer.extra_flags & ief2_has_body)) {
    // Declared with its underlying type, complete without a body.
    type->integer.extra_flags |= ief2_opaque;
    type->type_flags &= static_cast<std::uint8_t>(~tf_incomplete);
    relayout_enum(type);
  }
  if (*definition) {
    // "enum N::E { ... }" and "enum A::E { ... }": the enumerators of an
    // unscoped enumeration belong to N or A, the body sees their names.
    bool reopened = lookup.qualifying_class && reactivate_class_scopes(lookup.qualifying_class);
    // Enumerators are declared at declaration_scope_depth, so it points at the reopened namespace
    // or class while the body is read and is restored afterwards.
    int saved_depth = declaration_scope_depth;
    if (lookup.qualifying_namespace && !*error) {
      open_qualifying_namespace(state, lookup.qualifying_namespace, &lookup.locator);
      if (state->namespace_scopes_pushed) declaration_scope_depth = scope_stack_depth;
    } else if (reopened) {
      declaration_scope_depth = scope_stack_depth;
    }
    scan_enumerator_list(state, type, symbol);
    declaration_scope_depth = saved_depth;
    if (lookup.qualifying_namespace) close_qualifying_namespace(state);
    if (reopened) end_class_scope_reactivation();
    // Enumerators of a scoped enumeration stay in its own scope and do not become members of the
    // class.
    if (lookup.qualifying_class && !scoped && type && !is_error_type(type))
      for (il_constant* e = first_enumerator(type); e; e = e->next)
        if (e->header.symbol) set_member_parent_class(e->header.symbol, &e->header, lookup.qualifying_class);
  } else {
    if (current_token.kind == tok_semicolon && symbol) apply_pending_pragmas(nullptr, symbol);
    if (state->class_attributes) {
      attach_class_head_attributes(state->class_attributes, type, state, false, current_token.kind == tok_semicolon,
                                   current_token.kind == tok_semicolon, true);
      state->class_attributes = nullptr;
    }
  }
  return *error ? get_error_type() : type;
}
