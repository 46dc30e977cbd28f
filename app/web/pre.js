// Runs before main in the page and in node. In a browser the progress folder is IndexedDB
// (IDBFS), read back before main starts; every store write is copied out again.
var Module = typeof Module !== 'undefined' ? Module : {};
// Under node the file is a module of its own: a driver's settings come through
// globalThis.cityroamDriver (app/web/node-run.js).
if (typeof globalThis !== 'undefined' && globalThis.cityroamDriver) {
    var driver = globalThis.cityroamDriver;
    Module.preRun = (Module.preRun || []).concat(driver.preRun || []);
    for (var key in driver) if (key !== 'preRun') Module[key] = driver[key];
}
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    var folder = '/cityroam';
    FS.mkdir(folder);
    if (typeof indexedDB === 'undefined') return;  // node: the folder stays in memory
    var said = false;
    function refused(err) {
        if (said) return;
        said = true;
        console.warn('cityroam: this browser keeps no progress (' + err + '); it stays in memory until the page closes');
    }
    try {
        FS.mount(IDBFS, {}, folder);
    } catch (e) {
        refused(e);
        return;
    }
    var busy = false, again = false;
    Module.cityroamMirror = function () {
        if (busy) { again = true; return; }
        busy = true;
        FS.syncfs(false, function (err) {
            busy = false;
            if (err) refused(err);
            else if (Module.onStoreMirrored) Module.onStoreMirrored();
            if (again) { again = false; Module.cityroamMirror(); }
        });
    };
    addRunDependency('cityroam-progress');
    FS.syncfs(true, function (err) {
        if (err) refused(err);
        removeRunDependency('cityroam-progress');
    });
});
