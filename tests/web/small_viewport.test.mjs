// In a viewport narrower than the window (403 x 140 CSS pixels: a phone's, 360 or 320 wide, or
// smaller still) the window is scaled to the viewport's width, the fire with it in the picture's
// proportions, so that all of it is on the screen without scrolling: its caption at the left,
// the close control at the right, whose real click ends the program with status 0.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { expectedClientSize } from './support/expected.mjs';
import { openProgram } from './support/program.mjs';
import { waitShown } from './support/wait.mjs';

const kViewports = [[360, 640], [320, 568], [300, 200]];

for (const [width, height] of kViewports) {
  describe(`a viewport of ${width} x ${height} CSS pixels`, () => {
    let program;
    before(async () => {
      program = await openProgram({
        prepare: (page) => page.setViewport({ width, height }),
      });
      await waitShown(program.page, 'the program\'s canvas', '.program canvas');
      await program.waitForFrames(1);
    });
    after(async () => program?.close());

    test('holds the whole window, the fire scaled to its width', async () => {
      const layout = await program.page.evaluate(() => {
        const rect = (selector) => {
          const box = document.querySelector(selector).getBoundingClientRect();
          return { left: box.left, top: box.top, right: box.right, bottom: box.bottom,
                   width: box.width, height: box.height };
        };
        const caption = rect('.program .caption');
        const seen = document.elementFromPoint(caption.left + 2, caption.top + caption.height / 2);
        const canvas = document.querySelector('.program canvas');
        return {
          window: rect('.program'), canvas: rect('.program canvas'), close: rect('.program .close'),
          pixels: [canvas.width, canvas.height],
          page: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
          viewport: [innerWidth, innerHeight],
          captionSeen: seen?.closest('.caption') != null,
        };
      });
      const text = JSON.stringify(layout);
      const client = expectedClientSize;
      assert.deepEqual(layout.viewport, [width, height], text);
      assert.deepEqual(layout.pixels, [client.width, client.height], text);
      assert.equal(layout.page[0], width, `the page scrolls sideways: ${text}`);
      assert.deepEqual([layout.window.left, layout.window.right], [0, width], text);
      assert.ok(layout.window.top >= 0 && layout.window.bottom <= height, text);
      assert.equal(layout.canvas.width, width - 2, text);
      assert.ok(Math.abs(layout.canvas.height - (width - 2) * client.height / client.width) < 1,
                text);
      assert.ok(layout.close.left >= 0 && layout.close.right <= width && layout.close.top >= 0 &&
                    layout.close.bottom <= height, `the close control is off the screen: ${text}`);
      assert.ok(layout.captionSeen, text);
    });

    test('the close control takes a real click and ends the program', async () => {
      // A click of the mouse at the control's middle, where the page shows it: it lands on
      // whatever is there.
      const box = await (await program.page.$('.program .close')).boundingBox();
      await program.page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
      assert.equal(await program.waitForEnd(), 0);
      const clicks = await program.page.evaluate(() => window.zelvaneWatch.closeClicks.length);
      assert.equal(clicks, 1);
      assert.deepEqual(program.errors, []);
    });
  });
}
