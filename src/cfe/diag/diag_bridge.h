// Back-end messages that carry a front-end message number: they follow the
// front end's per-message settings, thresholds, "once" marks, limit and
// counters.
#pragma once

// Whether a message of that severity passes the reporting threshold and
// the per-message limit.
bool diag_message_enabled(int severity, int n);

// The labelled text ("<label> <N>: <text>", a printf format for the
// caller's arguments) of front-end message n, or null when it is not to be
// printed. *severity comes in as the caller's default and goes back as the
// severity used. The text stays valid until the next call.
const char* diag_bridge_message(int n, int* severity);
