// Lexer set-up through the front end's module lists, and the token forms
// the scanner hands to special routines: Microsoft "__asm" blocks,
// "__if_exists" and "__if_not_exists", "__identifier", bare UUIDs, the
// byte-order mark and the linkage-name constants.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cfe/lex/tokens.h"

struct il_constant;

// Module entry points of the front end's lists.
void init_lexer_module();   // once per run
void reset_lexer_module();  // before a unit when the driver asks for a reset
void init_lexer_for_tu();   // per unit
// Empties the input: source stack, current token, pushed-back tokens and
// replays; with fresh_numbering also the line and token serial counters.
void reset_source_input(bool fresh_numbering);
// The string constants "C++" and "C", indexed by linkage kind 2 and 3.
void init_linkage_string_constants();
extern il_constant* linkage_string_constants[4];

// At the start of the primary file: skips a UTF-8 byte-order mark.
void skip_utf8_bom();

// A shared text buffer of 5 MB, handed out emptied.
char* scratch_text_buffer(std::size_t* capacity);

// The name equals the word, or is the word with "__" before and after.
bool name_matches_underscored(const char* name, const char* word);

// Collection of source text between tokens ("__asm" blocks and the
// statement parser).
void reset_collected_text();
void collect_source_text(const char* p);
const char* collected_text(std::size_t* length);

// A UUID: 8, 4, 4, 4 and 12 hexadecimal digits separated by '-'. A
// length of 0 means unknown; any other length than 36 answers false.
bool is_uuid_text(const char* text, std::uint64_t length);

// The special token forms; each leaves the resulting token current.
token_kind read_asm_block();
// With "{" current: the text of an asm function's body up to the matching
// "}" (lines and blanks kept, outer blank lines dropped), in region memory;
// the token after the "}" becomes current. *closed: the "}" was found (not
// the end of the source).
char* read_asm_function_text(bool* closed);
token_kind evaluate_if_exists(token_kind keyword);
token_kind read_identifier_operator();
token_kind scan_uuid();
// Marks an identifier spelled through "__identifier".
constexpr std::uint8_t idf_spelled_via_identifier_operator = 0x80;
