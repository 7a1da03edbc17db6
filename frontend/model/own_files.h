// OwnFiles: the few file operations of the model and the records that the operating system
// does its own way: an exclusive lock on a file, creating a file that must be new, the process
// number and the local time. One file per system (own_files_posix.cpp, own_files_win32.cpp).
#pragma once

#include <ctime>
#include <filesystem>

// Holds an exclusive lock on the file (made when missing) while it lives; other holders of a
// lock on the same file wait. Without a lock (the file cannot be made) it goes on unlocked.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    long long handle = -1;
};

enum class Creation { Made, Exists, Failed };
// Makes the file, empty, only if there is none of that name yet (in one step of the system, so
// that two processes never both make it).
Creation CreateNewFile(const std::filesystem::path& file);

// The number of this process, to tell its files from those of others running at once.
unsigned long ProcessNumber();

std::tm LocalTime(std::time_t when);
