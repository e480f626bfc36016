'use strict';
// The page around Tidy Rooms (tidyrooms.js, .wasm, .data beside it).
//
// - The query string is the game's command line: index.html?autoplay&room=1&seed=5 runs
//   `--autoplay --room 1 --seed 5`; the page adds --verbose, so the debug log (the `scene:` lines)
//   reaches the console with every other line the game prints. A device that asks for less motion
//   (prefers-reduced-motion) adds --prefer-reduced-motion.
// - The canvas fills the screen at the device's pixel ratio (SDL sizes it from its CSS size).
// - A hidden page, or a portrait screen under the "turn your device" card, pauses and mutes the game
//   as a minimised window does on the desktop; back in view and in landscape, it resumes.
// - The first touch asks for full screen (and landscape); any touch or click lets the sound play.
// - The browser's back gesture or button is the game's back key, once the player has touched the page.
// - A page that cannot run the game says why, in the game's own look, instead of a blank canvas.
(function () {
  const byId = (id) => document.getElementById(id);
  const loading = byId('loading');
  const turn = byId('turn');
  const message = byId('message');
  const fill = loading.querySelector('.fill');
  const bar = loading.querySelector('.bar');
  const statusLine = loading.querySelector('.status');
  let started = false;  // the game has drawn its first frame
  let stopped = false;  // a card says why the game cannot go on

  function showCard(title, text, action) {
    stopped = true;
    loading.hidden = true;
    turn.hidden = true;
    message.querySelector('.title').textContent = title;
    message.querySelector('.text').textContent = text;
    const button = message.querySelector('.again');
    button.hidden = !action;
    if (action) {
      button.textContent = action;
      button.onclick = () => location.reload();
    }
    message.hidden = false;
  }

  function fail(title, text, action) {
    if (stopped) return;
    showCard(title, text, action);
    console.error('tidyrooms: ' + title + ': ' + text);
  }

  function downloadFailed() {
    fail('The game could not be downloaded', 'Check the connection, then try again.', 'Try again');
  }

  // A module whose one function ends in a tail call (return_call): browsers without tail calls,
  // which the game's sequences need, refuse it.
  const tailCallModule = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0,
                                         10, 6, 1, 4, 0, 18, 0, 11]);

  function hasWebGL() {
    try {
      const probe = document.createElement('canvas');
      return !!(probe.getContext('webgl') || probe.getContext('experimental-webgl'));
    } catch (e) {
      return false;
    }
  }

  if (location.protocol === 'file:') {
    fail('Open Tidy Rooms from a web address',
         'This page was opened as a file, and a browser runs no game from a file. Serve its folder ' +
         '(scripts/web --serve) and open the address that prints.');
    return;
  }
  if (typeof WebAssembly !== 'object' || !WebAssembly.validate(tailCallModule)) {
    fail('This browser cannot run Tidy Rooms',
         'It needs WebAssembly with tail calls: a current Chrome, Edge, Firefox or Safari runs it.');
    return;
  }
  if (!hasWebGL()) {
    fail('This browser cannot draw Tidy Rooms',
         'It has no WebGL, or it is turned off. Turn on hardware acceleration, or try another browser.');
    return;
  }

  function optionsFromQuery(search) {
    const args = [];
    for (const [key, value] of new URLSearchParams(search)) {
      if (!key) continue;
      args.push('--' + key);
      if (value !== '') args.push(value);
    }
    if (!args.includes('--verbose')) args.push('--verbose');
    // The device's wish for less motion is the switch's default; a choice the player stored wins.
    if (window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches &&
        !args.includes('--prefer-reduced-motion')) {
      args.push('--prefer-reduced-motion');
    }
    // The browser's preferred languages stand for the system's: the game picks the first it speaks.
    const languages = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language])
      .filter((l) => typeof l === 'string' && /^[A-Za-z0-9-]+$/.test(l));
    if (!args.includes('--locales') && languages.length) args.push('--locales', languages.join(','));
    return args;
  }

  // The game's standard error holds its warnings and errors (and, with --verbose, the debug log).
  function printErr(line) {
    if (line.startsWith('error: ') || line.startsWith('tidyrooms: ')) console.error(line);
    else if (line.startsWith('warning: ')) console.warn(line);
    else console.log(line);
  }

  function setProgress(fraction) {
    const percent = Math.round(Math.max(0, Math.min(1, fraction)) * 100);
    fill.style.width = percent + '%';
    bar.setAttribute('aria-valuenow', String(percent));
  }

  // emscripten reports the data download as "Downloading data... (loaded/total)".
  function setStatus(text) {
    if (started || stopped || !text) return;
    const counts = /\((\d+)\/(\d+)\)/.exec(text);
    if (counts) {
      setProgress(0.95 * Number(counts[1]) / Math.max(1, Number(counts[2])));
      statusLine.textContent = 'Loading…';
    } else if (text.startsWith('Running')) {
      setProgress(1);
      statusLine.textContent = 'Starting…';
    }
  }

  // --- pause: hidden, or portrait under the card
  const portrait = window.matchMedia('(orientation: portrait)');
  function updatePause() {
    turn.hidden = stopped || !portrait.matches;
    if (!started || stopped) return;
    Module._tidy_set_page_paused(document.hidden || portrait.matches ? 1 : 0);
  }
  portrait.addEventListener('change', updatePause);
  // Hiding pauses at once. Coming back waits for SDL's own "shown", which resumes, so that a
  // portrait screen's pause comes after it.
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) updatePause();
    else setTimeout(updatePause, 0);
  });

  // --- the player's touches: full screen, sound, the back key
  function resumeSound() {
    const audio = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
  }
  function armBackKey() {
    // Browsers skip history entries a page made without the player's touch: made here, it holds.
    if (!(history.state && history.state.tidyrooms)) history.pushState({ tidyrooms: true }, '');
  }
  function onGesture() {
    resumeSound();
    if (started) armBackKey();
  }
  function firstTouch() {
    document.removeEventListener('touchend', firstTouch);
    const root = document.documentElement;
    if (!root.requestFullscreen || document.fullscreenElement) return;
    root.requestFullscreen({ navigationUI: 'hide' })
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
      .catch(() => {});
  }
  document.addEventListener('touchend', firstTouch);
  for (const kind of ['touchend', 'mouseup', 'keydown']) document.addEventListener(kind, onGesture);
  window.addEventListener('popstate', () => {
    if (started && !stopped) Module._tidy_back();
  });
  document.addEventListener('contextmenu', (e) => e.preventDefault());
  document.addEventListener('gesturestart', (e) => e.preventDefault());

  // --- the game
  window.addEventListener('error', () => {
    if (!started) downloadFailed();
  });
  window.Module = {
    arguments: optionsFromQuery(location.search),
    canvas: byId('canvas'),
    print: (line) => console.log(line),
    printErr,
    setStatus,
    onAbort: (what) => {
      if (!started) downloadFailed();
      else fail('Tidy Rooms stopped', 'Something went wrong (' + what + '). Reload the page to play on.', 'Reload');
    },
    onFirstFrame: () => {
      started = true;
      loading.hidden = true;
      window.tidyFirstFrameAt = performance.now();
      updatePause();
    },
    onRunEnded: (code) => {
      window.tidyExitCode = code;
      showCard('Thanks for playing', 'Your progress is saved.', 'Play again');
    },
  };
  updatePause();
  const script = document.createElement('script');
  script.src = 'tidyrooms.js';
  script.onerror = downloadFailed;
  document.body.appendChild(script);
})();
