// The alias vectors of the memory TNs rebuilt after the SSA optimiser's
// rounds (-Xnewalias) from the graph's memory-access records, so that the
// phases after it see facts that match the rewritten code.
#pragma once

void rebuild_ostrel_alias_vectors();

// -Xfixaliasvecs (without new_alias), before the graph is built: calls
// whose record has no reference vector get one shared empty vector, and
// the may-alias relation of the records' vectors is made symmetric.
void fix_alias_vecs();
