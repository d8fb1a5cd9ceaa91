// The canvas's own pixels, read back with getImageData, and what the tests ask of a fire: the
// same rules as the desktop suite's (tests/e2e/picture.cpp).
export async function capture(page) {
  const { width, height, base64 } = await page.evaluate(() => {
    const canvas = document.querySelector('.program canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return { width: canvas.width, height: canvas.height, base64: btoa(binary) };
  });
  const rgba = Buffer.from(base64, 'base64');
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

export const isBlack = (p) => p.red === 0 && p.green === 0 && p.blue === 0;
// Fire colours run from black through red to yellow: red leads, blue is absent.
export const isFireColour = (p) => p.red >= 64 && p.red >= p.green && p.blue < 32;
export const isBrightYellow = (p) => p.red >= 224 && p.green >= 200 && p.blue < 32;

// Mean of red + green + blue over [x0, x1) x [y0, y1).
export function meanBrightness(picture, x0, y0, x1, y1) {
  let sum = 0;
  for (let y = y0; y < y1; ++y) {
    for (let x = x0; x < x1; ++x) {
      const p = picture.at(x, y);
      sum += p.red + p.green + p.blue;
    }
  }
  const count = (x1 - x0) * (y1 - y0);
  return count > 0 ? sum / count : 0;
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
