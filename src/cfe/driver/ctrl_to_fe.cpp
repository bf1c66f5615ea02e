// The bridge between the driver's controls and the front end's settings.
#include "cfe/driver/ctrl_to_fe.h"

#include <cstdlib>

#include "cfe/driver/host_files.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "cor/output/asm_output.h"

bool warning_printed = false;
bool remark_printed = false;

void exit_on_warnings() {
  asm_output_exit_handler();
  int quit = ctrl_num(CTRL_quit);
  if ((warning_printed && quit > 0) || (remark_printed && quit > 1)) {
    note_failed_run();
    std::exit(1);
  }
  Terminate_Compilation();
}
