// The token text writer: saved tokens written back as source text (pragma
// texts kept for later, attribute arguments passed on as text, and the
// printable form of a token in messages). The text goes to the shared
// name-text buffer.
#pragma once

#include <cstdint>

#include "cfe/lex/token_cache.h"

// mode: bit 0 writes identifiers spelled through "__identifier" plainly.
void start_token_text(source_position position, int mode);
// With exact layout, line ends and blanks keep tokens at their lines and
// columns.
void set_exact_token_layout(bool exact);
void write_token_text(const cached_token* token);
void write_token_list(const token_cache* cache, std::uint32_t first_serial, std::uint32_t end_serial);
void write_whole_token_list(const token_cache* cache);
// The separation before a token at the position, then the text (used by
// the pragma writer, which the pragma module installs).
void write_token_separation(source_position position, bool comma_or_semicolon);
void append_token_text(const char* text);
// Pending pragmas as text: installed by the pragma module.
extern void (*write_pragma_list)(pending_pragma* pragmas);
// A NUL-terminated copy of the buffer in front-end memory.
char* copy_token_text();
