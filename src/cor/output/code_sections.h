// The text section each routine's code goes into: ".text", or the section
// a code_seg pragma named for it; and the alignment its code asks for.
#pragma once

#include <cstdint>

struct ST;

// Records the routine's section; null or "" gives it back to ".text".
void set_routine_code_section(const ST* routine, const char* name);
// The directive line (without tab and newline) that selects the routine's
// text section.
const char* routine_text_directive(const ST* routine);
// Records the alignment the routine's code asks for (0: none).
void set_routine_code_alignment(const ST* routine, std::uint32_t alignment);
std::uint32_t routine_code_alignment(const ST* routine);
