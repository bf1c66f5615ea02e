// Removal of sign and zero extensions that cannot change the value.
#pragma once

// Rewrites as copies the extensions whose operand already holds the
// extended value (copy removal then reads past them).
void remove_extends();
