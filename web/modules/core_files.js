// The game directory of a core made by the page's model (web/page_cores.js): /drova/ of this
// module is a folder of the model's file system, so the core reads the model's settings and
// content and writes the saves and the zone document where the model reads them; the model's
// temporary folder, where replays keep their scratch games, is this module's /tmp, so that a
// path the model names is the same file here.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
    var files = Module["gameFiles"];
    if (!files) {
        return;
    }
    // The model's file system throws errors that carry a number only; PROXYFS passes on only
    // errors that carry the name of their number.
    var names = {};
    for (var name in ERRNO_CODES) {
        names[ERRNO_CODES[name]] = name;
    }
    var named = new Proxy(files.fs, {
        get: function (target, key) {
            var value = target[key];
            if (typeof value !== "function") {
                return value;
            }
            return function () {
                try {
                    return value.apply(target, arguments);
                } catch (error) {
                    if (error && error.errno !== undefined && !error.code) {
                        error.code = names[error.errno];
                    }
                    throw error;
                }
            };
        },
    });
    FS.mkdir("/drova");
    FS.mount(PROXYFS, { root: files.root, fs: named }, "/drova");
    FS.mount(PROXYFS, { root: "/tmp", fs: named }, "/tmp");
});
