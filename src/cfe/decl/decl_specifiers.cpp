// The declaration-specifier scan: one pass over the specifier tokens at the
// current token, each token's category choosing its step, and at the end
// the combination of the collected type keywords into a type.
#include "cfe/decl/ms_attributes.h"
#include "cfe/decl/decl_specifiers.h"

#include "cfe/names/use_marking.h"

#include "cfe/class/base_lookup.h"
#include "cfe/names/lookup_results.h"
#include "cfe/class/decl_records.h"
#include "cfe/decl/attributes.h"
#include "cfe/decl/class_head.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/enum_specifier.h"
#include "cfe/expr/type_operators.h"
#include "cfe/decl/elaborated_types.h"
#include "cfe/decl/ms_modifiers.h"
#include "cfe/decl/type_names.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/placeholder_types.h"
#include "cfe/lex/token_routines.h"
#include "cfe/lex/scanner.h"
#include "cfe/names/lookup.h"
#include "cfe/names/symbols.h"
#include "cfe/types/types.h"
#include "cfe/template/dependent_names.h"
#include "cfe/template/function_templates.h"
#include "com/driver/not_built.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/qualified_names.h"
#include "cfe/names/scope_stack.h"

namespace {

// Specifier-seen bits.
enum : unsigned {
  // These bits last for one scan, in specifier_scan::seen, and let a step see what came before it.
  // What the declaration needs afterwards goes into the parse state as flags or fields, since the
  // bits are gone when the scan returns.
  seen_storage = 0x1,
  seen_qualifier = 0x2,
  seen_type = 0x4,
  seen_friend = 0x8,
  seen_virtual = 0x10,
  seen_explicit = 0x20,
  seen_inline = 0x40,
  seen_mutable = 0x80,
  seen_u_inline = 0x100,
  seen_forceinline = 0x200,
  seen_overload = 0x400,
  // Set when void, or in Microsoft mode a typedef of void, is the first specifier of all.
  // mark_type_seen clears it again when a further type specifier is accepted, and finish_scan
  // turns what is left into dsf_void_alone. "const void" does not get it, because const was seen
  // first.
  seen_void_only = 0x800,
  seen_constexpr = 0x1000,
  seen_c11_thread_local = 0x2000,
  seen_noreturn = 0x4000,
};

// Token categories.
enum category : int {
  // The scan loop switches on these categories. Tokens share one where a single step handles them,
  // and that step looks at the token kind again for the difference.
  cat_identifier = 0,
  cat_type_token = 1,
  cat_lbracket = 2,
  cat_tilde = 3,
  cat_exclaim = 4,
  cat_ellipsis = 5,
  cat_auto = 6,
  cat_basic_type = 7,
  cat_const = 8,
  cat_enum = 9,
  cat_extern = 10,
  cat_long_short = 11,
  cat_storage = 12,
  cat_sign = 13,
  cat_class_key = 14,
  cat_typedef = 15,
  cat_void = 16,
  cat_volatile = 17,
  cat_restrict = 18,
  cat_bool = 19,
  cat_complex = 20,
  cat_imaginary = 21,
  cat_attribute = 22,
  cat_ms_inline = 23,
  cat_unaligned = 24,
  cat_sized_int = 25,
  cat_w64 = 26,
  cat_unresolved_type = 27,
  cat_near = 28,
  cat_far = 29,
  cat_asm = 30,
  cat_friend = 31,
  cat_inline = 32,
  cat_operator = 33,
  cat_private_public = 34,
  cat_protected = 35,
  cat_template = 36,
  cat_virtual = 37,
  cat_explicit = 38,
  cat_typename = 39,
  cat_decltype = 40,
  cat_typeof = 41,
  cat_overload = 42,
  cat_thread = 43,
  cat_underlying_type = 44,
  cat_pixel = 45,
  cat_constexpr = 46,
  cat_bases = 47,
  cat_noreturn = 48,
  cat_other = 49,
};

// Reduces a token to the step that handles it. Both signed and unsigned give cat_sign, for
// example, and the step then picks sign_signed or sign_unsigned. A token with no case here, such
// as a calling convention or "*", gives cat_other, which ends the scan and leaves the token for
// the declarator. A new specifier keyword therefore needs a case here as well as a step in the
// loop.
category category_of(token_kind k) {
  switch (k) {
    case tok_identifier:
    case tok_super:
    case tok_colon_colon:
      return cat_identifier;
    case tok_decltype_construct:
      return cat_type_token;
    case tok_lbracket:
      return cat_lbracket;
    case tok_tilde:
      return cat_tilde;
    case tok_exclaim:
      return cat_exclaim;
    case tok_ellipsis:
      return cat_ellipsis;
    case tok_auto:
      return cat_auto;
    case tok_char:
    case tok_double:
    case tok_float:
    case tok_int:
    case tok_char16_t:
    case tok_char32_t:
    case tok_wchar_t:
    // The vector keywords share the basic-type step but only set a flag there, so the element type
    // can still follow.
    case tok_vector:
    case tok_vecreg:
      return cat_basic_type;
    case tok_const:
      return cat_const;
    case tok_enum:
    case tok_enum_class:
    case tok_enum_struct:
      return cat_enum;
    case tok_extern:
      return cat_extern;
    case tok_long:
    case tok_short:
      return cat_long_short;
    case tok_register:
    case tok_static:
    case tok_mutable:
    case tok_c_thread_local:
      return cat_storage;
    case tok_signed:
    case tok_unsigned:
      return cat_sign;
    case tok_struct:
    case tok_union:
    case tok_ms_interface:
    case tok_class:
    case tok_ref_class:
    case tok_ref_struct:
    case tok_value_class:
    case tok_value_struct:
    case tok_interface_class:
    case tok_interface_struct:
    case tok_partial_ref_class:
    case tok_partial_ref_struct:
      return cat_class_key;
    case tok_typedef:
      return cat_typedef;
    case tok_void:
      return cat_void;
    case tok_volatile:
      return cat_volatile;
    case tok_restrict:
    case tok_underscore_restrict:
      return cat_restrict;
    case tok_c_bool:
    case tok_bool:
      return cat_bool;
    case tok_complex:
      return cat_complex;
    case tok_imaginary:
      return cat_imaginary;
    case tok_declspec:
    case tok_attribute:
    case tok_alignas:
      return cat_attribute;
    case tok_u_inline:
    case tok_forceinline:
      return cat_ms_inline;
    case tok_unaligned:
      return cat_unaligned;
    case tok_int8:
    case tok_int16:
    case tok_int32:
    case tok_int64:
      return cat_sized_int;
    case tok_w64:
      return cat_w64;
    case tok_unresolved_type:
      return cat_unresolved_type;
    case tok_near:
      return cat_near;
    case tok_far:
      return cat_far;
    case tok_asm:
      return cat_asm;
    case tok_friend:
      return cat_friend;
    case tok_inline:
      return cat_inline;
    case tok_operator:
      return cat_operator;
    case tok_private:
    case tok_public:
      return cat_private_public;
    case tok_protected:
      return cat_protected;
    case tok_template:
      return cat_template;
    case tok_virtual:
      return cat_virtual;
    case tok_explicit:
      return cat_explicit;
    case tok_typename:
      return cat_typename;
    case tok_decltype:
      return cat_decltype;
    case tok_typeof:
      return cat_typeof;
    case tok_overload:
      return cat_overload;
    case tok_gnu_thread:
    case tok_thread_local:
      return cat_thread;
    case tok_underlying_type:
      return cat_underlying_type;
    case tok_pixel:
      return cat_pixel;
    case tok_constexpr:
      return cat_constexpr;
    case tok_bases:
    case tok_direct_bases:
      return cat_bases;
    case tok_Noreturn:
      return cat_noreturn;
    default:
      return cat_other;
  }
}

// Under dso_qualifier_mode these are the tokens that may follow the first accepted one. In
// Microsoft mode inline is let through so that its step can warn and drop it, where otherwise the
// scan would stop in front of it.
bool is_qualifier_token(token_kind k) {
  return k == tok_const || k == tok_volatile || k == tok_restrict || k == tok_underscore_restrict ||
         k == tok_unaligned || k == tok_near || k == tok_far || (k == tok_inline && microsoft_mode());
}

// identifier_step uses this on the token after an unknown name: a calling convention there means
// that the name stood where a type belongs.
bool is_calling_convention_token(token_kind k) {
  return k == tok_cdecl || k == tok_fastcall || k == tok_stdcall || k == tok_thiscall || k == tok_vectorcall ||
         k == tok_clrcall;
}

// A basic-type keyword that after a class or enum definition shows a
// missing ";".
bool is_type_keyword_after_definition(token_kind k) {
  switch (k) {
    case tok_int: case tok_char: case tok_double: case tok_float: case tok_long: case tok_short:
    case tok_signed: case tok_unsigned: case tok_void: case tok_c_bool: case tok_bool: case tok_complex:
    case tok_imaginary: case tok_char16_t: case tok_char32_t: case tok_wchar_t: case tok_vector:
    case tok_pixel: case tok_vecreg: case tok_decltype_construct: case tok_struct: case tok_union:
    case tok_class: case tok_ms_interface: case tok_enum: case tok_enum_class: case tok_enum_struct:
    case tok_typename: case tok_decltype: case tok_typeof: case tok_underlying_type:
      return true;
    case tok_int8: case tok_int16: case tok_int32: case tok_int64:
      return microsoft_mode();
    // Where auto is only a storage class it may follow a definition, as in "struct S { int a; }
    // auto x;", so it shows a missing ";" only when it can be a type.
    case tok_auto:
      return fe_settings.sw[opt_auto_type] != 0;
    case tok_public: case tok_private:
      return cli_mode();
    // The remaining class keys, such as the C++/CLI ones, are picked up through their category.
    default:
      return category_of(k) == cat_class_key;
  }
}

// The working state of one scan. The two error marks differ: error ends up in
// state->specifier_error and dsf_error, while type_error makes finish_scan answer the error type
// without combining the keywords. A step that only drops a bad keyword sets error, so that the
// rest of the type is still built.
struct specifier_scan {
  std::uint32_t options;
  decl_parse_state* state;
  source_range* storage_record;
  unsigned seen = 0;
  // Type keywords are only collected here and combined in finish_scan, because they may come in
  // any order: "long unsigned int" and "int unsigned long" fill in the same fields.
  type_specifier_values values{};
  bool error = false;
  bool type_error = false;
  bool something_seen = false;
  bool deferred_85 = false;
  source_position deferred_85_position{};
  bool tag_type_given = false;
  bool definition_given = false;
  bool tag_error = false;
  bool w64_seen = false;
  source_position w64_position{};
  bool deferred_auto = false;
  bool keep_tag_flag = false;  // set by a step that must not clear flag 0x80
  std::uint32_t qualifiers = 0;
  // Copied from the parse state at the start. While set, the first identifier is consumed without
  // a lookup, and identifier_step then clears both copies so that a second identifier is treated
  // normally.
  bool first_identifier_accounted = false;
};

bool allow_types(const specifier_scan& s) { return (s.options & dso_type) != 0; }

// Reports and marks the error but leaves the token where it is. The calling step has to consume
// it, or the loop would meet the same token again.
void type_not_allowed(specifier_scan& s) {
  error_at(88, &current_token.position);
  s.error = true;
}

// Basic type, sign, length or vector keyword already given.
bool basic_given(const specifier_scan& s) { return s.values.basic_kind != bk_none; }
// Kept apart from basic_given because a sign or length still allows a basic type after it, as in
// "unsigned int". The "bool" of a vector type is stored as a sign and so counts here too.
bool sign_or_length_given(const specifier_scan& s) {
  return s.values.sign != sign_none || s.values.length != len_none;
}

void mark_type_seen(specifier_scan& s) {
  s.seen = (s.seen & ~seen_void_only) | seen_type;
}

// The type a type operator (typeof, decltype, __underlying_type) gave.
void type_operator_step(specifier_scan& s, il_type* t) {
  // A failed operator still fills in a basic kind. An identifier after it is then taken as the
  // declarator, and the declaration reads on without a second complaint about a missing type.
  if (!t || is_error_type(t)) {
    s.values.basic_kind = bk_error;
    s.values.named_type = get_error_type();
    s.error = true;
  } else {
    s.values.basic_kind = bk_named;
    s.values.named_type = t;
  }
  mark_type_seen(s);
}

// Message 85 now (with the type-error flag) or deferred to the end.
void report_bad_combination(specifier_scan& s, bool may_defer) {
  // Only the first deferred position is kept, so several bad keywords give one message at the end.
  // The extra keyword itself is dropped either way, as the callers leave the values already
  // collected unchanged.
  if (may_defer) {
    if (!s.deferred_85) {
      s.deferred_85 = true;
      s.deferred_85_position = current_token.position;
    }
    return;
  }
  error_at(85, &current_token.position);
  s.type_error = true;
}

// --- The storage-class step ------------------------------------------------------------

void storage_class_step(specifier_scan& s, token_kind k, const source_position& position) {
  // The tests run from the general to the special and the first one that fails reports and
  // returns. A keyword reaches storage_class_written only after passing them all, apart from the
  // permitted typedef parameter, which is written at once. The keyword is usually consumed
  // already, so messages use the position passed in and not the current token's.
  decl_parse_state* st = s.state;
  const std::uint32_t o = s.options;
  // scan_secondary_decl_specifiers also takes dso_storage_class out of the options. This test must
  // stay ahead of the next one, which would otherwise turn the warning into an error.
  if (o & dso_secondary) {
    warning_at(1585, &position);
    return;
  }
  bool is_typedef = k == tok_typedef;
  if (!(o & dso_storage_class)) {
    error_at(cpp_mode() && is_typedef ? 937 : 81, &position);
    s.error = true;
    return;
  }
  if (st->storage_class_written == sc_asm) {
    error_at(81, &position);
    s.error = true;
    return;
  }
  // The C11 thread keyword is exempt because it may stand beside another storage class, as in
  // "static _Thread_local int x;". In "static extern int x;" the first keyword sets seen_storage
  // and the second gets message 82.
  if (k != tok_c_thread_local && ((s.seen & seen_storage) || (s.seen & seen_mutable))) {
    error_at(82, &position);
    s.error = true;
    return;
  }
  // A parameter takes register, and in C++ also the old auto. A typedef passes only with
  // dso_typedef_parameter, while mutable and the C11 thread keyword fall through to their own
  // steps below. In Microsoft mode any other class is a warning and is dropped, so "void f(static
  // int x)" declares an ordinary parameter.
  if ((o & dso_parameter) && k != tok_register && !(cpp_mode() && k == tok_auto)) {
    if (is_typedef && (o & dso_typedef_parameter)) {
      st->storage_class_written = sc_typedef;
      s.seen |= seen_storage;
      return;
    }
    if (is_typedef) {
      error_at(937, &position);
      s.error = true;
      return;
    }
    if (k != tok_mutable && k != tok_c_thread_local) {
      diag_at(microsoft_mode() ? ds_warning : ds_error, 86, &position);
      if (!microsoft_mode()) s.error = true;
      return;
    }
  }
  // This catches inline written first, as in "inline register". The opposite order "extern inline"
  // is tested in the inline step of the loop, so a change to the rule for extern has to be made in
  // both places.
  if (cpp_mode() && (s.seen & seen_inline) && k != tok_static &&
      !(k == tok_extern && fe_settings.sw[opt_extern_inline]) && k != tok_mutable &&
      k != tok_c_thread_local) {
    error_at(328, &position);
    s.error = true;
    return;
  }
  // mutable becomes a flag and leaves storage_class_written alone. The test against seen_mutable
  // above is what keeps another storage class from following it.
  if (k == tok_mutable) {
    if (!(o & dso_member) || (st->specifier_flags & dsf_friend)) {
      error_at(721, &position);
      s.error = true;
      return;
    }
    if (fe_settings.sw[opt_embedded_cpp]) discretionary_error_at(&position, 883);
    st->specifier_flags |= dsf_mutable;
    s.seen |= seen_mutable;
    if (!(s.seen & seen_storage)) st->storage_class_position = position;
    return;
  }
  // This keyword is a flag too, so that static or extern can be recorded beside it. Its position
  // stands for the storage class only until such a keyword follows and overwrites it. The check is
  // queued on the state and not made here, since the specifiers that it may combine with can still
  // come.
  if (k == tok_c_thread_local) {
    if (o & dso_for_init) {
      error_at(81, &position);
      s.error = true;
      return;
    }
    if (st->specifier_flags & dsf_friend) {
      error_at(2660, &position);
      s.error = true;
      return;
    }
    if (s.seen & seen_c11_thread_local) {
      error_at(241, &position);
      s.error = true;
      return;
    }
    st->specifier_flags |= dsf_c11_thread_local;
    s.seen |= seen_c11_thread_local;
    if (!(s.seen & seen_storage)) st->storage_class_position = position;
    queue_deferred_decl_action(st, check_c11_thread_local, true, &position);
    return;
  }
  // Microsoft mode passes this test and the member test below. finish_scan makes both decisions
  // there, once the whole list has been read.
  if ((st->specifier_flags & dsf_friend) && !microsoft_mode()) {
    error_at(786, &position);
    s.error = true;
    return;
  }
  if ((o & dso_explicit_specialization) && k != tok_extern && k != tok_static) {
    error_at(is_typedef ? 937 : 81, &position);
    s.error = true;
    return;
  }
  if ((o & dso_member) && !microsoft_mode() && k != tok_static && !is_typedef) {
    error_at(329, &position);
    s.error = true;
    return;
  }
  if ((o & dso_refuse_storage) && !microsoft_mode() && !gnu_cpp_mode() && !is_typedef) {
    error_at(81, &position);
    s.error = true;
    return;
  }
  if ((o & dso_template) && k != tok_extern && k != tok_static) {
    error_at(is_typedef ? 937 : 483, &position);
    s.error = true;
    return;
  }
  bool file_scope = scope_stack_depth >= 0 && scope_stack[declaration_scope_depth].kind == sck_file;
  // At C file scope auto and register are refused. GNU C lets register through, which its global
  // register variables need, and drops auto with a warning. Parameters and members are left out of
  // the test, because register on a parameter of a file-scope function is valid.
  if (c_mode() && file_scope && !(o & (dso_parameter | dso_member))) {
    if (k == tok_auto) {
      if (gnu_c_mode()) {
        warning_at(1173, &position);
        return;
      }
      error_at(150, &position);
      s.error = true;
      return;
    }
    if (k == tok_register && !gnu_c_mode()) {
      error_at(150, &position);
      s.error = true;
      return;
    }
  }
  // In a for-init declaration auto and register only leave their seen bit, so that a second
  // storage class is still caught. storage_class_written is not changed. Under strict mode with
  // error severity not even the bit is set.
  if (o & dso_for_init) {
    if (k != tok_auto && k != tok_register) {
      error_at(is_typedef ? 937 : 81, &position);
      s.error = true;
      return;
    }
    if (strict_mode()) {
      diag_at(strict_severity(), 81, &position);
      if (strict_severity() >= ds_error) return;
    }
    s.seen |= seen_storage;
    return;
  }
  // Message 83 is for a storage class that does not come first. For "int static x;" seen is 0x4 at
  // static, the mask removes 0x1, 0x8, 0x40 and 0x2000, and the 0x4 that remains triggers it.
  // "inline static" has only 0x40, which the mask removes, so it passes. After an earlier error
  // the message is suppressed.
  if (!old_c_mode() && !s.error) {
    unsigned others = s.seen & ~(seen_friend | seen_inline | seen_c11_thread_local | seen_storage);
    if (others) diag_at(strict_mode() ? ds_warning : ds_remark, 83, &position);
  }
  s.seen |= seen_storage;
  st->storage_class_position = position;
  if (s.storage_record) s.storage_record->pos[2] = position;
  switch (k) {
    case tok_auto: st->storage_class_written = sc_auto; break;
    case tok_extern: st->storage_class_written = sc_extern; break;
    case tok_register: st->storage_class_written = sc_register; break;
    case tok_static: st->storage_class_written = sc_static; break;
    case tok_typedef: st->storage_class_written = sc_typedef; break;
    default: break;
  }
  // This relies on the caller having consumed typedef already: the attribute block is looked for
  // at the token after it.
  if (is_typedef && at_ms_attribute_block()) append_ms_attribute_blocks(&st->ms_attribute_blocks);
}

// --- The auto step ---------------------------------------------------------------------

void auto_step(specifier_scan& s) {
  // Chooses between the two meanings of auto. With both switches on, "auto int x;" has seen_type
  // set by the time this runs and becomes a storage class, while "auto x = 1;" has no type and
  // becomes a placeholder. With only the type meaning on, this runs at auto itself, and the "int"
  // of "auto int x;" is then reported as a second basic type.
  decl_parse_state* st = s.state;
  bool auto_type = fe_settings.sw[opt_auto_type] != 0;
  bool auto_storage = fe_settings.sw[opt_auto_storage] != 0;
  bool decltype_auto = (st->type_flags & dtf_decltype_auto) != 0;
  if (!auto_type || (auto_storage && !decltype_auto && ((s.seen & seen_type) || !allow_types(s)))) {
    // Cleared because auto counts as an ordinary storage class from here on, so that seen_storage
    // and not auto_seen catches a second one.
    s.state->auto_seen = false;
    storage_class_step(s, tok_auto, st->auto_position);
    return;
  }
  if (!st->auto_may_be_deduced || (s.seen & seen_type)) {
    error_at(!st->auto_may_be_deduced ? placeholder_not_allowed_message(st) : 85, &st->auto_position);
    s.values.basic_kind = bk_error;
    s.type_error = true;
    return;
  }
  // The placeholder fills the basic-type slot. A later type keyword then gets message 85, and a
  // later identifier is read as the declarator.
  s.values.basic_kind = bk_auto;
  mark_type_seen(s);
  st->placeholder_type = make_template_param_type(&st->auto_position, decltype_auto);
  st->type_flags |= dtf_placeholder_declared;
}

// At "decltype" of "decltype(auto)" (C++14): the placeholder that takes the
// decltype of its initializer; the four tokens are consumed.
void decltype_auto_step(specifier_scan& s, const source_position& position) {
  decl_parse_state* st = s.state;
  next_token();
  next_token();
  // auto_seen is shared with plain auto, so "auto decltype(auto) x" is reported here.
  if (st->auto_seen) {
    error_at(85, &position);
    s.error = true;
  } else {
    st->auto_seen = true;
    st->auto_position = position;
    if (st->decltype_auto_forbidden) {
      error_at(2702, &position);
      s.values.basic_kind = bk_error;
      s.type_error = true;
    } else {
      // The flag has to be set before the call. auto_step reads it to rule out the storage-class
      // meaning and to tell make_template_param_type which kind of placeholder to make.
      st->type_flags |= dtf_decltype_auto;
      auto_step(s);
    }
  }
  // The current token has been auto all along, on the error paths too. This moves to the ")" that
  // require_token then expects.
  next_token();
  require_token(tok_rparen, 18);
}

// --- Identifiers ---------------------------------------------------------------------

// Answers true when the scan goes on after the name.
bool identifier_step(specifier_scan& s, bool& end) {
  // A true answer means that the name was consumed, as a type or as a reported error, and the loop
  // goes on. A false answer with end set leaves the name as the current token, for the declarator
  // to read. A new path must keep to this pairing, or the name would be lost or read twice.
  decl_parse_state* st = s.state;
  if (s.first_identifier_accounted) {
    s.first_identifier_accounted = false;
    st->first_identifier_accounted = false;
    next_token();
    return true;
  }
  // "::" starts a C++ qualified name, scanned into one identifier token.
  if (cpp_mode() && current_token.kind == tok_colon_colon) scan_qualified_name(0, nullptr);
  if (current_token.kind != tok_identifier) {
    // "__super" starts C++ qualified names too.
    if (c_mode()) {
      end = true;
      return false;
    }
    subsystem_not_available("qualified names in declaration specifiers");
  }
  // An identifier after a basic type is the declarator.
  if (basic_given(s)) {
    end = true;
    return false;
  }
  fe_symbol* type_symbol = nullptr;
  // After a sign or length a name is normally the thing declared, so "unsigned T;" declares T even
  // if T is a typedef. Only the oldest C dialect, and newer GNU C++ in operator context, look for
  // a typedef to combine with.
  bool lookup_allowed = !sign_or_length_given(s) || old_c_mode() ||
                        (gnu_cpp_mode() && gnu_version() > 30399 && (s.options & dso_operator_context));
  if (lookup_allowed) type_symbol = lookup_type_name_token(0, (s.options & dso_tolerant) != 0);
  if (type_symbol && sign_or_length_given(s)) {
    il_type* t = skip_typerefs(static_cast<il_type*>(type_symbol->data));
    // A typedef found after a sign or length must be able to take it: an integral type, or a
    // floating one after a lone "long". Otherwise the name is put back to being a declarator.
    bool ok = is_integral_type(t) || (is_float_type(t) && s.values.length == len_long && s.values.sign == sign_none);
    if (!ok) type_symbol = nullptr;
  }
  if (type_symbol) {
    // The name was already marked in error, so it becomes the error type without another message.
    if (current_token.locator.state_flags & nls_in_error) {
      s.values.basic_kind = bk_named;
      s.values.named_type = get_error_type();
      s.error = true;
      next_token();
      return true;
    }
    if (!allow_types(s)) {
      type_not_allowed(s);
      next_token();
      return true;
    }
    // A member type (a typedef, a nested class, a base's own name) is
    // subject to access control; two types of the name that using-directives
    // bring in make the name ambiguous.
    if (cpp_mode() && lookup_result_is_ambiguous(current_token.locator.symbol)) {
      report_ambiguous_lookup(&current_token.locator);
      s.values.basic_kind = bk_named;
      s.values.named_type = get_error_type();
      s.error = true;
      next_token();
      return true;
    }
    if (cpp_mode() && symbol_is_member(type_symbol)) check_lookup_result(&current_token.locator);
    il_type* t = static_cast<il_type*>(type_symbol->data);
    // A member class of an instance kept until used is made where a use
    // needs it complete, not where it or a typedef of it is named
    // ("X<int>::B* p;").
    report_deprecated_type_use(type_symbol, &current_token.position);
    // A typedef of void that comes first is recorded as the keyword would be, so that after
    // "typedef void V;" the parameter list in "int f(V);" can be seen as void alone.
    // ms_void_typedef keeps the fact that it was a typedef.
    if (microsoft_mode() && !s.something_seen && t && is_void_type(t)) {
      s.values.basic_kind = bk_void;
      st->ms_void_typedef = true;
      s.seen |= seen_void_only;
    } else {
      s.values.basic_kind = bk_named;
      s.values.named_type = t ? t : get_error_type();
      mark_type_seen(s);
    }
    st->type_specifier_position = current_token.position;
    next_token();
    return true;
  }
  // A class template named without its arguments.
  fe_symbol* named_template = nullptr;
  // The lookup works on a copy of the locator, so the current token's own lookup result stays as
  // it was for the steps below. A name followed by "<" is left out because it has its arguments.
  // After the message the name counts as the error type, and the rest reads as an ordinary
  // declaration.
  if (cpp_mode() && !basic_given(s) && !sign_or_length_given(s) && current_token.kind == tok_identifier &&
      !(current_token.locator.state_flags & nls_in_error) && next_token_kind() != tok_less) {
    name_locator probe = current_token.locator;
    named_template = lookup_identifier(&probe, 0);
    if (named_template && named_template->kind != sk_class_template) named_template = nullptr;
  }
  if (named_template) {
    error_at_entity(443, &current_token.position, named_template);
    s.values.basic_kind = bk_named;
    s.values.named_type = get_error_type();
    s.error = true;
    mark_type_seen(s);
    next_token();
    return true;
  }
  // Not a type name.
  if (!basic_given(s) && !sign_or_length_given(s) && (s.something_seen || (s.options & dso_empty_ok)) &&
      !(current_token.locator.state_flags & nls_in_error)) {
    identifier_entry* next_id = nullptr;
    std::uint32_t serial = 0;
    token_kind next = peek_token_kind(&serial, &next_id);
    // Decides by the next token whether an unknown name was meant as a type. In "static foo x;" an
    // identifier follows, so foo is reported and stands for the error type, and x is declared. In
    // "static foo;" or "static foo(int);" nothing here matches and foo itself is the declarator.
    bool report = next == tok_star || is_calling_convention_token(next) || next == tok_based || next == tok_near ||
                  next == tok_far || next == tok_identifier;
    if (cpp_mode() && (next == tok_amp || next == tok_operator ||
                       (next == tok_amp_amp && fe_settings.sw[opt_rvalue_refs]) ||
                       (cli_mode() && (next == tok_caret || next == tok_percent))))
      report = true;
    if (report && next == tok_identifier && cpp_mode() && next_id) {
      // C++: only when that identifier is not itself a type.
      name_locator probe = empty_name_locator;
      probe.identifier = next_id;
      probe.position = current_token.position;
      if (symbol_names_type(symbol_target(lookup_identifier(&probe, 0)))) report = false;
    }
    if (report) {
      fe_symbol* found = current_token.locator.symbol;
      if (!found && cpp_mode() && !(current_token.locator.qual_flags & lqf_qualified)) {
        name_locator probe = current_token.locator;
        found = lookup_identifier(&probe, 0);
      }
      // The message depends on whether the name means something else that is not a type or is not
      // declared at all.
      if (found && found->kind != sk_undefined)
        error_at_entity(759, &current_token.position, found);
      else
        error_at_str(20, &current_token.position, current_token.locator.identifier->name);
      s.values.basic_kind = bk_named;
      s.values.named_type = get_error_type();
      s.error = true;
      s.seen |= seen_type;
      next_token();
      return true;
    }
  }
  // Nothing preceded the name, as in "f() { }" or a constructor. The flag tells the later stages
  // that no specifier was written.
  if (!s.something_seen) st->specifier_flags |= dsf_no_specifiers;
  end = true;
  return false;
}

// --- Attributes ------------------------------------------------------------------------

void attribute_step(specifier_scan& s, bool& end) {
  decl_parse_state* st = s.state;
  if (s.options & dso_secondary) {
    warning_at(1585, &current_token.position);
    skip_attributes();
    return;
  }
  // The list is collected on the parse state, where finish_scan later hands it to
  // split_specifier_attributes.
  il_attribute* list = scan_specifier_attributes(s.options);
  bool std_kept = false;
  for (il_attribute* a = list; a; a = a->next)
    if (a->byte == as_standard) std_kept = true;
  append_attributes(&st->specifier_attributes, list);
  // A standard "[[...]]" attribute closes the specifiers when it follows the type, as in "int
  // [[a]] x". Among the specifiers before the type it gets message 2021, and the whole list
  // collected so far is dropped with it.
  if (std_kept) {
    if ((s.seen & (seen_type | seen_void_only))) {
      end = true;
      return;
    }
    if (st->specifier_attributes) {
      error_at(2021, &st->specifier_attributes->position);
      st->specifier_attributes = nullptr;
    }
  }
}

// --- The end of the scan -------------------------------------------------------------------

il_type* finish_scan(specifier_scan& s, bool started_with_specifier) {
  // The order of the steps matters. The deferred auto can still set a storage class or a basic
  // kind, the deferred message 85 tests the storage class, and only then are the keywords combined
  // and the qualifiers put on the result.
  decl_parse_state* st = s.state;
  // With dso_empty_ok an empty list is valid and the basic kind stays bk_none. Otherwise message
  // 80 is given, and the bk_error kind keeps later stages from treating the type as merely left
  // out.
  if (!started_with_specifier) {
    if (!(s.options & dso_empty_ok)) {
      error_here_and_skip(80);
      s.error = true;
    }
    s.values.basic_kind = s.values.basic_kind ? s.values.basic_kind : (s.options & dso_empty_ok ? bk_none : bk_error);
  }
  // Runs now because only the full list shows whether a type keyword accompanies auto.
  if (s.deferred_auto) auto_step(s);
  // For "typedef int char;" the collected kind is int, char caused the deferral and ";" is the
  // current token. The result is a warning and the type int. With any other continuation the
  // combination is an error.
  if (s.deferred_85) {
    if (st->storage_class_written == sc_typedef && current_token.kind == tok_semicolon) {
      warning_at(85, &s.deferred_85_position);
    } else {
      error_at(85, &s.deferred_85_position);
      s.type_error = true;
    }
  }
  // Must be stored before apply_specifier_qualifiers below, which is handed the type and the state
  // but not the scan's own qualifiers.
  st->specifier_qualifiers = s.qualifiers;
  // The decisions that storage_class_step leaves open in Microsoft mode. A friend keeps extern or
  // static and loses any other class with a warning. Another member keeps typedef or static. A
  // refused class is reset, so the declaration goes on as if none had been written.
  if (microsoft_mode() && cpp_mode() && (s.seen & seen_storage)) {
    if ((st->specifier_flags & dsf_friend) && st->storage_class_written != sc_extern &&
        st->storage_class_written != sc_static) {
      warning_at(786, &st->storage_class_position);
      st->storage_class_written = sc_unspecified;
    } else if ((s.options & dso_member) && st->storage_class_written != sc_typedef &&
               st->storage_class_written != sc_static) {
      error_at(329, &st->storage_class_position);
      st->storage_class_written = sc_unspecified;
    }
  }
  if (s.seen & seen_void_only) st->specifier_flags |= dsf_void_alone;
  if (s.tag_type_given) {
    // This describes the specifiers and, except for a friend, not what follows them: "struct S x;"
    // gets dsf_tag_only just as "struct S;" does. A storage class, a qualifier, virtual or a
    // definition rules it out. "friend struct S;" is let in by its semicolon.
    bool only_tag = ((st->specifier_flags & dsf_friend) && current_token.kind == tok_semicolon) ||
                    (!s.error && !s.definition_given && !(s.seen & (seen_storage | seen_qualifier | seen_friend | seen_virtual)));
    if (only_tag) {
      st->specifier_flags |= dsf_tag_only;
      if (s.values.basic_kind == bk_typename) st->specifier_flags |= dsf_typename_tag_only;
    }
  }
  type_specifier_values& v = s.values;
  // Before C99, or with a vector keyword, a C bool without sign and length is built as unsigned
  // char.
  if (c_mode() && v.basic_kind == bk_bool && (v.vector || fe_settings.std_version < 199901) &&
      v.length == len_none) {
    if (v.sign == sign_none) {
      v.basic_kind = bk_char;
      v.sign = sign_unsigned;
    }
  } else if (v.length == len_pixel && (v.basic_kind != bk_none || (v.sign != sign_none && v.sign != sign_vector_bool))) {
    s.type_error = true;
  }
  if (v.vector && v.basic_kind == bk_named) {
    error_at(1650, &st->specifier_position);
    s.type_error = true;
  }
  error_position = st->specifier_position;
  il_type* result = nullptr;
  if (allow_types(s)) {
    if ((v.basic_kind != bk_none && v.basic_kind != bk_from_declarator) || v.sign != sign_none ||
        v.length != len_none || v.vector)
      st->specifier_flags |= dsf_type_specifier;
    // _Complex and _Imaginary need float or double beside them. "_Complex long double" passes
    // because long is a length and the basic kind is double. _Complex alone means double in GNU C
    // and is an error elsewhere.
    if (v.complex_kind != 0) {
      if (v.basic_kind == bk_none) {
        if (gnu_c_mode()) {
          v.basic_kind = bk_double;
        } else {
          error_at(1068, &st->specifier_position);
          s.type_error = true;
        }
      } else if (v.basic_kind != bk_float && v.basic_kind != bk_double) {
        error_at_str(1057, &st->specifier_position, v.complex_kind == 1 ? "_Complex" : "_Imaginary");
        s.type_error = true;
      }
    }
    if (s.type_error) {
      result = get_error_type();
    } else {
      result = combine_type_specifiers(&v, st, &st->specifier_position);
      if (!result || is_error_type(result)) {
        s.error = true;
        result = get_error_type();
      } else {
        result = apply_specifier_qualifiers(result, st);
        // The __w64 check needs the finished type, so the keyword only left a mark and its
        // position during the scan.
        if (s.w64_seen) result = check_w64(result, &s.w64_position);
      }
    }
  } else {
    // Where no type may be written the result still says which case it was: the unknown type if
    // none was given, the error type if one was.
    result = get_error_type();
    if (v.basic_kind == bk_none && !s.type_error) result = get_unknown_type();
  }
  // dsf_error also covers an error in a class or enum head, while specifier_error below is set
  // from the scan's own error mark only.
  if (s.error || s.tag_error) st->specifier_flags |= dsf_error;
  if (s.definition_given) st->specifier_flags |= dsf_definition;
  st->specifier_error = s.error;
  // The type goes through the state because split_specifier_attributes can replace it there. It
  // has to be read back afterwards, before the three copies are made.
  st->type_slot = result;
  split_specifier_attributes(st);
  result = st->type_slot;
  st->specifier_type = st->declared_type = st->declarator_type = result;
  if ((st->specifier_flags & dsf_no_specifiers) && !st->declaration_attributes && !st->specifier_attributes &&
      !st->earlier_attributes)
    st->no_specifiers_no_attributes = true;
  return result;
}

}  // namespace

// Answers for the current token without consuming it. In C only a name, "(", "*" and the extension
// modifiers qualify. "&&" counts only where rvalue references are on, and "^" and "%" only in the
// C++/CLI modes.
bool token_can_start_declarator() {
  token_kind k = current_token.kind;
  if (k == tok_identifier || k == tok_lparen || k == tok_star || is_calling_convention_token(k) || k == tok_based ||
      k == tok_near || k == tok_far)
    return true;
  if (!cpp_mode()) return false;
  return k == tok_amp || (k == tok_amp_amp && fe_settings.sw[opt_rvalue_refs]) ||
         (cli_mode() && (k == tok_caret || k == tok_percent)) || k == tok_operator || k == tok_ptr_to_member ||
         k == tok_colon_colon || k == tok_tilde;
}

namespace {
il_type* scan_decl_specifiers_unprobed(std::uint32_t options, decl_parse_state* state, source_range* storage);
}  // namespace

// The entry point for a full scan, around the loop below. The nesting check is needed because a
// class body among the specifiers holds declarations with specifiers of their own.
il_type* scan_decl_specifiers(std::uint32_t options, decl_parse_state* state, source_range* storage) {
  check_nesting_depth("declaration specifiers");
  // Whether the type names what an enclosing template binds: a typedef of
  // it is dependent in the template (a base named through it is).
  template_binding_probe probe;
  install_template_binding_probe(&probe);
  il_type* type = scan_decl_specifiers_unprobed(options, state, storage);
  // The probe is a local object, so it must be removed before this function returns. The state's
  // flag is only set here and never cleared, so a second scan over the same state keeps the first
  // one's answer.
  remove_template_binding_probe(&probe);
  if (probe.params > 0) state->type_names_template_binding = true;
  return type;
}

namespace {

// The loop behind both entry points. Each step reports through two marks. Accepted without end
// goes on to the next token, accepted with end counts the token as the last specifier, and not
// accepted leaves it for the declarator. A step that goes on must have consumed at least one
// token, or the loop would not advance.
il_type* scan_decl_specifiers_unprobed(std::uint32_t options, decl_parse_state* state, source_range* storage) {
  specifier_scan s;
  s.options = options;
  s.state = state;
  s.storage_record = storage;
  error_position = current_token.position;
  state->specifier_position = current_token.position;
  s.first_identifier_accounted = state->first_identifier_accounted;
  if (options & dso_context_bit) state->context_bit = true;
  state->auto_may_be_deduced = state->auto_may_be_deduced || fe_settings.sw[opt_auto_type];
  bool started = false;
  bool tag_flag = (options & dso_tag_declaration) != 0;
  while (current_token.kind >= 1 && current_token.kind <= 299) {
    token_kind k = current_token.kind;
    source_position position = current_token.position;
    category c = category_of(k);
    bool end = false;
    bool accepted = true;
    s.keep_tag_flag = false;
    // The first token is not filtered, so qualifier mode can begin with something else. After
    // that, the first token that is no qualifier ends the scan.
    if ((options & dso_qualifier_mode) && s.something_seen && !is_qualifier_token(k)) break;
    // A class or enum head gets dso_tag_declaration only if no specifier came before it. "struct
    // S;" passes it on, while in "const struct S;" the accepted const has already cleared
    // tag_flag. Outside strict mode a typedef does not clear it.
    std::uint32_t head_options = tag_flag ? (options | dso_tag_declaration) : (options & ~dso_tag_declaration);
    switch (c) {
      case cat_identifier:
        accepted = identifier_step(s, end);
        break;
      case cat_type_token:
        // A decltype(...) read ahead by the name scanner.
        if (!allow_types(s)) {
          type_not_allowed(s);
          next_token();
          break;
        }
        state->type_specifier_position = position;
        type_operator_step(s, locator_special_type(&current_token.locator));
        next_token();
        break;
      case cat_lbracket:
        // A single "[" is an attribute block only in Microsoft mode and only before all other
        // specifiers. Otherwise it belongs to the declarator, as in the type "int [3]".
        if (cpp11_attributes_enabled && next_token_kind() == tok_lbracket) {
          attribute_step(s, end);
        } else if (microsoft_mode() && (options & dso_ms_attribute_blocks) &&
                   (cpp_mode() || microsoft_version() >= 1400) && !s.something_seen) {
          append_ms_attribute_blocks(&state->ms_attribute_blocks);
        } else {
          end = true;
          accepted = false;
        }
        break;
      case cat_tilde:
      case cat_exclaim:
        end = true;
        accepted = false;
        break;
      case cat_ellipsis:
        // After a type the "..." belongs to the declarator, as in "T... args". Before one it is
        // reported and skipped.
        if (cpp_mode() && fe_settings.sw[opt_variadic_templates] && !(s.seen & seen_type)) {
          error_at(2068, &position);
          s.error = true;
          next_token();
        } else {
          end = true;
          accepted = false;
        }
        break;
      case cat_auto:
        if (state->auto_seen) {
          error_at(state->auto_may_be_deduced && fe_settings.sw[opt_auto_type] ? 85 : 82, &position);
          s.error = true;
          next_token();
          break;
        }
        state->auto_seen = true;
        state->auto_position = position;
        next_token();
        // Only when both meanings are enabled can a later keyword change what auto is, so only
        // then is the decision left to finish_scan. Until then no basic kind is set, and a type
        // name after auto is still read as a type.
        if (fe_settings.sw[opt_auto_storage] && fe_settings.sw[opt_auto_type])
          s.deferred_auto = true;
        else
          auto_step(s);
        break;
      case cat_basic_type:
      case cat_void:
      case cat_bool: {
        if (c == cat_bool && s.values.vector) {
          // "bool" after a vector keyword is a sign.
          if (!allow_types(s)) {
            type_not_allowed(s);
          } else if (s.values.sign != sign_none) {
            report_bad_combination(s, false);
          } else {
            s.values.sign = sign_vector_bool;
            mark_type_seen(s);
          }
          next_token();
          break;
        }
        if (!allow_types(s)) {
          type_not_allowed(s);
          next_token();
          break;
        }
        // The flag leaves the basic kind open, so the element type in "vector int" is not taken
        // for a second basic type.
        bool vector_kw = k == tok_vector || k == tok_vecreg;
        if (vector_kw) {
          if (s.values.vector) {
            report_bad_combination(s, false);
          } else {
            s.values.vector = true;
            if (k == tok_vecreg) s.values.vecreg = true;
            mark_type_seen(s);
          }
          next_token();
          break;
        }
        if (basic_given(s)) {
          // In the oldest C dialect void may be the name that a typedef declares, as in "typedef
          // int void;". It is left unread for the declarator.
          if (old_c_mode() && k == tok_void && state->storage_class_written == sc_typedef) {
            end = true;
            accepted = false;
            break;
          }
          bool defer = (gnu_c_mode() && gnu_version() < 40000) ||
                       (gnu_cpp_mode() && (k == tok_wchar_t || k == tok_bool) && false);
          report_bad_combination(s, defer);
          next_token();
          break;
        }
        switch (k) {
          case tok_char: s.values.basic_kind = bk_char; break;
          case tok_double: s.values.basic_kind = bk_double; break;
          case tok_float: s.values.basic_kind = bk_float; break;
          case tok_int: s.values.basic_kind = bk_int; break;
          case tok_void: s.values.basic_kind = bk_void; break;
          case tok_c_bool:
          case tok_bool: s.values.basic_kind = bk_bool; break;
          case tok_char16_t: s.values.basic_kind = bk_char16_t; break;
          case tok_char32_t: s.values.basic_kind = bk_char32_t; break;
          case tok_wchar_t: s.values.basic_kind = bk_wchar_t; break;
          default: break;
        }
        if (k == tok_void && !s.something_seen && !(s.seen & seen_type))
          s.seen |= seen_void_only;
        else
          mark_type_seen(s);
        if (s.values.basic_kind != bk_none) state->type_specifier_position = position;
        next_token();
        break;
      }
      case cat_const:
      case cat_volatile:
      case cat_restrict:
      case cat_unaligned: {
        std::uint32_t bit = k == tok_const ? tq_const
                          : k == tok_volatile ? tq_volatile
                          : k == tok_unaligned ? tq_unaligned
                                               : tq_restrict;
        // Qualifiers in a second specifier list are ignored with a warning. The function that
        // asked for that scan puts the first list's qualifiers back afterwards.
        if (options & dso_secondary) {
          warning_at(904, &position);
          next_token();
          break;
        }
        // A repeated qualifier is harmless to the type, so it gets a diagnostic but no error mark.
        // Both spellings of restrict share one bit and count as a repeat of each other. C99 rules
        // allow repeats, which keeps strict mode from raising the severity there.
        if (s.qualifiers & bit) {
          int severity = ds_warning;
          if (bit != tq_unaligned && strict_mode() && !c99_rules()) severity = strict_severity();
          diag_at(severity, 84, &position);
        } else {
          s.qualifiers |= bit;
          if (!(s.seen & seen_qualifier)) state->qualifier_position = position;
          if (bit == tq_restrict) {
            state->restrict_position = position;
            if (k == tok_underscore_restrict && gnu_mode() && report_gnu_extensions()) warning_at(1713, &position);
          }
        }
        s.seen |= seen_qualifier;
        next_token();
        break;
      }
      case cat_near:
      case cat_far: {
        // Outside qualifier mode near and far belong to the declarator, and
        // token_can_start_declarator accepts them for the same reason. When both are written, the
        // first one stays.
        if (!(options & dso_qualifier_mode)) {
          end = true;
          accepted = false;
          break;
        }
        std::uint32_t bit = c == cat_near ? tq_near : tq_far;
        std::uint32_t other = c == cat_near ? tq_far : tq_near;
        if (s.qualifiers & bit)
          warning_at(749, &position);
        else if (s.qualifiers & other)
          error_at(746, &position);
        else
          s.qualifiers |= bit;
        s.seen |= seen_qualifier;
        next_token();
        break;
      }
      case cat_enum:
      case cat_class_key: {
        if (!allow_types(s)) {
          type_not_allowed(s);
          next_token();
          break;
        }
        // After a clash such as "int struct S" the head is still scanned in full, so that its tag
        // and body are consumed. The type it gives is not used, as type_error already settles the
        // result.
        bool bad = basic_given(s) || sign_or_length_given(s);
        if (bad) {
          error_at(85, &position);
          s.type_error = true;
        }
        il_type* type = nullptr;
        bool tag_error = false, definition = false;
        if (c == cat_enum)
          type = scan_enum_specifier(state, head_options, &tag_error, &definition);
        else
          type = scan_class_head(head_options, state, &tag_error, &definition);
        s.tag_type_given = true;
        if (definition) s.definition_given = true;
        if (tag_error) s.tag_error = true;
        if (!bad) {
          s.values.basic_kind = c == cat_enum ? bk_enum : bk_class;
          s.values.named_type = type;
          if (!type || is_error_type(type)) {
            s.values.basic_kind = bk_error;
            s.error = true;
          }
        }
        mark_type_seen(s);
        state->type_specifier_position = position;
        break;
      }
      case cat_extern:
        // A linkage specification such as extern "C" cannot stand among specifiers. Both tokens
        // are consumed, and the declaration is read on without them.
        if (cpp_mode() && next_token_kind() == tok_string_literal) {
          error_at(336, &position);
          s.error = true;
          next_token();
          next_token();
          break;
        }
        next_token();
        storage_class_step(s, k, position);
        break;
      case cat_storage:
      case cat_typedef:
        next_token();
        storage_class_step(s, k, position);
        if (k == tok_typedef && !strict_mode()) s.keep_tag_flag = true;
        break;
      case cat_long_short: {
        if (!allow_types(s)) {
          type_not_allowed(s);
          next_token();
          break;
        }
        int& len = s.values.length;
        // Traced for "long long long": the first sets len_long, the second makes it len_long_long,
        // and the third matches neither test and is reported as a bad combination.
        if (k == tok_long && len == len_long) {
          len = len_long_long;
          if (strict_mode() && !fe_settings.sw[opt_long_long]) diag_at(strict_severity(), 452, &position);
        } else if (k == tok_short && len == len_short) {
          diag_at(cfront_mode() ? ds_warning : ds_error, 241, &position);
          if (!cfront_mode()) s.error = true;
        } else if (len != len_none) {
          report_bad_combination(s, gnu_c_mode() && gnu_version() < 40000);
        } else {
          len = k == tok_long ? len_long : len_short;
        }
        mark_type_seen(s);
        // A seq of 0 means that no position is recorded yet. A basic type keyword overwrites the
        // position in any case, so "unsigned int" is placed at int and "unsigned x" at unsigned.
        if (!state->type_specifier_position.seq) state->type_specifier_position = position;
        next_token();
        break;
      }
      case cat_sign: {
        if (!allow_types(s)) {
          type_not_allowed(s);
          next_token();
          break;
        }
        int sign = k == tok_signed ? sign_signed : sign_unsigned;
        int& cur = s.values.sign;
        // The same sign twice is message 241, a warning in the more tolerant dialects. Two
        // different signs are message 85 and spoil the type. The "bool" of a vector type is kept
        // in this field too, so "vector bool unsigned" lands in the second case.
        if (cur == sign) {
          bool warn = cfront_mode() || microsoft_mode() ||
                      (gnu_c_mode() && (gnu_version() <= 30299 ||
                                        (state->storage_class_written == sc_typedef && gnu_version() <= 39999)));
          diag_at(warn ? ds_warning : ds_error, 241, &position);
          if (!warn) s.error = true;
        } else if (cur != sign_none) {
          error_at(85, &position);
          s.type_error = true;
        } else {
          cur = sign;
        }
        mark_type_seen(s);
        if (!state->type_specifier_position.seq) state->type_specifier_position = position;
        next_token();
        break;
      }
      case cat_complex:
      case cat_imaginary: {
        // 1 and 2 are also what finish_scan uses to name the keyword in its message. The basic
        // type may come before or after, so it is checked there and not here.
        int kind = c == cat_complex ? 1 : 2;
        if (s.values.complex_kind == kind) {
          error_at(241, &position);
          s.error = true;
        } else if (s.values.complex_kind != 0) {
          error_at(85, &position);
          s.type_error = true;
        } else {
          s.values.complex_kind = kind;
        }
        mark_type_seen(s);
        next_token();
        break;
      }
      case cat_attribute:
        attribute_step(s, end);
        if (end) accepted = true;
        break;
      case cat_ms_inline: {
        bool force = k == tok_forceinline;
        if (!(options & dso_storage_class) && !(options & (dso_explicit_instantiation | dso_explicit_specialization))) {
          diag_at(microsoft_bugs() ? ds_warning : ds_error, 81, &position);
          if (!microsoft_bugs()) s.error = true;
        } else if (options & dso_for_init) {
          error_at(81, &position);
          s.error = true;
        } else {
          // Tracked apart from the plain inline keyword: seen_inline is not set, so neither
          // "__inline inline" nor the rule on storage classes after inline is reported through it.
          state->declaration_modifiers |= force ? dmod_forceinline : dmod_inline;
          state->specifier_flags |= dsf_inline;
          s.seen |= force ? seen_forceinline : seen_u_inline;
          if (!state->inline_position.seq) state->inline_position = position;
          if (options & dso_parameter) warning_at(86, &position);
        }
        next_token();
        break;
      }
      case cat_sized_int: {
        if (!allow_types(s)) {
          type_not_allowed(s);
          next_token();
          break;
        }
        // The width is stored as a length, so another length keyword or basic type clashes with
        // it. A sign does not: "unsigned __int16" collects sign_unsigned, bk_int and len_int16.
        if (basic_given(s) || s.values.length != len_none) {
          error_at(85, &position);
          s.type_error = true;
        } else {
          s.values.basic_kind = k == tok_int8 ? bk_char : bk_int;
          s.values.length = k == tok_int8 ? len_int8 : k == tok_int16 ? len_int16 : k == tok_int32 ? len_int32 : len_int64;
        }
        mark_type_seen(s);
        next_token();
        break;
      }
      case cat_w64:
        s.w64_seen = true;
        s.w64_position = position;
        next_token();
        break;
      case cat_unresolved_type: {
        il_type* t = scan_unresolved_type();
        s.values.basic_kind = is_error_type(t) ? bk_error : bk_class;
        if (is_error_type(t)) s.error = true;
        s.values.named_type = t;
        mark_type_seen(s);
        break;
      }
      case cat_asm:
        // asm takes the storage-class slot, so it needs that slot free and no inline before it.
        // Any storage class written after it is refused at the top of storage_class_step.
        if ((options & dso_asm) && !(s.seen & (seen_storage | seen_inline))) {
          state->storage_class_written = sc_asm;
          state->storage_class_position = position;
          state->has_asm_function = true;
          s.seen |= seen_storage;
        } else if (state->storage_class_written == sc_asm) {
          error_at(241, &position);
          s.error = true;
        } else {
          error_at(667, &position);
          s.error = true;
        }
        next_token();
        break;
      case cat_friend:
        if (options & dso_parameter) {
          error_at(239, &position);
          s.error = true;
        } else if (!(options & dso_member)) {
          error_at(240, &position);
          s.error = true;
        } else if (s.seen & seen_friend) {
          error_at(241, &position);
          s.error = true;
        } else {
          state->specifier_flags |= dsf_friend;
          s.seen |= seen_friend;
        }
        next_token();
        break;
      case cat_inline: {
        if (options & dso_parameter) {
          error_at(239, &position);
          s.error = true;
          next_token();
          break;
        }
        if (options & dso_qualifier_mode) {
          warning_at(975, &position);
          next_token();
          break;
        }
        // The counterpart of the test in storage_class_step for the order "extern inline", which
        // C++ accepts only with its switch on.
        bool allowed = (options & dso_inline) &&
                       !(cpp_mode() && state->storage_class_written == sc_extern && !fe_settings.sw[opt_extern_inline]);
        if (!allowed) {
          diag_at(gnu_mode() ? ds_warning : ds_error, 327, &position);
          if (!gnu_mode()) s.error = true;
        } else if (s.seen & seen_inline) {
          bool warn = c99_rules() || microsoft_mode();
          diag_at(warn ? ds_warning : ds_error, 241, &position);
        } else {
          state->specifier_flags |= dsf_inline;
          state->inline_position = position;
          s.seen |= seen_inline;
        }
        next_token();
        break;
      }
      case cat_operator:
        if (options & dso_operator_context) {
          error_at(504, &position);
          s.values.basic_kind = bk_error;
          end = true;
          break;
        }
        // An operator name with nothing before it, as in "operator int()", has no specifiers. The
        // keyword stays current for the declarator to read.
        if (!s.something_seen) state->specifier_flags |= dsf_no_specifiers;
        end = true;
        accepted = false;
        break;
      case cat_private_public:
      case cat_protected:
        if (cli_mode()) subsystem_not_available("C++/CLI visibility specifiers");
        if (microsoft_bugs() && microsoft_version() >= 1300 && state->storage_class_written == sc_typedef) {
          warning_at(1398, &position);
          next_token();
          break;
        }
        end = true;
        accepted = false;
        break;
      case cat_template:
        error_at(465, &position);
        current_token.locator = empty_name_locator;
        current_token.locator.position = position;
        current_token.locator.state_flags |= nls_in_error;
        next_token();
        // The template arguments are skipped as one balanced group, so that what follows can still
        // be read as the rest of the declaration.
        if (current_token.kind == tok_less) skip_balanced_tokens();
        s.values.basic_kind = bk_error;
        s.type_error = true;
        break;
      case cat_virtual:
        if (options & dso_parameter) {
          error_at(239, &position);
          s.error = true;
        } else if (!(options & dso_member) && !(microsoft_mode() && (options & dso_explicit_specialization))) {
          error_at(240, &position);
          s.error = true;
        } else if (s.seen & seen_virtual) {
          error_at(241, &position);
          s.error = true;
        } else if (s.seen & seen_constexpr) {
          error_at(2549, &position);
          s.error = true;
        } else {
          state->specifier_flags |= dsf_virtual;
          state->virtual_position = position;
          s.seen |= seen_virtual;
        }
        next_token();
        break;
      case cat_explicit:
        if (options & dso_parameter)
          error_at(239, &position);
        else if (!(options & dso_member))
          error_at(773, &position);
        else {
          // Checked where the member is declared: only constructors.
          state->specifier_flags |= dsf_explicit;
          next_token();
          break;
        }
        s.error = true;
        next_token();
        break;
      case cat_typename:
        if (!allow_types(s)) {
          type_not_allowed(s);
          next_token();
          break;
        }
        state->type_specifier_position = position;
        // The two scanners start at different tokens: scan_dependent_typename after the keyword,
        // which is why it is consumed first, and scan_typename_specifier at the keyword itself.
        if (template_scope_depth >= 0 && (next_token_kind() == tok_identifier || next_token_kind() == tok_colon_colon ||
                                          next_token_kind() == tok_decltype)) {
          // The qualified name after it names a type: in a template's own
          // declaration a member of a class that depends on the parameters
          // is found when the arguments are known.
          next_token();
          type_operator_step(s, scan_dependent_typename());
        } else {
          type_operator_step(s, scan_typename_specifier());
        }
        break;
      case cat_decltype:
      case cat_underlying_type:
      case cat_typeof: {
        token_kind second = tok_error;
        // Two tokens are peeked at without consuming them, because only "(" followed by auto makes
        // this a placeholder. Every other operand goes through the ordinary scan below.
        if (c == cat_decltype && cpp14_mode() && peek_two_token_kinds(&second, tok_lparen) == tok_lparen &&
            second == tok_auto) {
          decltype_auto_step(s, position);
          break;
        }
        if (!allow_types(s)) {
          type_not_allowed(s);
          next_token();
          break;
        }
        state->type_specifier_position = position;
        // "decltype(e)::name" is a qualified name, "decltype(e)" alone
        // comes back as one type token ("decltype(auto)" before C++14 is
        // left to the plain decltype, which reports it).
        if (c == cat_decltype && cpp_mode()) scan_qualified_name(0, nullptr);
        // A changed token kind means that the qualified-name scan has already read the decltype.
        // An identifier is then handled like any other name, and a lone type has its result in the
        // token's locator.
        if (current_token.kind != k) {
          if (current_token.kind == tok_identifier) {
            accepted = identifier_step(s, end);
            break;
          }
          if (current_token.kind == tok_ptr_to_member) {
            // "int decltype(e)::*p": the declarator starts here.
            end = true;
            accepted = false;
            break;
          }
          type_operator_step(s, locator_special_type(&current_token.locator));
          next_token();
          break;
        }
        il_type* t = c == cat_typeof ? scan_typeof() : c == cat_decltype ? scan_decltype() : scan_underlying_type();
        type_operator_step(s, t);
        break;
      }
      case cat_bases:
        subsystem_not_available("__bases");
      case cat_overload:
        diag_at(anachronism_severity, 363, &position);
        s.seen |= seen_overload;
        next_token();
        break;
      case cat_thread:
        if (options & dso_parameter) {
          error_at(1393, &position);
          // __thread and thread_local share one modifier bit, so writing both is reported as a
          // repeat. The C11 keyword has its own flag and goes through storage_class_step.
          s.error = true;
        } else if (state->declaration_modifiers & dmod_thread) {
          error_at(1394, &position);
          s.error = true;
        } else {
          state->declaration_modifiers |= dmod_thread;
          if (!state->storage_class_position.seq) state->storage_class_position = position;
        }
        next_token();
        break;
      case cat_pixel:
        if (!allow_types(s)) {
          type_not_allowed(s);
        } else if (!s.values.vector || basic_given(s) || sign_or_length_given(s)) {
          error_at(85, &position);
          s.type_error = true;
        } else {
          s.values.length = len_pixel;
          mark_type_seen(s);
        }
        next_token();
        break;
      case cat_constexpr:
        if (options & dso_parameter) {
          error_at(239, &position);
        } else if (s.seen & seen_virtual) {
          error_at(2549, &position);
        } else if (options & dso_explicit_instantiation) {
          error_at(2596, &position);
        } else if (s.seen & seen_constexpr) {
          error_at(241, &position);
        } else {
          state->specifier_flags |= dsf_constexpr;
          state->constexpr_position = position;
          s.seen |= seen_constexpr;
          // Whether constexpr fits depends on what the declarator turns out to declare, which is
          // not known yet, so the check is queued. The refused cases above share the error mark
          // after this chain, which the break here skips.
          queue_deferred_decl_action(state, check_constexpr_declaration, true, &position);
          next_token();
          break;
        }
        s.error = true;
        next_token();
        break;
      case cat_noreturn:
        if (s.seen & seen_noreturn) {
          warning_at(241, &position);
        } else if (options & dso_parameter) {
          error_at(239, &position);
          s.error = true;
        } else {
          // The position goes into a list on the state, and the check is queued until the rest of
          // the declaration has been read. A repeat is only a warning and adds no second entry.
          append_position_list_node(&state->noreturn_positions, position);
          s.seen |= seen_noreturn;
          queue_deferred_decl_action(state, check_noreturn_declaration, true, &position);
        }
        next_token();
        break;
      case cat_other:
        end = true;
        accepted = false;
        break;
    }
    if (accepted && !end) {
      s.something_seen = true;
      started = true;
      if (!s.keep_tag_flag) tag_flag = false;
    } else if (accepted) {
      s.something_seen = true;
      started = true;
    }
    if (end) break;
    // A type keyword straight after a definition points to a missing ";". In "struct S { int a; }
    // int x;" the scan stops at the second int with the flag set and the struct as its type, and
    // message 85 is not given. A typedef in GNU C is exempt and reads on.
    if ((options & dso_report_after_definition) && s.definition_given &&
        !(gnu_c_mode() && state->storage_class_written == sc_typedef) &&
        is_type_keyword_after_definition(current_token.kind)) {
      state->specifier_flags |= dsf_type_after_definition;
      break;
    }
  }
  (void)started;
  return finish_scan(s, s.something_seen);
}

}  // namespace

// Reads a second specifier list over a state that already holds a first one. finish_scan
// overwrites the state's qualifiers, and those of the second list are ignored, so the first list's
// are saved, restored and applied to the new type. The three type fields must then be set together
// again.
void scan_secondary_decl_specifiers(std::uint32_t options, decl_parse_state* state, source_range* storage) {
  source_position position = current_token.position;
  std::uint32_t saved_qualifiers = state->specifier_qualifiers;
  // With dso_empty_ok gone the second list must hold at least one specifier. Inline and asm are
  // refused by their own steps, while a storage class is only warned about because of
  // dso_secondary.
  std::uint32_t o = (options & ~(dso_storage_class | dso_empty_ok | dso_inline | dso_asm)) | dso_secondary;
  scan_decl_specifiers(o, state, storage);
  state->specifier_qualifiers = saved_qualifiers;
  il_type* t = apply_specifier_qualifiers(state->specifier_type, state);
  state->specifier_type = state->declared_type = state->declarator_type = t;
  // The scan steps here add to specifier_flags and do not clear them, so a class or enum defined
  // in either list makes this an error.
  diag_at((state->specifier_flags & dsf_definition) ? ds_error : ds_warning, 1584, &position);
}
