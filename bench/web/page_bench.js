// The phone page's speed in headless chromium (software WebGL, so the drawing itself is slower
// than a phone's GPU; what is timed here is the page's own main-thread work). Parts, each a
// figure the page is held to:
//   first-frame  time from navigation to the first drawn frame over fresh visits, loopback
//   network      the same on mobile data (CDP network emulation, cold cache, every file served
//                gzip-compressed as static hosts do), with the bytes and the loading bar's steps
//   logic        game logic per frame in the page (?step, the full-game script touched in)
//                against the headless runner under node on the same frames
//   cpu          the page's work per animation frame (time inside requestAnimationFrame
//                callbacks: game logic and the drawing calls) with the CPU throttled 1x, 4x and
//                6x over a scripted flight: the full-game script's joystick in real time
//   draws        WebGL draw calls and all WebGL calls per frame, home screen and flight
//   dom          DOM reads (getComputedStyle, getBoundingClientRect) per frame, and a CPU profile
//                of a flight's main thread
// Usage: node bench/web/page_bench.js [part ...]   (all parts when none is named)
// DUSKCROW_PAGE_DIR names another bundle (say, a copy of an older build) to compare.
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const h = require(path.resolve(__dirname, '../../tests/web/harness.js'));

const ROOT = path.resolve(__dirname, '../..');
const SCRIPT = path.join(ROOT, 'assets/scripts/full-game.json');
const RUNNER = process.env.DUSKCROW_RUNNER || path.join(ROOT, 'build/web/src/duskcrow.js');

const sorted = (values) => [...values].sort((a, b) => a - b);
const quantile = (values, q) => { const s = sorted(values); return s[Math.min(s.length - 1, Math.floor(q * s.length))]; };
const median = (values) => quantile(values, 0.5);
const ms = (value, digits = 2) => `${value.toFixed(digits)} ms`;

// The bundle served from loopback: with `gzip`, as a static host serves it (each file
// gzip-compressed once, sent with Content-Encoding: gzip); cross-origin isolated, so that the
// page's clock reads to 5 µs instead of 100 µs.
function serveBundle({ gzip = false } = {}, dir = h.PAGE_DIR) {
  const packed = new Map();
  const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
    '.json': 'application/json', '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    let file = path.normalize(path.join(dir, decodeURIComponent(url.pathname)));
    if (!file.startsWith(dir)) { response.writeHead(403).end(); return; }
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    if (!packed.has(file)) {
      try {
        const bytes = fs.readFileSync(file);
        packed.set(file, gzip ? zlib.gzipSync(bytes, { level: 9 }) : bytes);
      } catch { response.writeHead(404).end(); return; }
    }
    const body = packed.get(file);
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      ...(gzip ? { 'Content-Encoding': 'gzip' } : {}), 'Content-Length': body.length, 'Cache-Control': 'no-cache',
      'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' });
    response.end(body);
  });
  const sockets = new Set();
  server.on('connection', (socket) => { sockets.add(socket); socket.on('close', () => sockets.delete(socket)); });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    origin: `http://127.0.0.1:${server.address().port}`,
    close: () => new Promise((done) => { for (const s of sockets) s.destroy(); server.close(() => done()); }),
  })));
}

// Installed before the page's scripts: every requestAnimationFrame callback is timed, and while
// `bench.counting` is set, the WebGL calls and DOM reads are counted, each frame with what came
// since the one before (a touch handler's reads too).
function instrumentFrames() {
  const bench = window.bench = { work: [], draws: [], calls: [], domReads: [], byName: {}, counting: false, recording: false };
  let draws = 0, calls = 0, domReads = 0;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((time) => {
    const start = performance.now();
    callback(time);
    if (bench.recording) bench.work.push(performance.now() - start);
    if (bench.counting) { bench.draws.push(draws); bench.calls.push(calls); bench.domReads.push(domReads); }
    draws = calls = domReads = 0;
  });
  const count = (prototype, name, onCall) => {
    const original = prototype[name];
    prototype[name] = function (...args) { if (bench.counting) onCall(name); return original.apply(this, args); };
  };
  const gl = WebGLRenderingContext.prototype;
  for (const name of Object.getOwnPropertyNames(gl)) {
    const descriptor = Object.getOwnPropertyDescriptor(gl, name);
    if (typeof descriptor.value !== 'function' || name === 'constructor') continue;
    count(gl, name, (called) => {
      calls++;
      bench.byName[called] = (bench.byName[called] || 0) + 1;
      if (called === 'drawElements' || called === 'drawArrays') draws++;
    });
  }
  count(window, 'getComputedStyle', () => domReads++);
  count(Element.prototype, 'getBoundingClientRect', () => domReads++);
}

// A fresh phone context and page with the frame instrument installed.
async function openPhone(browser, origin, query = '') {
  const context = await browser.newContext(h.phoneOptions(h.PORTRAIT));
  await context.addInitScript(instrumentFrames);
  const page = await context.newPage();
  await h.openGame(page, origin, query);
  return { context, page };
}

// Taps through the two intro pages into the first flight, as the full-game script does.
async function startFlight(page, fingers) {
  for (const screen of ['UI/Screens/IntroScreen1', 'UI/Screens/IntroScreen2']) {
    const rect = await page.evaluate((p) => window.duskcrow.rectOf(p), screen);
    if (!rect) throw new Error(`no ${screen} to tap`);
    await fingers.tap(2, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    await page.waitForTimeout(400);
  }
}

// The full-game script's joystick from its first press, in real time, for `seconds`.
async function flyScript(page, fingers, seconds) {
  const events = JSON.parse(fs.readFileSync(SCRIPT, 'utf8')).filter((e) => e.joystick !== undefined);
  const radius = await page.evaluate(() => window.duskcrow.joystickRadius()) || 64;
  const stick = { x: h.PORTRAIT.width * 0.25, y: h.PORTRAIT.height * 0.75 };
  const begin = events[0].t, started = Date.now();
  for (const event of events) {
    if (event.t - begin > seconds) break;
    const wait = (event.t - begin) * 1000 - (Date.now() - started);
    if (wait > 0) await page.waitForTimeout(wait);
    if (event.joystick === 'press') await fingers.press(1, stick.x, stick.y);
    else if (event.joystick === 'release') await fingers.release(1);
    else await fingers.move(1, stick.x + event.joystick[0] * radius, stick.y - event.joystick[1] * radius);
  }
  if (fingers.down.has(1)) await fingers.release(1);
}

async function firstFrame(browser, server) {
  const times = [];
  for (let visit = 0; visit < 7; visit++) {
    const { context, page } = await openPhone(browser, server.origin);
    times.push(await page.evaluate(() => window.duskcrow.firstFrameMs));
    await context.close();
  }
  console.log(`first frame on loopback: median ${ms(median(times), 0)} over ${times.length} fresh visits ` +
    `(${ms(Math.min(...times), 0)}..${ms(Math.max(...times), 0)})`);
}

async function network(browser) {
  const server = await serveBundle({ gzip: true });
  const conditions = [
    { name: '9 Mbps / 85 ms', down: 9e6, up: 1.5e6, latency: 85, goal: 1000 },
    { name: '1.6 Mbps / 300 ms', down: 1.6e6, up: 0.75e6, latency: 300, goal: 3500 },
  ];
  for (const condition of conditions) {
    const times = [];
    let bytes = 0, steps = [], waterfall = [];
    for (let visit = 0; visit < 3; visit++) {
      const context = await browser.newContext(h.phoneOptions(h.PORTRAIT));
      // The loading bar's width whenever it changes, with the time: progress a player can see.
      await context.addInitScript(() => {
        window.benchBar = [];
        new MutationObserver(() => {
          const bar = document.getElementById('bar');
          if (bar && bar.style.width) window.benchBar.push([performance.now(), bar.style.width]);
        }).observe(document, { subtree: true, attributes: true, attributeFilter: ['style'] });
      });
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.enable');
      await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
      await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: condition.latency,
        downloadThroughput: condition.down / 8, uploadThroughput: condition.up / 8 });
      let received = 0;
      const requests = new Map();
      cdp.on('Network.requestWillBeSent', (event) => requests.set(event.requestId, { url: event.request.url, sent: event.timestamp }));
      cdp.on('Network.loadingFinished', (event) => {
        received += event.encodedDataLength;
        Object.assign(requests.get(event.requestId) || {}, { done: event.timestamp, bytes: event.encodedDataLength });
      });
      await h.openGame(page, server.origin);
      const at = await page.evaluate(() => window.duskcrow.firstFrameMs);
      times.push(at);
      bytes = received;
      steps = (await page.evaluate(() => window.benchBar)).filter(([t]) => t <= at);
      if (visit === 0) {
        // The waterfall: each request's start and end from the first one's start, and its bytes.
        const all = [...requests.values()], zero = Math.min(...all.map((r) => r.sent));
        waterfall = all.map((r) => `${path.basename(new URL(r.url).pathname) || '/'} ${((r.sent - zero) * 1000).toFixed(0)}..` +
          `${r.done ? ((r.done - zero) * 1000).toFixed(0) : '?'} ms ${r.bytes ? (r.bytes / 1000).toFixed(0) + ' KB' : ''}`);
      }
      await context.close();
    }
    const verdict = median(times) <= condition.goal ? 'within' : 'OVER';
    console.log(`first frame at ${condition.name}: median ${ms(median(times), 0)} over ${times.length} cold visits ` +
      `(${ms(Math.min(...times), 0)}..${ms(Math.max(...times), 0)}), ${verdict} the goal of ${ms(condition.goal, 0)}; ` +
      `${(bytes / 1e6).toFixed(3)} MB on the wire before it`);
    console.log(`  requests: ${waterfall.join(', ')}`);
    console.log(`  loading bar: ${steps.map(([t, w]) => `${t.toFixed(0)} ms ${parseFloat(w).toFixed(0)}%`).join(', ')}`);
  }
  await server.close();
}

// The same frames of the full-game script in the page and in the headless runner.
async function logic(browser, server) {
  const seconds = Number(process.env.DUSKCROW_LOGIC_SECONDS || 940);  // the whole script
  const frames = Math.round(seconds * 60);
  const events = JSON.parse(fs.readFileSync(SCRIPT, 'utf8')).filter((e) => e.t <= seconds);
  const context = await browser.newContext(h.phoneOptions(h.PORTRAIT));
  const page = await context.newPage();
  const laterFiles = h.consoleLine(page, /duskcrow: later files arrived/);
  await h.openGame(page, server.origin, '?step');
  await laterFiles;
  await page.evaluate(() => {
    const hook = window.duskcrow, advance = hook.advanceTo;
    hook.logic = [];  // [milliseconds, frames] of each advance
    hook.advanceTo = (s) => {
      const from = hook.gameTime(), start = performance.now();
      advance(s);
      hook.logic.push([performance.now() - start, Math.round((hook.gameTime() - from) * 60)]);
    };
  });
  await h.replayScript(page, await h.Fingers.on(page), events, h.PORTRAIT);
  await page.evaluate((s) => window.duskcrow.advanceTo(s), seconds);
  const advances = (await page.evaluate(() => window.duskcrow.logic)).filter(([, n]) => n > 0);
  const pageFrames = advances.reduce((sum, [, n]) => sum + n, 0);
  const pageMs = advances.reduce((sum, [t]) => sum + t, 0);
  // Past the first minute: the first flight's sounds are decoded by then, once.
  const settled = advances.slice(Math.floor(advances.length * 60 / seconds));
  const settledUs = settled.reduce((sum, [t]) => sum + t, 0) / settled.reduce((sum, [, n]) => sum + n, 0) * 1000;
  await context.close();

  // The runner's time for the frames, less its start (a run of one frame), median of five.
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'duskcrow-bench-'));
  const run = (count) => {
    const start = process.hrtime.bigint();
    execFileSync(process.execPath, [RUNNER, '--headless', '--frames', String(count), '--script', SCRIPT, '--data-dir',
      fs.mkdtempSync(path.join(data, 'run-')), '--assets', path.join(ROOT, 'assets')], { stdio: 'ignore' });
    return Number(process.hrtime.bigint() - start) / 1e6;
  };
  const typical = (count) => median([0, 1, 2, 3, 4].map(() => run(count)));
  const nodeMs = typical(frames) - typical(1);
  fs.rmSync(data, { recursive: true, force: true });
  const pageUs = pageMs / pageFrames * 1000, nodeUs = nodeMs / (frames - 1) * 1000;
  console.log(`game logic per frame over the full-game script's first ${seconds} s (${pageFrames} frames): page ` +
    `${pageUs.toFixed(1)} µs (${settledUs.toFixed(1)} µs past the first minute), headless runner under node ` +
    `${nodeUs.toFixed(1)} µs: page/node ${(pageUs / nodeUs).toFixed(2)}x (${(settledUs / nodeUs).toFixed(2)}x)`);
}

async function cpu(browser, server) {
  const seconds = Number(process.env.DUSKCROW_FLIGHT_SECONDS || 20);
  const rates = (process.env.DUSKCROW_CPU_RATES || '1,4,6').split(',').map(Number);
  for (const rate of rates) {
    const { context, page } = await openPhone(browser, server.origin);
    const fingers = await h.Fingers.on(page);
    const cdp = await context.newCDPSession(page);
    await startFlight(page, fingers);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await page.evaluate(() => { window.bench.recording = true; });
    await flyScript(page, fingers, seconds);
    const work = await page.evaluate(() => window.bench.work);
    await context.close();
    const goal = rate === 4 ? `, goal p95 < 1.5 ms: ${quantile(work, 0.95) < 1.5 ? 'met' : 'NOT met'}` : '';
    console.log(`page work per frame in flight, CPU ${rate}x slower: p50 ${ms(median(work))}, p95 ${ms(quantile(work, 0.95))}, ` +
      `max ${ms(Math.max(...work))} over ${work.length} frames${goal}`);
  }
}

async function draws(browser, server) {
  const { context, page } = await openPhone(browser, server.origin);
  const fingers = await h.Fingers.on(page);
  const report = async (what) => {
    await page.evaluate(() => Object.assign(window.bench, { work: [], draws: [], calls: [], domReads: [], byName: {}, counting: true,
      recording: true }));
    if (what === 'flight') await flyScript(page, fingers, 10); else await page.waitForTimeout(3000);
    const seen = await page.evaluate(() => { const b = window.bench; b.counting = b.recording = false; return b; });
    console.log(`${what}: median ${median(seen.draws)} draw calls a frame (max ${Math.max(...seen.draws)}), ` +
      `median ${median(seen.calls)} WebGL calls a frame, over ${seen.draws.length} frames`);
    const perFrame = Object.entries(seen.byName).map(([name, n]) => [name, n / seen.draws.length]).sort((a, b) => b[1] - a[1]);
    console.log(`  calls a frame: ${perFrame.map(([name, n]) => `${name} ${n.toFixed(1)}`).join(', ')}`);
    return seen;
  };
  await report('intro');
  await startFlight(page, fingers);
  await report('flight');
  await context.close();
}

async function dom(browser, server) {
  const { context, page } = await openPhone(browser, server.origin);
  const fingers = await h.Fingers.on(page);
  await startFlight(page, fingers);
  await page.evaluate(() => Object.assign(window.bench, { domReads: [], counting: true, recording: true }));
  const cdp = await context.newCDPSession(page);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
  await cdp.send('Profiler.start');
  await flyScript(page, fingers, 8);
  const { profile } = await cdp.send('Profiler.stop');
  const reads = await page.evaluate(() => window.bench.domReads);
  // A resize is the one time the page should read the DOM again.
  await page.evaluate(() => Object.assign(window.bench, { domReads: [] }));
  await page.setViewportSize(h.LANDSCAPE);
  await page.waitForTimeout(1000);
  const afterResize = await page.evaluate(() => window.bench.domReads);
  await context.close();
  console.log(`DOM reads in flight: ${reads.reduce((a, b) => a + b, 0)} over ${reads.length} frames; ` +
    `after a rotation: ${afterResize.reduce((a, b) => a + b, 0)} over ${afterResize.length} frames`);

  // Self time by function over the flight: what the main thread spent its time on.
  const self = new Map();
  const byId = new Map(profile.nodes.map((node) => [node.id, node]));
  const interval = (profile.endTime - profile.startTime) / profile.samples.length / 1000;
  for (const id of profile.samples) {
    const frame = byId.get(id).callFrame;
    const name = `${frame.functionName || '(anonymous)'} ${frame.url ? path.basename(frame.url) : ''}`.trim();
    self.set(name, (self.get(name) || 0) + interval);
  }
  const busy = [...self].filter(([name]) => !/^\((idle|program|garbage collector)\)/.test(name));
  const total = busy.reduce((sum, [, t]) => sum + t, 0);
  console.log(`CPU profile of the flight's main thread, self time (${ms(total, 0)} busy):`);
  for (const [name, t] of busy.sort((a, b) => b[1] - a[1]).slice(0, 15))
    console.log(`  ${(100 * t / total).toFixed(1).padStart(5)} %  ${name}`);
  const domNames = busy.filter(([name]) => /getComputedStyle|getBoundingClientRect|getElementById/.test(name));
  console.log(`  DOM functions in the profile: ${domNames.length ? domNames.map(([n, t]) => `${n} ${ms(t)}`).join(', ') : 'none'}`);
}

const PARTS = { 'first-frame': firstFrame, network, logic, cpu, draws, dom };

(async () => {
  const wanted = process.argv.slice(2).length ? process.argv.slice(2) : Object.keys(PARTS);
  const unknown = wanted.filter((part) => !PARTS[part]);
  if (unknown.length) throw new Error(`no such part: ${unknown.join(', ')} (parts: ${Object.keys(PARTS).join(', ')})`);
  console.log(`bundle ${h.PAGE_DIR}`);
  const server = await serveBundle();
  const browser = await h.launch();
  try {
    for (const part of wanted) await PARTS[part](browser, server);
  } finally {
    await browser.close();
    await server.close();
  }
})().catch((error) => { console.error(error); process.exit(1); });
