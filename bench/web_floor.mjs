// What the browser alone costs a page that does what Zelvane's page does each frame, with no
// program in it: wake ten times a second and put one 401 x 112 picture on a desynchronized
// canvas. Its figures are the floor under the page's own.
//   node bench/web_floor.mjs
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { printPageFigures } from './page_figures.mjs';

const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zelvane-floor-'));
fs.writeFileSync(path.join(folder, 'index.html'), `<!doctype html>
<canvas width="401" height="112"></canvas>
<script>
  const context = document.querySelector('canvas')
                      .getContext('2d', { alpha: false, desynchronized: true });
  const image = new ImageData(401, 112);
  (function frame() {
    context.putImageData(image, 0, 0);
    setTimeout(frame, 100);
  })();
</script>
`);
try {
  await printPageFigures(folder);
} finally {
  fs.rmSync(folder, { recursive: true });
}
