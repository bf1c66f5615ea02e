// Entry points through which the front end reports numbered diagnostics:
// one small routine per argument shape. Each clears the insert slots,
// stores its inserts in order (the first string in string slot 1, ...) and
// issues the message.
#pragma once

#include <cstdio>

#include "cfe/diag/line_map.h"

struct fe_symbol;
struct il_type;
struct file_status;

// The position at which the "here" entry points report; set from the
// current token by the lexer and by error recovery.
extern source_position error_position;

void diag_at(int severity, int n, const source_position* pos);
void diag_here(int severity, int n);
void diag_at_str(int severity, int n, const source_position* pos, const char* s1);
void diag_at_type(int severity, int n, const source_position* pos, const il_type* t1);
void diag_at_type_if_used(int severity, int n, const source_position* pos, const il_type* t1);
void diag_at_type_type(int severity, int n, const source_position* pos, const il_type* t1,
                       const il_type* t2);
void diag_at_entity(int severity, int n, const source_position* pos, const fe_symbol* n1);
void diag_here_entity(const fe_symbol* n1, int n, int severity);
void diag_at_pos(int severity, int n, const source_position* pos, const source_position* p1);
void diag_at_pos_entity(int severity, int n, const source_position* pos, const source_position* p1,
                        const fe_symbol* n1);
void diag_at_entity_entity(int severity, int n, const source_position* pos, const fe_symbol* n1,
                           const fe_symbol* n2);
void diag_at_entity_type(int severity, int n, const source_position* pos, const fe_symbol* n1,
                         const il_type* t1);
void diag_at_str_entity(int severity, int n, const source_position* pos, const char* s1,
                        const fe_symbol* n1);
// Inserts by letters: each "n", "p", "s" or "t" takes the next value into
// the next slot of that kind (entity, position, string, type).
void diag_at_inserts(int severity, int n, const source_position* pos, const char* letters, ...);
void discretionary_error_at(const source_position* pos, int n);

void remark_at(int n, const source_position* pos);
void remark_here(int n);
void remark_at_str(int n, const source_position* pos, const char* s1);
void remark_at_type(int n, const source_position* pos, const il_type* t1);
void remark_at_types_if_used(int n, const source_position* pos, const il_type* t1, const char* s1,
                             const il_type* t2);
void remark_at_type_type_if_used(int n, const source_position* pos, const il_type* t1,
                                 const il_type* t2);
void remark_at_entity(int n, const source_position* pos, const fe_symbol* n1);
void remark_at_str_entity(int n, const source_position* pos, const char* s1, const fe_symbol* n1);
void remark_called_function_redeclared_inline(const fe_symbol* n1);

void warning_at(int n, const source_position* pos);
void warning_here(int n);
void warning_at_str(int n, const source_position* pos, const char* s1);
void warning_here_str(const char* s1, int n);
void warning_at_str_str(int n, const source_position* pos, const char* s1, const char* s2);
void warning_at_type(int n, const source_position* pos, const il_type* t1);
void warning_at_type_type(int n, const source_position* pos, const il_type* t1, const il_type* t2);
void warning_at_types_if_used(int n, const source_position* pos, const il_type* t1, const char* s1,
                              const il_type* t2);
void warning_at_type_type_if_used(int n, const source_position* pos, const il_type* t1,
                                  const il_type* t2);
void warning_at_entity(const fe_symbol* n1, int n, const source_position* pos);
void warning_here_entity(const fe_symbol* n1, int n);
void warning_at_entity_type(int n, const source_position* pos, const fe_symbol* n1,
                            const il_type* t1);
void warning_at_entity_entity(int n, const source_position* pos, const fe_symbol* n1,
                              const fe_symbol* n2);
void warning_at_str_entity(int n, const source_position* pos, const char* s1, const fe_symbol* n1);
void warning_too_few_arguments(const char* s1, const source_position* pos);
void unsigned_enum_bit_field_warning(const il_type* t1);
void attr_requires_func_type_warning(const source_position* pos, const char* s1, const il_type* t1);
// Issued only once per unit, when a warning would be reported, the option
// bridge does not switch it off and the position is not in a system header.
void warning_at_if_enabled(int n, const source_position* pos);
// Messages that flags of the front-end options switch off (2666, 2667, 2669).
extern bool (*warning_switched_off_by_option)(int n);

void error_at(int n, const source_position* pos);
void error_here(int n);
void error_at_str(int n, const source_position* pos, const char* s1);
void error_str_at(const char* s1, const source_position* pos, int n);
void error_here_str(const char* s1, int n);
void error_at_str_str(int n, const source_position* pos, const char* s1, const char* s2);
void error_at_str_type(int n, const source_position* pos, const char* s1, const il_type* t1);
void error_at_type(int n, const source_position* pos, const il_type* t1);
void error_here_type(const il_type* t1, int n);
void error_at_type_type(int n, const source_position* pos, const il_type* t1, const il_type* t2);
void error_at_types_if_used(int n, const source_position* pos, const il_type* t1, const il_type* t2);
void error_at_entity(int n, const source_position* pos, const fe_symbol* n1);
void error_here_entity(const fe_symbol* n1, int n);
void error_at_entity_entity(int n, const source_position* pos, const fe_symbol* n1,
                            const fe_symbol* n2);
void error_at_entity_type(int n, const source_position* pos, const fe_symbol* n1, const il_type* t1);
void error_at_str_entity(int n, const source_position* pos, const char* s1, const fe_symbol* n1);
void constraint_mismatch_error(const source_position* pos, const il_type* t1,
                               const source_position* p1);
void bad_alias_template_redecl_error(const source_position* pos, const fe_symbol* n1,
                                     const il_type* t1, const il_type* t2);
void bad_conv_constant_expr_type_error(const source_position* pos, const il_type* t1, const char* s1);
void type_not_satisfied_error(const source_position* pos, const il_type* t1, const il_type* t2,
                              const il_type* t3);
void incompatible_param_error(const source_position* pos, const il_type* t1, const il_type* t2,
                              const char* param_name);

[[noreturn]] void catastrophe_here(int n);
[[noreturn]] void catastrophe_at(int n, const source_position* pos);
[[noreturn]] void catastrophe_at_str(int n, const source_position* pos, const char* s1);
[[noreturn]] void catastrophe_here_str(const char* s1, int n);
[[noreturn]] void catastrophe_at_str_str(int n, const char* s1, const char* s2,
                                         const source_position* pos);

void diag_group_at(int severity, int n, const source_position* pos);
void diag_group_at_type(int severity, int n, const source_position* pos, const il_type* t1);
void diag_group_at_entity(int severity, int n, const source_position* pos, const fe_symbol* n1);
void start_error_at(int n, const source_position* pos);
void start_error_at_str(int n, const source_position* pos, const char* s1);
void start_error_at_type(int n, const source_position* pos, const il_type* t1);
void start_error_at_type_type(int n, const source_position* pos, const il_type* t1,
                              const il_type* t2);
void start_error_at_entity(int n, const source_position* pos, const fe_symbol* n1);
void start_error_at_entity_colon(int n, const source_position* pos, const fe_symbol* n1);
void command_line_group_error(int n, const char* s1);
void diag_supplement();
void diag_supplement_str(int n, const char* s1);
void diag_supplement_type(int n, const il_type* t1);
void diag_supplement_entity(int n, const fe_symbol* n1);
void diag_supplement_pos(int n, const source_position* p1);
void end_diag_group();
void end_diag_group_2();

// Writes message n's text as a format with the primary source file name
// and the given file name (messages 634 and 635), unless "pch_messages" is
// off.
void print_message_line(int n, const char* primary_name, const char* file_name);
extern int pch_messages_enabled;

// File errors. The status record of a failed open says why it failed.
void file_error_message(const file_status* status, int severity, int kind_message,
                        const char* file_name);
void cannot_open_file_error(const char* file_name, int kind_message, int severity,
                            const file_status* status);
void file_error_with_reason(int severity, bool invalid_name, int kind_message,
                            const char* file_name);
// Whether a failed open is reported, and with which severity. Caller bits
// 0-3 accept the matching condition silently; bit 4 makes it severity 8.
bool open_failure_severity(const file_status* status, unsigned caller_flags, int* severity);
// Opening with the report of a failure that the caller does not accept.
// A source file: only an invalid name is reported (kind 1858 "source").
std::FILE* open_source_file_checked(const char* name, int* encoding, file_status* status);
// A precompiled header (kind 1854).
std::FILE* open_pch_file_checked(const char* name, unsigned caller_flags, file_status* status);
// Any other kind of file.
std::FILE* open_file_of_kind(const char* mode, const char* name, unsigned caller_flags, int kind_message,
                             file_status* status);
// A listing of that kind, written when it is closed (open_deferred_listing).
std::FILE* open_listing_of_kind(const char* name, unsigned caller_flags, int kind_message, file_status* status);
void close_file_checked(std::FILE** file, int kind_message);
[[noreturn]] void report_file_write_error(int error_number, int kind_message);
[[noreturn]] void report_file_delete_error(int error_number, const char* file_name);
[[noreturn]] void mapped_memory_failure(int code);
