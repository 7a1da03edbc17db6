// The game folder on Windows: the folder of drova.exe itself, as the zip lays it out (the DLL
// and data\ beside the program), which a player unpacks where it may be written.
#include "frontend/core/core_library.h"
#include "frontend/terminal/user_game_dir.h"

std::filesystem::path GameLibrary(std::string& /*error*/) {
    return CoreLibrary::DefaultFile();
}
