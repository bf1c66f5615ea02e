// The end of a translation unit and the hand-over of all units to the
// back end.
#pragma once

// Closes the current unit's outputs and completes its file scope.
void end_translation_unit();
// Instantiates what is pending, lowers and translates every unit, closes
// the outputs and releases front-end memory.
void finish_compilation();
// The listings (written when the front end ends, the error output at
// exit) and whether one's name is that of another output of the run: one
// of the two files would be lost.
enum run_listing : int { listing_raw = 1, listing_xref, listing_ctrl_xref, listing_error };
bool listing_shares_output_name(const char* name, int listing);
// Once a listing is open: when the run exits before the front end ends (a
// catastrophe, the error limit, a stop), the listings are written at exit
// with what they hold.
void keep_listings_of_early_exit();
