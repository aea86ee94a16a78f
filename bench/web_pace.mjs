// The page's pace in each browser engine: running with no input for a few
// seconds, the frames drawn a second, the ticks a second and how many ticks
// lie between consecutive frames; running and paused, the timer callbacks a
// second and the milliseconds a second the page's thread spends in its timer
// and animation-frame callbacks. The page is served with the browser test's
// counters.
// Usage: node bench/web_pace.mjs PAGE_DIR [ENGINE...] (default: all three)
import {readFileSync} from 'node:fs';
import {createServer} from 'node:http';
import path from 'node:path';
import {ENGINES, installed, launch, startXServer} from '../tests/web/engines.mjs';
import {COUNTERS, withHooks} from '../tests/web/page_hooks.mjs';
import {clockSteps, describeClock, sleep, waitFor} from '../tests/web/page_tools.mjs';

const SECONDS = Number(process.env.TARVENIL_BENCH_SECONDS || 5);

function serve(folder) {
  const page = withHooks(readFileSync(path.join(folder, 'tarvenil.html'), 'utf8'), [COUNTERS]);
  const server = createServer((request, response) =>
    response.writeHead(200, {'content-type': 'text/html; charset=utf-8'}).end(page));
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Timer callbacks and busy milliseconds a second over SECONDS.
async function load(driver) {
  const read = () => driver.evaluate('return [performance.now(), window.__timers, window.__busy]');
  const [t0, timers0, busy0] = await read();
  await sleep(SECONDS * 1000);
  const [t1, timers1, busy1] = await read();
  const seconds = (t1 - t0) / 1000;
  return `${((timers1 - timers0) / seconds).toFixed(1)} timer callbacks/s, ` +
         `${((busy1 - busy0) / seconds).toFixed(1)} ms/s in callbacks`;
}

const [folder, ...chosen] = process.argv.slice(2);
const server = await serve(folder);
for (const engine of chosen.length ? chosen : Object.keys(ENGINES)) {
  if (!installed(engine)) continue;
  const x = engine == 'chromium' ? null : await startXServer();
  const driver = await launch(engine, {display: x && x.display});
  try {
    await driver.goto(`http://127.0.0.1:${server.address().port}/tarvenil.html`);
    await waitFor(60, async () => await driver.evaluate('return window.__frames') > 30, 'frames');
    console.log(`${ENGINES[engine].name}, running: ${describeClock(await clockSteps(driver, async () => {}, SECONDS))}`);
    console.log(`${ENGINES[engine].name}, running: ${await load(driver)}`);
    await driver.keys([' ']);
    console.log(`${ENGINES[engine].name}, paused: ${await load(driver)}`);
  } finally {
    await driver.close();
    if (x) x.stop();
  }
}
server.close();
