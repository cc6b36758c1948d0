#pragma once

// What kestrin-file's exit status tells a script.
enum ExitStatus {
    EXIT_DONE = 0,
    // A file could not be read or written, a source was skipped, the
    // password was wrong, or a checked file holds bytes Kestrin does not
    // read.
    EXIT_FAILED = 1,
    // The command line itself was wrong.
    EXIT_USAGE = 2,
};
