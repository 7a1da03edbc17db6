// The library entry function: base path and trace log on load, last trace line on unload.
#pragma once

#include <string>

// Handles one loader event (platform::EntryReason: 0 process detach, 1 process attach,
// 2 thread attach, 3 thread detach); module is the library's handle, null where the platform
// has none. Any other reason is ignored. Always returns 1 (success).
int DrovaEntry(void* module, unsigned reason);

// Writes line to the trace log, flushed at once; nothing when the log is not open.
void TraceLine(const std::string& line);

// Process attach for the library file moduleFile: sets basePath, opens the trace log on its
// name (replacing what it held) and writes the attach line.
void AttachLibraryFile(const std::string& moduleFile);

// Everything before the last '\' or '/' of moduleFile, followed by "/"; "./" when there is no
// separator (the file is in the current folder).
std::string BasePathOf(const std::string& moduleFile);

// moduleFile cut before the last "." of its file name, followed by ".txt"; with no "." in the
// file name the whole path followed by ".txt", so the log always lies beside the library.
std::string TraceLogNameOf(const std::string& moduleFile);
