// The set-up steps of the type, layout and constant modules on the front
// end's init lists: one-time, per unit and reset.
#pragma once

void init_types_modules();
void init_types_for_tu();
void reset_types_modules();
