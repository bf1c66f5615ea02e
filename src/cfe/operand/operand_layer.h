// Set-up of the operand layer as a front-end module: its per-unit state
// (the current expression context, the pending-use queue, the shared
// special constants) and its free lists.
#pragma once

// One-time: registers the per-unit state.
void init_operand_layer_module();
// Per unit: no context, an empty queue and no cached constants.
void init_operand_layer_for_tu();
// Empties the free lists of the layer.
void reset_operand_layer();
