// The player's language on the phone page in headless chromium: a browser in English gets the
// page's shell and the game in English, the settings' language row turns the texts on screen at
// once, and the choice is saved, so a reload on the same English browser stays in Chinese.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');

let server, browser;
test.before(async () => { server = await h.serve(); browser = await h.launch(); });
test.after(async () => { await browser.close(); await server.close(); });

const RETURNING = JSON.stringify({ ints: { user_login_key: 1, current_mountain_key: 1 },
  strings: { mountain_light_status_key: '1:True', mountain_discover_status_key: '1:True,2:True' } });
const POPUP = 'UI/Popups/SettingScreen';
// Labels of the home screen under the settings and of the settings themselves.
const LABELS = {
  start: 'UI/Screens/HomeScreen/StartButton/Label',
  map: 'UI/Screens/HomeScreen/MapButton/Label',
  music: `${POPUP}/SoundPage/MusicLabel`,
  tab: `${POPUP}/Tabs/Choice1/Label`,
};

const shell = (page) => page.evaluate(() => ({
  title: document.title, lang: document.documentElement.lang,
  manifest: document.querySelector('link[rel="manifest"]').getAttribute('href'),
  home: document.querySelector('meta[name="apple-mobile-web-app-title"]').getAttribute('content'),
  loading: window.loadingSeen,
}));
// The loading line is gone once the game draws: it is read as the page is parsed.
const SEE_LOADING = () => document.addEventListener('DOMContentLoaded', () => {
  window.loadingSeen = document.getElementById('loading-title').textContent;
});
const texts = (page, labels) => page.evaluate((paths) => Object.fromEntries(
  Object.entries(paths).map(([name, path]) => [name, window.duskcrow.textOf(path)])), labels);

test('an English browser gets English; the settings turn it to Chinese at once, and a reload keeps the choice', async () => {
  const context = await browser.newContext({ ...h.phoneOptions(h.PORTRAIT), locale: 'en-US' });
  await context.addInitScript((saved) => {
    if (!localStorage.getItem('duskcrow.prefs')) localStorage.setItem('duskcrow.prefs', saved);
  }, RETURNING);
  await context.addInitScript(SEE_LOADING);
  const page = await context.newPage();
  await h.openGame(page, server.origin, '?step');
  const fingers = await h.Fingers.on(page);
  let { advance, tap } = h.stepper(page, fingers);
  await advance(0.5);

  assert.deepEqual(await shell(page), { title: 'Dusk Crow', lang: 'en', manifest: 'manifest-en.webmanifest', home: 'Dusk Crow', loading: 'Dusk Crow' });
  const manifest = await (await page.request.get(`${server.origin}/manifest-en.webmanifest`)).json();
  assert.equal(manifest.name, 'Dusk Crow');
  await tap('UI/Screens/HomeScreen/SettingButton');
  assert.deepEqual(await texts(page, LABELS), { start: 'Fly', map: 'Map', music: 'Music', tab: 'Controls' });

  await tap(`${POPUP}/SoundPage/LanguageChoice/Choice0`);
  assert.deepEqual(await texts(page, LABELS), { start: '开始', map: '地图', music: '音乐', tab: '操作' });
  assert.match(await page.evaluate(() => localStorage.getItem('duskcrow.prefs')), /"language_key": ?"zh"/);

  await page.reload();
  await h.consoleLine(page, /duskcrow: first frame/);
  ({ advance, tap } = h.stepper(page, fingers));  // the reloaded game's time starts again
  await advance(0.5);
  assert.deepEqual(await shell(page), { title: '暮鸦 Dusk Crow', lang: 'zh', manifest: 'manifest.webmanifest', home: '暮鸦', loading: '暮鸦 · Dusk Crow' });
  await tap('UI/Screens/HomeScreen/SettingButton');
  assert.deepEqual(await texts(page, LABELS), { start: '开始', map: '地图', music: '音乐', tab: '操作' });
  const chosen = await page.evaluate(() => window.duskcrow.rectOf('UI/Popups/SettingScreen/SoundPage/LanguageChoice/Mark'));
  const chinese = await page.evaluate(() => window.duskcrow.rectOf('UI/Popups/SettingScreen/SoundPage/LanguageChoice/Choice0'));
  assert.ok(chosen.left >= chinese.left && chosen.right <= chinese.right, 'the mark sits under 中文');
  await context.close();
});

test('a browser in Chinese, or one in a language we do not have, gets what it reads best', async () => {
  for (const [locale, lang, start] of [['zh-TW', 'zh', '开始'], ['fr-FR', 'en', 'Fly']]) {
    const context = await browser.newContext({ ...h.phoneOptions(h.LANDSCAPE), locale });
    await context.addInitScript((saved) => localStorage.setItem('duskcrow.prefs', saved), RETURNING);
    const page = await context.newPage();
    await h.openGame(page, server.origin, '?step');
    await page.evaluate(() => window.duskcrow.advanceTo(0.5));
    assert.equal((await shell(page)).lang, lang, locale);
    assert.equal(await page.evaluate((p) => window.duskcrow.textOf(p), LABELS.start), start, locale);
    await context.close();
  }
});
