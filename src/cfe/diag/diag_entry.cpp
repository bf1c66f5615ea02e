// Diagnostic entry points.
#include "cfe/diag/diag_entry.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cfe/diag/diag_catalogue.h"
#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/host_files.h"

// Entry points that turn a message number, a severity and a position into a call of
// issue_diagnostic. Nearly all take the same path: clear the shared diag_inserts, fill the
// numbered slots the message may refer to, then call issue, so the slots hold just one message's
// values at a time. The "here" forms report at error_position, which therefore has to be set
// before they are called. Catastrophe forms do not return to their caller. The file helpers near
// the end translate open, write and close failures into the same calls.
source_position error_position;
// Zero makes print_message_line return without output; the diagnostics that go through issue do
// not look at it here.
int pch_messages_enabled = 1;
// Optional veto asked by warning_at_if_enabled. It starts out null, which counts as no veto; a
// true result drops the warning.
bool (*warning_switched_off_by_option)(int n);

namespace {

// Swaps the arguments into the order issue_diagnostic expects, number first. It must not clear the
// inserts itself, since callers have filled them by now. The default kind is dgk_single, so group
// functions have to pass theirs explicitly.
void issue(int severity, int n, const source_position* pos, int kind = dgk_single) {
  issue_diagnostic(n, pos, severity, kind);
}

// Writes all three string slots, so any string not given becomes null. Call it at most once per
// message: a second call would wipe the first one's strings. Types, entities and positions are
// untouched, so its order relative to those does not matter.
void set_strings(const char* s1, const char* s2 = nullptr, const char* s3 = nullptr) {
  diag_inserts.strings[1] = s1;
  diag_inserts.strings[2] = s2;
  diag_inserts.strings[3] = s3;
}

// Backstop for the catastrophe functions: should issue ever return to them, the abort stops the
// caller from carrying on with a state it believed unreachable.
[[noreturn]] void unreachable_after_catastrophe() {
  // A catastrophe always ends the compilation in the printer.
  std::abort();
}

}  // namespace

// ---------------------------------------------------------------- given severity

void diag_at(int severity, int n, const source_position* pos) {
  // Clearing is needed even though this message passes no inserts; otherwise slots filled for the
  // previous message would still be set when this one is issued.
  clear_diag_inserts();
  issue(severity, n, pos);
}

// Passes the address of the global, so the position used is whatever error_position holds at the
// time of the call.
void diag_here(int severity, int n) { diag_at(severity, n, &error_position); }

void diag_at_str(int severity, int n, const source_position* pos, const char* s1) {
  clear_diag_inserts();
  set_strings(s1);
  issue(severity, n, pos);
}

void diag_at_type(int severity, int n, const source_position* pos, const il_type* t1) {
  clear_diag_inserts();
  diag_inserts.types[1] = t1;
  issue(severity, n, pos);
}

// The type is handed over only when message_has_insert(n) holds; otherwise the slot stays as
// clear_diag_inserts left it and the message is still issued.
void diag_at_type_if_used(int severity, int n, const source_position* pos, const il_type* t1) {
  clear_diag_inserts();
  if (message_has_insert(n)) diag_inserts.types[1] = t1;
  issue(severity, n, pos);
}

// Slot order is argument order: t1 goes to slot 1 and t2 to slot 2, so exchanging them exchanges
// the types in the message.
void diag_at_type_type(int severity, int n, const source_position* pos, const il_type* t1,
                       const il_type* t2) {
  clear_diag_inserts();
  diag_inserts.types[1] = t1;
  diag_inserts.types[2] = t2;
  issue(severity, n, pos);
}

void diag_at_entity(int severity, int n, const source_position* pos, const fe_symbol* n1) {
  clear_diag_inserts();
  diag_inserts.entities[1] = n1;
  issue(severity, n, pos);
}

// Takes the entity first and the severity last, unlike diag_at_entity. Both n and severity are
// plain ints, so the compiler does not catch a mix-up.
void diag_here_entity(const fe_symbol* n1, int n, int severity) {
  diag_at_entity(severity, n, &error_position, n1);
}

// pos is where the message is reported, while p1 is a second position offered to the message as an
// insert.
void diag_at_pos(int severity, int n, const source_position* pos, const source_position* p1) {
  clear_diag_inserts();
  diag_inserts.positions[1] = p1;
  issue(severity, n, pos);
}

// Each kind of insert is numbered on its own, so the position and the entity both sit in slot 1 of
// their own array.
void diag_at_pos_entity(int severity, int n, const source_position* pos, const source_position* p1,
                        const fe_symbol* n1) {
  clear_diag_inserts();
  diag_inserts.positions[1] = p1;
  diag_inserts.entities[1] = n1;
  issue(severity, n, pos);
}

void diag_at_entity_entity(int severity, int n, const source_position* pos, const fe_symbol* n1,
                           const fe_symbol* n2) {
  clear_diag_inserts();
  diag_inserts.entities[1] = n1;
  diag_inserts.entities[2] = n2;
  issue(severity, n, pos);
}

void diag_at_entity_type(int severity, int n, const source_position* pos, const fe_symbol* n1,
                         const il_type* t1) {
  clear_diag_inserts();
  diag_inserts.entities[1] = n1;
  diag_inserts.types[1] = t1;
  issue(severity, n, pos);
}

void diag_at_str_entity(int severity, int n, const source_position* pos, const char* s1,
                        const fe_symbol* n1) {
  clear_diag_inserts();
  set_strings(s1);
  diag_inserts.entities[1] = n1;
  issue(severity, n, pos);
}

// General form: each letter names the kind of the next variable argument, n for an entity, p for a
// position, s for a string, t for a type. With letters "ntn" and arguments a, b, c, the result is
// entities[1] = a, types[1] = b, entities[2] = c. Pass at most three of one kind, with pointer
// types matching the letters exactly, because va_arg cannot check them.
void diag_at_inserts(int severity, int n, const source_position* pos, const char* letters, ...) {
  clear_diag_inserts();
  // The next free slot of each kind; they begin at 1 because slot 0 is not used for inserts here.
  int ns = 1, np = 1, nn = 1, nt = 1;
  va_list ap;
  va_start(ap, letters);
  for (const char* l = letters; *l; ++l) {
    switch (*l) {
      case 'n':
        if (nn <= 3) diag_inserts.entities[nn++] = va_arg(ap, const fe_symbol*);
        break;
      case 'p':
        if (np <= 3) diag_inserts.positions[np++] = va_arg(ap, const source_position*);
        break;
      case 's':
        if (ns <= 3) diag_inserts.strings[ns++] = va_arg(ap, const char*);
        break;
      case 't':
        if (nt <= 3) diag_inserts.types[nt++] = va_arg(ap, const il_type*);
        break;
      // Any other letter takes no argument, so it does not shift the pairing of the letters that
      // follow.
      default:
        break;
    }
  }
  va_end(ap);
  issue(severity, n, pos);
}

// Position comes before the number here, the reverse of remark_at, warning_at and error_at.
void discretionary_error_at(const source_position* pos, int n) { diag_at(ds_discretionary, n, pos); }

// ---------------------------------------------------------------- remarks

void remark_at(int n, const source_position* pos) { diag_at(ds_remark, n, pos); }
void remark_here(int n) { diag_at(ds_remark, n, &error_position); }
void remark_at_str(int n, const source_position* pos, const char* s1) {
  diag_at_str(ds_remark, n, pos, s1);
}
void remark_at_type(int n, const source_position* pos, const il_type* t1) {
  diag_at_type(ds_remark, n, pos, t1);
}

// One test of message_has_insert covers both types and the string: either all three are supplied
// or none. The remark is issued in both cases.
void remark_at_types_if_used(int n, const source_position* pos, const il_type* t1, const char* s1,
                             const il_type* t2) {
  clear_diag_inserts();
  if (message_has_insert(n)) {
    diag_inserts.types[1] = t1;
    diag_inserts.strings[1] = s1;
    diag_inserts.types[2] = t2;
  }
  issue(ds_remark, n, pos);
}

// Same all-or-none rule as remark_at_types_if_used, without the string.
void remark_at_type_type_if_used(int n, const source_position* pos, const il_type* t1,
                                 const il_type* t2) {
  clear_diag_inserts();
  if (message_has_insert(n)) {
    diag_inserts.types[1] = t1;
    diag_inserts.types[2] = t2;
  }
  issue(ds_remark, n, pos);
}

void remark_at_entity(int n, const source_position* pos, const fe_symbol* n1) {
  diag_at_entity(ds_remark, n, pos, n1);
}
void remark_at_str_entity(int n, const source_position* pos, const char* s1, const fe_symbol* n1) {
  diag_at_str_entity(ds_remark, n, pos, s1, n1);
}
// The message number is fixed at 481, which expects its entity in slot 1.
void remark_called_function_redeclared_inline(const fe_symbol* n1) {
  diag_at_entity(ds_remark, 481, &error_position, n1);
}

// ---------------------------------------------------------------- warnings

void warning_at(int n, const source_position* pos) { diag_at(ds_warning, n, pos); }
void warning_here(int n) { diag_at(ds_warning, n, &error_position); }
void warning_at_str(int n, const source_position* pos, const char* s1) {
  diag_at_str(ds_warning, n, pos, s1);
}
// String first, number second, the reverse of warning_at_str; the differing types make a swapped
// call fail to compile.
void warning_here_str(const char* s1, int n) { diag_at_str(ds_warning, n, &error_position, s1); }

void warning_at_str_str(int n, const source_position* pos, const char* s1, const char* s2) {
  clear_diag_inserts();
  set_strings(s1, s2);
  issue(ds_warning, n, pos);
}

void warning_at_type(int n, const source_position* pos, const il_type* t1) {
  diag_at_type(ds_warning, n, pos, t1);
}
void warning_at_type_type(int n, const source_position* pos, const il_type* t1, const il_type* t2) {
  diag_at_type_type(ds_warning, n, pos, t1, t2);
}

// Warning counterpart of remark_at_types_if_used; the two fill the same slots and differ only in
// severity.
void warning_at_types_if_used(int n, const source_position* pos, const il_type* t1, const char* s1,
                              const il_type* t2) {
  clear_diag_inserts();
  if (message_has_insert(n)) {
    diag_inserts.types[1] = t1;
    diag_inserts.strings[1] = s1;
    diag_inserts.types[2] = t2;
  }
  issue(ds_warning, n, pos);
}

void warning_at_type_type_if_used(int n, const source_position* pos, const il_type* t1,
                                  const il_type* t2) {
  clear_diag_inserts();
  if (message_has_insert(n)) {
    diag_inserts.types[1] = t1;
    diag_inserts.types[2] = t2;
  }
  issue(ds_warning, n, pos);
}

// Message 551 ("used before its value is set") also marks the variable as
// warned once the symbol records exist.
void warning_at_entity(const fe_symbol* n1, int n, const source_position* pos) {
  diag_at_entity(ds_warning, n, pos, n1);
}
// Goes through warning_at_entity rather than diag_at_entity, so anything added there for entity
// warnings applies here too.
void warning_here_entity(const fe_symbol* n1, int n) { warning_at_entity(n1, n, &error_position); }

void warning_at_entity_type(int n, const source_position* pos, const fe_symbol* n1,
                            const il_type* t1) {
  diag_at_entity_type(ds_warning, n, pos, n1, t1);
}
void warning_at_entity_entity(int n, const source_position* pos, const fe_symbol* n1,
                              const fe_symbol* n2) {
  diag_at_entity_entity(ds_warning, n, pos, n1, n2);
}
void warning_at_str_entity(int n, const source_position* pos, const char* s1, const fe_symbol* n1) {
  diag_at_str_entity(ds_warning, n, pos, s1, n1);
}
void warning_too_few_arguments(const char* s1, const source_position* pos) {
  diag_at_str(ds_warning, 1624, pos, s1);
}
void unsigned_enum_bit_field_warning(const il_type* t1) {
  diag_at_type(ds_warning, 944, &error_position, t1);
}
// Message 1156 gets the string and the type in slot 1 of their separate arrays.
void attr_requires_func_type_warning(const source_position* pos, const char* s1, const il_type* t1) {
  clear_diag_inserts();
  set_strings(s1);
  diag_inserts.types[1] = t1;
  issue(ds_warning, 1156, pos);
}

// Issues the warning only if every filter lets it through. n indexes message_issued directly, so
// it must be a valid message number. A number already marked there is dropped, which is what stops
// repeats.
void warning_at_if_enabled(int n, const source_position* pos) {
  if (message_issued[n] || !warning_is_enabled(n)) return;
  // The pointer is tested before the call because no hook may be installed.
  if (warning_switched_off_by_option && warning_switched_off_by_option(n)) return;
  // The system-header test needs a real sequence number. With a null position or a seq of 0 it is
  // skipped and the warning is issued.
  if (pos && pos->seq != 0 && position_in_system_header(pos->seq)) return;
  warning_at(n, pos);
}

// ---------------------------------------------------------------- errors

void error_at(int n, const source_position* pos) { diag_at(ds_error, n, pos); }
void error_here(int n) { diag_at(ds_error, n, &error_position); }
void error_at_str(int n, const source_position* pos, const char* s1) {
  diag_at_str(ds_error, n, pos, s1);
}
// Same effect as error_at_str with the arguments in another order: string, position, number.
void error_str_at(const char* s1, const source_position* pos, int n) {
  diag_at_str(ds_error, n, pos, s1);
}
void error_here_str(const char* s1, int n) { diag_at_str(ds_error, n, &error_position, s1); }

void error_at_str_str(int n, const source_position* pos, const char* s1, const char* s2) {
  clear_diag_inserts();
  set_strings(s1, s2);
  issue(ds_error, n, pos);
}

void error_at_str_type(int n, const source_position* pos, const char* s1, const il_type* t1) {
  clear_diag_inserts();
  set_strings(s1);
  diag_inserts.types[1] = t1;
  issue(ds_error, n, pos);
}

void error_at_type(int n, const source_position* pos, const il_type* t1) {
  diag_at_type(ds_error, n, pos, t1);
}
void error_here_type(const il_type* t1, int n) { diag_at_type(ds_error, n, &error_position, t1); }
void error_at_type_type(int n, const source_position* pos, const il_type* t1, const il_type* t2) {
  diag_at_type_type(ds_error, n, pos, t1, t2);
}

// Both types are supplied or neither, as message_has_insert decides; the error itself is issued
// regardless.
void error_at_types_if_used(int n, const source_position* pos, const il_type* t1, const il_type* t2) {
  clear_diag_inserts();
  if (message_has_insert(n)) {
    diag_inserts.types[1] = t1;
    diag_inserts.types[2] = t2;
  }
  issue(ds_error, n, pos);
}

void error_at_entity(int n, const source_position* pos, const fe_symbol* n1) {
  diag_at_entity(ds_error, n, pos, n1);
}
void error_here_entity(const fe_symbol* n1, int n) { diag_at_entity(ds_error, n, &error_position, n1); }
void error_at_entity_entity(int n, const source_position* pos, const fe_symbol* n1,
                            const fe_symbol* n2) {
  diag_at_entity_entity(ds_error, n, pos, n1, n2);
}
void error_at_entity_type(int n, const source_position* pos, const fe_symbol* n1, const il_type* t1) {
  diag_at_entity_type(ds_error, n, pos, n1, t1);
}
void error_at_str_entity(int n, const source_position* pos, const char* s1, const fe_symbol* n1) {
  diag_at_str_entity(ds_error, n, pos, s1, n1);
}

// Reported at pos, with p1 as the position insert; exchanging the two still compiles but moves the
// error.
void constraint_mismatch_error(const source_position* pos, const il_type* t1,
                               const source_position* p1) {
  clear_diag_inserts();
  diag_inserts.types[1] = t1;
  diag_inserts.positions[1] = p1;
  issue(ds_error, 2394, pos);
}

void bad_alias_template_redecl_error(const source_position* pos, const fe_symbol* n1,
                                     const il_type* t1, const il_type* t2) {
  clear_diag_inserts();
  diag_inserts.entities[1] = n1;
  diag_inserts.types[1] = t1;
  diag_inserts.types[2] = t2;
  issue(ds_error, 2798, pos);
}

// set_strings may follow the type here because it writes only the string slots.
void bad_conv_constant_expr_type_error(const source_position* pos, const il_type* t1,
                                       const char* s1) {
  clear_diag_inserts();
  diag_inserts.types[1] = t1;
  set_strings(s1);
  issue(ds_error, 2571, pos);
}

// Uses type slots 1 to 3, the highest number that the code here fills for any kind.
void type_not_satisfied_error(const source_position* pos, const il_type* t1, const il_type* t2,
                              const il_type* t3) {
  clear_diag_inserts();
  diag_inserts.types[1] = t1;
  diag_inserts.types[2] = t2;
  diag_inserts.types[3] = t3;
  issue(ds_error, 2393, pos);
}

// The types depend on message_has_insert, but the parameter name is always supplied. The number
// tested and the number issued must stay the same, so change 1628 in both places.
void incompatible_param_error(const source_position* pos, const il_type* t1, const il_type* t2,
                              const char* param_name) {
  clear_diag_inserts();
  if (message_has_insert(1628)) {
    diag_inserts.types[1] = t1;
    diag_inserts.types[2] = t2;
  }
  set_strings(param_name);
  issue(ds_error, 1628, pos);
}

// ---------------------------------------------------------------- catastrophes

void catastrophe_here(int n) {
  // Catastrophes follow the usual clear, fill and issue steps, but nothing after issue is meant to
  // run, so callers need no recovery code behind them.
  clear_diag_inserts();
  issue(ds_catastrophe, n, &error_position);
  unreachable_after_catastrophe();
}

void catastrophe_at(int n, const source_position* pos) {
  clear_diag_inserts();
  issue(ds_catastrophe, n, pos);
  unreachable_after_catastrophe();
}

void catastrophe_at_str(int n, const source_position* pos, const char* s1) {
  clear_diag_inserts();
  set_strings(s1);
  issue(ds_catastrophe, n, pos);
  unreachable_after_catastrophe();
}

// Relies on catastrophe_at_str not returning; callers such as report_file_write_error count on
// that.
void catastrophe_here_str(const char* s1, int n) { catastrophe_at_str(n, &error_position, s1); }

// The position comes last here, unlike in catastrophe_at_str.
void catastrophe_at_str_str(int n, const char* s1, const char* s2, const source_position* pos) {
  clear_diag_inserts();
  set_strings(s1, s2);
  issue(ds_catastrophe, n, pos);
  unreachable_after_catastrophe();
}

// ---------------------------------------------------------------- groups

void diag_group_at(int severity, int n, const source_position* pos) {
  // Opens a group by passing dgk_group_head instead of dgk_single. The diag_supplement functions
  // then add to it, and end_diag_group closes it, so calls go head, supplements, end.
  clear_diag_inserts();
  issue(severity, n, pos, dgk_group_head);
}

void diag_group_at_type(int severity, int n, const source_position* pos, const il_type* t1) {
  clear_diag_inserts();
  diag_inserts.types[1] = t1;
  issue(severity, n, pos, dgk_group_head);
}

void diag_group_at_entity(int severity, int n, const source_position* pos, const fe_symbol* n1) {
  clear_diag_inserts();
  diag_inserts.entities[1] = n1;
  issue(severity, n, pos, dgk_group_head);
}

void start_error_at(int n, const source_position* pos) { diag_group_at(ds_error, n, pos); }

// Built by hand because there is no diag_group_at_str to forward to.
void start_error_at_str(int n, const source_position* pos, const char* s1) {
  clear_diag_inserts();
  set_strings(s1);
  issue(ds_error, n, pos, dgk_group_head);
}

void start_error_at_type(int n, const source_position* pos, const il_type* t1) {
  diag_group_at_type(ds_error, n, pos, t1);
}

void start_error_at_type_type(int n, const source_position* pos, const il_type* t1,
                              const il_type* t2) {
  clear_diag_inserts();
  diag_inserts.types[1] = t1;
  diag_inserts.types[2] = t2;
  issue(ds_error, n, pos, dgk_group_head);
}

void start_error_at_entity(int n, const source_position* pos, const fe_symbol* n1) {
  diag_group_at_entity(ds_error, n, pos, n1);
}

// Same as start_error_at_entity, but also supplies ":" as string 1 for messages whose text has a
// place for it.
void start_error_at_entity_colon(int n, const source_position* pos, const fe_symbol* n1) {
  clear_diag_inserts();
  diag_inserts.entities[1] = n1;
  set_strings(":");
  issue(ds_error, n, pos, dgk_group_head);
}

// Replaces the global error_position with a null position at column 1. The change outlasts the
// call, so later "here" functions report there until something sets the position again.
void command_line_group_error(int n, const char* s1) {
  clear_diag_inserts();
  set_strings(s1);
  error_position = null_source_position;
  error_position.column = 1;
  issue(ds_command_line, n, &error_position, dgk_group_head);
}

// Supplements pass a null position. Each one clears the inserts again, so nothing carries over
// from the group head: a supplement has to supply whatever its own text needs.
void diag_supplement() {
  clear_diag_inserts();
  issue(ds_supplement, 539, nullptr, dgk_supplement);
}

void diag_supplement_str(int n, const char* s1) {
  clear_diag_inserts();
  set_strings(s1);
  issue(ds_supplement, n, nullptr, dgk_supplement);
}

void diag_supplement_type(int n, const il_type* t1) {
  clear_diag_inserts();
  diag_inserts.types[1] = t1;
  issue(ds_supplement, n, nullptr, dgk_supplement);
}

void diag_supplement_entity(int n, const fe_symbol* n1) {
  clear_diag_inserts();
  diag_inserts.entities[1] = n1;
  issue(ds_supplement, n, nullptr, dgk_supplement);
}

// The position travels as insert 1, not as the place of the message, which stays null as for the
// other supplements.
void diag_supplement_pos(int n, const source_position* p1) {
  clear_diag_inserts();
  diag_inserts.positions[1] = p1;
  issue(ds_supplement, n, nullptr, dgk_supplement);
}

// Closes the group with number 0 and no inserts. The severity is the same as a supplement's, so
// the kind dgk_group_end is what sets this call apart.
void end_diag_group() {
  clear_diag_inserts();
  issue(ds_supplement, 0, nullptr, dgk_group_end);
}

void end_diag_group_2() { end_diag_group(); }

// ---------------------------------------------------------------- other messages

void print_message_line(int n, const char* primary_name, const char* file_name) {
  // This line bypasses issue and diag_inserts altogether, so neither severities nor inserts play a
  // part.
  if (!pch_messages_enabled) return;
  // The text is a format with two "%s" (messages 634 and 635).
  const char* fmt = message_text(n);
  std::string out;
  int used = 0;
  // Expands the format by hand. With "%s: %s", primary name a.cpp and file name b.h, the output is
  // "a.cpp: b.h" and a newline. Names are appended to out and never rescanned, so a "%s" inside a
  // name stays as it is.
  for (const char* p = fmt; *p; ++p) {
    // Reading p[1] stays within the string, since p[0] is not the NUL. Once two have been
    // replaced, a further "%s" is copied literally.
    if (p[0] == '%' && p[1] == 's' && used < 2) {
      // used is compared before it is incremented, so the first placeholder takes primary_name and
      // the second file_name.
      out += used++ == 0 ? primary_name : file_name;
      // Steps over the 's'; the loop's own increment steps over the '%'.
      ++p;
    } else {
      out += *p;
    }
  }
  out += '\n';
  // Falls back to stderr while no diagnostic stream is set.
  std::FILE* stream = diag_stream ? diag_stream : stderr;
  // fputs rather than a printf call, because percent signs in the names must not be read as
  // conversions.
  std::fputs(out.c_str(), stream);
  std::fflush(stream);
}

// ---------------------------------------------------------------- file errors

void file_error_message(const file_status* status, int severity, int kind_message,
                        const char* file_name) {
  // Stays null when no flag below matches. The tests run from most to least specific and the first
  // match wins: with both FS_NO_NAME and FS_OPEN_FAILED set, the invalid name is reported and
  // error_number is ignored.
  const char* reason = nullptr;
  if (status->flags & FS_NO_NAME)
    reason = message_text(1862);  // "invalid file name"
  else if (status->flags & FS_DIRECTORY)
    reason = message_text(1861);  // "is a directory"
  else if (status->flags & FS_NOT_REGULAR)
    reason = message_text(1860);  // "not a regular file"
  else if (status->flags & FS_OPEN_FAILED)
    reason = std::strerror(status->error_number);
  clear_diag_inserts();
  // String 1 is the text for the kind of file, string 2 its name and string 3 the reason, which
  // may be null.
  set_strings(message_text(kind_message), file_name, reason);
  // A command-line error has no source line, so the global position is reset first; as in
  // command_line_group_error, the reset lasts beyond this call.
  if (severity == ds_command_line) {
    error_position = null_source_position;
    error_position.column = 1;
  }
  // Message 1853 is chosen when there is a reason to show and 1852 when there is none, so a null
  // string 3 goes only with 1852.
  issue(severity, reason ? 1853 : 1852, &error_position);
}

void cannot_open_file_error(const char* file_name, int kind_message, int severity,
                            const file_status* status) {
  file_error_message(status, severity, kind_message, file_name);
}

// With invalid_name set, FS_NO_NAME takes precedence over the other flags in file_error_message,
// so the reason is the invalid-name text.
void file_error_with_reason(int severity, bool invalid_name, int kind_message,
                            const char* file_name) {
  file_status status;
  if (invalid_name) status.flags |= FS_NO_NAME;
  file_error_message(&status, severity, kind_message, file_name);
}

// Decides whether a failed open is reported, and how severely. The low four bits of caller_flags
// mask out failures the caller handles itself, and bit 0x10 selects ds_command_line over
// ds_catastrophe. For a status bit 0x4, caller_flags 0x14 gives 0x4 & 0xF & ~0x14 = 0, so that bit
// is not reported; caller_flags 0x10 leaves 0x4, so it is. FS_NO_NAME is reported whatever the
// mask. severity is written even when the result is false.
bool open_failure_severity(const file_status* status, unsigned caller_flags, int* severity) {
  bool report = (status->flags & 0xFu & ~caller_flags) != 0 || (status->flags & FS_NO_NAME) != 0;
  *severity = (caller_flags & 0x10u) ? ds_command_line : ds_catastrophe;
  return report;
}

namespace {
// Shared tail of the open functions: passes f through unchanged, so a null result still reaches
// the caller when the failure was masked or the report did not end the compilation.
std::FILE* report_failed_open(std::FILE* f, const file_status* status, unsigned caller_flags,
                              int kind_message, const char* name) {
  int severity;
  // The && order matters: severity has no value until open_failure_severity has run.
  if (!f && open_failure_severity(status, caller_flags, &severity))
    cannot_open_file_error(name, kind_message, severity, status);
  return f;
}
}  // namespace

std::FILE* open_source_file_checked(const char* name, int* encoding, file_status* status) {
  // A file that is missing or cannot be read is the caller's to report;
  // only an unusable name is reported here.
  std::FILE* f = open_source_file(encoding, status, name);
  // 0xF masks all four ordinary failure bits, leaving only FS_NO_NAME; with bit 0x10 clear, that
  // one is a catastrophe.
  return report_failed_open(f, status, 0xFu, 1858, name);
}

std::FILE* open_pch_file_checked(const char* name, unsigned caller_flags, file_status* status) {
  // Binary mode keeps the C library from translating line endings on platforms that do so.
  std::FILE* f = open_file_status(name, status, "rb");
  return report_failed_open(f, status, caller_flags, 1854, name);
}

std::FILE* open_file_of_kind(const char* mode, const char* name, unsigned caller_flags, int kind_message,
                             file_status* status) {
  std::FILE* f = open_file_status(name, status, mode);
  return report_failed_open(f, status, caller_flags, kind_message, name);
}

std::FILE* open_listing_of_kind(const char* name, unsigned caller_flags, int kind_message, file_status* status) {
  // The stream may be a deferred output, so close it through close_file_checked, which knows how
  // to finish one.
  std::FILE* f = open_deferred_listing(status, name);
  return report_failed_open(f, status, caller_flags, kind_message, name);
}

// Clears the caller's pointer before closing, so a second call with the same variable finds null
// and does nothing.
void close_file_checked(std::FILE** file, int kind_message) {
  std::FILE* f = *file;
  *file = nullptr;
  if (!f) return;
  if (is_deferred_output(f)) {
    // Written only now: refused when its name leads to an input.
    const std::string name = deferred_output_name(f);
    error_position = null_source_position;  // a failure concerns the file, not a line
    file_status status{};
    // Result 1 is a write failure described by error_number, 2 a refusal described by the flags in
    // status; any other value passes without a message.
    const int result = finish_deferred_output(f, &status);
    if (result == 1) report_file_write_error(status.error_number, kind_message);
    if (result == 2) file_error_message(&status, ds_catastrophe, kind_message, name.c_str());
    return;
  }
  // Buffered data may reach the disk only in fclose, so a write failure such as a full disk can
  // first show up here. errno is read at once, before another library call can change it.
  if (std::fclose(f) != 0) report_file_write_error(errno, kind_message);
}

// Never returns. Without an error number there is no system text to show, so message 190 with the
// kind alone is used; otherwise message 1859 carries the kind and the strerror text.
void report_file_write_error(int error_number, int kind_message) {
  // No return or else is needed, because this call does not come back.
  if (error_number == 0) catastrophe_here_str(message_text(kind_message), 190);
  clear_diag_inserts();
  set_strings(message_text(kind_message), std::strerror(error_number));
  issue(ds_catastrophe, 1859, &error_position);
  unreachable_after_catastrophe();
}

// File name is string 1 and the system's reason string 2 of message 220.
void report_file_delete_error(int error_number, const char* file_name) {
  catastrophe_at_str_str(220, file_name, std::strerror(error_number), &error_position);
}

void mapped_memory_failure(int code) {
  // Ample room: with a 32-bit int the longest text, for -2147483648, is 25 characters plus the
  // NUL. The local array outlives its use because the call below does not return.
  char text[64];
  std::snprintf(text, sizeof text, "Error code = %d.", code);
  // Has to be set before the call, since nothing after it runs.
  show_context_for_catastrophe = 0;
  catastrophe_here_str(text, 633);
}
