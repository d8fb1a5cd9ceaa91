// The screen saver's page, saver.html: the fire over the whole viewport, on a canvas of device
// pixels, in cells of the saver's size in CSS pixels (so of that size times the pixel ratio in
// device pixels), each cell one flat colour; a new run at every new size of the page; full screen
// asked for on the first click or key; the window page's message box when the program fails or
// there is no canvas; and the window page's link to it.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { capture, fireFaults, samePixels } from './support/picture.mjs';
import { faultFolder, openProgram, timeout } from './support/program.mjs';

// The saver's cell size in CSS pixels (kDefaultCellSize in app/).
const kCellSize = 5;

function openSaver({ width, height, ratio = 1, folder, prepare = async () => {} }) {
  return openProgram({
    folder,
    file: 'saver.html',
    prepare: async (page) => {
      await page.setViewport({ width, height, deviceScaleFactor: ratio });
      await prepare(page);
    },
  });
}

// What the page's canvas and its window are, read from the page.
function readScreen(page) {
  return page.evaluate(() => {
    const canvas = document.querySelector('.program canvas');
    const box = canvas?.getBoundingClientRect();
    return {
      width: canvas?.width, height: canvas?.height,
      box: box && [box.left, box.top, box.width, box.height],
      viewport: [innerWidth, innerHeight],
      ratio: devicePixelRatio,
      windows: document.querySelectorAll('.program').length,
      titleBars: document.querySelectorAll('.title-bar').length,
      scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
    };
  });
}

// The field of cells the canvas shows: cells of `cell` device pixels from the top left, as many
// whole ones as fit. Each cell's pixels must all be one colour (no smoothing, no seams); the
// first that is not is returned as a fault, else the field, one pixel a cell, for the fire judge
// that every suite shares (it asks of a fire the top ten rows cold, so each field here is at
// least 112 cells tall, as the window's picture is).
function fieldOf(picture, cell) {
  const width = Math.floor(picture.width / cell);
  const height = Math.floor(picture.height / cell);
  const rgba = Buffer.alloc(width * height * 4);
  for (let fy = 0; fy < height; ++fy) {
    for (let fx = 0; fx < width; ++fx) {
      const first = picture.at(fx * cell, fy * cell);
      for (let y = fy * cell; y < (fy + 1) * cell; ++y) {
        for (let x = fx * cell; x < (fx + 1) * cell; ++x) {
          const p = picture.at(x, y);
          if (p.red !== first.red || p.green !== first.green || p.blue !== first.blue) {
            return { fault: `cell (${fx}, ${fy}) is not one colour: pixel (${x}, ${y})` };
          }
        }
      }
      rgba.writeUInt8(first.red, (fy * width + fx) * 4);
      rgba.writeUInt8(first.green, (fy * width + fx) * 4 + 1);
      rgba.writeUInt8(first.blue, (fy * width + fx) * 4 + 2);
      rgba.writeUInt8(first.alpha, (fy * width + fx) * 4 + 3);
    }
  }
  return {
    width, height, rgba,
    at(x, y) {
      const i = (y * width + x) * 4;
      return { red: rgba[i], green: rgba[i + 1], blue: rgba[i + 2], alpha: rgba[i + 3] };
    },
  };
}

// The pixels right of and below the last whole cell are no cell's; the canvas is black there.
const isBlack = (p) => p.red === 0 && p.green === 0 && p.blue === 0;
function marginFaults(picture, cell) {
  const right = Math.floor(picture.width / cell) * cell;
  const below = Math.floor(picture.height / cell) * cell;
  let count = 0;
  for (let y = 0; y < picture.height; ++y) {
    for (let x = 0; x < picture.width; ++x) {
      if ((x >= right || y >= below) && !isBlack(picture.at(x, y))) {
        ++count;
      }
    }
  }
  return count;
}

const kScreens = [
  { width: 1024, height: 768, ratio: 1 },
  { width: 803, height: 617, ratio: 1 },
  { width: 640, height: 600, ratio: 2 },
];

for (const screen of kScreens) {
  const { width, height, ratio } = screen;
  describe(`saver page at ${width} x ${height} CSS pixels, pixel ratio ${ratio}`, () => {
    let program;
    before(async () => {
      program = await openSaver(screen);
      await program.page.waitForSelector('.program canvas', { visible: true });
      await program.waitForFrames(3);
    });
    after(async () => program?.close());

    test('fills the viewport with one canvas of device pixels and nothing else', async () => {
      assert.deepEqual(await readScreen(program.page), {
        width: width * ratio, height: height * ratio, box: [0, 0, width, height],
        viewport: [width, height], ratio, windows: 1, titleBars: 0, scroll: [width, height],
      });
    });

    test('shows a fire across the whole width in sharp cells of the saver\'s size', async () => {
      const cell = kCellSize * ratio;
      const picture = await capture(program.page);
      const field = fieldOf(picture, cell);
      assert.equal(field.fault, undefined, field.fault);
      assert.deepEqual([field.width, field.height],
                       [Math.floor(width / kCellSize), Math.floor(height / kCellSize)]);
      assert.deepEqual(fireFaults(field, field.width, field.height), []);
      assert.equal(marginFaults(picture, cell), 0, 'lit pixels outside the whole cells');
    });

    test('presents a new picture each few frames', async () => {
      const first = await capture(program.page);
      const frames = (await program.frames()).length;
      await program.waitForFrames(frames + 3);
      assert.equal(samePixels(first, await capture(program.page)), false);
      assert.deepEqual(program.errors, []);
    });
  });
}

describe('saver page resized', () => {
  let program;
  before(async () => {
    program = await openSaver({ width: 800, height: 600 });
    await program.waitForFrames(2);
  });
  after(async () => program?.close());

  // Each size in turn: the run before gives way to a new one, on a new canvas of the new size,
  // with its fire over the new field.
  for (const [width, height] of [[500, 600], [700, 650], [700, 570]]) {
    test(`starts a new run on a new canvas at ${width} x ${height}`, async () => {
      await program.page.evaluate(() => {
        window.zelvaneLastCanvas = document.querySelector('.program canvas');
      });
      await program.page.setViewport({ width, height });
      await program.page.waitForFunction((w, h) => {
        const canvas = document.querySelector('.program canvas');
        return canvas && canvas !== window.zelvaneLastCanvas && canvas.width === w &&
               canvas.height === h;
      }, { timeout }, width, height);
      const frames = (await program.frames()).length;
      await program.waitForFrames(frames + 3);
      const screen = await readScreen(program.page);
      assert.deepEqual([screen.width, screen.height, screen.windows], [width, height, 1]);
      const field = fieldOf(await capture(program.page), kCellSize);
      assert.equal(field.fault, undefined, field.fault);
      assert.deepEqual([field.width, field.height],
                       [Math.floor(width / kCellSize), Math.floor(height / kCellSize)]);
      assert.deepEqual(fireFaults(field, field.width, field.height), []);
      assert.equal(await program.page.evaluate(() => document.body.dataset.exitStatus),
                   undefined);
      assert.deepEqual(program.errors, []);
    });
  }
});

// A real click or key press on the page, as a person makes them.
const kGestures = {
  click: (page) => page.mouse.click(100, 100),
  key: (page) => page.keyboard.press('Space'),
};

for (const [name, gesture] of Object.entries(kGestures)) {
  test(`the first ${name} asks for full screen, and the fire goes on`, async () => {
    const program = await openSaver({ width: 640, height: 480 });
    try {
      await program.waitForFrames(2);
      assert.equal(await program.page.evaluate(() => document.fullscreenElement), null);
      await gesture(program.page);
      await program.page.waitForFunction(
        () => document.fullscreenElement === document.documentElement, { timeout });
      const frames = (await program.frames()).length;
      await program.waitForFrames(frames + 3);
      assert.equal(await program.page.evaluate(() => document.querySelectorAll('.program').length),
                   1);
      assert.deepEqual(program.errors, []);
    } finally {
      await program.close();
    }
  });
}

// The message box of the window page (tests/web/fault_report.test.mjs), over the black page.
async function expectBox(program, message) {
  await program.page.waitForSelector('.message-box', { visible: true });
  const box = await program.page.evaluate(() => {
    const rect = document.querySelector('.message-box').getBoundingClientRect();
    const seen = document.elementFromPoint(rect.left + rect.width / 2, rect.top + rect.height / 2);
    return {
      caption: document.querySelector('.message-box .caption')?.textContent,
      text: document.querySelector('.message-box .message p')?.textContent,
      programs: document.querySelectorAll('.program').length,
      onTop: seen?.closest('.message-box') != null,
    };
  });
  assert.equal(box.caption, 'Zelvane');
  assert.match(box.text, message);
  assert.deepEqual({ programs: box.programs, onTop: box.onTop }, { programs: 0, onTop: true });
  assert.deepEqual(program.errors, [box.text]);
  await new Promise((resolve) => setTimeout(resolve, 300));
  assert.equal(await program.page.evaluate(() => document.body.dataset.exitStatus), undefined);
  await program.page.click('.message-box .ok');
  assert.notEqual(await program.waitForEnd(), 0);
  assert.deepEqual(program.errors, [box.text]);
}

test('a run-time error in the saver shows the window page\'s box, then the program ends',
     async () => {
       const program = await openSaver({ width: 640, height: 480, folder: faultFolder });
       try {
         await expectBox(program, /^Arithmetic overflow: the window's width of 640000 pixels /);
       } finally {
         await program.close();
       }
     });

test('without a canvas the saver page says so in the box, then the program ends', async () => {
  const program = await openSaver({
    width: 640, height: 480,
    prepare: (page) => page.evaluateOnNewDocument(() => {
      HTMLCanvasElement.prototype.getContext = () => null;
    }),
  });
  try {
    await expectBox(program, /canvas/);
  } finally {
    await program.close();
  }
});

test('the window page links to the saver page from its title bar', async () => {
  const program = await openProgram();
  try {
    await program.waitForFrames(1);
    const link = await program.page.evaluate(() => {
      const anchor = document.querySelector('.program .title-bar a');
      return anchor && { href: anchor.getAttribute('href'), text: anchor.textContent };
    });
    assert.deepEqual(link, { href: 'saver.html', text: 'Full screen' });
    await Promise.all([program.page.waitForNavigation(), program.page.click('.program .title-bar a')]);
    assert.equal(new URL(program.page.url()).pathname, '/saver.html');
    await program.page.waitForSelector('.screen canvas', { visible: true });
    await program.page.waitForFunction(() => window.zelvaneWatch.frames.length >= 2, { timeout });
    assert.deepEqual(program.errors, []);
  } finally {
    await program.close();
  }
});
