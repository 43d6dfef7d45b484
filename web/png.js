// Reads the browser's screenshots (8-bit RGB or RGBA PNG, not interlaced) into
// pixels, and compares two of them: enough to see whether the road moved.
'use strict';
const zlib = require('zlib');

function decode(buffer) {
  let at = 8;  // the signature
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0)
        throw new Error('png.js reads 8-bit RGB and RGBA pictures only');
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = v & 255;
    }
  }
  return {width, height, channels, pixels};
}

// The share of pixels inside `area` ({x, y, w, h} as fractions of the picture)
// that differ by more than `by` in some colour between two pictures of one size.
function changed(one, two, area, by = 24) {
  const x0 = Math.floor(area.x * one.width), x1 = Math.floor((area.x + area.w) * one.width);
  const y0 = Math.floor(area.y * one.height), y1 = Math.floor((area.y + area.h) * one.height);
  let differing = 0, all = 0;
  for (let y = y0; y < y1; y++) {
    for (let x = x0; x < x1; x++) {
      const i = (y * one.width + x) * one.channels, j = (y * two.width + x) * two.channels;
      const d = Math.max(Math.abs(one.pixels[i] - two.pixels[j]), Math.abs(one.pixels[i + 1] - two.pixels[j + 1]),
                         Math.abs(one.pixels[i + 2] - two.pixels[j + 2]));
      if (d > by) differing++;
      all++;
    }
  }
  return all ? differing / all : 0;
}

// How many distinct colours (to 4 bits a channel) a picture shows: a blank
// or one-colour screen has a handful, a drawn scene hundreds.
function colours(picture) {
  const seen = new Set();
  for (let i = 0; i < picture.pixels.length; i += picture.channels * 7)
    seen.add((picture.pixels[i] >> 4) << 8 | (picture.pixels[i + 1] >> 4) << 4 | picture.pixels[i + 2] >> 4);
  return seen.size;
}

module.exports = {decode, changed, colours};
