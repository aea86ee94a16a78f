// Sharp at every density: in Chromium at real device scale factors, the
// canvas holds exactly the device pixels its box covers, so the browser
// draws its pixels one for one and a line of the galaxy stays one device
// pixel of pure white. Where the backing store is a pixel off, the browser
// resamples it and most lit pixels turn grey.
import {launch} from './engines.mjs';
import {checkPixels, fail, pageOf, waitFor} from './page_tools.mjs';

// Phones at fractional ratios, where the CSS size times the ratio, rounded
// alone, misses the device pixels by one (Firefox and WebKit run at 2).
const SCREENS = [{width: 393, height: 851, scale: 2.625}, {width: 390, height: 844, scale: 1.5},
                 {width: 412, height: 915, scale: 1.25}];

// The share of the canvas's lit pixels that are pure white.
function whiteShare(shot) {
  let lit = 0, white = 0;
  for (const grey of shot.grey) {
    if (grey >= 32) lit++;
    if (grey == 255) white++;
  }
  return white / lit;
}

// As bright on a phone as on a desktop: at a phone's size, paused at tick 0,
// the canvas's mean brightness at ratios 2, 2.625 and 3 against ratio 1's.
// Lines one device pixel wide would leave it half as bright at 2 and a third
// at 3; lines the width the native program draws at that scale keep it.
const PHONE = {width: 390, height: 844};
const RATIOS = [2, 2.625, 3];

// ADDRESS must read the frames back (the readback hook): a screenshot under
// emulation comes at fewer pixels than the canvas has, and blurs the lines.
export async function checkBrightness(driver, address) {
  const at = async (ratio) => {
    await driver.phone.emulate({...PHONE, deviceScaleFactor: ratio});
    await driver.goto(address);
    await waitFor(30, async () => await driver.evaluate('return window.__drawn != null'), `a frame at ratio ${ratio}`);
    return driver.evaluate('return window.__drawn.brightness');
  };
  try {
    const one = await at(1);
    const against = [];
    for (const ratio of RATIOS) {
      const share = (await at(ratio)) / one;
      if (share < 0.8 || share > 1.25) fail(`at ratio ${ratio} the canvas is ${share.toFixed(2)} as bright as at 1`);
      against.push(`${share.toFixed(2)} at ${ratio}`);
    }
    console.log(`at a phone's size the canvas is as bright as at ratio 1: ${against.join(', ')}`);
  } finally {
    await driver.phone.desktop();
  }
}

export async function checkDensities(address) {
  for (const screen of SCREENS) {
    const driver = await launch('chromium', {scale: screen.scale});
    try {
      // The phone's size, at the real scale factor (0 keeps it).
      await driver.phone.emulate({width: screen.width, height: screen.height, deviceScaleFactor: 0});
      await driver.goto(address);
      await pageOf(driver).firstFrame();
      const size = await checkPixels(driver, screen.scale);
      const share = whiteShare(await pageOf(driver).shot());
      if (share < 0.9) {
        fail(`at ratio ${screen.scale} only ${(100 * share).toFixed(0)}% of the canvas's lit pixels are pure white`);
      }
      console.log(`at a real ratio of ${screen.scale} the canvas, ${size.css.join('x')} CSS px, has` +
                  ` ${size.pixels.join('x')} pixels; ${(100 * share).toFixed(0)}% of its lit pixels are pure white`);
    } finally {
      await driver.close();
    }
  }
}

// Followed as the ratio changes under the open page (the browser's zoom, a
// move to another screen): paused, to ratio 1, to 3 and back to RATIO, each
// time the canvas takes the new device pixels and its lines the new width,
// so that it stays as bright as loaded. ADDRESS must read the frames back.
export async function checkRatioFollowed(driver, address, ratio) {
  const brightness = () => driver.evaluate('return window.__drawn && window.__drawn.brightness');
  await driver.goto(address);
  await waitFor(30, brightness, 'a frame');
  const loaded = await brightness();
  try {
    for (const next of [1, 3, ratio]) {
      await driver.evaluate('window.__drawn = null');
      await driver.setRatio(next);
      await waitFor(10, async () => Math.abs(await brightness() / loaded - 1) < 0.1,
                    async () => `the page turned to ratio ${next} as bright as loaded at ${ratio}: ` +
                                `${((await brightness()) / loaded).toFixed(2)} as bright`);
      await checkPixels(driver, next);
    }
  } finally {
    await driver.setRatio(ratio);
  }
  console.log(`the open page follows the ratio, from ${ratio} to 1, 3 and back: its pixels and lines with it`);
}
