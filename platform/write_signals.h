// Writes that fail instead of killing the process.
#pragma once

// Ignores SIGPIPE and SIGXFSZ for good: a write to a pipe nobody reads, or
// past the file-size limit, then fails with EPIPE or EFBIG, and the writer
// reports it as any other failed write. Both stay ignored in programs
// started from here.
void IgnoreWriteSignals();
