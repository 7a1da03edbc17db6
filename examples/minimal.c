/* minimal: a front end of DrovaCore in plain C. Loads the library of a game directory at run
 * time, starts a game with a seed, plays 100 turns and prints the player's line of the zone
 * document. Usage: minimal GAME-DIRECTORY [SEED]  (the folder of the library and its data/) */
#include <stdio.h>
#include <string.h>

#include "DrovaCore.h"

#ifdef _WIN32
#include <windows.h>
#define LIBRARY_FILE "DrovaCore.dll"
#define OPEN(path) ((void*)LoadLibraryA(path))
#define FIND(library, name) ((void*)GetProcAddress((HMODULE)(library), name))
#else
#include <dlfcn.h>
#define LIBRARY_FILE DROVACORE_LIBRARY_FILE
#define OPEN(path) dlopen(path, RTLD_NOW)
#define FIND(library, name) dlsym(library, name)
#endif

static char path[1024];
static char text[1 << 20]; /* a whole settings file or zone document */

/* Reads dir/name into text; path keeps the file's name. */
static void ReadAll(const char* dir, const char* name) {
    snprintf(path, sizeof path, "%s/%s", dir, name);
    FILE* file = fopen(path, "rb");
    text[file ? fread(text, 1, sizeof text - 1, file) : 0] = '\0';
    if (file)
        fclose(file);
}

/* The seed goes into the settings file as the key Seed of section [Settings]: every line stays
 * as it was but an earlier seed, and the new one follows [Settings]. */
static int WriteSeed(const char* dir, const char* seed) {
    ReadAll(dir, DROVACORE_SETTINGS_FILE);
    FILE* file = fopen(path, "wb");
    for (char *line = text, *end; file && *line; line = end) {
        end = line + strcspn(line, "\n");
        end += *end != '\0';
        if (strncmp(line, "Seed=", 5) != 0)
            fwrite(line, 1, (size_t)(end - line), file);
        if (strncmp(line, "[Settings]", 10) == 0)
            fprintf(file, "Seed=%s\n", seed);
    }
    return file && fclose(file) == 0;
}

/* The text of the first <name>...</name> after from. */
static const char* Element(const char* from, const char* name) {
    static char value[256];
    char open[64];
    snprintf(open, sizeof open, "<%s>", name);
    const char* start = strstr(from, open);
    start = start ? start + strlen(open) : "";
    snprintf(value, sizeof value, "%.*s", (int)strcspn(start, "<"), start);
    return value;
}

int main(int argc, char** argv) {
    if (argc < 2 || !WriteSeed(argv[1], argc > 2 ? argv[2] : "1")) {
        fprintf(stderr, "usage: %s GAME-DIRECTORY [SEED] (with data/cfg/setup.cfg)\n", argv[0]);
        return 2;
    }
    snprintf(path, sizeof path, "%s/%s", argv[1], LIBRARY_FILE);
    void* core = OPEN(path);
    if (!core) {
        fprintf(stderr, "cannot load %s\n", path);
        return 1;
    }
    DrovaSetupFn setup = (DrovaSetupFn)FIND(core, "Setup");
    DrovaNewGameFn newGame = (DrovaNewGameFn)FIND(core, "NewGame");
    DrovaProcessTurnFn processTurn = (DrovaProcessTurnFn)FIND(core, "ProcessTurn");
    DrovaGenZoneInfoFn genZoneInfo = (DrovaGenZoneInfoFn)FIND(core, "GenZoneInfo");
    DrovaGetSettingFn getSetting = (DrovaGetSettingFn)FIND(core, "GetSetting");
    DrovaSetSettingFn setSetting = (DrovaSetSettingFn)FIND(core, "SetSetting");
    DrovaGetPlayerTemplateFn playerType = (DrovaGetPlayerTemplateFn)FIND(core, "GetPlayerTemplate");
    if (!setup || !newGame || !processTurn || !genZoneInfo || !getSetting || !setSetting ||
        !playerType) {
        fprintf(stderr, "%s is not a DrovaCore library\n", path);
        return 1;
    }

    char player[DROVACORE_PLAYER_TEMPLATE_CAPACITY] = "";
    const int32_t grid = getSetting(player);
    setup(); /* the first game; it reads the player types */
    if (player[0] == '\0' && playerType(0, player) > 0) { /* none chosen yet: the first */
        setSetting(grid, player);
        newGame();
    }
    processTurn("-5"); /* one level down, where the creatures hunt */
    for (int turn = 0; turn < 100; ++turn) {
        processTurn("WAIT"); /* a wait ends the player's part of the turn */
    }
    genZoneInfo();
    ReadAll(argv[1], DROVACORE_ZONE_INFO_FILE);
    const char* info = strstr(text, "<INFO>"); /* the player's is the one of Type 2 */
    while (info && strcmp(Element(info, "Type"), "2") != 0) {
        info = strstr(info + 1, "<INFO>");
    }
    const char* fields[] = {"Name", "X", "Y", "Z", "CurLifePoints", "LifePoints", "NrKill"};
    for (size_t i = 0; info && i < sizeof fields / sizeof *fields; ++i) {
        printf("%s%s %s", i ? "  " : "", fields[i], Element(info, fields[i]));
    }
    printf(info ? "\n" : "no player in %s\n", path);
    return info ? 0 : 1;
}
