// Template argument lists: the arguments between "<" and ">" read as
// types, expressions or template names and matched with the template's
// parameters (defaults fill missing ones, surplus ones are reported, packs
// collect any number). The readers start at the first token after "<" and
// leave the token that ends the list current.
#pragma once

#include <cstdint>

struct fe_symbol;
struct il_template;
struct il_template_arg;
struct il_template_param;
struct template_header;

il_template_arg* scan_template_args_for_params(fe_symbol* template_symbol, bool* error,
                                               int* explicit_count);
// For templates whose parameters are not at hand: each argument's kind is
// decided from its form; with constants, non-type arguments are evaluated.
// header (may be null): the parameters of the one function template the
// list is for; an overloaded function's name given for one of pointer type
// takes the member of that type. value_over_params (not null for a partial
// specialization's arguments): a non-type argument that is an expression
// over its parameters, not one of them alone, is 856 and the error
// constant, and sets it.
il_template_arg* scan_template_args_by_form(bool constants, const template_header* header = nullptr,
                                            bool* value_over_params = nullptr);
// The template named by a template template argument (the error
// template's entity after an error).
il_template* scan_name_and_lookup(fe_symbol* param, const struct source_position* position,
                                  bool defer);
// Skips to a stop token with "," no stop for the duration.
void skip_to_stop_token_past_commas();
// The entity of the error template.
il_template* error_template_entity();
// Per-unit reset.
void reset_template_args();
