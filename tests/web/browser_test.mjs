// The web page in a real browser engine: Chromium, Firefox ESR or WebKitGTK,
// each Debian's own, one list of checks for all three.
//
// Served over HTTP: the page adds no global but the program's factory and
// Module; the disc is drawn and turns, with as many canvas pixels as its box
// covers on the screen; the GL's error flag is read between frames, never
// after a frame's draws in the same task, and a GL error is still told,
// running or paused;
// space pauses it (identical shots, no frame); the arrows and a left drag
// redraw the paused picture; 30 Up then 30 Down give back the same picture
// exactly; every frame drawn is one tick after the last, running, after
// two spaces at once, while keys are pressed and across a time hidden; keys the
// program does not read keep their browser action, and every key does after
// Esc; the wheel over the canvas is the browser's; Esc stops everything (no
// frame and no tick after it) and the page says so. A stray script error
// leaves the program drawing and taking its keys, with nothing said on the
// page; a lost WebGL context is told over the canvas, draws no more and
// disables the controls, and when the browser gives it back the program
// starts afresh and draws again.
//
// Paused at tick 0 from the start: the vertices the page hands WebGL, frame by
// frame, against the digest table (the first frame, from the vector kernels,
// then the frames after 1,000 presses of Right and 1,200 of Left), the
// modelview matrix of the first frame; in an engine without WebAssembly SIMD
// (a hook takes it away), the same frames from the plain kernels; then 20,000 more presses of Right draw a frame of millions of
// vertices. Again: a left drag turns the view one degree per CSS pixel in one
// move or in several, and one released outside the canvas ends there; each
// on-screen control does what its key does and leaves the focus on the
// canvas, a held one repeats, Pause acts once on its release however long it
// is held and says whether the program is paused, and one reached with Tab
// takes space and Enter as its own press, and one released elsewhere
// presses nothing; keys in the output box, and the arrows with Ctrl, are not
// the program's, and a click on the canvas gives it the focus; taps of a real
// hand's length (80 to 200 ms) step once, a hold just past the repeat delay
// repeats from the delay and stops on release (tap_checks.mjs, with the
// mouse, and in Chromium with a finger). A narrower window
// after load gives the canvas fewer pixels; the Full screen control gives the
// canvas the screen with every control on it. On a phone (phone_checks.mjs)
// and at fractional densities (density_checks.mjs), in Chromium; the ratio
// changed under the open page, in Firefox.
//
// Kept as an app, in Chromium: installable, its manifest as written; after
// one visit it draws and takes keys with the server gone, a changed page
// served again replaces the kept one, and with the server holding every
// connection unanswered the kept copy draws within 10 s, and the late
// answer, after Chromium would have stopped an idle worker, is kept. In a
// browser that has never seen the page: after exactly one
// visit, the page draws and takes keys with the server gone, and so does a
// link to it with a query; after a new release's visit the new one does. In
// a browser on a system that asks for
// reduced motion: the disc drawn and still, Pause pressed and a line saying
// why, until space. Opened from disk: the page draws the
// disc. With WebGL turned off in the
// browser's settings, the page says that it needs WebGL and what the reader
// can do, and offers no Reload. In every phase the console holds nothing but
// Emscripten's notices. A check the engine's automation cannot make is named
// as skipped, with the reason. Leaves browser-ENGINE.png (and, in Chromium,
// browser-phone.png) in BUILD_WEB_DIR.
//
// Usage: node browser_test.mjs ENGINE BUILD_WEB_DIR, ENGINE one of chromium,
// firefox, webkit. Exits 77 when the engine is not installed.
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {ENGINES, installed, launch, startXServer} from './engines.mjs';
import {COUNTERS, FRAME_VERTICES, NO_WASM_SIMD, PAUSE_AT_START, READ_BACK, WEBGL_1_ONLY, withHooks}
  from './page_hooks.mjs';
import {CheckFailed, checkDisc, checkPixels, clockSteps, describeChange, describeClock, fail, lit, pageOf, same, sleep,
  waitFor, waitForView, zoomAfter} from './page_tools.mjs';
import {checkBrightness, checkDensities, checkRatioFollowed} from './density_checks.mjs';
import {checkPhone} from './phone_checks.mjs';
import {checkSegments} from './segment_checks.mjs';
import {checkTaps, clickSends, mouseTap, watchControls} from './tap_checks.mjs';

// What Emscripten itself logs: the exit by which Esc unwinds the page's
// stack. Anything else in the console is a fault.
const EMSCRIPTEN_NOTICES = ['Program terminated with exit(0)'];

const NO_WEBGL_TEXT = 'this browser could not give the page WebGL';
const NO_WEBGL_ADVICE = 'open the page in another browser';
const LOST_CONTEXT_TEXT = 'took the page\'s WebGL context away';
const RESTORED_TEXT = 'the program has started afresh';
// The line the program prints for the invalid enum the hooks provoke.
const ERROR_LINE = 'GL Error invalid enumerant (0x500) at line 89';

// The modelview matrix at the initial scene state: 6 units in front of the
// eye, zoom 1, no rotation (column-major, as WebGL takes it).
const INITIAL_MODELVIEW = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -6, 1];

// Serves the page with the hooks a query names (?hooks=counters,pause), and
// beside it what keeps it as an app. stop() takes the server off the network
// as a lost connection would, start() brings it back on the same address;
// server.page is the page it serves and server.worker its service worker.
// While server.holding is set, it takes every request and answers none, as
// a network that never answers; answerHeld() answers them, late.
const APP_FILES = {'/manifest.webmanifest': 'application/manifest+json',
                   '/icons/icon-192.png': 'image/png', '/icons/icon-512.png': 'image/png',
                   '/icons/icon-maskable-512.png': 'image/png', '/icons/apple-touch-icon.png': 'image/png'};
function serve(folder) {
  const hooks = {counters: COUNTERS, pause: PAUSE_AT_START, readback: READ_BACK, webgl1: WEBGL_1_ONLY,
                 nosimd: NO_WASM_SIMD};
  const held = [];
  const server = createServer((request, response) => {
    if (server.holding) held.push([request, response]);
    else answer(request, response);
  });
  const answer = (request, response) => {
    const url = new URL(request.url, 'http://localhost');
    if (url.pathname == '/service-worker.js') {
      response.writeHead(200, {'content-type': 'text/javascript'}).end(server.worker);
      return;
    }
    if (APP_FILES[url.pathname]) {
      response.writeHead(200, {'content-type': APP_FILES[url.pathname]})
        .end(readFileSync(path.join(folder, url.pathname)));
      return;
    }
    if (url.pathname != '/tarvenil.html') {
      response.writeHead(404).end();
      return;
    }
    const named = (url.searchParams.get('hooks') || '').split(',').filter(Boolean).map((name) => hooks[name]);
    response.writeHead(200, {'content-type': 'text/html; charset=utf-8'}).end(withHooks(server.page, named));
  };
  server.page = readFileSync(path.join(folder, 'tarvenil.html'), 'utf8');
  server.worker = readFileSync(path.join(folder, 'service-worker.js'), 'utf8');
  server.holding = false;
  server.answerHeld = () => {
    for (const [request, response] of held.splice(0)) answer(request, response);
  };
  let port = 0;
  server.start = () => new Promise((resolve) => server.listen(port, '127.0.0.1', () => {
    port = server.address().port;
    resolve(server);
  }));
  server.stop = () => new Promise((resolve) => {
    held.length = 0;
    server.close(resolve);
    server.closeAllConnections();
  });
  return server.start();
}

// The browser's own word on the GL error the test provokes (an invalid enum
// to enable), which some engines log.
const provokedError = (line) => /enable/i.test(line) && /INVALID_ENUM|invalid enum/i.test(line);

async function checkConsole(driver, phase) {
  const lines = await driver.consoleLines();
  const noise = lines.filter((line) => !EMSCRIPTEN_NOTICES.some((notice) => line.includes(notice)) &&
                                       !provokedError(line));
  if (noise.length) fail(`after ${phase} the console holds: ${JSON.stringify(noise)}`);
  console.log(`after ${phase} the console holds only Emscripten's notices (${lines.length} lines)`);
}

// Says that the engine's automation cannot make a check, and why.
function skipped(engine, reason, check) {
  console.log(`SKIPPED in ${ENGINES[engine].name}: ${check}, since ${ENGINES[engine].cannot[reason]}`);
}

async function checkPage(engine, driver) {
  const page = pageOf(driver);
  if (await driver.evaluate('return document.title') != 'Tarvenil') fail('the page title is not Tarvenil');
  // The canvas takes the focus right after the first frame, in its animation
  // frame.
  await page.firstFrame();
  if (await page.focused() != 'canvas') fail('after the first frame the canvas does not have the keyboard focus');
  await waitFor(30, async () => await page.frames() > 10, 'frames');
  // A global of the page's own could land on a property some engine's
  // window already has: the page adds none but the program's factory and
  // what it starts it with. (The test's hooks add theirs, named __*.)
  const globals = await driver.evaluate(`
    const frame = document.body.appendChild(document.createElement('iframe'));
    const fresh = new Set(Object.getOwnPropertyNames(frame.contentWindow));
    frame.remove();
    return Object.getOwnPropertyNames(window).filter((name) => !fresh.has(name) &&
                                                                !name.startsWith('__'))`);
  if (globals.sort().join() != 'Module,createTarvenil') fail('the page\'s own globals: ' + globals.join(', '));
  console.log('the page\'s own globals: ' + globals.join(', '));
  const size = await checkPixels(driver, ENGINES[engine].density);
  console.log(`at ratio ${size.ratio} the canvas, ${size.css.join('x')} CSS px, has ${size.pixels.join('x')} pixels`);
  const [whole, centre] = await checkDisc(page);
  const first = await page.shot();
  await waitFor(10, async () => !same(await page.shot(), first), 'the galaxy to turn');
  console.log(`disc drawn (lit ${(100 * whole).toFixed(1)}%, centre ${(100 * centre).toFixed(1)}%) and turning`);

  // No read of the GL's error flag follows a frame's draws in the same task,
  // nor comes in an animation frame, nor before the GPU has run the draws, or
  // the setting up before the first frame (WebGL 2's fences, which every
  // engine tested has), nor within a quarter second of the read before, and
  // an error is still told, one line, as natively.
  if (!(await driver.evaluate('return Module.ctx instanceof WebGL2RenderingContext'))) {
    fail('the page drew with WebGL 1 where the browser has WebGL 2');
  }
  const readsNow = () => driver.evaluate('return [__errorReads, __frames, performance.now()]');
  const [readsBefore, framesBefore, since] = await readsNow();
  await waitFor(30, async () => (await readsNow())[1] >= framesBefore + 60, '60 frames more');
  const [readsAfter, framesAfter, until] = await readsNow();
  const spaced = readsAfter - readsBefore;
  if (spaced > (until - since) / 250 + 1) {
    fail(`the GL error flag read ${spaced} times in ${framesAfter - framesBefore} frames, ` +
         `${((until - since) / 1000).toFixed(1)} s`);
  }
  const [reads, late, inFrames, early, fences, frames] = await driver.evaluate(
    'return [__errorReads, __errorReadsAfterDraws, __errorReadsInFrames, __errorReadsBeforeFence, __fences, __frames]');
  if (!reads || !fences) fail(`the GL error flag read ${reads} times, ${fences} fences placed`);
  if (late) fail(`${late} of ${reads} reads of the GL error flag came right after a frame's draws, in its task`);
  if (inFrames) fail(`${inFrames} of ${reads} reads of the GL error flag came in an animation frame`);
  if (early) fail(`${early} of ${reads} reads of the GL error flag came before a fence after what went before passed`);
  const errorLines = () => errorLinesOf(driver);
  await driver.evaluate('window.__provokeError = true');
  await waitFor(10, async () => await errorLines() == 1, 'the line for a GL error in a frame');
  console.log(`in ${frames} frames the GL error flag read ${reads} times, between frames, never after a ` +
              `frame's draws nor before its fence passed, ${spaced} times in ${framesAfter - framesBefore} ` +
              `frames; an error told: '${ERROR_LINE}'`);

  await checkClock(engine, driver);

  // Keys the program does not read keep what the browser does with them;
  // its own keys are cancelled, so the arrows and space do not scroll.
  const kept = {F5: 116, F11: 122, F12: 123, Tab: 9, Home: 36, End: 35, 'Page Up': 33, 'Page Down': 34,
                Backspace: 8, Delete: 46, a: 65};
  const cancelledOf = async (keys) => {
    const cancelled = [];
    for (const [name, code] of Object.entries(keys)) if (await page.press(code)) cancelled.push(name);
    return cancelled;
  };
  let cancelled = await cancelledOf(kept);
  if (cancelled.length) fail('cancelled while the program runs: ' + cancelled.join(', '));
  for (const code of [37, 39, 38, 40]) {
    if (!(await page.press(code))) fail('an arrow key was left to the browser, which would scroll the page');
  }
  console.log('keys the program does not read reach the browser; its arrows do not');

  // The wheel over the canvas is the browser's, and draws no warning.
  const canvas = await page.box('#canvas');
  await driver.wheel(canvas.x, canvas.y, 40);
  await driver.wheel(canvas.x, canvas.y, -40);

  await driver.keys([' ']);
  await sleep(500);
  const paused = await page.settledShot('the paused picture to settle');
  const pausedFrames = await page.frames();
  await sleep(1500);
  if (await page.frames() != pausedFrames) fail(`${await page.frames() - pausedFrames} frames drawn while paused`);
  const stillPaused = await page.shot();
  if (!same(stillPaused, paused)) fail('the picture changed while paused: ' + describeChange(paused, stillPaused));
  console.log('paused: identical shots, no frame in 1.5 s');

  for (const key of ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight']) {
    const before = await page.shot();
    await driver.keys(Array(5).fill(key));
    await waitFor(10, async () => !same(await page.shot(), before), `a change of the paused picture after ${key}`);
  }
  await driver.keys([...Array(5).fill('ArrowRight'), ...Array(5).fill('ArrowLeft')]);
  let before = await page.shot();
  const {x, y} = await page.box('#canvas');
  await driver.pointer([{type: 'move', x, y: y - 60}, {type: 'down'}, {type: 'move', x, y: y - 20},
                        {type: 'move', x, y: y + 30}, {type: 'up'}]);
  await waitFor(10, async () => !same(await page.shot(), before), 'a change of the paused picture after a left drag');
  console.log('the arrows and a left drag redraw the paused galaxy');

  before = await page.settledShot('the dragged picture to settle');
  await driver.keys(Array(30).fill('ArrowUp'));
  await waitFor(10, async () => !same(await page.shot(), before), 'Up to zoom out');
  await driver.keys(Array(30).fill('ArrowDown'));
  await waitFor(10, async () => same(await page.shot(), before),
                async () => '30 Down to give back the picture before 30 Up: ' + describeChange(before, await page.shot()));
  console.log('30 Up then 30 Down give back the same picture');

  // Paused, an error in the last frame (one key, one frame) is told a
  // moment after it.
  await driver.evaluate('window.__provokeError = true');
  await driver.keys(['ArrowUp']);
  await waitFor(10, async () => await errorLines() == 2, 'the line for a GL error in the last frame while paused');
  console.log('paused, a GL error in the last frame is told');

  await driver.keys([' ']);
  await waitFor(10, async () => await page.frames() > pausedFrames + 20, 'space to resume');
  await driver.keys(['Escape']);
  await waitFor(10, async () => (await page.status()).includes('ended'), 'the page to say the program ended');
  await sleep(300);
  const endedFrames = await page.frames(), endedTimers = await page.timers();
  await sleep(1500);
  if (await page.frames() != endedFrames || await page.timers() != endedTimers) {
    fail(`after Esc: ${await page.frames() - endedFrames} frames and ${await page.timers() - endedTimers} ticks more`);
  }
  console.log(`Esc: '${await page.status()}'; no frame and no tick after it`);
  cancelled = await cancelledOf({...kept, Left: 37, space: 32});
  if (cancelled.length) fail('cancelled after Esc: ' + cancelled.join(', '));
  console.log('after Esc every key reaches the browser');
}

// The clock is the browser's frame: each frame drawn is one tick after the
// one before, with no input, after two spaces at once (a pause and a resume,
// which once left two clocks running), and while keys are pressed, as
// natively with a swap that waits for the screen. Hidden, the page draws
// nothing and the clock stands still: the first frame shown again is one tick
// after the last before.
async function checkClock(engine, driver) {
  const expectOneTick = (clock, what) => {
    console.log(`${what}: ${describeClock(clock)}`);
    if (clock.steps.some((step) => step != 1)) fail(`${what}: not one tick per frame: ${describeClock(clock)}`);
  };
  expectOneTick(await clockSteps(driver, async () => {}, 3), 'running, no input');
  expectOneTick(await clockSteps(driver, () => driver.evaluate('window.__press(32); window.__press(32)'), 2),
                'two spaces at once');
  expectOneTick(await clockSteps(driver, () => driver.keys([...Array(5).fill('ArrowUp'),
                                                            ...Array(5).fill('ArrowDown')]), 2),
                'Up and Down pressed while running');

  const visibility = () => driver.evaluate('return document.visibilityState');
  const now = () => driver.evaluate('return performance.now()');
  let hiddenAt = null, shownAt = null;
  const clock = await clockSteps(driver, async () => {
    await sleep(500);
    await driver.hide();
    const deadline = Date.now() + 10000;
    while (await visibility() != 'hidden' && Date.now() < deadline) await sleep(50);
    if (await visibility() == 'hidden') {
      hiddenAt = await now();
      await sleep(2000);
      shownAt = await now();
    }
    await driver.show();
    await waitFor(10, async () => await visibility() == 'visible', 'the page to be shown again');
  }, 1);
  if (hiddenAt == null) {
    if (!ENGINES[engine].cannot.hide) fail('the page was never hidden');
    skipped(engine, 'hide', 'a hidden page\'s clock');
    return;
  }
  // Firefox still draws a hidden page once a second.
  const hidden = clock.times.filter((time) => time > hiddenAt && time < shownAt).length;
  console.log(`hidden for ${(shownAt - hiddenAt).toFixed(0)} ms: ${hidden} frames drawn; ${describeClock(clock)}`);
  if (hidden > Math.ceil((shownAt - hiddenAt) / 1000)) fail(`${hidden} frames drawn while hidden`);
  expectOneTick(clock, 'hidden, then shown again');
}

// The releases the checks of the kept page tell apart: the page marked as
// release NAME, the release the page shown says it is, and a wait until the
// worker keeps, for the address shown, the page of release NAME.
const markedRelease = (page, name) => page.replace('<head>', `<head>\n<meta name="release" content="${name}">`);
const releaseShown = (driver) =>
  driver.evaluate('const m = document.querySelector("meta[name=release]"); return m && m.content');
const releaseKept = (driver, name) => waitFor(30, () => driver.evaluate(`return caches.match(location.href)
  .then((kept) => kept && kept.text()).then((text) => !!text && text.includes('content="${name}"'))`),
  `release '${name}' to be kept`);

// With the server gone, ADDRESS again: the browser shows the page kept, which
// draws the disc, turns it and takes space. WHAT names the moment.
async function checkOffline(driver, server, address, what) {
  const page = pageOf(driver);
  await server.stop();
  await driver.goto(address).catch((error) => fail(`${what}, with the server gone, no page: ${error.message}`));
  if (!(await driver.evaluate('return !!document.getElementById("canvas")'))) {
    fail(`${what}, with the server gone, the browser shows a page not ours: '${await driver.evaluate(
      'return document.title')}'`);
  }
  await waitFor(30, async () => lit(await page.shot()) > 0.02, `the disc ${what} with the server gone`);
  await checkDisc(page);
  const first = await page.shot();
  await waitFor(10, async () => !same(await page.shot(), first), `the disc ${what} with the server gone to turn`);
  await driver.keys([' ']);
  await waitFor(10, async () => await page.pausePressed() == 'true', `space ${what} with the server gone`);
}

// How long after a request its answer comes when the network is slow to the
// point of silence: past the 30 s after which Chromium stops a service worker
// with no event left to finish, so that only a worker that keeps itself
// alive for the answer can keep it.
const IDLE_WORKER_STOPPED_MS = 40000;

// Kept as an app, in Chromium: the page is installable, with its manifest
// as written; after one visit it starts, draws and takes keys with the server
// gone; a changed page served again replaces the kept one; and a network that
// never answers gives way to the kept copy within seconds.
async function checkApp(driver, server, address, folder) {
  const page = pageOf(driver);
  await driver.goto(address);
  await waitFor(30, () => driver.evaluate('return !!(navigator.serviceWorker && navigator.serviceWorker.controller)'),
                'a service worker to keep the page');
  let errors;
  await waitFor(30, async () => (errors = await driver.app.installabilityErrors()).length == 0,
                () => 'the page to be installable: ' + JSON.stringify(errors));
  const manifest = await driver.app.manifest();
  const written = readFileSync(path.join(folder, 'manifest.webmanifest'), 'utf8');
  if (manifest.errors.length) fail('the manifest has errors: ' + JSON.stringify(manifest.errors));
  if (JSON.stringify(JSON.parse(manifest.data)) != JSON.stringify(JSON.parse(written))) {
    fail('the manifest the browser read is not the one written: ' + manifest.data);
  }
  console.log(`installable, with its manifest as written (${manifest.url})`);

  await checkOffline(driver, server, address, 'after one visit');
  console.log('after one visit, with the server gone, the page draws and takes keys');

  const before = server.page;
  server.page = markedRelease(before, 'changed');
  await server.start();
  await driver.goto(address);
  await waitFor(30, async () => await releaseShown(driver) == 'changed', 'the changed page served');
  await checkOffline(driver, server, address, 'after the change');
  if (await releaseShown(driver) != 'changed') fail('with the server gone, the page kept is the one before the change');
  server.page = before;
  await server.start();
  console.log('a changed page served again replaces the kept one');

  // A network that takes every request and answers late: the kept copy
  // draws within seconds and takes keys; the late answer, a changed page,
  // comes after Chromium would have stopped a worker with nothing left to do
  // (30 s idle), and is what the next visit with no network shows.
  server.holding = true;
  const asked = Date.now();
  await driver.goto(address).catch((error) => fail(`with the network not answering, no page: ${error.message}`));
  await waitFor(10, async () => await page.frames() > 10, 'frames with the network not answering');
  const drawn = (Date.now() - asked) / 1000;
  await checkDisc(page);
  await driver.keys([' ']);
  await waitFor(10, async () => await page.pausePressed() == 'true', 'space, the network not answering');
  // The answer's lateness is what is tested: a wait for time itself.
  await sleep(Math.max(0, IDLE_WORKER_STOPPED_MS - (Date.now() - asked)));
  const late = (Date.now() - asked) / 1000;
  server.page = markedRelease(before, 'late');
  server.holding = false;
  server.answerHeld();
  await releaseKept(driver, 'late');
  await checkOffline(driver, server, address, 'after a late answer');
  if (await releaseShown(driver) != 'late') {
    fail('with the server gone after a late answer, the page kept is not the late one');
  }
  server.page = before;
  await server.start();
  console.log(`with the network not answering, the kept copy drew ${drawn.toFixed(1)} s after the reload and took` +
              ` keys; the answer, ${late.toFixed(0)} s late, was kept for the next visit`);
}

// After one visit, as a person makes it, in a browser that has seen the page
// nowhere else: the page opened once, its worker ready, the server gone, a
// reload draws the disc and takes keys. Then a new release: its visit, and
// with no network again, the new one draws.
async function checkFirstVisit(driver, server, address) {
  await driver.goto(address);
  await waitFor(30, () => driver.evaluate('return navigator.serviceWorker.ready.then(() => true)'),
                'the worker to be ready after one visit');
  await checkOffline(driver, server, address, 'after exactly one visit');
  console.log('after exactly one visit, with the server gone, the page draws and takes keys');
  // A link with a query (shared, or tagged by a campaign) finds the same file.
  await checkOffline(driver, server, `${address}?from=a-shared-link`, 'a link with a query after one visit');
  console.log('with the server gone, a link to the page with a query draws it and takes keys');

  const [page0, worker0] = [server.page, server.worker];
  server.page = markedRelease(page0, 'next');
  server.worker = worker0.replace(/const CACHE = '([^']*)'/, "const CACHE = '$1-next'");
  await server.start();
  await driver.goto(address);
  await waitFor(30, async () => await releaseShown(driver) == 'next', 'the next release served');
  await releaseKept(driver, 'next');
  await checkOffline(driver, server, address, 'after the next release\'s visit');
  if (await releaseShown(driver) != 'next') {
    fail('with the server gone after the next release\'s visit, the old release is shown');
  }
  [server.page, server.worker] = [page0, worker0];
  await server.start();
  console.log('the old release\'s visit, the next one\'s, then no network: the next release draws');
}

// A visitor whose system asks for less motion: the disc drawn and standing
// still, no frame and so no tick for two seconds, with Pause pressed and a
// line over the canvas that says why, until space; then it turns.
async function checkLessMotion(driver, address) {
  const page = pageOf(driver);
  await driver.goto(address);
  if (!(await driver.evaluate('return matchMedia("(prefers-reduced-motion: reduce)").matches'))) {
    fail('the browser does not ask for reduced motion');
  }
  await page.firstFrame();
  await checkDisc(page);
  await page.drawsNothing('two seconds with reduced motion asked for', {quiet: 2000});
  const note = await driver.evaluate(
    'const note = document.getElementById("motion-note"); return note.hidden ? "" : note.textContent');
  if (await page.pausePressed() != 'true') fail('with reduced motion asked for, Pause does not say that the program is paused');
  if (!note.includes('less motion') || !note.includes('Space')) {
    fail(`with reduced motion, the line over the canvas: '${note}'`);
  }
  const still = await page.frames();
  await driver.keys([' ']);
  await waitFor(10, async () => await page.frames() > still + 10, 'space to start the disc with reduced motion');
  if (await driver.evaluate('return !document.getElementById("motion-note").hidden')) {
    fail('the line on reduced motion stays once the disc turns');
  }
  console.log(`with reduced motion asked for: the disc drawn and still for 2 s, Pause pressed, '${note}';` +
              ' space starts it');
}

// How often the program has told the GL error the hooks provoke.
async function errorLinesOf(driver) {
  const output = await driver.evaluate('return document.getElementById("output").textContent');
  return output.split('\n').filter((line) => line == ERROR_LINE).length;
}

// Where the browser has WebGL 1 alone, the page draws with it and reads the
// error flag between frames, and an error is still told.
async function checkWebGL1(driver) {
  const page = pageOf(driver);
  await waitFor(30, async () => await page.frames() > 10, 'frames with WebGL 1 alone');
  if (await driver.evaluate('return !(Module.ctx instanceof WebGLRenderingContext)')) {
    fail('the page drew with WebGL 2, refused it');
  }
  await checkDisc(page);
  const [reads, late, inFrames] = await driver.evaluate(
    'return [__errorReads, __errorReadsAfterDraws, __errorReadsInFrames]');
  if (!reads) fail('with WebGL 1 alone the GL error flag is never read');
  if (late) fail(`with WebGL 1 alone ${late} of ${reads} reads of the GL error flag came right after a frame's draws`);
  if (inFrames) fail(`with WebGL 1 alone ${inFrames} of ${reads} reads of the GL error flag came in an animation frame`);
  await driver.evaluate('window.__provokeError = true');
  await waitFor(10, async () => await errorLinesOf(driver) == 1, 'the line for a GL error with WebGL 1 alone');
  console.log(`with WebGL 1 alone the disc is drawn, the error flag read ${reads} times, between frames; ` +
              'an error told');
}

// A GPU that stays frames behind: while every fence answers that it has not
// passed, the paused page draws five frames, the first with a GL error, and
// keeps one fence alive at a time, deleting each it made; once the GPU has
// caught up, the error is told in the next frame.
async function checkGPUBehind(driver) {
  const page = pageOf(driver);
  await page.firstFrame();
  const lines = await errorLinesOf(driver);
  const behind = await driver.evaluate('window.__gpuBehind = true; window.__provokeError = true; return __frames');
  for (let frame = 1; frame <= 5; frame++) {
    await driver.keys(['ArrowUp']);
    await waitFor(10, async () => await page.frames() >= behind + frame, `frame ${frame} with the GPU behind`);
  }
  const caughtUp = await driver.evaluate('window.__gpuBehind = false; return __frames');
  await waitFor(10, async () => await errorLinesOf(driver) == lines + 1,
                'the line for a GL error made while the GPU was behind');
  const [told, made, deleted, most] = await driver.evaluate(
    'return [__frames, __fences, __fencesDeleted, __mostFencesAlive]');
  if (told - caughtUp > 1) fail(`the error was told ${told - caughtUp} frames after the GPU caught up`);
  if (most > 1) fail(`with the GPU behind, ${most} fences were alive at once`);
  if (made - deleted > 1) fail(`${made} fences made, ${deleted} deleted`);
  console.log(`${caughtUp - behind} frames with the GPU behind: one fence alive at a time, ${deleted} of ${made} ` +
              'deleted; the error made meanwhile told in the frame after it caught up');
}

// A stray script error leaves the program running with its keys, and says
// nothing on the page; a lost WebGL context says so and draws no more.
async function checkFailures(driver) {
  const page = pageOf(driver);
  await waitFor(30, async () => await page.frames() > 10, 'frames');
  await driver.evaluate(`setTimeout(() => { throw new Error('a stray script error'); });
                         Promise.reject(new Error('a stray rejection'));`);
  const stray = await page.frames();
  await waitFor(10, async () => await page.frames() > stray + 30, 'frames after a stray script error');
  if (await page.status()) fail(`after a stray script error the page says '${await page.status()}'`);
  if (!(await page.press(39))) fail('after a stray script error the program no longer takes Right');
  const lines = await driver.consoleLines();
  if (!lines.some((line) => line.includes('a stray script error'))) {
    fail('the stray script error is not in the console: ' + JSON.stringify(lines));
  }
  console.log('a stray script error goes to the console; the program draws on and takes its keys');

  await driver.evaluate('window.__context = Module.ctx.getExtension("WEBGL_lose_context"); __context.loseContext()');
  await waitFor(10, async () => (await page.status()).includes(LOST_CONTEXT_TEXT),
                'the page to say the context was lost');
  await page.drawsNothing('the time after the context was lost', {quiet: 1500});
  if (await page.press(39)) fail('after the context was lost the program still takes Right');
  const [over, disabled] = await driver.evaluate(`
    const status = document.getElementById('status').getBoundingClientRect();
    const canvas = document.getElementById('canvas').getBoundingClientRect();
    return [status.top >= canvas.top && status.bottom <= canvas.bottom,
            [...document.querySelectorAll('#controls [data-key]')].every((button) => button.disabled)]`);
  if (!over) fail('the message that the context was lost is not over the canvas');
  if ((await driver.evaluate('return document.getElementById("output").textContent')).includes('0x9242')) {
    fail('the program told the loss of the context as a GL error of its own');
  }
  if (!disabled) fail('the controls still look live after the context was lost');
  console.log(`a lost context: '${await page.status()}', over the canvas; no frame after it; the controls disabled`);

  // The browser gives it back: the program starts afresh and draws again.
  await driver.evaluate('__context.restoreContext()');
  await waitFor(10, async () => (await page.status()).includes(RESTORED_TEXT), 'the page to say WebGL came back');
  const restored = await page.frames();
  await waitFor(30, async () => await page.frames() > restored + 10, 'frames after the context came back');
  await checkDisc(page);
  if (!(await page.press(39))) fail('after the context came back the program does not take Right');
  if (await driver.evaluate('return document.querySelector("#controls [data-key]").disabled')) {
    fail('the controls stay disabled after the context came back');
  }
  const said = await page.status();
  await waitFor(20, async () => await page.status() == '', 'the word that WebGL came back to clear from the canvas');
  console.log(`the context given back: '${said}', for a while; the disc drawn again, its keys and controls live`);
}

// A left drag turns the disc one degree per pixel however many moves it
// takes, pixels of the page (CSS), whatever the screen's density.
async function checkPointer(driver) {
  const {x, y} = await pageOf(driver).box('#canvas');
  await driver.pointer([{type: 'move', x, y: y - 60}, {type: 'down'}, {type: 'move', x, y: y + 30}, {type: 'up'}]);
  await waitForView(driver, 'a drag 90 px down in one move', {rotationX: 90});
  const moves = Array.from({length: 9}, (_, i) => ({type: 'move', x: x - 40 + 3 * (i + 1), y: y + 30 - 10 * (i + 1)}));
  await driver.pointer([{type: 'move', x: x - 40, y: y + 30}, {type: 'down'}, ...moves, {type: 'up'}]);
  await waitForView(driver, 'then 90 px up and 27 px right in nine moves', {rotationY: 27});
  await driver.pointer([{type: 'move', x, y}, {type: 'down'}, {type: 'move', x: x - 27, y}, {type: 'up'}]);
  await waitForView(driver, 'and 27 px back left', {rotationY: 0});

  // A drag released below the canvas turns the disc all the way there, and
  // ends there: the pointer back over the canvas with no button turns
  // nothing more.
  await driver.pointer([{type: 'move', x, y}, {type: 'down'}, {type: 'move', x, y: y + 180}, {type: 'up'},
                        {type: 'move', x, y: y - 40}, {type: 'move', x, y}]);
  await waitForView(driver, 'a drag 180 px down, released below the canvas', {rotationX: 180});
  await driver.pointer([{type: 'move', x, y: y + 100}, {type: 'down'}, {type: 'move', x, y: y - 80}, {type: 'up'}]);
  await waitForView(driver, 'the pointer back over the canvas with no button, then a drag 180 px up', {});
}

// The Full screen control gives the program the screen, with its controls
// still in reach.
async function checkFullScreen(engine, driver) {
  await pageOf(driver).click('#fullscreen');
  await waitFor(10, async () => await driver.evaluate('return document.fullscreenElement?.id') == 'stage',
                'the Full screen control to give the canvas and its controls the screen');
  const fit = await driver.evaluate(`
    const canvas = document.getElementById('canvas').getBoundingClientRect();
    return {canvas: [canvas.width, canvas.height], screen: [innerWidth, innerHeight]}`);
  const outside = await pageOf(driver).outside('bottom');
  if (fit.canvas[0] != fit.screen[0] || outside.length) {
    fail(`in full screen the canvas is ${fit.canvas} CSS px on a screen of ${fit.screen}, off it: ` +
         outside.join(', '));
  }
  const size = await checkPixels(driver, ENGINES[engine].density);
  await driver.evaluate('return document.exitFullscreen()');
  await waitFor(10, async () => await driver.evaluate('return document.fullscreenElement') == null, 'full screen to end');
  console.log(`full screen: the canvas, ${size.css.join('x')} CSS px, has ${size.pixels.join('x')} pixels;` +
              ' every control on the screen');
}

// The canvas follows its box after the page has loaded: a narrower window
// gives it fewer pixels, a short one puts the controls beside it, a wide one
// gives it its own size again.
async function checkResize(engine, driver) {
  const width = () => driver.evaluate('return document.getElementById("canvas").getBoundingClientRect().width');
  await driver.resize(360, 600);
  await waitFor(10, async () => await width() < 480, 'the canvas to take a narrow window\'s width');
  const narrow = await checkPixels(driver, ENGINES[engine].density);
  // A short window puts the controls beside the canvas, all of it in the
  // window's width.
  await driver.resize(560, 400);
  await waitFor(10, async () => await width() < 480, 'the canvas to make room for the controls beside it');
  const wide = await pageOf(driver).outside('right');
  if (wide.length) fail('in a short window, past its right edge: ' + wide.join(', '));
  await checkPixels(driver, ENGINES[engine].density);
  await driver.resize(800, 600);
  await waitFor(10, async () => await width() == 480, 'the canvas to take its own width again');
  const full = await checkPixels(driver, ENGINES[engine].density);
  if (driver.phone) {
    // The browser's zoom or another screen: a new ratio after load.
    await driver.phone.emulate({width: 800, height: 600, deviceScaleFactor: 2, mobile: false});
    await waitFor(10, async () => (await driver.evaluate('return document.getElementById("canvas").width')) == 960,
                  'the canvas to take twice the pixels at ratio 2');
    await checkPixels(driver, 2);
    await driver.phone.desktop();
    await waitFor(10, async () => (await driver.evaluate('return document.getElementById("canvas").width')) == 480,
                  'the canvas to take its pixels at ratio 1 again');
  }
  console.log(`resized after load: the canvas has ${narrow.pixels.join('x')} pixels in a narrow window,` +
              ` ${full.pixels.join('x')} in a wide one; in a short one the controls fit beside it`);
}

// Each on-screen control does what its key does, and leaves the focus on the
// canvas; reached with Tab, it takes space and Enter as its own press; the
// program takes no key while another element that uses keys has the focus,
// and clicking the canvas gives it the focus back.
async function checkControls(driver, table) {
  const page = pageOf(driver);
  const click = async (label) => {
    await page.click('#controls button', label);
    if (await page.focused() != 'canvas') fail(`a click on ${label} took the focus from the canvas`);
  };

  // The table holds the frames after 1,000 presses of Right, then 1,200 of
  // Left: the first of each comes from its control.
  await watchControls(driver);
  const faster = (await clickSends(driver, click, 'Faster', 39)).length;
  await page.press(39, 1000 - faster);
  await expectFrame(driver, table, 1000, 0, `Faster and ${1000 - faster} presses of Right`);
  const slower = (await clickSends(driver, click, 'Slower', 37)).length;
  await page.press(37, 1200 - slower);
  await expectFrame(driver, table, 1000, 1200, `then Slower and ${1200 - slower} presses of Left`);
  const zoomKeys = await clickSends(driver, click, 'Zoom in', 40);
  await waitForView(driver, 'then Zoom in', {zoom: zoomAfter(zoomKeys)});
  zoomKeys.push(...await clickSends(driver, click, 'Zoom out', 38));
  await waitForView(driver, 'then Zoom out', {zoom: zoomAfter(zoomKeys)});

  await page.click('#canvas');
  await driver.keys(['Tab']);
  if (await page.focused() != 'Slower') fail(`Tab from the canvas reaches '${await page.focused()}', not Slower`);
  // Paused, a press draws one frame; a space that reached the program
  // would start the clock.
  for (const key of [' ', 'Enter']) {
    const before = await page.frames();
    await driver.keys([key]);
    await waitFor(10, async () => await page.frames() > before, `${key} on the focused Slower to press it`);
    await page.drawsNothing(`${key} on the focused Slower`);
  }
  console.log('reached with Tab, a control takes space and Enter as its own press');

  await page.click('#output');
  await page.drawsNothing('Down in the output box', {after: () => driver.keys(['ArrowDown'])});
  await page.click('#canvas');
  if (await page.focused() != 'canvas') fail('a click on the canvas does not give it the focus');
  let before = await page.frames();
  await driver.keys(['ArrowDown']);
  await waitFor(10, async () => await page.frames() > before, 'Down to zoom once the canvas has the focus');
  console.log('keys go to the canvas, not to the output box or a focused control');

  before = await page.frames();
  const zoom = await page.box('#controls button', 'Zoom in');
  await driver.pointer([{type: 'move', x: zoom.x, y: zoom.y}, {type: 'down'}]);
  await waitFor(10, async () => await page.frames() > before + 5, 'a held Zoom in to repeat');
  await driver.pointer([{type: 'up'}]);

  // Pause acts once, on its release, however long it is held, and says
  // whether the program is paused.
  if (await page.pausePressed() != 'true') fail('Pause does not say that the program is paused');
  const pause = await page.box('#pause');
  await driver.pointer([{type: 'move', x: pause.x, y: pause.y}, {type: 'down'}]);
  await sleep(700);
  if (await page.pausePressed() != 'true') fail('Pause acted before its release');
  before = await page.frames();
  await driver.pointer([{type: 'up'}]);
  await waitFor(10, async () => await page.frames() > before + 30, 'a press of Pause held 700 ms to start the clock');
  if (await page.pausePressed() != 'false') fail('Pause does not say that the program runs');
  await click('Pause');
  await page.drawsNothing('the clock paused again');
  if (await page.pausePressed() != 'true') fail('Pause does not say that the program is paused again');
  console.log('a held control repeats; Pause, held or clicked, starts and stops the clock once and says which');

  // Pressed, then released somewhere else, a control presses nothing.
  const canvas = await page.box('#canvas');
  await page.drawsNothing('Pause pressed and released over the canvas', {after: () => driver.pointer([
    {type: 'move', x: pause.x, y: pause.y}, {type: 'down'}, {type: 'move', x: canvas.x, y: canvas.y}, {type: 'up'}])});
  if (await page.pausePressed() != 'true') fail('Pause released over the canvas started the clock');
  // With Ctrl, the arrows are the browser's.
  await page.click('#canvas');
  for (const code of [37, 38, 39, 40]) {
    await page.drawsNothing(`Ctrl and arrow ${code}`, {after: async () => {
      if (await page.press(code, 1, {ctrlKey: true})) fail(`Ctrl and arrow ${code} did not reach the browser`);
    }});
  }
  console.log('a control released elsewhere presses nothing; the arrows with Ctrl are the browser\'s');
}

// Waits until the frame last drawn is the table's at tick 0 after RIGHT
// presses of Right and then LEFT of Left; fails with what it is after 60 s.
async function expectFrame(driver, table, right, left, what) {
  const expected = table.row(right, left, 0);
  let actual;
  await waitFor(60, async () => {
    actual = table.digest(Buffer.from(await driver.evaluate(FRAME_VERTICES), 'base64'));
    return actual == expected;
  }, () => `${what}: the page drew '${actual}', the table says '${expected}'`);
  console.log(`${what}: ${expected.split(' ')[0]} vertices, as the table says`);
}

// The digest table's rows, and digests of what the page drew, both by the
// project's own programs under Node.
function digestTable(folder) {
  const run = (program, ...args) => execFileSync(process.execPath,
    ['--no-experimental-fetch', path.join(folder, 'tests', program + '.js'), ...args.map(String)],
    {encoding: 'utf8'}).trim();
  return {
    row: (right, left, tick) => run('frame_digest_row', right, left, tick) + ' 0',
    digest(vertices) {
      const scratch = mkdtempSync(path.join(tmpdir(), 'tarvenil-vertices-'));
      try {
        writeFileSync(path.join(scratch, 'frame.bin'), vertices);
        return run('digest_vertices', path.join(scratch, 'frame.bin'));
      } finally {
        rmSync(scratch, {recursive: true, force: true});
      }
    },
  };
}

async function checkFrames(driver, table) {
  const page = pageOf(driver);
  const pressAndDraw = async (code, times) => {
    const before = await page.frames();
    await page.press(code, times);
    await waitFor(60, async () => await page.frames() > before, `a frame after ${times} presses`);
  };

  await page.firstFrame();
  await sleep(500);
  if (await page.frames() != 1) fail(`${await page.frames()} frames drawn while paused from the start`);
  if (!await driver.evaluate('return __vectorModule')) fail('the page did not load its vector kernels');
  await expectFrame(driver, table, 0, 0, 'first frame, tick 0, vector kernels');
  const matrices = await driver.evaluate('return window.__frame.matrices');
  if (!matrices.some((matrix) => matrix.join() == INITIAL_MODELVIEW.join())) {
    fail('the first frame\'s matrices: ' + JSON.stringify(matrices));
  }
  await pressAndDraw(39, 1000);
  await expectFrame(driver, table, 1000, 0, 'after 1,000 presses of Right');
  await checkDisc(page);
  await pressAndDraw(37, 1200);
  await expectFrame(driver, table, 1000, 1200, 'then 1,200 of Left');

  // Far past it: 20,000 presses of Right from the start, all told.
  await driver.evaluate('window.__capture = false');
  await pressAndDraw(39, 20200);
  const whole = lit(await page.shot());
  if (whole < 0.5) fail(`the frame after 20,000 presses of Right is not drawn: lit ${(100 * whole).toFixed(1)}%`);
  const [took, vertices, memory] = await driver.evaluate(
    'return [window.__frame.end - window.__frame.start, window.__frame.count, Module.HEAP8.buffer.byteLength]');
  // Streaks of many turns each: the disc is a white blaze.
  console.log(`after 20,000 presses of Right in all: a frame of ${vertices} vertices drawn in ${took.toFixed(0)} ms` +
              ` (lit ${(100 * whole).toFixed(1)}%); program memory ${(memory / 2 ** 20).toFixed(1)} MB`);
}

// In an engine without WebAssembly SIMD the page leaves its vector module
// aside and draws the same frames with its plain kernels.
async function checkWithoutSimd(driver, table) {
  const page = pageOf(driver);
  await page.firstFrame();
  if (await driver.evaluate('return __vectorModule')) fail('without WebAssembly SIMD the vector module was loaded');
  await expectFrame(driver, table, 0, 0, 'without WebAssembly SIMD, first frame');
  const before = await page.frames();
  await page.press(39, 1000);
  await waitFor(60, async () => await page.frames() > before, 'a frame after 1,000 presses without SIMD');
  await expectFrame(driver, table, 1000, 0, 'without WebAssembly SIMD, after 1,000 presses of Right');
}

// The page opened as a file, as from an unpacked zip (a copy with the
// counters ahead of its scripts).
async function checkFromDisk(driver, folder) {
  const scratch = mkdtempSync(path.join(tmpdir(), 'tarvenil-page-'));
  try {
    const page = readFileSync(path.join(folder, 'tarvenil.html'), 'utf8');
    writeFileSync(path.join(scratch, 'tarvenil.html'), withHooks(page, [COUNTERS]));
    await driver.goto('file://' + path.join(scratch, 'tarvenil.html'));
    await waitFor(30, async () => await pageOf(driver).frames() > 10, 'frames from disk');
    await checkDisc(pageOf(driver));
    console.log('opened from disk: the disc is drawn');
  } finally {
    rmSync(scratch, {recursive: true, force: true});
  }
}

// With WebGL off in the browser's settings the page says that it needs
// WebGL and what the reader can do; a Reload could not help, so none.
async function checkNoWebGL(driver, address) {
  await driver.goto(address);
  const page = pageOf(driver);
  await waitFor(30, async () => (await page.status()).includes(NO_WEBGL_TEXT), 'the page to say that it needs WebGL');
  const status = await page.status();
  if (!status.includes(NO_WEBGL_ADVICE)) fail(`without WebGL the page does not say what to do: '${status}'`);
  if (await driver.evaluate('return document.querySelector("#status button") != null')) {
    fail('without WebGL the page offers a Reload that cannot help');
  }
  console.log(`without WebGL the page says: '${status}'`);
}

async function main() {
  const [engine, folder] = process.argv.slice(2);
  if (!ENGINES[engine]) {
    console.log('usage: node browser_test.mjs chromium|firefox|webkit BUILD_WEB_DIR');
    return 2;
  }
  if (!installed(engine)) {
    console.log(`SKIPPED: ${ENGINES[engine].name} is not installed`);
    return 77;
  }
  const server = await serve(folder);
  const address = (hooks) => `http://127.0.0.1:${server.address().port}/tarvenil.html?hooks=${hooks}`;
  const x = engine == 'chromium' ? null : await startXServer();
  const table = digestTable(folder);
  const drivers = [];
  const start = async (options) => {
    const driver = await launch(engine, {...options, display: x && x.display});
    drivers.push(driver);
    return driver;
  };
  const stop = async (driver) => {
    drivers.splice(drivers.indexOf(driver), 1);
    await driver.close();
  };
  try {
    const driver = await start({webgl: true});
    console.log(`${ENGINES[engine].name} ${driver.version}`);
    await driver.goto(address('counters'));
    await checkPage(engine, driver);
    await checkConsole(driver, 'the page');

    await driver.goto(address('counters,pause'));
    await checkGPUBehind(driver);
    await checkConsole(driver, 'the GPU behind');

    await driver.goto(address('counters'));
    await checkFailures(driver);

    await driver.goto(address('counters,webgl1'));
    await checkWebGL1(driver);
    await checkConsole(driver, 'WebGL 1 alone');

    await driver.goto(address('counters,pause'));
    await checkFrames(driver, table);
    await checkConsole(driver, 'the frames');

    await driver.goto(address('nosimd,counters,pause'));
    await checkWithoutSimd(driver, table);
    await checkConsole(driver, 'without WebAssembly SIMD');

    await driver.goto(address('counters,pause'));
    await pageOf(driver).firstFrame();
    // The picture for a person to look at, once the first frame shows.
    await pageOf(driver).settledShot('the first frame to show');
    writeFileSync(path.join(folder, `browser-${engine}.png`), await driver.screenshot());
    await checkPointer(driver);
    await checkControls(driver, table);
    await checkResize(engine, driver);
    await checkConsole(driver, 'the pointer, the on-screen controls and a resize');
    if (ENGINES[engine].cannot.fullScreen) {
      skipped(engine, 'fullScreen', 'the Full screen control');
    } else {
      await checkFullScreen(engine, driver);
    }

    await driver.goto(address('counters,pause'));
    await pageOf(driver).firstFrame();
    await checkTaps(driver, mouseTap(driver), 'mouse');
    await checkConsole(driver, 'taps and a hold on the controls');

    if (driver.phone) {
      await checkPhone(driver, address('counters,pause'), folder);
      await checkConsole(driver, 'the phone');
      await checkBrightness(driver, address('counters,pause,readback'));
      await checkDensities(address('counters,pause'));
    } else {
      skipped(engine, 'phone', 'a phone\'s screen with touch');
      skipped(engine, 'scale', 'fractional device scale factors');
    }

    // Wide lines as GL draws them: in Chromium at a phone's ratio of 3, in
    // the others at their own.
    if (driver.phone) await driver.phone.emulate({width: 390, height: 844, deviceScaleFactor: 3});
    await driver.goto(address('counters,pause'));
    await checkSegments(driver);
    if (driver.phone) await driver.phone.desktop();
    await checkConsole(driver, 'the wide segments');
    if (driver.setRatio) {
      await checkRatioFollowed(driver, address('counters,pause,readback'), ENGINES[engine].density);
      await checkConsole(driver, 'a change of the ratio');
    } else {
      skipped(engine, 'ratio', 'a change of the ratio under the open page');
    }

    if (driver.app) {
      await checkApp(driver, server, address('counters'), folder);
      await checkConsole(driver, 'the page kept as an app');
    } else {
      skipped(engine, 'app', 'the page kept as an app');
    }

    await checkFromDisk(driver, folder);
    await checkConsole(driver, 'the page opened from disk');

    // Browsers of their own: one that has never seen the page, and one on a
    // system that asks for less motion.
    const visitor = await start({webgl: true});
    await checkFirstVisit(visitor, server, `http://127.0.0.1:${server.address().port}/tarvenil.html`);
    await checkConsole(visitor, 'the first visit');
    await stop(visitor);
    const calm = await start({webgl: true, lessMotion: true});
    await checkLessMotion(calm, address('counters'));
    await checkConsole(calm, 'reduced motion');
    await stop(calm);

    await checkNoWebGL(await start({webgl: false}), address('counters'));
    console.log(`all checks passed in ${ENGINES[engine].name}`);
    return 0;
  } catch (error) {
    if (!(error instanceof CheckFailed)) throw error;
    console.log(`FAILED in ${ENGINES[engine].name}: ${error.message}`);
    const lines = drivers.length ? await drivers.at(-1).consoleLines() : [];
    console.log(`the page's console held: ${JSON.stringify(lines)}`);
    return 1;
  } finally {
    for (const driver of drivers) await driver.close();
    server.close();
    if (x) x.stop();
  }
}

process.exitCode = await main();
