// The saver page's hint that a click or a key makes it full screen: shown when the page opens, in
// the black above the flames, letting clicks through to the page; gone after a few seconds, or at
// once on the first click or key. Not on the window page.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { captureScreen } from './support/picture.mjs';
import { openProgram, timeout } from './support/program.mjs';
import { waitUntil, waitUntilWithin } from './support/wait.mjs';

// Through the protocol, which takes display-mode too (puppeteer's own call does not).
const media = (features) => async (page) => {
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setEmulatedMedia', { features });
};

function openSaver(features = []) {
  return openProgram({
    file: 'saver.html',
    prepare: async (page) => {
      await page.setViewport({ width: 800, height: 600 });
      await media(features)(page);
    },
  });
}

const hintGone = (page, ms) => waitUntilWithin(page, `the hint to leave within ${ms} ms`, ms,
                                                () => document.querySelector('.saver-hint') === null);

// The topmost row of the screen with a lit pixel, in CSS pixels (the viewport is at ratio 1), the
// hint's own rows left out: it is white on black.
function topOfFire(picture, hint) {
  for (let y = 0; y < picture.height; ++y) {
    if (y >= Math.floor(hint.top) && y <= Math.ceil(hint.bottom)) {
      continue;
    }
    for (let x = 0; x < picture.width; ++x) {
      const p = picture.at(x, y);
      if (p.red > 0 || p.green > 0 || p.blue > 0) {
        return y;
      }
    }
  }
  return picture.height;
}

test('the hint lies above the flames, lets clicks through, and goes by itself', async () => {
  const program = await openSaver();
  try {
    await program.waitForFrames(3);
    const hint = await program.page.evaluate(() => {
      const element = document.querySelector('.saver-hint');
      const box = element?.getBoundingClientRect();
      return element && {
        text: element.textContent, top: box.top, bottom: box.bottom,
        left: box.left, right: box.right,
        under: document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2)
                   ?.className,
      };
    });
    assert.ok(hint, 'no hint on the saver page');
    assert.match(hint.text, /click.*key.*full screen/i);
    assert.ok(hint.top >= 0 && hint.left >= 0 && hint.right <= 800, JSON.stringify(hint));
    // Over the flames' highest reach in all the frames seen, with room to spare.
    let fire = 600;
    for (let i = 0; i < 10; ++i) {
      fire = Math.min(fire, topOfFire(await captureScreen(program.page), hint));
      await program.waitForFrames((await program.frames()).length + 1);
    }
    assert.ok(hint.bottom < fire / 2, `the hint (${hint.bottom}) reaches the fire (${fire})`);
    assert.notEqual(hint.under, 'saver-hint', 'the hint takes the clicks meant for the page');
    await hintGone(program.page, 10000);
    assert.deepEqual(program.errors, []);
  } finally {
    await program.close();
  }
});

// How long the hint took to leave after the first input, in the page's own time: from the input
// event's time stamp to the hint's removal, seen by a mutation observer. Timed in the page, since
// the driver's round trips on a loaded machine take longer than the 100 ms being judged.
function watchHintLeave(page) {
  return page.evaluate(() => {
    const watch = { input: null, gone: null };
    window.zelvaneHintLeave = watch;
    for (const name of ['pointerdown', 'keydown']) {
      document.addEventListener(name, (event) => { watch.input ??= event.timeStamp; }, true);
    }
    new MutationObserver(() => {
      if (watch.gone === null && document.querySelector('.saver-hint') === null) {
        watch.gone = performance.now();
      }
    }).observe(document.body, { childList: true, subtree: true });
  });
}

async function hintLeaveMs(page) {
  await waitUntil(page, 'the hint to leave after the input',
                  () => window.zelvaneHintLeave.gone !== null);
  return page.evaluate(() => window.zelvaneHintLeave.gone - window.zelvaneHintLeave.input);
}

const kInputs = {
  'a click': (page) => page.mouse.click(400, 300),
  'a key': (page) => page.keyboard.press('Space'),
};
for (const [name, input] of Object.entries(kInputs)) {
  for (const motion of ['no-preference', 'reduce']) {
    test(`${name} sends the hint away at once (motion: ${motion})`, async () => {
      const program = await openSaver([{ name: 'prefers-reduced-motion', value: motion }]);
      try {
        await program.waitForFrames(1);
        assert.notEqual(await program.page.$('.saver-hint'), null);
        await watchHintLeave(program.page);
        await input(program.page);
        const within = motion === 'reduce' ? 100 : 1500;
        const took = await hintLeaveMs(program.page);
        assert.ok(took >= 0 && took <= within, `the hint left ${took.toFixed(1)} ms after the ` +
                  `input, more than ${within} ms`);
        await waitUntil(program.page, 'the page in full screen', () => document.fullscreenElement !== null);
        assert.deepEqual(program.errors, []);
      } finally {
        await program.close();
      }
    });
  }
}

// (Chromium's media emulation has no display-mode, so the installed app's case, where the page
// is full screen from the start, is not run here.)
test('no hint on the window page', async () => {
  const program = await openProgram();
  try {
    await program.waitForFrames(1);
    assert.equal(await program.page.$('.saver-hint'), null);
  } finally {
    await program.close();
  }
});
