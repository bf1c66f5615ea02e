// Member classes of class template instances whose arguments name a class
// still incomplete ("struct Node { std::vector<Node> kids; };"), and
// classes nested in member classes of instances: their definitions are kept
// as tokens and read only once the class is needed, as its definition may
// need the argument complete (a member of the element type) where the
// instance itself does not, and an explicit specialization of the nested
// class may come after the instance was made.
#pragma once

struct il_type;
struct source_position;

// At the base clause or "{" of a member class definition: when the class
// being defined around it is such an instance being read, caches the
// definition through its "}" and leaves the class incomplete (the ";"
// after it current). A definition with declarators after it is read now.
// False when it is read as usual.
bool defer_nested_instance_class(il_type* cls, int declaration_scope);

// Reads the kept definition of the class, if it has one, in its instance's
// scope; the current token stays current. True when it was read.
bool make_nested_instance_class(il_type* cls);

// The same where the class is only named (a type specifier): a class
// nested in an instance's member class waits for a use that needs it.
bool make_named_nested_instance_class(il_type* cls);
// Whether the class's kept definition was read, and where (the use that
// needed it).
bool nested_instance_class_read_at(const il_type* cls, source_position* pos);
