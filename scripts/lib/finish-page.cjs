// Makes the page, one file: the page's own markup around the canvas, the
// program's runtime in place of '{{{ SCRIPT }}}', and the program's
// WebAssembly as base64 where the page's script names it ('@TARVENIL_WASM@'),
// so that it works opened from disk, where a browser fetches nothing. The
// scripts, the runtime and the page's own, are minified with Debian's terser:
// their top-level names kept (the page reaches the program by createTarvenil
// and Module), the rest shortened; the markup and style are left as written.
// Usage: node finish-page.cjs SHELL.html RUNTIME.js PROGRAM.wasm PAGE.html
// (NODE_PATH must reach Debian's modules, /usr/share/nodejs).
'use strict';
const fs = require('fs');
const {minify} = require('terser');

// Puts TEXT once where PLACE stands in PAGE, or says why it cannot.
function putOnce(page, place, text, what) {
  const places = page.split(place).length - 1;
  if (places != 1) throw new Error(`the page has ${places} places for ${what}, not one`);
  return page.replace(place, () => text);
}

async function main(shell, runtime, wasm, out) {
  let page = putOnce(fs.readFileSync(shell, 'utf8'), '{{{ SCRIPT }}}',
                     `<script>${fs.readFileSync(runtime, 'utf8')}</script>`, 'the runtime');
  const parts = page.split(/(<script>|<\/script>)/);
  // parts: text, '<script>', code, '</script>', text, ...
  for (let i = 0; i + 2 < parts.length; i++) {
    if (parts[i] != '<script>' || parts[i + 2] != '</script>') continue;
    const result = await minify(parts[i + 1], {compress: true, mangle: true, format: {comments: false}});
    parts[i + 1] = result.code;
  }
  page = putOnce(parts.join(''), '"@TARVENIL_WASM@"', `"${fs.readFileSync(wasm).toString('base64')}"`,
                 'the WebAssembly');
  fs.writeFileSync(out, page);
}

main(...process.argv.slice(2, 6)).catch((error) => {
  console.error(`finish-page: ${error.message}`);
  process.exit(1);
});
