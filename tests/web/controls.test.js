// The settings' controls on the phone page in headless chromium with phone emulation: the
// left-handed joystick taken by a right thumb through real touches, the joystick's size on a
// phone held either way, the device's reduced-motion wish shown on the switch, and a save code
// pasted into the page's own field.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');

let server, browser;
test.before(async () => { server = await h.serve(); browser = await h.launch(); });
test.after(async () => { await browser.close(); await server.close(); });

// A returning player at the first mountain, on a page whose game time moves only when told.
const RETURNING = JSON.stringify({ ints: { user_login_key: 1, current_mountain_key: 1 },
  strings: { mountain_light_status_key: '1:True' } });

async function openReturning(viewport, extra = {}, noClipboard = false) {
  const context = await browser.newContext({ ...h.phoneOptions(viewport), ...extra });
  await context.addInitScript(([saved, hideClipboard]) => {
    if (!localStorage.getItem('duskcrow.prefs')) localStorage.setItem('duskcrow.prefs', saved);
    // As on a plain http address in the local network: no clipboard for the page.
    if (hideClipboard) Object.defineProperty(navigator, 'clipboard', { value: undefined });
  }, [RETURNING, noClipboard]);
  const seen = h.watch(context);
  const page = await context.newPage();
  await h.openGame(page, server.origin, '?step');
  const fingers = await h.Fingers.on(page);
  const { advance, tap } = h.stepper(page, fingers);
  await advance(0.5);
  return { context, page, seen, fingers, advance, tap };
}

const POPUP = 'UI/Popups/SettingScreen';
const state = (page) => page.evaluate(() => window.duskcrow.dumpState());
// Degrees between two headings, 0..180.
const turned = (a, b) => Math.abs(((b - a) % 360 + 540) % 360 - 180);

test('left-handed: chosen by taps, the right thumb steers and the left half is free; the map button moves left', async () => {
  const viewport = h.PORTRAIT;
  const { context, page, seen, fingers, advance, tap } = await openReturning(viewport);
  await tap('UI/Screens/HomeScreen/SettingButton');
  await tap(`${POPUP}/Tabs/Choice1`);
  await tap(`${POPUP}/ControlsPage/LeftHandedSwitch`);
  await fingers.tap(9, 4, 4);  // the dimmed screen beside the panel closes the popup
  await advance(0.3);
  assert.match(await page.evaluate(() => localStorage.getItem('duskcrow.prefs')), /"joystick_left_handed_key": 1/);
  await tap('UI/Screens/HomeScreen/StartButton');
  await advance(4);  // the flight starts and the controls fade in
  assert.ok(await page.evaluate(() => window.duskcrow.joystickShown()));
  const map = await page.evaluate(() => window.duskcrow.rectOf('UI/Screens/GameScreen/MapButton'));
  assert.ok(map.right < viewport.width / 2, `the map button should be on the left: ${JSON.stringify(map)}`);

  // Each thumb drags against the way the crow faces for a second of game time.
  const radius = await page.evaluate(() => window.duskcrow.joystickRadius());  // CSS pixels
  const dragBack = async (x) => {
    const { rotation } = (await state(page)).crow;
    const back = (rotation + 180) * Math.PI / 180, y = viewport.height * 0.75;
    await fingers.press(1, x, y);
    await advance(1 / 60);
    await fingers.move(1, x + Math.cos(back) * radius, y - Math.sin(back) * radius);
    await advance(1);
    await fingers.release(1);
    await advance(1 / 60);
    return turned(rotation, (await state(page)).crow.rotation);
  };
  const leftTurn = await dragBack(viewport.width * 0.25);
  assert.ok(leftTurn < 10, `a left thumb turned the crow by ${leftTurn} degrees`);
  const rightTurn = await dragBack(viewport.width * 0.75);
  assert.ok(rightTurn > 45, `the right thumb turned the crow by only ${rightTurn} degrees`);
  assert.deepEqual(h.offOrigin(seen.requests, server.origin), []);
  await context.close();
});

test('the joystick is a thumb\'s size upright and on its side', async () => {
  const radii = [];
  for (const viewport of [h.PORTRAIT, h.LANDSCAPE]) {
    const { context, page, advance, tap } = await openReturning(viewport);
    await tap('UI/Screens/HomeScreen/StartButton');
    await advance(4);  // the flight starts and the controls fade in
    const radius = await page.evaluate(() => window.duskcrow.joystickRadius());  // CSS pixels
    assert.ok(radius >= 55 && radius <= 75, `${viewport.width}x${viewport.height}: a radius of ${radius} CSS pixels`);
    radii.push(radius);
    await context.close();
  }
  assert.equal(radii[0], radii[1], 'turning the phone changed the joystick\'s size');
});

test('prefers-reduced-motion: the switch shows it on until the player chooses', async () => {
  const handleX = async (page) => {
    const handle = await page.evaluate((p) => window.duskcrow.rectOf(p), `${POPUP}/ControlsPage/ReducedMotionSwitch/Handle`);
    const track = await page.evaluate((p) => window.duskcrow.rectOf(p), `${POPUP}/ControlsPage/ReducedMotionSwitch/Track`);
    return (handle.left + handle.right) / 2 - (track.left + track.right) / 2;
  };
  for (const [reducedMotion, on] of [['reduce', true], ['no-preference', false]]) {
    const { context, page, tap } = await openReturning(h.PORTRAIT, { reducedMotion });
    await tap('UI/Screens/HomeScreen/SettingButton');
    await tap(`${POPUP}/Tabs/Choice1`);
    assert.equal(await handleX(page) > 0, on, `${reducedMotion}: the handle sits on the ${on ? 'on' : 'off'} side`);
    assert.doesNotMatch(await page.evaluate(() => localStorage.getItem('duskcrow.prefs')), /reduced_motion_key/,
      'showing the device\'s wish saves nothing');
    await context.close();
  }
});

test('save code: without a clipboard the page shows it to copy; its field takes a code, refuses a damaged one', async () => {
  const { context, page, tap, advance } = await openReturning(h.LANDSCAPE, {}, true);
  await tap('UI/Screens/HomeScreen/SettingButton');
  await tap(`${POPUP}/Tabs/Choice2`);
  await tap(`${POPUP}/SaveCodePage/CopyButton`);
  await page.waitForSelector('#save-code-text', { state: 'visible' });
  assert.equal(await page.inputValue('#save-code-text'), '1GG0-00G0-0000-000C', 'the code of mountain 1 lit, resting at 1');
  assert.equal(await page.getAttribute('#save-code-text', 'readonly'), '');
  assert.deepEqual(await page.evaluate(() => [document.activeElement.selectionStart, document.activeElement.selectionEnd]),
    [0, 19], 'selected for the player to copy');
  await page.click('#save-code-ok');
  await page.waitForSelector('#save-code', { state: 'hidden' });
  const enter = async (text) => {
    await tap(`${POPUP}/SaveCodePage/EnterButton`);
    await page.waitForSelector('#save-code-text', { state: 'visible' });
    await page.fill('#save-code-text', text);
    await page.click('#save-code-ok');
    await page.waitForSelector('#save-code', { state: 'hidden' });
    await advance(1 / 60);
    return (await state(page)).prefs;
  };
  const before = (await state(page)).prefs;
  assert.deepEqual(await enter('1H00-01G0-0200-02G7'), before, 'a mistyped check letter changed the progress');
  // Mountains 1 and 2 lit, resting at 2, five lights: as another device would show it, in lower case.
  const taken = await enter('1h00 01g0 0200 02g6');
  assert.equal(taken.ints.current_mountain_key, 2);
  assert.equal(taken.ints.current_light_count, 5);
  assert.equal(taken.strings.mountain_light_status_key, '1:True,2:True');
  await context.close();
});
