// The runs of the multi-file tab and of the organise tab.
#include "gui.h"

// Wired to "Process!" on the multi-file tab; does nothing until the batch runs land.
void GUI::process_files() {}

// Wired to "Organise!"; does nothing until the batch runs land.
void GUI::organise_logs() {}
