import puppeteer from 'puppeteer-core';
const hook = `
window.__log = [];
for (const type of [WebGLRenderingContext, WebGL2RenderingContext]) for (const name of ['getError', 'getSyncParameter', 'fenceSync', 'compileShader', 'linkProgram', 'drawArrays', 'bufferData', 'clear', 'useProgram', 'getUniformLocation', 'getProgramParameter', 'getShaderParameter', 'uniformMatrix4fv', 'viewport']) {
  const read = type.prototype[name]; if (!read) continue;
  type.prototype[name] = function () { const s = performance.now(); try { return read.apply(this, arguments); } finally { const d = performance.now() - s; if (d > 0.5) window.__log.push([name, +s.toFixed(1), +d.toFixed(1)]); } };
}
const gc = HTMLCanvasElement.prototype.getContext;
HTMLCanvasElement.prototype.getContext = function () { const s = performance.now(); try { return gc.apply(this, arguments); } finally { window.__log.push(['getContext ' + arguments[0], +s.toFixed(1), +(performance.now() - s).toFixed(1)]); } };
const rafBefore = window.requestAnimationFrame;
window.requestAnimationFrame = (cb) => rafBefore.call(window, function (now) { const s = performance.now(); try { return cb(now); } finally { const d = performance.now() - s; if (d > 1) window.__log.push(['FRAME', +s.toFixed(1), +d.toFixed(1)]); } });
new PerformanceObserver((list) => { for (const e of list.getEntries()) window.__log.push(['LONGTASK', +e.startTime.toFixed(1), +e.duration.toFixed(1)]); }).observe({type: 'longtask', buffered: true});
new PerformanceObserver((list) => { for (const e of list.getEntries()) window.__log.push(['PAINT ' + e.name, +e.startTime.toFixed(1), 0]); }).observe({type: 'paint', buffered: true});
`;
for (const url of process.argv.slice(2)) {
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: 'new',
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader']});
  const page = await browser.newPage();
  await page.emulate({viewport: {width: 412, height: 823, deviceScaleFactor: 1.75, isMobile: true, hasTouch: true}, userAgent: (await browser.userAgent()) + ' Mobile'});
  await page.evaluateOnNewDocument(hook);
  await page.goto(url);
  await new Promise((r) => setTimeout(r, 2500));
  const log = await page.evaluate(() => window.__log);
  console.log(url); for (const l of log.sort((a, b) => a[1] - b[1])) if (l[0] != 'FRAME' || l[2] > 4) console.log('  ', l.join(' '));
  await browser.close();
}
