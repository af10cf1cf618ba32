// The page's browser side: every call the C++ side makes into the browser (declared in
// Browser.h), linked with --js-library. Strings handed to C++ are malloc'd (stringToNewUTF8) and
// freed by it; C++ strings given here are read before the call returns.
mergeInto(LibraryManager.library, {
  // What the calls share between them.
  $DuskcrowPage: {
    audioUnlocked: false,  // after the first touchend or click: before it the browser refuses
    canvasBox: null,       // the canvas's box, read once after each resize
    fieldWords: {},        // the save-code field's words, in the player's language
    audioContext: function () {
      return typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx : null;
    },
    reasonOf: function (e) {
      return e && e.name ? e.name + ': ' + e.message : String(e);
    },
    // Calls `f` with `text` as a C string, alive only during the call.
    withCString: function (text, f) {
      var pointer = stringToNewUTF8(text);
      try {
        return f(pointer);
      } finally {
        _free(pointer);
      }
    },
    // The field: made once, shown over the game for a code to copy (read-only, selected) or to
    // paste (empty, with a cancel button). Keys typed there stay there, so they do not steer the crow.
    showCodeField: function (value, editable) {
      var box = document.getElementById('save-code');
      if (!box) {
        box = document.createElement('div');
        box.id = 'save-code';
        box.setAttribute('role', 'dialog');
        box.style.cssText = 'position:fixed;inset:0;display:none;align-items:center;justify-content:center;' +
          'background:rgba(20,16,32,0.88);z-index:10;font:18px/1.5 sans-serif;color:#ffe9b0;touch-action:auto';
        box.innerHTML =
          '<form style="background:#2a2140;border:2px solid #c9a15a;border-radius:12px;padding:20px;' +
          'width:min(86vw,420px);box-sizing:border-box;text-align:center">' +
          '<label for="save-code-text" id="save-code-label" style="display:block;margin-bottom:12px"></label>' +
          '<input id="save-code-text" autocomplete="off" autocapitalize="characters" spellcheck="false" ' +
          'maxlength="64" style="width:100%;box-sizing:border-box;font:22px/1.4 monospace;padding:10px;' +
          'border-radius:8px;border:1px solid #c9a15a;background:#141020;color:#ffe9b0;text-align:center;' +
          '-webkit-user-select:text;user-select:text">' +
          '<div style="display:flex;gap:12px;justify-content:center;margin-top:16px">' +
          '<button type="button" id="save-code-cancel" style="min-width:96px;min-height:48px;font:18px sans-serif"></button>' +
          '<button type="submit" id="save-code-ok" style="min-width:96px;min-height:48px;font:18px sans-serif"></button>' +
          '</div></form>';
        document.body.appendChild(box);
        var stop = function (event) { event.stopPropagation(); };
        box.addEventListener('keydown', stop);
        box.addEventListener('keyup', stop);
        var input = document.getElementById('save-code-text');
        var close = function () { box.style.display = 'none'; input.blur(); };
        box.querySelector('form').addEventListener('submit', function (event) {
          event.preventDefault();
          close();
          if (!box.duskcrowEditable) return;
          DuskcrowPage.withCString(input.value, function (text) { _duskcrow_clipboard_text(text); });
        });
        document.getElementById('save-code-cancel').addEventListener('click', function () {
          close();
          _duskcrow_clipboard_gave_up();
        });
      }
      var field = document.getElementById('save-code-text');
      var words = DuskcrowPage.fieldWords;
      box.duskcrowEditable = editable;
      document.getElementById('save-code-label').textContent = editable ? words.paste : words.copy;
      document.getElementById('save-code-ok').textContent = editable ? words.ok : words.done;
      document.getElementById('save-code-cancel').textContent = words.cancel;
      document.getElementById('save-code-cancel').style.display = editable ? '' : 'none';
      field.value = value;
      field.readOnly = !editable;
      box.style.display = 'flex';
      field.focus();
      if (!editable) field.select();
    },
  },
  $DuskcrowPage__deps: ['$stringToNewUTF8', 'free'],

  // --- sound ---
  duskcrow_browser_resume_audio__deps: ['$DuskcrowPage'],
  duskcrow_browser_resume_audio: function () {
    DuskcrowPage.audioUnlocked = true;
    var context = DuskcrowPage.audioContext();
    if (context && context.state !== 'running') context.resume();
  },
  duskcrow_browser_suspend_audio__deps: ['$DuskcrowPage'],
  duskcrow_browser_suspend_audio: function () {
    var context = DuskcrowPage.audioContext();
    if (context) context.suspend();
  },
  duskcrow_browser_resume_audio_if_unlocked__deps: ['$DuskcrowPage'],
  duskcrow_browser_resume_audio_if_unlocked: function () {
    var context = DuskcrowPage.audioContext();
    if (DuskcrowPage.audioUnlocked && context) context.resume();
  },

  // --- the page and its lifecycle ---
  duskcrow_browser_listen_for_page_hide: function () {
    window.addEventListener('pagehide', function () { _duskcrow_page_visibility(1); });
    window.addEventListener('pageshow', function (event) { if (event.persisted) _duskcrow_page_visibility(0); });
  },
  duskcrow_browser_prefers_reduced_motion: function () {
    return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
  },
  duskcrow_browser_languages__deps: ['$stringToNewUTF8'],
  duskcrow_browser_languages: function () {
    var list = navigator.languages && navigator.languages.length ? navigator.languages
      : (navigator.language ? [navigator.language] : []);
    return stringToNewUTF8(list.join(','));
  },
  duskcrow_browser_shell_language__deps: ['$stringToNewUTF8'],
  duskcrow_browser_shell_language: function () {
    return stringToNewUTF8(document.documentElement.lang || '');
  },
  duskcrow_browser_query_value__deps: ['$stringToNewUTF8'],
  duskcrow_browser_query_value: function (name) {
    var value = new URLSearchParams(location.search).get(UTF8ToString(name));
    return value === null ? 0 : stringToNewUTF8(value);
  },
  duskcrow_browser_show_message: function (text) {
    var message = document.getElementById('message');
    var loading = document.getElementById('loading');
    if (loading) loading.remove();
    var canvas = document.getElementById('canvas');
    if (canvas) canvas.style.display = 'none';
    if (message) {
      message.textContent = UTF8ToString(text);
      message.style.display = 'flex';
    }
  },
  duskcrow_browser_mark_first_frame: function () {
    var hook = window.duskcrow = window.duskcrow || {};
    hook.firstFrameMs = performance.now();
    var loading = document.getElementById('loading');
    if (loading) loading.remove();
    console.log('duskcrow: first frame at ' + hook.firstFrameMs.toFixed(0) + ' ms');
  },

  // --- fingers and the layout ---
  // Fingers with the browser's fractional CSS pixels (html5.h's touch events cut them to whole
  // ones, which on a small screen makes the joystick's value jump by a hundredth). Each changed
  // finger reaches duskcrow_touch with the kind's number as C++ names it; preventing the default
  // stops scrolling, zooming, the long-press menu and the mouse events browsers make up from touches.
  duskcrow_browser_listen_for_touches: function (start, move, end, cancel) {
    var canvas = document.getElementById('canvas');
    var kinds = {touchstart: start, touchmove: move, touchend: end, touchcancel: cancel};
    var handle = function (event) {
      var box = DuskcrowPage.canvasBox || (DuskcrowPage.canvasBox = canvas.getBoundingClientRect());
      var kind = kinds[event.type];
      for (var i = 0; i < event.changedTouches.length; i++) {
        var touch = event.changedTouches[i];
        _duskcrow_touch(kind, touch.identifier, touch.clientX - box.left, touch.clientY - box.top);
      }
      event.preventDefault();
      // The browser lets sound start only inside a touchend (or a click), not a touchstart.
      if (kind === end) _duskcrow_browser_resume_audio();
    };
    for (var type in kinds) canvas.addEventListener(type, handle, {passive: false});
  },
  duskcrow_browser_listen_for_touches__deps: ['$DuskcrowPage', 'duskcrow_browser_resume_audio'],

  // The canvas is as tall as the visual viewport: on a phone the address bar grows and shrinks,
  // and 100vh is the height with it gone, so the bottom of the game would sit under the bar. A
  // pinch zoom also shrinks the visual viewport, but not the screen: only a change at scale 1 counts.
  duskcrow_browser_follow_visual_viewport: function () {
    var viewport = window.visualViewport;
    if (!viewport) return;
    var canvas = document.getElementById('canvas');
    var follow = function () {
      if (Math.abs(viewport.scale - 1) < 0.01) canvas.style.height = viewport.height + 'px';
    };
    viewport.addEventListener('resize', follow);
    follow();
  },
  // Reading the layout forces the browser to compute it: the page reads it only after the window,
  // the visual viewport or the screen's orientation changed, never on an ordinary frame.
  duskcrow_browser_listen_for_layout_changes__deps: ['$DuskcrowPage'],
  duskcrow_browser_listen_for_layout_changes: function () {
    var changed = function () {
      DuskcrowPage.canvasBox = null;
      _duskcrow_layout_changed();
    };
    window.addEventListener('resize', changed);
    window.addEventListener('orientationchange', changed);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', changed);
  },
  // CSS pixels of env(safe-area-inset-*), through a probe element of the page shell, into
  // out[0..3]: left, right, top, bottom.
  duskcrow_browser_safe_insets: function (out) {
    var probe = document.getElementById('safe-area');
    var style = probe ? getComputedStyle(probe) : null;
    var sides = style ? [style.paddingLeft, style.paddingRight, style.paddingTop, style.paddingBottom] : [];
    for (var i = 0; i < 4; i++) HEAPF64[(out >> 3) + i] = parseFloat(sides[i]) || 0;
  },

  // --- the files that come after the first screens ---
  // One package after the other so the first flight's come first: NAME.json lists each file's
  // place in NAME.data (as emscripten's file packager writes it). After the last, the page shell
  // may go on (it registers the offline copy only now, so that it does not compete with the
  // game's own downloads).
  duskcrow_browser_fetch_later_files__deps: ['$DuskcrowPage', '$FS'],
  duskcrow_browser_fetch_later_files: function () {
    var get = function (name, read) {
      return fetch(name).then(function (response) {
        if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
        return read(response);
      });
    };
    var tell = function (ok, more, why) {
      DuskcrowPage.withCString(why, function (text) { _duskcrow_later_files(ok, more, text); });
    };
    var fetchPackage = function (name) {
      return Promise.all([get(name + '.json', function (r) { return r.json(); }),
                          get(name + '.data', function (r) { return r.arrayBuffer(); })])
        .then(function (results) {
          var bytes = new Uint8Array(results[1]);
          results[0].files.forEach(function (file) {
            if (file.end > bytes.length) throw new Error(name + '.data is cut short at ' + file.filename);
            FS.mkdirTree(file.filename.substring(0, file.filename.lastIndexOf('/')));
            FS.writeFile(file.filename, bytes.subarray(file.start, file.end));
          });
          var hook = window.duskcrow = window.duskcrow || {};
          hook[name + 'FilesMs'] = performance.now();
          console.log('duskcrow: ' + name + ' files arrived at ' + hook[name + 'FilesMs'].toFixed(0) + ' ms');
        });
    };
    var packages = ['flight', 'later'];
    var next = function (i) {
      if (i === packages.length) {
        if (Module.onLaterFiles) Module.onLaterFiles();
        return;
      }
      var more = i + 1 < packages.length ? 1 : 0;
      fetchPackage(packages[i])
        .then(function () { tell(1, more, ''); })
        .catch(function (error) { tell(0, more, String(error && error.message || error)); })
        .then(function () { next(i + 1); });
    };
    next(0);
  },

  // --- saves in localStorage ---
  // Each answer fills a StorageAnswer: the text, or the browser's reason for refusing, or
  // neither (nothing stored).
  $DuskcrowStorage__deps: ['$DuskcrowPage', '$stringToNewUTF8'],
  $DuskcrowStorage: {
    answer: function (out, text, error) {
      HEAP32[out >> 2] = text === null ? 0 : stringToNewUTF8(text);
      HEAP32[(out >> 2) + 1] = error === null ? 0 : stringToNewUTF8(error);
    },
  },
  duskcrow_browser_storage_get__deps: ['$DuskcrowStorage'],
  duskcrow_browser_storage_get: function (key, out) {
    try {
      DuskcrowStorage.answer(out, window.localStorage.getItem(UTF8ToString(key)), null);
    } catch (e) {
      DuskcrowStorage.answer(out, null, DuskcrowPage.reasonOf(e));
    }
  },
  duskcrow_browser_storage_set__deps: ['$DuskcrowStorage'],
  duskcrow_browser_storage_set: function (key, text, length, out) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text, length));
      DuskcrowStorage.answer(out, null, null);
    } catch (e) {
      DuskcrowStorage.answer(out, null, DuskcrowPage.reasonOf(e));
    }
  },
  // Moves the key's value to the first "<key>.unreadable-<n>" not taken; the answer's text is that key.
  duskcrow_browser_storage_set_aside__deps: ['$DuskcrowStorage'],
  duskcrow_browser_storage_set_aside: function (key, out) {
    try {
      var name = UTF8ToString(key);
      var storage = window.localStorage;
      var value = storage.getItem(name);
      var n = 1;
      while (storage.getItem(name + '.unreadable-' + n) !== null) n++;
      var aside = name + '.unreadable-' + n;
      if (value !== null) storage.setItem(aside, value);
      storage.removeItem(name);
      DuskcrowStorage.answer(out, aside, null);
    } catch (e) {
      DuskcrowStorage.answer(out, null, DuskcrowPage.reasonOf(e));
    }
  },

  // --- vibration, the console, the clipboard ---
  duskcrow_browser_can_vibrate: function () {
    return typeof navigator.vibrate === 'function' ? 1 : 0;
  },
  duskcrow_browser_vibrate: function (first, pause, second) {
    if (!navigator.vibrate) return;
    try {
      navigator.vibrate(second > 0 ? [first, pause, second] : first);
    } catch (e) {
    }
  },
  duskcrow_browser_console_info: function (text, size) { console.info(UTF8ToString(text, size)); },
  duskcrow_browser_console_warn: function (text, size) { console.warn(UTF8ToString(text, size)); },
  duskcrow_browser_console_error: function (text, size) { console.error(UTF8ToString(text, size)); },

  duskcrow_browser_set_field_words__deps: ['$DuskcrowPage'],
  duskcrow_browser_set_field_words: function (paste, copy, ok, done, cancel) {
    DuskcrowPage.fieldWords = {paste: UTF8ToString(paste), copy: UTF8ToString(copy), ok: UTF8ToString(ok),
                               done: UTF8ToString(done), cancel: UTF8ToString(cancel)};
  },
  duskcrow_browser_ask_for_code__deps: ['$DuskcrowPage'],
  duskcrow_browser_ask_for_code: function () { DuskcrowPage.showCodeField('', true); },
  // Into the clipboard where the browser allows it, else into the field to copy by hand.
  duskcrow_browser_copy__deps: ['$DuskcrowPage'],
  duskcrow_browser_copy: function (text) {
    var value = UTF8ToString(text);
    var byHand = function () {
      DuskcrowPage.showCodeField(value, false);
      _duskcrow_clipboard_copied(0);
    };
    if (navigator.clipboard && window.isSecureContext) {
      navigator.clipboard.writeText(value).then(function () { _duskcrow_clipboard_copied(1); }, byHand);
    } else {
      byHand();
    }
  },

  // --- the test hook, window.duskcrow ---
  duskcrow_browser_install_test_hook__deps: ['$DuskcrowPage'],
  duskcrow_browser_install_test_hook: function () {
    var hook = window.duskcrow = window.duskcrow || {};
    hook.dumpState = function () { return JSON.parse(UTF8ToString(_duskcrow_dump_state())); };
    hook.gameTime = function () { return _duskcrow_game_time(); };
    hook.advanceTo = function (seconds) { _duskcrow_advance_to(seconds); };
    // CSS pixels from the page's top-left, as a finger would touch it; null when there is no such object.
    hook.rectOf = function (path) {
      var out = _malloc(32);
      var found = DuskcrowPage.withCString(path, function (text) { return _duskcrow_rect_of(text, out); });
      var rect = found ? {left: HEAPF64[out >> 3], top: HEAPF64[(out >> 3) + 1], right: HEAPF64[(out >> 3) + 2],
                          bottom: HEAPF64[(out >> 3) + 3]} : null;
      _free(out);
      return rect;
    };
    // The label's text while it shows; null when nothing shows there.
    hook.textOf = function (path) {
      var found = DuskcrowPage.withCString(path, function (text) { return _duskcrow_text_of(text); });
      return found ? UTF8ToString(found) : null;
    };
    hook.joystickRadius = function () { return _duskcrow_joystick_radius(); };
    hook.joystickDeadZone = function () { return _duskcrow_joystick_dead_zone(); };
    hook.medianFrameMs = function () { return _duskcrow_median_frame_ms(); };
    hook.joystickShown = function () { return _duskcrow_joystick_radius() > 0; };
    hook.audioState = function () {
      var context = DuskcrowPage.audioContext();
      return context ? context.state : 'none';
    };
  },
});
