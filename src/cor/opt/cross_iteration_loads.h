// Loads carried from one iteration of an innermost loop to the next.
//
// Hoisting of loads across loop iterations (-Xcih). In an innermost loop
// two loads whose addresses lie one iteration's advance apart read in one
// iteration what the other reads in the next: the value is carried in a
// new TN instead. The first iteration's value is loaded in the pre-header,
// the earlier-addressed load becomes a copy of the new TN, and the new TN
// takes the other load's value after both have run.
#pragma once

// Runs with the regions (RG), the flowgraph (OFG) and the pre-headers of
// the motion of region invariants known (between Do_MRI and End_MRI).
// Answers the number of loads that became copies.
int Hoist_Loads_Across_Iterations();

// Limited software pipelining (-tt10,16): a load of an innermost loop
// whose address the iteration has not changed when it runs, which no
// store before it may change and whose value nothing reads before it, is
// loaded instead in the pre-header and on the way back to the header, so
// that its value is ready when the iteration begins. With header_only
// (-tt10,32) only loads of the header move; interleaved (-tt10,64) also
// issues loads of later blocks of the chain two chain blocks earlier in
// the iteration. Answers the loads moved.
int Pipeline_Loop_Loads(bool header_only, bool interleaved);
