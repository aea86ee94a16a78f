// Sharp at every density: in Chromium at real device scale factors, the
// canvas holds exactly the device pixels its box covers, so the browser
// draws its pixels one for one and a line of the galaxy stays one device
// pixel of pure white. Where the backing store is a pixel off, the browser
// resamples it and most lit pixels turn grey.
import {launch} from './engines.mjs';
import {checkPixels, fail, pageOf} from './page_tools.mjs';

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
