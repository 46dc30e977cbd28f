// Plays the browser build in headless Chromium (software WebGL 2) through puppeteer-core:
//   node app/web/browser-test.js BUILD_DIR NATIVE_CITYROAM OUT_DIR
// 1. three visits of one new player, each a page load over the same IndexedDB: the policy
//    accepted, a coin collected in the city, and after a reload the stored values read back;
//    each visit's output must be what the native build prints for the same script;
// 2. the window run: load time, frame time, screenshots at three page sizes, compared with the
//    native headless screenshot of the same scene and frame count;
// 3. a live window run into a car, through a coin on the keyboard, and the page reloaded;
// 4. a touch run in the car with two fingers at once on the throttle and the steering.
// Exits non-zero at the first failure, saying which.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const [buildDir, nativeGame, outDir] = process.argv.slice(2).map((p) => path.resolve(p));
const root = path.resolve(__dirname, '../..');
fs.mkdirSync(outDir, { recursive: true });

const MaxPictureDifference = 16;  // mean channel difference out of 255
let failures = 0;
function fail(what) {
    console.error('FAILED: ' + what);
    failures++;
}

function serve(dir) {
    const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                    '.data': 'application/octet-stream', '.png': 'image/png' };
    const server = http.createServer((req, res) => {
        const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
        const file = path.join(dir, path.normalize(name === '/' ? '/index.html' : name));
        if (!file.startsWith(dir + path.sep) || !fs.existsSync(file)) {
            res.writeHead(404);
            res.end();
            return;
        }
        res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
        fs.createReadStream(file).pipe(res);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The native game's output for the same script: the reference, so a native run that did not
// start, crashed or failed its own script stops the test instead of passing for an agreeing one.
function native(args) {
    try {
        return execFileSync(nativeGame, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'],
                                                timeout: 300 * 1000 });
    } catch (e) {
        const how = e.signal ? 'was stopped by ' + e.signal : e.status ? 'exited with ' + e.status : e.message;
        throw new Error(`the native game ${args.join(' ')} ${how}\n${e.stdout || ''}${e.stderr || ''}`);
    }
}

// Waits for `test` in the page; a timeout says what was awaited and what the page showed.
async function waitFor(page, test, seconds, ...args) {
    try {
        await page.waitForFunction(test, { timeout: seconds * 1000, polling: 100 }, ...args);
    } catch (e) {
        if (!/timeout|exceeded/i.test(String(e && e.message))) throw e;
        const shown = await page.evaluate(() => {
            const s = document.getElementById('status');
            return (s && !s.hidden ? s.textContent + '\n' : '') +
                   (window.cityroamOutput || []).slice(-10).join('\n');
        }).catch(() => '');
        throw new Error(`waited ${seconds} s in vain for ${String(test)}\n${shown}`);
    }
}

// One page load with `query`; the script files are handed over before the game starts.
async function visit(page, base, query, files) {
    await page.evaluateOnNewDocument((f) => { window.cityroamFiles = f; }, files);
    const started = Date.now();
    await page.goto(base + '/index.html' + query, { waitUntil: 'load' });
    await waitFor(page, 'window.cityroamRan === true', 120);
    return Date.now() - started;
}

async function scriptedVisits(browser, base) {
    const page = await browser.newPage();
    const store = fs.mkdtempSync(path.join(os.tmpdir(), 'cityroam-web-store-'));
    const visits = [
        { script: 'first_launch.play', args: [] },
        { script: 'coin_drive.play', args: ['--scene', 'GamePlay', '--seed', '1'] },
        { script: 'after_reload.play', args: [] },
    ];
    try {
        for (const v of visits) {
            const text = fs.readFileSync(path.join(root, 'tests/web', v.script), 'utf8');
            const query = '?headless&data-dir=/cityroam&script=/drive/' + v.script +
                          v.args.map((a, i) => (i % 2 ? '=' : '&') + encodeURIComponent(a.replace(/^--/, ''))).join('');
            await visit(page, base, query, { ['/drive/' + v.script]: text });
            await waitFor(page, 'window.cityroamMirrored > 0', 20).catch(() => fail(v.script + ': the store never reached IndexedDB'));
            const web = (await page.evaluate(() => window.cityroamOutput.join('\n'))) + '\n';
            const expected = native(['--headless', '--data-dir', store, '--script',
                                     path.join(root, 'tests/web', v.script), ...v.args]);
            if (web.trim() !== expected.trim())
                fail(v.script + ': the browser printed\n' + web + 'where the native build printed\n' + expected);
            else if (/FAILED/.test(web)) fail(v.script + ':\n' + web);
            else console.log('ok ' + v.script + ' (same output as native)');
        }
    } finally {
        fs.rmSync(store, { recursive: true, force: true });
    }
    await page.close();
}

// Mean of the absolute channel differences, 0 to 255, over the whole picture.
async function pictureDifference(page, a, b) {
    return page.evaluate(async (pa, pb) => {
        async function pixels(src) {
            const img = new Image();
            img.src = src;
            await img.decode();
            const c = new OffscreenCanvas(img.width, img.height);
            const g = c.getContext('2d');
            g.drawImage(img, 0, 0);
            return { w: img.width, h: img.height, d: g.getImageData(0, 0, img.width, img.height).data };
        }
        const x = await pixels(pa), y = await pixels(pb);
        if (x.w !== y.w || x.h !== y.h) return 255;
        let sum = 0;
        for (let i = 0; i < x.d.length; i += 4)
            sum += Math.abs(x.d[i] - y.d[i]) + Math.abs(x.d[i + 1] - y.d[i + 1]) + Math.abs(x.d[i + 2] - y.d[i + 2]);
        return sum / (x.w * x.h * 3);
    }, 'data:image/png;base64,' + fs.readFileSync(a).toString('base64'),
       'data:image/png;base64,' + fs.readFileSync(b).toString('base64'));
}

async function windowRuns(browser, base) {
    const sizes = [[800, 450], [1920, 1080], [1080, 1920]];
    for (const [w, h] of sizes) {
        const page = await browser.newPage();
        await page.setViewport({ width: w, height: h });
        const loadMs = await visit(page, base, '?scene=GamePlay&seed=1', {});
        // Frames the browser gave the game over three seconds of software WebGL.
        const frameMs = await page.evaluate(() => new Promise((resolve) => {
            let n = 0;
            const t0 = performance.now();
            function tick() {
                n++;
                if (performance.now() - t0 < 3000) requestAnimationFrame(tick);
                else resolve((performance.now() - t0) / n);
            }
            requestAnimationFrame(tick);
        }));
        const shot = path.join(outDir, `window-${w}x${h}.png`);
        await page.screenshot({ path: shot });
        const size = await page.evaluate(() => [document.getElementById('canvas').width,
                                                 document.getElementById('canvas').height]);
        console.log(`ok window ${w}x${h}: loaded in ${loadMs} ms, ${frameMs.toFixed(1)} ms a frame, canvas ${size[0]}x${size[1]}`);
        if (size[0] !== w || size[1] !== h) fail(`the canvas is ${size[0]}x${size[1]} in a ${w}x${h} page`);
        if (w === 800) {
            const ref = path.join(outDir, 'native-800x450.png');
            const script = path.join(outDir, 'shot.play');
            fs.writeFileSync(script, 'wait 2\nscreenshot ' + ref + '\n');
            fs.rmSync(ref, { force: true });
            native(['--headless', '--scene', 'GamePlay', '--seed', '1', '--width', '800', '--height', '450', '--script', script]);
            if (!fs.existsSync(ref)) {
                fail('the native game wrote no screenshot to compare the page with');
            } else {
                const d = await pictureDifference(page, shot, ref);
                // Live frames in the page against fixed ones natively: the cars and the water
                // have moved on a little, the city and the HUD must be the same.
                console.log(`window 800x450 against the native screenshot: mean difference ${d.toFixed(1)} of 255`);
                if (d > MaxPictureDifference) fail(`the page's picture differs from the native one by ${d.toFixed(1)}`);
            }
        }
        await page.close();
    }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The running window's own calls (app/web/WebMain.cpp): script lines played between two frames,
// and a value read back (NaN for none).
async function livePlay(page, what, text) {
    const seen = await page.evaluate(() => window.cityroamOutput.length);
    const status = await page.evaluate((t) => Module.ccall('cityroam_play', 'number', ['string'], [t]), text);
    if (status === 0) return true;
    const said = await page.evaluate((n) => window.cityroamOutput.slice(n).join('\n'), seen);
    fail(what + ': the script in the page stopped (' + status + ')\n' + said);
    return false;
}
function liveValue(page, objectPath, name) {
    return page.evaluate((p, n) => Module.ccall('cityroam_value', 'number', ['string', 'string'], [p, n]),
                         objectPath, name);
}
const intoTheCar = fs.readFileSync(path.join(root, 'tests/web/into_the_car.play'), 'utf8');

async function carState(page) {
    const read = (n) => liveValue(page, '//Car_0', n);
    return { kmh: await read('kmh'), heading: await read('heading'),
             x: await read('position.x'), z: await read('position.z') };
}
// Degrees turned from one heading to the next, -180 to 180, positive to the right.
function turned(from, to) {
    return ((to.heading - from.heading + 540) % 360) - 180;
}
const carText = (c) => `${c.kmh.toFixed(1)} km/h heading ${c.heading.toFixed(1)}`;

// In the car, two fingers on the on-screen controls where the game lays them out: the throttle
// alone first, then the throttle held and the right steering button pressed beside it.
async function touchRun(browser, base) {
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 450, hasTouch: true, isMobile: true });
    await visit(page, base, '?scene=GamePlay&seed=1', {});
    if (!(await livePlay(page, 'touch run', intoTheCar))) return page.close();
    const place = async (name, id) => ({ id, x: await liveValue(page, '//' + name, 'screen.x'),
                                         y: await liveValue(page, '//' + name, 'screen.y') });
    const pedal = await place('Throttle', 1), steer = await place('SteerRight', 2);
    const cdp = await page.createCDPSession();
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });

    const atRest = await carState(page);
    await touch('touchStart', [pedal]);
    await sleep(1200);
    const throttle = await carState(page);
    await touch('touchStart', [pedal, steer]);
    for (let i = 0; i < 15; i++) {  // fingers on a glass are never quite still
        await sleep(100);
        await touch('touchMove', [{ ...pedal, x: pedal.x + (i % 2) }, steer]);
    }
    const both = await carState(page);
    await touch('touchEnd', []);
    await page.screenshot({ path: path.join(outDir, 'touch-800x450.png') });
    const moved = Math.hypot(both.x - atRest.x, both.z - atRest.z);
    console.log(`touch: at rest ${carText(atRest)}; throttle ${carText(throttle)}; ` +
                `throttle and right ${carText(both)}, ${moved.toFixed(1)} m from the start`);
    const faults = [
        [throttle.kmh > atRest.kmh + 5, 'the throttle under a finger did not speed the car up'],
        [Math.abs(turned(atRest, throttle)) < 5, 'the car turned with no steering touched'],
        [turned(throttle, both) > 5, 'the right steering button under a second finger did not turn the car right'],
        [both.kmh > throttle.kmh, 'the throttle let go when the second finger came down'],
        [moved > 2, 'the car did not move'],
    ].filter(([holds]) => !holds);
    for (const [, what] of faults) fail('touch: ' + what);
    if (faults.length === 0) console.log('ok touch: throttle and steering held by two fingers at once');
    await page.close();
}

// A live window run driven from the keyboard through the first coin trail: the coin is taken,
// its pay stored, and after a reload the page finds the same balance in IndexedDB.
async function liveCoinRun(browser, base) {
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 450 });
    await visit(page, base, '?scene=GamePlay&seed=1', {});
    const before = (await liveValue(page, '@store', 'Coins_')) || 0;
    if (!(await livePlay(page, 'live coin run', intoTheCar))) return page.close();
    const mirrored = await page.evaluate(() => window.cityroamMirrored);
    await page.keyboard.down('w');
    const taken = await waitFor(page, () => Module.ccall('cityroam_play', 'number', ['string'],
                                                        ['expect Coins/Coin_0 inactive']) === 0, 10)
        .then(() => true, () => false);
    await page.keyboard.up('w');
    await page.screenshot({ path: path.join(outDir, 'coin-800x450.png') });
    if (!taken) {
        fail('live coin run: the car held on the throttle by the W key never took the first coin');
        return page.close();
    }
    // The pay lands in the balance when the coins' flight to the counter ends.
    await waitFor(page, (b) => Module.ccall('cityroam_value', 'number', ['string', 'string'],
                                            ['@store', 'Coins_']) !== b, 5, before).catch(() => {});
    const after = await liveValue(page, '@store', 'Coins_');
    if (!(after - before >= 100 && after - before <= 199))
        fail(`live coin run: the balance went from ${before} to ${after}, not up by one coin's 100 to 199`);
    await waitFor(page, (n) => window.cityroamMirrored > n, 10, mirrored)
        .catch(() => fail('live coin run: the new balance never reached IndexedDB'));
    await page.reload({ waitUntil: 'load' });
    await waitFor(page, 'window.cityroamRan === true', 120);
    const reloaded = await liveValue(page, '@store', 'Coins_');
    if (reloaded !== after) fail(`live coin run: after a reload the balance is ${reloaded}, not ${after}`);
    else console.log(`ok live coin run: a coin taken on the keyboard paid ${after - before}, ` +
                     `and the balance of ${after} came back after a reload`);
    await page.close();
}

(async () => {
    const server = await serve(buildDir);
    const base = 'http://127.0.0.1:' + server.address().port;
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'cityroam-web-profile-'));
    // Chromium will not start its sandbox as root (CI runs as root): only then it goes without.
    // A loaded two-core machine can take a while to start it.
    const asRoot = process.getuid && process.getuid() === 0;
    const browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: true,
        userDataDir: profile,
        timeout: 120 * 1000,
        args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
               '--autoplay-policy=no-user-gesture-required', ...(asRoot ? ['--no-sandbox'] : [])],
    }).catch((e) => {
        console.error('FAILED: Chromium did not start' +
                      (asRoot ? '' : ' (its sandbox needs user namespaces when not run as root)') +
                      ': ' + (e && e.message || e));
        fs.rmSync(profile, { recursive: true, force: true });
        server.close();
        process.exit(1);
    });
    try {
        await scriptedVisits(browser, base);
        await windowRuns(browser, base);
        await liveCoinRun(browser, base);
        await touchRun(browser, base);
    } catch (e) {
        fail(String(e && e.stack || e));
    } finally {
        await browser.close();
        server.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
    process.exit(failures ? 1 : 0);
})();
