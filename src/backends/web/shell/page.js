// The page's own script, before the game's: the loading bar, the message when the game cannot
// start, and the offline copy. A file of its own, not inline: the page's Content-Security-Policy
// runs no inline script or handler.
// ?safe-area=top,right,bottom,left (CSS pixels) stands in for the screen's own insets: a desktop
// browser has none, and this is how a notch is tried out there.
(function () {
  var given = new URLSearchParams(location.search).get('safe-area');
  if (!given) return;
  var sides = ['top', 'right', 'bottom', 'left'];
  given.split(',').forEach(function (value, i) {
    if (i < 4 && isFinite(parseFloat(value))) document.documentElement.style.setProperty('--inset-' + sides[i], parseFloat(value) + 'px');
  });
})();
// The loading bar follows the download of the code and the first files, weighed by their sizes
// (the build writes them in), to nine tenths: the rest is the game starting. A failure says so
// instead of a blank page.
var loading = { bar: document.getElementById('bar'), wasm: 0, data: 0 };
loading.show = function () {
  var wasmBytes = +loading.bar.dataset.wasm || 0, dataBytes = +loading.bar.dataset.data || 0;
  if (wasmBytes + dataBytes > 0)
    loading.bar.style.width = (90 * (Math.min(loading.wasm, wasmBytes) + loading.data * dataBytes) / (wasmBytes + dataBytes)) + '%';
};
// The wasm comes through fetch() into the streaming compiler: its bytes are counted on the way.
var fetchAsIs = window.fetch;
window.fetch = function (resource) {
  var answer = fetchAsIs.apply(this, arguments);
  if (typeof resource !== 'string' || !/\.wasm$/.test(resource) || !window.ReadableStream) return answer;
  return answer.then(function (response) {
    if (!response.ok || !response.body) return response;
    var reader = response.body.getReader();
    var counted = new ReadableStream({
      pull: function (into) {
        return reader.read().then(function (part) {
          if (part.done) { into.close(); return; }
          loading.wasm += part.value.length;
          loading.show();
          into.enqueue(part.value);
        });
      },
    });
    return new Response(counted, { status: response.status, statusText: response.statusText, headers: response.headers });
  });
};
var Module = {
  canvas: document.getElementById('canvas'),
  setStatus: function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (m && +m[2] > 0) { loading.data = m[1] / m[2]; loading.show(); }
  },
  onAbort: function (what) {
    var message = document.getElementById('message');
    message.textContent = duskcrowText('page.could_not_start', what);
    message.style.display = 'flex';
  },
};
if (!window.WebGLRenderingContext) {
  Module.onAbort(duskcrowText('page.no_webgl'));
}
// The offline copy downloads the whole bundle again: only once the game has what it needs.
Module.onLaterFiles = function () {
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.log('duskcrow: no offline copy: ' + e); });
  }
};
// A long press on the canvas is play, not a menu.
Module.canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
