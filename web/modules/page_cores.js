// The cores of the page's model: each an instance of the core module (DrovaCore.js), made at
// once on this module's file system when the model opens one, so that a new game or a load
// starts on a core loaded anew, as with the library elsewhere. The page hands the module's
// factory and its compiled WebAssembly in as Module.coreModule = {factory, wasm}.
Module["drovaCores"] = (function () {
    var cores = {};
    var next = 1;
    var kTextSize = 256;

    function open(directory) {
        var made = Module["coreModule"];
        if (!made) {
            return 0;
        }
        var core = {
            gameFiles: { fs: FS, root: directory },
            onFileReplaced: function (path) {
                if (Module["onFileReplaced"]) {
                    Module["onFileReplaced"](path);
                }
            },
            instantiateWasm: function (imports, receive) {
                var instance = new WebAssembly.Instance(made.wasm, imports);
                receive(instance);
                return instance.exports;
            },
            print: Module["print"] || console.log,
            printErr: Module["printErr"] || console.error,
        };
        try {
            made.factory(core);
        } catch (error) {
            console.error("a game core could not be made:", error);
            return 0;
        }
        if (!core["calledRun"]) {
            return 0;
        }
        cores[next] = core;
        return next++;
    }

    function close(handle) {
        delete cores[handle];
    }

    function withText(core, text, run) {
        var size = core.lengthBytesUTF8(text) + 1;
        var pointer = core._malloc(size);
        core.stringToUTF8(text, pointer, size);
        try {
            return run(pointer);
        } finally {
            core._free(pointer);
        }
    }

    function call(handle, name, number, text) {
        var core = cores[handle];
        if (name === "SetSetting") {
            return withText(core, text, function (pointer) {
                return core._SetSetting(number, pointer);
            });
        }
        if (name === "LoadGame" || name === "SaveGame" || name === "ProcessTurn") {
            return withText(core, text, function (pointer) {
                return core["_" + name](pointer);
            });
        }
        return core["_" + name]();
    }

    function text(handle, name, number) {
        var core = cores[handle];
        var buffer = core._malloc(kTextSize);
        try {
            core.HEAPU8.fill(0, buffer, buffer + kTextSize);
            var result =
                name === "GetPlayerTemplate" ? core._GetPlayerTemplate(number, buffer) : core["_" + name](buffer);
            return { result: result, text: core.UTF8ToString(buffer) };
        } finally {
            core._free(buffer);
        }
    }

    return { open: open, close: close, call: call, text: text };
})();
