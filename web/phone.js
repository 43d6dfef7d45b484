// A phone held sideways in headless Chromium, driving the page as a player's
// fingers do: what the browser tests and the page benchmark share.
'use strict';
const path = require('path');

// playwright-core, installed by scripts/test-web.sh beside the build.
const tools = process.env.ZANDORI_WEB_TOOLS || path.join(__dirname, '..', 'build', 'web-tools');
const {chromium} = require(path.join(tools, 'node_modules', 'playwright-core'));

const PHONE = {width: 844, height: 390, ratio: 3};

// Debian's Chromium, drawing WebGL 2 in software (SwiftShader), and keeping
// a phone's rule that sound waits for the player's first touch.
async function launch() {
  return chromium.launch({
    executablePath: process.env.ZANDORI_CHROMIUM || '/usr/bin/chromium',
    args: ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=user-gesture-required'],
  });
}

async function phone(browser, size = PHONE) {
  return browser.newContext({
    viewport: {width: size.width, height: size.height},
    deviceScaleFactor: size.ratio,
    isMobile: true,
    hasTouch: true,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
               'Chrome/156.0.0.0 Mobile Safari/537.36',
  });
}

async function sleep(ms) {
  return new Promise((done) => setTimeout(done, ms));
}

// The game's answers to the page's questions (src/app/web/WebHooks.cpp).
async function ask(page, hook, ...args) {
  return page.evaluate(([name, a]) => {
    if (!window.Module || !Module.calledRun || !Module['_' + name]) return null;
    return JSON.parse(Module.ccall(name, 'string', a.map(() => 'string'), a));
  }, [hook, args]);
}

async function until(what, test, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const got = await test();
    if (got) return got;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await sleep(100);
  }
}

async function scene(page, name, timeoutMs) {
  return until('the scene ' + name, async () => {
    const s = await ask(page, 'zandori_state');
    return s && s.scene === name && s;
  }, timeoutMs);
}

// Where a widget is on the page, in CSS pixels from the top-left: the game
// lays out on its own screen, from the bottom-left.
async function widget(page, suffix, timeoutMs = 10000) {
  return until('the widget ' + suffix, async () => {
    const w = await ask(page, 'zandori_widgets');
    if (!w) return null;
    const box = w.widgets.find((b) => b.path === suffix || b.path.endsWith('/' + suffix));
    if (!box) return null;
    const css = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return {w: c.clientWidth, h: c.clientHeight};
    });
    const [x, y, bw, bh] = box.rect;
    const [sw, sh] = w.screen;
    return {x: (x + bw / 2) * css.w / sw, y: css.h - (y + bh / 2) * css.h / sh, box};
  }, timeoutMs);
}

// Fingers, as the phone's touch screen reports them: each one down, held, up.
class Fingers {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.down = new Map();
    this.next = 1;
  }
  static async on(page) {
    return new Fingers(page, await page.context().newCDPSession(page));
  }
  points() {
    return [...this.down.entries()].map(([id, p]) => ({x: p.x, y: p.y, id, radiusX: 6, radiusY: 6, force: 1}));
  }
  async press(at) {
    const id = this.next++;
    this.down.set(id, {x: at.x, y: at.y});
    await this.cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: this.points()});
    return id;
  }
  async move(id, at) {
    this.down.set(id, {x: at.x, y: at.y});
    await this.cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: this.points()});
  }
  async lift(id) {
    this.down.delete(id);
    await this.cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: this.points()});
  }
  async tap(at) {
    const id = await this.press(at);
    await sleep(80);
    await this.lift(id);
  }
  async tapWidget(suffix) {
    await this.tap(await widget(this.page, suffix));
  }
}

// A player's taps from the game menu to the first mission, past its briefing;
// returns the game's real time when the mission's scene began.
async function toTheMission(page, fingers) {
  await fingers.tapWidget('Canvas/Play');
  await scene(page, 'Select_Player');
  await fingers.tapWidget('Canvas/Play');
  await scene(page, 'Select_Level', 20000);
  await fingers.tapWidget('Canvas/Modes/Missions');
  await fingers.tapWidget('Canvas/Levels/Panel/0');
  const play = await scene(page, 'Play_Game', 20000);
  await fingers.tapWidget('Canvas/Objective/Go');
  await sleep(1200);
  return play.time;
}

// A player's taps from the game menu into a drift race.
async function toTheDriftRace(page, fingers) {
  await fingers.tapWidget('Canvas/DriftMode');
  await scene(page, 'DriftGarage');
  for (const button of ['Canvas/Entrance/Play', 'Canvas/CarSelect/Select', 'Canvas/ModeSelect/Single',
                        'Canvas/SceneSelect/Race'])
    await fingers.tapWidget(button);
  await scene(page, 'DriftRace', 20000);
}

module.exports = {PHONE, launch, phone, sleep, ask, until, scene, widget, Fingers, toTheMission, toTheDriftRace};
