// The page's model in JavaScript's hands: the model's module (DrovaModel.js) with the core's
// module (DrovaCore.js) it makes its games on, and its C interface called with JavaScript
// strings. Every answer is the JSON text the model wrote, read into an object.

export class Model {
    // createModel, createCore: the factories the two scripts define; coreWasm: the core's
    // WebAssembly, compiled; options: more of the model module's options (print...).
    static async load(createModel, createCore, coreWasm, options = {}) {
        const module = await createModel({ ...options, coreModule: { factory: createCore, wasm: coreWasm } });
        return new Model(module);
    }

    constructor(module) {
        this.module = module;
    }

    // Calls the interface function name with numbers and strings; gives its answer read as
    // JSON when it is text, else the number.
    call(name, ...args) {
        const m = this.module;
        const pointers = [];
        const values = args.map((arg) => {
            if (typeof arg !== "string") return arg;
            const size = m.lengthBytesUTF8(arg) + 1;
            const pointer = m._malloc(size);
            m.stringToUTF8(arg, pointer, size);
            pointers.push(pointer);
            return pointer;
        });
        try {
            return m["_Page" + name](...values);
        } finally {
            pointers.forEach((pointer) => m._free(pointer));
        }
    }

    ask(name, ...args) {
        return JSON.parse(this.module.UTF8ToString(this.call(name, ...args)));
    }

    start(seed) {
        return this.ask("Start", seed === null || seed === undefined ? "" : String(seed));
    }
    menu() {
        return this.ask("Menu");
    }
    setPlayerType(type) {
        return this.call("SetPlayerType", type) === 1;
    }
    newGame() {
        return this.ask("NewGame");
    }
    load(name) {
        return this.ask("Load", name);
    }
    save(name) {
        return this.ask("Save", name);
    }
    saveExists(name) {
        return this.call("SaveExists", name) === 1;
    }
    command(text) {
        return this.ask("Command", text);
    }
    autosave() {
        return this.ask("Autosave");
    }
    rest() {
        return this.ask("Rest");
    }
    fight() {
        return this.ask("Fight");
    }
    view() {
        return this.ask("View");
    }
    history(ownOnly) {
        return this.ask("History", ownOnly ? 1 : 0).lines;
    }
    // Shows or hides the bots' idle entries in the log; the answer's line says which.
    toggleIdle() {
        return this.ask("ToggleIdle");
    }
    // The look at the creature of that ID: [name, value] rows.
    look(id) {
        return this.ask("Look", id).rows;
    }
    end() {
        return this.ask("End");
    }
    scores() {
        return this.ask("Scores").lines;
    }
    leaving() {
        this.call("Leaving");
    }
    played() {
        return this.ask("Played").lines;
    }
    recordings() {
        return this.ask("Recordings");
    }
    verify(path) {
        return this.ask("Verify", path);
    }
    // Each player type with the values its player starts with.
    types() {
        return this.ask("Types").types;
    }
    // A recording played back: opened (its first screen), on by some turns, closed.
    replayOpen(path) {
        return this.ask("ReplayOpen", path);
    }
    replayNext(turns = 1) {
        return this.ask("ReplayNext", turns);
    }
    replayClose() {
        this.call("ReplayClose");
    }

    // Files of the model's file system, for downloads and recordings given to the page.
    readFile(path) {
        return this.module.FS.readFile(path);
    }
    writeFile(path, bytes) {
        this.module.FS.writeFile(path, bytes);
    }
    // Writes data/Games back to the browser's storage; resolves when done.
    persist() {
        return this.module.persistGames ? this.module.persistGames() : Promise.resolve();
    }
}
