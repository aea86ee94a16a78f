// The page's wide lines against GL's rule for aliased lines (GL 1.1, section
// 3.4.2): one segment at the width the page draws at its pixel ratio, with
// the depth test on, in place of the frame's (a hook, window.__segment),
// lights exactly the pixels the rule gives, read back from the canvas's
// drawing buffer, for an x-major and a y-major segment.
import {fail, pageOf, waitFor} from './page_tools.mjs';

// The rule, in canvas pixels (x right, y up): for an x-major segment, at each
// column whose centre lies in [start, end), a column of WIDTH fragments
// whose lowest is the one the segment of width 1 moved down by
// (WIDTH - 1) / 2 gives there; a y-major one likewise in rows. Ends a little
// short of a pixel's centre, inside its diamond, where the diamond-exit rule
// takes the same first and last columns. As "x,y" strings.
function glLinePixels([xa, ya], [xb, yb], width) {
  const xMajor = Math.abs(xb - xa) >= Math.abs(yb - ya);
  const [ua, va, ub, vb] = xMajor ? [xa, ya, xb, yb] : [ya, xa, yb, xb];
  const [a, b] = ua <= ub ? [[ua, va], [ub, vb]] : [[ub, vb], [ua, va]];
  const pixels = new Set();
  for (let u = Math.ceil(a[0] - 0.5); u + 0.5 < b[0]; u++) {
    const v = a[1] + (u + 0.5 - a[0]) * (b[1] - a[1]) / (b[0] - a[0]) - (width - 1) / 2;
    for (let k = 0; k < width; k++) {
      const w = Math.floor(v) + k;
      pixels.add(xMajor ? `${u},${w}` : `${w},${u}`);
    }
  }
  return pixels;
}

export async function checkSegments(driver) {
  const page = pageOf(driver);
  await page.firstFrame();
  const [width, height, ratio] = await driver.evaluate(
    'return [Module.canvas.width, Module.canvas.height, devicePixelRatio]');
  const lineWidth = Math.max(1, Math.floor(ratio + 0.5));
  // Ends 0.2 pixels short of a centre along the major axis, and 0.1 past
  // one across it once moved by the rule; slopes of 1/4, so that at every
  // pixel centre the segment passes at least 0.1 pixels from a pixel's edge,
  // beyond the rounding of a GPU's fixed-point rasterizer.
  const along = (p) => Math.floor(p) + 0.3;
  const across = (p) => Math.floor(p) + 0.6 + (lineWidth - 1) / 2;
  const xStart = [along(0.15 * width), across(0.3 * height)];
  const yStart = [across(0.5 * width), along(0.1 * height)];
  const segments = {'x-major': [xStart, [xStart[0] + 400, xStart[1] + 100]],
                    'y-major': [yStart, [yStart[0] + 100, yStart[1] + 400]]};
  for (const [what, [a, b]] of Object.entries(segments)) {
    const clip = ([x, y]) => [2 * x / width - 1, 2 * y / height - 1, 0];
    await driver.evaluate('window.__drawn = null; window.__readBack = true; ' +
                          `window.__segment = ${JSON.stringify([...clip(a), ...clip(b)])}`);
    await driver.keys(['ArrowUp']);
    await waitFor(10, async () => await driver.evaluate('return window.__drawn != null'),
                  `a frame of the ${what} segment`);
    const drawn = new Set(await driver.evaluate('return window.__drawn.lit'));
    const expected = glLinePixels(a, b, lineWidth);
    const missing = [...expected].filter((pixel) => !drawn.has(pixel)).length;
    const extra = [...drawn].filter((pixel) => !expected.has(pixel)).length;
    if (missing || extra) {
      fail(`a ${what} segment ${lineWidth} pixels wide: of GL's ${expected.size} pixels ${missing} not lit, ` +
           `and ${extra} lit beyond them`);
    }
    console.log(`a ${what} segment ${lineWidth} pixels wide lights GL's ${expected.size} pixels, no more`);
  }
  await driver.evaluate('window.__segment = null; window.__readBack = false');
}
