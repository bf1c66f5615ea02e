// A variable of the same name and another unnamed type: this unit's own.
struct { long a; } gv = {100};
long other_gv() { return gv.a; }
