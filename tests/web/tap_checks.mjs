// Taps and holds on the on-screen controls as a real hand makes them: a
// finger or a mouse button rests on a control some 80 to 200 ms for a tap,
// which must step once; a hold just past the repeat delay steps at the delay
// and on each interval after it, and its release adds nothing. The presses
// the page sends the program are counted exactly, with the times the page
// saw, and the program's zoom shows it took every one.
import {fail, pageOf, sleep, waitFor, waitForView, zoomAfter} from './page_tools.mjs';

// What the page promises: a control held this long repeats.
const REPEAT_DELAY_MS = 500;
// How long a real finger rests on the glass for a tap.
const TAP_MS = [80, 150, 200];
const ZOOM_IN = 40;  // the key Zoom in sends (Down)

// Keeps, in the page and in the order they came, each press and release on a
// control (listened for on the document, ahead of the control's own), with
// the time it was made and the time the page got to it, and each key a
// control sends the program, with the page's own times.
const WATCH = `
  window.__taps = [];
  const send = Module.pressKey;
  Module.pressKey = function (code) {
    window.__taps.push(['key', performance.now(), code]);
    return send.apply(this, arguments);
  };
  for (const type of ['pointerdown', 'pointerup']) {
    document.addEventListener(type, (event) => {
      if (event.target.closest('#controls [data-key]')) {
        window.__taps.push([type, event.timeStamp, performance.now()]);
      }
    }, true);
  }`;

// Whether the page got to the release of TAPS (readTaps) so late after the
// press that the repeat's time had come: a busy machine's hold, not a tap.
const releasedLate = (taps) => taps.upHandled - taps.down >= REPEAT_DELAY_MS - 100;

// Starts keeping the presses and releases on the controls and the keys sent.
export const watchControls = (driver) => driver.evaluate(WATCH);

// What the page kept since the last read: the keys sent, each [code, time],
// the times of the press and the release, when the page got to the release,
// and the keys sent after it got to it.
async function readTaps(driver) {
  const taps = await driver.evaluate('return window.__taps.splice(0)');
  const at = (type) => taps.findIndex(([kind]) => kind == type);
  const [down, up] = [at('pointerdown'), at('pointerup')];
  return {
    sent: taps.filter(([kind]) => kind == 'key').map(([, time, code]) => [code, time]),
    sentAfterRelease: up < 0 ? [] : taps.slice(up).filter(([kind]) => kind == 'key'),
    down: down < 0 ? null : taps[down][1], up: up < 0 ? null : taps[up][1],
    upHandled: up < 0 ? null : taps[up][2],
  };
}

// The keys a click on the control LABEL sent, once the page has got to its
// release: its own key CODE once, or more only where a busy machine let the
// page get to the release after the repeat's time, as it would a hold.
export async function clickSends(driver, click, label, code) {
  await click(label);
  await waitFor(10, () => driver.evaluate('return window.__taps.some(([kind]) => kind == "pointerup")'),
                `the release of a click on ${label}`);
  const taps = await readTaps(driver);
  const sent = taps.sent.map(([key]) => key);
  if (!sent.length || sent.some((key) => key != code) || (sent.length > 1 && !releasedLate(taps))) {
    fail(`a click on ${label}, got to ${(taps.upHandled - taps.down).toFixed(0)} ms after its press, sent the ` +
         `program ${JSON.stringify(sent)}, not one ${code}`);
  }
  return sent;
}

// On a page paused at zoom 1: TAP(box, hold) presses a control and lets go
// after HOLD milliseconds, or once HOLD(), an async function, has returned;
// HAND names what taps (mouse, finger).
export async function checkTaps(driver, tap, hand) {
  const page = pageOf(driver);
  await watchControls(driver);
  const zoomKeys = [];
  for (const label of ['Zoom in', 'Zoom out', 'Faster', 'Slower']) {
    const box = await page.box('#controls button', label);
    const code = await driver.evaluate(
      'return Number([...document.querySelectorAll("#controls button")].find((b) => b.textContent == arguments[0])' +
      '.dataset.key)', label);
    for (const ms of TAP_MS) {
      // A machine too busy to let go in time, or for the page to get to the
      // release before the repeat's time, makes a hold, not a tap: tried again.
      let taps, held;
      for (let attempt = 1; ; attempt++) {
        await tap(box, ms);
        // Any repeat the tap set off has come by then.
        await sleep(REPEAT_DELAY_MS + 300);
        taps = await readTaps(driver);
        if (taps.down == null || taps.up == null) fail(`a ${ms} ms ${hand} tap on ${label}: no press and release seen`);
        // The program took whatever was sent, an attempt tried again or not.
        zoomKeys.push(...taps.sent.map(([key]) => key));
        held = taps.up - taps.down;
        if (!releasedLate(taps) || attempt == 3) break;
      }
      if (taps.sent.length != 1 || taps.sent[0][0] != code) {
        fail(`a ${ms} ms ${hand} tap on ${label}, held ${held.toFixed(0)} ms as the page saw it (and got to after ` +
             `${(taps.upHandled - taps.down).toFixed(0)} ms), sent the program ` +
             `${JSON.stringify(taps.sent.map(([key]) => key))}, not one ${code}`);
      }
    }
  }
  await waitForView(driver, `${TAP_MS.length} ${hand} taps on each control`, {zoom: zoomAfter(zoomKeys)});

  // Held until the repeat has sent two presses, just past the delay.
  const box = await page.box('#controls button', 'Zoom in');
  await tap(box, () => waitFor(10, async () => await driver.evaluate(
    'return window.__taps.filter(([kind]) => kind == "key").length') >= 2, 'a held Zoom in to repeat'));
  await sleep(REPEAT_DELAY_MS);
  const {sent, sentAfterRelease, down, up} = await readTaps(driver);
  const early = sent.filter(([, at]) => at < down + REPEAT_DELAY_MS - 1);
  if (early.length || sentAfterRelease.length || sent.some(([key]) => key != ZOOM_IN)) {
    fail(`a ${hand} hold on Zoom in for ${(up - down).toFixed(0)} ms sent ${JSON.stringify(sent.map(([key, at]) =>
         [key, Math.round(at - down)]))} (key, ms after the press): ${early.length} before the delay,` +
         ` ${sentAfterRelease.length} after the release`);
  }
  zoomKeys.push(...sent.map(([key]) => key));
  await waitForView(driver, `then a ${hand} hold of ${(up - down).toFixed(0)} ms on Zoom in, ${sent.length} steps`,
                    {zoom: zoomAfter(zoomKeys)});
  console.log(`${hand} taps of ${TAP_MS.join(', ')} ms on each control step once each; a hold just past the` +
              ` delay steps ${sent.length} times, from ${Math.round(sent[0][1] - down)} ms, none after its release`);
}

// A press of the mouse's left button on BOX, held for HOLD milliseconds or
// until HOLD(), an async function, returns.
export function mouseTap(driver) {
  return async (box, hold) => {
    await driver.pointer([{type: 'move', x: box.x, y: box.y}, {type: 'down'}]);
    await (typeof hold == 'function' ? hold() : sleep(hold));
    await driver.pointer([{type: 'up'}]);
  };
}
