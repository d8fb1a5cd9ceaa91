// The running figures of a page in headless Chromium: the frame period over 50 frames (from the
// times at which frames reach the canvas) and the main thread's processor time over 10 s of
// animation (Chromium's own TaskDuration metric), in all and per frame put in that time.
import { openProgram } from '../tests/web/support/program.mjs';
import { waitUntil } from '../tests/web/support/wait.mjs';

// `screen`: the viewport in CSS pixels and its pixel ratio; puppeteer's 1024 x 768 at 1 if none.
export async function printPageFigures(folder, file = '', screen = undefined) {
  const program = await openProgram({
    folder,
    file,
    prepare: async (page) => {
      if (screen) {
        await page.setViewport({ width: screen.width, height: screen.height,
                                 deviceScaleFactor: screen.ratio });
      }
    },
  });
  try {
    await program.waitForFrames(3);
    const first = (await program.frames()).length;
    await waitUntil(program.page, '50 more frames', (n) => window.zelvaneWatch.frames.length >= n,
                    first + 50);
    const frames = (await program.frames()).slice(first - 1, first + 50);
    const periods = frames.slice(1).map((t, i) => t - frames[i]);
    const mean = (frames[frames.length - 1] - frames[0]) / periods.length;
    console.log(`frame period over ${periods.length} frames: mean ${mean.toFixed(1)} ms, ` +
                `min ${Math.min(...periods).toFixed(1)} ms, ` +
                `max ${Math.max(...periods).toFixed(1)} ms`);

    const before = await program.page.metrics();
    const framesBefore = (await program.frames()).length;
    await new Promise((resolve) => setTimeout(resolve, 10000));
    const after = await program.page.metrics();
    const put = (await program.frames()).length - framesBefore;
    const task = (after.TaskDuration - before.TaskDuration) * 1000;
    const script = (after.ScriptDuration - before.ScriptDuration) * 1000;
    console.log(`main thread over 10 s: TaskDuration ${task.toFixed(1)} ms ` +
                `(of which ScriptDuration ${script.toFixed(1)} ms), ` +
                `${(task / put).toFixed(2)} ms a frame over ${put} frames`);
  } finally {
    await program.close();
  }
}
