// The floor's glue shortened as the game's is (apps/web/make-site.mjs), so
// the two pages' scripts are compared like for like.
//
//   node minify-glue.mjs FILE
import { readFileSync, writeFileSync } from 'node:fs';

import { minify } from 'terser';

const [file] = process.argv.slice(2);
const result = await minify(readFileSync(file, 'utf8'), { compress: true, mangle: true });
writeFileSync(file, result.code);
