// The page beside its floor and its limit (bench/web_floor.html), in one
// headless Chromium with its software renderer, at the CPU's own pace and
// slowed 4 times as Lighthouse slows it for a phone. For each page: the
// main thread's time in an animation frame's callback and in the timers'
// after it (the frame's whole work there, its WebGL calls and the error read
// between frames included); the same less the error read (the fence's
// status and the flag), where the thread may wait for the software GPU; the
// time from the frame's clear to its upload, the making of its vertices;
// frames a second; and the page's size gzipped. Then each page's first
// draw (its first drawArrays or drawElements, from the start of loading) on
// a first visit, in a browser context of its own, the median of
// TARVENIL_BENCH_VISITS (default 11) visits at each pace, the pages taking
// turns. The window is Chromium's default at one
// device pixel per CSS pixel, so that each page draws the same 480 x 240
// pixels. Pages take turns, several rounds; prints the median of each one's
// rounds, a round's frame time the mean of its middle half less the error
// read, with the read's mean over every frame added. Given a second
// build (another version's page, say), its page takes its turn as 'the
// other'.
// Usage: node bench/web_frames.mjs BUILD_WEB_DIR [OTHER_BUILD_WEB_DIR].
// TARVENIL_BENCH_ROUNDS (default 3), TARVENIL_BENCH_SECONDS a run (default 5).
import {readFileSync} from 'node:fs';
import {createServer} from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';
import {launch} from '../tests/web/engines.mjs';
import {withHooks} from '../tests/web/page_hooks.mjs';
import {sleep, waitFor} from '../tests/web/page_tools.mjs';

const ROUNDS = Number(process.env.TARVENIL_BENCH_ROUNDS || 3);
const VISITS = Number(process.env.TARVENIL_BENCH_VISITS || 11);
const SECONDS = Number(process.env.TARVENIL_BENCH_SECONDS || 5);
const RATES = [1, 4];

// Times each animation-frame callback that draws (clears the canvas), with
// the timers after it, and when the first draw came.
const TIMING = `
window.__firstDraw = null;
window.__drawn = false;
window.__frameTimes = [];
window.__waitTimes = [];
window.__makingTimes = [];
let waited = 0, clearedAt = 0;
for (const type of [WebGLRenderingContext, WebGL2RenderingContext]) {
  for (const name of ['drawArrays', 'drawElements']) {
    const draw = type.prototype[name];
    type.prototype[name] = function () {
      if (window.__firstDraw === null) window.__firstDraw = performance.now();
      return draw.apply(this, arguments);
    };
  }
  const clear = type.prototype.clear;
  type.prototype.clear = function (mask) {
    window.__drawn = true;
    clearedAt = performance.now();
    return clear.call(this, mask);
  };
  // From the clear to the upload: the frame's making, its geometry.
  const bufferData = type.prototype.bufferData;
  type.prototype.bufferData = function () {
    if (clearedAt) window.__makingTimes.push(performance.now() - clearedAt);
    clearedAt = 0;
    return bufferData.apply(this, arguments);
  };
  for (const name of ['getError', 'getSyncParameter']) {
    const read = type.prototype[name];
    if (!read) continue;
    type.prototype[name] = function () {
      const start = performance.now();
      try {
        return read.apply(this, arguments);
      } finally {
        waited += performance.now() - start;
      }
    };
  }
}
// A timer's callback (the error read between frames) counts to the frame
// before it.
const timeoutBefore = window.setTimeout;
window.setTimeout = (callback, delay, ...rest) => timeoutBefore.call(window, function () {
  const start = performance.now();
  waited = 0;
  try {
    return callback.apply(this, rest);
  } finally {
    const last = window.__frameTimes.length - 1;
    if (last >= 0) {
      window.__frameTimes[last] += performance.now() - start;
      window.__waitTimes[last] += waited;
    }
  }
}, delay);
const requestBefore = window.requestAnimationFrame;
window.requestAnimationFrame = (callback) => requestBefore.call(window, function (now) {
  const start = performance.now();
  window.__drawn = false;
  waited = 0;
  try {
    return callback(now);
  } finally {
    if (window.__drawn) {
      window.__frameTimes.push(performance.now() - start);
      window.__waitTimes.push(waited);
    }
  }
});
`;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN;
};

// A run's frame time less the error read: the mean of its middle half, as
// robust to a stray long frame as the median, and finer than the browser's
// clock, which tells a page's time in tenths of a millisecond. The read,
// which comes in some frames only, is added as its mean over all of them.
const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;
const middleMean = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.slice(Math.floor(sorted.length / 4), Math.ceil(3 * sorted.length / 4));
  return middle.reduce((sum, value) => sum + value, 0) / middle.length;
};

const [folder, otherFolder] = process.argv.slice(2);
const here = path.dirname(fileURLToPath(import.meta.url));
const pages = {
  'the page': readFileSync(path.join(folder, 'tarvenil.html'), 'utf8'),
  'floor': readFileSync(path.join(here, 'web_floor.html'), 'utf8'),
};
const addresses = {'the page': '/tarvenil.html', 'floor': '/floor.html', 'limit': '/floor.html?limit'};
if (otherFolder) {
  pages['the other'] = readFileSync(path.join(otherFolder, 'tarvenil.html'), 'utf8');
  addresses['the other'] = '/other/tarvenil.html';
}
const sizes = Object.fromEntries(Object.entries(pages).map(([name, page]) => [name, gzipSync(page).length]));
sizes.limit = sizes.floor;
const pageAt = Object.fromEntries(Object.entries(addresses).map(([name, address]) =>
  [address.split('?')[0], pages[name] || pages.floor]));
const server = createServer((request, response) => {
  const page = pageAt[request.url.split('?')[0]] || pages.floor;
  response.writeHead(200, {'content-type': 'text/html; charset=utf-8'}).end(withHooks(page, [TIMING]));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}`;

const driver = await launch('chromium');
const results = {}, firstDraws = {};
try {
  // Each page loaded once unmeasured: the browser's first load of anything
  // pays for starting its GPU process and compilers.
  for (const address of Object.values(addresses)) {
    await driver.goto(base + address);
    await waitFor(60, async () => await driver.evaluate('return window.__frameTimes.length') > 0, 'a frame');
  }
  for (const rate of RATES) {
    for (let round = 0; round < ROUNDS; round++) {
      for (const [name, address] of Object.entries(addresses)) {
        await driver.phone.throttle(rate);
        await driver.goto(base + address);
        await waitFor(60, async () => await driver.evaluate('return window.__frameTimes.length') > 10, 'frames');
        await sleep(1000);
        const [t0, n0] = await driver.evaluate('return [performance.now(), window.__frameTimes.length]');
        await sleep(SECONDS * 1000);
        const [t1, times, waits, makings] = await driver.evaluate(
          'return [performance.now(), window.__frameTimes, window.__waitTimes, window.__makingTimes]');
        const run = results[[rate, name]] = results[[rate, name]] ||
                    {busy: [], work: [], making: [], rate: []};
        run.making.push(middleMean(makings.slice(makings.length - (times.length - n0))));
        const work = middleMean(times.slice(n0).map((time, i) => time - waits[n0 + i]));
        run.busy.push(work + mean(waits.slice(n0)));
        run.work.push(work);
        run.rate.push((times.length - n0) / ((t1 - t0) / 1000));
      }
    }
  }
  for (const rate of RATES) {
    for (let visit = 0; visit < VISITS; visit++) {
      for (const [name, address] of Object.entries(addresses)) {
        if (name == 'limit') continue;
        firstDraws[rate] = firstDraws[rate] || {};
        const first = firstDraws[rate][name] = firstDraws[rate][name] || [];
        first.push(await driver.phone.firstVisit(base + address, rate, 'window.__firstDraw'));
      }
    }
  }
} finally {
  await driver.close();
  server.close();
}
console.log(`Chromium ${driver.version}, ${ROUNDS} rounds of ${SECONDS} s, medians:`);
for (const rate of RATES) {
  for (const name of Object.keys(addresses)) {
    const run = results[[rate, name]];
    console.log(`${rate}x CPU  ${name.padEnd(9)} ${median(run.busy).toFixed(2).padStart(6)} ms a frame ` +
                `(${median(run.work).toFixed(2).padStart(5)} less the error read, ` +
                `${median(run.making).toFixed(2).padStart(5)} from clear to upload), ` +
                `${median(run.rate).toFixed(1).padStart(5)} frames/s, ` +
                `${(sizes[name] / 1024).toFixed(1)} KB gzipped`);
  }
}
console.log(`First draw on a first visit, from the start of loading, medians of ${VISITS} visits:`);
for (const rate of RATES) {
  const floor = median(firstDraws[rate].floor);
  for (const [name, visits] of Object.entries(firstDraws[rate])) {
    const first = median(visits);
    console.log(`${rate}x CPU  ${name.padEnd(9)} ${first.toFixed(0).padStart(4)} ms` +
                (name == 'floor' ? '' : `, ${(first / floor).toFixed(2)} times the floor's`));
  }
}
