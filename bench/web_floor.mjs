// What the browser alone costs a page that does what Zelvane's page does each frame, with no
// program in it: wake ten times a second and put one 401 x 112 picture on a desynchronized
// canvas. Its main-thread time over 10 s is the floor under the page's own figure.
//   node bench/web_floor.mjs
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { openProgram } from '../tests/web/support/program.mjs';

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
const floor = await openProgram({ folder });
try {
  await floor.waitForFrames(53);
  const frames = (await floor.frames()).slice(2, 53);
  const mean = (frames[frames.length - 1] - frames[0]) / (frames.length - 1);
  console.log(`the page's floor, frame period over 50 frames: mean ${mean.toFixed(1)} ms`);
  const before = await floor.page.metrics();
  await new Promise((resolve) => setTimeout(resolve, 10000));
  const after = await floor.page.metrics();
  const task = (after.TaskDuration - before.TaskDuration) * 1000;
  console.log(`main thread over 10 s, the page's floor: TaskDuration ${task.toFixed(1)} ms`);
} finally {
  await floor.close();
  fs.rmSync(folder, { recursive: true });
}
