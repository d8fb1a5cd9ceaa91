// What the browser alone costs a page that does what Zelvane's page does each frame, with no
// program in it: wake ten times a second and put one 401 x 112 picture on a desynchronized
// canvas. Its figures are the floor under the page's own. Then the same picture put by a worker
// on the canvas's OffscreenCanvas, as the program's worker puts it: what the main thread still
// pays with the program off it (the suite's watch of a worker tells the page of each frame, as it
// does for the program's).
//   node bench/web_floor.mjs
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { printPageFigures } from './page_figures.mjs';

const kOnTheMainThread = `
  const context = document.querySelector('canvas')
                      .getContext('2d', { alpha: false, desynchronized: true });
  const image = new ImageData(401, 112);
  (function frame() {
    context.putImageData(image, 0, 0);
    setTimeout(frame, 100);
  })();
`;

const kInAWorker = `
  const worker = new Worker(URL.createObjectURL(new Blob([\`
    onmessage = (event) => {
      const context = event.data.getContext('2d', { alpha: false, desynchronized: true });
      const image = new ImageData(401, 112);
      (function frame() {
        context.putImageData(image, 0, 0);
        setTimeout(frame, 100);
      })();
    };
  \`])));
  const offscreen = document.querySelector('canvas').transferControlToOffscreen();
  worker.postMessage(offscreen, [offscreen]);
`;

for (const [what, script] of [['on the main thread', kOnTheMainThread],
                              ['in a worker', kInAWorker]]) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zelvane-floor-'));
  fs.writeFileSync(path.join(folder, 'index.html'), `<!doctype html>
<canvas width="401" height="112"></canvas>
<script>${script}</script>
`);
  console.log(`the picture put ${what}:`);
  try {
    await printPageFigures(folder);
  } finally {
    fs.rmSync(folder, { recursive: true });
  }
}
