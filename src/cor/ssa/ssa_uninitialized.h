// Reads of a local variable that no definition reaches on some path from
// the routine's entry: warning 1669 at the first such read, once a
// variable, while -Xuninitwarn is on. Run on the graph as built, before
// any rewrite can move a read.
#pragma once

#include <string>

struct ST;

void warn_uninitialized_refs();
// Whether the SSA optimiser checked the current routine (the register
// allocator's own check then stays quiet: the renamed TNs it sees would
// lose or repeat what was said).
bool uninitialized_refs_checked();
// The name a local variable is reported under (the part before a "."),
// false for a name the report leaves out: empty, "LV" (the compiler's own
// variables, "LV.10"), beginning with "." or with "%" second, or with "!".
bool uninitialized_report_name(const ST *st, std::string &name);
