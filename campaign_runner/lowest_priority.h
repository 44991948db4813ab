#pragma once

namespace varnok {

// Nice 19 for this thread and every thread started after; where the kernel
// shares the processor out by sessions (autogroups), nice ranks a process
// only within its session, so a session of its own, at the lowest too, when
// this process can lead one (it leads no process group).
void TakeTheLowestPriority();

}  // namespace varnok
