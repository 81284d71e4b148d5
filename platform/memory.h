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
// Bytes the heap holds in blocks in use (under AddressSanitizer, its allocator's figure); -1
// when the C library does not say.
long long heapinuse();
// Whether resident memory says what the program keeps: not under AddressSanitizer, whose
// quarantine of freed blocks and whose shadow grow it.
bool residentmeaningful();

}  // namespace pondfall
