// The page kept by its service worker, in both browsers: after one visit it works with the server
// gone, and a changed build replaces every file at once, so that no visit runs old and new files
// together.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { browsers, checkReadouts, coreAnswers, eventually, launch, load, openPage, serve, site, typeEntry } from './lib/web.mjs';

const answer = coreAnswers(['117']).answers[0];

// A copy of the built site whose every module, style sheet and page says which build it is, with
// its service worker written anew by the build's own step, as a changed build would have it.
function markedBuild(folder, build) {
  cpSync(site, folder, { recursive: true });
  const files = readdirSync(folder, { recursive: true }).map(String);
  for (const file of files) {
    const full = path.join(folder, file);
    if (file.endsWith('.js') && file !== 'sw.js')
      writeFileSync(full, `${readFileSync(full, 'utf8')}\n(globalThis.velmoraBuilds ??= []).push(['${file}', '${build}']);\n`);
    else if (file.endsWith('.css'))
      writeFileSync(full, `${readFileSync(full, 'utf8')}\n:root { --velmora-build: "${build}"; }\n`);
    else if (file === 'index.html')
      writeFileSync(full, readFileSync(full, 'utf8').replace('<head>', `<head>\n<meta name="velmora-build" content="${build}">`));
  }
  execFileSync(process.env.VELMORA_CMAKE, [
    `-DSITE=${folder}`,
    `-DTEMPLATE=${path.join(process.env.VELMORA_WEB_SOURCE, 'site', 'sw.js.in')}`,
    `-DOUTPUT=${path.join(folder, 'sw.js')}`,
    '-P',
    path.join(process.env.VELMORA_WEB_SOURCE, 'Precache.cmake'),
  ]);
  return files.filter((file) => file.endsWith('.js') && file !== 'sw.js').sort();
}

// Which build each part of the page came from, read once its start module has run to its end.
const buildsInUse = (page) =>
  page.evaluate(async () => {
    const started = () => (globalThis.velmoraBuilds ?? []).some(([file]) => file === 'App.js');
    while (!started()) await new Promise((resolve) => setTimeout(resolve, 20));
    return {
      page: document.querySelector('meta[name="velmora-build"]')?.content,
      style: getComputedStyle(document.documentElement).getPropertyValue('--velmora-build').trim().replaceAll('"', ''),
      modules: Object.fromEntries(globalThis.velmoraBuilds),
    };
  });

async function waitForWorker(page) {
  await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active?.state === 'activated');
}

for (const name of browsers) {
  describe(name, () => {
    let browser;
    let server;
    let page;
    let work;
    before(async () => {
      work = mkdtempSync(path.join(tmpdir(), 'velmora-web-builds-'));
      browser = await launch(name);
    });
    after(async () => {
      await browser?.close();
      await server?.stop();
      rmSync(work, { recursive: true, force: true });
    });

    test('after one visit the page works with the server gone', async () => {
      server = await serve(site);
      page = await openPage(browser, server.url);
      await load(page, server.url);
      await waitForWorker(page);
      await server.stop();
      await page.reload({ waitUntil: 'load' });
      await page.waitForSelector('#FormMain #EditNr');
      await typeEntry(page, '117');
      await eventually(() => checkReadouts(page, answer));
      assert.equal(await page.evaluate(() => document.fonts.status), 'loaded');
      assert.deepEqual(page.problems, []);
      await page.close();
    });

    test('a changed build replaces every file at once', async () => {
      const modules = markedBuild(path.join(work, 'first'), 'first');
      markedBuild(path.join(work, 'second'), 'second');
      const uniform = (build) => ({ page: build, style: build, modules: Object.fromEntries(modules.map((m) => [m, build])) });

      server = await serve(path.join(work, 'first'));
      const port = server.port;
      page = await openPage(browser, server.url);
      await load(page, server.url);
      await waitForWorker(page);
      assert.deepEqual(await buildsInUse(page), uniform('first'));

      // The second build at the same address. One more visit finds it, and the page moves onto it
      // by itself once it is whole; each visit on the way runs one build whole.
      await server.stop();
      server = await serve(path.join(work, 'second'), port);
      await page.reload({ waitUntil: 'load' });
      const seen = [];
      await eventually(async () => {
        const inUse = await buildsInUse(page);
        seen.push(inUse);
        assert.deepEqual(inUse, uniform('second'));
      });
      for (const inUse of seen) {
        const build = inUse.page === 'first' ? 'first' : 'second';
        assert.deepEqual(inUse, uniform(build), 'a visit ran files of both builds');
      }
      // The old build's cache is gone, and the page works.
      assert.equal((await page.evaluate(() => caches.keys())).length, 1);
      await typeEntry(page, '117');
      await eventually(() => checkReadouts(page, answer));
      assert.deepEqual(page.problems, []);
    });
  });
}
