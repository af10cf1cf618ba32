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

const NOTCHED = [
  { viewport: h.PORTRAIT, insets: h.NOTCH_INSETS.portrait },
  { viewport: h.LANDSCAPE, insets: h.NOTCH_INSETS.landscape },
];
const { safeAreaQuery, assertInside } = h;

test('portrait and landscape on a notched phone: a drawn frame, the home screen inside the safe area over a full-screen background, no request off the origin', async () => {
  for (const phone of NOTCHED) {
    const { viewport } = phone;
    const { context, page, seen } = await open(viewport, '?' + safeAreaQuery(phone.insets));
    const image = h.decodePng(await page.screenshot());
    assert.equal(image.width, viewport.width * 3, 'the screenshot is at the device pixel ratio');
    // A new player sees the intro over the home screen: text on a dark field, not one flat fill.
    assert.ok(h.colourCount(image) >= 8, `a blank frame at ${viewport.width}x${viewport.height}`);
    const state = await page.evaluate(() => window.duskcrow.dumpState());
    assert.deepEqual(state.screens, ['HomeScreen', 'IntroScreen1']);
    for (const path of ['UI/Screens/HomeScreen/StartButton', 'UI/Screens/HomeScreen/SettingButton',
      'UI/Screens/HomeScreen/MapButton', 'UI/Screens/HomeScreen/Title']) {
      assertInside(await page.evaluate((p) => window.duskcrow.rectOf(p), path), phone, path);
    }
    const background = await page.evaluate(() => window.duskcrow.rectOf('UI/Screens/HomeScreen/Background'));
    assert.deepEqual([background.left, background.top, background.right, background.bottom].map(Math.round),
      [0, 0, viewport.width, viewport.height], 'the background covers the whole screen, notch included');
    assert.deepEqual(h.offOrigin(seen.requests, server.origin), []);
    await context.close();
  }
});

test('the screen is as tall as the visual viewport: the address bar showing and going shrinks and grows the game', async () => {
  const context = await browser.newContext(h.phoneOptions(h.PORTRAIT));
  // The visual viewport of a phone whose address bar the test shows and hides.
  await context.addInitScript(() => {
    const viewport = new EventTarget();
    Object.assign(viewport, { width: window.innerWidth, height: window.innerHeight, scale: 1, offsetTop: 0, offsetLeft: 0 });
    Object.defineProperty(window, 'visualViewport', { configurable: true, get: () => viewport });
  });
  const page = await context.newPage();
  await h.openGame(page, server.origin);
  const bottom = () => page.evaluate(() => Math.round(window.duskcrow.rectOf('UI/Screens/HomeScreen/Background').bottom));
  for (const height of [734, h.PORTRAIT.height]) {
    await page.evaluate((value) => {
      window.visualViewport.height = value;
      window.visualViewport.dispatchEvent(new Event('resize'));
    }, height);
    await page.waitForFunction((value) => Math.round(window.duskcrow.rectOf('UI/Screens/HomeScreen/Background').bottom) === value,
      height, { timeout: 5000 }).catch(() => {});
    assert.equal(await bottom(), height, `the screen's bottom with a visual viewport ${height} px tall`);
  }
  await context.close();
});

test('under its Content-Security-Policy the game starts, fetches the rest and installs its offline copy with no violation, the canvas keeps its long press, and an inline script is refused', async () => {
  const context = await browser.newContext(h.phoneOptions(h.PORTRAIT));
  // Added by the browser ahead of the page's own scripts, so it hears every violation.
  await context.addInitScript(() => {
    window.violations = [];
    document.addEventListener('securitypolicyviolation', (e) => window.violations.push(`${e.violatedDirective} ${e.blockedURI}`));
  });
  const seen = h.watch(context);
  const page = await context.newPage();
  const later = h.consoleLine(page, /duskcrow: later files arrived/);
  await h.openGame(page, server.origin);
  await later;
  await page.evaluate(() => navigator.serviceWorker.ready);
  const menuKept = await page.evaluate(() => {
    const press = new MouseEvent('contextmenu', { cancelable: true, bubbles: true });
    document.getElementById('canvas').dispatchEvent(press);
    return press.defaultPrevented;
  });
  assert.equal(menuKept, true, 'a long press on the canvas would open the browser menu');
  assert.deepEqual(await page.evaluate(() => window.violations), []);
  assert.deepEqual(seen.console.filter((line) => /Content.Security.Policy/i.test(line)), []);

  const ran = await page.evaluate(() => {
    const script = document.createElement('script');
    script.textContent = 'window.inlineRan = true';
    document.body.append(script);
    return window.inlineRan === true;
  });
  assert.equal(ran, false, 'an inline script ran');
  await page.waitForFunction(() => window.violations.length > 0);
  assert.match((await page.evaluate(() => window.violations))[0], /^script-src/);
  await context.close();
});

test('no WebGL: a plain message where the game would be, not a blank page', async () => {
  const context = await browser.newContext(h.phoneOptions(h.PORTRAIT));
  // A browser whose GPU is blocked: the canvas gives no WebGL context.
  await context.addInitScript(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
    };
  });
  const page = await context.newPage();
  await page.goto(`${server.origin}/index.html`);
  const message = page.locator('#message');
  await message.waitFor({ state: 'visible', timeout: 20000 });
  assert.match(await message.textContent(), /WebGL/);
  assert.equal(await page.locator('#loading').count(), 0, 'the loading bar is gone');
  assert.equal(await page.locator('#canvas').isVisible(), false);
  await context.close();
});

test('storage refused: play goes on, and a note under the notch says progress is not kept', async () => {
  const phone = NOTCHED[0];
  const context = await browser.newContext(h.phoneOptions(phone.viewport));
  // As a browser with site data blocked: reading localStorage throws.
  await context.addInitScript(() => Object.defineProperty(window, 'localStorage', {
    get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
  }));
  const page = await context.newPage();
  await h.openGame(page, server.origin, '?' + safeAreaQuery(phone.insets));
  await page.touchscreen.tap(200, 400);
  await page.waitForFunction(() => window.duskcrow.dumpState().screens.includes('IntroScreen2'), null, { timeout: 5000 });
  const note = await page.evaluate(() => window.duskcrow.rectOf('SaveFailureNote/Strip'));
  assert.ok(note, 'the save-failure note is not shown');
  assertInside(note, phone, 'the save-failure note');
  await context.close();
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
  assert.deepEqual(seen.errors, []);
  await context.close();
});

test('?autopilot: the game plays itself, from the intro into a flight and to the first mountain', async () => {
  const phone = NOTCHED[1];
  const { context, page, seen } = await open(phone.viewport, '?autopilot&' + safeAreaQuery(phone.insets));
  await page.waitForFunction(() => window.duskcrow.dumpState().crow.status === 'Flying', null, { timeout: 30000 });
  const { screens } = await page.evaluate(() => window.duskcrow.dumpState());
  assert.ok(!screens.includes('IntroScreen1'), `the intro should have been tapped through: ${screens}`);
  assertInside(await page.evaluate(() => window.duskcrow.rectOf('UI/HUD/PowerBar')), phone, 'the stamina bar');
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
