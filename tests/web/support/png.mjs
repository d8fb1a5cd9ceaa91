// The PNG files Chromium's screenshots are: 8 bits a channel, RGB or RGBA, not interlaced. Decoded
// to R, G, B, A bytes; anything else is refused by name.
import { inflateSync } from 'node:zlib';

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Each row's filter undone (none, sub, up, average, Paeth) into a buffer of its own, `channels`
// bytes a pixel.
function unfilter(data, width, height, channels) {
  const stride = width * channels;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const type = data[y * (stride + 1)];
    const row = data.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const at = y * stride;
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? out[at + x - channels] : 0;
      const up = y > 0 ? out[at + x - stride] : 0;
      const corner = x >= channels && y > 0 ? out[at + x - stride - channels] : 0;
      const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, corner)][type];
      if (predictor === undefined) {
        throw new Error(`PNG row ${y} has an unknown filter ${type}`);
      }
      out[at + x] = (row[x] + predictor) & 0xff;
    }
  }
  return out;
}

export function decodePng(file) {
  if (file.readUInt32BE(0) !== 0x89504e47) {
    throw new Error('not a PNG file');
  }
  let width = 0, height = 0, depth = 0, colour = 0, interlace = 0;
  const data = [];
  for (let at = 8; at < file.length;) {
    const length = file.readUInt32BE(at);
    const type = file.toString('latin1', at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      [width, height, depth, colour, interlace] =
          [body.readUInt32BE(0), body.readUInt32BE(4), body[8], body[9], body[12]];
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const channels = { 2: 3, 6: 4 }[colour];
  if (depth !== 8 || !channels || interlace !== 0) {
    throw new Error(`unsupported PNG: depth ${depth}, colour type ${colour}, interlace ${interlace}`);
  }
  const pixels = unfilter(inflateSync(Buffer.concat(data)), width, height, channels);
  if (channels === 4) {
    return { width, height, rgba: pixels };
  }
  const rgba = Buffer.alloc(width * height * 4, 0xff);
  for (let i = 0, j = 0; i < pixels.length; i += 3, j += 4) {
    pixels.copy(rgba, j, i, i + 3);
  }
  return { width, height, rgba };
}
