// Work that runs beside the window: a thread that should never take the
// processor from the window's thread lowers its own priority.
#pragma once

namespace pc::platform {

// Gives the calling thread the idle policy (nice 19 where that is refused),
// so that it runs on what the other threads and programs leave: on a busy
// machine its work waits. Other threads of the process keep theirs. Does
// nothing where neither can be done.
void LowerThisThreadsPriority();

}  // namespace pc::platform
