// What the browser test asks of the page, in any engine, through a driver:
// waiting, the page's counters, its elements, the canvas as the screen shows
// it, and the view the last frame was drawn under.
import {PNG} from 'pngjs';

export class CheckFailed extends Error {}

export function fail(message) {
  throw new CheckFailed(message);
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls CONDITION until it holds; fails with WHAT after SECONDS.
export async function waitFor(seconds, condition, what) {
  const deadline = Date.now() + seconds * 1000;
  while (!(await condition())) {
    if (Date.now() > deadline) fail('timed out waiting for: ' + (typeof what == 'function' ? await what() : what));
    await sleep(50);
  }
}


// The page as the browser shows it, read through a driver: what the checks
// ask of it again and again.
export function pageOf(driver) {
  const page = {
    frames: () => driver.evaluate('return window.__frames'),
    firstFrame: () => waitFor(30, async () => await page.frames() >= 1, 'the first frame'),
    // After a moment to settle, AFTER (if given), then QUIET milliseconds in
    // which the page must draw nothing; WHAT names the time.
    async drawsNothing(what, {after = async () => {}, quiet = 1000} = {}) {
      await sleep(300);
      const before = await page.frames();
      await after();
      await sleep(quiet);
      if (await page.frames() != before) fail(`${what} drew ${await page.frames() - before} frames`);
    },
    timers: () => driver.evaluate('return window.__timers'),
    press: (code, times, modifiers) =>
      driver.evaluate('return window.__press(arguments[0], arguments[1], arguments[2])', code, times, modifiers),
    status: () => driver.evaluate('return document.getElementById("status").textContent'),
    // What Pause says: 'true' while the program is paused, 'false' while it runs.
    pausePressed: () => driver.evaluate('return document.getElementById("pause").getAttribute("aria-pressed")'),
    focused: () => driver.evaluate('const f = document.activeElement; return f.id || f.textContent'),
    // The canvas and the controls shown that pass the viewport's right or
    // bottom edge (SIDE), by id or text.
    outside: (side) => driver.evaluate(`
      const edge = {right: document.documentElement.clientWidth, bottom: innerHeight}[arguments[0]];
      return [...document.querySelectorAll('#canvas, #controls button')].filter((element) => !element.hidden)
        .filter((element) => element.getBoundingClientRect()[arguments[0]] > edge)
        .map((element) => element.id || element.textContent)`, side),
    // Where the element SELECTOR names is, or the first of them with TEXT,
    // once scrolled into view.
    box: (selector, text) => driver.evaluate(`
      const element = [...document.querySelectorAll(arguments[0])]
        .find((candidate) => arguments[1] == null || candidate.textContent == arguments[1]);
      element.scrollIntoView({block: 'nearest'});
      const box = element.getBoundingClientRect();
      return {left: box.left, top: box.top, width: box.width, height: box.height,
              x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2),
              viewport: innerWidth}`, selector, text),
    // A left click on the middle of what SELECTOR (and TEXT) name.
    async click(selector, text) {
      const {x, y} = await page.box(selector, text);
      await driver.pointer([{type: 'move', x, y}, {type: 'down'}, {type: 'up'}]);
    },
    // The canvas as the screen shows it: its pixels cropped from a shot of
    // the viewport (WebKit's shot of a WebGL canvas alone comes back black),
    // less its outermost CSS pixel all round, which WebKitGTK 2.54's
    // compositor now and then shows from an older frame than the rest.
    async shot() {
      const box = await page.box('#canvas');
      const png = await driver.screenshot();
      const image = PNG.sync.read(png);
      const scale = image.width / box.viewport;
      const edge = Math.ceil(scale);
      const left = Math.ceil(box.left * scale) + edge, top = Math.ceil(box.top * scale) + edge;
      const width = Math.floor((box.left + box.width) * scale) - edge - left;
      const height = Math.floor((box.top + box.height) * scale) - edge - top;
      const grey = Buffer.alloc(width * height);
      for (let row = 0; row < height; row++) {
        for (let column = 0; column < width; column++) {
          const at = ((top + row) * image.width + left + column) * 4;
          const [r, g, b] = image.data.subarray(at, at + 3);
          grey[row * width + column] = (r * 299 + g * 587 + b * 114) / 1000;
        }
      }
      return {width, height, grey};
    },
    // The canvas once two shots a moment apart agree: an engine may show a
    // frame a while after it was drawn, the more so on a loaded machine.
    async settledShot(what) {
      let last = await page.shot();
      await waitFor(10, async () => {
        await sleep(250);
        const next = await page.shot();
        const settled = same(next, last);
        last = next;
        return settled;
      }, what);
      return last;
    },
  };
  return page;
}

// The share of lit pixels in a region of a shot, given as fractions of it.
export function lit(shot, left = 0, top = 0, right = 1, bottom = 1) {
  let count = 0, total = 0;
  for (let row = Math.floor(top * shot.height); row < Math.floor(bottom * shot.height); row++) {
    for (let column = Math.floor(left * shot.width); column < Math.floor(right * shot.width); column++) {
      count += shot.grey[row * shot.width + column] > 127;
      total++;
    }
  }
  return count / total;
}

export const same = (a, b) => a.grey.equals(b.grey);

// Where shot B differs from shot A, in words: how many pixels, within what
// box, by how much at most.
export function describeChange(a, b) {
  if (a.width != b.width || a.height != b.height) return `${a.width}x${a.height} became ${b.width}x${b.height}`;
  let count = 0, most = 0, left = a.width, top = a.height, right = -1, bottom = -1;
  for (let at = 0; at < a.grey.length; at++) {
    const by = Math.abs(a.grey[at] - b.grey[at]);
    if (!by) continue;
    const row = Math.floor(at / a.width), column = at % a.width;
    count++;
    most = Math.max(most, by);
    [left, top, right, bottom] = [Math.min(left, column), Math.min(top, row), Math.max(right, column),
                                  Math.max(bottom, row)];
  }
  return `${count} of ${a.grey.length} pixels, within ${left},${top} to ${right},${bottom}, by at most ${most} ` +
         `(lit ${(100 * lit(a)).toFixed(2)}% before, ${(100 * lit(b)).toFixed(2)}% after)`;
}

// Fails unless the canvas shows a disc: lit, and brightest in its centre.
export async function checkDisc(page) {
  const shot = await page.shot();
  const whole = lit(shot), centre = lit(shot, 0.33, 0.33, 0.67, 0.67);
  if (!(whole > 0.02 && centre > 1.5 * whole)) {
    fail(`no disc: lit ${(100 * whole).toFixed(1)}% of the canvas, ${(100 * centre).toFixed(1)}% of its centre`);
  }
  return [whole, centre];
}


// The canvas holds as many pixels as its box covers on the screen: the
// device pixels the browser says it covers, where it says so and that agrees
// with its edges in device pixels as the browser snaps them (under DevTools'
// emulation of a density it says CSS pixels), and otherwise those. RATIO is
// the device pixel ratio wanted.
export async function checkPixels(driver, ratio) {
  const size = await driver.evaluate(`return new Promise((resolve) => {
    const canvas = document.getElementById('canvas');
    const observer = new ResizeObserver((entries) => {
      observer.disconnect();
      const device = entries[0].devicePixelContentBoxSize;
      const box = canvas.getBoundingClientRect(), ratio = devicePixelRatio;
      resolve({css: [box.width, box.height], pixels: [canvas.width, canvas.height], ratio,
               device: device && [device[0].inlineSize, device[0].blockSize],
               snapped: [Math.round(box.right * ratio) - Math.round(box.left * ratio),
                         Math.round(box.bottom * ratio) - Math.round(box.top * ratio)]});
    });
    try {
      observer.observe(canvas, {box: 'device-pixel-content-box'});
    } catch (notSupported) {
      observer.observe(canvas);
    }
  })`);
  const agrees = size.device && size.device.every((side, i) => Math.abs(side - size.snapped[i]) <= 1);
  const wanted = agrees ? size.device : size.snapped;
  if (size.ratio != ratio || size.pixels.join() != wanted.join()) {
    fail(`the canvas has ${size.pixels} pixels for a box of ${size.css} CSS px covering ${wanted} device pixels` +
         ` at ratio ${size.ratio} (${ratio} wanted)`);
  }
  const undrawn = await driver.evaluate('return window.__shownUndrawn');
  if (undrawn) fail(`the canvas was shown with new pixels not yet drawn, black, ${undrawn} times`);
  return size;
}

// The modelview matrix the display handler builds, column-major: 6 units in
// front of the eye, scaled, turned about X and then about Y.
export function modelview({zoom = 1, rotationX = 0, rotationY = 0}) {
  const radians = (degrees) => degrees * Math.PI / 180;
  const [cx, sx, cy, sy] = [Math.cos(radians(rotationX)), Math.sin(radians(rotationX)),
                            Math.cos(radians(rotationY)), Math.sin(radians(rotationY))];
  const columns = [[cy, sx * sy, -cx * sy], [0, cx, sx], [sy, -sx * cy, cx * cy]];
  return [...columns.flatMap((column) => [...column.map((v) => zoom * v), 0]), 0, 0, -6, 1];
}

const single = (value) => Math.fround(value);

// The zoom the program holds after each key code of KEYS, from 1: Down (40)
// zooms in, Up (38) out, in single precision as the program steps it.
export function zoomAfter(keys) {
  return keys.reduce((zoom, key) => key == 40 ? single(zoom / single(0.99))
                                  : key == 38 ? single(zoom * single(0.99)) : zoom, 1);
}

// Waits until the last frame drawn was drawn under the given view.
export async function waitForView(driver, what, view) {
  const expected = modelview(view);
  const close = (matrix) => matrix.every((value, i) => Math.abs(value - expected[i]) < 1e-5);
  const last = () => driver.evaluate('return window.__frame.matrices');
  await waitFor(10, async () => (await last()).some(close),
                async () => `${what} to give the view ${JSON.stringify(view)}; the last frame's: ` +
                            JSON.stringify(await last()));
  console.log(`${what}: the view ${JSON.stringify(view)}`);
}

// The frames drawn while DURING runs and for SECONDS after (and on, until
// there are at least 12, as a loaded machine may draw few), and the ticks
// between each and the one before, read from where a star far out stands in
// each: it turns orbitSpeed / r^1.5 radians a tick (the speed 0.1 as the page
// starts), so the turn between two frames over that is the ticks between
// them; far out, it turns so little a tick that ten ticks are told apart.
export async function clockSteps(driver, during, seconds) {
  await driver.evaluate('window.__starts = []; window.__timersBefore = window.__timers');
  await during();
  await sleep(seconds * 1000);
  await waitFor(60, async () => await driver.evaluate('return window.__starts.length') >= 12, '12 frames');
  const [starts, timers] = await driver.evaluate(
    'const starts = window.__starts; window.__starts = null; return [starts, window.__timers - window.__timersBefore]');
  const place = (frame, star) => [frame[1][2 * star], frame[1][2 * star + 1]];
  let far = 0;
  if (starts.length) {
    const radii = starts[0][1].filter((_, i) => i % 2 == 0).map((_, star) => Math.hypot(...place(starts[0], star)));
    far = radii.indexOf(Math.max(...radii));
  }
  const steps = [];
  for (let i = 1; i < starts.length; i++) {
    const [x0, y0] = place(starts[i - 1], far), [x1, y1] = place(starts[i], far);
    const perTick = 0.1 / Math.pow(Math.hypot(x1, y1), 1.5);
    let turn = Math.atan2(y1, x1) - Math.atan2(y0, x0);
    turn -= 2 * Math.PI * Math.round(turn / (2 * Math.PI));
    steps.push(Math.round(turn / perTick));
  }
  const span = starts.length > 1 ? (starts[starts.length - 1][0] - starts[0][0]) / 1000 : 0;
  const histogram = {};
  for (const step of steps) histogram[step] = (histogram[step] || 0) + 1;
  return {steps, histogram, frames: starts.length, timers, span, times: starts.map((start) => start[0])};
}

// Says what clockSteps found, per second.
export function describeClock(clock) {
  const ticks = clock.steps.reduce((sum, step) => sum + step, 0);
  const rate = (count) => (clock.span ? count / clock.span : 0).toFixed(1);
  return `${rate(clock.frames - 1)} frames/s, ${rate(ticks)} ticks/s, ${rate(clock.timers)} timer callbacks/s; ` +
         `ticks between frames: ${JSON.stringify(clock.histogram)}`;
}
