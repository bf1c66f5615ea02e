// Keywords, built-in types and predeclarations.
#include "cfe/lex/keywords.h"

#include <cstring>
#include <string>

#include "cfe/driver/ctrl_fe_bridge.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_options.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/names/identifiers.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/types/target_desc.h"

// Turns the dialect, standard version and emulation settings into the words that are entered as
// keywords, and fills the operator and vector type tables. derive_keyword_switches has to run
// before enter_keywords, because condition_holds reads the switches it leaves in keyword_switches.
// enter_keywords then walks keyword_rows in order, and each row that passes its condition goes to
// enter_row, which picks an entry routine by the row's form or runs a named step.
// declare_vector_types and init_operator_name_texts stand apart from that path: each clears and
// refills its own global tables, so a repeated call starts afresh.
keyword_switch_set keyword_switches;
std::vector<il_type*> builtin_vector_types;
// Zero means the token is no operator; other values index operator_name_texts.
std::uint8_t operator_kind_of_token[token_kind_count];
// Entries point at token_names or at literals, so nothing here is to be freed. Entry 0 stays null.
const char* operator_name_texts[operator_kind_count];

// Position carries the number: the entry at index i is number i + 1, so "op_Addition" is 1 and
// "op_UnsignedRightShiftAssignment" is 49. Inserting a name shifts all that follow.
const char* const cli_operator_names[49] = {
    "op_Addition", "op_AdditionAssignment", "op_AddressOf", "op_Assign", "op_BitwiseAnd",
    "op_BitwiseAndAssignment", "op_BitwiseOr", "op_BitwiseOrAssignment", "op_Comma", "op_Decrement",
    "op_Division", "op_DivisionAssignment", "op_Equality", "op_ExclusiveOr", "op_ExclusiveOrAssignment",
    "op_Explicit", "op_False", "op_FunctionCall", "op_GreaterThan", "op_GreaterThanOrEqual",
    "op_Implicit", "op_Increment", "op_Inequality", "op_LeftShift", "op_LeftShiftAssignment",
    "op_LessThan", "op_LessThanOrEqual", "op_LogicalAnd", "op_LogicalNot", "op_LogicalOr",
    "op_MemberSelection", "op_Modulus", "op_ModulusAssignment", "op_Multiply", "op_MultiplicationAssignment",
    "op_OnesComplement", "op_PointerDereference", "op_PointerToMemberSelection", "op_RightShift",
    "op_RightShiftAssignment", "op_SignedRightShift", "op_Subscript", "op_Subtraction",
    "op_SubtractionAssignment", "op_True", "op_UnaryNegation", "op_UnaryPlus", "op_UnsignedRightShift",
    "op_UnsignedRightShiftAssignment",
};

namespace {

// Each value needs a case in condition_holds. One without a case falls through to false there, and
// its rows are silently left out.
enum keyword_condition {
  kc_always, kc_default, kc_vector, kc_knr_const, kc_knr_volatile, kc_knr_signed, kc_not_knr, kc_c_bool,
  kc_gnu, kc_c99_not_gnu, kc_c99, kc_c99_or_gnu, kc_c_static_assert, kc_c_ms_static_assert, kc_c11,
  kc_c11_alignas, kc_c11_alignof, kc_c11_thread_local, kc_restrict, kc_ms_underscore_restrict,
  kc_other_underscore_restrict, kc_func, kc_ms, kc_ms_int8, kc_ms_int16, kc_ms_int32, kc_ms_int64, kc_ms_cpp,
  kc_ms_1300, kc_ms_nullptr, kc_cli, kc_cx, kc_cli_not_cx, kc_type_traits, kc_gnu_c_pre99, kc_gnu_cpp,
  kc_gnu_cpp_30400, kc_gnu_40000, kc_gnu_40700, kc_gnu_attribute, kc_microsoft_16, kc_ms_16, kc_asm, kc_cpp,
  kc_anachronisms, kc_wchar_t, kc_char16_32, kc_bool_word, kc_bool, kc_alternative_tokens, kc_rtti, kc_no_rtti,
  kc_namespaces, kc_no_namespaces, kc_typename, kc_no_typename, kc_explicit, kc_export, kc_cpp_static_assert,
  kc_gnu_cpp_decltype, kc_decltype_word, kc_nullptr, kc_noexcept, kc_constexpr, kc_cpp_alignas, kc_cpp_alignof,
  kc_ms_wchar, kc_c_inline, kc_thread, kc_cpp_thread_local,
};

// The form decides how a row's other fields are read: with kf_step the spelling names a routine
// for run_step and is no keyword, and with both kf_step and kf_reserved the kind is ignored.
enum keyword_form { kf_plain, kf_short, kf_gnu, kf_reserved, kf_directive, kf_step };

struct keyword_row {
  keyword_condition condition;
  keyword_form form;
  const char* spelling;
  token_kind kind;
};

// The macro's arguments follow the field order of keyword_row. Row order is entry order, so a
// kf_step row runs at its place among the keywords around it.
const keyword_row keyword_rows[] = {
#define KEYWORD(condition, form, spelling, kind) {condition, form, spelling, kind},
#include "cfe/lex/keyword_steps.def"
#undef KEYWORD
};

// Kinds are found by comparing these texts with token_names, so each name must be spelled there
// exactly; otherwise kind_of_spelling answers tok_error for it.
const char* const ms_type_trait_keywords[] = {
    "__has_assign", "__has_copy", "__has_user_destructor", "__has_finalizer", "__is_delegate",
    "__is_interface_class", "__is_ref_array", "__is_ref_class", "__is_sealed", "__is_simple_value_class",
    "__is_value_class", "__is_valid_winrt_type",
};
const char* const type_trait_keywords[] = {
    "__has_nothrow_assign", "__has_nothrow_constructor", "__has_nothrow_copy", "__has_trivial_assign",
    "__has_trivial_constructor", "__has_trivial_copy", "__has_trivial_destructor", "__has_virtual_destructor",
    "__is_abstract", "__is_base_of", "__is_class", "__is_convertible_to", "__is_empty", "__is_enum",
    "__is_pod", "__is_polymorphic", "__is_union", "__is_trivial", "__is_standard_layout",
    "__is_trivially_copyable", "__is_literal_type", "__has_trivial_move_constructor",
    "__has_trivial_move_assign", "__has_nothrow_move_assign", "__is_constructible",
    "__is_nothrow_constructible", "__is_trivially_constructible", "__is_destructible",
    "__is_nothrow_destructible", "__is_trivially_destructible", "__is_nothrow_assignable",
    "__is_trivially_assignable", "__underlying_type", "__is_final", "__is_assignable",
};

// Kind of a token by its spelling (the first kind with that spelling).
token_kind kind_of_spelling(const char* spelling) {
  for (int k = 0; k < tok_last; ++k)
    if (std::strcmp(token_names[k], spelling) == 0) return static_cast<token_kind>(k);
  return tok_error;
}

bool condition_holds(keyword_condition condition) {
  const front_end_settings& S = fe_settings;
  const keyword_switch_set& K = keyword_switches;
  const bool cpp = S.language_dialect == dialect_cpp;
  const bool knr = S.language_dialect == dialect_knr_c;
  // Any dialect but C++, so K&R C counts as well; std_c is the narrower test.
  const bool c = !cpp;
  const bool std_c = S.language_dialect == dialect_c;
  const bool gnu = S.gnu_c_mode || S.gnu_cpp_mode;
  const bool ms = S.microsoft_mode != 0;
  const long msv = S.microsoft_version;
  const bool cli = S.cppcli_enabled || S.cppcx_enabled;
  const bool c99 = c && S.std_version >= 199901;
  auto sw = [&](fe_option_number n) { return S.sw[n] != 0; };
  // ik_none means the target has no integer kind of that many bytes, and the sized Microsoft
  // keyword is then not entered.
  auto has_width = [](int bytes) { return targ_integer_kind_for_size(static_cast<std::uint64_t>(bytes), true) != ik_none; };
  switch (condition) {
    case kc_always: return true;
    case kc_default: return !(ms && msv >= 1400);
    case kc_vector: return vector_keywords != 0;
    case kc_knr_const: return knr && knr_keyword_switches[0];
    case kc_knr_volatile: return knr && knr_keyword_switches[1];
    case kc_knr_signed: return knr && knr_keyword_switches[2];
    case kc_not_knr: return !knr;
    case kc_c_bool: return K.c_bool;
    case kc_gnu: return gnu;
    // Cannot hold together with kc_gnu, so a word may have one row under each and still be entered
    // once.
    case kc_c99_not_gnu: return !gnu && c99;
    case kc_c99: return c99;
    case kc_c99_or_gnu: return c99 || gnu;
    // In Microsoft mode the switch can be on through the compiler version alone. With version 1600
    // and standard 199901 this answers false while kc_c_ms_static_assert answers true.
    case kc_c_static_assert: return c && K.static_assert_kw && !(ms && S.std_version < 201112);
    case kc_c_ms_static_assert: return c && K.static_assert_kw && ms && msv >= 1600;
    case kc_c11: return c && S.std_version >= 201112;
    case kc_c11_alignas: return c && S.std_version >= 201112 && K.alignas_kw;
    case kc_c11_alignof: return c && S.std_version >= 201112 && K.alignof_kw;
    case kc_c11_thread_local: return c && S.std_version >= 201112 && K.thread_local_kw;
    case kc_restrict: return sw(opt_restrict);
    // One switch serves two conditions that exclude each other, so Microsoft mode can be given a
    // different row from the other modes.
    case kc_ms_underscore_restrict: return K.underscore_restrict && ms;
    case kc_other_underscore_restrict: return K.underscore_restrict && !ms;
    case kc_func: return c99 || gnu || (cpp && S.std_version >= 201103);
    case kc_ms: return ms;
    case kc_ms_int8: return ms && has_width(1);
    case kc_ms_int16: return ms && has_width(2);
    case kc_ms_int32: return ms && has_width(4);
    case kc_ms_int64: return ms && has_width(8);
    case kc_ms_cpp: return ms && cpp;
    case kc_ms_1300: return ms && msv >= 1300;
    case kc_ms_nullptr: return ms && sw(opt_nullptr);
    case kc_cli: return cli;
    case kc_cx: return cli && S.cppcx_enabled;
    case kc_cli_not_cx: return cli && !S.cppcx_enabled;
    case kc_type_traits: return sw(opt_type_traits_helpers) || (ms && msv >= 1400);
    case kc_gnu_c_pre99: return S.gnu_c_mode && S.std_version < 199901;
    case kc_gnu_cpp: return S.gnu_cpp_mode;
    case kc_gnu_cpp_30400: return S.gnu_cpp_mode && S.gnu_version >= 30400;
    case kc_gnu_40000: return gnu && S.gnu_version >= 40000;
    case kc_gnu_40700: return gnu && S.gnu_version >= 40700;
    case kc_gnu_attribute: return K.gnu_attribute;
    case kc_microsoft_16: return sw(opt_microsoft_16);
    case kc_ms_16: return sw(opt_microsoft_16) && ms;
    // Three settings turn this off: standard C in strict mode, standard C in Microsoft mode, and
    // GNU C from 199901 on. GNU C at 199409 keeps the word unless strict mode applies; K&R C is
    // not std_c, so just the GNU test can affect it.
    case kc_asm:
      return !((std_c && S.strict_mode) || (std_c && ms) || (S.gnu_c_mode && S.std_version >= 199901));
    case kc_cpp: return cpp;
    case kc_anachronisms: return cpp && sw(opt_anachronisms);
    case kc_wchar_t: return cpp && sw(opt_wchar_t_keyword);
    case kc_char16_32: return cpp && char16_char32_keywords;
    // Differs from kc_bool for Microsoft versions below 1310: at 1300 with the option on, kc_bool
    // holds and this does not.
    case kc_bool_word: return cpp && sw(opt_bool) && !(ms && msv < 1310);
    case kc_bool: return cpp && sw(opt_bool);
    case kc_alternative_tokens: return cpp && sw(opt_alternative_tokens);
    case kc_rtti: return cpp && sw(opt_rtti);
    // This and the other "no" conditions complement their partner within C++ alone; in C both
    // answer false.
    case kc_no_rtti: return cpp && !sw(opt_rtti);
    case kc_namespaces: return cpp && sw(opt_namespaces);
    case kc_no_namespaces: return cpp && !sw(opt_namespaces);
    case kc_typename: return cpp && sw(opt_typename);
    case kc_no_typename: return cpp && !sw(opt_typename);
    case kc_explicit: return cpp && sw(opt_explicit);
    case kc_export: return cpp && K.export_templates;
    case kc_cpp_static_assert: return cpp && K.static_assert_kw;
    case kc_gnu_cpp_decltype: return cpp && K.decltype_kw && S.gnu_cpp_mode;
    // For GNU C++ 40300 and later before C++11 this is false while kc_gnu_cpp_decltype is true.
    // From 201103 in GNU C++ both hold.
    case kc_decltype_word: return cpp && K.decltype_kw && !K.decltype_underscore_only;
    case kc_nullptr: return cpp && sw(opt_nullptr);
    case kc_noexcept: return cpp && K.noexcept_kw;
    case kc_constexpr: return cpp && K.constexpr_kw;
    case kc_cpp_alignas: return cpp && K.alignas_kw;
    case kc_cpp_alignof: return cpp && K.alignof_kw;
    case kc_ms_wchar: return ms && msv >= 1300;
    case kc_c_inline: return !(ms && msv >= 1300) && c_inline_keyword;
    case kc_thread: return K.thread_kw;
    case kc_cpp_thread_local: return cpp && K.thread_local_kw;
  }
  return false;
}

// The names must match the kf_step spellings of the table; an unknown name does nothing and gives
// no message.
void run_step(const char* name) {
  if (std::strcmp(name, "multiword_keywords") == 0) {
    init_multiword_keyword_table();
  } else if (std::strcmp(name, "type_trait_keywords") == 0) {
    enter_type_trait_keywords();
  } else if (std::strcmp(name, "safe_cast") == 0) {
    // Interned without a token kind, unlike the keyword forms. The 9 is the length without the
    // terminator.
    intern_identifier("safe_cast", 9);
  } else if (std::strcmp(name, "cli_operator_names") == 0) {
    for (const char* n : cli_operator_names) intern_identifier(n, std::strlen(n));
  }
}

void enter_row(const keyword_row& r) {
  switch (r.form) {
    case kf_plain: enter_keyword(r.spelling, r.kind); break;
    case kf_short: enter_keyword_with_short_form(r.spelling, r.kind); break;
    case kf_gnu: enter_gnu_keyword_forms(r.spelling, r.kind); break;
    case kf_reserved: reserve_future_keyword(r.spelling); break;
    case kf_directive: enter_directive_keyword(r.spelling, r.kind); break;
    case kf_step: run_step(r.spelling); break;
  }
}

}  // namespace

// Reads the settings once, so a later change to the dialect, standard or emulation needs another
// call before the keywords are entered.
void derive_keyword_switches() {
  const front_end_settings& S = fe_settings;
  keyword_switch_set& K = keyword_switches;
  // Clears what an earlier call left, so a switch added to the set but not assigned below starts
  // out false.
  K = keyword_switch_set{};
  const bool cpp = S.language_dialect == dialect_cpp;
  const bool c = !cpp;
  const bool ms = S.microsoft_mode != 0;
  const long msv = S.microsoft_version;
  const bool cpp11 = cpp && S.std_version >= 201103;
  const bool c11 = c && S.std_version >= 201112;
  const bool gnu = S.gnu_c_mode || S.gnu_cpp_mode;
  K.c_bool = (c && S.std_version >= 199901) || S.gnu_c_mode || (ms && c && msv >= 1800);
  K.static_assert_kw = c11 || cpp11 || (ms && msv >= 1600) || (S.gnu_c_mode && S.gnu_version >= 40600);
  K.alignas_kw = K.alignof_kw = c11 || cpp11;
  // A thread-storage option given by the user wins in both directions and drives both words. Given
  // as off in C++11, it leaves thread_local_kw and thread_kw false; when not given, the standard
  // decides the first and the GNU version the second.
  bool tls_given = fe_given(opt_thread_local_storage);
  K.thread_local_kw = tls_given ? S.sw[opt_thread_local_storage] != 0 : (c11 || cpp11);
  K.thread_kw = tls_given ? S.sw[opt_thread_local_storage] != 0 : (gnu && S.gnu_version >= 30300);
  // Giving opt_restrict, on or off, cancels the Microsoft default; the GNU modes keep the switch
  // regardless.
  K.underscore_restrict = (ms && msv >= 1400 && !fe_given(opt_restrict)) || gnu;
  K.gnu_attribute = gnu;
  // Example: GNU C++ 40400 with a standard before 201103 gets decltype_kw together with
  // decltype_underscore_only, so the plain word stays free for programs to use.
  bool gnu_cpp_pre11 = S.gnu_cpp_mode && !cpp11 && S.gnu_version >= 40300;
  K.decltype_kw = cpp11 || (ms && cpp && msv >= 1600) || gnu_cpp_pre11;
  K.decltype_underscore_only = gnu_cpp_pre11;
  K.noexcept_kw = K.constexpr_kw = cpp11;
  K.export_templates = S.export_templates_supported != 0;
}

// Searches the table rather than the identifier table, because the rows in question are not
// entered while the GNU modes are off. In a GNU mode the answer is false at once.
bool is_gnu_keyword_spelling(const char* name) {
  const front_end_settings& S = fe_settings;
  // The tests run left to right, so null, empty and one-character names stop before any read past
  // their end, and name + 2 is valid below.
  if (!name || name[0] != '_' || name[1] != '_' || S.gnu_c_mode || S.gnu_cpp_mode) return false;
  const std::size_t n = std::strlen(name);
  for (const keyword_row& r : keyword_rows) {
    // Three GNU conditions count; a row under another one, such as kc_gnu_40700, is not recognised
    // here.
    if (r.condition != kc_gnu && r.condition != kc_gnu_40000 && r.condition != kc_gnu_attribute) continue;
    if (r.form != kf_plain && r.form != kf_gnu) continue;
    const char* sp = r.spelling;
    // Lengths separate the forms. For a row "asm", m is 3: "__asm" has n = 5 and "__asm__" has n =
    // 7 with "__" at offset 5, while "__asmx" with n = 6 is refused. For a row "__x", m is also 3
    // and "__x__" has n = 5.
    const std::size_t m = std::strlen(sp);
    if (std::strcmp(name, sp) == 0 && sp[0] == '_') return true;
    if (r.form != kf_gnu) continue;
    // "__x__" for "__x", "__x" and "__x__" for "x".
    if (sp[0] == '_') {
      if (n == m + 2 && std::strncmp(name, sp, m) == 0 && std::strcmp(name + m, "__") == 0) return true;
    } else if (std::strncmp(name + 2, sp, m) == 0 && (n == m + 2 || (n == m + 4 && std::strcmp(name + m + 2, "__") == 0))) {
      return true;
    }
  }
  return false;
}

// The short form drops the first character, so "__x" also enters "_x". The spelling must not be
// empty.
void enter_keyword_with_short_form(const char* spelling, token_kind kind) {
  enter_keyword(spelling, kind);
  enter_keyword(spelling + 1, kind);
}

// A spelling that starts with an underscore gives two entries, itself and the form with "__"
// added. Any other gives "__x" and "__x__", and the plain word too when the option allows it.
void enter_gnu_keyword_forms(const char* spelling, token_kind kind) {
  // The forms are built in a small buffer; fixed spellings always fit.
  char buffer[49];
  std::size_t n = std::strlen(spelling);
  if (spelling[0] == '_') {
    // 46 characters, two underscores and the terminator fill the 49 bytes exactly.
    if (n > 46) assertion_failed("fe_init", 549);
    enter_keyword(spelling, kind);
    std::memcpy(buffer, spelling, n);
    // Three bytes, so the terminator comes along; the copy before it left that out.
    std::memcpy(buffer + n, "__", 3);
    enter_keyword(buffer, kind);
    return;
  }
  // Underscores go on both sides here, hence the lower limit: 2 + 44 + 2 + 1 = 49.
  if (n > 44) assertion_failed("fe_init", 536);
  // The bare word may be an ordinary name in a program, so it depends on the option; the
  // underscored forms do not.
  if (fe_settings.sw[opt_nonstd_gnu_keywords]) enter_keyword(spelling, kind);
  buffer[0] = buffer[1] = '_';
  // Copies the terminator too, which makes the first form complete. For "asm" the buffer holds
  // "__asm", and the next copy writes "__" and a new terminator from offset 5.
  std::memcpy(buffer + 2, spelling, n + 1);
  enter_keyword(buffer, kind);
  std::memcpy(buffer + 2 + n, "__", 3);
  enter_keyword(buffer, kind);
}

// Enters the word under tok_unimplemented instead of a kind of its own, then marks the symbol that
// enter_keyword returns.
void reserve_future_keyword(const char* spelling) {
  fe_symbol* s = enter_keyword(spelling, tok_unimplemented);
  s->extra = 562;
}

void enter_directive_keyword(const char* spelling, token_kind kind) {
  fe_symbol* s = enter_keyword(spelling, kind);
  // The data field serves as a set of bits here, not as an address. Or-ing in bit 16 keeps
  // whatever enter_keyword has stored in the others.
  s->data = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(s->data) | (std::uintptr_t{1} << 16));
}

// Rows are tested independently, so two rows with one spelling are both entered when both
// conditions hold, in table order.
void enter_keywords() {
  for (const keyword_row& r : keyword_rows)
    if (condition_holds(r.condition)) enter_row(r);
}

// Tests no trait condition itself; when reached through run_step, the condition of the step's row
// has already decided. The Microsoft names additionally need Microsoft mode.
void enter_type_trait_keywords() {
  if (fe_settings.microsoft_mode)
    for (const char* k : ms_type_trait_keywords) enter_keyword(k, kind_of_spelling(k));
  for (const char* k : type_trait_keywords) enter_keyword(k, kind_of_spelling(k));
}

// A call made before any scope is open returns quietly and is not made up for later, so the file
// scope has to be pushed first.
void enter_cxx_predeclarations() {
  // The predeclared namespaces need the unit's file scope; the classes and
  // routines of the run-time support come with the declaration processing.
  if (fe_settings.language_dialect != dialect_cpp || scope_stack_depth < 0) return;
  declare_std_namespace();
  declare_cxxabiv1_namespace();
}

// Position is the contract: slots 0 to 10 hold the vector types, 11 the volatile unsigned short
// vector, 12 to 16 double, float, void, volatile void and volatile double, and the integers start
// at 17. An insertion anywhere but at the end moves every later slot.
void declare_vector_types() {
  // The intrinsic declarations of the target take these types by slot.
  std::vector<il_type*>& v = builtin_vector_types;
  // Drops the pointers without freeing the types, and makes the slots count from 0 again.
  v.clear();
  static const vector_kind order[] = {vk_boolean_short, vk_boolean_long, vk_boolean_char,  vk_float,
                                      vk_pixel,         vk_signed_short, vk_signed_long,   vk_signed_char,
                                      vk_unsigned_short, vk_unsigned_long, vk_unsigned_char};
  // Indexed by vector kind. Kinds absent from the order list stay null, so later uses must keep to
  // kinds in that list.
  il_type* vectors[vk_last] = {};
  for (vector_kind k : order) v.push_back(vectors[k] = get_vector_type(k));
  v.push_back(make_qualified_type(vectors[vk_unsigned_short], tq_volatile));
  il_type* double_type = get_float_type(fk_double);
  il_type* float_type = get_float_type(fk_float);
  il_type* void_type = get_void_type();
  il_type* volatile_void = make_qualified_type(void_type, tq_volatile);
  v.insert(v.end(), {double_type, float_type, void_type, volatile_void, make_qualified_type(double_type, tq_volatile)});
  // Not initialised: entries below ik_char hold no value, and the loops that read the array must
  // not start lower than the one that fills it.
  il_type* integers[ik_unsigned_long_long + 1];
  for (int k = ik_char; k <= ik_unsigned_long_long; ++k) integers[k] = get_integer_type(static_cast<integer_kind>(k));
  // Starts at ik_signed_char, whereas the pointer loops further down start at ik_char, so the
  // integer slots and the pointer slots do not line up one to one.
  for (int k = ik_signed_char; k <= ik_unsigned_long_long; ++k) v.push_back(integers[k]);
  // Has its own slot whichever integer kind the target chooses, so the same type may appear twice
  // in the list.
  v.push_back(get_integer_type(static_cast<integer_kind>(TARG_SIZE_T_INT_KIND)));
  // Uses the same order as the vectors themselves, so the pointer types run parallel to slots 0 to
  // 10.
  for (vector_kind k : order) v.push_back(make_pointer_type(vectors[k]));
  static const vecreg_kind registers[] = {vregk_signed_char,  vregk_unsigned_char, vregk_signed_short,
                                          vregk_unsigned_short, vregk_signed_long, vregk_unsigned_long,
                                          vregk_float};
  // Each register type is followed directly by its pointer type, giving 14 slots for the seven
  // kinds.
  for (vecreg_kind k : registers) {
    il_type* r = get_vecreg_type(k);
    v.push_back(r);
    v.push_back(make_pointer_type(r));
  }
  v.insert(v.end(), {make_pointer_type(float_type), make_pointer_type(void_type), make_pointer_type(volatile_void)});
  for (int k = ik_char; k <= ik_unsigned_long_long; ++k) v.push_back(make_pointer_type(integers[k]));
  for (int k = ik_char; k <= ik_unsigned_long_long; ++k)
    v.push_back(make_pointer_type(make_qualified_type(integers[k], tq_const)));
  v.push_back(make_pointer_type(make_qualified_type(void_type, tq_const)));
  v.push_back(make_pointer_type(make_qualified_type(float_type, tq_const)));
}

// Works in two passes over token_names: the first gives each token its operator kind by comparing
// spellings, the second turns those kinds into the text for each operator. The second relies on
// the finished result of the first.
void init_operator_name_texts() {
  // The index is the operator kind. Kinds 3 and 4 are null because no single token spells them,
  // and 41 and 42 are listed by their opening bracket alone.
  static const char* const operator_spellings[operator_kind_count] = {
      nullptr, "new", "delete", nullptr, nullptr, "+", "-", "*", "/", "%", "^", "&", "|", "~", "!", "=",
      "<", ">", "+=", "-=", "*=", "/=", "%=", "^=", "&=", "|=", "<<", ">>", ">>=", "<<=", "==", "!=",
      "<=", ">=", "&&", "||", "++", "--", ",", "->*", "->", "(", "[", "?", "<?", ">?",
  };
  for (std::uint8_t& k : operator_kind_of_token) k = 0;
  for (const char*& t : operator_name_texts) t = nullptr;
  for (int k = 0; k < tok_last; ++k) {
    // Starts at 1 because 0 stands for "no operator".
    for (int c = 1; c < operator_kind_count; ++c) {
      const char* s = operator_spellings[c];
      if (!s || std::strcmp(token_names[k], s) != 0) continue;
      // Spellings of the multi-word and alternative kinds are not operators.
      if (k >= tok_for_each && k <= tok_partial) continue;
      // Kinds stay below 46, so the narrowing to one byte loses nothing.
      operator_kind_of_token[k] = static_cast<std::uint8_t>(c);
      break;
    }
  }
  // Tokens sharing an operator kind have equal spellings, so it does not matter which one writes
  // the text last. Kinds 41 and 42 get the full pair: the token "(" yields "()".
  for (int k = 0; k < tok_last; ++k) {
    int c = operator_kind_of_token[k];
    if (!c) continue;
    operator_name_texts[c] = c == 41 ? "()" : c == 42 ? "[]" : token_names[k];
  }
  // No token maps to kinds 3 and 4: "new" gives 1 and "delete" gives 2. Their texts are therefore
  // set by hand, after the clearing above that would wipe them.
  operator_name_texts[3] = "new[]";
  operator_name_texts[4] = "delete[]";
}
