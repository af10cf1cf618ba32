// The phone page in headless chromium with phone emulation: what a player sees on the first
// visit, sound and the page going out of sight, and the GPU taking the context away.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');

let server, browser;
test.before(async () => { server = await h.serve(); browser = await h.launch(); });
test.after(async () => { await browser.close(); await server.close(); });

async function open(viewport, query = '') {
  const context = await browser.newContext(h.phoneOptions(viewport));
  const seen = h.watch(context);
  const page = await context.newPage();
  await h.openGame(page, server.origin, query);
  return { context, page, seen };
}

async function gameTimeAfter(page, ms) {
  await page.waitForTimeout(ms);
  return page.evaluate(() => window.duskcrow.gameTime());
}

test('portrait and landscape: a drawn frame, the home screen inside the view, no request off the origin', async () => {
  for (const viewport of [h.PORTRAIT, h.LANDSCAPE]) {
    const { context, page, seen } = await open(viewport);
    const image = h.decodePng(await page.screenshot());
    assert.equal(image.width, viewport.width * 3, 'the screenshot is at the device pixel ratio');
    // A new player sees the intro over the home screen: text on a dark field, not one flat fill.
    assert.ok(h.colourCount(image) >= 8, `a blank frame at ${viewport.width}x${viewport.height}`);
    const state = await page.evaluate(() => window.duskcrow.dumpState());
    assert.deepEqual(state.screens, ['HomeScreen', 'IntroScreen1']);
    for (const path of ['UI/Screens/HomeScreen/StartButton', 'UI/Screens/HomeScreen/SettingButton',
      'UI/Screens/HomeScreen/MapButton']) {
      const rect = await page.evaluate((p) => window.duskcrow.rectOf(p), path);
      assert.ok(rect, `${path} is not on the page`);
      assert.ok(rect.left >= 0 && rect.top >= 0 && rect.right <= viewport.width && rect.bottom <= viewport.height,
        `${path} leaves the ${viewport.width}x${viewport.height} view: ${JSON.stringify(rect)}`);
    }
    assert.deepEqual(h.offOrigin(seen.requests, server.origin), []);
    await context.close();
  }
});

test('the music comes after the first frame and waits for the first tap; hiding the page stops game time and sound, showing it resumes both', async () => {
  const context = await browser.newContext(h.phoneOptions(h.PORTRAIT));
  const seen = h.watch(context);
  const page = await context.newPage();
  const arrived = h.consoleLine(page, /duskcrow: later files arrived/);
  const refused = h.consoleLine(page, /AudioContext was not allowed to start/);
  await h.openGame(page, server.origin);
  // Nothing has been evaluated in the page yet: only the tap can unlock the sound.
  await arrived;
  await refused;
  await page.touchscreen.tap(200, 400);
  await page.waitForFunction(() => window.duskcrow.audioState() === 'running', null, { timeout: 5000 });
  const tapped = await page.evaluate(() => window.duskcrow.dumpState());
  assert.ok(tapped.screens.includes('IntroScreen2'), 'the tap reached the intro');
  assert.equal(tapped.music, 'Audio/music_home', 'the home music plays once its file is there');

  const setHidden = (hidden) => page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (value ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const hiddenAt = await page.evaluate(() => window.duskcrow.gameTime());
  assert.equal(await gameTimeAfter(page, 500), hiddenAt, 'game time passed while hidden');
  await page.waitForFunction(() => window.duskcrow.audioState() === 'suspended', null, { timeout: 2000 });
  const saved = await page.evaluate(() => window.localStorage.getItem('duskcrow.prefs'));
  assert.match(saved, /"user_login_key": 1/, 'the store was flushed on hiding');

  await setHidden(false);
  await page.waitForFunction(() => window.duskcrow.audioState() === 'running', null, { timeout: 2000 });
  assert.ok(await gameTimeAfter(page, 500) > hiddenAt, 'game time stands still after showing');
  assert.deepEqual(h.offOrigin(seen.requests, server.origin), []);
  await context.close();
});

test('a lost WebGL context stops drawing quietly; restored, play goes on with the same game', async () => {
  const { context, page, seen } = await open(h.LANDSCAPE);
  await page.touchscreen.tap(400, 200);  // past the first intro page
  await page.waitForTimeout(300);
  const before = await page.evaluate(() => window.duskcrow.dumpState());
  await page.evaluate(() => {
    window.lostContext = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
    window.lostContext.loseContext();
  });
  const lostAt = await page.evaluate(() => window.duskcrow.gameTime());
  assert.ok(await gameTimeAfter(page, 400) > lostAt, 'the game stopped with the context');

  const redrawn = h.consoleLine(page, /page: OpenGL ES/);
  await page.evaluate(() => window.lostContext.restoreContext());
  await redrawn;
  await page.waitForTimeout(300);
  const image = h.decodePng(await page.screenshot());
  assert.ok(h.colourCount(image) >= 8, 'nothing drawn after the restore');
  const after = await page.evaluate(() => window.duskcrow.dumpState());
  assert.deepEqual(after.prefs, before.prefs);
  assert.deepEqual(after.screens, before.screens);
  assert.ok(!seen.console.some((line) => /\[error\]/.test(line)), seen.console.filter((l) => /\[error\]/.test(l)).join('\n'));
  await context.close();
});

test('?autopilot: the game plays itself, from the intro into a flight and to the first mountain', async () => {
  const { context, page, seen } = await open(h.LANDSCAPE, '?autopilot');
  await page.waitForFunction(() => window.duskcrow.dumpState().crow.status === 'Flying', null, { timeout: 30000 });
  const { screens } = await page.evaluate(() => window.duskcrow.dumpState());
  assert.ok(!screens.includes('IntroScreen1'), `the intro should have been tapped through: ${screens}`);
  // Steered, not only launched: the first mountain needs no light, and the crow docks at it.
  await page.waitForFunction(() => {
    const state = window.duskcrow.dumpState();
    return state.crow.status === 'Docking' || state.mountains[0].lit;
  }, null, { timeout: 30000 });
  assert.deepEqual(h.offOrigin(seen.requests, server.origin), []);
  await context.close();
});

// navigator.getGamepads is faked: one pad in the standard layout that the test presses.
test('a gamepad: south turns the intro pages and starts the flight, the left stick steers', async () => {
  const context = await browser.newContext(h.phoneOptions(h.LANDSCAPE));
  const seen = h.watch(context);
  const page = await context.newPage();
  await page.addInitScript(() => {
    const pad = { id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0, axes: [0, 0, 0, 0],
      buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
    window.testPad = pad;
    navigator.getGamepads = () => [pad, null, null, null];
  });
  await h.openGame(page, server.origin);
  const screens = async () => (await page.evaluate(() => window.duskcrow.dumpState())).screens;
  const pressSouth = async () => {
    await page.evaluate(() => { window.testPad.buttons[0].pressed = true; });
    await page.waitForTimeout(150);
    await page.evaluate(() => { window.testPad.buttons[0].pressed = false; });
    await page.waitForTimeout(150);
  };
  await pressSouth();
  assert.deepEqual(await screens(), ['HomeScreen', 'IntroScreen2'], 'nothing to focus on page 1: south taps it');
  await pressSouth();
  await page.waitForFunction(() => window.duskcrow.joystickShown(), null, { timeout: 10000 });
  assert.deepEqual(await screens(), ['GameScreen']);

  // Straight down: the crow turns and dives.
  await page.evaluate(() => { window.testPad.axes[1] = 1; });
  await page.waitForFunction(() => window.duskcrow.dumpState().crow.velocity[1] < -1, null, { timeout: 5000 });
  assert.deepEqual(h.offOrigin(seen.requests, server.origin), []);
  await context.close();
});
