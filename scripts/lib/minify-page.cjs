// Minifies the scripts inside the built page in place, with Debian's terser:
// the program's runtime and the page's own script. Their top-level names are
// kept (the page reaches the program by createTarvenil and Module), the rest
// shortened; the page's markup and style are left as written.
// Usage: node minify-page.cjs PAGE.html (NODE_PATH must reach Debian's
// modules, /usr/share/nodejs).
'use strict';
const fs = require('fs');
const {minify} = require('terser');

async function main(file) {
  const page = fs.readFileSync(file, 'utf8');
  const parts = page.split(/(<script>|<\/script>)/);
  // parts: text, '<script>', code, '</script>', text, ...
  for (let i = 0; i + 2 < parts.length; i++) {
    if (parts[i] != '<script>' || parts[i + 2] != '</script>') continue;
    const result = await minify(parts[i + 1], {compress: true, mangle: true, format: {comments: false}});
    parts[i + 1] = result.code;
  }
  fs.writeFileSync(file, parts.join(''));
}

main(process.argv[2]).catch((error) => {
  console.error(`minify-page: ${error.message}`);
  process.exit(1);
});
