// Ends the run where a part of the compiler that the driver needs does not
// exist yet: "korvoyorcf: <what> is not available yet", then the
// "Compilation terminated." exit (status 4).
#pragma once

[[noreturn]] void subsystem_not_available(const char* what);
