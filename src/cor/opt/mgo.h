// Main global optimisation: partial-redundancy elimination over the
// candidates of the flow-sensitive analysis. A computation is inserted at
// the end of a block where its placement is possible and it is not yet
// available (Qinsert), and its upward-exposed computation is deleted where
// it becomes available on entry (Qdelete). The rewritten blocks are checked
// before they are kept: every candidate must still be read only where it
// is available; a candidate that is not is left in place and the motions
// are worked out again without it.
#pragma once

#include <vector>

// Runs on OFG after Flow_Sensitive_Analysis answered true; a motion
// that gains nothing stays unless keep_useless, and always when its
// deletion lies in a block keep_in marks (per OFG block). With a domain (per OFG
// block: whether it belongs to an outermost loop or its pre-header) only
// those blocks receive or lose computations; a deletion that then finds
// its value missing is dropped by the check of the rewritten blocks.
// Answers whether the routine changed.
bool Main_Global_Opt(bool keep_useless, const std::vector<char> *domain, const std::vector<char> *keep_in = nullptr);
