#pragma once
// What the process costs while it should be idle: the CPU time it uses while
// its event loop runs for a while with nothing to do.

// CPU seconds this process used while the event loop ran for ms (one wait,
// no polling of its own, so the figure is the program's alone).
double CpuSecondsWhileEventsRun(int ms);
