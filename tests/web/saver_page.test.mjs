// The screen saver's page, saver.html: the fire over the whole viewport, standing on its bottom
// edge, in cells of the saver's size in CSS pixels (so of that size times the pixel ratio in
// device pixels, to the nearest pixel), each cell one flat colour on the screen; a canvas of one
// pixel a cell that the browser enlarges; full screen asked for on the first click or key (a new
// run at every new size of the page is the saver contract suite's, tests/e2e/saver_contract/); the window page's message box when the program fails or
// there is no canvas; and the window page's link to it.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { captureScreen as captureScreenWithHint, fireFaults, samePixels } from './support/picture.mjs';
import { decodePng } from './support/png.mjs';
import { faultFolder, openProgram } from './support/program.mjs';
import { waitNavigation, waitShown, waitUntil } from './support/wait.mjs';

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

// The screen as the cells' judges read it: without the page's hint, which lies over the black
// above the field for its first seconds (saver_hint.test.mjs holds it to that).
async function captureScreen(page) {
  await page.evaluate(() => document.querySelector('.saver-hint')?.remove());
  return captureScreenWithHint(page);
}

// What the page's window is, read from the page.
function readScreen(page) {
  return page.evaluate(() => {
    const screen = document.querySelector('.program');
    const box = screen?.getBoundingClientRect();
    const canvas = document.querySelector('.program canvas');
    return {
      canvas: canvas && [canvas.width, canvas.height],
      scaling: canvas && getComputedStyle(canvas).imageRendering,
      box: box && [box.left, box.top, box.width, box.height],
      viewport: [innerWidth, innerHeight],
      ratio: devicePixelRatio,
      windows: document.querySelectorAll('.program').length,
      canvases: document.querySelectorAll('.program canvas').length,
      titleBars: document.querySelectorAll('.title-bar').length,
      scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
    };
  });
}

// The field of cells the screen shows: cells of `cell` device pixels standing on the bottom edge
// from the left, as many whole ones as fit; the part cell above them and the part column right of
// them are no cell's. Each cell's pixels must all be one colour (no smoothing, no seams); the
// first that is not is returned as a fault, else the field, one pixel a cell, for the fire judge
// that every suite shares (it asks of a fire the top ten rows cold, so each field here is at
// least 112 cells tall, as the window's picture is).
function fieldOf(picture, cell) {
  const width = Math.floor(picture.width / cell);
  const height = Math.floor(picture.height / cell);
  const top = picture.height - height * cell;
  const rgba = Buffer.alloc(width * height * 4);
  for (let fy = 0; fy < height; ++fy) {
    for (let fx = 0; fx < width; ++fx) {
      const first = picture.at(fx * cell, top + fy * cell);
      for (let y = top + fy * cell; y < top + (fy + 1) * cell; ++y) {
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

// The pixels above the first whole row of cells and right of the last whole column are no cell's;
// the screen is black there. Returns how many are not.
const isBlack = (p) => p.red === 0 && p.green === 0 && p.blue === 0;
function marginFaults(picture, cell) {
  const right = Math.floor(picture.width / cell) * cell;
  const top = picture.height - Math.floor(picture.height / cell) * cell;
  let count = 0;
  for (let y = 0; y < picture.height; ++y) {
    for (let x = 0; x < picture.width; ++x) {
      if ((x >= right || y < top) && !isBlack(picture.at(x, y))) {
        ++count;
      }
    }
  }
  return count;
}

// The fire stands on the bottom edge: the screen's last row of pixels is the hottest row's, lit
// across every whole cell but the last column's, which the heat rule keeps cold. Returns how many
// of them are black.
function unlitBottomPixels(picture, cell) {
  const right = (Math.floor(picture.width / cell) - 1) * cell;
  let count = 0;
  for (let x = 0; x < right; ++x) {
    count += isBlack(picture.at(x, picture.height - 1)) ? 1 : 0;
  }
  return count;
}

// Screens people have, in CSS pixels at their pixel ratio, with the side of a cell in device
// pixels that the saver's 5 CSS pixels make there: the ratio times 5 to the nearest whole pixel,
// a tie to the even one (7.5 is 8 and 12.5 is 12; 2 x 5 or 3 x 5 would be a rounded ratio, 13
// a tie rounded up). Heights no multiple of the cell leave a part cell at the top.
const kScreens = [
  { width: 1024, height: 768, ratio: 1, cell: 5, screen: [1024, 768] },
  { width: 803, height: 617, ratio: 1, cell: 5, screen: [803, 617] },
  { width: 1366, height: 768, ratio: 1, cell: 5, screen: [1366, 768] },
  { width: 640, height: 600, ratio: 2, cell: 10, screen: [1280, 1200] },
  { width: 1024, height: 768, ratio: 1.5, cell: 8, screen: [1536, 1152] },
  { width: 802, height: 616, ratio: 1.5, cell: 8, screen: [1203, 924] },
  { width: 640, height: 600, ratio: 2.5, cell: 12, screen: [1600, 1500] },
];

for (const screen of kScreens) {
  const { width, height, ratio, cell } = screen;
  describe(`saver page at ${width} x ${height} CSS pixels, pixel ratio ${ratio}`, () => {
    let program;
    before(async () => {
      program = await openSaver(screen);
      await waitShown(program.page, 'the saver\'s canvas', '.program canvas');
      await program.waitForFrames(3);
    });
    after(async () => program?.close());

    test('fills the viewport with its one window, a canvas of one pixel a cell, and nothing else',
         async () => {
      assert.deepEqual(await readScreen(program.page), {
        canvas: screen.screen.map((side) => Math.floor(side / cell)), scaling: 'pixelated',
        box: [0, 0, width, height], viewport: [width, height], ratio, windows: 1, canvases: 1,
        titleBars: 0, scroll: [width, height],
      });
    });

    test(`shows a fire across the whole width in sharp cells of ${cell} device pixels, ` +
         'standing on the bottom edge', async () => {
      const picture = await captureScreen(program.page);
      assert.deepEqual([picture.width, picture.height], screen.screen);
      const field = fieldOf(picture, cell);
      assert.equal(field.fault, undefined, field.fault);
      assert.deepEqual([field.width, field.height],
                       [Math.floor(screen.screen[0] / cell), Math.floor(screen.screen[1] / cell)]);
      assert.deepEqual(fireFaults(field, field.width, field.height), []);
      assert.equal(marginFaults(picture, cell), 0, 'lit pixels outside the whole cells');
      assert.equal(unlitBottomPixels(picture, cell), 0, 'black pixels on the bottom edge');
    });

    test('presents a new picture each few frames', async () => {
      const first = await captureScreen(program.page);
      const frames = (await program.frames()).length;
      await program.waitForFrames(frames + 3);
      assert.equal(samePixels(first, await captureScreen(program.page)), false);
      assert.deepEqual(program.errors, []);
    });
  });
}

// A canvas of the viewport's device pixels could not be this wide (a side of at most 65,535 in
// the browser, which draws nothing on a larger one); one pixel a cell is a fifth of it, and the
// browser enlarges it to the last cell.
test('a viewport 66,000 pixels wide shows its fire to the right edge', async () => {
  const program = await openSaver({ width: 66000, height: 600 });
  try {
    await program.waitForFrames(3);
    const screen = await readScreen(program.page);
    assert.deepEqual([screen.canvas, screen.box], [[13200, 120], [0, 0, 66000, 600]]);
    const corner = decodePng(Buffer.from(await program.page.screenshot(
      { type: 'png', clip: { x: 65800, y: 560, width: 100, height: 40 } })));
    const unlit = [];
    for (let i = 0; i < corner.rgba.length; i += 4) {
      if (corner.rgba[i] === 0 && corner.rgba[i + 1] === 0 && corner.rgba[i + 2] === 0) {
        unlit.push(i / 4);
      }
    }
    assert.equal(unlit.length, 0, 'black pixels in the hot rows at the far right');
    assert.deepEqual(program.errors, []);
  } finally {
    await program.close();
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
      await waitUntil(program.page, 'the page in full screen',
                      () => document.fullscreenElement === document.documentElement);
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
  await waitShown(program.page, 'the message box', '.message-box');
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
      // A browser whose canvases cannot be drawn on from a worker.
      delete HTMLCanvasElement.prototype.transferControlToOffscreen;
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
    await waitNavigation(program.page, 'the saver page',
                         () => program.page.click('.program .title-bar a'));
    assert.equal(new URL(program.page.url()).pathname, '/saver.html');
    await waitShown(program.page, 'the saver\'s canvas', '.screen canvas');
    await waitUntil(program.page, 'two frames on the saver page',
                    () => window.zelvaneWatch.frames.length >= 2);
    assert.deepEqual(program.errors, []);
  } finally {
    await program.close();
  }
});
