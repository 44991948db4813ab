#pragma once

namespace varnok {

// Puts /dev/null, opened for reading only, on each of the descriptors 0, 1
// and 2 that the program was started without. No file the program opens can
// then become its standard output by chance, and a write to a closed stdout
// still fails (with EBADF), as it must.
void KeepStandardDescriptorsTaken();

}  // namespace varnok
