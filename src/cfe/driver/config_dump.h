// The front end's build configuration, printed on request as the text of a
// C header.
#pragma once

#include <cstdio>

// The front end's version and build stamp, shown by the dump, by the
// version option and in precompiled-header version texts.
inline constexpr const char* fe_version_number = "4.9";
inline constexpr const char* fe_build_date = "Jan 13 2015";
inline constexpr const char* fe_build_time = "22:09:15";

// Writes the configuration to the stream (the diagnostics stream when null).
void dump_configuration(std::FILE* stream = nullptr);
