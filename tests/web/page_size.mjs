// The page, one file, stays within what a phone on a poor network fetches
// quickly: at most 40 KB gzipped (zlib's default level, as the benchmark
// counts it). Usage: node page_size.mjs BUILD_WEB_DIR
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {gzipSync} from 'node:zlib';

const LIMIT = 40 * 1024;
const size = gzipSync(readFileSync(path.join(process.argv[2], 'tarvenil.html'))).length;
console.log(`the page is ${(size / 1024).toFixed(1)} KB gzipped, of at most ${LIMIT / 1024}`);
if (size > LIMIT) {
  console.error(`FAILED: the page is ${size} bytes gzipped, more than ${LIMIT}`);
  process.exit(1);
}
