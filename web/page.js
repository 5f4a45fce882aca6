// The page: the chosen databases are written into the module's in-memory
// file system and quorvex-export's own main is called on them with the
// arguments a user would type; what it writes is read back and offered for
// download as it is, and its error stream is shown beside each database.
'use strict';

(function () {
  const $ = (selector) => document.querySelector(selector);
  const kInput = '/in';
  const kOutput = '/out';
  const kZones = '/usr/share/zoneinfo';
  // The formats the page knows to name; those the program takes are tried
  // in turn on each database, and its kind takes those whose run succeeds.
  // "split" is the per-item files of --split, as a zip.
  const kFormatLabels = {
    ics: 'iCalendar', vcf: 'vCard', csv: 'CSV', text: 'Text', json: 'JSON',
    split: 'One file each (zip)',
  };
  let formats = [];
  const kPreviewItems = 5;
  const kPreviewText = 2000;
  const kPreviewCell = 200;

  let program = null;       // the instantiated module, made on first use
  let errorLines = [];
  const databases = new Map(); // path in the file system -> its File
  let urls = [];
  let generation = 0;

  function inlineBytes(id) {
    const text = document.getElementById(id).textContent.trim();
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  function instantiate() {
    if (program === null) {
      program = QuorvexExport({
        // The program's WebAssembly bytes, kept in the page as base64.
        wasmBinary: inlineBytes('quorvex-wasm'),
        print: () => {},
        printErr: (line) => errorLines.push(line),
      });
    }
    return program;
  }

  function removeTree(fs, path) {
    if (!fs.analyzePath(path).exists) return;
    if (fs.isDir(fs.stat(path).mode)) {
      for (const name of fs.readdir(path)) {
        if (name !== '.' && name !== '..') removeTree(fs, path + '/' + name);
      }
      fs.rmdir(path);
    } else {
      fs.unlink(path);
    }
  }

  // The files under dir as [{name: path relative to dir, bytes}], sorted.
  function readTree(fs, dir, prefix = '') {
    const files = [];
    for (const name of fs.readdir(dir).sort()) {
      if (name === '.' || name === '..') continue;
      const path = dir + '/' + name;
      if (fs.isDir(fs.stat(path).mode)) {
        files.push(...readTree(fs, path, prefix + name + '/'));
      } else {
        files.push({ name: prefix + name, bytes: fs.readFile(path) });
      }
    }
    return files;
  }

  // Runs quorvex-export with args in the folder of the databases, in a new
  // output folder and the folder inside it, when given (or with
  // keep.output, in what earlier runs wrote): its exit status and its error
  // stream.
  async function run(args, folder, keep = { output: false }) {
    const m = await instantiate();
    if (!keep.output) {
      removeTree(m.FS, kOutput);
      m.FS.mkdir(kOutput);
      if (folder) m.FS.mkdir(folder);
    }
    m.FS.chdir(kInput);
    errorLines = [];
    let status;
    try {
      status = m.callMain(args);
    } catch (e) {
      // The module cannot be trusted after a trap: the next run makes a
      // new one.
      program = null;
      status = -1;
      errorLines.push('quorvex-export stopped: ' + e);
    }
    return { status, messages: errorLines.slice(), fs: m.FS };
  }

  // The character set of each database: the one chosen in its row, or the
  // page's.
  const rowCharsets = new Map();
  function charsetOf(path) {
    return rowCharsets.get(path) || $('#charset').value;
  }

  function optionArguments(path) {
    const args = ['-c', charsetOf(path)];
    if ($('#timezone').value !== '') args.push('--timezone', $('#timezone').value);
    if ($('#deleted').checked) args.push('--deleted');
    return args;
  }

  // A refusal of the format for the database's kind, not a fault of it.
  function isRefusal(messages) {
    return messages.some((l) => / does not take |--split takes /.test(l));
  }

  // The kind as the program names it in a refusal ("the vcf format does not
  // take Memo databases"); "other" is any kind without writers of its own.
  function kindInRefusal(messages) {
    for (const l of messages) {
      const match = / does not take (.+?) databases/.exec(l);
      if (match && match[1] !== 'other') return match[1];
    }
    return null;
  }

  function downloadLink(format, name, bytes, type) {
    const a = document.createElement('a');
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    urls.push(url);
    a.href = url;
    a.download = name;
    a.dataset.format = format;
    a.className = 'button';
    a.textContent = kFormatLabels[format];
    a.setAttribute('aria-label', kFormatLabels[format] + ': ' + name);
    return a;
  }

  function baseName(path) {
    const slash = path.lastIndexOf('/');
    return slash < 0 ? path : path.slice(slash + 1);
  }

  function stem(name) {
    const dot = name.lastIndexOf('.');
    return dot > 0 ? name.slice(0, dot) : name;
  }

  // Each format the program takes, tried on the database: whatever file
  // a run leaves is offered, as the program left it (a failed run leaves
  // none, a salvaged one may), and its messages are shown unless they only
  // say that the kind does not go with the format.
  async function convertOne(path) {
    const result = { path, downloads: [], messages: [], json: null };
    const seen = new Set();
    const note = (lines) => {
      for (const l of lines) {
        if (!seen.has(l)) { seen.add(l); result.messages.push(l); }
      }
    };
    const noteRun = (r, always) => {
      if (always || r.status === 0 || !isRefusal(r.messages)) note(r.messages);
      result.kind = result.kind || kindInRefusal(r.messages);
    };
    for (const format of formats) {
      const started = performance.now();
      const r = await run(['-f', format, '-o', kOutput, ...optionArguments(path), path]);
      const milliseconds = performance.now() - started;
      noteRun(r, format === 'json');
      const [file] = readTree(r.fs, kOutput);
      if (!file) continue;
      result.downloads.push({ format, name: file.name, bytes: file.bytes, milliseconds });
      if (format === 'json') result.json = file.bytes;
    }
    const folder = kOutput + '/split';
    const r = await run(['--split', '-o', folder, ...optionArguments(path), path]);
    noteRun(r, false);
    const items = r.fs.analyzePath(folder).exists ? readTree(r.fs, folder) : [];
    if (items.length) {
      result.downloads.push({
        format: 'split', name: stem(baseName(path)) + '.zip', bytes: QuorvexZip.make(items),
      });
    }
    return result;
  }


  function cell(row, text, className) {
    const td = document.createElement('td');
    td.textContent = text;
    if (className) td.className = className;
    row.appendChild(td);
    return td;
  }

  function table(headings, rows) {
    const t = document.createElement('table');
    const head = t.createTHead().insertRow();
    for (const h of headings) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = h;
      head.appendChild(th);
    }
    const body = t.createTBody();
    for (const r of rows) {
      const tr = body.insertRow();
      r.forEach((v, i) => {
        let text = v == null ? '' : String(v);
        if (text.length > kPreviewCell) text = text.slice(0, kPreviewCell) + '\u2026';
        cell(tr, text).dataset.label = headings[i];
      });
    }
    return t;
  }

  function repeatText(repeat, exceptions) {
    if (!repeat || repeat.type === 'none') return '';
    let text = repeat.type + (repeat.frequency > 1 ? ' every ' + repeat.frequency : '');
    if (repeat.weekdays) text += ' on ' + repeat.weekdays.join(', ');
    if (repeat.week) text += ' (' + repeat.week + ' ' + repeat.weekday + ')';
    text += repeat.end ? ' until ' + repeat.end : ', no end';
    if (exceptions && exceptions.length) text += '; not on ' + exceptions.join(', ');
    return text;
  }

  // A few items of the database, read from the JSON the program wrote.
  function preview(doc) {
    const box = document.createElement('div');
    box.className = 'preview';
    if (typeof doc.text === 'string') {
      const pre = document.createElement('pre');
      pre.textContent = doc.text.slice(0, kPreviewText) +
        (doc.text.length > kPreviewText ? '\u2026' : '');
      box.appendChild(pre);
      return box;
    }
    const records = (doc.records || []).slice(0, kPreviewItems);
    if (records.length === 0) {
      box.textContent = 'No records.';
      return box;
    }
    const first = records[0];
    if ('fields' in first) {
      box.appendChild(table(['Name', 'Company', 'Phones', 'Category'], records.map((r) => [
        [r.fields.firstName, r.fields.lastName].filter(Boolean).join(' '),
        r.fields.company,
        (r.phones || []).filter((p) => p.value).map((p) => p.label + ': ' + p.value).join('; '),
        r.category && r.category.name])));
    } else if ('repeat' in first) {
      box.appendChild(table(['Date', 'Time', 'What', 'Repeats'], records.map((r) => [
        r.date, r.untimed ? 'all day' : r.start + (r.end ? '\u2013' + r.end : ''),
        r.description, repeatText(r.repeat, r.exceptions)])));
    } else if ('priority' in first) {
      box.appendChild(table(['Task', 'Due', 'Priority', 'Done'], records.map((r) => [
        r.description, r.due || '', r.priority, r.completed ? 'yes' : 'no'])));
    } else if ('text' in first) {
      box.appendChild(table(['Memo', 'Category'], records.map((r) => [
        r.text,
        r.category && r.category.name])));
    } else {
      // Any other kind: the first few plain values of each record.
      const skip = new Set(['index', 'attributes', 'category', 'uniqueId']);
      const keys = Object.keys(first)
        .filter((k) => !skip.has(k) && first[k] !== null && typeof first[k] !== 'object')
        .slice(0, 4);
      box.appendChild(table(keys, records.map((r) => keys.map((k) => r[k]))));
    }
    return box;
  }

  function kindOf(result, header) {
    return result.kind || header.type + '/' + header.creator;
  }

  function showDatabase(result) {
    const name = baseName(result.path);
    const row = document.createElement('article');
    row.className = 'database';
    row.dataset.name = name;
    row.dataset.path = result.path;
    const title = document.createElement('h3');
    title.textContent = name;
    row.appendChild(title);
    let doc = null;
    if (result.json) {
      try {
        doc = JSON.parse(new TextDecoder().decode(result.json));
      } catch (e) {
        doc = null;
      }
    }
    const facts = document.createElement('dl');
    const fact = (term, value, key) => {
      const dt = document.createElement('dt');
      dt.textContent = term;
      const dd = document.createElement('dd');
      dd.textContent = value;
      dd.dataset.field = key;
      facts.append(dt, dd);
    };
    if (doc) {
      fact('Database', doc.header.name, 'database');
      fact('Kind', kindOf(result, doc.header), 'kind');
      fact('Records', String(doc.header.records), 'records');
    }
    fact('Character set', '', 'charset');
    const menu = $('#charset').cloneNode(true);
    menu.removeAttribute('id');
    menu.value = charsetOf(result.path);
    menu.setAttribute('aria-label', 'Character set of ' + name);
    menu.addEventListener('change', () => {
      rowCharsets.set(result.path, menu.value);
      convertAll();
    });
    facts.lastChild.appendChild(menu);
    row.appendChild(facts);
    if (result.messages.length) {
      const pre = document.createElement('pre');
      pre.className = 'database-messages';
      pre.textContent = result.messages.join('\n');
      row.appendChild(pre);
    }
    const links = document.createElement('p');
    links.className = 'downloads';
    for (const d of result.downloads) {
      const type = d.format === 'split' ? 'application/zip' : 'application/octet-stream';
      const a = downloadLink(d.format, d.name, d.bytes, type);
      // How long the program took to write it, for the benchmark.
      if (d.milliseconds !== undefined) a.dataset.milliseconds = d.milliseconds.toFixed(1);
      links.appendChild(a);
    }
    row.appendChild(links);
    if (doc) row.appendChild(preview(doc));
    return row;
  }

  async function convertAll() {
    const mine = ++generation;
    for (const url of urls) URL.revokeObjectURL(url);
    urls = [];
    const list = $('#databases');
    const all = $('#download-all');
    all.removeAttribute('href');
    all.setAttribute('aria-disabled', 'true');
    list.setAttribute('aria-busy', 'true');
    const paths = [...databases.keys()].sort();
    $('#status').textContent = 'Converting ' + paths.length + ' database' +
      (paths.length === 1 ? '' : 's') + '\u2026';
    const started = performance.now();
    const rows = [];
    const messages = [];
    for (const path of paths) {
      // The program runs on the page's own thread: the page is drawn
      // between databases.
      await new Promise((resolve) => setTimeout(resolve, 0));
      if (mine !== generation) return;
      const result = await convertOne(path);
      if (mine !== generation) return;
      rows.push(showDatabase(result));
      messages.push(...result.messages);
    }
    // One run for the databases of each character set, into one folder
    // (which, existing, takes the file of a single database as well).
    let allRun = null;
    const groups = new Map();
    for (const path of paths) {
      const key = charsetOf(path);
      groups.set(key, [...(groups.get(key) || []), path]);
    }
    for (const group of groups.values()) {
      allRun = await run(['-o', kOutput + '/all', ...optionArguments(group[0]), ...group],
        kOutput + '/all', { output: allRun !== null });
      if (mine !== generation) return;
    }
    list.replaceChildren(...rows);
    $('#messages').textContent = messages.join('\n');
    if (allRun) {
      const zip = QuorvexZip.make(readTree(allRun.fs, kOutput + '/all'));
      const url = URL.createObjectURL(new Blob([zip], { type: 'application/zip' }));
      urls.push(url);
      all.href = url;
      all.download = 'quorvex-export.zip';
      all.removeAttribute('aria-disabled');
    }
    const seconds = ((performance.now() - started) / 1000).toFixed(2);
    list.dataset.seconds = seconds;
    list.removeAttribute('aria-busy');
    $('#status').textContent = paths.length
      ? paths.length + ' database' + (paths.length === 1 ? '' : 's') + ' converted in ' + seconds + ' s.'
      : 'No database opened yet.';
  }

  // Writes the files into the module's file system, under their folder's
  // path when a folder was chosen, and converts everything again.
  async function addFiles(fileList) {
    const m = await instantiate();
    for (const file of fileList) {
      const path = file.webkitRelativePath || file.name;
      let bytes;
      try {
        bytes = new Uint8Array(await file.arrayBuffer());
      } catch (e) {
        // A folder dropped on the page comes as an entry without bytes.
        $('#status').textContent = path + ' cannot be read; a folder is opened with "or a whole folder".';
        continue;
      }
      const parts = path.split('/');
      let dir = kInput;
      for (const part of parts.slice(0, -1)) {
        dir += '/' + part;
        if (!m.FS.analyzePath(dir).exists) m.FS.mkdir(dir);
      }
      m.FS.writeFile(kInput + '/' + path, bytes);
      databases.set(path, file);
    }
    await convertAll();
  }

  // Whether the program takes these options: an unknown character set or
  // format is a usage error (status 2), before any database is read.
  async function takes(options) {
    const r = await run([...options, '-o', kOutput, '--', '\u0001absent']);
    return r.status !== 2;
  }

  async function knowsCharset(name) {
    return takes(['-c', name, '-f', 'json']);
  }

  async function findFormats() {
    for (const format of Object.keys(kFormatLabels)) {
      if (format !== 'split' && (await takes(['-f', format]))) formats.push(format);
    }
  }

  // The menu keeps the sets this build of the program takes, and offers
  // "auto", the program's own choice, first when it takes that.
  async function offerCharsets() {
    const menu = $('#charset');
    for (const option of [...menu.options]) {
      if (!(await knowsCharset(option.value))) option.remove();
    }
    if (await knowsCharset('auto')) {
      const option = document.createElement('option');
      option.value = 'auto';
      option.textContent = 'Automatic';
      menu.prepend(option);
      menu.value = 'auto';
    }
  }

  // The zone files the page carries go where the program looks for them;
  // returns their names.
  async function installZones(fs) {
    const packed = inlineBytes('quorvex-zones');
    if (packed.length === 0) return [];
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
    const bytes = new Uint8Array(await new Response(stream).arrayBuffer());
    const names = [];
    const view = new DataView(bytes.buffer);
    let at = 0;
    while (at < bytes.length) {
      const end = bytes.indexOf(0, at);
      const name = new TextDecoder().decode(bytes.subarray(at, end));
      const size = view.getUint32(end + 1, true);
      let dir = kZones;
      for (const part of name.split('/').slice(0, -1)) {
        dir += '/' + part;
        if (!fs.analyzePath(dir).exists) fs.mkdir(dir);
      }
      fs.writeFile(kZones + '/' + name, bytes.subarray(end + 5, end + 5 + size));
      names.push(name);
      at = end + 5 + size;
    }
    return names;
  }

  // Floating times first, then the browser's own zone, then every other.
  function offerZones(names) {
    const menu = $('#timezone');
    const own = Intl.DateTimeFormat().resolvedOptions().timeZone;
    if (own && names.includes(own)) {
      const option = document.createElement('option');
      option.value = own;
      option.textContent = own + ' (this browser\'s zone)';
      menu.appendChild(option);
    }
    if (names.length === 0) return;
    const others = document.createElement('optgroup');
    others.label = 'Other zones';
    for (const name of names) {
      if (name === own) continue;
      const option = document.createElement('option');
      option.value = option.textContent = name;
      others.appendChild(option);
    }
    menu.appendChild(others);
  }

  async function start() {
    const m = await instantiate();
    m.FS.mkdir(kInput);
    for (const dir of ['/usr', '/usr/share', kZones]) {
      if (!m.FS.analyzePath(dir).exists) m.FS.mkdir(dir);
    }
    offerZones(await installZones(m.FS));
    await offerCharsets();
    await findFormats();
    $('#files').addEventListener('change', (e) => addFiles(e.target.files));
    $('#folder').addEventListener('change', (e) => addFiles(e.target.files));
    for (const id of ['#charset', '#timezone', '#deleted']) {
      $(id).addEventListener('change', () => { if (databases.size) convertAll(); });
    }
    document.addEventListener('dragover', (e) => { e.preventDefault(); document.body.classList.add('dropping'); });
    document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
    document.addEventListener('drop', (e) => {
      e.preventDefault();
      document.body.classList.remove('dropping');
      if (e.dataTransfer && e.dataTransfer.files.length) addFiles(e.dataTransfer.files);
    });
    document.body.dataset.ready = 'true';
  }

  start();
})();
