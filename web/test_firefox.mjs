// The page in headless Firefox (Debian's firefox-esr, driven over WebDriver
// BiDi by puppeteer-core): it opens from file://, converts the sample
// databases given through #files, and each download, the per-memo zip and
// "Download all" are what the native quorvex-export writes.
//
//   node web/test_firefox.mjs PAGE NATIVE EXAMPLES WORK
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [page, program, examples, work] = process.argv.slice(2).map((p) => path.resolve(p));
const downloads = path.join(work, 'downloads');
fs.mkdirSync(downloads, { recursive: true });
let passed = 0;
let failed = 0;
function check(ok, what) {
  if (ok) passed++;
  else { failed++; console.log('web firefox: FAIL: ' + what); }
}

function native(args, cwd) {
  return spawnSync(program, args, { cwd }).status;
}

// The files under dir, by path relative to it.
function tree(dir, prefix = '') {
  const files = {};
  for (const name of fs.readdirSync(dir).sort()) {
    const p = path.join(dir, name);
    if (fs.statSync(p).isDirectory()) Object.assign(files, tree(p, prefix + name + '/'));
    else files[prefix + name] = fs.readFileSync(p);
  }
  return files;
}

function sameTree(a, b) {
  const names = Object.keys(a).sort();
  return JSON.stringify(names) === JSON.stringify(Object.keys(b).sort()) &&
    names.every((n) => a[n].equals(b[n]));
}

function unzipped(zip, dir) {
  execFileSync('/usr/bin/python3', ['-m', 'zipfile', '-e', zip, dir]);
  return tree(dir);
}

async function download(tab, selector) {
  for (const name of fs.readdirSync(downloads)) fs.rmSync(path.join(downloads, name));
  const name = await tab.$eval(selector, (a) => a.download);
  await tab.$eval(selector, (a) => a.click());
  const file = path.join(downloads, name);
  for (let i = 0; i < 600; i++) {
    const names = fs.readdirSync(downloads);
    if (names.includes(name) && !names.some((n) => n.endsWith('.part'))) return file;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error('no download of ' + name);
}

const browser = await puppeteer.launch({
  browser: 'firefox',
  executablePath: '/usr/bin/firefox-esr',
  headless: true,
  userDataDir: path.join(work, 'firefox-profile'),
  extraPrefsFirefox: {
    'browser.download.folderList': 2,
    'browser.download.dir': downloads,
    'browser.download.useDownloadDir': true,
    'browser.download.always_ask_before_handling_new_types': false,
    'network.proxy.type': 0,
  },
});
try {
  const tab = await browser.newPage();
  const errors = [];
  tab.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await tab.goto('file://' + page);
  await tab.waitForFunction(() => document.body.dataset.ready === 'true', { timeout: 120000 });
  const names = fs.readdirSync(examples).filter((n) => n.endsWith('.pdb')).sort();
  const input = await tab.$('#files');
  await input.uploadFile(...names.map((n) => path.join(examples, n)));
  await tab.waitForFunction(() => !document.getElementById('databases').hasAttribute('aria-busy') &&
    document.getElementById('download-all').hasAttribute('href'), { timeout: 120000 });
  const charset = await tab.$eval('#charset', (s) => s.value);
  const rows = await tab.$$eval('#databases [data-name]', (rs) => rs.map((r) => r.dataset.name));
  check(JSON.stringify(rows) === JSON.stringify(names), 'rows ' + rows);
  let scratch = 0;
  for (const name of names) {
    const formats = await tab.$$eval(`#databases [data-name="${name}"] a[data-format]`,
      (as) => as.map((a) => a.dataset.format));
    for (const format of formats) {
      const out = path.join(work, 'native' + scratch++);
      const selector = `#databases [data-name="${name}"] a[data-format="${format}"]`;
      const got = await download(tab, selector);
      if (format === 'split') {
        native(['--split', '-o', out, '-c', charset, name], examples);
        check(sameTree(unzipped(got, out + '.zip'), tree(out)), `${name} --split zip differs`);
      } else {
        fs.mkdirSync(out);
        native(['-f', format, '-o', out, '-c', charset, name], examples);
        const [file] = fs.readdirSync(out);
        check(fs.readFileSync(got).equals(fs.readFileSync(path.join(out, file))),
          `${name} -f ${format} differs`);
      }
    }
    check(formats.length >= 2, `${name}: formats ${formats}`);
  }
  const all = path.join(work, 'native-all');
  fs.mkdirSync(all);
  native(['-o', all, '-c', charset, ...names], examples);
  const got = await download(tab, '#download-all');
  check(sameTree(unzipped(got, all + '.zip'), tree(all)), 'Download all differs');
  check(errors.length === 0, 'errors on the console: ' + errors.slice(0, 2));
} finally {
  await browser.close();
}
console.log(`web firefox: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
