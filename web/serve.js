// Serves one folder (the built page) over HTTP, read-only: GET and HEAD of the
// files inside it, gzipped for a browser that takes it (as a web server in
// front of the game would), never anything outside the folder.
//   node web/serve.js FOLDER [PORT] [ADDRESS]
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const root = fs.realpathSync(process.argv[2] || '.');
const port = Number(process.argv[3] || 8080);
const address = process.argv[4] || '127.0.0.1';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json; charset=utf-8',
  '.zs': 'text/plain; charset=utf-8',
  '.png': 'image/png',
};
const gzipped = new Map();  // file -> {mtime, body}: each file compressed once

function send(res, status, text) {
  res.writeHead(status, {'Content-Type': 'text/plain; charset=utf-8', 'Content-Length': Buffer.byteLength(text)});
  res.end(text);
}

const server = http.createServer((req, res) => {
  if (req.method !== 'GET' && req.method !== 'HEAD') return send(res, 405, 'only GET and HEAD\n');
  let name;
  try {
    name = decodeURIComponent(new URL(req.url, 'http://page').pathname);
  } catch (e) {
    return send(res, 400, 'a bad address\n');
  }
  if (name.endsWith('/')) name += 'index.html';
  let file;
  try {
    file = fs.realpathSync(path.join(root, path.normalize(name)));
  } catch (e) {
    return send(res, 404, 'not found\n');
  }
  if (file !== root && !file.startsWith(root + path.sep)) return send(res, 404, 'not found\n');
  const stat = fs.statSync(file);
  if (!stat.isFile()) return send(res, 404, 'not found\n');
  const headers = {
    'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
  };
  let body = fs.readFileSync(file);
  if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && path.extname(file) !== '.png') {
    let cached = gzipped.get(file);
    if (!cached || cached.mtime !== stat.mtimeMs) {
      cached = {mtime: stat.mtimeMs, body: zlib.gzipSync(body, {level: 9})};
      gzipped.set(file, cached);
    }
    body = cached.body;
    headers['Content-Encoding'] = 'gzip';
  }
  headers['Content-Length'] = body.length;
  res.writeHead(200, headers);
  res.end(req.method === 'HEAD' ? undefined : body);
});

server.on('error', (e) => {
  console.error('serve.js: ' + e.message);
  process.exit(1);
});
server.listen(port, address, () => {
  const shown = address === '0.0.0.0' ? 'every address of this machine' : address;
  console.log('serving ' + root + ' on http://' + (address === '0.0.0.0' ? '127.0.0.1' : address) + ':' +
              server.address().port + '/ (' + shown + '); Ctrl-C stops');
});
