#pragma once

// Sets up the application object, answers --help/--version, shows the
// splash and the main window, and runs the event loop.
int RunVeltrano(int argc, char *argv[]);
