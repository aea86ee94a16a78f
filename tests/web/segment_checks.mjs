// The page's wide lines against GL's rule for aliased lines (GL 1.1, section
// 3.4.2): one segment at the width the page draws at its pixel ratio, with
// the depth test on, in place of the frame's (a hook, window.__segment),
// lights exactly the pixels the rule gives, read back from the canvas's
// drawing buffer: an x-major and a y-major segment; one at exactly 45° in the
// window, which the rule widens in y; one from in front of the eye to the
// eye's own plane (w = 0), drawn to the near plane, where GL clips it before
// it widens it; and one wholly behind the near plane, which lights nothing.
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

// A projection that takes the ends (0, 0, 0) and (1, 0, 0) to the clip
// coordinates A and B (x, y, z, w each), column-major: any w at all, where
// the page may leave z out of what it uploads.
const SEGMENT_TO_CLIP = [0, 0, 0, 1, 0, 0];
const projectionThrough = (a, b) => [...b.map((value, i) => value - a[i]), 0, 0, 0, 0, 0, 0, 0, 0, ...a];

// A segment at exactly 45° in the window, whatever order the shader's
// arithmetic takes: its ends' clip coordinates multiples of 1/4096 (each
// end, their differences and those times half the viewport exact in
// singles). It starts about 0.125 pixels short of a column's centre; at each
// column's centre the line moved by the rule passes 0.4 pixels or more from
// a row's edge; it ends 0.15 pixels or more from a column's centre.
function exactDiagonal(width, height, lineWidth) {
  const steps = 4096;
  const fraction = (v) => v - Math.floor(v);
  const exact = (p, size) => Number.isInteger((2 * p / size - 1) * steps);
  // The window coordinates from FROM on whose clip coordinates are exact.
  const exactFrom = function* (size, from) {
    for (let step = Math.ceil((2 * from / size - 1) * steps); step < steps; step++) yield (step / steps + 1) * size / 2;
  };
  const find = (candidates, wanted) => {
    for (const p of candidates) if (wanted(p)) return p;
    return null;
  };
  const none = () => fail(`no segment at exactly 45° in a canvas of ${width}x${height}`);
  const x = find(exactFrom(width, 0.2 * width), (p) => Math.abs(fraction(p) - 0.375) <= 0.07) ?? none();
  const y = find(exactFrom(height, 0.2 * height),
                 (p) => Math.abs(fraction(p - x + 0.5 - (lineWidth - 1) / 2) - 0.5) <= 0.1) ?? none();
  const end = find(exactFrom(width, x + 0.3 * height), (p) => p - x < 0.7 * height &&
                   exact(y + p - x, height) && Math.abs(fraction(p) - 0.5) >= 0.15) ?? none();
  return [[x, y], [end, y + end - x]];
}

export async function checkSegments(driver) {
  const page = pageOf(driver);
  await page.firstFrame();
  const [width, height, ratio] = await driver.evaluate(
    'return [Module.canvas.width, Module.canvas.height, devicePixelRatio]');
  const lineWidth = Math.max(1, Math.floor(ratio + 0.5));
  const ndc = ([x, y]) => [2 * x / width - 1, 2 * y / height - 1];
  const clip = (p) => [...ndc(p), 0];
  // Ends 0.2 pixels short of a centre along the major axis, and 0.1 past
  // one across it once moved by the rule; slopes of 1/4, so that at every
  // pixel centre the segment passes at least 0.1 pixels from a pixel's edge,
  // beyond the rounding of a GPU's fixed-point rasterizer.
  const along = (p) => Math.floor(p) + 0.3;
  const across = (p) => Math.floor(p) + 0.6 + (lineWidth - 1) / 2;
  const xStart = [along(0.15 * width), across(0.3 * height)];
  const yStart = [across(0.5 * width), along(0.1 * height)];
  const xEnd = [xStart[0] + 400, xStart[1] + 100];
  const yEnd = [yStart[0] + 100, yStart[1] + 400];
  const diagonal = exactDiagonal(width, height, lineWidth);
  // In front of the eye at w = 2, to w = 0; GL's clipping meets the near
  // plane (z = -w) halfway, at the steep segment's end.
  const front = [...ndc(yStart).map((v) => 2 * v), 1, 2];
  const eyePlane = [...ndc(yEnd).map((v, i) => 2 * v - front[i]), -3, 0];
  // Both ends as far behind the near plane.
  const behind = (p) => [...ndc(p), -2, 1];
  const cases = [
    {what: 'x-major', ends: [xStart, xEnd]},
    {what: 'y-major', ends: [yStart, yEnd]},
    {what: '45°', ends: diagonal},
    {what: 'eye-plane', ends: [yStart, yEnd], segment: SEGMENT_TO_CLIP, projection: projectionThrough(front, eyePlane)},
    {what: 'behind', ends: [], segment: SEGMENT_TO_CLIP,
     projection: projectionThrough(behind(xStart), behind(xEnd))},
  ];
  for (const {what, ends, segment, projection} of cases) {
    await driver.evaluate('window.__drawn = null; window.__readBack = true; ' +
                          `window.__segment = ${JSON.stringify(segment || [...clip(ends[0]), ...clip(ends[1])])}; ` +
                          `window.__segmentProjection = ${JSON.stringify(projection || null)}`);
    await driver.keys(['ArrowUp']);
    await waitFor(10, async () => await driver.evaluate('return window.__drawn != null'),
                  `a frame of the ${what} segment`);
    const drawn = new Set(await driver.evaluate('return window.__drawn.lit'));
    const expected = ends.length ? glLinePixels(...ends, lineWidth) : new Set();
    const missing = [...expected].filter((pixel) => !drawn.has(pixel)).length;
    const extra = [...drawn].filter((pixel) => !expected.has(pixel)).length;
    if (missing || extra) {
      fail(`the ${what} segment ${lineWidth} pixels wide: of GL's ${expected.size} pixels ${missing} not lit, ` +
           `and ${extra} lit beyond them`);
    }
    console.log(`the ${what} segment ${lineWidth} pixels wide lights GL's ${expected.size} pixels, no more`);
  }
  await driver.evaluate('window.__segment = null; window.__segmentProjection = null; window.__readBack = false');
}
