// Storage glue of the browser build, run before the core starts: data/Games of the game
// directory is mounted on the browser's IndexedDB and read back from it before any export can
// be called, and written back whenever the core (or the page) has replaced a file in it.
// Under node, where there is no IndexedDB, the folder is an ordinary memory folder.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
    var games = "/drova/data/Games";
    FS.mkdirTree(games);
    FS.mkdirTree("/drova/data/tmp");
    Module["gamesFolder"] = games;
    if (typeof indexedDB === "undefined" || typeof IDBFS === "undefined") {
        Module["persistGames"] = function () {
            return Promise.resolve();
        };
        return;
    }
    FS.mount(IDBFS, {}, games);

    // One write-back at a time; requests made while one runs are served by one more after it.
    var running = null;
    var again = false;
    var retried = false;
    function writeBack() {
        if (running) {
            again = true;
            return running;
        }
        running = new Promise(function (resolve) {
            FS.syncfs(false, function (error) {
                // A file replaced while the write-back ran (a save made meanwhile) is gone from
                // where it was found: one more write-back stores what is there now.
                if (error && !retried) {
                    retried = true;
                    again = true;
                } else if (error) {
                    console.error("data/Games could not be stored:", error);
                } else {
                    retried = false;
                }
                resolve();
            });
        }).then(function () {
            running = null;
            if (again) {
                again = false;
                return writeBack();
            }
        });
        return running;
    }
    Module["persistGames"] = writeBack;
    Module["onFileReplaced"] = function (path) {
        if (path.indexOf(games + "/") === 0) {
            writeBack();
        }
    };

    addRunDependency("drova-games");
    FS.syncfs(true, function (error) {
        if (error) {
            console.error("data/Games could not be read from storage:", error);
        }
        removeRunDependency("drova-games");
    });
});
