// A test seam in the file-writing steps: makes the k-th open, write, flush, close or rename of
// any file the library writes fail as the system's call would.
#pragma once

namespace platform {

enum class FileStep { kOpen, kWrite, kFlush, kClose, kRename };

// From now on the k-th step (counted from 1 over every step of every file written, of
// ReplaceFile and of the trace log alike) fails; 0 lets every step run. Restarts the count.
void FailFileStep(int k);
// The steps counted since the last FailFileStep (steps are counted only while one is to fail).
int FileStepsTaken();
// Counts one step of kind step; true when it is the one to fail. A failed write has written
// part of what it was given. The kind is not needed to count: it documents the call sites.
bool FileStepFails(FileStep step);

}  // namespace platform
