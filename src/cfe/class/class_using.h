// Using-declarations and alias declarations inside a class body: a member
// of a base class named by a using-declaration gets a projection in the
// class with the access in force at the declaration.
#pragma once

struct class_def_state;

// At "using" in a member list; reads up to and including ";".
void parse_member_using_declaration(class_def_state* cs);
// Whether a member declaration is an access declaration: a qualified name
// and ";" (the name is scanned into one token on the way).
bool starts_access_declaration();
// The access declaration "A::m;": what "using A::m;" declares.
void parse_access_declaration(class_def_state* cs);
