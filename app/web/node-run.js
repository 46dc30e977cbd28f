// Plays the browser build under node, as the native build runs headless:
//   node --no-experimental-fetch app/web/node-run.js build/web/cityroam.js SCRIPT [ARGS...]
// SCRIPT is read from the host and handed to the game as /run/script.play.
const fs = require('fs');
const path = require('path');
const [build, script, ...rest] = process.argv.slice(2);
if (!build || !script) {
    console.error('usage: node-run.js path/to/cityroam.js SCRIPT [ARGS...]');
    process.exit(2);
}
// SDL asks for the screen's size even without a window.
global.screen = { width: 1280, height: 720 };
const text = fs.readFileSync(path.resolve(script));
global.cityroamDriver = {
    arguments: ['--headless', '--script', '/run/script.play', ...rest],
    preRun: [function (Module) {
        Module.FS.mkdir("/run");
        Module.FS.writeFile("/run/script.play", text);
    }],
    onExit: function (code) { process.exitCode = code; }
};
// The loader reads cityroam.data and cityroam.wasm from the working folder.
const main = path.resolve(build);
process.chdir(path.dirname(main));
// The runtime reads its command line from process.argv under node.
process.argv = [process.argv[0], main, ...global.cityroamDriver.arguments];
require(main);
