// Operator macros and dynamic macros: names entered as macros without a
// replacement list whose expansion is computed at each use: the source
// position macros, __COUNTER__, __TIMESTAMP__, the dynamic __STDC__, the
// #if operators defined and __has_feature, the pragma operators _Pragma and
// __pragma, __option, __has_include and the clang feature tests.
#pragma once

#include <cstdint>
#include <string>

#include "cfe/diag/line_map.h"
#include "cfe/lex/tokens.h"

struct fe_symbol;
struct macro_argument_texts;

// The current token becomes an int constant of the #if integer kind
// (long; in C from C99 on intmax_t); answers 4.
token_kind make_if_constant(long long value);

// What an operator macro did.
enum operator_result {
  or_text,    // *text replaces the invocation (the name up to the cursor)
  or_kind,    // *kind is the current token's kind; nothing was inserted
  or_rescan,  // the operator was processed; the scan goes on at the cursor
};
// Operators other than the clang feature tests; the name is the current
// token and the scanner's cursor is after it.
operator_result expand_operator_macro(fe_symbol* macro, int operator_kind, std::string* text, token_kind* kind);
// Whether the operator is function-like with its argument collected like
// any macro's (the clang feature tests).
bool operator_takes_collected_argument(int operator_kind);
// The result text of a clang feature test from its collected arguments.
std::string feature_test_text(int operator_kind, const macro_argument_texts* arguments, int count,
                              source_position position);

// The base name of a path: the part after the last '/' or '\'.
const char* path_base_name(const char* path);

// 1 when the name is a C++11 feature that the #if form of __has_feature
// knows.
bool has_cpp11_feature(std::size_t length, const char* name);

// Defines the operator macros of the current mode.
void define_operator_macros();
// The feature settings that the predefined macros complete and list.
void complete_feature_settings();
void define_feature_macros();

// The value of the next __COUNTER__.
extern unsigned long counter_value;

void init_operator_macros_for_tu();
