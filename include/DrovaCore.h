/* DrovaCore: the C interface of the game-logic core library, for front-end authors. */
#ifndef DROVACORE_H
#define DROVACORE_H

/*
 * The library (libDrovaCore.so, DrovaCore.dll on Windows) exports exactly the twelve functions
 * below, under these plain names, each returning a signed 32-bit int. Text arguments are
 * ordinary NUL-terminated 8-bit strings. Call them from one thread, one call at a time.
 *
 * The game directory is the folder that holds the library file. Below it:
 *   data/cfg/setup.cfg             the settings file (section [Settings]), read and written
 *   data/cfg/Area.cfg, player.cfg, bots.cfg    the game content, read only
 *   data/Games/AutoSaveLast.sav    the default save file (SaveGame/LoadGame with "")
 *   data/tmp/zi.xml                the zone info document that GenZoneInfo writes
 * The folders data/Games and data/tmp are created when a file is written into them.
 * Beside the library, its trace log: the library's path cut before the last "." of its file
 * name, followed by ".txt" (libDrovaCore.so logs to libDrovaCore.txt).
 *
 * A session: load the library, call Setup once, then ProcessTurn for every player action and
 * GenZoneInfo to have the view written after each; NewGame or LoadGame start another game,
 * SaveGame stores the running one.
 */

#include <stdint.h>

#if defined(_WIN32)
#if defined(DROVACORE_BUILD)
#define DROVACORE_API __declspec(dllexport)
#else
#define DROVACORE_API __declspec(dllimport)
#endif
#define DROVACORE_CALL __cdecl
#else
#define DROVACORE_API __attribute__((visibility("default")))
#define DROVACORE_CALL
#endif

/* Buffer capacities, the terminator included. */
#define DROVACORE_USER_TEMPLATE_CAPACITY 50    /* GetSetting: the "UserTemplate" setting */
#define DROVACORE_PATH_CAPACITY 250            /* GetSaveGamePath, GetDataPath */
#define DROVACORE_PLAYER_TEMPLATE_CAPACITY 256 /* GetPlayerTemplate: a name and its terminator */

/* Files relative to the game directory. */
#define DROVACORE_SETTINGS_FILE "data/cfg/setup.cfg"
#define DROVACORE_DEFAULT_SAVE_FILE "data/Games/AutoSaveLast.sav"
#define DROVACORE_ZONE_INFO_FILE "data/tmp/zi.xml"
#define DROVACORE_LIBRARY_FILE "libDrovaCore.so" /* on Linux */

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Games ---- */

/* Configures and builds the first game: call once, first, on the freshly loaded library.
 * Returns 0. */
DROVACORE_API int32_t DROVACORE_CALL Setup(void);

/* Empties the running game, then configures and builds a new one: a new world with the player
 * made from the "UserTemplate" setting and its first bots. Returns 0. */
DROVACORE_API int32_t DROVACORE_CALL NewGame(void);

/* Empties the game: no world, no creatures. The templates stay loaded. Returns 0. */
DROVACORE_API int32_t DROVACORE_CALL ResetGame(void);

/* Loads the save file at path ("" or null: the default save file of the game directory; any
 * other path is used as given, relative to the front end's current directory). Needs the
 * templates that Setup or NewGame loaded. Returns 0 when loaded; 1 when the file does not load,
 * holds no usable world, stores an ID above 1,000,000,000 or the memory runs out, and then the
 * running game is left exactly as it was. */
DROVACORE_API int32_t DROVACORE_CALL LoadGame(const char* path);

/* Saves the running game to path (chosen as for LoadGame). The file is replaced as a whole,
 * so an earlier save survives a failed write. Returns 0 when saved; 1 when the file could not
 * be written completely, or when no game is running (nothing is written then). */
DROVACORE_API int32_t DROVACORE_CALL SaveGame(const char* path);

/* ---- Turns ---- */

/* Applies one player command: "WAIT", "FIGHT <id>" (attack the creature of that ID in the
 * player's cell), or a step given as a keypad digit ("8" north, "2" south, "4" west, "6" east,
 * "7" "9" "1" "3" diagonals, "5" stay), optionally after "+" (one level up, Z - 1) or "-" (one
 * level down, Z + 1). Keywords ignore case.
 * Returns the player's action points left while they are not 0: nothing else moves then (a
 * template's negative ActionCredit gives negative points, answered at once).
 * When the command spends the last point (or command is null or ""), one turn runs over all
 * creatures and the result is 1 when the player is still alive after it, 0 when it is dead.
 * Returns -1 and changes nothing when no game is running. */
DROVACORE_API int32_t DROVACORE_CALL ProcessTurn(const char* command);

/* ---- Zone view ---- */

/* Writes the zone info document (DROVACORE_ZONE_INFO_FILE), an XML view of what the player
 * sees; read it after the call. Without a running game it holds an empty <ZoneInfo> element.
 * Returns 0 when written; 1 when the document could not be written. */
DROVACORE_API int32_t DROVACORE_CALL GenZoneInfo(void);

/* ---- Settings and paths (any time after the library is loaded) ---- */

/* Copies the "UserTemplate" setting (default "") into userTemplate, cut to 49 characters, when
 * userTemplate is not null; it must hold DROVACORE_USER_TEMPLATE_CAPACITY (50) characters.
 * With null nothing is written. Returns the "GridSize" setting (default 0). */
DROVACORE_API int32_t DROVACORE_CALL GetSetting(char* userTemplate);

/* Writes the "UserTemplate" setting (null: "") and then the "GridSize" setting. Line breaks in
 * userTemplate are written as blanks. Every other line of the settings file is kept.
 * Returns 0; 1 when the settings file could not be written. */
DROVACORE_API int32_t DROVACORE_CALL SetSetting(int32_t gridSize, const char* userTemplate);

/* Copies the save folder (the "directory" setting, default the game directory followed by
 * "data/Games") into buffer, which must hold DROVACORE_PATH_CAPACITY (250) characters; a longer
 * value is cut to 249. Returns the number of characters copied without the terminator; 0, with
 * nothing written, for a null buffer. */
DROVACORE_API int32_t DROVACORE_CALL GetSaveGamePath(char* buffer);

/* As GetSaveGamePath for the data folder: the "data" setting, default the game directory
 * followed by "data". */
DROVACORE_API int32_t DROVACORE_CALL GetDataPath(char* buffer);

/* Copies the name of player type number index (from 0, in the order of player.cfg) with its
 * terminator into buffer and returns its length. No size is passed: the buffer must hold
 * DROVACORE_PLAYER_TEMPLATE_CAPACITY (256) characters, as no name is longer than 255 (a player
 * type with a longer name is left out of the list, with a line in the trace log). Returns 0 and
 * leaves the buffer untouched for an index out of range, and before the first Setup or NewGame.
 * Call with 0, 1, 2... until it returns 0. */
DROVACORE_API int32_t DROVACORE_CALL GetPlayerTemplate(int32_t index, char* buffer);

#ifdef __cplusplus
}
#endif

/* The exports as function pointer types, for front ends that look them up at run time
 * (dlsym, GetProcAddress). */
typedef int32_t(DROVACORE_CALL* DrovaSetupFn)(void);
typedef int32_t(DROVACORE_CALL* DrovaNewGameFn)(void);
typedef int32_t(DROVACORE_CALL* DrovaResetGameFn)(void);
typedef int32_t(DROVACORE_CALL* DrovaLoadGameFn)(const char* path);
typedef int32_t(DROVACORE_CALL* DrovaSaveGameFn)(const char* path);
typedef int32_t(DROVACORE_CALL* DrovaProcessTurnFn)(const char* command);
typedef int32_t(DROVACORE_CALL* DrovaGenZoneInfoFn)(void);
typedef int32_t(DROVACORE_CALL* DrovaGetSettingFn)(char* userTemplate);
typedef int32_t(DROVACORE_CALL* DrovaSetSettingFn)(int32_t gridSize, const char* userTemplate);
typedef int32_t(DROVACORE_CALL* DrovaGetSaveGamePathFn)(char* buffer);
typedef int32_t(DROVACORE_CALL* DrovaGetDataPathFn)(char* buffer);
typedef int32_t(DROVACORE_CALL* DrovaGetPlayerTemplateFn)(int32_t index, char* buffer);

#endif /* DROVACORE_H */
