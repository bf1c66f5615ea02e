// Using-declarations and alias declarations inside a class body: a member
// of a base class named by a using-declaration gets a projection in the
// class with the access in force at the declaration.
#pragma once

struct class_def_state;

// At "using" in a member list; reads up to and including ";".
void parse_member_using_declaration(class_def_state* cs);
