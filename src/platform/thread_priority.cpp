#include "platform/thread_priority.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace pc::platform {

void LowerThisThreadsPriority() {
  // On Linux the nice value belongs to the thread: PRIO_PROCESS with the
  // thread's own id changes this thread only. It stands where the idle
  // policy below is refused.
  const auto thread = static_cast<id_t>(::syscall(SYS_gettid));
  ::setpriority(PRIO_PROCESS, thread, 19);
  // The idle policy yields to every ordinary thread at once, which nice 19
  // alone does not do on a busy machine.
  sched_param param{};
  param.sched_priority = 0;
  ::pthread_setschedparam(::pthread_self(), SCHED_IDLE, &param);
}

}  // namespace pc::platform
