// The page's own tests in a browser, as a phone held sideways (844x390 CSS
// pixels, three device pixels to one, touch): scripts/test-web.sh builds and
// serves the page, runs the native references and then this:
//   node web/test-page.js BASE-URL SUITES.json SHOTS-DIR
// Every scenario suite runs through the page's test hook and must give what
// the native run gave; a player taps from the menu to a mission and drives it
// with two thumbs, drags a slider, and reaches the drift race; the save
// outlives a reload and a new visit; the graphics lost and given back; held
// upright, the page asks to be turned. Prints "ok ..." or "FAIL ..." for each; exits 1 on any failure.
'use strict';
const fs = require('fs');
const path = require('path');
const {PHONE, launch, phone, sleep, ask, until, scene, widget, Fingers, toTheMission, toTheDriftRace} =
  require('./phone');
const png = require('./png');

const [base, suitesFile, shots] = process.argv.slice(2);
let failures = 0;

function check(good, what, detail) {
  if (good) {
    console.log('ok ' + what);
  } else {
    failures++;
    console.log('FAIL ' + what + (detail ? ': ' + detail : ''));
  }
}

// The counts and lines `zandori run` printed natively for a suite.
function nativeRun(file) {
  const lines = fs.readFileSync(file, 'utf8').split('\n').filter((l) => l.length > 0);
  const summary = /^(\d+) passed, (\d+) failed$/.exec(lines[lines.length - 1] || '');
  if (!summary) throw new Error(file + ' has no summary line');
  return {passed: Number(summary[1]), failed: Number(summary[2]),
          errors: lines.filter((l) => l.startsWith('ERROR ')).length, lines};
}

function firstDifference(a, b) {
  for (let i = 0; i < Math.max(a.length, b.length); i++)
    if (a[i] !== b[i]) return 'line ' + (i + 1) + ': page "' + a[i] + '", native "' + b[i] + '"';
  return '';
}

// Every suite through index.html?content=URL&script=A.zs,B.zs.
async function scenarioSuites(browser) {
  const context = await phone(browser);
  for (const suite of JSON.parse(fs.readFileSync(suitesFile, 'utf8'))) {
    const page = await context.newPage();
    const query = (suite.content ? 'content=' + encodeURIComponent(suite.content) + '&' : '') +
                  'script=' + suite.scripts.map(encodeURIComponent).join(',');
    await page.goto(base + 'index.html?' + query);
    const got = await (await page.waitForFunction(() => window.zandoriResult, null, {timeout: 600000})).jsonValue();
    const want = nativeRun(suite.native);
    const counts = (r) => r.passed + ' passed, ' + r.failed + ' failed, ' + r.errors + ' errors';
    check(got.passed === want.passed && got.failed === want.failed && got.errors === want.errors,
          'suite ' + suite.name + ' in the page: ' + counts(got), 'natively ' + counts(want));
    const difference = firstDifference(got.lines, want.lines);
    check(!difference, 'suite ' + suite.name + ' prints what it prints natively', difference);
    await page.close();
  }
  await context.close();
}

// The game as a player opens it; console problems collected on the way.
async function openGame(context, problems) {
  const page = await context.newPage();
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  await page.goto(base + 'index.html');
  await until('the first frame', () => page.evaluate(() => window.zandoriStartedAt), 30000);
  return page;
}

async function field(page, objectPath, type, name) {
  return ask(page, 'zandori_field', objectPath, type, name);
}

// The steering the layout on the screen has: a right-hand button is held; a
// wheel is taken at its top and turned a quarter to the right.
async function steerRight(page, fingers) {
  const button = await widget(page, 'Touch/Right', 1500).catch(() => null);
  if (button) return fingers.press(button);
  const wheel = await widget(page, 'Wheel/SteeringWheel');
  const [, , w, h] = wheel.box.rect;
  const css = await page.evaluate(() => document.getElementById('canvas').clientHeight);
  const r = Math.min(w, h) * 0.4 * css / (await ask(page, 'zandori_widgets')).screen[1];
  const id = await fingers.press({x: wheel.x, y: wheel.y - r});
  for (let a = 1; a <= 6; a++) {
    await sleep(50);
    const angle = Math.PI / 2 - (a / 6) * (Math.PI / 2);
    await fingers.move(id, {x: wheel.x + r * Math.cos(angle), y: wheel.y - r * Math.sin(angle)});
  }
  return id;
}

// Holds the gas with one thumb and steers with the other, as long as `ms`.
async function driveWithTwoThumbs(page, fingers, controls, ms) {
  const gas = await fingers.press(await widget(page, 'Pedals/Gas'));
  await sleep(ms / 2);
  const steer = await steerRight(page, fingers);
  await sleep(400);
  const held = {throttle: await field(page, controls, 'MobileControls', 'throttleInput'),
                steer: await field(page, controls, 'MobileControls', 'steerInput')};
  await sleep(ms / 2 - 400);
  return {held, lift: async () => { await fingers.lift(steer); await fingers.lift(gas); }};
}

// From the menu to the first mission by taps, driven with the on-screen controls.
async function missionByTouch(context, problems) {
  const page = await openGame(context, problems);
  const audio = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  // Held back until the player touches the page, as a phone's browser holds it
  // (a headless browser without speakers may not).
  await page.evaluate(() => Module.SDL2.audioContext.state === 'running' && Module.SDL2.audioContext.suspend());
  const silentAtFirst = await audio();
  await scene(page, 'GameMenu');
  await sleep(500);
  await page.screenshot({path: path.join(shots, 'menu.png')});
  const fingers = await Fingers.on(page);
  const playStarted = await toTheMission(page, fingers);
  check(silentAtFirst === 'suspended' && (await audio()) === 'running',
        'the sound starts with the first touch', 'before it ' + silentAtFirst + ', after it ' + (await audio()));
  check(await page.evaluate(() => !!document.fullscreenElement), 'the first touch takes the page fullscreen');

  const before = png.decode(await page.screenshot());
  const drive = await driveWithTwoThumbs(page, fingers, 'Canvas/Controls', 3000);
  check(drive.held.throttle === 1 && drive.held.steer > 0.2, 'two thumbs at once: the gas and the steering held',
        JSON.stringify(drive.held));
  const shot = await page.screenshot({path: path.join(shots, 'mission.png')});
  const speed = await field(page, 'Cars/Car0', 'VehicleController', 'speed');
  await drive.lift();
  const moved = png.changed(before, png.decode(shot), {x: 0.25, y: 0.15, w: 0.5, h: 0.6});
  check(moved > 0.05, 'the road moved under the held gas (' + Math.round(moved * 100) + '% of the view changed)');
  check(speed > 5, 'the car drives (' + Math.round(speed) + ')');
  return {page, playStarted};
}

// The save outlives a reload and a new visit in the same browser.
async function saveKept(context, page, playStarted, problems) {
  const mode = await ask(page, 'zandori_pref', 'Mode');
  check(mode === 1, 'the level screen saved the missions mode ("Mode" = 1)', JSON.stringify(mode));
  // The game's own autosave (every 5 s of play) has written it, and the
  // browser holds every write.
  await until('the autosave', async () => (await ask(page, 'zandori_state')).time > playStarted + 6, 15000);
  await until('the save kept in IndexedDB', () => page.evaluate(() => Module.zandoriSaved()));
  await page.reload();
  await until('the first frame after the reload', () => page.evaluate(() => window.zandoriStartedAt), 30000);
  check((await ask(page, 'zandori_pref', 'Mode')) === 1, 'a reload finds "Mode" saved before it');
  await page.close();
  const again = await openGame(context, problems);
  check((await ask(again, 'zandori_pref', 'Mode')) === 1, 'a new visit finds it too');
  return again;
}

// The graphics taken away and given back (a phone short of memory does it).
async function graphicsLost(page) {
  await page.evaluate(() => {
    window.zandoriLoser = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.zandoriLoser.loseContext();
  });
  await sleep(1000);
  const shown = await page.evaluate(() => document.getElementById('message').style.display);
  const frames = (await ask(page, 'zandori_state')).frames;
  await sleep(500);
  check(shown === 'flex' && (await ask(page, 'zandori_state')).frames > frames,
        'the graphics lost: the page says so and the game plays on');
  await page.evaluate(() => window.zandoriLoser.restoreContext());
  await sleep(1500);
  const picture = png.decode(await page.screenshot());
  const hidden = await page.evaluate(() => document.getElementById('message').style.display);
  check(hidden === 'none' && png.colours(picture) > 40, 'the graphics back: the game is drawn again',
        png.colours(picture) + ' colours');
}

async function driftRaceByTouch(context, problems) {
  const page = await openGame(context, problems);
  await scene(page, 'GameMenu');
  const fingers = await Fingers.on(page);
  await toTheDriftRace(page, fingers);
  await sleep(500);
  const drive = await driveWithTwoThumbs(page, fingers, 'HUD/Controls', 4000);
  await page.screenshot({path: path.join(shots, 'drift.png')});
  const speed = await field(page, 'Drifter', 'VehicleController', 'speed');
  await drive.lift();
  check(speed > 5, 'the drift race reached by taps and driven (' + Math.round(speed) + ')');
  await page.close();
}

// A slider dragged by a finger: the menu's music volume, from full to a third.
async function sliderByTouch(context, problems) {
  const page = await openGame(context, problems);
  await scene(page, 'GameMenu');
  const fingers = await Fingers.on(page);
  await fingers.tapWidget('Canvas/Settings');
  const slider = await widget(page, 'SettingsPanel/MusicVolume');
  const css = await page.evaluate(() => document.getElementById('canvas').clientWidth);
  const [x, , w] = slider.box.rect;
  const screenWidth = (await ask(page, 'zandori_widgets')).screen[0];
  const at = (t) => ({x: (x + w * t) * css / screenWidth, y: slider.y});
  const id = await fingers.press(at(0.95));
  for (const t of [0.8, 0.6, 0.45, 1 / 3]) {
    await sleep(60);
    await fingers.move(id, at(t));
  }
  await fingers.lift(id);
  await sleep(200);
  const value = await field(page, 'Canvas/SettingsPanel/MusicVolume', 'Slider', 'value');
  check(Math.abs(value - 1 / 3) < 0.05, 'a finger drags a slider (the music volume to ' + value.toFixed(2) + ')');
  await page.close();
}

async function heldUpright(browser) {
  const context = await phone(browser, {width: PHONE.height, height: PHONE.width, ratio: PHONE.ratio});
  const page = await context.newPage();
  await page.goto(base + 'index.html');
  const turn = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
  check(turn === 'flex', 'held upright, the page asks to be turned');
  await context.close();
}

(async () => {
  fs.mkdirSync(shots, {recursive: true});
  const browser = await launch();
  try {
    await scenarioSuites(browser);
    const problems = [];
    const context = await phone(browser);
    const mission = await missionByTouch(context, problems);
    const again = await saveKept(context, mission.page, mission.playStarted, problems);
    await graphicsLost(again);
    await context.close();
    const fresh = await phone(browser);
    await sliderByTouch(fresh, problems);
    await driftRaceByTouch(fresh, problems);
    await fresh.close();
    await heldUpright(browser);
    check(problems.length === 0, 'no errors in the pages', problems.join('; '));
  } catch (e) {
    check(false, 'the browser tests ran to the end', e.stack || String(e));
  } finally {
    await browser.close();
  }
  console.log(failures ? failures + ' browser checks failed' : 'every browser check passed');
  process.exit(failures ? 1 : 0);
})();
