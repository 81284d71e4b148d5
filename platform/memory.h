// What the process's memory measures, for the tests and the soak that watch it.
#pragma once

namespace pondfall {

// Resident memory now, and its peak since the start (or since resetpeakresident), in kB; -1
// when the system does not say.
long residentkb();
long peakresidentkb();
// Lowers the peak to the present size where the system can (Linux); elsewhere the peak stays,
// so growth past it is still seen.
void resetpeakresident();
// Bytes the C heap holds in blocks in use; -1 when the C library does not say.
long long heapinuse();

}  // namespace pondfall
