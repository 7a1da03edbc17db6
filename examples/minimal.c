/* minimal: a front end of DrovaCore in plain C. Loads the library of a game directory at run
 * time, starts a game with a seed, plays 100 turns and prints the player's line of the zone
 * document. Usage: minimal GAME-DIRECTORY [SEED]  (the folder of the library and its data/) */
#include <stdio.h>
#include <stdlib.h>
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

static char text[1 << 20]; /* a whole settings file or zone document */

static size_t ReadAll(const char* dir, const char* name) {
    char path[1024];
    snprintf(path, sizeof path, "%s/%s", dir, name);
    FILE* file = fopen(path, "rb");
    size_t size = file ? fread(text, 1, sizeof text - 1, file) : 0;
    text[size] = '\0';
    if (file) fclose(file);
    return size;
}

/* The seed goes into the settings as "Seed=N" in section [Settings], replacing an earlier one. */
static int WriteSeed(const char* dir, const char* seed) {
    char path[1024];
    ReadAll(dir, DROVACORE_SETTINGS_FILE);
    snprintf(path, sizeof path, "%s/%s", dir, DROVACORE_SETTINGS_FILE);
    FILE* file = fopen(path, "wb");
    if (!file) return 0;
    for (char *line = text, *end; *line; line = end) {
        end = line + strcspn(line, "\n");
        end += *end != '\0';
        if (strncmp(line, "Seed=", 5) == 0) continue;
        fwrite(line, 1, (size_t)(end - line), file);
        if (strncmp(line, "[Settings]", 10) == 0) fprintf(file, "Seed=%s\n", seed);
    }
    return fclose(file) == 0;
}

/* The text of <name>...</name> at the first one after from, into out. */
static const char* Element(const char* from, const char* name, char* out, size_t size) {
    char open[64];
    snprintf(open, sizeof open, "<%s>", name);
    const char* start = strstr(from, open);
    const char* end = start ? strchr(start + strlen(open), '<') : NULL;
    size_t length = end ? (size_t)(end - start - strlen(open)) : 0;
    if (length >= size) length = size - 1;
    memcpy(out, start ? start + strlen(open) : "", length);
    out[length] = '\0';
    return end ? end : from;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s GAME-DIRECTORY [SEED]\n", argv[0]);
        return 2;
    }
    char path[1024];
    snprintf(path, sizeof path, "%s/%s", argv[1], LIBRARY_FILE);
    if (!WriteSeed(argv[1], argc > 2 ? argv[2] : "1")) return fprintf(stderr, "no settings\n"), 1;
    void* library = OPEN(path);
    if (!library) return fprintf(stderr, "cannot load %s\n", path), 1;
    DrovaSetupFn setup = (DrovaSetupFn)FIND(library, "Setup");
    DrovaProcessTurnFn processTurn = (DrovaProcessTurnFn)FIND(library, "ProcessTurn");
    DrovaGenZoneInfoFn genZoneInfo = (DrovaGenZoneInfoFn)FIND(library, "GenZoneInfo");
    DrovaGetSettingFn getSetting = (DrovaGetSettingFn)FIND(library, "GetSetting");
    DrovaSetSettingFn setSetting = (DrovaSetSettingFn)FIND(library, "SetSetting");
    DrovaGetPlayerTemplateFn playerTemplate =
        (DrovaGetPlayerTemplateFn)FIND(library, "GetPlayerTemplate");
    if (!setup || !processTurn || !genZoneInfo || !getSetting || !setSetting || !playerTemplate)
        return fprintf(stderr, "%s is not a DrovaCore library\n", path), 1;

    char player[DROVACORE_PLAYER_TEMPLATE_CAPACITY] = "";
    int32_t grid = getSetting(player);
    if (player[0] == '\0' && playerTemplate(0, player) > 0) setSetting(grid, player); /* first */
    setup();
    for (int turn = 0; turn < 100; ++turn) processTurn("WAIT"); /* a wait ends the turn */
    genZoneInfo();
    ReadAll(argv[1], DROVACORE_ZONE_INFO_FILE);

    const char* info = strstr(text, "<Type>2</Type>"); /* the player's INFO block */
    char name[128], x[16], y[16], z[16], now[16], most[16], level[16], kills[16];
    while (info && info > text && strncmp(info, "<INFO>", 6) != 0) --info;
    if (!info || strncmp(info, "<INFO>", 6) != 0) return fprintf(stderr, "no player in the zone document\n"), 1;
    Element(info, "Name", name, sizeof name);
    Element(info, "X", x, sizeof x), Element(info, "Y", y, sizeof y);
    Element(info, "Z", z, sizeof z), Element(info, "LifePoints", most, sizeof most);
    Element(info, "CurLifePoints", now, sizeof now), Element(info, "Level", level, sizeof level);
    Element(info, "NrKill", kills, sizeof kills);
    printf("%s at %s,%s,%s  LP %s/%s  level %s  kills %s\n", name, x, y, z, now, most, level, kills);
    return 0;
}
