// The fuzz targets' seam: shortcuts that keep a fuzz execution short. Off in every program that
// does not turn them on; the library itself never does.
#pragma once

namespace platform {

// On: the files the library writes are not synced to the disk (the fuzz checks delete them at
// once, and syncing is most of a save), and NewGame generates 8 x 8 areas a level per step of
// the grid size setting in place of 20 x 20, and so a bot for every 100 of them as ever: 3 bots
// in place of 20. The generation is the same at every size.
void UseFuzzShortcuts(bool on);
bool FuzzShortcutsOn();

}  // namespace platform
