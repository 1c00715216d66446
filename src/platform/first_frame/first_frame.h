#pragma once
// Start-up timing for the start-up benchmark: with CORVEL31_FIRST_FRAME_MARK
// set in the environment, the moment the first window has been drawn is
// said on standard error, as "corvel31: first frame at SECONDS" on the
// system's monotonic clock (CLOCK_MONOTONIC). Without it nothing is watched.

// Call once the application object exists, before any window is shown.
void ReportFirstFrameWhenAsked();
