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
  // The page's own texts, shown before the game's data (and its string tables) has arrived or when
  // it cannot come, in the five languages of the game. The language is the browser's first that the
  // game speaks, read by the game's rule (a language's other regions read its table, Portuguese reads
  // Brazil's); the player's stored choice is the game's to apply once it runs.
  const pageTexts = {
    en: {
      loading: 'Loading…', starting: 'Starting…',
      turnTitle: 'Turn your device', turnText: 'Tidy Rooms is played in landscape.',
      downloadTitle: 'The game could not be downloaded', downloadText: 'Check the connection, then try again.',
      tryAgain: 'Try again',
      fileTitle: 'Open Tidy Rooms from a web address',
      fileText: 'This page was opened as a file, and a browser runs no game from a file. Serve its folder ' +
                '(scripts/web --serve) and open the address that prints.',
      wasmTitle: 'This browser cannot run Tidy Rooms',
      wasmText: 'It needs WebAssembly with tail calls: a current Chrome, Edge, Firefox or Safari runs it.',
      webglTitle: 'This browser cannot draw Tidy Rooms',
      webglText: 'It has no WebGL, or it is turned off. Turn on hardware acceleration, or try another browser.',
      stoppedTitle: 'Tidy Rooms stopped', stoppedText: 'Something went wrong ({what}). Reload the page to play on.',
      reload: 'Reload',
      thanksTitle: 'Thanks for playing', thanksText: 'Your progress is saved.', playAgain: 'Play again',
    },
    es: {
      loading: 'Cargando…', starting: 'Empezando…',
      turnTitle: 'Gira tu dispositivo', turnText: 'Tidy Rooms se juega en horizontal.',
      downloadTitle: 'No se pudo descargar el juego', downloadText: 'Revisa la conexión y vuelve a intentarlo.',
      tryAgain: 'Reintentar',
      fileTitle: 'Abre Tidy Rooms desde una dirección web',
      fileText: 'Esta página se abrió como archivo, y un navegador no ejecuta juegos desde un archivo. Sirve su ' +
                'carpeta (scripts/web --serve) y abre la dirección que aparece.',
      wasmTitle: 'Este navegador no puede ejecutar Tidy Rooms',
      wasmText: 'Necesita WebAssembly con llamadas de cola: lo ejecuta un Chrome, Edge, Firefox o Safari actual.',
      webglTitle: 'Este navegador no puede dibujar Tidy Rooms',
      webglText: 'No tiene WebGL o está desactivado. Activa la aceleración por hardware o prueba otro navegador.',
      stoppedTitle: 'Tidy Rooms se ha detenido', stoppedText: 'Algo salió mal ({what}). Recarga la página para seguir jugando.',
      reload: 'Recargar',
      thanksTitle: '¡Gracias por jugar!', thanksText: 'Tu progreso está guardado.', playAgain: 'Jugar otra vez',
    },
    de: {
      loading: 'Lädt…', starting: 'Startet…',
      turnTitle: 'Dreh dein Gerät', turnText: 'Tidy Rooms spielt man im Querformat.',
      downloadTitle: 'Das Spiel konnte nicht geladen werden', downloadText: 'Prüf die Verbindung und versuch es noch einmal.',
      tryAgain: 'Nochmal versuchen',
      fileTitle: 'Öffne Tidy Rooms über eine Webadresse',
      fileText: 'Diese Seite wurde als Datei geöffnet, und ein Browser startet kein Spiel aus einer Datei. Stell ' +
                'ihren Ordner bereit (scripts/web --serve) und öffne die angezeigte Adresse.',
      wasmTitle: 'Dieser Browser kann Tidy Rooms nicht ausführen',
      wasmText: 'Er braucht WebAssembly mit Tail Calls: ein aktuelles Chrome, Edge, Firefox oder Safari kann das.',
      webglTitle: 'Dieser Browser kann Tidy Rooms nicht zeichnen',
      webglText: 'Er hat kein WebGL, oder es ist aus. Schalte die Hardwarebeschleunigung ein oder nimm einen anderen Browser.',
      stoppedTitle: 'Tidy Rooms wurde beendet', stoppedText: 'Etwas ist schiefgelaufen ({what}). Lade die Seite neu, um weiterzuspielen.',
      reload: 'Neu laden',
      thanksTitle: 'Danke fürs Spielen!', thanksText: 'Dein Fortschritt ist gespeichert.', playAgain: 'Nochmal spielen',
    },
    fr: {
      loading: 'Chargement…', starting: 'Démarrage…',
      turnTitle: 'Tourne ton appareil', turnText: 'Tidy Rooms se joue à l’horizontale.',
      downloadTitle: 'Le jeu n’a pas pu être téléchargé', downloadText: 'Vérifie la connexion, puis réessaie.',
      tryAgain: 'Réessayer',
      fileTitle: 'Ouvre Tidy Rooms depuis une adresse web',
      fileText: 'Cette page a été ouverte comme un fichier, et un navigateur ne lance aucun jeu depuis un fichier. ' +
                'Sers son dossier (scripts/web --serve) et ouvre l’adresse affichée.',
      wasmTitle: 'Ce navigateur ne peut pas lancer Tidy Rooms',
      wasmText: 'Il faut WebAssembly avec les appels terminaux : un Chrome, Edge, Firefox ou Safari récent le lance.',
      webglTitle: 'Ce navigateur ne peut pas dessiner Tidy Rooms',
      webglText: 'Il n’a pas de WebGL, ou il est désactivé. Active l’accélération matérielle, ou essaie un autre navigateur.',
      stoppedTitle: 'Tidy Rooms s’est arrêté', stoppedText: 'Un problème est survenu ({what}). Recharge la page pour continuer.',
      reload: 'Recharger',
      thanksTitle: 'Merci d’avoir joué !', thanksText: 'Ta progression est enregistrée.', playAgain: 'Rejouer',
    },
    'pt-BR': {
      loading: 'Carregando…', starting: 'Iniciando…',
      turnTitle: 'Gire o aparelho', turnText: 'Tidy Rooms é jogado na horizontal.',
      downloadTitle: 'Não foi possível baixar o jogo', downloadText: 'Confira a conexão e tente de novo.',
      tryAgain: 'Tentar de novo',
      fileTitle: 'Abra Tidy Rooms por um endereço da web',
      fileText: 'Esta página foi aberta como arquivo, e um navegador não roda jogos a partir de um arquivo. Sirva a ' +
                'pasta (scripts/web --serve) e abra o endereço que aparecer.',
      wasmTitle: 'Este navegador não roda Tidy Rooms',
      wasmText: 'Ele precisa de WebAssembly com chamadas de cauda: um Chrome, Edge, Firefox ou Safari atual roda.',
      webglTitle: 'Este navegador não consegue desenhar Tidy Rooms',
      webglText: 'Ele não tem WebGL, ou está desligado. Ligue a aceleração por hardware ou tente outro navegador.',
      stoppedTitle: 'Tidy Rooms parou', stoppedText: 'Algo deu errado ({what}). Recarregue a página para continuar.',
      reload: 'Recarregar',
      thanksTitle: 'Obrigado por jogar!', thanksText: 'Seu progresso está salvo.', playAgain: 'Jogar de novo',
    },
  };
  // The browser's preferred languages in its order of preference, each a well-formed tag.
  function browserLanguages() {
    return (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language])
      .filter((l) => typeof l === 'string' && /^[A-Za-z0-9-]+$/.test(l));
  }
  function pageLanguage() {
    for (const code of browserLanguages()) {
      const base = code.split('-')[0].toLowerCase();
      if (base === 'pt') return 'pt-BR';
      if (pageTexts[base]) return base;
    }
    return 'en';
  }
  const language = pageLanguage();
  const texts = pageTexts[language];
  document.documentElement.lang = language;
  statusLine.textContent = texts.loading;
  turn.querySelector('h1').textContent = texts.turnTitle;
  turn.querySelector('p').textContent = texts.turnText;
  message.querySelector('.again').textContent = texts.tryAgain;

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
    fail(texts.downloadTitle, texts.downloadText, texts.tryAgain);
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
    fail(texts.fileTitle, texts.fileText);
    return;
  }
  if (typeof WebAssembly !== 'object' || !WebAssembly.validate(tailCallModule)) {
    fail(texts.wasmTitle, texts.wasmText);
    return;
  }
  if (!hasWebGL()) {
    fail(texts.webglTitle, texts.webglText);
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
    const languages = browserLanguages();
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
      statusLine.textContent = texts.loading;
    } else if (text.startsWith('Running')) {
      setProgress(1);
      statusLine.textContent = texts.starting;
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
      else fail(texts.stoppedTitle, texts.stoppedText.replace('{what}', what), texts.reload);
    },
    onFirstFrame: () => {
      started = true;
      loading.hidden = true;
      window.tidyFirstFrameAt = performance.now();
      updatePause();
    },
    onRunEnded: (code) => {
      window.tidyExitCode = code;
      showCard(texts.thanksTitle, texts.thanksText, texts.playAgain);
    },
  };
  updatePause();
  const script = document.createElement('script');
  script.src = 'tidyrooms.js';
  script.onerror = downloadFailed;
  document.body.appendChild(script);
})();
