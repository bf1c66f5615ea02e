// The dump of a routine's stack frame: every stack item, then the frame
// drawn as rows of 16 bytes.
#pragma once

#include <cstdint>

struct Stack_Item;

void Dump_Local_Stack();
void Print_Stack_Frame(bool analysable, const Stack_Item *items, int n, int32_t size);
// The routine's display name: its user name, else its name, else the
// current routine name, else "<no_name_for_current_pu>".
const char *Current_PU_Usernames();
