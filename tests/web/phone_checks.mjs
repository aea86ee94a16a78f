// The page on a phone, in Chromium, the one engine whose automation gives a
// phone's screen and real touch (its DevTools protocol): the page's fit,
// fingers on the canvas and on the controls, and a turn of the phone.
import {writeFileSync} from 'node:fs';
import path from 'node:path';
import {checkPixels, fail, pageOf, sleep, waitFor, waitForView} from './page_tools.mjs';
import {checkTaps} from './tap_checks.mjs';

const PORTRAIT = {width: 390, height: 844, deviceScaleFactor: 3};
const LANDSCAPE = {width: 844, height: 390, deviceScaleFactor: 3};

// Fingers: each a [x, y, id] in CSS pixels of the viewport.
function fingers(phone) {
  const touch = (type, points) => phone.touch(type, points);
  return {
    touch,
    // One finger down at (X, Y), STEPS moves of (STEP_X, STEP_Y), and up.
    async swipe(x, y, steps, stepX, stepY) {
      await touch('touchStart', [[x, y, 0]]);
      for (let i = 1; i <= steps; i++) await touch('touchMove', [[x + i * stepX, y + i * stepY, 0]]);
      await touch('touchEnd', []);
    },
    // A finger on BOX for HOLD milliseconds, or until HOLD(), an async
    // function, returns; then lifted.
    async tap(box, hold) {
      await touch('touchStart', [[box.x, box.y, 0]]);
      await (typeof hold == 'function' ? hold() : sleep(hold));
      await touch('touchEnd', []);
    },
  };
}

// On a phone's screen with touch: the page fits its width, the canvas's
// pixels are the screen's, a finger drags as the left button does and does
// not scroll the page (a finger elsewhere does), a drag is the first
// finger's alone, a cancelled touch ends it, and a turn of the phone under a
// held finger does not turn the disc; the controls are targets a finger can
// hit, press once per tap however long, step once for a tap of a real
// finger's length and repeat only when held, and not when a swipe starts on
// them; on its side the phone shows the canvas and every control at once.
export async function checkPhone(driver, address, folder) {
  const {phone} = driver;
  const hand = fingers(phone);
  await phone.emulate(PORTRAIT);
  try {
    await driver.goto(address);
    await pageOf(driver).firstFrame();
    const layout = await driver.evaluate(
      'return {layout: document.documentElement.clientWidth, scroll: document.documentElement.scrollWidth}');
    if (layout.layout != 390 || layout.scroll > layout.layout) {
      fail(`at 390 px the page is laid out ${layout.layout} px wide and scrolls to ${layout.scroll}`);
    }
    const size = await checkPixels(driver, 3);
    console.log(`a phone's screen: the page is 390 px wide with no side scroll; the canvas, ${size.css.join('x')}` +
                ` CSS px, has ${size.pixels.join('x')} pixels`);
    writeFileSync(path.join(folder, 'browser-phone.png'), await driver.screenshot());
    await checkTargets(driver);
    await checkLongTap(driver, hand);

    await driver.evaluate('document.body.style.paddingBottom = "2000px"');
    const box = await pageOf(driver).box('#canvas');
    const [x, y] = [box.left + box.width / 2, box.top + box.height / 2];
    await hand.swipe(x, y + 45, 1, 0, -90);
    await waitForView(driver, 'a finger 90 px up the canvas in one move', {rotationX: -90});
    await hand.swipe(x, y + 45, 9, 0, -10);
    await waitForView(driver, 'and again in nine moves', {rotationX: -180});
    const scrolled = await driver.evaluate('return scrollY');
    if (scrolled) fail(`a finger on the canvas scrolled the page by ${scrolled} px`);

    // Two fingers together turn nothing; nor does a third that lands while
    // the second is still down, after the first has gone.
    await hand.touch('touchStart', [[x, y, 0]]);
    await hand.touch('touchStart', [[x, y, 0], [x + 20, y, 1]]);
    for (let i = 1; i < 6; i++) await hand.touch('touchMove', [[x, y + 10 * i, 0], [x + 20 + 10 * i, y - 10 * i, 1]]);
    await hand.touch('touchMove', [[x + 70, y - 50, 1]]);
    await hand.touch('touchStart', [[x + 70, y - 50, 1], [x - 40, y - 20, 2]]);
    await hand.touch('touchMove', [[x + 70, y - 50, 1], [x - 40, y + 10, 2]]);
    await hand.touch('touchEnd', []);
    await hand.swipe(x, y, 1, 0, 10);
    await waitForView(driver, 'two fingers, a third in their place, then one 10 px down', {rotationX: -170});

    // A touch the browser cancels ends its drag: the next finger drags.
    await hand.touch('touchStart', [[x, y, 0]]);
    await hand.touch('touchCancel', []);
    await hand.swipe(x, y, 1, 0, 10);
    await waitForView(driver, 'a cancelled touch, then a finger 10 px down', {rotationX: -160});

    await hand.swipe(x, box.top + box.height + 200, 9, 0, -10);
    await waitFor(10, async () => await driver.evaluate('return scrollY') > 0, 'a finger below the canvas to scroll');
    console.log('a finger turns the disc and not the page; a second stops the drag until all are up;' +
                ' a cancelled touch ends it; elsewhere a finger scrolls');

    await checkTurn(driver, hand);
    await checkLandscape(driver, address, hand);
    await driver.goto(address);
    await pageOf(driver).firstFrame();
    await checkTaps(driver, hand.tap, 'finger');
  } finally {
    await phone.desktop();
  }
}

// Every control is a target of at least 44 x 44 CSS pixels.
async function checkTargets(driver) {
  const small = await driver.evaluate(`
    return [...document.querySelectorAll('#controls button')].filter((button) => !button.hidden)
      .map((button) => [button.textContent, button.getBoundingClientRect()])
      .filter(([, box]) => box.width < 44 || box.height < 44).map(([name, box]) => name + ' ' + box.height);`);
  if (small.length) fail('controls smaller than 44 CSS px: ' + small.join(', '));
}

// A slow tap on Pause, held 700 ms, presses it once, on its release; and it
// says so.
async function checkLongTap(driver, hand) {
  const page = pageOf(driver);
  const pause = await page.box('#pause');
  if (await page.pausePressed() != 'true') fail('Pause does not say that the program is paused');
  await hand.touch('touchStart', [[pause.x, pause.y, 0]]);
  await sleep(700);
  if (await page.pausePressed() != 'true') fail('Pause acted before the finger left it');
  await hand.touch('touchEnd', []);
  await waitFor(10, async () => await page.pausePressed() == 'false', 'a 700 ms tap on Pause to resume');
  await sleep(1000);
  if (await page.pausePressed() != 'false') fail('a 700 ms tap on Pause pressed it more than once');
  await hand.swipe(pause.x, pause.y, 0, 0, 0);
  await waitFor(10, async () => await page.pausePressed() == 'true', 'a tap on Pause to pause again');
  console.log('a 700 ms tap on Pause presses it once, on release, and Pause says whether the program is paused');
}

// A turn of the phone moves the canvas under a held finger: that turns
// nothing; the finger's own move after it does.
async function checkTurn(driver, hand) {
  await driver.evaluate('scrollTo(0, 0)');
  const box = await pageOf(driver).box('#canvas');
  const [x, y] = [box.left + box.width / 2, box.top + box.height / 2];
  await hand.touch('touchStart', [[x, y, 0]]);
  await driver.phone.emulate(LANDSCAPE);
  await waitFor(10, async () => (await pageOf(driver).box('#canvas')).left != box.left, 'the canvas to move');
  await hand.touch('touchMove', [[x, y + 10, 0]]);
  await hand.touch('touchEnd', []);
  await waitForView(driver, 'a turn of the phone under a finger, then its move 10 px down', {rotationX: -150});
  await driver.phone.emulate(PORTRAIT);
}

// On its side, the phone shows the canvas and every control on the first
// screen; a swipe that starts on a control scrolls the page and presses
// nothing.
async function checkLandscape(driver, address, hand) {
  await driver.phone.emulate(LANDSCAPE);
  await driver.goto(address);
  await pageOf(driver).firstFrame();
  const below = await pageOf(driver).outside('bottom');
  if (below.length) fail('on a phone on its side, below the first screen: ' + below.join(', '));
  await driver.evaluate('document.body.style.paddingBottom = "2000px"');
  const page = pageOf(driver);
  for (const label of ['Pause', 'Zoom in']) {
    const button = await page.box('#controls button', label);
    const [frames, pressed] = [await page.frames(), await page.pausePressed()];
    await driver.evaluate('scrollTo(0, 0)');
    await hand.swipe(button.x, button.y, 12, 0, -10);
    await waitFor(10, async () => await driver.evaluate('return scrollY') > 0, `a swipe up from ${label} to scroll`);
    await sleep(500);
    if (await page.frames() != frames || await page.pausePressed() != pressed) {
      fail(`a swipe that scrolled the page from ${label} pressed it`);
    }
  }
  console.log('on its side the phone shows the canvas and every control; a swipe from a control only scrolls');
}
