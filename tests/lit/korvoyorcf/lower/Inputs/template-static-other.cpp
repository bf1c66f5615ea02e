// The second unit of template-static-members-run.cpp: it instantiates the
// same static data members.
#include "template-static.h"
int other_unit() { return Counter<int>::value + Counter<int>::fixed; }
int* other_address() { return &Counter<int>::value; }
