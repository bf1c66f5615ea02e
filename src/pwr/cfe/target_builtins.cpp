// Target builtins of the front end.
#include "pwr/cfe/target_builtins.h"
