// The three browser engines the page is tested in, each behind one small
// driver: Chromium (Blink) and Firefox ESR (Gecko) through puppeteer-core,
// over the DevTools protocol and WebDriver BiDi; WebKitGTK through its own
// WebDriver (the classic protocol). Every one is Debian's own package. The
// checks talk to a driver only: pages by URL, scripts as function bodies,
// mouse and keys in CSS pixels of the viewport, screenshots of the viewport.
import {spawn} from 'node:child_process';
import {existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const CHROMIUM = '/usr/bin/chromium';
const FIREFOX = '/usr/bin/firefox-esr';
const WEBKIT_DRIVER = '/usr/bin/WebKitWebDriver';
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// The CSS viewport every engine is given, a small desktop window.
const VIEWPORT = {width: 800, height: 600};

// What each engine is, where it is, and what its automation cannot do (each
// check it cannot run names one of these reasons).
export const ENGINES = {
  chromium: {
    name: 'Chromium', binaries: [CHROMIUM], launch: launchChromium, density: 1,
    cannot: {ratio: 'its DevTools emulation changes the ratio under an open page without telling it (no change ' +
                    'of the resolution media query, no resize of the canvas\'s device pixels)'},
  },
  firefox: {
    name: 'Firefox ESR', binaries: [FIREFOX], launch: launchFirefox, density: 2,
    cannot: {phone: 'its synthetic touch neither scrolls the page nor comes with a phone\'s screen',
             app: 'only Chromium tells whether a page is installable, through its DevTools protocol',
             scale: 'its density is one pref for the whole run (2 here), with no phone\'s screen to size'},
  },
  webkit: {
    name: 'WebKitGTK', binaries: [WEBKIT_DRIVER, MINIBROWSER], launch: launchWebKit, density: 2,
    cannot: {phone: 'its WebDriver turns touch into mouse events',
             app: 'only Chromium tells whether a page is installable, through its DevTools protocol',
             scale: 'GDK_SCALE gives whole ratios only (2 here)',
             ratio: 'its WebDriver cannot change the ratio of an open page'},
  },
};

// Starts a virtual X server for the engines that need a display (Firefox
// gets WebGL only with one); returns its DISPLAY and a stop function.
export async function startXServer() {
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                       {stdio: ['ignore', 'ignore', 'pipe', 'pipe']});
  const display = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('the virtual X server did not start')), 30000);
    server.on('error', reject);
    server.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) {
        clearTimeout(timer);
        resolve(':' + text.trim());
      }
    });
  });
  return {display, stop: () => server.kill()};
}

// Launches ENGINE; with webgl false, with WebGL turned off in the browser's
// own settings; with lessMotion, as on a system that asks for reduced motion,
// by each browser's own setting for it. Chromium also takes a real device
// scale factor, scale (not DevTools' emulation of one, under which the
// browser says a box covers as many device pixels as CSS pixels).
export async function launch(engine, {webgl = true, display, scale, lessMotion = false} = {}) {
  return ENGINES[engine].launch({webgl, display, density: ENGINES[engine].density, scale, lessMotion});
}

async function launchChromium({webgl, scale, lessMotion}) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox',
                '--disable-background-networking', '--disable-component-update', '--no-first-run',
                '--disable-sync', `--window-size=${VIEWPORT.width},${VIEWPORT.height}`];
  if (scale) args.push(`--force-device-scale-factor=${scale}`);
  if (!webgl) args.push('--disable-webgl', '--disable-3d-apis');
  if (lessMotion) args.push('--force-prefers-reduced-motion');
  const browser = await puppeteer.launch({browser: 'chrome', executablePath: CHROMIUM, headless: true, args,
                                          defaultViewport: scale ? null : VIEWPORT});
  return puppeteerDriver(browser, {phone: true, app: true});
}

async function launchFirefox({webgl, display, density, lessMotion}) {
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: FIREFOX, headless: false, defaultViewport: VIEWPORT,
    env: {...process.env, DISPLAY: display},
    extraPrefsFirefox: {'layout.css.devPixelsPerPx': String(density), 'webgl.disabled': !webgl,
                        ...(lessMotion && {'ui.prefersReducedMotion': 1})},
  });
  return puppeteerDriver(browser, {phone: false, app: false, ratio: true});
}

// One tab driven through puppeteer, whichever protocol is under it.
async function puppeteerDriver(browser, {phone, app, ratio = false}) {
  const page = await browser.newPage();
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push('uncaught: ' + error.message));
  let devtools = null, hidden = null;
  const cdp = async (method, params) => {
    devtools = devtools || await page.createCDPSession();
    return devtools.send(method, params);
  };
  return {
    version: await browser.version(),
    goto: (url) => page.goto(url, {waitUntil: 'load'}),
    evaluate: (body, ...args) => page.evaluate((source, values) => new Function(source).apply(null, values),
                                               body, args),
    async pointer(actions) {
      for (const action of actions) {
        if (action.type == 'move') await page.mouse.move(action.x, action.y);
        else if (action.type == 'down') await page.mouse.down();
        else await page.mouse.up();
      }
    },
    async keys(names) {
      for (const name of names) await page.keyboard.press(name);
    },
    wheel: async (x, y, deltaY) => {
      await page.mouse.move(x, y);
      await page.mouse.wheel({deltaY});
    },
    screenshot: async () => Buffer.from(await page.screenshot({type: 'png'})),
    resize: (width, height) => page.setViewport({width, height}),
    // Another device pixel ratio under the open page, as the browser's zoom
    // or a move to another screen gives it (WebDriver BiDi's viewport).
    setRatio: ratio && ((deviceScaleFactor) => page.setViewport({...page.viewport(), deviceScaleFactor})),
    consoleLines: () => lines.splice(0),
    // Hides the page behind a tab of its own, and shows it again.
    async hide() {
      hidden = await browser.newPage();
      await hidden.bringToFront();
    },
    async show() {
      await hidden.close();
      await page.bringToFront();
    },
    // What Chromium makes of the page as an app, through the DevTools protocol.
    app: app && {
      installabilityErrors: async () => (await cdp('Page.getInstallabilityErrors')).installabilityErrors,
      manifest: () => cdp('Page.getAppManifest'),
    },
    // A phone's screen, touch and slower CPU, through the DevTools protocol.
    phone: phone && {
      throttle: (rate) => cdp('Emulation.setCPUThrottlingRate', {rate}),
      emulate: async (metrics) => {
        await cdp('Emulation.setDeviceMetricsOverride', {mobile: true, ...metrics});
        await cdp('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
      },
      touch: (type, points) => cdp('Input.dispatchTouchEvent', {
        type, touchPoints: points.map(([x, y, id]) => ({x, y, id}))}),
      desktop: async () => {
        await cdp('Emulation.setTouchEmulationEnabled', {enabled: false});
        await cdp('Emulation.clearDeviceMetricsOverride', {});
      },
      // Loads URL as a first visit would, in a browser context of its own
      // (nothing cached or compiled from an earlier load), its CPU RATE times
      // slower; returns what EXPRESSION gives once it is not null.
      async firstVisit(url, rate, expression) {
        const context = await browser.createBrowserContext();
        try {
          const visit = await context.newPage();
          await (await visit.createCDPSession()).send('Emulation.setCPUThrottlingRate', {rate});
          await visit.goto(url, {waitUntil: 'load'});
          const value = await visit.waitForFunction(`${expression} !== null && ${expression}`, {timeout: 60000});
          return value.jsonValue();
        } finally {
          await context.close();
        }
      },
    },
    close: () => browser.close(),
  };
}

// A free port on the loopback interface, for WebKit's driver.
function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
  });
}

// The WebDriver key of each key name the checks use.
const WEBDRIVER_KEYS = {
  Tab: '\uE004', Enter: '\uE007', Escape: '\uE00C', ' ': ' ',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
};

async function launchWebKit({webgl, display, density, lessMotion}) {
  const port = await freePort();
  // GTK's own setting for less motion, which WebKitGTK reads, from a
  // settings file of the run's own.
  const settings = mkdtempSync(path.join(tmpdir(), 'tarvenil-gtk-'));
  mkdirSync(path.join(settings, 'gtk-3.0'));
  writeFileSync(path.join(settings, 'gtk-3.0', 'settings.ini'),
                `[Settings]\ngtk-enable-animations=${lessMotion ? 'false' : 'true'}\n`);
  const driver = spawn(WEBKIT_DRIVER, ['--port=' + port], {
    stdio: 'ignore', env: {...process.env, DISPLAY: display, GDK_SCALE: String(density), XDG_CONFIG_HOME: settings}});
  const base = `http://127.0.0.1:${port}`;
  // A call the driver never answers (WebKit's, navigating to a server that
  // has gone) fails after two minutes instead of hanging the test.
  async function call(method, where, body) {
    const response = await fetch(base + where, {
      method, headers: {'content-type': 'application/json'}, body: body && JSON.stringify(body),
      signal: AbortSignal.timeout(120000)});
    const reply = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${where}: ${JSON.stringify(reply.value)}`);
    return reply.value;
  }
  const started = Date.now();
  for (;;) {
    try {
      await call('GET', '/status');
      break;
    } catch (error) {
      if (Date.now() - started > 30000) throw new Error('WebKitWebDriver did not start: ' + error.message);
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  const args = ['--automation'];
  if (!webgl) args.push('--enable-webgl=false');
  const {sessionId, capabilities} = await call('POST', '/session', {capabilities: {alwaysMatch: {
    'webkitgtk:browserOptions': {binary: MINIBROWSER, args}}}});
  const session = (where) => `/session/${sessionId}${where}`;
  await call('POST', session('/window/rect'), VIEWPORT);
  const perform = (actions) => call('POST', session('/actions'), {actions});
  return {
    version: capabilities.browserVersion,
    goto: (url) => call('POST', session('/url'), {url}),
    evaluate: (body, ...args) => call('POST', session('/execute/sync'), {script: body, args}),
    pointer: (actions) => perform([{type: 'pointer', id: 'mouse', parameters: {pointerType: 'mouse'},
      actions: actions.map((action) => action.type == 'move'
        ? {type: 'pointerMove', duration: 0, origin: 'viewport', x: Math.round(action.x), y: Math.round(action.y)}
        : {type: action.type == 'down' ? 'pointerDown' : 'pointerUp', button: 0})}]),
    keys: (names) => perform([{type: 'key', id: 'keyboard', actions: names.flatMap((name) => [
      {type: 'keyDown', value: WEBDRIVER_KEYS[name]}, {type: 'keyUp', value: WEBDRIVER_KEYS[name]}])}]),
    wheel: (x, y, deltaY) => perform([{type: 'wheel', id: 'wheel', actions: [
      {type: 'scroll', origin: 'viewport', x: Math.round(x), y: Math.round(y), deltaX: 0, deltaY}]}]),
    screenshot: async () => Buffer.from(await call('GET', session('/screenshot')), 'base64'),
    resize: (width, height) => call('POST', session('/window/rect'), {width, height}),
    // WebDriver classic has no console: the page's hooks keep what it says.
    consoleLines: async () => call('POST', session('/execute/sync'), {
      script: 'return window.__console ? window.__console.splice(0) : []', args: []}),
    // Minimises the window, and gives it back its size.
    hide: () => call('POST', session('/window/minimize'), {}),
    show: () => call('POST', session('/window/rect'), VIEWPORT),
    phone: null,
    app: null,
    close: async () => {
      await call('DELETE', session('')).catch(() => {});
      driver.kill();
      rmSync(settings, {recursive: true, force: true});
    },
  };
}

// Whether the engine's programs are installed.
export function installed(engine) {
  return ENGINES[engine].binaries.every((file) => existsSync(file));
}
