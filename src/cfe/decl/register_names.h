// Register names of GNU asm names: the table of the target's registers,
// sorted once and searched by exact spelling.
#pragma once

// 0 for a name that is not in the table; 1 for a name that is no register
// a variable can live in ("memory", "cc"); otherwise the register's number.
constexpr int register_name_unknown = 0;
constexpr int register_name_not_a_register = 1;
int lookup_register_name(const char* name);

void init_register_names();
