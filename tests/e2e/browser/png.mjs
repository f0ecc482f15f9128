// Reads the PNG files the headless runner writes (palette of 1-8 bits,
// 8-bit RGB or RGBA, not interlaced) into RGBA pixels, for comparing with a canvas.
import { readFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';

const CHANNELS = { 2: 3, 3: 1, 6: 4 };

// `path` may also be the file's bytes.
export function readPng(path) {
  const file = Buffer.isBuffer(path) ? path : readFileSync(path);
  if (file.readUInt32BE(0) !== 0x89504e47) throw new Error(`${path}: not a PNG file`);
  let width = 0;
  let height = 0;
  let type = 0;
  let depth = 8;
  let palette = null;
  const data = [];
  for (let at = 8; at < file.length; ) {
    const length = file.readUInt32BE(at);
    const kind = file.toString('latin1', at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      type = body[9];
      const depthOk = type === 3 ? [1, 2, 4, 8].includes(depth) : depth === 8;
      if (!depthOk || !(type in CHANNELS) || body[12] !== 0) {
        throw new Error(`${path}: only palette, 8-bit RGB or RGBA pictures, not interlaced`);
      }
    } else if (kind === 'PLTE') {
      palette = body;
    } else if (kind === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const channels = CHANNELS[type];
  const stride = Math.ceil((width * channels * depth) / 8);
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) unfilter(raw, rows, y, stride, Math.max(1, (channels * depth) >> 3));

  const rgba = new Uint8Array(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    if (type === 3) {
      const x = i % width;
      const bit = x * depth;
      const byte = rows[Math.floor(i / width) * stride + (bit >> 3)];
      const c = (byte >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
      rgba.set([palette[c * 3], palette[c * 3 + 1], palette[c * 3 + 2], 255], i * 4);
    } else {
      const p = i * channels;
      rgba.set([rows[p], rows[p + 1], rows[p + 2], type === 6 ? rows[p + 3] : 255], i * 4);
    }
  }
  return { width, height, rgba };
}

// Row y of the image into `rows`, undoing its filter.
function unfilter(raw, rows, y, stride, bpp) {
  const filter = raw[y * (stride + 1)];
  const src = y * (stride + 1) + 1;
  const out = y * stride;
  for (let x = 0; x < stride; ++x) {
    const a = x >= bpp ? rows[out + x - bpp] : 0;
    const b = y > 0 ? rows[out + x - stride] : 0;
    const c = x >= bpp && y > 0 ? rows[out + x - stride - bpp] : 0;
    let predicted = 0;
    if (filter === 1) predicted = a;
    else if (filter === 2) predicted = b;
    else if (filter === 3) predicted = (a + b) >> 1;
    else if (filter === 4) {
      const p = a + b - c;
      const pa = Math.abs(p - a);
      const pb = Math.abs(p - b);
      const pc = Math.abs(p - c);
      predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    }
    rows[out + x] = (raw[src + x] + predicted) & 255;
  }
}
