// The page's figures on a phone-sized screen under software rendering:
//   taskset -c 0-3 node bench/page.js [VISITS]
// after ./scripts/web.sh (and ./scripts/test-web.sh once, which installs
// Chromium and playwright-core). Prints what a phone downloads (gzipped, as
// web/serve.js sends it), the time from the page's first byte to the game's
// first frame over VISITS fresh visits (default 5), and the frames per second
// while the first mission and the drift race are driven with the gas held, at
// 844x390 CSS pixels with three device pixels to one (drawn at two).
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {launch, phone, sleep, ask, until, scene, widget, Fingers, toTheMission, toTheDriftRace} =
  require('../web/phone');

const page = path.join(__dirname, '..', 'build', 'web');
const visits = Number(process.argv[2] || 5);

function downloadSize() {
  let total = 0;
  for (const name of ['index.html', 'zandori.js', 'zandori.wasm', 'zandori.data']) {
    const body = fs.readFileSync(path.join(page, name));
    const packed = zlib.gzipSync(body, {level: 9}).length;
    total += packed;
    console.log(`${name.padEnd(13)} ${(body.length / 1024).toFixed(0).padStart(6)} KiB, gzipped ${
      (packed / 1024).toFixed(0).padStart(6)} KiB`);
  }
  console.log(`download      gzipped ${(total / 1024 / 1024).toFixed(2)} MiB`);
}

async function serve() {
  const server = spawn(process.execPath, [path.join(__dirname, '..', 'web', 'serve.js'), page, '0']);
  process.on('exit', () => server.kill());  // however the benchmark ends
  const port = await new Promise((found, failed) => {
    server.stdout.on('data', (d) => {
      const m = /127\.0\.0\.1:(\d+)\//.exec(String(d));
      if (m) found(Number(m[1]));
    });
    server.on('exit', () => failed(new Error('web/serve.js stopped')));
  });
  return {server, base: `http://127.0.0.1:${port}/`};
}

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v[Math.floor(v.length / 2)];
}

// First byte of index.html to the game's first frame on the screen (its loading screen, taking touch).
async function timeToInteractive(browser, base) {
  const times = [];
  for (let i = 0; i < visits; i++) {
    const context = await phone(browser);
    const p = await context.newPage();
    await p.goto(base + 'index.html');
    await until('the first frame', () => p.evaluate(() => window.zandoriStartedAt), 30000);
    times.push(await p.evaluate(() => window.zandoriStartedAt - performance.getEntriesByType('navigation')[0].responseStart));
    await context.close();
  }
  console.log(`interactive   ${median(times).toFixed(0)} ms after the first byte (median of ${visits}; ${
    times.map((t) => t.toFixed(0)).join(', ')} ms)`);
}

// The game's frames over `seconds` of wall time, the gas held.
async function framesPerSecond(p, fingers, seconds) {
  const gas = await fingers.press(await widget(p, 'Pedals/Gas'));
  await sleep(1000);
  const a = await ask(p, 'zandori_state');
  const t0 = Date.now();
  await sleep(seconds * 1000);
  const b = await ask(p, 'zandori_state');
  const fps = (b.frames - a.frames) / ((Date.now() - t0) / 1000);
  await fingers.lift(gas);
  return fps;
}

async function driving(browser, base) {
  const context = await phone(browser);
  const p = await context.newPage();
  await p.goto(base + 'index.html');
  await scene(p, 'GameMenu', 30000);
  const size = await p.evaluate(() => {
    const c = document.getElementById('canvas');
    return `${c.clientWidth}x${c.clientHeight} CSS pixels, drawn at ${c.width}x${c.height}`;
  });
  const fingers = await Fingers.on(p);
  await toTheMission(p, fingers);
  console.log(`mission       ${(await framesPerSecond(p, fingers, 10)).toFixed(1)} frames per second (${size})`);
  await p.goto(base + 'index.html');
  await scene(p, 'GameMenu', 30000);
  const again = await Fingers.on(p);
  await toTheDriftRace(p, again);
  console.log(`drift race    ${(await framesPerSecond(p, again, 10)).toFixed(1)} frames per second`);
  await context.close();
}

(async () => {
  downloadSize();
  const {server, base} = await serve();
  const browser = await launch();
  try {
    await timeToInteractive(browser, base);
    await driving(browser, base);
  } finally {
    await browser.close();
    server.kill();
  }
})().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
