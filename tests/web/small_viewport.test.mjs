// In a viewport smaller than the window (300 x 200 CSS pixels for a window of 403 x 140) the
// window stays on the page: its caption at the page's top left, within reach, and the page
// scrolls to the close control, whose click ends the program with status 0.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openProgram } from './support/program.mjs';
import { waitShown } from './support/wait.mjs';

let program;
before(async () => {
  program = await openProgram({
    prepare: (page) => page.setViewport({ width: 300, height: 200 }),
  });
  await waitShown(program.page, 'the program\'s canvas', '.program canvas');
  await program.waitForFrames(1);
});
after(async () => program?.close());

test('the window lies on the page, its caption where the page starts', async () => {
  const layout = await program.page.evaluate(() => {
    window.scrollTo(0, 0);
    const box = document.querySelector('.program').getBoundingClientRect();
    const caption = document.querySelector('.program .caption').getBoundingClientRect();
    const seen = document.elementFromPoint(caption.left + 2, caption.top + caption.height / 2);
    return {
      left: box.left + scrollX, top: box.top + scrollY,
      right: box.right + scrollX, bottom: box.bottom + scrollY,
      pageWidth: document.documentElement.scrollWidth,
      pageHeight: document.documentElement.scrollHeight,
      viewport: [innerWidth, innerHeight],
      captionSeen: seen?.closest('.caption') !== null && seen?.closest('.caption') !== undefined,
    };
  });
  const text = JSON.stringify(layout);
  assert.deepEqual(layout.viewport, [300, 200], text);
  assert.ok(layout.left >= 0 && layout.top >= 0, text);
  assert.ok(layout.right <= layout.pageWidth && layout.bottom <= layout.pageHeight, text);
  assert.ok(layout.captionSeen, text);
});

test('the close control, scrolled to, takes a click and ends the program', async () => {
  // A real mouse click at the control's middle, once the page has scrolled it into view: it
  // lands on whatever is there, so a control out of reach would miss.
  await program.page.click('.program .close');
  assert.equal(await program.waitForEnd(), 0);
  const clicks = await program.page.evaluate(() => window.zelvaneWatch.closeClicks.length);
  assert.equal(clicks, 1);
  assert.deepEqual(program.errors, []);
});
