// The cross-reference listing: one tab-separated record per declaration
// and use of a name, written to the listing file named by "--xref" (or the
// side file of control xref), beside the scope records of the scope stack
// and the macro records of the preprocessor.
#pragma once

#include <cstdint>
#include <cstdio>

#include "cfe/diag/line_map.h"

struct fe_symbol;

// The open listing file, or null.
std::FILE* xref_output();
// A record for a symbol at a position; the flags are those of the reference
// marking (0x1 noted, 0x2 declared, 0x4 used, 0x8 value, 0x10 modified,
// 0x20 address taken, 0x40 other).
void xref_record(const fe_symbol* s, std::uint32_t flags, const source_position* pos);
// While on, the variables entered are extern declarations in a block: their
// declarations are not listed.
void xref_hold_block_extern(bool on);
// "#define"/"#undef" of a macro: "(file,line) text" lines for the source,
// "(CMDLINE) #define NAME value" for the command line.
void xref_macro_line(const source_position* pos, const char* text);
void xref_command_line_macro(const char* name, char kind, const char* value);

void init_xref_listing_for_tu();
