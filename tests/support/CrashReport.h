// A test program that crashes ends at once, reported as a failure.
//
// Without this, an exception that nothing handles (an access violation,
// say) starts the system's debugger: under Wine its crash dialog waits for
// a click that never comes, holding the test command until its timeout, and
// the rest of the program's tests never run.
#pragma once

// Installs the process's last-chance exception filter: it prints the test
// that was running, the exception's code and its address (and the module
// that holds it) to both output streams, then ends the process with the
// exception's code.
void InstallCrashReport();
