// Makes the picture of the page kept as an app on a phone-sized screen
// (390 x 844 CSS px at density 2): Chromium's app window (--app) shows it as
// an installed app does, with no browser chrome and display-mode standalone.
// Usage: DISPLAY=... node app_picture.mjs BUILD_WEB_DIR PNG
import {readFileSync} from 'node:fs';
import {createServer} from 'node:http';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {sleep, waitFor} from './page_tools.mjs';

const [folder, picture] = process.argv.slice(2);
const types = {'.html': 'text/html', '.webmanifest': 'application/manifest+json', '.js': 'text/javascript',
               '.png': 'image/png'};
const server = createServer((request, response) => {
  const file = new URL(request.url, 'http://localhost').pathname;
  try {
    const body = readFileSync(path.join(folder, file));
    response.writeHead(200, {'content-type': types[path.extname(file)]}).end(body);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const address = `http://127.0.0.1:${server.address().port}/tarvenil.html`;
const browser = await puppeteer.launch({
  browser: 'chrome', executablePath: '/usr/bin/chromium', headless: false, defaultViewport: null,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--disable-background-networking',
         '--disable-component-update', '--no-first-run', '--disable-sync', `--app=${address}`,
         '--window-size=390,844', '--window-position=0,0', '--force-device-scale-factor=2']});
try {
  let page;
  await waitFor(30, async () => (page = (await browser.pages()).find((each) => each.url() == address)), 'the app window');
  await waitFor(30, () => page.evaluate(() => matchMedia('(display-mode: standalone)').matches &&
                                              document.getElementById('canvas').width > 300), 'the app drawn');
  await sleep(2000);
  await page.screenshot({path: picture});
} finally {
  await browser.close();
  server.close();
}
