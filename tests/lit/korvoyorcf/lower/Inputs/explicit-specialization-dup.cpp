// A second definition of the explicit specialization: a link error.
#include "explicit-specialization.h"
template <> int f<int>(int) { return 3; }
