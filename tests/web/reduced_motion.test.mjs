// A reader who asks for reduced motion (prefers-reduced-motion: reduce, emulated through the
// browser's own media emulation) gets a still fire on both pages: one frame, then none, until a
// button beside it, reached and pressed from the keyboard, starts it; pressed again it stops it.
// A held fire still answers the page: the close control ends the program, and turning the
// preference off lets the fire run. Without the preference there is no button.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { expectedClientSize } from './support/expected.mjs';
import { capture, countPixels, fireFaults, samePixels } from './support/picture.mjs';
import { openProgram, timeout } from './support/program.mjs';
import { waitShown } from './support/wait.mjs';

const reduced = (value = 'reduce') => (page) =>
  page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value }]);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const lit = (p) => p.red > 0 || p.green > 0 || p.blue > 0;

// Long enough for several frames of a running fire (one each 100 ms).
const kStillMs = 1000;

async function expectStill(program) {
  const frames = (await program.frames()).length;
  const picture = await capture(program.page);
  await sleep(kStillMs);
  assert.equal((await program.frames()).length, frames, 'frames drawn while the fire is still');
  assert.equal(samePixels(picture, await capture(program.page)), true);
  return picture;
}

async function expectMoving(program) {
  const first = await capture(program.page);
  const frames = (await program.frames()).length;
  await program.waitForFrames(frames + 3);
  assert.equal(samePixels(first, await capture(program.page)), false);
}

// Tab from the page's start until the button has the focus; the number of presses it took.
async function tabToButton(page) {
  for (let presses = 1; presses <= 10; ++presses) {
    await page.keyboard.press('Tab');
    if (await page.evaluate(() => document.activeElement?.matches('button.motion-control'))) {
      return presses;
    }
  }
  return 0;
}

const buttonText = (page) =>
  page.evaluate(() => document.querySelector('.motion-control')?.textContent ?? null);

for (const file of ['', 'saver.html']) {
  describe(`${file || 'index.html'} under reduced motion`, () => {
    let program;
    before(async () => {
      program = await openProgram({ file, prepare: reduced() });
      await waitShown(program.page, 'the program\'s canvas', '.program canvas');
      await program.waitForFrames(1);
    });
    after(async () => program?.close());

    test('shows one still frame of fire', async () => {
      const picture = await expectStill(program);
      assert.equal((await program.frames()).length, 1);
      if (file === '') {
        const { width, height } = expectedClientSize;
        assert.deepEqual(fireFaults(picture, width, height), []);
      } else {
        assert.ok(countPixels(picture, lit) > 0, 'the still frame shows no fire');
      }
    });

    test('a button reached from the keyboard starts the fire, and stops it', async () => {
      assert.equal(await buttonText(program.page), 'Start the fire');
      assert.ok(await tabToButton(program.page) > 0, 'Tab never reaches the button');
      await program.page.keyboard.press('Enter');
      await expectMoving(program);
      assert.equal(await buttonText(program.page), 'Stop the fire');
      await program.page.keyboard.press('Enter');
      await sleep(300);
      await expectStill(program);
      assert.equal(await buttonText(program.page), 'Start the fire');
      assert.deepEqual(program.errors, []);
    });
  });
}

test('a still fire\'s close control ends the program, and the button goes', async () => {
  const program = await openProgram({ prepare: reduced() });
  try {
    await program.waitForFrames(1);
    await sleep(300);
    await program.page.click('.program .close');
    assert.equal(await program.waitForEnd(), 0);
    assert.equal(await buttonText(program.page), null);
    assert.deepEqual(program.errors, []);
  } finally {
    await program.close();
  }
});

test('the preference turned off lets the still fire run, and the button goes', async () => {
  const program = await openProgram({ prepare: reduced() });
  try {
    await program.waitForFrames(1);
    await expectStill(program);
    await reduced('no-preference')(program.page);
    await expectMoving(program);
    assert.equal(await buttonText(program.page), null);
    assert.deepEqual(program.errors, []);
  } finally {
    await program.close();
  }
});

test('without the preference the fire runs and there is no button', async () => {
  const program = await openProgram({ prepare: reduced('no-preference') });
  try {
    await program.waitForFrames(1);
    await expectMoving(program);
    assert.equal(await buttonText(program.page), null);
  } finally {
    await program.close();
  }
});
