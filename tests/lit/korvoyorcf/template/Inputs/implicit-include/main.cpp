#include "box.h"
#include "uses.inc"
