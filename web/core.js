// The core in the page: the WebAssembly module (DrovaCore.js, loaded before this module) with
// its twelve exports wrapped for JavaScript strings, and the files of its game directory.

// Text buffers the exports fill in: the largest capacity the header names, and room for the
// longest player type name.
const kBufferSize = 256;

export const kZoneInfoFile = "data/tmp/zi.xml";
export const kAutosaveFile = "data/Games/AutoSaveLast.sav";

export class Core {
    // factory: the createDrovaCore function that DrovaCore.js defines (in the page a global,
    // under node what the script exports).
    static async load(factory, options = {}) {
        return new Core(await factory(options));
    }

    constructor(module) {
        this.module = module;
        this.gameDir = "/drova/";
    }

    // Calls export name; text arguments go in as C strings (null stays a null pointer),
    // numbers as they are.
    call(name, ...args) {
        const m = this.module;
        const pointers = [];
        const values = args.map((arg) => {
            if (typeof arg !== "string") {
                return arg === null || arg === undefined ? 0 : arg;
            }
            const size = m.lengthBytesUTF8(arg) + 1;
            const pointer = m._malloc(size);
            m.stringToUTF8(arg, pointer, size);
            pointers.push(pointer);
            return pointer;
        });
        try {
            return m["_" + name](...values);
        } finally {
            pointers.forEach((pointer) => m._free(pointer));
        }
    }

    // Calls export name with the numbers and then a text buffer; gives [result, text].
    withBuffer(name, ...numbers) {
        const m = this.module;
        const buffer = m._malloc(kBufferSize);
        try {
            m.HEAPU8.fill(0, buffer, buffer + kBufferSize);
            const result = m["_" + name](...numbers, buffer);
            return [result, m.UTF8ToString(buffer)];
        } finally {
            m._free(buffer);
        }
    }

    setup() {
        return this.module._Setup();
    }
    newGame() {
        return this.module._NewGame();
    }
    resetGame() {
        return this.module._ResetGame();
    }
    loadGame(path) {
        return this.call("LoadGame", path);
    }
    saveGame(path) {
        return this.call("SaveGame", path);
    }
    processTurn(command) {
        return this.call("ProcessTurn", command);
    }
    genZoneInfo() {
        return this.module._GenZoneInfo();
    }
    // [gridSize, userTemplate]
    getSetting() {
        return this.withBuffer("GetSetting");
    }
    setSetting(gridSize, userTemplate) {
        return this.call("SetSetting", gridSize, userTemplate);
    }
    getSaveGamePath() {
        return this.withBuffer("GetSaveGamePath")[1];
    }
    getDataPath() {
        return this.withBuffer("GetDataPath")[1];
    }
    // The names of the player types, in the order of player.cfg.
    playerTypes() {
        const types = [];
        for (let index = 0; ; ++index) {
            const [length, name] = this.withBuffer("GetPlayerTemplate", index);
            if (length === 0) {
                return types;
            }
            types.push(name);
        }
    }

    // Files of the game directory, by path relative to it.
    path(relative) {
        return relative.startsWith("/") ? relative : this.gameDir + relative;
    }
    readText(relative) {
        try {
            return this.module.FS.readFile(this.path(relative), { encoding: "utf8" });
        } catch {
            return null;
        }
    }
    writeText(relative, text) {
        this.module.FS.writeFile(this.path(relative), text);
    }
    // Renames a file of the game directory; false when it could not.
    rename(from, to) {
        try {
            this.module.FS.rename(this.path(from), this.path(to));
            return true;
        } catch {
            return false;
        }
    }
    exists(relative) {
        return this.readText(relative) !== null;
    }
    // The files of a folder with their change times, newest first.
    listFolder(relative) {
        const FS = this.module.FS;
        const folder = this.path(relative);
        let names = [];
        try {
            names = FS.readdir(folder).filter((name) => name !== "." && name !== "..");
        } catch {
            return [];
        }
        return names
            .map((name) => ({ name, time: FS.stat(folder + "/" + name).mtime.getTime() }))
            .sort((a, b) => b.time - a.time);
    }
    // Writes data/Games back to the browser's storage; resolves when done.
    persist() {
        return this.module.persistGames ? this.module.persistGames() : Promise.resolve();
    }
}
