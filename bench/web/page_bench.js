// The phone page's speed in headless chromium on loopback (software WebGL, so slower than a
// phone's GPU): the time from navigation to the first drawn frame over fresh visits, and the
// frame time (the game's work and drawing per animation frame) at 390x844 with a device pixel
// ratio of 3, on the home screen and in a flight. Usage: node bench/web/page_bench.js
'use strict';
const path = require('node:path');
const h = require(path.resolve(__dirname, '../../tests/web/harness.js'));

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

(async () => {
  const server = await h.serve();
  const browser = await h.launch();
  const firstFrames = [];
  for (let visit = 0; visit < 7; visit++) {
    const context = await browser.newContext(h.phoneOptions(h.PORTRAIT));
    const page = await context.newPage();
    await h.openGame(page, server.origin);
    firstFrames.push(await page.evaluate(() => window.duskcrow.firstFrameMs));
    await context.close();
  }
  console.log(`first frame after navigation: median ${median(firstFrames).toFixed(0)} ms over ${firstFrames.length} fresh visits ` +
    `(${Math.min(...firstFrames).toFixed(0)}..${Math.max(...firstFrames).toFixed(0)})`);

  const context = await browser.newContext(h.phoneOptions(h.PORTRAIT));
  const page = await context.newPage();
  await h.openGame(page, server.origin);
  const fingers = await h.Fingers.on(page);
  const measure = async (what) => {
    await page.waitForTimeout(2500);
    const [work, interval] = await page.evaluate(() => new Promise((resolve) => {
      const stamps = [];
      const step = (t) => { stamps.push(t); if (stamps.length < 121) requestAnimationFrame(step); else resolve(stamps); };
      requestAnimationFrame(step);
    }).then((stamps) => [window.duskcrow.medianFrameMs(),
      stamps.slice(1).map((t, i) => t - stamps[i]).sort((a, b) => a - b)[60]]));
    const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    console.log(`${what} at 390x844 DPR 3 (drawing buffer ${size[0]}x${size[1]}): median ${work.toFixed(2)} ms of work per frame, ` +
      `median ${interval.toFixed(1)} ms between animation frames`);
  };
  await measure('intro');
  await fingers.tap(2, 195, 400);
  await page.waitForTimeout(300);
  await fingers.tap(2, 195, 400);  // the second intro page starts the flight
  await page.waitForTimeout(2500);
  await fingers.press(1, 100, 650);
  await fingers.move(1, 130, 620);
  await measure('flight');
  await browser.close();
  await server.close();
})();
