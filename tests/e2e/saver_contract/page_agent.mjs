// The saver page's side of the saver contract suite (page_driver.cpp): saver.html in Debian's
// headless Chromium, through the page suite's own support (tests/web/support/). It reads one
// command a line on its standard input and answers each with one line, tab-separated, "ok" or
// "fail" first:
//   start W H RATIO   the saver page at a viewport of W x H CSS pixels, at its fire
//   grab FILE         the screen as the browser shows the page, as a PPM in FILE; answers W H
//   resize W H        the viewport resized, and the new run at its fire
//   touch NAME        a click, a key press, or leaving the page; leaving answers how long the
//                     page took to end (ms), and what was wrong as it went
//   running           answers 1 while the saver runs, else 0
//   stop              the browser closed
import { writeFileSync } from 'node:fs';
import { createInterface } from 'node:readline';
import { captureScreen } from '../../web/support/picture.mjs';
import { openProgram } from '../../web/support/program.mjs';
import { waitShown, waitUntil } from '../../web/support/wait.mjs';

// Kept as the page goes, for the next page of the same origin to read: listened for after the
// page's own pagehide handler (added as its host script runs), which stops the program.
function recordTheEnd() {
  new MutationObserver((changes, observer) => {
    if (!document.querySelector('.program')) {
      return;
    }
    observer.disconnect();
    let hidden = null;
    window.addEventListener('pagehide', (event) => {
      hidden = {
        at: Date.now(), persisted: event.persisted,
        windows: document.querySelectorAll('.program').length,
        frames: window.zelvaneWatch.frames.length,
      };
      localStorage.setItem('zelvane-end', JSON.stringify(hidden));
    });
    window.addEventListener('unload', () => {
      hidden.framesAtUnload = window.zelvaneWatch.frames.length;
      localStorage.setItem('zelvane-end', JSON.stringify(hidden));
    });
  }).observe(document, { childList: true, subtree: true });
}

let program = null;
let left = false;

async function waitForFrames(more) {
  const frames = (await program.frames()).length;
  await program.waitForFrames(frames + more);
}

const commands = {
  async start(width, height, ratio) {
    left = false;
    program = await openProgram({
      file: 'saver.html',
      // A page that goes ends, rather than waiting in the back-forward cache.
      browserArgs: ['--disable-features=BackForwardCache'],
      prepare: async (page) => {
        await page.setViewport({ width: Number(width), height: Number(height),
                                 deviceScaleFactor: Number(ratio) });
        await page.evaluateOnNewDocument(recordTheEnd);
      },
    });
    await waitShown(program.page, 'the saver\'s canvas', '.program canvas');
    await program.waitForFrames(3);
    return [];
  },

  // The page's hint lies over the black above the field for its first seconds
  // (saver_hint.test.mjs holds it to that): the picture is taken without it.
  async grab(file) {
    if (left) {
      throw new Error('the page has gone');
    }
    await program.page.evaluate(() => document.querySelector('.saver-hint')?.remove());
    const picture = await captureScreen(program.page);
    const rgb = Buffer.alloc(picture.width * picture.height * 3);
    for (let i = 0, j = 0; i < picture.rgba.length; i += 4, j += 3) {
      picture.rgba.copy(rgb, j, i, i + 3);
    }
    writeFileSync(file, Buffer.concat(
      [Buffer.from(`P6\n${picture.width} ${picture.height}\n255\n`), rgb]));
    return [picture.width, picture.height];
  },

  // The run before gives way to a new one, on a new canvas of the new size, the page's one
  // window filling it; the program has not ended and has said nothing.
  async resize(width, height) {
    const page = program.page;
    await page.evaluate(() => {
      window.zelvaneLastCanvas = document.querySelector('.program canvas');
    });
    await page.setViewport({ width: Number(width), height: Number(height) });
    await waitUntil(page, `a new canvas at ${width} x ${height}`, (w, h) => {
      const canvas = document.querySelector('.program canvas');
      return canvas && canvas !== window.zelvaneLastCanvas && innerWidth === w &&
             innerHeight === h;
    }, Number(width), Number(height));
    await waitForFrames(3);
    const state = await page.evaluate(() => {
      const box = document.querySelector('.program').getBoundingClientRect();
      return { box: [box.left, box.top, box.width, box.height],
               windows: document.querySelectorAll('.program').length,
               status: document.body.dataset.exitStatus };
    });
    const faults = [];
    if (state.box.join() !== [0, 0, width, height].join() || state.windows !== 1) {
      faults.push(`${state.windows} window(s) at ${state.box.join(', ')}`);
    }
    if (state.status !== undefined) {
      faults.push(`ended with status ${state.status}`);
    }
    faults.push(...program.errors);
    if (faults.length > 0) {
      throw new Error(faults.join('; '));
    }
    return [];
  },

  async touch(...words) {
    const name = words.join(' ');
    const page = program.page;
    if (name === 'a click') {
      await page.mouse.click(100, 100);
      return [];
    }
    if (name === 'a key press') {
      await page.keyboard.press('Space');
      return [];
    }
    if (name !== 'leaving the page') {
      throw new Error(`no touch '${name}'`);
    }
    const sent = Date.now();
    await page.goto(new URL('favicon.ico', page.url()).href);
    left = true;
    const end = JSON.parse(await page.evaluate(() => localStorage.getItem('zelvane-end')));
    if (!end) {
      return ['', 'the page went without a pagehide'];
    }
    const faults = [];
    if (end.persisted) {
      faults.push('kept in the back-forward cache, not ended');
    }
    if (end.windows !== 0) {
      faults.push(`${end.windows} window(s) still on the page as it went`);
    }
    if (end.framesAtUnload !== end.frames) {
      faults.push(`${end.framesAtUnload - end.frames} frame(s) put after the page was hidden`);
    }
    if (end.frames < 3) {
      faults.push(`only ${end.frames} frame(s) before the end`);
    }
    faults.push(...program.errors);
    return [end.at - sent, faults.join('; ')];
  },

  async running() {
    if (left) {
      return [0];
    }
    const running = await program.page.evaluate(
      () => document.body.dataset.exitStatus === undefined &&
            document.querySelectorAll('.program canvas').length === 1);
    return [running ? 1 : 0];
  },

  async stop() {
    await program?.close();
    program = null;
    return [];
  },
};

// One command at a time, in order: each answer goes out before the next line is read.
const lines = createInterface({ input: process.stdin });
for await (const line of lines) {
  const [name, ...words] = line.split(' ');
  try {
    if (!commands[name]) {
      throw new Error(`no command '${name}'`);
    }
    const answer = await commands[name](...words);
    process.stdout.write(['ok', ...answer].join('\t') + '\n');
  } catch (error) {
    process.stdout.write(`fail\t${String(error.message ?? error).replace(/\s+/g, ' ')}\n`);
  }
}
await program?.close();
