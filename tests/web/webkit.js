// WebKit for the browser tests: Debian's WebKitWebDriver with WebKitGTK's MiniBrowser on an Xvfb
// screen of its own, spoken to in plain W3C WebDriver over HTTP. The driver takes one session at
// a time, so sessions are opened one after another and always deleted.
'use strict';
const { spawn } = require('node:child_process');
const net = require('node:net');

const DRIVER = process.env.DUSKCROW_WEBKIT_DRIVER || 'WebKitWebDriver';
const MINIBROWSER = process.env.DUSKCROW_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// Each in a process group of its own (detached), ended as a group: Xvfb and the driver both start
// children (the driver starts MiniBrowser and its web processes).
function startGroup(command, args, options) {
  const child = spawn(command, args, { detached: true, ...options });
  const exited = new Promise((resolve) => child.once('exit', resolve));
  child.once('error', () => {});
  return { child, exited, end: async () => {
    if (child.exitCode !== null || child.signalCode !== null) return;
    try { process.kill(-child.pid, 'SIGTERM'); } catch { return; }
    await Promise.race([exited, sleep(3000)]);
    try { process.kill(-child.pid, 'SIGKILL'); } catch { /* gone */ }
  } };
}

// A command the driver has not answered in `timeout` ms fails, rather than waiting on a browser
// that will never answer.
async function call(base, method, path, body, timeout = 60000) {
  const response = await fetch(base + path, {
    method, headers: { 'Content-Type': 'application/json; charset=utf-8' },
    body: body === undefined ? undefined : JSON.stringify(body), signal: AbortSignal.timeout(timeout),
  });
  const reply = await response.json();
  if (!response.ok) {
    const { error, message } = reply.value || {};
    throw new Error(`WebDriver ${method} ${path}: ${error}: ${message}`);
  }
  return reply.value;
}

// The driver on a free port, on an X screen that Xvfb picks itself (-displayfd), so that test
// files and window tests running at once never take the same display.
async function startDriver() {
  const xvfb = startGroup('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((resolve, reject) => {
    xvfb.child.stdio[3].once('data', (data) => resolve(':' + String(data).trim()));
    xvfb.exited.then(() => reject(new Error('Xvfb did not start')));
  });
  const port = await freePort();
  const log = [];
  const driver = startGroup(DRIVER, [`--port=${port}`, '--host=127.0.0.1'],
    { stdio: ['ignore', 'pipe', 'pipe'], env: { ...process.env, DISPLAY: display } });
  for (const stream of [driver.child.stdout, driver.child.stderr]) stream.on('data', (data) => log.push(String(data)));
  const base = `http://127.0.0.1:${port}`;
  const end = async () => { await driver.end(); await xvfb.end(); };
  for (let tries = 0; ; tries++) {
    try {
      if ((await call(base, 'GET', '/status')).ready) break;
    } catch (error) {
      if (tries >= 100 || driver.child.exitCode !== null) {
        await end();
        throw new Error(`${DRIVER} did not answer on port ${port}: ${error.message}\n${log.join('')}`);
      }
    }
    await sleep(100);
  }
  return { base, log, end };
}

// One browser window. `args` are MiniBrowser's (its WebKitSettings and policies).
class Session {
  constructor(base, id) { this.base = base; this.id = id; }

  static async open(driver, args = []) {
    const { sessionId } = await call(driver.base, 'POST', '/session', { capabilities: { alwaysMatch: {
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation', ...args] },
    } } }, 30000);
    return new Session(driver.base, sessionId);
  }

  send(method, path, body) { return call(this.base, method, `/session/${this.id}${path}`, body); }
  close() { return this.send('DELETE', ''); }

  goto(url) { return this.send('POST', '/url', { url }); }
  refresh() { return this.send('POST', '/refresh', {}); }

  // The window's outer size; resolves to the page's inner size in CSS pixels.
  async resize(width, height) {
    await this.send('POST', '/window/rect', { width, height });
    const [innerWidth, innerHeight] = await this.evaluate(() => [window.innerWidth, window.innerHeight]);
    return { width: innerWidth, height: innerHeight };
  }

  // As playwright's page.evaluate: a function and one argument that JSON carries.
  evaluate(fn, arg) {
    return this.send('POST', '/execute/sync', { script: `return (${fn}).apply(null, arguments);`, args: [arg] });
  }

  async waitFor(fn, arg, { timeout = 20000, what = String(fn) } = {}) {
    const until = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, arg);
      if (value) return value;
      if (Date.now() > until) throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
      await sleep(50);
    }
  }

  async screenshot() { return Buffer.from(await this.send('GET', '/screenshot'), 'base64'); }

  actions(actions) { return this.send('POST', '/actions', { actions }); }
}

// A finger through WebDriver's touch actions, in CSS pixels. WebKitGTK with no touch screen
// (as under Xvfb) delivers them as the mouse, at whole pixels, one pointer at a time.
class DriverFinger {
  constructor(session) { this.session = session; }
  pointer(steps) { return this.session.actions([{ type: 'pointer', id: 'finger', parameters: { pointerType: 'touch' }, actions: steps }]); }
  static at(x, y) { return { type: 'pointerMove', duration: 0, origin: 'viewport', x: Math.round(x), y: Math.round(y) }; }
  press(x, y) { return this.pointer([DriverFinger.at(x, y), { type: 'pointerDown', button: 0 }]); }
  move(x, y) { return this.pointer([DriverFinger.at(x, y)]); }
  release() { return this.pointer([{ type: 'pointerUp', button: 0 }]); }
  tap(x, y) { return this.pointer([DriverFinger.at(x, y), { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]); }
}

// Fingers as WebKit's own TouchEvents dispatched on the canvas: several at once, each with its id,
// at fractional CSS pixels as a phone reports them, which the driver's actions cannot give here.
// This WebKitGTK makes Touch objects only at whole pixels (document.createTouch; new Touch is
// refused without a touch screen), so each event's lists hold plain objects with a Touch's fields.
// Script-made events are no user gesture: the sound stays locked.
class PageFingers {
  constructor(session) { this.session = session; this.down = new Map(); }
  async send(type, id) {
    const fingers = [...this.down].map(([identifier, [x, y]]) => ({ identifier, x, y }));
    await this.session.evaluate(({ type, id, fingers }) => {
      const canvas = document.getElementById('canvas');
      const all = fingers.map(({ identifier, x, y }) => ({ identifier, target: canvas, clientX: x, clientY: y, pageX: x, pageY: y }));
      const touches = type === 'touchend' ? all.filter((t) => t.identifier !== id) : all;
      const event = new TouchEvent(type, { bubbles: true, cancelable: true });
      for (const [name, list] of [['touches', touches], ['targetTouches', touches], ['changedTouches', all.filter((t) => t.identifier === id)]])
        Object.defineProperty(event, name, { value: list });
      canvas.dispatchEvent(event);
    }, { type, id, fingers });
  }
  async press(id, x, y) { this.down.set(id, [x, y]); await this.send('touchstart', id); }
  async move(id, x, y) { this.down.set(id, [x, y]); await this.send('touchmove', id); }
  async release(id) { await this.send('touchend', id); this.down.delete(id); }
  async tap(id, x, y) { await this.press(id, x, y); await this.release(id); }
}

module.exports = { startDriver, Session, DriverFinger, PageFingers, sleep };
