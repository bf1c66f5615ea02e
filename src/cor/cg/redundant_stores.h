// Deletion of stores of reference arguments whose memory home already
// holds the value.
#pragma once

// Per routine, after alias analysis.
void Delete_Redundant_Stores();
