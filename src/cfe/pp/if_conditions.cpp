// #if conditions and System V assertions.
#include "cfe/pp/if_conditions.h"

#include <cstring>
#include <string>

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/pp/directives.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/nesting.h"
#include "cfe/names/identifiers.h"
#include "cfe/il/il_types.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/pp/operator_macros.h"
#include "cfe/lex/scanner.h"
#include "cfe/types/target_int.h"
#include "cfe/lex/tokens.h"

namespace {

// --- Evaluation -----------------------------------------------------------------------------

// A value of #if arithmetic: the widest integer kinds of the target.
struct if_value {
  // Two's complement bits whatever the signedness: -1 is held as 64 one bits, and is_unsigned
  // alone decides whether that reads as -1 or as 18446744073709551615.
  std::uint64_t bits;
  bool is_unsigned;
};

// Recursive descent over current_token, computing the value while parsing. Calls nest as comma,
// conditional, binary, unary, primary, and a parenthesis leads back to comma. Each method starts
// with its first token current and, on success, leaves the token after its operand current.
// Operands that are not selected are still parsed in full, with unevaluated raised around them.
struct evaluator {
  // Once set it stays set: the parsing methods then return early, and the value they hand back
  // means nothing.
  bool failed = false;
  // Operands of && || ?: that are not evaluated report no arithmetic
  // messages.
  int unevaluated = 0;

  // Reports at the current token, which is why callers must not advance before calling it. Only
  // the first failure gives a message; later ones just unwind.
  void fail(int message) {
    // An error the scanner reported (in an assertion test) is not repeated.
    if (!failed && !directive_error_reported) error_at(message, &current_token.position);
    failed = true;
  }
  void arithmetic_warning(int message, const source_position& pos) {
    if (!unevaluated && !failed) warning_at(message, &pos);
  }

  // An unsigned value is never negative, even with bit 63 set.
  static bool negative(const if_value& v) { return !v.is_unsigned && (v.bits >> 63); }

  if_value primary() {
    if (failed) return {0, false};
    switch (current_token.kind) {
      case tok_int_constant:
      case tok_char_constant: {
        il_constant* c = &current_token.constant;
        // The constant is read out before next_token, since c points into current_token and the
        // next token overwrites it.
        if_value v{c->integer_value.bits, c->kind == ck_integer && !constant_is_signed(c)};
        if (c->kind != ck_integer) {
          fail(31);
          return {0, false};
        }
        next_token();
        return v;
      }
      // These count as signed 1 and 0, so they do not turn the surrounding arithmetic unsigned.
      case tok_true:
      case tok_false: {
        if_value v{current_token.kind == tok_true ? 1u : 0u, false};
        next_token();
        return v;
      }
      case tok_lparen: {
        next_token();
        // Inside parentheses the full grammar applies again, the comma operator included.
        if_value v = comma();
        if (failed) return v;
        if (current_token.kind != tok_rparen) {
          fail(18);
          return v;
        }
        next_token();
        return v;
      }
      // Literals that can never be an integer operand get their own message instead of the general
      // "no expression here" error 29 of the default case.
      case tok_float_constant:
      case tok_string_literal:
      case tok_user_defined_literal:
        fail(31);
        return {0, false};
      case tok_plus_plus:
      case tok_minus_minus:
      case tok_equal:
        fail(60);
        return {0, false};
      default:
        fail(29);
        return {0, false};
    }
  }

  // Operators apply from the right by recursion: for "-~0" the inner call yields all ones (-1),
  // and the negation then gives 1.
  if_value unary() {
    // Every nesting (parentheses, operators, ?:) passes through here.
    check_nesting_depth("#if expression");
    if (failed) return {0, false};
    token_kind k = current_token.kind;
    source_position pos = current_token.position;
    switch (k) {
      case tok_plus:
        next_token();
        return unary();
      case tok_minus: {
        next_token();
        if_value v = unary();
        // The smallest signed value has no positive counterpart, so its negation wraps to itself
        // and is warned about.
        if (!v.is_unsigned && v.bits == (std::uint64_t{1} << 63)) arithmetic_warning(61, pos);
        // Negation modulo 2^64 on the bits, which suits both kinds: an unsigned 1 becomes
        // 18446744073709551615 and stays unsigned.
        v.bits = ~v.bits + 1;
        return v;
      }
      case tok_tilde: {
        next_token();
        if_value v = unary();
        v.bits = ~v.bits;
        return v;
      }
      case tok_exclaim: {
        next_token();
        if_value v = unary();
        return {v.bits == 0 ? 1u : 0u, false};
      }
      default:
        return primary();
    }
  }

  // Higher binds tighter. 0 means "not a binary operator" and is what ends the loop in binary;
  // "?", ":" and "," fall there and are left to conditional and comma.
  static int precedence(token_kind k) {
    switch (k) {
      case tok_star: case tok_slash: case tok_percent: return 10;
      case tok_plus: case tok_minus: return 9;
      case tok_shift_left: case tok_shift_right: return 8;
      case tok_less: case tok_greater: case tok_less_equal: case tok_greater_equal: return 7;
      case tok_equal_equal: case tok_exclaim_equal: return 6;
      case tok_amp: return 5;
      case tok_caret: return 4;
      case tok_bar: return 3;
      case tok_amp_amp: return 2;
      case tok_bar_bar: return 1;
      default: return 0;
    }
  }

  // Computes one binary operator other than && and ||, which binary handles itself. If either
  // operand is unsigned, both are taken as unsigned; shifts are the exception.
  if_value apply(token_kind op, if_value a, if_value b, const source_position& pos) {
    bool u = a.is_unsigned || b.is_unsigned;
    std::int64_t sa = static_cast<std::int64_t>(a.bits), sb = static_cast<std::int64_t>(b.bits);
    switch (op) {
      case tok_star: {
        // The product is formed in unsigned arithmetic, where wrapping is defined; the signed
        // builtin only detects the overflow. Addition and subtraction below work the same way.
        std::uint64_t r = a.bits * b.bits;
        if (!u) {
          std::int64_t out;
          if (__builtin_mul_overflow(sa, sb, &out)) arithmetic_warning(61, pos);
        }
        return {r, u};
      }
      case tok_slash:
      case tok_percent: {
        // Division by zero fails the condition only where it is evaluated: "0 && 1 / 0" passes
        // through here with unevaluated at 1 and quietly gets 0.
        if (b.bits == 0) {
          if (!unevaluated && !failed) {
            error_at(39, &pos);
            failed = true;
          }
          return {0, u};
        }
        if (u) return {op == tok_slash ? a.bits / b.bits : a.bits % b.bits, true};
        // The quotient 2^63 does not fit, and dividing these on the host is undefined behaviour,
        // so the wrapped quotient and the remainder 0 are supplied by hand.
        if (sa == INT64_MIN && sb == -1) {
          arithmetic_warning(61, pos);
          return {op == tok_slash ? a.bits : 0, false};
        }
        return {static_cast<std::uint64_t>(op == tok_slash ? sa / sb : sa % sb), false};
      }
      case tok_plus: {
        if (!u) {
          std::int64_t out;
          if (__builtin_add_overflow(sa, sb, &out)) arithmetic_warning(61, pos);
        }
        return {a.bits + b.bits, u};
      }
      case tok_minus: {
        if (!u) {
          std::int64_t out;
          if (__builtin_sub_overflow(sa, sb, &out)) arithmetic_warning(61, pos);
        }
        return {a.bits - b.bits, u};
      }
      case tok_shift_left:
      case tok_shift_right: {
        // The result has the left operand's kind.
        bool left = op == tok_shift_left;
        // Must come before the range test: a count of -1 has huge bits and would otherwise be
        // reported as too large (63) instead of negative (62).
        if (negative(b)) {
          arithmetic_warning(62, pos);
          return {0, a.is_unsigned};
        }
        // A host shift by 64 or more is undefined, so the result is given directly: 0, or all ones
        // for a negative value shifted right, as if the sign had filled every bit.
        if (b.bits >= 64) {
          arithmetic_warning(63, pos);
          if (!left && negative(a)) return {~std::uint64_t{0}, false};
          return {0, a.is_unsigned};
        }
        unsigned n = static_cast<unsigned>(b.bits);
        if (left) return {a.bits << n, a.is_unsigned};
        // Shifting the signed copy brings in sign bits: -8 >> 1 gives -4.
        if (negative(a)) return {static_cast<std::uint64_t>(sa >> n), false};
        return {a.bits >> n, a.is_unsigned};
      }
      // Comparisons yield a signed 0 or 1, but the operands still follow the common kind: "-1 <
      // 0u" compares 18446744073709551615 with 0 and is false.
      case tok_less: return {u ? a.bits < b.bits : sa < sb, false};
      case tok_greater: return {u ? a.bits > b.bits : sa > sb, false};
      case tok_less_equal: return {u ? a.bits <= b.bits : sa <= sb, false};
      case tok_greater_equal: return {u ? a.bits >= b.bits : sa >= sb, false};
      // Equality needs no signed variant, since equal bits mean equal values once both operands
      // have the common kind.
      case tok_equal_equal: return {a.bits == b.bits, false};
      case tok_exclaim_equal: return {a.bits != b.bits, false};
      case tok_amp: return {a.bits & b.bits, u};
      case tok_caret: return {a.bits ^ b.bits, u};
      case tok_bar: return {a.bits | b.bits, u};
      default: return {0, false};
    }
  }

  // Precedence climbing: takes operators of at least min_precedence and reads each right operand
  // with p + 1, which makes equal operators group to the left. For "8 - 3 - 2" the right operand
  // stops at 3, the loop forms 5, then takes the second minus and gives 3.
  if_value binary(int min_precedence) {
    if_value left = unary();
    for (;;) {
      if (failed) return left;
      token_kind op = current_token.kind;
      int p = precedence(op);
      if (p == 0 || p < min_precedence) return left;
      source_position pos = current_token.position;
      next_token();
      if (op == tok_amp_amp || op == tok_bar_bar) {
        // The left operand already settles the result. The right one must still be parsed to reach
        // the end of the expression, but its arithmetic reports nothing; syntax errors in it still
        // count.
        bool short_circuit = op == tok_amp_amp ? left.bits == 0 : left.bits != 0;
        if (short_circuit) ++unevaluated;
        if_value right = binary(p + 1);
        if (short_circuit) --unevaluated;
        bool result = op == tok_amp_amp ? (left.bits != 0 && right.bits != 0) : (left.bits != 0 || right.bits != 0);
        left = {result ? 1u : 0u, false};
        continue;
      }
      if_value right = binary(p + 1);
      left = apply(op, left, right, pos);
    }
  }

  // Both arms are parsed and the counter silences the one not chosen. The second arm recurses
  // here, so "a ? b : c ? d : e" groups to the right.
  if_value conditional() {
    if_value cond = binary(1);
    if (failed || current_token.kind != tok_question) return cond;
    next_token();
    bool take_first = cond.bits != 0;
    if (!take_first) ++unevaluated;
    if_value first = comma();
    if (!take_first) --unevaluated;
    if (failed) return first;
    if (current_token.kind != tok_colon) {
      fail(53);
      return first;
    }
    next_token();
    if (take_first) ++unevaluated;
    if_value second = conditional();
    if (take_first) --unevaluated;
    // The arm not taken still affects the type: "1 ? -1 : 0u" yields -1 as an unsigned value, so
    // comparing it "> 0" is true.
    bool u = first.is_unsigned || second.is_unsigned;
    return {take_first ? first.bits : second.bits, u};
  }

  if_value comma() {
    if_value v = conditional();
    while (!failed && current_token.kind == tok_comma) {
      next_token();
      v = conditional();
    }
    return v;
  }
};

// --- Assertions ------------------------------------------------------------------------------

struct answer {
  answer* next;
  const char* text;
};
// One asserted name with its list of distinct answers. Nodes and their strings live in region
// storage, so removal only unlinks them.
struct predicate {
  predicate* next;
  const char* name;
  answer* answers;
};
predicate* predicates = nullptr;

char* permanent_copy(const std::string& text) {
  char* p = static_cast<char*>(alloc_in_region(text.size() + 1, 0));
  // The extra byte copies the terminator, which the strcmp lookups rely on.
  std::memcpy(p, text.data(), text.size() + 1);
  return p;
}

predicate* find_predicate(const char* name) {
  for (predicate* p = predicates; p; p = p->next)
    if (std::strcmp(p->name, name) == 0) return p;
  return nullptr;
}

predicate* find_or_add_predicate(const char* name) {
  if (predicate* p = find_predicate(name)) return p;
  auto* p = static_cast<predicate*>(alloc_in_region(sizeof(predicate), 0));
  p->name = permanent_copy(name);
  p->next = predicates;
  predicates = p;
  return p;
}

answer* find_answer(predicate* p, const char* text) {
  for (answer* a = p->answers; a; a = a->next)
    if (std::strcmp(a->text, text) == 0) return a;
  return nullptr;
}

// Keeps answers distinct, so that removing the first match in do_unassert_directive removes the
// answer entirely.
void add_answer(predicate* p, const char* text) {
  if (find_answer(p, text)) return;
  auto* a = static_cast<answer*>(alloc_in_region(sizeof(answer), 0));
  a->text = permanent_copy(text);
  a->next = p->answers;
  p->answers = a;
}

// text_end points at the last character, not past it, hence the + 1. Tokens without source text
// fall back to their name in the table.
std::string token_spelling() {
  if (current_token.text_start && current_token.text_end)
    return std::string(current_token.text_start, current_token.text_end + 1);
  return token_names[current_token.kind];
}

// Reads "( tokens )" after a predicate name: *has_answer false at the end
// of the line. Answers false after an error.
bool read_answer(std::string* text, bool* has_answer) {
  next_token();
  *has_answer = false;
  // A bare predicate name is valid; the newline stays current for the end check.
  if (current_token.kind == tok_newline || current_token.kind == tok_end_of_source) return true;
  if (current_token.kind != tok_lparen) {
    error_at(126, &current_token.position);
    return false;
  }
  int depth = 0;
  text->clear();
  // Joins the spellings with one blank after each token, so spacing in the source does not matter:
  // "( a (b) )" is stored as "a ( b ) ", the inner pair being kept by the depth count.
  // evaluate_assertion_test must build its text identically, or nothing would match.
  for (;;) {
    next_token();
    token_kind k = current_token.kind;
    if (k == tok_newline || k == tok_end_of_source) {
      error_at(18, &current_token.position);
      return false;
    }
    if (k == tok_rparen && depth == 0) break;
    if (k == tok_lparen) ++depth;
    if (k == tok_rparen) --depth;
    *text += token_spelling();
    *text += ' ';
  }
  *has_answer = true;
  // Moves past the closing parenthesis so that the end check sees whatever follows it.
  next_token();
  return true;
}

// The assertion directives' predicate name; null after error 40.
identifier_entry* read_predicate_name() {
  next_token();
  if (current_token.kind != tok_identifier) {
    error_at(40, &current_token.position);
    directive_error_reported = true;
    return nullptr;
  }
  identifier_entry* id = identifier_of_current_token();
  if (lexer_settings.variadic_macros && std::strcmp(id->name, "__VA_ARGS__") == 0)
    error_at(971, &current_token.position);
  return id;
}

}  // namespace

// Parses one expression and stops at the first token that cannot continue it; anything left on the
// line is for the caller to check. *value is false whenever the result is false.
bool evaluate_if_condition(bool* value) {
  scanner_mode_flags saved = scanner_modes;
  scanner_modes.raw_mode = false;
  scanner_modes.expand_macros = true;
  // The modes must be set before the first next_token, because they govern how that token is
  // scanned.
  scanner_modes.in_if_expression = true;
  next_token();
  evaluator e;
  if_value v = e.comma();
  scanner_modes.in_if_expression = false;
  bool ok = !e.failed;
  *value = ok && v.bits != 0;
  if (!ok) directive_error_reported = true;
  scanner_modes.raw_mode = saved.raw_mode;
  scanner_modes.expand_macros = saved.expand_macros;
  scanner_modes.in_if_expression = saved.in_if_expression;
  return ok;
}

void do_assert_directive() {
  identifier_entry* id = read_predicate_name();
  if (!id) return;
  predicate* p = find_or_add_predicate(id->name);
  std::string text;
  bool has_answer = false;
  if (!read_answer(&text, &has_answer)) {
    directive_error_reported = true;
    return;
  }
  if (has_answer) add_answer(p, text.c_str());
}

// Without an answer the whole predicate goes; with one, only that answer, and the predicate stays
// defined even if no answers remain.
void do_unassert_directive() {
  identifier_entry* id = read_predicate_name();
  if (!id) return;
  predicate* p = find_predicate(id->name);
  std::string text;
  bool has_answer = false;
  if (!read_answer(&text, &has_answer)) {
    directive_error_reported = true;
    return;
  }
  // Tested only after the answer was read, so that a malformed line is diagnosed for an unknown
  // predicate too; removing an unknown one is no error.
  if (!p) return;
  if (!has_answer) {
    // Walking the links rather than the nodes lets the head be removed like any other element.
    for (predicate** link = &predicates; *link; link = &(*link)->next)
      if (*link == p) {
        *link = p->next;
        break;
      }
    return;
  }
  for (answer** link = &p->answers; *link; link = &(*link)->next)
    if (std::strcmp((*link)->text, text.c_str()) == 0) {
      *link = (*link)->next;
      break;
    }
}

// The answer is stored as given. To match a test in source it must have the spelling built there,
// with a blank after each token, as in "x86 ".
void assert_from_strings(const char* predicate_name, const char* answer_text) {
  predicate* p = find_or_add_predicate(predicate_name);
  if (answer_text && *answer_text) add_answer(p, answer_text);
}

// A null answer asks only whether the predicate is defined.
bool predicate_has_answer(const char* predicate_name, const char* answer_text) {
  predicate* p = find_predicate(predicate_name);
  if (!p) return false;
  if (!answer_text) return true;
  return find_answer(p, answer_text) != nullptr;
}

// Evaluates "#name(answer)" inside a condition and turns it into a constant token, so that the
// evaluator sees an ordinary 0 or 1. On an error it returns tok_error, and the flag it sets keeps
// evaluator::fail from adding a second message.
token_kind evaluate_assertion_test() {
  // The '#' is current; the scanner's cursor is after it.
  scanner_mode_flags saved = scanner_modes;
  char* hash_text = current_token.text_start;
  source_position hash_position = current_token.position;
  // Names in the test are taken literally: with macro expansion on, a macro called like the
  // predicate or the answer would replace it.
  scanner_modes.raw_mode = true;
  scanner_modes.expand_macros = false;
  scanner_modes.in_if_expression = false;
  bool ok = true;
  bool result = false;
  next_token();
  if (current_token.kind != tok_identifier) {
    error_at(40, &current_token.position);
    ok = false;
  }
  predicate* p = ok ? find_predicate(identifier_of_current_token()->name) : nullptr;
  if (ok) {
    next_token();
    if (current_token.kind != tok_lparen) {
      error_at(126, &current_token.position);
      ok = false;
    }
  }
  if (ok) {
    // The answer's tokens narrow the candidate answers as they are read.
    std::string text;
    int depth = 0;
    for (;;) {
      next_token();
      token_kind k = current_token.kind;
      if (k == tok_newline || k == tok_end_of_source) {
        error_at(18, &current_token.position);
        ok = false;
        break;
      }
      if (k == tok_rparen && depth == 0) break;
      if (k == tok_lparen) ++depth;
      if (k == tok_rparen) --depth;
      text += token_spelling();
      text += ' ';
    }
    // The complete spelling is compared at once. An unknown predicate simply gives 0, after its
    // answer has been read and checked like any other.
    if (ok && p) result = find_answer(p, text.c_str()) != nullptr;
  }
  scanner_modes.raw_mode = saved.raw_mode;
  scanner_modes.expand_macros = saved.expand_macros;
  scanner_modes.in_if_expression = saved.in_if_expression;
  if (!ok) {
    directive_error_reported = true;
    return tok_error;
  }
  // Reading the test overwrote current_token; putting the start and position back to the '#' makes
  // the constant cover the whole test and later messages point at its beginning.
  current_token.text_start = hash_text;
  current_token.position = hash_position;
  make_if_constant(result ? 1 : 0);
  return tok_int_constant;
}

// Forgets the assertions of the previous translation unit; it must run before any
// assert_from_strings call for the new one, whose entries it would otherwise drop.
void init_if_conditions_for_tu() { predicates = nullptr; }
