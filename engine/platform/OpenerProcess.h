#pragma once
// Starting the opener program without a shell and waiting for it with a deadline.
#include <sys/types.h>

#include <string>

#include "engine/platform/GameHandOver.h"

namespace engine::opener {

/// Starts `program` with argv {program, argument}, standard input from /dev/null and no
/// descriptors beyond standard output and error. Returns the child's id, or -1 with
/// the reason in `error`.
pid_t Start(const std::string& program, const std::string& argument, std::string& error);

/// Blocks until the child exits or `timeoutSeconds` pass; a child still running then
/// is left to a background reaper. Says what became of it.
HandOverOutcome WaitForExit(pid_t pid, const std::string& program, double timeoutSeconds);

}  // namespace engine::opener
