// Prints every file of the phone bundle in bytes raw, gzip and brotli: the first load (what is
// fetched before the first frame) against its budget, then the packages the game fetches once it
// runs (flight.data and later.data with their lists), and the whole. A report, not a gate: the figures are read by whoever
// adds to the bundle.
// Usage: node size-report.js [bundle folder]
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const BUDGET_GZIP = 1000 * 1000;  // bytes: the whole game's first load
const dir = process.argv[2] || path.resolve(__dirname, '../../build/web/page');

const rows = fs.readdirSync(dir).filter((name) => fs.statSync(path.join(dir, name)).isFile()).sort().map((name) => {
  const bytes = fs.readFileSync(path.join(dir, name));
  return {
    name, raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length,
    brotli: zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
  };
});
const isLater = (row) => /^(flight|later)\./.test(row.name);
const sum = (list) => list.reduce((total, row) => ({ raw: total.raw + row.raw, gzip: total.gzip + row.gzip, brotli: total.brotli + row.brotli }),
  { raw: 0, gzip: 0, brotli: 0 });
const line = (name, row) => console.log(`${name.padEnd(24)} ${String(row.raw).padStart(9)} ${String(row.gzip).padStart(9)} ${String(row.brotli).padStart(9)}`);
const first = rows.filter((row) => !isLater(row)), later = rows.filter(isLater);
const firstTotal = sum(first), laterTotal = sum(later);
console.log(`phone bundle ${dir}`);
console.log(`${'file'.padEnd(24)} ${'raw'.padStart(9)} ${'gzip'.padStart(9)} ${'brotli'.padStart(9)}`);
first.forEach((row) => line(row.name, row));
line('first load', firstTotal);
later.forEach((row) => line(row.name, row));
line('fetched once it runs', laterTotal);
line('whole bundle', sum(rows));
const mb = (bytes) => (bytes / 1e6).toFixed(3);
const verdict = firstTotal.gzip <= BUDGET_GZIP ? 'within' : 'OVER';
console.log(`first load: ${mb(firstTotal.gzip)} MB gzip, ${verdict} the budget of ${(BUDGET_GZIP / 1e6).toFixed(1)} MB; ` +
  `${mb(laterTotal.gzip)} MB gzip more once the game runs`);
