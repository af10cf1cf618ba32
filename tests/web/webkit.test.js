// The phone page in WebKit, the engine of every iPhone browser: WebKitGTK's MiniBrowser driven
// through WebKitWebDriver (see webkit.js). What a player sees first, the intro and a flight by
// touch, sound, storage kept and refused, and the full-game script touched in to the headless
// runner's very state.
//
// What this WebKit cannot show: on a screen with no touch device (Xvfb) the driver's touch
// actions reach the page as the mouse, one pointer at whole CSS pixels, so the full game (two
// fingers, fractional positions) is touched in as WebKit's own TouchEvents dispatched on the
// canvas; those are no user gesture, and the sound's unlock is tried with the driver's finger.
// There is no device pixel ratio to emulate (it is 1), no real notch (?safe-area stands in), and
// the page is hidden as chromium's tests hide it, through document.hidden.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness.js');
const { startDriver, Session, DriverFinger, PageFingers, sleep } = require('./webkit.js');

const SCRIPT = process.env.DUSKCROW_SCRIPT || path.resolve(__dirname, '../../assets/scripts/full-game.json');

let server, driver;
test.before(async () => { server = await h.serve(); driver = await startDriver(); });
test.after(async () => { await driver?.end(); await server?.close(); });

// One window at a time: the driver refuses a second session while one is open. Every request,
// the other origins' too, goes to the test server `via`: it is the browser's proxy. Now and then,
// on a busy machine, the driver never answers a new session: a new driver is started once, and a
// second silence fails the test.
async function withSession(args, run, via = server) {
  const options = [`--proxy=${via.origin}`, '--ignore-host=', ...args];
  let session;
  try {
    session = await Session.open(driver, options);
  } catch (error) {
    if (error.name !== 'TimeoutError') throw error;
    await driver.end();
    driver = await startDriver();
    session = await Session.open(driver, options);
  }
  try {
    return await run(session);
  } finally {
    await session.close();
  }
}

async function openGame(session, query = '') {
  await session.goto(`${server.origin}/index.html${query}`);
  // Generous: on a busy machine a new window's first frame has once taken over 20 s.
  await session.waitFor(() => window.duskcrow && window.duskcrow.firstFrameMs !== undefined, null,
    { timeout: 45000, what: 'the first frame' });
}

const state = (session) => session.evaluate(() => window.duskcrow.dumpState());
const rectOf = (session, objectPath) => session.evaluate((p) => window.duskcrow.rectOf(p), objectPath);
const centre = (rect) => [(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2];
const offOrigin = () => h.offOrigin(server.requests, server.origin);
// Degrees between two headings, 0..180.
const turned = (a, b) => Math.abs(((b - a) % 360 + 540) % 360 - 180);

test('portrait and landscape: a drawn first frame inside the safe area; the intro by touch, a flight steered by touch, the progress kept over a reload; no request off the origin', async () => {
  await withSession([], async (session) => {
    const viewport = await session.resize(450, 900);
    const phone = { viewport, insets: h.NOTCH_INSETS.portrait };
    await openGame(session, '?' + h.safeAreaQuery(phone.insets));
    const image = h.decodePng(await session.screenshot());
    assert.ok(h.colourCount(image) >= 8, `a blank frame at ${viewport.width}x${viewport.height}`);
    assert.deepEqual((await state(session)).screens, ['HomeScreen', 'IntroScreen1']);
    for (const object of ['StartButton', 'SettingButton', 'MapButton', 'Title'])
      h.assertInside(await rectOf(session, `UI/Screens/HomeScreen/${object}`), phone, object);

    // Turned on its side: the screen follows.
    const wide = await session.resize(900, 450);
    await session.waitFor((w) => Math.round(window.duskcrow.rectOf('UI/Screens/HomeScreen/Background')?.right) === w, wide.width,
      { timeout: 5000, what: 'the screen turned' });
    const background = await rectOf(session, 'UI/Screens/HomeScreen/Background');
    assert.deepEqual([background.left, background.top, background.right, background.bottom].map(Math.round),
      [0, 0, wide.width, wide.height], 'the background covers the whole screen');
    assert.ok(h.colourCount(h.decodePng(await session.screenshot())) >= 8, 'a blank frame on its side');
    await session.resize(450, 900);

    // The intro's two pages by taps, then the flight: the controls fade in on real time.
    const finger = new DriverFinger(session);
    await finger.tap(viewport.width / 2, viewport.height / 2);
    await session.waitFor(() => window.duskcrow.dumpState().screens.includes('IntroScreen2'), null, { timeout: 5000, what: 'intro page 2' });
    await finger.tap(viewport.width / 2, viewport.height / 2);
    await session.waitFor(() => window.duskcrow.joystickShown(), null, { timeout: 10000, what: 'the joystick' });
    assert.deepEqual((await state(session)).screens, ['GameScreen']);

    // A drag against the way the crow faces turns it round.
    const radius = await session.evaluate(() => window.duskcrow.joystickRadius());
    const { rotation } = (await state(session)).crow;
    const back = (rotation + 180) * Math.PI / 180, x = viewport.width * 0.25, y = viewport.height * 0.75;
    await finger.press(x, y);
    await finger.move(x + Math.cos(back) * radius, y - Math.sin(back) * radius);
    await sleep(1500);
    const steered = (await state(session)).crow.rotation;
    await finger.release();
    assert.ok(turned(rotation, steered) > 45, `the drag turned the crow by only ${turned(rotation, steered)} degrees`);

    const saved = (await state(session)).prefs;
    assert.equal(saved.ints.user_login_key, 1, 'the new player was not saved as known');
    await session.refresh();
    await session.waitFor(() => window.duskcrow && window.duskcrow.firstFrameMs !== undefined, null, { what: 'the first frame after the reload' });
    const reloaded = await state(session);
    assert.deepEqual(reloaded.prefs, saved, 'the progress did not survive the reload');
    assert.ok(!reloaded.screens.includes('IntroScreen1'), `a returning player got the intro: ${reloaded.screens}`);

    // No vibration here, as on every iPhone: the settings say so where the switch would be.
    await session.waitFor(() => window.duskcrow.rectOf('UI/Screens/HomeScreen/SettingButton'), null, { what: 'the home screen' });
    await finger.tap(...centre(await rectOf(session, 'UI/Screens/HomeScreen/SettingButton')));
    const sound = 'UI/Popups/SettingScreen/SoundPage';
    await session.waitFor((p) => window.duskcrow.rectOf(p), `${sound}/VibrationUnavailable`, { timeout: 5000, what: 'the vibration note' });
    assert.equal(await rectOf(session, `${sound}/VibrationSwitch`), null, 'a vibration switch with nothing to vibrate');

  });
  assert.deepEqual(offOrigin(), []);
});

test('the home screen\'s icon and manifest: an opaque 180 x 180 picture, full screen either way up', async () => {
  await withSession([], async (session) => {
    await openGame(session);
    const found = await session.evaluate(async () => {
      const link = (rel) => document.querySelector(`link[rel="${rel}"]`);
      const icon = await fetch(link('apple-touch-icon').href);
      const manifest = await (await fetch(link('manifest').href)).json();
      const bytes = new Uint8Array(await icon.arrayBuffer());
      return { iconType: icon.headers.get('Content-Type'), icon: btoa(String.fromCharCode(...bytes)), manifest,
        viewport: document.querySelector('meta[name="viewport"]').content,
        capable: document.querySelector('meta[name="apple-mobile-web-app-capable"]')?.content };
    });
    const icon = h.decodePng(Buffer.from(found.icon, 'base64'));
    assert.deepEqual([icon.width, icon.height, icon.channels], [180, 180, 3], 'an opaque 180 x 180 PNG');
    assert.ok(h.colourCount(icon) >= 8, 'a blank icon');
    assert.equal(found.manifest.display, 'fullscreen');
    assert.equal(found.manifest.orientation, 'any');
    assert.match(found.viewport, /viewport-fit=cover/, 'the safe areas are the page\'s to honour');
    assert.equal(found.capable, 'yes');
  });
});

test('sound: locked until the first touch, running after it; hiding the page stops game time and sound, showing it resumes both', async () => {
  // As on an iPhone: no sound until the player touches the page.
  await withSession(['--autoplay-policy=deny'], async (session) => {
    const viewport = await session.resize(450, 900);
    await openGame(session);
    await session.waitFor(() => window.duskcrow.audioState() !== 'none', null, { what: 'the audio context' });
    await sleep(500);
    assert.notEqual(await session.evaluate(() => window.duskcrow.audioState()), 'running', 'the sound started before a touch');
    await new DriverFinger(session).tap(viewport.width / 2, viewport.height / 2);
    await session.waitFor(() => window.duskcrow.audioState() === 'running', null, { timeout: 5000, what: 'the sound after the tap' });
    await session.waitFor(() => window.duskcrow.dumpState().screens.includes('IntroScreen2'), null, { timeout: 5000, what: 'the tap reaching the intro' });

    const setHidden = (hidden) => session.evaluate((value) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (value ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const gameTime = () => session.evaluate(() => window.duskcrow.gameTime());
    await setHidden(true);
    const hiddenAt = await gameTime();
    await session.waitFor(() => window.duskcrow.audioState() === 'suspended', null, { timeout: 2000, what: 'the sound suspended' });
    await sleep(500);
    assert.equal(await gameTime(), hiddenAt, 'game time passed while hidden');
    await setHidden(false);
    await session.waitFor(() => window.duskcrow.audioState() === 'running', null, { timeout: 2000, what: 'the sound resumed' });
    await sleep(500);
    assert.ok(await gameTime() > hiddenAt, 'game time stands still after showing');
  });
  assert.deepEqual(offOrigin(), []);
});

test('storage refused: play goes on, and a note inside the safe area says progress is not kept', async () => {
  await withSession(['--enable-html5-local-storage=false'], async (session) => {
    const viewport = await session.resize(450, 900);
    const phone = { viewport, insets: h.NOTCH_INSETS.portrait };
    await openGame(session, '?' + h.safeAreaQuery(phone.insets));
    await new DriverFinger(session).tap(viewport.width / 2, viewport.height / 2);
    await session.waitFor(() => window.duskcrow.dumpState().screens.includes('IntroScreen2'), null, { timeout: 5000, what: 'intro page 2' });
    const note = await session.waitFor(() => window.duskcrow.rectOf('SaveFailureNote/Strip'), null,
      { timeout: 5000, what: 'the save-failure note' });
    h.assertInside(note, phone, 'the save-failure note');
  });
});

test('the full-game script touched in ends in the headless runner\'s very state; the offline copy then starts the game with the server gone', async () => {
  const events = JSON.parse(fs.readFileSync(SCRIPT, 'utf8'));
  const own = await h.serve();
  try {
    await withSession([], async (session) => {
    const viewport = await session.resize(450, 900);
    // The music comes in the second download; game time stands still until the first touch.
    await session.goto(`${own.origin}/index.html?step&record`);
    await session.waitFor(() => window.duskcrow && window.duskcrow.laterFilesMs !== undefined, null,
      { timeout: 30000, what: 'the later files' });
    const late = await h.replayScript(session, new PageFingers(session), events, viewport);
    assert.deepEqual(late, [], 'the script presses the joystick while the page hides it');
    const { ending, home } = await h.playOnToHome(session, events);
    assert.ok(ending.screens.includes('GameEndScreen'), JSON.stringify(ending.screens));
    assert.ok(home.screens.includes('HomeScreen') && !home.screens.includes('GameEndScreen'), JSON.stringify(home.screens));

    const frames = Math.round((await session.evaluate(() => window.duskcrow.gameTime())) * 60);
    const headless = h.headlessDump(SCRIPT, frames);
    assert.ok(home.sounds.length > 0 && home.haptics.length > 0, 'the page recorded no sounds or vibrations');
    // WebDriver hands the object back with its keys in an order of its own.
    assert.deepEqual(Object.keys(home).sort(), Object.keys(headless).sort());
    for (const part of Object.keys(headless))
      assert.deepEqual(home[part], headless[part], `WebKit's touched-in game's ${part} differ from the headless one's at frame ${frames}`);

    await session.waitFor(async () => (await navigator.serviceWorker.ready) && true, null, { what: 'the offline copy' });
    await own.close();
    await session.refresh();
    await session.waitFor(() => window.duskcrow && window.duskcrow.firstFrameMs !== undefined, null,
      { what: 'the first frame from the offline copy' });
    assert.deepEqual((await state(session)).prefs, home.prefs, 'the progress did not survive');
    }, own);
  } finally {
    await own.close();
  }
  assert.deepEqual(h.offOrigin(own.requests, own.origin), []);
});
