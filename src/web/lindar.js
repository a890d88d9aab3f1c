// The page: views and commands over the core's session (lindar-core.js); every verdict and time is the core's.
'use strict';

(() => {
  const TAPE_CELLS = 41;
  const MAX_LINK_BYTES = 1 << 20;  // what a link may unpack to: more than any machine or test set file

  let Session = null;
  let session = null;
  let tapeFirst = null;  // the leftmost cell the tape views show
  let currentTest = 0;   // the test of the set loaded into the situation, 0 for none

  const $ = (id) => document.getElementById(id);

  // An element with text content only: texts from files and links never become markup.
  function el(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function status(text) {
    $('status').textContent = new Date().toLocaleTimeString('et-EE') + ' ' + text;
  }

  // The messages the core showed since the last look, as boxes above the panels.
  function showMessages(extra) {
    const list = session ? session.takeMessages() : [];
    if (extra) list.push(extra);
    for (const m of list) {
      const box = el('div', 'message');
      const close = el('button', '', '×');
      close.type = 'button';
      close.title = 'Sulge';
      close.addEventListener('click', () => box.remove());
      box.append(close, el('b', '', m.title + ':'), document.createTextNode(m.text));
      $('messages').append(box);
    }
  }

  // ---- the machine's table ----

  let editing = null;  // {input, column, row} while a cell is being typed

  function commitEdit() {
    if (!editing) return;
    const { input, column, row } = editing;
    editing = null;
    session.setCellText(column, row, input.value);
    showMessages();
  }

  function cancelEdit() {
    editing = null;
    renderTable();
  }

  function startEdit(td, column, row) {
    if (editing) commitEdit();
    const input = document.createElement('input');
    const text = session.cellText(column, row);
    input.value = column > session.symbolCount() ? text : text.trim();
    td.textContent = '';
    td.append(input);
    editing = { input, column, row };
    input.focus();
    input.select();
    input.addEventListener('keydown', (e) => {
      if (e.key === 'Enter' || e.key === 'Tab') {
        e.preventDefault();
        commitEdit();
        refresh();
      } else if (e.key === 'Escape') {
        cancelEdit();
      }
    });
    input.addEventListener('blur', () => {
      if (editing && editing.input === input) {
        commitEdit();
        refresh();
      }
    });
  }

  function renderTable() {
    const table = $('table');
    table.textContent = '';
    const n = session.symbolCount();
    const head = el('tr');
    for (let c = 0; c <= n + 1; ++c) head.append(el('th', '', session.cellText(c, 0).trim()));
    table.append(head);
    // The rows in use and one more to type into.
    const rows = Math.min(999, Math.max(session.lastUsedRow() + 1, 1));
    const next = nextCommand();
    for (let r = 1; r <= rows; ++r) {
      const tr = el('tr');
      tr.append(el('td', 'rowHeader', session.cellText(0, r).trim()));
      for (let c = 1; c <= n + 1; ++c) {
        const td = el('td', c > n ? 'commentCell' : 'cell', session.cellText(c, r));
        td.dataset.column = c;
        td.dataset.row = r;
        if (next && next.row === r && next.column === c) td.style.background = Session.colour(1);
        td.addEventListener('click', () => startEdit(td, c, r));
        tr.append(td);
      }
      table.append(tr);
    }
  }

  // The cell of the command that runs next: the state's row, the column of the symbol under the head.
  function nextCommand() {
    const state = session.state();
    if (state < 1 || (session.oneWay() && session.headPlace() < 0)) return null;
    const symbol = session.blankAlphabet().indexOf(session.runningTape(session.headPlace(), 1));
    return symbol < 0 ? null : { row: state, column: symbol + 1 };
  }

  // ---- the situation ----

  // Keeps the head in view as the editor does: a view that shows it (not at an edge) stays; near cell 0
  // of a one-way tape, cell 0 comes second; otherwise the head is centred.
  function placeTapes() {
    const p = session.headPlace();
    if (tapeFirst !== null && tapeFirst < p && p < tapeFirst + TAPE_CELLS - 1) return;
    if (session.oneWay() && p >= 0 && p < TAPE_CELLS - 2) tapeFirst = -1;
    else tapeFirst = p - Math.floor(TAPE_CELLS / 2);
  }

  function renderTape(box, text, head) {
    box.textContent = '';
    for (let i = 0; i < text.length; ++i) {
      const cell = tapeFirst + i;
      const off = session.oneWay() && cell < 0;
      const span = el('span', (off ? 'off' : '') + (cell === head ? ' head' : ''), off ? ' ' : text[i]);
      span.title = 'Lahter ' + cell;
      box.append(span);
    }
  }

  function renderSituation() {
    placeTapes();
    $('timeMoment').textContent = session.timeMoment();
    $('timeLimit').textContent = session.timeLimit();
    $('state').textContent = session.letters().charAt(0) + session.state();
    $('headPlace').textContent = session.headPlace();
    renderTape($('answerTape'), session.answerTape(tapeFirst, TAPE_CELLS), session.answerHead());
    renderTape($('runningTape'), session.runningTape(tapeFirst, TAPE_CELLS), session.headPlace());
    const reason = session.stopReason();
    $('report').hidden = reason === '';
    $('report').style.background = reason ? Session.verdictColour(session.verdictKind()) : '';
    $('report').dataset.verdict = session.verdictKind();
    $('stopReason').textContent = reason;
    $('comment').textContent = session.comment();
  }

  // ---- the test set ----

  function renderTests() {
    const body = $('tests').querySelector('tbody');
    body.textContent = '';
    const has = session.hasTestSet();
    $('testSetName').textContent = has ? '— ' + session.testSetName() : '(puudub)';
    $('testSetDescription').textContent = has ? session.testSetDescription() : '';
    const count = session.testCount();
    for (let i = 1; i <= count; ++i) {
      const t = session.testRow(i);
      const tr = el('tr', i === currentTest ? 'current' : '');
      tr.dataset.position = t.position;
      tr.dataset.verdict = t.verdict;
      tr.dataset.time = t.time;
      if (t.verdict !== 0) tr.style.background = Session.verdictColour(t.verdict);
      tr.append(el('td', '', String(t.position)), el('td', 'tape', t.initialTape), el('td', 'tape', t.answerTape),
                el('td', 'time', t.verdict !== 0 ? String(t.time) : ''), el('td', 'text', t.text));
      tr.title = 'Pea algselt kohal ' + t.initialHead + ', vastuses kohal ' + t.answerHead + '; ajapiir ' + t.timeLimit;
      Object.assign(tr.dataset, { initialHead: t.initialHead, answerHead: t.answerHead, timeLimit: t.timeLimit });
      tr.addEventListener('click', () => {
        if (session.loadTest(i)) {
          currentTest = i;
          tapeFirst = null;
          status('Test nr. ' + i + ' on situatsioonis.');
          refresh();
        }
      });
      body.append(tr);
    }
    $('testSummary').textContent = has
      ? 'Teste ' + count + ', läbis ' + session.passed() + ', ei läbinud ' + session.failed()
      : '';
    $('testSummary').dataset.passed = session.passed();
    $('testSummary').dataset.failed = session.failed();
  }

  function refresh() {
    $('machineName').textContent = session.machineName();
    $('modified').textContent = session.modified() ? '(muudetud)' : '';
    $('taskTypeName').textContent = session.taskTypeName();
    $('blankAlphabet').textContent = session.blankAlphabet();
    $('letters').textContent = session.letters();
    if (document.activeElement !== $('description')) $('description').value = session.description();
    if (document.activeElement !== $('targetTime')) $('targetTime').value = session.timeMoment();
    if (!editing) renderTable();
    renderSituation();
    renderTests();
    showMessages();
  }

  // ---- commands ----

  // Every command first takes a cell being typed into the machine, as the editor commits pending edits.
  function command(message, action) {
    return () => {
      commitEdit();
      if (message) status(message);
      action();
      refresh();
    };
  }

  const stepForward = command('Masin töötab sammu edasi.', () => session.stepForward());
  const stepBack = command('', () => {
    status(session.stepBack() ? 'Masin läheb tööga sammu tagasi.' : 'Masin ei saa tööga sammu tagasi minna.');
  });
  const runBlind = command('Masin pannakse pimesi tööle.', () => session.runBlind());
  const restart = command('Masin alustab tööd algusest.', () => session.restart());
  const runToTime = command('Minnakse sisestatud ajamomendini.',
                            () => session.runToTimeMoment(Math.max(0, parseInt($('targetTime').value, 10) || 0)));
  const runTests = command('', () => {
    if (!session.hasTestSet()) {
      status('Testide hulka ei ole.');
      return;
    }
    session.runTests();
    status('Testid on läbi: läbis ' + session.passed() + ', ei läbinud ' + session.failed() + '.');
  });
  const undo = command('', () => status(session.undo() ? 'Muudatus on tühistatud.' : 'Pole midagi tühistada.'));
  const redo = command('', () => status(session.redo() ? 'Muudatus on taastatud.' : 'Pole midagi taastada.'));

  function baseName(name) {
    return name.replace(/^.*[\\/]/, '');
  }

  function download(bytes, name) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }

  function fileNameFor(name, extension, fallback) {
    const base = baseName(name);
    return base.toLowerCase().endsWith(extension) ? base : fallback + extension;
  }

  // Before a command replaces unsaved work: false when the user keeps it. Saving here is a download, so
  // the page asks only whether to leave the changes.
  function mayReplace(machine, tests) {
    const lost = [];
    if (machine && session.modified()) lost.push('masinas');
    if (tests && session.testSetModified()) lost.push('testide hulgas');
    return lost.length === 0 || confirm('Salvestamata muudatused ' + lost.join(' ja ') + ' lähevad kaduma. Kas jätkata?');
  }

  // Opens a machine (.lnd) or test set (.tes) file's bytes; names decide which.
  function openBytes(bytes, name) {
    commitEdit();
    if (name.toLowerCase().endsWith('.tes')) {
      session.openTestSet(bytes, name);
      currentTest = 0;
      status('Testide hulk ' + name + ' on avatud.');
    } else {
      session.openMachine(bytes, name);
      tapeFirst = null;
      status('Masin ' + name + ' on avatud.');
    }
    refresh();
  }

  async function openFiles(files) {
    // Machines before test sets, so that a set dropped with its machine is bound to it.
    const isSet = (file) => file.name.toLowerCase().endsWith('.tes');
    const sorted = [...files].sort((a, b) => isSet(a) - isSet(b));
    if (!mayReplace(sorted.some((f) => !isSet(f)), sorted.some(isSet))) return;
    for (const file of sorted) openBytes(new Uint8Array(await file.arrayBuffer()), file.name);
  }

  function openExample(name) {
    commitEdit();
    if (!session.openExample(name)) {
      showMessages({ title: 'Viga', text: 'Näidet "' + name + '" ei ole.' });
      return false;
    }
    currentTest = session.testCount() > 0 ? 1 : 0;
    tapeFirst = null;
    status('Näide ' + name + ' on avatud.');
    refresh();
    return true;
  }

  // ---- links ----

  async function pipeBytes(bytes, stream, limit) {
    const reader = new Blob([bytes]).stream().pipeThrough(stream).getReader();
    const chunks = [];
    let total = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      total += value.length;
      if (total > limit) {
        await reader.cancel();
        throw new Error('too long');
      }
      chunks.push(value);
    }
    const out = new Uint8Array(total);
    let at = 0;
    for (const c of chunks) {
      out.set(c, at);
      at += c.length;
    }
    return out;
  }

  function toBase64Url(bytes) {
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function fromBase64Url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('not base64url');
    const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    return Uint8Array.from(binary, (c) => c.charCodeAt(0));
  }

  const pack = async (bytes) => toBase64Url(await pipeBytes(bytes, new CompressionStream('deflate-raw'), Infinity));
  const unpack = (text) => pipeBytes(fromBase64Url(text), new DecompressionStream('deflate-raw'), MAX_LINK_BYTES);

  async function shareLink() {
    commitEdit();
    if (typeof CompressionStream === 'undefined') {
      showMessages({ title: 'Viga', text: 'See brauser ei oska linki pakkida; masina saab salvestada failina.' });
      return;
    }
    let fragment = 'm=' + await pack(session.machineFile());
    if ($('shareTests').checked && session.hasTestSet()) fragment += '&t=' + await pack(session.testSetFile());
    const link = location.href.replace(/#.*$/, '') + '#' + fragment;
    history.replaceState(null, '', '#' + fragment);
    $('link').value = link;
    $('link').dataset.length = link.length;
    status('Link on aadressiribal ja väljal (' + link.length + ' märki).');
    try {
      await navigator.clipboard.writeText(link);
    } catch (e) {
      // Without the clipboard the link is still in the field and the address bar.
    }
  }

  // The fragment is outside input: its parts reach the core only through the machine and test-set readers.
  async function openFragment() {
    const params = new URLSearchParams(location.hash.slice(1));
    let opened = true;
    if (params.has('example')) {
      opened = openExample(params.get('example'));
    } else if (params.has('m')) {
      try {
        const machine = await unpack(params.get('m'));
        const tests = params.has('t') ? await unpack(params.get('t')) : null;
        session.closeTestSet();
        session.openMachine(machine, 'lingist.lnd');
        if (tests) session.openTestSet(tests, 'lingist.tes');
        currentTest = 0;
        if (session.testCount() > 0 && session.loadTest(1)) currentTest = 1;
        tapeFirst = null;
        status('Masin on avatud lingist.');
      } catch (e) {
        opened = false;
        showMessages({ title: 'Viga', text: 'Lingis olevat masinat ei õnnestunud lugeda: link on vigane või liiga pikk.' });
      }
      refresh();
    }
    if (opened && params.get('run') === 'blind') runBlind();
    if (opened && params.get('run') === 'tests') runTests();
  }

  // ---- keys, buttons, drag and drop ----

  // The editor's function keys work everywhere; where a browser keeps one for itself, the page's own
  // letter keys (outside text fields) do the same.
  function onKey(e) {
    const keys = { F7: stepForward, F8: stepBack, F9: e.ctrlKey ? runTests : runBlind, F10: restart };
    const letters = { e: stepForward, t: stepBack, p: runBlind, a: restart, k: runTests };
    const inText = e.target instanceof HTMLInputElement || e.target instanceof HTMLSelectElement;
    let action = e.altKey || e.shiftKey ? undefined : keys[e.key];
    if (!action && !e.altKey && !inText) {
      const k = e.key.toLowerCase();
      if (e.ctrlKey && k === 'z') action = undo;
      else if (e.ctrlKey && k === 'y') action = redo;
      else if (!e.ctrlKey && !e.metaKey) action = letters[k];
    }
    if (!action) return;
    e.preventDefault();
    action();
  }

  function attach() {
    Session.taskTypeNames().forEach((name, i) => $('taskType').append(new Option((i + 1) + ' ' + name, String(i))));
    for (const name of Session.exampleNames()) $('example').append(new Option(name, name));
    $('newMachine').addEventListener('click', command('', () => {
      if (!mayReplace(true, false)) return;
      session.newMachine(parseInt($('taskType').value, 10));
      tapeFirst = null;
      status('Uus masin.');
    }));
    $('openMachine').addEventListener('change', (e) => { openFiles(e.target.files); e.target.value = ''; });
    $('openTests').addEventListener('change', (e) => { openFiles(e.target.files); e.target.value = ''; });
    $('example').addEventListener('change', (e) => {
      if (e.target.value && mayReplace(true, true)) openExample(e.target.value);
      e.target.value = '';
    });
    $('saveMachine').addEventListener('click', () => {
      commitEdit();
      download(session.machineFile(), fileNameFor(session.machineName(), '.lnd', 'masin'));
    });
    $('saveTests').addEventListener('click', () => {
      if (!session.hasTestSet()) return status('Testide hulka ei ole.');
      download(session.testSetFile(), fileNameFor(session.testSetName(), '.tes', 'testid'));
    });
    $('share').addEventListener('click', shareLink);
    $('description').addEventListener('change', command('Kirjeldus on muudetud.', () => session.setDescription($('description').value)));
    $('restart').addEventListener('click', restart);
    $('stepBack').addEventListener('click', stepBack);
    $('stepForward').addEventListener('click', stepForward);
    $('runBlind').addEventListener('click', runBlind);
    $('runToTime').addEventListener('click', runToTime);
    $('targetTime').addEventListener('keydown', (e) => { if (e.key === 'Enter') runToTime(); });
    $('runTests').addEventListener('click', runTests);
    $('addTest').addEventListener('click', command('', () => {
      session.addCurrentTest();
      status('Aktiivne test on lisatud testide hulka.');
    }));
    document.addEventListener('keydown', onKey, true);
    document.addEventListener('dragover', (e) => { e.preventDefault(); document.body.classList.add('dragging'); });
    document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
    document.addEventListener('drop', (e) => {
      e.preventDefault();
      document.body.classList.remove('dragging');
      openFiles(e.dataTransfer.files);
    });
    // A link pasted into the address bar of this page opens like a new one.
    window.addEventListener('hashchange', () => { if (mayReplace(true, true)) openFragment(); });
    window.addEventListener('beforeunload', (e) => {
      if (session.modified() || session.testSetModified()) e.preventDefault();
    });
  }

  LindarCore().then(async (core) => {
    Session = core.Session;
    session = new Session();
    attach();
    refresh();
    await openFragment();
    document.body.dataset.state = 'ready';
  }, (error) => {
    document.body.dataset.state = 'failed';
    $('messages').append(el('div', 'message', 'Lehe tuuma ei õnnestunud laadida: ' + error));
  });
})();
