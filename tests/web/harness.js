// What every browser test shares: the bundle served from loopback on a free port, Debian's
// chromium driven by playwright-core, phone emulation, touch input through the DevTools protocol,
// a record of every request the page makes, and the page-driving steps that chromium's and
// WebKit's tests both take (a page here is anything with playwright's evaluate(fn, arg)).
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { chromium } = require('playwright-core');

const PAGE_DIR = process.env.DUSKCROW_PAGE_DIR || path.resolve(__dirname, '../../build/web/page');
const CHROMIUM = process.env.DUSKCROW_CHROMIUM || '/usr/bin/chromium';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
};

// Serves `dir` on 127.0.0.1 at a port the system picks; resolves to {origin, requests, close()}.
// `requests` lists the URL of every request that reached the server. A browser told to use the
// server as its proxy sends it the requests for other origins too: those are listed, and refused.
function serve(dir = PAGE_DIR) {
  const requests = [];
  const server = http.createServer((request, response) => {
    const own = `127.0.0.1:${server.address().port}`;
    const url = new URL(request.url, `http://${own}`);
    requests.push(url.href);
    if (url.host !== own) { response.writeHead(502).end(); return; }
    let file = path.normalize(path.join(dir, decodeURIComponent(url.pathname)));
    if (!file.startsWith(dir)) { response.writeHead(403).end(); return; }
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    fs.readFile(file, (error, bytes) => {
      if (error) { response.writeHead(404).end(); return; }
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache' });
      response.end(bytes);
    });
  });
  const sockets = new Set();
  server.on('connection', (socket) => { sockets.add(socket); socket.on('close', () => sockets.delete(socket)); });
  server.on('connect', (request, socket) => { requests.push(`https://${request.url}/`); socket.destroy(); });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    origin: `http://127.0.0.1:${server.address().port}`,
    requests,
    close: () => new Promise((done) => { for (const s of sockets) s.destroy(); server.close(() => done()); }),
  })));
}

const PORTRAIT = { width: 390, height: 844 };
const LANDSCAPE = { width: 844, height: 390 };

// CSS pixels a notch, rounded corners and the home bar take at each edge, as a phone reports them;
// the page's ?safe-area stands in for them where the browser has none.
const NOTCH_INSETS = {
  portrait: { top: 47, right: 0, bottom: 34, left: 0 },
  landscape: { top: 0, right: 47, bottom: 21, left: 47 },
};
const safeAreaQuery = ({ top, right, bottom, left }) => `safe-area=${top},${right},${bottom},${left}`;

function assertInside(rect, { viewport, insets }, what) {
  const inside = rect && rect.left >= insets.left - 0.5 && rect.top >= insets.top - 0.5 &&
    rect.right <= viewport.width - insets.right + 0.5 && rect.bottom <= viewport.height - insets.bottom + 0.5;
  assert.ok(inside, `${what} leaves the safe area of ${viewport.width}x${viewport.height} ${JSON.stringify(insets)}: ${JSON.stringify(rect)}`);
}

function phoneOptions(viewport = PORTRAIT) {
  return { viewport, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
}

function launch() {
  return chromium.launch({ executablePath: CHROMIUM });
}

// A persistent profile, as a phone's browser keeps between visits (storage, the service worker).
function launchProfile(profileDir, viewport = PORTRAIT) {
  return chromium.launchPersistentContext(profileDir, { executablePath: CHROMIUM, ...phoneOptions(viewport) });
}

// Every request of the context, and the console lines of each page it opens.
function watch(context) {
  const seen = { requests: [], console: [], errors: [] };
  context.on('request', (request) => seen.requests.push(request.url()));
  const follow = (page) => page.on('console', (message) => {
    seen.console.push(message.text());
    if (message.type() === 'error') seen.errors.push(message.text());
  });
  context.pages().forEach(follow);
  context.on('page', follow);
  return seen;
}

// Waits for a console line that matches, without evaluating anything in the page (an evaluate
// counts as a user gesture for the audio unlock).
function consoleLine(page, pattern, timeout = 20000) {
  return page.waitForEvent('console', { predicate: (m) => pattern.test(m.text()), timeout });
}

async function openGame(page, origin, query = '') {
  const firstFrame = consoleLine(page, /duskcrow: first frame/);
  await page.goto(`${origin}/index.html${query}`);
  await firstFrame;
}

function offOrigin(requests, origin) {
  return requests.filter((url) => !url.startsWith(origin + '/') && !url.startsWith('data:') && !url.startsWith('blob:'));
}

// Touch through the DevTools protocol: several fingers, each with its own id, in CSS pixels.
// Each event lists the fingers still down; the browser works out which one changed.
class Fingers {
  constructor(session) { this.session = session; this.down = new Map(); }
  static async on(page) { return new Fingers(await page.context().newCDPSession(page)); }
  async send(type) {
    const touchPoints = [...this.down].map(([id, [x, y]]) => ({ x, y, id }));
    await this.session.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  async press(id, x, y) { this.down.set(id, [x, y]); await this.send('touchStart'); }
  async move(id, x, y) { this.down.set(id, [x, y]); await this.send('touchMove'); }
  async release(id) { this.down.delete(id); await this.send('touchEnd'); }
  async tap(id, x, y) { await this.press(id, x, y); await this.release(id); }
}

// Plays an input script of the headless runner as a player's touches, in a page opened with
// ?step: the game is advanced on the fixed frame to each event's time, then the event is
// touched in. A tap lands on the centre of the named object. The joystick finger lands on the
// left half and drags out past the dead zone by the value's share of the rest of the radius, so
// the joystick gets the script's value. Returns the presses that came while the page hid the
// joystick, when no finger can take it: a script with any of them is no game a player's touches
// can play (the thumb still goes down there, and takes the joystick once it shows).
// A page opened with ?step: advance moves its game time on by seconds, tap touches the middle of a
// shown object (by its scene path) and lets a frame pass.
function stepper(page, fingers) {
  let time = 0;
  const advance = async (seconds) => {
    time += seconds;
    await page.evaluate((t) => window.duskcrow.advanceTo(t), time);
  };
  const tap = async (path) => {
    const rect = await page.evaluate((p) => window.duskcrow.rectOf(p), path);
    assert.ok(rect, `${path} is not shown`);
    await fingers.tap(9, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    await advance(1 / 60);
  };
  return { advance, tap };
}

async function replayScript(page, fingers, events, viewport) {
  const late = [];
  const stick = { x: viewport.width * 0.25, y: viewport.height * 0.75 };
  const joystickFinger = 1, tapFinger = 2;
  let stickDown = false, radius = 0, deadZone = 0;
  for (const [index, event] of events.entries()) {
    // One round trip an event: the advance, and what the finger needs to know then.
    const tapPath = typeof event.tap === 'string' ? event.tap : null;
    const due = await page.evaluate(([t, path]) => {
      window.duskcrow.advanceTo(t);
      return { radius: window.duskcrow.joystickRadius(), deadZone: window.duskcrow.joystickDeadZone(),
        rect: path && window.duskcrow.rectOf(path) };
    }, [event.t, tapPath]);
    radius = due.radius || radius;
    deadZone = due.deadZone;
    if (tapPath) {
      if (!due.rect) throw new Error(`event ${index}: nothing to tap at ${tapPath}`);
      await fingers.tap(tapFinger, (due.rect.left + due.rect.right) / 2, (due.rect.top + due.rect.bottom) / 2);
    } else if (event.joystick === 'press') {
      if (!due.radius) late.push(`event ${index} at ${event.t} s`);
      if (!stickDown) await fingers.press(joystickFinger, stick.x, stick.y);
      stickDown = true;
    } else if (event.joystick === 'release') {
      if (stickDown) await fingers.release(joystickFinger);
      stickDown = false;
    } else if (Array.isArray(event.joystick)) {
      // As on the joystick itself, a value with no press moves nothing.
      const [x, y] = event.joystick, length = Math.hypot(x, y);
      const out = length > 0 ? (deadZone + length * (1 - deadZone)) / length * radius : 0;
      if (stickDown) await fingers.move(joystickFinger, stick.x + x * out, stick.y - y * out);
    } else {
      throw new Error(`event ${index}: ${JSON.stringify(event)} is no touch`);
    }
  }
  return late;
}

// Past the script's last touch the game plays on by itself: on the fixed frame, a second at a
// time, to the ending and then home. Resolves to the state dumps at both.
async function playOnToHome(page, events) {
  const advanceUntil = async (from, seconds, done) => {
    let state;
    for (let time = from; time < from + seconds; time += 1) {
      await page.evaluate((s) => window.duskcrow.advanceTo(s), time);
      state = await page.evaluate(() => window.duskcrow.dumpState());
      if (done(state)) break;
    }
    return state;
  };
  const end = events[events.length - 1].t;
  const ending = await advanceUntil(end, 60, (s) => s.screens.includes('GameEndScreen'));
  const home = await advanceUntil(end, 120, (s) => s.screens.includes('HomeScreen'));
  return { ending, home };
}

// The headless runner's state dump after `frames` fixed frames of `script`, from a new save.
function headlessDump(script, frames) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'duskcrow-data-'));
  try {
    const args = ['--headless', '--frames', String(frames), '--script', script, '--dump-state', '--data-dir', data,
      '--assets', path.resolve(__dirname, '../../assets')];
    const out = execFileSync(process.execPath, [process.env.DUSKCROW_RUNNER, ...args],
      { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
    return JSON.parse(out.trim().split('\n').pop());
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}

// The screenshot's pixels: 8-bit RGB or RGBA PNGs as the browser writes them.
function decodePng(bytes) {
  let offset = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset), type = bytes.toString('ascii', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('only 8-bit, non-interlaced PNGs');
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error(`PNG colour type ${body[9]}`);
    } else if (type === 'IDAT') data.push(body);
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data)), stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0, b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      pixels[y * stride + x] = (line[x] + predictor) & 255;
    }
  }
  return { width, height, channels, pixels };
}

// How many distinct colours (5 bits a channel) a picture has, sampled on a grid.
function colourCount(image, step = 4) {
  const seen = new Set();
  for (let y = 0; y < image.height; y += step)
    for (let x = 0; x < image.width; x += step) {
      const i = (y * image.width + x) * image.channels;
      seen.add((image.pixels[i] >> 3) << 10 | (image.pixels[i + 1] >> 3) << 5 | (image.pixels[i + 2] >> 3));
    }
  return seen.size;
}

module.exports = { stepper, decodePng, colourCount, PAGE_DIR, PORTRAIT, LANDSCAPE, serve, launch, launchProfile, phoneOptions, watch, consoleLine,
  openGame, offOrigin, Fingers, replayScript, playOnToHome, headlessDump, NOTCH_INSETS, safeAreaQuery, assertInside };
