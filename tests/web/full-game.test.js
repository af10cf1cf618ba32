// A player's whole game on the phone page: the full-game script touched in as a finger on the
// joystick and taps on the screens, which must end in the very state (sounds and vibrations
// included) the headless runner reaches with the script; then the browser closed and opened
// again with the server gone, which must start the game from its offline copy with the progress
// kept.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('./harness.js');

const SCRIPT = process.env.DUSKCROW_SCRIPT || path.resolve(__dirname, '../../assets/scripts/full-game.json');
const lit = (state) => state.mountains.map((m) => m.lit);

test('the full-game script by touch, then a restart with the server stopped', async (t) => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'duskcrow-profile-'));
  const server = await h.serve();
  const origin = server.origin;
  let context = await h.launchProfile(profile);
  try {
    let seen = h.watch(context);
    let page = context.pages()[0] || await context.newPage();
    const lines = [];
    page.on('console', (message) => lines.push({ type: message.type(), text: message.text() }));
    // The music comes in the second download: played before it is there, a track starts when it
    // arrives, which the headless runner (every file at hand) cannot follow. Game time stands
    // still until the first touch, so the game waits for the files there.
    const laterFiles = h.consoleLine(page, /duskcrow: later files arrived/);
    await h.openGame(page, origin, '?step&record');
    await laterFiles;
    const events = JSON.parse(fs.readFileSync(SCRIPT, 'utf8'));
    const late = await h.replayScript(page, await h.Fingers.on(page), events, h.PORTRAIT);

    await t.test('the script reaches the ending and then home', async () => {
      assert.deepEqual(late, [], 'the script presses the joystick while the page hides it: a finger could not take it then');
      const { ending, home } = await h.playOnToHome(page, events);
      assert.ok(ending.screens.includes('GameEndScreen'), JSON.stringify(ending.screens));
      assert.deepEqual(lit(ending), ending.mountains.map(() => true));
      assert.ok(home.screens.includes('HomeScreen') && !home.screens.includes('GameEndScreen'), JSON.stringify(home.screens));
      assert.deepEqual(lit(home), home.mountains.map(() => true));

      const frames = Math.round((await page.evaluate(() => window.duskcrow.gameTime())) * 60);
      const headless = h.headlessDump(SCRIPT, frames);
      assert.ok(home.sounds.length > 0 && home.haptics.length > 0, 'the page recorded no sounds or vibrations');
      assert.deepEqual(Object.keys(home), Object.keys(headless));
      for (const part of Object.keys(headless))
        assert.deepEqual(home[part], headless[part], `the touched-in game's ${part} differ from the headless one's at frame ${frames}`);
    });

    await t.test('the console has each line at its level and none for every light point', () => {
      const reads = lines.filter((l) => /^mountain_(light|discover)_status_key:/.test(l.text));
      assert.equal(reads.length, 0, `a line for each read of the saved progress, as ${reads[0] && reads[0].text}`);
      const saves = lines.filter((l) => /^save status:/.test(l.text));
      assert.ok(saves.length >= 7, `${saves.length} lines for the mountains found and lit`);
      assert.deepEqual([...new Set(saves.map((l) => l.type))], ['info']);
    });

    // What the game saved by now is what the next visit must find.
    await page.evaluate(() => navigator.serviceWorker.ready);
    const saved = (await page.evaluate(() => window.duskcrow.dumpState())).prefs;
    assert.ok(Object.keys(saved.ints).length > 0, 'nothing was saved');
    assert.deepEqual(h.offOrigin(seen.requests, origin), []);
    await context.close();
    await server.close();

    context = await h.launchProfile(profile);
    seen = h.watch(context);
    page = context.pages()[0] || await context.newPage();
    await h.openGame(page, origin);
    const state = await page.evaluate(() => window.duskcrow.dumpState());
    assert.deepEqual(state.prefs, saved, 'the progress did not survive the restart');
    assert.ok(state.screens.includes('HomeScreen'), JSON.stringify(state.screens));
    assert.deepEqual(h.offOrigin(seen.requests, origin), []);
  } finally {
    await context.close();
    await server.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
