// The program's input on the page: GLUT's keyboard, special-key, mouse and
// motion handlers. A key the page lets through reaches the keyboard handler
// as its character or the special-key handler as GLUT's code, as GLUT hands
// them on, and the browser does nothing more with it. The pointer, mouse, pen
// or finger alike, comes from pointer events on the canvas, and the handlers
// get its current position in CSS pixels: a drag turns the disc one degree
// per pixel however many events it takes. A drag belongs to the first
// finger alone: once a second lands, nothing turns until every finger is up,
// since a gesture of two is no drag. A canvas that moves under a held pointer
// (the page scrolled, resized or turned) does not turn the disc. The wheel is
// left to the browser; native GLUT hands it to the mouse handler as buttons
// the program ignores.
mergeInto(LibraryManager.library, {
  $pagePointer__deps: ['$callUserCallback', '$pageWindow'],
  $pagePointer: {
    // The program's mouse and motion handlers.
    mouseFunc: 0,
    motionFunc: 0,
    // The one pointer the program follows, the DOM buttons it holds, where
    // it was last reported, and where the canvas's top left was in the
    // viewport when its drag began.
    id: null,
    buttons: 0,
    x: 0,
    y: 0,
    originX: 0,
    originY: 0,
    // Every pointer down on the canvas (a Set, made in glutInit), and whether
    // a second one has ended the drag until all are up.
    down: null,
    blocked: false,

    // The GLUT button of each DOM button bit: left, right, middle.
    glutButtons: [[1, 0 /*GLUT_LEFT_BUTTON*/], [2, 2 /*GLUT_RIGHT_BUTTON*/], [4, 1 /*GLUT_MIDDLE_BUTTON*/]],

    // Hands GLUT's mouse handler every button that went down or up.
    report: function(buttons) {
      pagePointer.glutButtons.forEach(function(pair) {
        var bit = pair[0], was = (pagePointer.buttons & bit) != 0, now = (buttons & bit) != 0;
        if (was == now) return;
        pagePointer.buttons ^= bit;
        callUserCallback(function() {
          if (pagePointer.mouseFunc) {
            {{{ makeDynCall('viiii', 'pagePointer.mouseFunc') }}}(pair[1], now ? 0 /*GLUT_DOWN*/ : 1 /*GLUT_UP*/,
                                                         pagePointer.x, pagePointer.y);
          }
        });
      });
    },

    // Where the pointer is, in whole CSS pixels from where the canvas's top
    // left was when the drag began: only the pointer's own moves count, not
    // the canvas's under it.
    locate: function(event) {
      pagePointer.x = Math.floor(event.clientX - pagePointer.originX);
      pagePointer.y = Math.floor(event.clientY - pagePointer.originY);
    },

    // Lets go of the drag, as a release of every button.
    end: function() {
      pagePointer.report(0);
      pagePointer.id = null;
    },

    onDown: function(event) {
      if (!pageWindow.running()) return;
      event.preventDefault();
      Module['canvas'].setPointerCapture(event.pointerId);
      pagePointer.down.add(event.pointerId);
      if (pagePointer.down.size > 1) {
        if (pagePointer.id !== null) pagePointer.end();
        pagePointer.blocked = true;
      }
      if (pagePointer.blocked || pagePointer.id !== null) return;
      Module['canvas'].focus();
      pagePointer.id = event.pointerId;
      var box = Module['canvas'].getBoundingClientRect();
      pagePointer.originX = box.left;
      pagePointer.originY = box.top;
      pagePointer.locate(event);
      pagePointer.report(event.buttons);
    },

    onMove: function(event) {
      if (!pageWindow.running() || event.pointerId !== pagePointer.id) return;
      var x = pagePointer.x, y = pagePointer.y;
      pagePointer.locate(event);
      pagePointer.report(event.buttons);
      if (pagePointer.buttons == 0 || (pagePointer.x == x && pagePointer.y == y)) return;
      callUserCallback(function() {
        if (pagePointer.motionFunc) {
          {{{ makeDynCall('vii', 'pagePointer.motionFunc') }}}(pagePointer.x, pagePointer.y);
        }
      });
    },

    onUp: function(event) {
      pagePointer.down.delete(event.pointerId);
      if (pagePointer.down.size == 0) pagePointer.blocked = false;
      if (event.pointerId !== pagePointer.id) return;
      if (pageWindow.running()) {
        pagePointer.locate(event);
        pagePointer.report(event.type == 'pointerup' ? event.buttons : 0);
      }
      if (pagePointer.buttons == 0) pagePointer.id = null;
    },
  },

  $pageKeys__deps: ['$pagePointer'],
  $pageKeys: {
    // The program's keyboard and special-key handlers.
    keyboardFunc: 0,
    specialFunc: 0,

    // GLUT's code of a special key, by the browser's key code: F1 to F12,
    // then the arrows, Page Up, Page Down, Home, End and Insert.
    special: function(keyCode) {
      if (keyCode >= 112 && keyCode <= 123) return keyCode - 111;
      var index = [37, 38, 39, 40, 33, 34, 36, 35, 45].indexOf(keyCode);
      return index < 0 ? null : 100 + index;
    },

    // The character of a key with none of Ctrl, Alt and Meta: a digit, a
    // letter in its case, backspace, tab, return, Esc or space.
    character: function(event) {
      var keyCode = event.keyCode;
      if (event.ctrlKey || event.altKey || event.metaKey) return null;
      if (keyCode >= 48 && keyCode <= 57) return keyCode;
      if (keyCode >= 65 && keyCode <= 90) return event.shiftKey ? keyCode : keyCode + 32;
      return [8, 9, 13, 27, 32].indexOf(keyCode) < 0 ? null : keyCode;
    },

    onDown: function(event) {
      var special = pageKeys.special(event.keyCode);
      var character = special === null ? pageKeys.character(event) : null;
      var x = pagePointer.x, y = pagePointer.y;
      if (special !== null && pageKeys.specialFunc) {
        event.preventDefault();
        {{{ makeDynCall('viii', 'pageKeys.specialFunc') }}}(special, x, y);
      } else if (character !== null && pageKeys.keyboardFunc) {
        event.preventDefault();
        {{{ makeDynCall('viii', 'pageKeys.keyboardFunc') }}}(character, x, y);
      }
    },
  },

  glutInit__deps: ['$pagePointer', '$pageKeys', '$callUserCallback', '$pageWindow'],
  glutInit: function(argcp, argv) {
    function keys(handler) {
      return function(event) {
        if (pageWindow.running()) callUserCallback(function() { handler(event); });
      };
    }
    var onKeydown = keys(pageKeys.onDown);
    window.addEventListener('keydown', onKeydown, true);
    pageWindow.releases.push(function() {
      window.removeEventListener('keydown', onKeydown, true);
    });
    var canvas = Module['canvas'];
    pagePointer.down = new Set();
    canvas.addEventListener('pointerdown', pagePointer.onDown);
    canvas.addEventListener('pointermove', pagePointer.onMove);
    canvas.addEventListener('pointerup', pagePointer.onUp);
    canvas.addEventListener('pointercancel', pagePointer.onUp);
    canvas.addEventListener('lostpointercapture', pagePointer.onUp);
    // A key the page's own controls stand for, as if typed on the keyboard.
    Module['pressKey'] = keys(function(keyCode) {
      pageKeys.onDown({keyCode: keyCode, preventDefault: function() {}});
    });
  },

  glutKeyboardFunc__deps: ['$pageKeys'],
  glutKeyboardFunc: function(func) {
    pageKeys.keyboardFunc = func;
  },

  glutSpecialFunc__deps: ['$pageKeys'],
  glutSpecialFunc: function(func) {
    pageKeys.specialFunc = func;
  },

  glutMouseFunc__deps: ['$pagePointer'],
  glutMouseFunc: function(func) {
    pagePointer.mouseFunc = func;
  },

  glutMotionFunc__deps: ['$pagePointer'],
  glutMotionFunc: function(func) {
    pagePointer.motionFunc = func;
  },
});
