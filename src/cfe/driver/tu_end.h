// The end of a translation unit and the hand-over of all units to the
// back end.
#pragma once

// Closes the current unit's outputs and completes its file scope.
void end_translation_unit();
// Instantiates what is pending, lowers and translates every unit, closes
// the outputs and releases front-end memory.
void finish_compilation();
