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
// The loading bar follows the bundle's download; a failure says so instead of a blank page.
var Module = {
  canvas: document.getElementById('canvas'),
  setStatus: function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (m) document.getElementById('bar').style.width = (100 * m[1] / m[2]) + '%';
  },
  onAbort: function (what) {
    var message = document.getElementById('message');
    message.textContent = '游戏无法启动 · The game could not start: ' + what;
    message.style.display = 'flex';
  },
};
if (!window.WebGLRenderingContext) {
  Module.onAbort('this browser has no WebGL');
}
// The offline copy downloads the whole bundle again: only once the game has what it needs.
Module.onLaterFiles = function () {
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.log('duskcrow: no offline copy: ' + e); });
  }
};
// A long press on the canvas is play, not a menu.
Module.canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
