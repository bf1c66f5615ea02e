/*
 * Defines the translator's one shared state object and its reset.
 */
#include "cfe/translate/tran_state.h"

tran_globals tran;

void reset_tran_globals() { tran = tran_globals{}; }
