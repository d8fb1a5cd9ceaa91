// The program as a visitor meets it: one window captioned "Zelvane" in the middle of a dark page,
// a client canvas of 6015 x 1680 twips at the page's resolution, a fire that moves, and a close
// control that ends the program at once and leaves a line saying how to start it again. At one
// and at two device pixels per CSS pixel.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { expectedClientSize } from './support/expected.mjs';
import { framePeriodFaults, judgedPeriods } from './support/frame_period.mjs';
import { capture, countPixels, fireFaults, samePixels } from './support/picture.mjs';
import { openProgram } from './support/program.mjs';
import { waitShown } from './support/wait.mjs';

const { width, height } = expectedClientSize;

for (const ratio of [1, 2]) {
  describe(`running window at pixel ratio ${ratio}`, () => {
    let program;
    before(async () => {
      program = await openProgram({ deviceScaleFactor: ratio });
      await waitShown(program.page, 'the program\'s canvas', '.program canvas');
      await program.waitForFrames(2);
    });
    after(async () => program?.close());

    test('is one window captioned Zelvane, with the icon and a close control', async () => {
      const window = await program.page.evaluate(() => ({
        windows: document.querySelectorAll('.window').length,
        caption: document.querySelector('.program .caption')?.textContent,
        icon: document.querySelector('.program .title-bar img')?.getAttribute('src'),
        close: document.querySelectorAll('.program .close').length,
        favicon: document.querySelector('link[rel="icon"]')?.getAttribute('href'),
      }));
      assert.deepEqual(window, {
        windows: 1, caption: 'Zelvane', icon: 'favicon.ico', close: 1, favicon: 'favicon.ico',
      });
    });

    test('has a client canvas of its twips in CSS pixels, times the ratio in pixels', async () => {
      const size = await program.page.evaluate(() => {
        const canvas = document.querySelector('.program canvas');
        const box = canvas.getBoundingClientRect();
        return { width: canvas.width, height: canvas.height, css: [box.width, box.height] };
      });
      assert.deepEqual(size, { width: width * ratio, height: height * ratio, css: [width, height] });
    });

    test('sits in the middle of a dark page', async () => {
      const layout = await program.page.evaluate(() => {
        const box = document.querySelector('.program').getBoundingClientRect();
        const colour = getComputedStyle(document.body).backgroundColor.match(/\d+/g).map(Number);
        return {
          left: box.left, right: innerWidth - box.right,
          top: box.top, bottom: innerHeight - box.bottom, colour,
        };
      });
      assert.ok(Math.abs(layout.left - layout.right) <= 1, JSON.stringify(layout));
      assert.ok(Math.abs(layout.top - layout.bottom) <= 1, JSON.stringify(layout));
      assert.ok(layout.colour.slice(0, 3).every((c) => c < 64), JSON.stringify(layout));
    });

    test('shows a fire rising from the bottom edge', async () => {
      const picture = await capture(program.page);
      // The desktop suite's rules, on the canvas's pixels.
      assert.deepEqual(fireFaults(picture, width * ratio, height * ratio), []);
      // The canvas is opaque.
      assert.equal(countPixels(picture, (p) => p.alpha !== 255), 0);
    });

    test('presents a new picture each few frames', async () => {
      const before = await capture(program.page);
      const frames = (await program.frames()).length;
      await program.waitForFrames(frames + 3);
      const later = await capture(program.page);
      assert.equal(samePixels(before, later), false);
    });

    // The frame delay is a real sleep of 100 ms, judged by every desktop's rule
    // (tests/e2e/frame_period.h).
    test('presents a frame every 100 ms', async () => {
      const first = (await program.frames()).length;
      await program.waitForFrames(first + judgedPeriods + 1);
      assert.deepEqual(framePeriodFaults(await program.frames()), []);
    });

    // Last: it ends the program.
    test('ends when closed, draws nothing after, and says how to start again', async () => {
      await program.page.click('.program .close');
      const status = await program.waitForEnd();
      assert.equal(status, 0);
      const watch = await program.page.evaluate(() => ({
        ...window.zelvaneWatch,
        windows: document.querySelectorAll('.window').length,
        ended: document.querySelector('.ended')?.textContent,
      }));
      assert.equal(watch.closeClicks.length, 1);
      // The program runs one thing at a time: a frame after its worker took the close is one
      // that the close let through.
      assert.equal(watch.closesTaken.length, 1);
      const late = watch.frames.filter((t) => t > watch.closesTaken[0]);
      assert.deepEqual(late, [], 'frames presented after the close');
      assert.equal(watch.windows, 0);
      assert.equal(watch.ended, 'Zelvane has ended. Reload the page to start it again.');
      assert.deepEqual(program.errors, []);
    });
  });
}
