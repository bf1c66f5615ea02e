// The alias vectors of the memory TNs rebuilt after the SSA optimiser's
// rounds (-Xnewalias) from the graph's memory-access records, so that the
// phases after it see facts that match the rewritten code.
#pragma once

void rebuild_ostrel_alias_vectors();

// -Xfixaliasvecs (without new_alias), before the graph is built: calls
// whose record has no reference vector get one shared empty vector, and
// the may-alias relation of the records' vectors is made symmetric.
void fix_alias_vecs();

// Without new_alias, after the rounds: the reference vectors of the alias
// records, made twice the TN count long and more for the bits the rounds
// might add, are cut back to the routine's TNs, so that the phases after
// the optimiser walk no empty words.
void shorten_alias_vectors();
