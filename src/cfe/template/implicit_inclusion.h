// Implicit inclusion ("--implicit_include"): at the end of the unit, an
// instance whose template has no definition in the unit has it looked for
// in the template definition file of the header that declares the
// template ("t.h": "t.C", "t.CPP", "t.cpp", ...), read at file scope.
#pragma once

struct fe_symbol;

// Notes that a definition of the template is wanted (an instance of it or
// a member of one is used and has none); false when implicit inclusion is
// off, so that nothing waits for it.
bool want_template_definition(const fe_symbol* tmpl);
// Reads the definition files of the templates wanted since the last call
// and queues again what they define; true when one was read (instances
// may be made that were not).
bool read_template_definition_files();
