// The canvas's pixels and the screen's, as the screen shows them, and the fire judged by the
// desktop suite's own judge (tests/e2e/fire_picture.cpp, as zelvane_fire_judge): one definition of a
// fire picture for every platform.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { decodePng } from './png.mjs';

// The native build's judge, as the test command builds it before the page's suite.
export const fireJudge = process.env.ZELVANE_FIRE_JUDGE ??
  path.resolve(import.meta.dirname ?? path.dirname(new URL(import.meta.url).pathname),
               '../../../build/native/tests/e2e/zelvane_fire_judge');

// A picture of `width` x `height` pixels, `rgba` four bytes a pixel, row by row from the top.
function rgbaPicture(width, height, rgba) {
  return {
    width,
    height,
    rgba,
    at(x, y) {
      const i = (y * width + x) * 4;
      return { red: rgba[i], green: rgba[i + 1], blue: rgba[i + 2], alpha: rgba[i + 3] };
    },
  };
}

// The program's canvas as the screen shows it: one device pixel a pixel of it. The canvas is the
// worker's to draw on, so it is read from the screen, not from its context; from the screen as it
// stands, since a capture that resized the viewport would start the saver's run anew.
export async function capture(page) {
  const clip = await (await page.$('.program canvas')).boundingBox();
  const png = await page.screenshot({ type: 'png', clip, captureBeyondViewport: false });
  const { width, height, rgba } = decodePng(Buffer.from(png));
  return rgbaPicture(width, height, rgba);
}

export function countPixels(picture, test) {
  let count = 0;
  for (let y = 0; y < picture.height; ++y) {
    for (let x = 0; x < picture.width; ++x) {
      count += test(picture.at(x, y)) ? 1 : 0;
    }
  }
  return count;
}

export function samePixels(a, b) {
  return a.width === b.width && a.height === b.height && a.rgba.equals(b.rgba);
}

// The picture as a binary PPM: its red, green and blue, as the desktop suite's pictures are.
function ppm(picture) {
  const rgb = Buffer.alloc(picture.width * picture.height * 3);
  for (let i = 0, j = 0; i < picture.rgba.length; i += 4, j += 3) {
    picture.rgba.copy(rgb, j, i, i + 3);
  }
  return Buffer.concat([Buffer.from(`P6\n${picture.width} ${picture.height}\n255\n`), rgb]);
}

// Every rule of a fire of `width` x `height` the picture breaks, one line each: none for a fire.
export function fireFaults(picture, width, height) {
  if (!existsSync(fireJudge)) {
    return [`no fire judge at ${fireJudge}: build the native preset first`];
  }
  const folder = mkdtempSync(path.join(tmpdir(), 'zelvane-picture-'));
  try {
    const file = path.join(folder, 'canvas.ppm');
    writeFileSync(file, ppm(picture));
    try {
      execFileSync(fireJudge, [file, String(width), String(height)], { encoding: 'utf8' });
      return [];
    } catch (error) {
      return (error.stdout || error.message).trim().split('\n');
    }
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// What the screen shows of the page, in device pixels: a screenshot of the viewport, as the
// compositor puts it together (the canvas scaled as the browser scales it).
export async function captureScreen(page) {
  const { width, height, rgba } = decodePng(Buffer.from(await page.screenshot({ type: 'png' })));
  return rgbaPicture(width, height, rgba);
}
