// Small services of the driver: signal recording, the version record and
// banner, and the file-name helpers used to make output names.
#pragma once

#include <csignal>
#include <string>

// ---------------------------------------------------------------------------
// Signals.

// Number of the last signal caught by record_signal.
extern volatile sig_atomic_t recorded_signal;
// Installs record_signal for interrupt, illegal instruction, floating-point
// error, segmentation violation, bus error and termination; a signal whose
// handler was "ignore" stays ignored. The host environment then gives
// interrupt and termination their own terminating handler.
void install_signal_handlers();
// Records the signal; a fault signal is then reported by the crash handler.
void record_signal(int signal_number);

// ---------------------------------------------------------------------------
// Version record and banner.

struct version_record {
  std::string module_name;   // the executable's file name
  int major = 0, minor = 0, build = 0, revision = 0;
  std::string comments;      // empty when there is none
  int change_base = 0;       // the decimal number after the first '#' in comments
};

// Fills the record for the running executable. With keep_name 0, or an
// empty module_name, the name is the executable's own path.
void read_version_info(version_record* record, int keep_name);
void free_version_info(version_record* record);
// The decimal number after the first '#' of a comments text, else 0.
int change_base_of(const char* comments);
// "Vexa korvoyorquarn - '<executable>' <build> <host>"; built once.
const char* version_banner(int form);
// The banner for a given executable path (what version_banner builds from).
std::string make_version_banner(const char* executable_path);

// ---------------------------------------------------------------------------
// File names.

// The part of `name` after its last '/', with everything from its last '.'
// cut, then "." and `suffix`: a new text (the name is unchanged).
char* Set_Suffix2(const char* name, const char* suffix);
// A new copy of the path with every '\' turned into '/'.
char* path_to_forward_slashes(const char* path);
// The current directory, or an empty text when it cannot be read.
std::string current_directory_text();
